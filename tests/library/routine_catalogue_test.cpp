// Which routine blocks a set of requests brings into the library file, in
// which order, through the blocks' own requests and the pre-pass.
#include <gtest/gtest.h>

#include "compiler/library/routine_catalogue.h"
#include "tests/library/library_fixture.h"

namespace kivo::test {
namespace {

// One row of the table: a label for the failure message, the requests to make, and the block
// numbers expected back.
struct CatalogueCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*setup)(CompileContext&);
    std::vector<int> blocks;  // written, in order
};

TEST(RoutineCatalogue, RequestsBringInTheirDependenciesInOrder) {
    // Block 91 is the common exit i@nt, so it appears wherever a written block leaves through it.
    // COS lacks it because its code runs into the sine block, which ends in its own return. The
    // numbers rise in each row since blocks are written in catalogue order, not in the order they
    // are requested.
    const CatalogueCase cases[] = {
        {"nothing", [](CompileContext&) {}, {}},
        {"PAUSE with a variable", [](CompileContext& cx) { cx.pass.request.need_dl_ms = 1; }, {72, 73, 91}},
        {"COS runs on into SIN", [](CompileContext& cx) { cx.pass.request.need_cos = 1; }, {1, 2}},
        {"DTMFOUT: backward calls by the pre-pass", [](CompileContext& cx) { cx.pass.request.need_dtmf_o = 1; },
         {2, 3, 4, 72, 73, 91}},
        {"FREQOUT", [](CompileContext& cx) { cx.pass.request.need_fr_out = 1; }, {2, 3, 91}},
        {"STR in one bank also gets the array reader", [](CompileContext& cx) { cx.pass.request.need_sb_strout = 1; },
         {6, 7, 29, 51, 91}},
        {"STR across banks", [](CompileContext& cx) { cx.pass.request.need_mb_strout = 1; }, {6, 7, 30, 51, 91}},
        {"code-memory string output", [](CompileContext& cx) { cx.pass.request.need_c_strout = 1; }, {51, 61, 62, 91}},
        {"WORD > NUMBER", [](CompileContext& cx) { cx.pass.request.need_t_gt = 1; }, {13, 20, 91}},
        {"BIT < BYTE runs through three blocks", [](CompileContext& cx) { cx.pass.request.need_t_ltb = 1; },
         {16, 17, 18, 20, 91}},
        {"WORD >= BIT", [](CompileContext& cx) { cx.pass.request.need_t_gew = 1; }, {10, 11, 20, 91}},
        {"SERIN without flow pin or timeout", [](CompileContext& cx) { cx.pass.request.need_serin = 1; },
         {38, 39, 45, 73, 83, 91}},
        {"SERIN with flow pin and timeout", [](CompileContext& cx) { cx.pass.request.need_srin_ft = 1; },
         {36, 37, 39, 45, 73, 83, 87, 88, 89, 90, 91}},
        {"SEROUT with timeout", [](CompileContext& cx) { cx.pass.request.need_sro_t = 1; },
         {40, 43, 44, 45, 72, 73, 91}},
        {"RSOUT", [](CompileContext& cx) { cx.pass.request.need_rsout = 1; }, {46, 50, 51, 73, 91}},
        {"RSIN", [](CompileContext& cx) { cx.pass.request.need_rsin = 1; }, {48, 49, 50, 73, 91}},
        {"PRINT", [](CompileContext& cx) { cx.pass.request.need_print = 1; }, {32, 51, 73, 91}},
        {"decimal output", [](CompileContext& cx) { cx.pass.request.need_o_dec = 1; }, {27, 28, 51, 79, 91}},
        {"BUSOUT without bus delay", [](CompileContext& cx) { cx.pass.request.need_busout = 1; }, {34, 91}},
        {"BUSIN with bus delay",
         [](CompileContext& cx) {
             // A declaration can add a block as well as a request can: with the bus delay set, the
             // delay block 73 joins, while the BUSOUT row, which leaves the delay alone, has no
             // 73.
             cx.pass.request.need_busin = 1;
             cx.pass.declare_settings.bus_delayms = 2;
         },
         {33, 34, 73, 91}},
        {"SOUND at 4 MHz", [](CompileContext& cx) { cx.pass.request.need_noise = 1; }, {65, 91}},
        {"SOUND at 8 MHz",
         [](CompileContext& cx) {
             // At 4 MHz a short jump pads the sound loop, but at 8 MHz the padding is a call of
             // dl@us, hence 73 in this row only.
             cx.pass.request.need_noise = 1;
             cx.pass.declare_settings.xtal = 8;
         },
         {65, 73, 91}},
        {"SHIN without shift delay", [](CompileContext& cx) { cx.pass.request.need_sh_in = 1; }, {67, 69, 81, 82, 91}},
        {"SHOUT with shift delay",
         [](CompileContext& cx) {
             // Block 73 is here for the clock pulse, which calls dlus@w once a shift delay is
             // declared.
             cx.pass.request.need_sh_ot = 1;
             cx.pass.declare_settings.shift_delayus = 3;
         },
         {68, 69, 73, 81, 82, 87, 88, 89, 90, 91}},
        {"TOGGLE", [](CompileContext& cx) { cx.pass.request.need_t_gl = 1; }, {75, 76, 77, 89, 90, 91}},
        {"LOOKUPL", [](CompileContext& cx) { cx.pass.request.need_l_kl = 1; }, {74, 77, 91}},
        {"HPWM", [](CompileContext& cx) { cx.pass.request.need_h_pwm = 1; }, {52, 79, 80, 91}},
        {"PWM", [](CompileContext& cx) { cx.pass.request.need_pwm = 1; }, {53, 84, 85, 91}},
        {"POT", [](CompileContext& cx) { cx.pass.request.need_pot = 1; }, {56, 73, 87, 89, 90, 91}},
        {"RCIN", [](CompileContext& cx) { cx.pass.request.need_crin = 1; }, {57, 58}},
        {"COUNTER", [](CompileContext& cx) { cx.pass.request.need_count = 1; }, {21, 80, 91}},
        {"DIG", [](CompileContext& cx) { cx.pass.request.need_dig = 1; }, {78, 79, 91}},
        {"SLEEP with a period", [](CompileContext& cx) { cx.pass.request.need_dl_s = 1; }, {71, 80, 91}},
        {"array store", [](CompileContext& cx) { cx.pass.request.need_put_array = 1; }, {5, 7, 91}},
        {"cursor position", [](CompileContext& cx) { cx.pass.request.need_lcd_cur = 1; }, {23, 51, 80, 91}},
    };
    for (const CatalogueCase& c : cases) {
        // A fresh context for each row keeps the requests that one row's writers raise out of the
        // next.
        LibraryContext lib(k16F84);
        c.setup(lib.cx);
        LibraryRun run(lib.cx);
        // This has to come before the writing. Blocks are visited in rising order, so a request
        // that block 4 raised while being written would be too late for blocks 2 and 3, which
        // DTMFOUT calls.
        request_backward_calls(lib.cx);
        EXPECT_EQ(write_routine_section(run), c.blocks) << c.what;
    }
}

TEST(RoutineCatalogue, EveryBlockInItsPlaceAndTheRsoutLabelAfterBlock45) {
    const auto& catalogue = routine_catalogue();
    ASSERT_EQ(catalogue.size(), 91u);
    // Position and number are tied together: entry 0 is block 1 and entry 90 is block 91. A block
    // inserted in the middle therefore means renumbering those after it, and the expected lists
    // above with them.
    for (std::size_t i = 0; i < catalogue.size(); ++i) EXPECT_EQ(catalogue[i].number, static_cast<int>(i) + 1);

    // Everything requested: the label stands where block 45 ends, before block 46,
    // and the common exit closes the section.
    LibraryContext lib(k16F84);
    // Each entry holds a pointer to its own member of the request flags, so this loop needs no
    // list of flag names and covers new blocks by itself.
    for (const RoutineBlock& b : catalogue) lib.cx.pass.request.*b.request = 1;
    LibraryRun run(lib.cx);
    prepare_library_run(run);
    std::vector<int> written = write_routine_section(run);
    EXPECT_EQ(written.size(), 91u);
    EXPECT_TRUE(run.uses_bpf);
    EXPECT_TRUE(run.uses_bpfh);

    // A second run over the same context, whose requests are still set, writes blocks 1 to 45
    // directly. The number of lines it collects is then the index at which the label must stand in
    // the full run.
    LibraryRun first45(lib.cx);
    prepare_library_run(first45);
    for (const RoutineBlock& b : catalogue)
        if (b.number <= kRsoutLabelAfterBlock) b.write(first45);
    // Stops the test before the next line would index past the end.
    ASSERT_GT(run.lines.size(), first45.lines.size());
    EXPECT_EQ(run.lines[first45.lines.size()], "rsout@");
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "rsout@"), 1);
    const std::vector<std::string> exit = {"i@nt\tbcf 3,7", "\tbcf 3,5", "\tbcf 3,6", "\tclrwdt", "\treturn"};
    // The exit clears the three bank bits of STATUS, so a caller gets bank 0 back whichever bank a
    // routine had selected.
    EXPECT_EQ(std::vector<std::string>(run.lines.end() - 5, run.lines.end()), exit);
}

TEST(RoutineCatalogue, WriterRequestsStaySetAfterTheRun) {
    LibraryContext lib(k16F84);
    lib.cx.pass.request.need_dtmf_o = 1;
    // The text itself is not needed; the call is made for the requests that the pre-pass and the
    // writers leave in the context.
    lib.text();
    const RequestFlags& r = lib.cx.pass.request;
    // These five are the DTMFOUT row of the table without block 4, which the test requests itself.
    // With flags of 0 or 1, a sum of 5 means that each one is set.
    EXPECT_EQ(r.need_sin + r.need_fr_out + r.need_dl_ms + r.need_dl_us + r.need_i_nt, 5);
    // A counter-check: a routine that DTMFOUT does not use must stay unrequested.
    EXPECT_EQ(r.need_m_py, 0);
}

}  // namespace
}  // namespace kivo::test

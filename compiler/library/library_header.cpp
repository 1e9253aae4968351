#include "compiler/core/banner.h"
#include "compiler/core/gpasm_forms.h"
#include "compiler/library/library_sections.h"

namespace kivo {

namespace {

// "c@s" is the code-page size the far-call macros test; no line for a page count outside 1 to 4.
const char* code_page_size_line(int code_pages) {
    switch (code_pages) {
    case 1: return "c@s=2";
    case 2: return "c@s=4";
    case 3:
    case 4: return "c@s=8";
    default: return nullptr;
    }
}

}  // namespace

void write_library_header(LibraryRun& run) {
    CompileContext& cx = run.cx;
    const DeviceInfo& dev = cx.device.info;
    for (std::string_view banner : kBannerLines) run.line(std::string(banner));  // as the main assembler file
    if (cx.pass.config_given) run.line(gpasm_form::kConfigRequest);
    run.line("\tLIST  P=" + cx.device.name + " , w=2, x=on, r=DEC");
    run.line("\t#include \"P" + cx.device.name + ".lmv\"");
    run.line("XTAL = " + std::to_string(cx.pass.declare_settings.xtal));
    run.line("RAM_BANKS = " + std::to_string(dev.bank_count));
    run.line("BANK0_START = " + std::to_string(dev.first_gpr));
    run.line("BANK0_END = " + std::to_string(dev.bank0_end));
    if (dev.bank1_start > 0) {
        run.line("BANK1_START = " + std::to_string(dev.bank1_start));
        run.line("BANK1_END = " + std::to_string(dev.bank1_end));
    }
    if (dev.bank2_start > 0) {
        run.line("BANK2_START = " + std::to_string(dev.bank2_start));
        run.line("BANK2_END = " + std::to_string(dev.bank2_end));
    }
    if (dev.bank3_start > 0) {
        run.line("BANK3_START = " + std::to_string(dev.bank3_start));
        run.line("BANK3_END = " + std::to_string(dev.bank3_end));
    }
    run.line("p@b=0");
    // The page PCLATH's page bits hold (p@g, -1 when unknown), the destination
    // of a forward bit-test goto still open (p@f), and whether the code after
    // such a test counts its page as unknown (p@r): see the page macros.
    if (dev.code_pages > 1 && dev.code_pages <= 4) {  // as the page macros
        run.line("p@g=0");
        run.line("p@f=0");
        run.line(run.cx.page_unknown_after_forward_tests ? "p@r=1" : "p@r=0");
    }
    if (const char* cs = code_page_size_line(dev.code_pages)) run.line(cs);
    if (cx.pass.config_given) run.line(cx.pass.config_line);
}

}  // namespace kivo

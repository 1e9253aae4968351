#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/sim_harness.h"

namespace kivo {
namespace {

// Whole programs, assembled with gpasm: every supported device filled with
// variables up to its RAM limit. The equates of the main file and of the
// library file (system bytes, interrupt save bytes) share no address.
std::string filling_program(const std::string& device, bool interrupts, int room) {
    std::string p = device.empty() ? "" : "DEVICE " + device + "\r\n";  // "": the default 16F84
    if (interrupts) p += "ON_INTERRUPT ISR\r\n";
    p += "DIM WV AS WORD, TAB[10]\r\n";  // 12 bytes
    for (int i = 0; i < 8; ++i) p += "DIM F" + std::to_string(i) + " AS BIT\r\n";  // 1 byte
    for (int i = 0; i < room - 13; ++i) p += "DIM V" + std::to_string(i) + "\r\n";
    if (interrupts) p += "ISR:\r\n";
    return p;
}

TEST(DimEndToEnd, EveryDeviceFilledToItsRamLimitAssembles) {
    struct Case {
        const char* device;
        int room;  // bytes left for variables
        bool interrupts;
    };
    // RAM size - 27 system bytes (- the interrupt save bytes).
    const Case cases[] = {
        {"16F84", 41, false},  {"16F84A", 41, false},  {"16F870", 101, false}, {"16F871", 101, false},
        {"16F872", 101, false}, {"16F873", 165, false}, {"16F874", 165, false}, {"16F876", 309, false},
        {"16F876A", 309, false}, {"16F877", 309, false}, {"16F877A", 309, false},
        {"16F84", 37, true}, {"16F873", 160, true}, {"16F877", 302, true}, {"", 41, false}, {"", 37, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.interrupts ? " with interrupts" : ""));
        const test::SimRun run = test::run_basic(filling_program(c.device, c.interrupts, c.room), 0, {});
        ASSERT_TRUE(run.ok) << run.failure;
        std::map<int, std::string> used;
        int variables = 0;
        for (const auto& [name, address] : run.equates) {
            if (address < 0x0C || address > 0x1FF) continue;  // configuration values and the like
            if (name.rfind("_", 0) == 0 || name.rfind("V", 0) == 0 || name.rfind("B@VR", 0) == 0 ||
                name.rfind("WV", 0) == 0 || name == "TAB")
                ++variables;
            const auto [it, fresh] = used.emplace(address, name);
            EXPECT_TRUE(fresh) << name << " and " << it->second << " at " << address;
        }
        EXPECT_EQ(variables, c.room - 10 + 1) << "the array's elements are no equates";
        // One byte more does not fit.
        const test::SimRun over = test::run_basic(filling_program(c.device, c.interrupts, c.room + 1), 0, {});
        EXPECT_FALSE(over.ok);
        EXPECT_NE(over.failure.find("Too Many Variables"), std::string::npos) << over.failure;
    }
}

// A refused declaration is the one error of the compile: its line names it,
// and neither the statements that use it nor the temporaries that then find
// no room report anything more.
TEST(DimEndToEnd, RefusedDeclarationIsTheOnlyError) {
    const struct { const char* dims; const char* line; } cases[] = {
        {"DIM TA[69], TB[80], TC\r\nDIM TD[90]\r\n", "Error at Line [3]\tIn file [prog.bas]\tDIM TD[90]\t"
                                                     "*** Too Many Variables: no RAM bank has room for 'TD'! ***"},
        {"DIM TA[69], TB[80], TC[79], TD[79]\r\nDIM W1 AS WORD\r\n",
         "Error at Line [3]\tIn file [prog.bas]\tDIM W1 AS WORD\t"
         "*** Too Many Variables: no RAM bank has room for 'W1'! ***"},
    };
    for (const auto& c : cases) {
        const test::SimRun run = test::run_basic(std::string("DEVICE 16F877\r\n") + c.dims +
                                                     "TD[5] = TC\r\nW1 = W1 * W1 + W1 / W1\r\nEND\r\n",
                                                 0, {});
        EXPECT_FALSE(run.ok);
        EXPECT_NE(run.failure.find(c.line), std::string::npos) << run.failure;
        EXPECT_EQ(run.failure.find("Error at Line [4]"), std::string::npos) << run.failure;
        EXPECT_EQ(run.failure.find("Error at Line [5]"), std::string::npos) << run.failure;
    }
}

}  // namespace
}  // namespace kivo

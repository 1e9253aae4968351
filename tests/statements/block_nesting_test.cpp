// How deep blocks may nest: up to the limit they compile; the block that
// would open one more is refused at its own line and the compile stops there,
// however deep the program goes on (nesting runs through the call stack).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/statements/block_program.h"

namespace kivo {
namespace {

using test::BlockProgram;

const std::string kTooDeep = "Blocks nested more than " + std::to_string(kMaxBlockNesting) + " deep";

struct BlockKind {
    const char* open;
    const char* close;
};

constexpr BlockKind kKinds[] = {
    {"FOR B = 1 TO 2", "NEXT"},
    {"IF A = 1 THEN", "ENDIF"},
    {"WHILE A < 5", "WEND"},
    {"REPEAT", "UNTIL A = 1"},
};

// `depth` blocks of one kind inside one another, a statement in the innermost.
std::vector<std::string> nested(const BlockKind& kind, int depth) {
    std::vector<std::string> lines(static_cast<std::size_t>(depth), kind.open);
    lines.push_back("C = 7");
    lines.insert(lines.end(), static_cast<std::size_t>(depth), kind.close);
    return lines;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(BlockNesting, EachBlockKindCompilesAtTheLimit) {
    for (const auto& kind : kKinds) {
        BlockProgram p(nested(kind, kMaxBlockNesting));
        const auto lines = p.compile();
        EXPECT_TRUE(p.messages().empty()) << kind.open << ": " << p.messages()[0];
        EXPECT_TRUE(has_line(lines, "\tMovlw 7")) << kind.open << ": the innermost body is compiled";
    }
}

TEST(BlockNesting, OneBlockPastTheLimitIsRefusedAtItsLine) {
    for (const auto& kind : kKinds) {
        for (const int depth : {kMaxBlockNesting + 1, 16000}) {
            BlockProgram p(nested(kind, depth));
            const auto lines = p.compile();
            ASSERT_EQ(p.messages(), std::vector<std::string>{kTooDeep}) << kind.open << " x" << depth;
            EXPECT_EQ(p.host.messages[0].rfind("Error at Line [" + std::to_string(kMaxBlockNesting + 1) + "]\t", 0), 0u)
                << p.host.messages[0];
            EXPECT_FALSE(has_line(lines, "\tMovlw 7")) << kind.open << ": nothing after the refused line";
        }
    }
}

// One-line blocks nest on their line and count like block lines; the line
// that holds the block past the limit is the one reported.
TEST(BlockNesting, OneLineBlocksCountTowardsTheLimit) {
    struct Case {
        const char* innermost;
        bool refused;
    } cases[] = {
        {"IF A = 1 THEN C = 7", false},
        {"FOR B = 1 TO 2 : C = 7 : NEXT", false},
        {"IF A = 1 THEN IF A = 2 THEN C = 7", true},
        {"WHILE A < 5 : FOR B = 1 TO 2 : C = 7 : NEXT : WEND", true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> program(kMaxBlockNesting - 1, "REPEAT");
        program.push_back(c.innermost);
        program.insert(program.end(), kMaxBlockNesting - 1, "UNTIL A = 1");
        BlockProgram p(program);
        const auto lines = p.compile();
        if (!c.refused) {
            EXPECT_TRUE(p.messages().empty()) << c.innermost << ": " << p.messages()[0];
            EXPECT_TRUE(has_line(lines, "\tMovlw 7")) << c.innermost;
            continue;
        }
        ASSERT_EQ(p.messages(), std::vector<std::string>{kTooDeep}) << c.innermost;
        EXPECT_NE(p.host.messages[0].find("[" + std::to_string(kMaxBlockNesting) + "]\t"), std::string::npos)
            << p.host.messages[0];
    }
}

// The error stop is written once, however many blocks are open when it comes:
// each of them passes the loop's stop test again on its way out.
TEST(BlockNesting, TheErrorStopIsAnnouncedOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> program;
    };
    std::vector<std::string> past_limit = {"NOSUCH1 = 1"};
    const auto deep = nested(kKinds[0], kMaxBlockNesting + 1);
    past_limit.insert(past_limit.end(), deep.begin(), deep.end());
    const Case cases[] = {
        {"two errors three blocks deep",
         {"IF A = 1 THEN", "WHILE A < 5", "FOR B = 1 TO 2", "NOSUCH1 = 1", "NOSUCH2 = 1", "NEXT", "WEND", "ENDIF"}},
        {"an error, then blocks past the limit", past_limit},
    };
    for (const auto& c : cases) {
        BlockProgram p(c.program);
        p.compile();
        EXPECT_EQ(std::count(p.host.messages.begin(), p.host.messages.end(), "\tToo many COMPILER ERRORS."), 1)
            << c.what;
    }
}

}  // namespace
}  // namespace kivo

/*
 * Checks that assigning a fresh value to cx.pass, as done for a new pass, clears the request
 * flags.
 */
#include "compiler/core/request_flags.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include <cstring>

#include "compiler/core/context.h"
#include "tests/support/recording_host.h"

namespace kivo {
namespace {

// Every flag of the catalogue is one byte; 119 of them.
static_assert(sizeof(RequestFlags) == 119);

TEST(RequestFlags, ThePassResetClearsEveryFlag) {
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    // Sets the flags through their bytes, so a flag added later is covered without being named
    // here.
    std::memset(static_cast<void*>(&cx.pass.request), 1, sizeof cx.pass.request);
    ASSERT_EQ(cx.pass.request.need_fr_out1, 1);
    ASSERT_EQ(cx.pass.request.need_find_address, 1);
    cx.pass = {};
    // Unsigned char may view an object's bytes.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&cx.pass.request);
    for (std::size_t i = 0; i < sizeof cx.pass.request; ++i) EXPECT_EQ(bytes[i], 0) << "flag " << i;
}

}  // namespace
}  // namespace kivo

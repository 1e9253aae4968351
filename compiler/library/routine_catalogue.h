// The routine section of the library file: every run-time routine block in its
// fixed order, what requests it, what it requests when written, and which
// start-up clears it needs.
#pragma once

#include <vector>

#include "compiler/library/library_run.h"

namespace kivo {

using RequestByte = decltype(RequestFlags::need_i_nt);
using RequestField = RequestByte RequestFlags::*;

// A request that a block makes only while a setting holds.
struct ConditionalRequest {
    RequestField flag = nullptr;
    bool (*when)(const CompileContext&) = nullptr;
};

struct RoutineBlock {
    int number;                      // place in the writing order, 1 to 91
    RequestField request;            // the block is written when this byte is set
    std::vector<RequestField> calls; // requested when the block is written
    ConditionalRequest conditional;  // requested when written and its setting holds
    bool clears_bpf;                 // the start-up code must clear BPF
    bool clears_bpfh;                // the start-up code must clear BPFH
    void (*write)(LibraryRun&);
};

// The catalogue in writing order.
const std::vector<RoutineBlock>& routine_catalogue();

// The block after which the label "rsout@" stands on its own line.
constexpr int kRsoutLabelAfterBlock = 45;

// Requests for the calls that point backwards in the order; writes nothing.
void request_backward_calls(CompileContext& cx);

// Writes every requested block in order, with the "rsout@" line, and returns the
// numbers of the blocks written.
std::vector<int> write_routine_section(LibraryRun& run);

}  // namespace kivo

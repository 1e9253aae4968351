// BRANCH and BRANCHL: a jump to the label chosen by an index from a list
// written in the statement; an index outside the list goes on after the
// statement. BRANCH's table holds "Goto <label>" words (the labels lie in the
// table's own code page); BRANCHL's holds each label's full address as two
// Retlw words, so its labels may lie in any code page.
//
// The generators write the code up to and including the table label "JP@Lab<n>";
// the statement compiler then writes the entries and "JE@Lab<c> R@B".
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo
{

// compile_branch and compile_branchl are declared in statements.h.

void gen_branch_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                     const std::string& end_label);
void gen_branch_num(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                    const std::string& end_label);
void gen_branch_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                     const std::string& end_label);
void gen_branch_bit(CompileContext& cx, int in_w, const std::string& index, int bit, const std::string& count,
                    const std::string& end_label);

void gen_branchl_byte(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                      const std::string& end_label);
void gen_branchl_num(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                     const std::string& end_label);
void gen_branchl_word(CompileContext& cx, int in_w, const std::string& index, const std::string& count,
                      const std::string& end_label);
void gen_branchl_bit(CompileContext& cx, int in_w, const std::string& index, int bit, const std::string& count,
                     const std::string& end_label);

}  // namespace kivo

// A plain goto reaches only the code page that the page bits of PCLATH select.
// Where a statement writes one to a label of the program (a BRANCH table entry,
// JUMP, the flag branches), the assembler checks, once the addresses are known,
// that the label lies in the goto's own code page. A label in another page gives
// an assembler ERROR that the compiler reads back as the statement's own error.
#pragma once

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// The message for `label` when it lies in another code page, formed now with
// the current line: the statement `far_statement` reaches it.
std::string far_label_message(const CompileContext& cx, const std::string& label, const std::string& far_statement);

// The check for the plain goto to `label` written on the line before: an
// assembler ERROR when the label's code page is not the goto's. `message` is what the
// compiler shows for it. Written only on devices of more than one code page.
void emit_page_check(CompileContext& cx, const std::string& label, const std::string& message);

// The compile message that `error_line` (a line of the assembler's error file)
// stands for when it is one of those checks; empty otherwise.
std::string page_check_message(const CompileContext& cx, const std::string& error_line);

}  // namespace kivo

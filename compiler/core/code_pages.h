// The code-page tracking shared by the library's page macros and the compile
// driver: the text of the second-pass check that fails when a forward
// bit-test goto left another page in PCLATH than the code after it counted on.
#pragma once

namespace kivo {

inline constexpr const char* kPageAssumptionMarker = "Page of a forward test: assemble again with the page unknown after such tests";

}  // namespace kivo

#include <string>

#include "compiler/core/context.h"

namespace kivo {

// The mnemonic of an assembler line in lower case: the first word after a
// label in column 1 (empty for a comment, a blank line or a label alone).
std::string line_mnemonic(const std::string& line);

// Whether the line is an instruction that skips the next word (btfss, incfsz,
// skpz, the banked btf@sc ...): nothing may stand between it and that word.
bool is_skip_line(const std::string& line);

// "\tP@S <span>" before an instruction that takes its page from PCLATH, on
// devices of more than one code page, unless the line before is a skip (the
// caller then wrote the sync before the skip). `span`: the words from there
// that must lie in one page, 2 for a goto and the word after it, 3 for a skip,
// its goto and the word after that.
void emit_page_sync(CompileContext& cx, int span = 2);

// A RETFIE of the program's own on a device of several code pages, in a
// program with an interrupt handler: unless the handler has read PSAVE since
// its label, PCLATH still holds the page bits the interrupt entry set, so the
// interrupted code would go on with them; this warns at the line.
void warn_retfie_without_page_restore(CompileContext& cx);

// After an instruction of the program's own that writes PCLATH (an ASM or
// "@" line, or a BCF, BSF, MOVWF, CLRF ... statement on PCLATH): the page bits
// are the program's until the next far call, jump, test or label, and no sync
// writes over them.
void note_program_pclath_write(CompileContext& cx, const std::string& line);

// The copied assembler line of an ASM block or an "@" line with what keeps the
// page bits right around it: a sync before a goto, call, skip or write of PCL,
// the label merge before a labelled instruction, and the page made unknown
// after a call or a write of PCLATH.
void emit_asm_line_with_pages(CompileContext& cx, const std::string& line);

}  // namespace kivo

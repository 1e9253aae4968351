#include "compiler/core/dispatcher.h"

#include <string_view>
#include <unordered_map>

#include "compiler/core/code_pages.h"
#include "compiler/core/declarations.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/hash_directives.h"
#include "compiler/core/inline_asm.h"
#include "compiler/core/instruction_operand.h"
#include "compiler/core/labels.h"
#include "compiler/core/line_loop.h"
#include "compiler/core/own_names.h"
#include "compiler/core/scanner.h"
#include "compiler/core/user_macros.h"

namespace kivo {

namespace {

using Handler = void (*)(CompileContext&);

// ---- rows compiled here ----

// The endless loop that END and STOP leave the program in.
void emit_stop_loop(CompileContext& cx) {
    new_loop_label(cx);
    emit_clrwdt(cx);
    emit_far_goto(cx, cx.loop_label);
}

void compile_end(CompileContext& cx) {
    emit_stop_loop(cx);
    // Inside a block (IF ... THEN END, a loop's body) END stops the program
    // there; the text goes on, so that the block's own labels and the lines
    // after it still lie before the assembler's END.
    if (cx.line_loop.loop_depth > 1 || cx.line_loop.line_depth > 1) {
        cx.line_pos = cx.line_len;
        return;
    }
    // Pass 1 took an ON_INTERRUPT that this pass has not reached: it lies
    // after END, where nothing is compiled, and the handler with it.
    if (cx.interrupts_used && cx.interrupt_label.empty()) {
        report_error(cx, 1, "ON_INTERRUPT lies after END: declare the interrupt handler before END");
        return;
    }
    emit_line(cx, "\tEND\r\n");
    cx.line_pos = cx.line_len;
    cx.line_count = cx.line_index;  // no later line is compiled
    cx.end_seen = true;
    report_labels_after_end(cx);
}

void compile_stop(CompileContext& cx) {
    emit_source_comment(cx);
    emit_stop_loop(cx);
}

void compile_let(CompileContext& cx) {
    emit_source_comment(cx);
    read_word(cx);
    cx.command_word = cx.word_buf;
    skip_spaces(cx);
    cx.parts.compile_assignment(cx);
}

void nothing(CompileContext&) {}

// A file-register instruction: ",W" when the next character is W or 0,
// otherwise ",F". The destination character is taken, but never the end of
// the statement, so that a statement after ':' still compiles.
void file_instruction(CompileContext& cx, const char* mnemonic) {
    build_instruction_operand(cx, 1);
    const std::string operand = cx.word_buf;
    const char c = skip_spaces(cx);
    if (c != 0 && !is_end_of_statement(c) && cx.line_pos < cx.line_len) ++cx.line_pos;
    const std::string line = std::string("\t") + mnemonic + " " + operand + (c == 'W' || c == '0' ? ",W" : ",F");
    emit_line(cx, line);
    note_program_pclath_write(cx, line);
}

template <const char* Line, int Kind>
void operand_instruction(CompileContext& cx) {
    build_instruction_operand(cx, Kind);
    emit_line(cx, std::string(Line) + cx.word_buf);
    note_program_pclath_write(cx, std::string(Line) + cx.word_buf);
}

void skip_then_jump(CompileContext& cx, const char* skip_line) {
    emit_page_sync(cx, 3);  // before the skip, so the goto stays the word it skips
    emit_line(cx, skip_line);
    compile_jump(cx);
}

#define FILE_OP(word, mnemonic) {word, [](CompileContext& cx) { file_instruction(cx, mnemonic); }}
#define LINE(word, text) {word, [](CompileContext& cx) { emit_line(cx, text); }}
#define JUMP_IF(word, skip) {word, [](CompileContext& cx) { skip_then_jump(cx, skip); }}

constexpr char kMovwf[] = "\tMovwf ";
constexpr char kClrf[] = "\tClrf ";
constexpr char kBcf[] = "\tBcf ";
constexpr char kBsf[] = "\tBsf ";
constexpr char kBtfsc[] = "\tBtfsc ";
constexpr char kBtfss[] = "\tBtfss ";

template <void (*Emit)(CompileContext&, const std::string&)>
void literal_instruction(CompileContext& cx) {
    build_instruction_operand(cx, 0);
    Emit(cx, cx.word_buf);
}

const std::unordered_map<std::string_view, Handler>& rows() {
    static const std::unordered_map<std::string_view, Handler> table{
        // Declarations and directives.
        {"DECLARE", compile_declare}, {"DEVICE", compile_device}, {"CONFIG", compile_config},
        {"CONTEXT", compile_context}, {"DIM", compile_dim}, {"DEFINE", compile_define},
        {"ORG", compile_org}, {"REMARKS", compile_remarks}, {"SET_OSCCAL", compile_set_osccal},
        {"SYMBOL", compile_symbol}, {"INCLUDE", compile_include},
        {"MACRO_PARAMS", compile_macro_params}, {"#LOCAL", compile_local},
        {"ASM", compile_asm_block}, {"S_ASM", compile_asm_line},
        {"#ERROR", compile_hash_error}, {"#INCLUDE", compile_hash_include}, {"#IF", compile_hash_if},
        {"#ELSE", compile_hash_else}, {"#ENDIF", compile_hash_endif}, {"#DEFINE", compile_hash_define},
        {"#UNDEFINE", compile_hash_undefine}, {"#IFDEF", compile_hash_ifdef},
        {"#IFNDEF", compile_hash_ifndef}, {"#WHILE", compile_hash_while}, {"#ENDW", compile_hash_endw},
        // Statement words the core compiles itself; the statement compilers
        // come from the compiler parts.
        {"END", compile_end}, {"LET", compile_let}, {"NEXT", nothing}, {"RETURN", emit_return}, {"STOP", compile_stop},
        // PIC instructions written as statements.
        FILE_OP("ANDWF", "Andwf"), FILE_OP("ADDWF", "Addwf"), FILE_OP("COMF", "Comf"),
        FILE_OP("DECF", "Decf"), FILE_OP("DECFSZ", "Decfsz"), FILE_OP("INCF", "Incf"),
        FILE_OP("INCFSZ", "Incfsz"), FILE_OP("IORWF", "Iorwf"), FILE_OP("MOVF", "Movf"),
        FILE_OP("RLF", "Rlf"), FILE_OP("RRF", "Rrf"), FILE_OP("SUBWF", "Subwf"),
        FILE_OP("SWAPF", "Swapf"), FILE_OP("XORWF", "Xorwf"),
        {"MOVFW", [](CompileContext& cx) {
             build_instruction_operand(cx, 1);
             emit_line(cx, "\tMovf " + cx.word_buf + ",W");
         }},
        {"CLRF", operand_instruction<kClrf, 1>}, {"MOVWF", operand_instruction<kMovwf, 0>},
        {"BCF", operand_instruction<kBcf, 2>}, {"BSF", operand_instruction<kBsf, 2>},
        {"BTFSC", operand_instruction<kBtfsc, 2>}, {"BTFSS", operand_instruction<kBtfss, 2>},
        {"ANDLW", literal_instruction<emit_andlw>}, {"ADDLW", literal_instruction<emit_addlw>},
        {"IORLW", literal_instruction<emit_iorlw>}, {"MOVLW", literal_instruction<emit_movlw>},
        {"RETLW", literal_instruction<emit_retlw>}, {"SUBLW", literal_instruction<emit_sublw>},
        {"XORLW", literal_instruction<emit_xorlw>},
        {"CLRW", emit_clrw}, {"NOP", emit_nop}, {"OPTION", emit_option}, {"RETFIE", [](CompileContext& cx) {
             warn_retfie_without_page_restore(cx);
             emit_retfie(cx);
         }},
        {"CLRWDT", emit_clrwdt}, LINE("RET", "\tReturn"),
        {"TRIS", [](CompileContext& cx) {
             // The register word is taken (not only looked at), so that a
             // statement after ':' on the same line still compiles.
             read_operand_word(cx);
             emit_tris(cx, cx.word_buf);
         }},
        // STATUS-flag words: C, DC and Z are bits 0, 1 and 2 of register 3.
        JUMP_IF("BC", "\tBtfsc 3,0"), JUMP_IF("BNC", "\tBtfss 3,0"), JUMP_IF("BZ", "\tBtfsc 3,2"),
        JUMP_IF("BNZ", "\tBtfss 3,2"), JUMP_IF("BDC", "\tBtfsc 3,1"), JUMP_IF("BNDC", "\tBtfss 3,1"),
        LINE("CLRC", "\tBcf 3,0"), LINE("CLRDC", "\tBcf 3,1"), LINE("CLRZ", "\tBcf 3,2"),
        LINE("SETC", "\tBsf 3,0"), LINE("SETDC", "\tBsf 3,1"), LINE("SETZ", "\tBsf 3,2"),
        LINE("SKPC", "\tBtfss 3,0"), LINE("SKPNC", "\tBtfsc 3,0"), LINE("SKPDC", "\tBtfss 3,1"),
        LINE("SKPNDC", "\tBtfsc 3,1"), LINE("SKPZ", "\tBtfss 3,2"), LINE("SKPNZ", "\tBtfsc 3,2"),
        {"SKIP", [](CompileContext& cx) {
             emit_page_sync(cx);
             emit_line(cx, "\tGoto $+1");
         }},
        // Jumps and the operand-moving macro statements.
        {"JUMP", compile_jump}, {"LGOTO", compile_lgoto}, {"LJUMP", compile_lgoto},
        {"TGOTO", compile_tgoto}, {"BRSET", compile_brset}, {"BRCLR", compile_brclr},
        {"NUM_WREG", compile_macro_statement}, {"NUM_BYTE", compile_macro_statement},
        {"NUM_WORD", compile_macro_statement}, {"NUM_BIT", compile_macro_statement},
        {"BYTE_WREG", compile_macro_statement}, {"BYTE_BYTE", compile_macro_statement},
        {"BYTE_WORD", compile_macro_statement}, {"BYTE_BIT", compile_macro_statement},
        {"WORD_WREG", compile_macro_statement}, {"WORD_BYTE", compile_macro_statement},
        {"WORD_WORD", compile_macro_statement}, {"WORD_BIT", compile_macro_statement},
        {"BIT_WREG", compile_macro_statement}, {"BIT_BYTE", compile_macro_statement},
        {"BIT_WORD", compile_macro_statement}, {"BIT_BIT", compile_macro_statement},
        {"WREG_BYTE", compile_macro_statement}, {"WREG_WORD", compile_macro_statement},
        {"WREG_BIT", compile_macro_statement}, {"RETURN_WREG", compile_macro_statement},
        {"RETURN_BYTE", compile_macro_statement}, {"RETURN_WORD", compile_macro_statement},
        {"RETURN_BIT", compile_macro_statement},
    };
    return table;
}

#undef FILE_OP
#undef LINE
#undef JUMP_IF

}  // namespace

// The work text already holds the file: the line itself is done.
void compile_include(CompileContext& cx) { cx.line_pos = cx.line_len; }

bool is_statement_word(const CompileContext& cx, const std::string& word) {
    return rows().count(word) != 0 || cx.parts.find_statement(word) != nullptr;
}

void compile_statement(CompileContext& cx) {
    const std::string& word = cx.command_word;
    if (word == "ON_INTERRUPT") {
        compile_on_interrupt(cx);
        return;
    }
    if (cx.pass_number == 1) {
        if (word == "DIM" || word == "SYMBOL") note_declared_names(cx);
        return;
    }

    // The first statement after the DATA statements closes their table.
    if (word != "DATA" && cx.data.used && !cx.data.end_emitted) {
        cx.data.end_emitted = true;
        emit_label(cx, cx.data.end_label);
    }
    if (word == "ELSE" || word == "ENDIF" || word == "WEND" || word == "UNTIL") return;
    if (word == "ENDM") {
        cx.macros.being_defined.clear();
        emit_line(cx, "\tEndm");
        return;
    }
    if (word == "EXITM") {
        emit_line(cx, "\tExitm");
        return;
    }
    // A user macro comes before every row, so a macro may take the name of a
    // word that is not reserved (most PIC instruction words).
    if (find_macro(cx, 0, word)) {
        compile_macro(cx, false, word, 0, "X", 0);
        return;
    }
    const auto& table = rows();
    if (const auto row = table.find(word); row != table.end()) {
        row->second(cx);
        return;
    }
    if (const StatementCompiler compile = cx.parts.find_statement(word)) {
        compile(cx);
        return;
    }
    cx.parts.compile_assignment(cx);
}

}  // namespace kivo

#include "compiler/core/dispatcher.h"

#include <string_view>
#include <unordered_map>

#include "compiler/core/core_statements.h"
#include "compiler/core/declarations.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/hash_directives.h"
#include "compiler/core/inline_asm.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/user_macros.h"

namespace kivo {

namespace {

using Handler = void (*)(CompileContext&);

#define FILE_OP(word, mnemonic) {word, [](CompileContext& cx) { compile_file_instruction(cx, mnemonic); }}
#define OPERAND(word, line, kind) {word, [](CompileContext& cx) { compile_operand_instruction(cx, line, kind); }}
#define LITERAL(word, emit) {word, [](CompileContext& cx) { compile_literal_instruction(cx, emit); }}
#define LINE(word, text) {word, [](CompileContext& cx) { emit_line(cx, text); }}
#define JUMP_IF(word, skip) {word, [](CompileContext& cx) { compile_skip_then_jump(cx, skip); }}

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
        {"END", compile_end}, {"LET", compile_let}, {"NEXT", [](CompileContext&) {}}, {"RETURN", emit_return}, {"STOP", compile_stop},
        // PIC instructions written as statements.
        FILE_OP("ANDWF", "Andwf"), FILE_OP("ADDWF", "Addwf"), FILE_OP("COMF", "Comf"),
        FILE_OP("DECF", "Decf"), FILE_OP("DECFSZ", "Decfsz"), FILE_OP("INCF", "Incf"),
        FILE_OP("INCFSZ", "Incfsz"), FILE_OP("IORWF", "Iorwf"), FILE_OP("MOVF", "Movf"),
        FILE_OP("RLF", "Rlf"), FILE_OP("RRF", "Rrf"), FILE_OP("SUBWF", "Subwf"),
        FILE_OP("SWAPF", "Swapf"), FILE_OP("XORWF", "Xorwf"),
        {"MOVFW", compile_movfw},
        OPERAND("CLRF", "\tClrf ", 1), OPERAND("MOVWF", "\tMovwf ", 0),
        OPERAND("BCF", "\tBcf ", 2), OPERAND("BSF", "\tBsf ", 2),
        OPERAND("BTFSC", "\tBtfsc ", 2), OPERAND("BTFSS", "\tBtfss ", 2),
        LITERAL("ANDLW", emit_andlw), LITERAL("ADDLW", emit_addlw),
        LITERAL("IORLW", emit_iorlw), LITERAL("MOVLW", emit_movlw),
        LITERAL("RETLW", emit_retlw), LITERAL("SUBLW", emit_sublw),
        LITERAL("XORLW", emit_xorlw),
        {"CLRW", emit_clrw}, {"NOP", emit_nop}, {"OPTION", emit_option}, {"RETFIE", emit_retfie},
        {"CLRWDT", emit_clrwdt}, LINE("RET", "\tReturn"), {"TRIS", compile_tris},
        // STATUS-flag words: C, DC and Z are bits 0, 1 and 2 of register 3.
        JUMP_IF("BC", "\tBtfsc 3,0"), JUMP_IF("BNC", "\tBtfss 3,0"), JUMP_IF("BZ", "\tBtfsc 3,2"),
        JUMP_IF("BNZ", "\tBtfss 3,2"), JUMP_IF("BDC", "\tBtfsc 3,1"), JUMP_IF("BNDC", "\tBtfss 3,1"),
        LINE("CLRC", "\tBcf 3,0"), LINE("CLRDC", "\tBcf 3,1"), LINE("CLRZ", "\tBcf 3,2"),
        LINE("SETC", "\tBsf 3,0"), LINE("SETDC", "\tBsf 3,1"), LINE("SETZ", "\tBsf 3,2"),
        LINE("SKPC", "\tBtfss 3,0"), LINE("SKPNC", "\tBtfsc 3,0"), LINE("SKPDC", "\tBtfss 3,1"),
        LINE("SKPNDC", "\tBtfsc 3,1"), LINE("SKPZ", "\tBtfss 3,2"), LINE("SKPNZ", "\tBtfsc 3,2"),
        LINE("SKIP", "\tGoto $+1"),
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
#undef OPERAND
#undef LITERAL
#undef LINE
#undef JUMP_IF

}  // namespace

void compile_include(CompileContext&) {}

void compile_statement(CompileContext& cx) {
    const std::string& word = cx.command_word;
    if (word == "ON_INTERRUPT") {
        compile_on_interrupt(cx);
        return;
    }
    if (cx.pass_number == 1) return;

    // The first statement after the DATA statements closes their table.
    if (word != "DATA" && cx.data.used && !cx.data.end_emitted) {
        cx.data.end_emitted = true;
        emit_label(cx, cx.data.end_label);
    }
    if (word == "ELSE" || word == "ENDIF" || word == "WEND" || word == "UNTIL") return;
    if (word == "ENDM") {
        compile_endm(cx);
        return;
    }
    if (word == "EXITM") {
        compile_exitm(cx);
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

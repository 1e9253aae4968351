/*
 * Maps each statement word to the row that says how to handle it, so adding a statement means
 * adding one entry here rather than extending a chain of comparisons. A row carries a compile
 * function, a block compiler or a block-end marker, plus flags such as bare_word and both_passes.
 * The macros build rows for families of words that differ only in a mnemonic, an instruction text
 * or an emitter, wrapping those in small lambdas that all take just the CompileContext. Nothing is
 * compiled here: the lookup hands back a row and the caller acts on it.
 */
#include "compiler/statements/statement_table.h"

#include <unordered_map>

#include "compiler/core/core_statements.h"
#include "compiler/core/declarations.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/dispatcher.h"
#include "compiler/core/emitters.h"
#include "compiler/core/hash_directives.h"
#include "compiler/core/inline_asm.h"
#include "compiler/core/user_macros.h"
#include "compiler/statements/statements.h"

namespace kivo {

// The mnemonic is pasted into the lambda body as a literal, so the lambda captures nothing and has
// the same shape as a plain compile function. FILE_OP("ANDWF", "Andwf") thus gives ANDWF a row
// that calls compile_file_instruction(cx, "Andwf"). A helper function taking the mnemonic as a
// parameter would need a capture.
#define FILE_OP(word, mnemonic) {word, {[](CompileContext& cx) { compile_file_instruction(cx, mnemonic); }}}
// The line argument is the start of the instruction, with its leading tab and trailing space, so
// the operand can follow directly. The kind goes through unchanged: 1 for CLRF, 0 for MOVWF, and 2
// for BCF, BSF, BTFSC and BTFSS, the instructions that also take a bit number.
#define OPERAND(word, line, kind) {word, {[](CompileContext& cx) { compile_operand_instruction(cx, line, kind); }}}
// Here emit is the name of an emitter function, not a text; being a namespace-level name it too
// needs no capture.
#define LITERAL(word, emit) {word, {[](CompileContext& cx) { compile_literal_instruction(cx, emit); }}}
// The text is a complete instruction with its operands, and the lambda reads nothing from the
// source line: SETC always emits "\tBsf 3,0".
#define LINE(word, text) {word, {[](CompileContext& cx) { emit_line(cx, text); }}}
// A word that the line head takes alone, without looking at what follows it.
#define BARE(word, compiler) {word, {.compile = compiler, .bare_word = true}}
// Spells out .compile because C++ does not allow positional and designated initializers in one
// list. Designators must also follow the member order of StatementRow, so compile stays ahead of
// bare_word.
#define BARE_LINE(word, text) {word, {.compile = [](CompileContext& cx) { emit_line(cx, text); }, .bare_word = true}}
// The skip has to test the opposite of the word's condition, because it steps over the jump. BC
// uses Btfsc 3,0: with carry clear the jump is skipped, with carry set it runs. SKPC is the
// reverse case, a skip on carry set, and therefore uses Btfss 3,0. Swapping the two instructions
// would invert the branch.
#define JUMP_IF(word, skip) {word, {[](CompileContext& cx) { compile_skip_then_jump(cx, skip); }}}

// The match is exact and case-sensitive, and all keys are upper case, so the word must arrive in
// upper case, with the leading '#' for hash directives. The returned pointer refers into a static
// table that is never changed after it is built, so it may be kept; the word itself is needed only
// during the call.
const StatementRow* find_statement_row(std::string_view word) {
    // Built once, on the first call. The string_view keys point at string literals, which outlive
    // the table. A word entered twice compiles without complaint but keeps only one of its rows,
    // so check for an existing entry before adding one. Aliases are separate rows sharing a
    // function, as with CLEAR and LOW. Rows such as FOR and ENDIF set block or ends and leave
    // compile unset, so a caller has to look at which member is filled before calling.
    static const std::unordered_map<std::string_view, StatementRow> table{
        // Compiled in both passes: pass 1 learns the interrupt handler's label.
        {"ON_INTERRUPT", {.compile = compile_on_interrupt, .both_passes = true}},
        // Declarations and directives.
        {"DECLARE", {compile_declare}}, {"DEVICE", {compile_device}}, {"CONFIG", {compile_config}},
        {"CONTEXT", {compile_context}}, {"DIM", {compile_dim}}, {"DEFINE", {compile_define}},
        {"ORG", {compile_org}}, {"REMARKS", {compile_remarks}}, {"SET_OSCCAL", {compile_set_osccal}},
        {"SYMBOL", {compile_symbol}}, {"INCLUDE", {compile_include}},
        {"MACRO_PARAMS", {compile_macro_params}}, {"#LOCAL", {compile_local}},
        {"ASM", {compile_asm_block}}, {"S_ASM", {compile_asm_line}},
        {"#ERROR", {compile_hash_error}}, {"#INCLUDE", {compile_hash_include}}, {"#IF", {compile_hash_if}},
        BARE("#ELSE", compile_hash_else), BARE("#ENDIF", compile_hash_endif), {"#DEFINE", {compile_hash_define}},
        {"#UNDEFINE", {compile_hash_undefine}}, {"#IFDEF", {compile_hash_ifdef}},
        {"#IFNDEF", {compile_hash_ifndef}}, {"#WHILE", {compile_hash_while}}, {"#ENDW", {compile_hash_endw}},
        // Statement words the core compiles itself.
        BARE("END", compile_end), {"LET", {compile_let}}, BARE("RETURN", emit_return), BARE("STOP", compile_stop),
        // PIC instructions written as statements.
        FILE_OP("ANDWF", "Andwf"), FILE_OP("ADDWF", "Addwf"), FILE_OP("COMF", "Comf"),
        FILE_OP("DECF", "Decf"), FILE_OP("DECFSZ", "Decfsz"), FILE_OP("INCF", "Incf"),
        FILE_OP("INCFSZ", "Incfsz"), FILE_OP("IORWF", "Iorwf"), FILE_OP("MOVF", "Movf"),
        FILE_OP("RLF", "Rlf"), FILE_OP("RRF", "Rrf"), FILE_OP("SUBWF", "Subwf"),
        FILE_OP("SWAPF", "Swapf"), FILE_OP("XORWF", "Xorwf"),
        {"MOVFW", {compile_movfw}},
        OPERAND("CLRF", "\tClrf ", 1), OPERAND("MOVWF", "\tMovwf ", 0),
        OPERAND("BCF", "\tBcf ", 2), OPERAND("BSF", "\tBsf ", 2),
        OPERAND("BTFSC", "\tBtfsc ", 2), OPERAND("BTFSS", "\tBtfss ", 2),
        LITERAL("ANDLW", emit_andlw), LITERAL("ADDLW", emit_addlw),
        LITERAL("IORLW", emit_iorlw), LITERAL("MOVLW", emit_movlw),
        LITERAL("RETLW", emit_retlw), LITERAL("SUBLW", emit_sublw),
        LITERAL("XORLW", emit_xorlw),
        {"CLRW", {emit_clrw}}, BARE("NOP", emit_nop), {"OPTION", {emit_option}}, {"RETFIE", {compile_retfie}},
        BARE("CLRWDT", emit_clrwdt), LINE("RET", "\tReturn"), {"TRIS", {compile_tris}},
        // STATUS-flag words: C, DC and Z are bits 0, 1 and 2 of register 3.
        JUMP_IF("BC", "\tBtfsc 3,0"), JUMP_IF("BNC", "\tBtfss 3,0"), JUMP_IF("BZ", "\tBtfsc 3,2"),
        JUMP_IF("BNZ", "\tBtfss 3,2"), JUMP_IF("BDC", "\tBtfsc 3,1"), JUMP_IF("BNDC", "\tBtfss 3,1"),
        LINE("CLRC", "\tBcf 3,0"), LINE("CLRDC", "\tBcf 3,1"), LINE("CLRZ", "\tBcf 3,2"),
        LINE("SETC", "\tBsf 3,0"), LINE("SETDC", "\tBsf 3,1"), LINE("SETZ", "\tBsf 3,2"),
        BARE_LINE("SKPC", "\tBtfss 3,0"), BARE_LINE("SKPNC", "\tBtfsc 3,0"), BARE_LINE("SKPDC", "\tBtfss 3,1"),
        BARE_LINE("SKPNDC", "\tBtfsc 3,1"), BARE_LINE("SKPZ", "\tBtfss 3,2"), BARE_LINE("SKPNZ", "\tBtfsc 3,2"),
        BARE("SKIP", compile_skip),
        // Jumps and the operand-moving macro statements.
        {"JUMP", {compile_jump}}, {"LGOTO", {compile_lgoto}}, {"LJUMP", {compile_lgoto}},
        {"TGOTO", {compile_tgoto}}, {"BRSET", {compile_brset}}, {"BRCLR", {compile_brclr}},
        {"NUM_WREG", {compile_macro_statement}}, {"NUM_BYTE", {compile_macro_statement}},
        {"NUM_WORD", {compile_macro_statement}}, {"NUM_BIT", {compile_macro_statement}},
        {"BYTE_WREG", {compile_macro_statement}}, {"BYTE_BYTE", {compile_macro_statement}},
        {"BYTE_WORD", {compile_macro_statement}}, {"BYTE_BIT", {compile_macro_statement}},
        {"WORD_WREG", {compile_macro_statement}}, {"WORD_BYTE", {compile_macro_statement}},
        {"WORD_WORD", {compile_macro_statement}}, {"WORD_BIT", {compile_macro_statement}},
        {"BIT_WREG", {compile_macro_statement}}, {"BIT_BYTE", {compile_macro_statement}},
        {"BIT_WORD", {compile_macro_statement}}, {"BIT_BIT", {compile_macro_statement}},
        {"WREG_BYTE", {compile_macro_statement}}, {"WREG_WORD", {compile_macro_statement}},
        {"WREG_BIT", {compile_macro_statement}}, {"RETURN_WREG", {compile_macro_statement}},
        {"RETURN_BYTE", {compile_macro_statement}}, {"RETURN_WORD", {compile_macro_statement}},
        {"RETURN_BIT", {compile_macro_statement}},
        // The ends of a block body: the line loop hands them to the block.
        {"ELSE", {.ends = BlockEnd::else_part, .bare_word = true}},
        {"ENDIF", {.ends = BlockEnd::endif, .bare_word = true}},
        {"WEND", {.ends = BlockEnd::wend, .bare_word = true}}, {"NEXT", {.ends = BlockEnd::next, .bare_word = true}},
        {"UNTIL", {.ends = BlockEnd::until}},
        // The end of a macro definition.
        BARE("ENDM", compile_endm), BARE("EXITM", compile_exitm),
        // The statement compilers of this layer.
        {"DEC", {compile_dec}}, {"DECREMENT", {compile_dec}}, {"BUSOUT", {compile_busout}},
        {"BUSIN", {compile_busin}}, {"BRANCH", {compile_branch}}, {"BRANCHL", {compile_branchl}},
        {"CDATA", {compile_cdata}}, BARE("CLS", compile_cls), {"CURSOR", {compile_cursor}},
        {"CLEAR", {compile_low}}, {"CALL", {compile_call}}, {"CWRITE", {compile_cwrite}}, {"DATA", {compile_data}},
        {"DTMFOUT", {compile_dtmfout}}, {"FREQOUT", {compile_freqout}}, {"PAUSE", {compile_pause}},
        {"PAUSEUS", {compile_pauseus}}, {"DELAYMS", {compile_pause}}, {"DELAYUS", {compile_pauseus}},
        {"EDATA", {compile_edata}}, {"EWRITE", {compile_ewrite}}, {"FOR", {.block = compile_for}},
        {"GOTO", {compile_goto}}, {"GOSUB", {compile_gosub}}, {"HIGH", {compile_high}}, {"INPUT", {compile_input}},
        {"INC", {compile_inc}}, {"INCREMENT", {compile_inc}}, {"IF", {.block = compile_if}}, {"LOW", {compile_low}},
        {"OUTPUT", {compile_output}}, {"PRINT", {compile_print}}, {"HPWM", {compile_hpwm}}, {"PWM", {compile_pwm}},
        {"PULSOUT", {compile_pulsout}}, {"POKE", {compile_poke}}, {"READ", {compile_read}},
        BARE("RESTORE", compile_restore), {"REM", {compile_rem}}, {"RSOUT", {compile_rsout}},
        {"RSIN", {compile_rsin}}, {"SERVO", {compile_servo}}, BARE("SLEEP", compile_sleep),
        {"SNOOZE", {compile_snooze}}, {"SOUND", {compile_sound}}, {"SET", {compile_high}}, {"SHIN", {compile_shin}},
        {"SHOUT", {compile_shout}}, {"STR", {compile_str}}, {"SWAP", {compile_swap}}, {"SERIN", {compile_serin}},
        {"SEROUT", {compile_serout}}, {"TOGGLE", {compile_toggle}}, {"WHILE", {.block = compile_while}},
        {"REPEAT", {.block = compile_repeat, .bare_word = true}},
    };
    // Looks up with find because operator[] would insert a row for an unknown word, and does not
    // compile on a const map.
    const auto row = table.find(word);
    // An unknown word is an ordinary result, not an error: nothing is reported here, and the
    // caller decides what else the word may be.
    return row == table.end() ? nullptr : &row->second;
}

#undef FILE_OP
#undef OPERAND
#undef LITERAL
#undef LINE
#undef BARE
#undef BARE_LINE
#undef JUMP_IF

}  // namespace kivo

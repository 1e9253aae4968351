// The whole state of one compile. The compile driver owns one of these and passes
// it down to every stage; nothing lives in globals, so two compiles in one
// process never see each other.
//
// Each block below belongs to one part of the compiler; add the fields a part
// needs inside its own block. What starts afresh with each pass goes into
// `Pass`, whose one reset is `cx.pass = {}` at the start of compile_pass;
// what lasts from pass to pass stays outside it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "compiler/core/compiler_parts.h"
#include "compiler/core/declare_settings.h"
#include "compiler/core/device_info.h"
#include "compiler/core/operand_kind.h"
#include "compiler/core/request_flags.h"
#include "compiler/core/variable_entry.h"
#include "platform/line_buffer.h"
#include "platform/output_file.h"

namespace kivo {

class CompileHost;

// Fixed limits of the language and its tables.
constexpr int kMaxNameLength = 32;
constexpr int kMaxLineLength = 249;
constexpr int kMaxWordBuf = 99;
constexpr int kVariableTableSize = 2000;
constexpr int kLabelTableSize = 1000;
constexpr int kMacroTableSize = 200;
constexpr int kMacroPositions = 15;  // parameter positions of every macro definition and call
constexpr int kLineBound = 100000;
constexpr int kEdataTableSize = 259;
constexpr int kProgramImageSize = 9000;
// Blocks (IF, FOR, WHILE, REPEAT) open inside one another at most. Each level
// is a few nested calls of the line loop, so the limit keeps the compile well
// inside the stack of any build (sanitizer and debug builds use several KB a level).
constexpr int kMaxBlockNesting = 256;

struct CompileContext {
    CompileContext(CompileHost& h, const CompilerParts& p) : host(h), parts(p) {}
    CompileContext(const CompileContext&) = delete;
    CompileContext& operator=(const CompileContext&) = delete;

    CompileHost& host;
    const CompilerParts& parts;  // the statement compilers and services of the layers above

    // ---- files and folders (driver, front end) ----
    struct Files {
        std::string source_file_name;   // full path of the main source file
        std::string install_dir;        // folder holding INC/
        std::string asm_path;
        std::string library_file_name;  // file name of the library file, no folder
        std::string hex_path;
        std::string library_path;       // where the library file is written: beside the source file
        std::string err_path;           // the assembler's error file "<source>.err"
        bool assembler_ran = false;
        const OutputWriter* writer = &system_output_writer();  // writes the .asm and .mvp files
    };
    Files files;

    // ---- hidden line buffers ----
    LineBuffer workfile;  // the work text
    LineBuffer loadfile;  // a file being loaded
    LineBuffer asmlist;   // the assembler output of pass 2

    // ---- compile driver: the compile as a whole (run_compile) ----
    int pass_number = 1;
    bool end_seen = false;
    bool device_known = false;
    bool device_is_default = true;
    std::string include_error_text;
    std::array<std::uint32_t, kEdataTableSize> edata_table{};
    std::uint32_t edata_count = 0;
    bool interrupts_used = false;
    int line_count = 0;  // lines of the work text
    // Set for a second assembly when the page check of the first failed: the
    // library then counts the page as unknown after every forward bit test.
    bool page_unknown_after_forward_tests = false;

    // ---- one pass ----
    // Everything that starts afresh with each pass; compile_pass resets it
    // with one assignment, `cx.pass = {}`. A field added here needs no reset
    // of its own: its default member initialiser is its value at pass start.
    struct Pass {
        int line_index = 0;              // the work text line being compiled
        int line_bound = kLineBound;     // the line the pass stops at

        int error_count = 0;
        bool error_stop_announced = false;  // "Too many COMPILER ERRORS." is written in this pass
        bool reports_closed = false;        // RAM ran out: the pass ends, later errors are not written
        bool warnings_flag = false;

        bool remarks_on = false;         // BASIC lines are copied into the assembler text as comments
        bool watchdog_on = true;
        bool macro_params_on = false;
        bool config_given = false;       // a CONFIG statement built `config_line`
        std::string config_line;
        bool id_words_set = false;       // the program's own assembler sets the ID words (pass 2)
        // The compile message of each code-page check written for the assembler (pass 2).
        std::vector<std::string> page_check_messages;
        std::string interrupt_label;

        RequestFlags request;            // the run-time routines the code calls
        DeclareSettings declare_settings;
        bool device_declared = false;    // a DEVICE statement was compiled in this pass

        // The numbers of the labels the compiler makes, and the labels this
        // pass has met.
        struct Labels {
            // A lookup of a label, with the line it came from.
            struct Use {
                std::string label;
                std::string file;
                int line = 0;
                std::string line_buf;
            };
            int block_counter = 1;    // blocks, FOR loops, "Mv@lab<n>", "Dat@end<n>"
            int compare_counter = 1;  // the comparison members' local labels
            int step_counter = 1;     // "N@Lab<n>" of the FOR steps
            int table_counter = 1;    // the table statements' labels
            // Pass 2: the labels whose lines were compiled, and every lookup of a
            // label, so that END can refuse a jump to a label that it kept from
            // being compiled.
            std::set<std::string> written;
            std::vector<Use> uses;
        };
        Labels labels;

        struct Macros {
            std::string being_defined;  // between "NAME MACRO" and ENDM; empty elsewhere
            struct Place {
                std::string file;
                int line = 0;
                std::string line_buf;
            };
            Place definition;  // the MACRO line of `being_defined`
            std::map<std::string, std::set<std::string>> calls;  // macro -> the macros its body calls
            bool return_set = false;  // a function use has defined RETURN_VAR for the assembler
            int kept_returns = 0;     // calls inside bodies that keep the enclosing RETURN_* symbols
            std::set<std::string> keeping;  // macros whose body holds such a call
        };
        Macros macros;

        // The data table of DATA, READ and RESTORE.
        struct DataTable {
            bool used = false;          // a DATA statement was compiled in this pass
            bool end_emitted = false;   // the label after the table is written
            std::string end_label;      // where the jump over the table goes
            std::string read_label;     // "Dat@rd<n>": the routine that returns the next table byte
            std::string pointer_name;   // the WORD temporary holding the index of the next table byte
            int read_counter = 1;
        };
        DataTable data;

        // The RAM this pass has given out, its temporaries and its bit bytes.
        struct Variables {
            int bytes_allocated = 0;   // RAM bytes of the program's variables and temporaries
            int nvar_counter = 7;      // the number of the next temporary "N@VAR<n>"
            int nvar_high_water = 7;   // one past the highest temporary number made in this pass
            int nvar_reserved = -1;    // a temporary number held for the whole pass; make_nvar skips it
            int bit_in_byte = 0;       // BIT variables in the current bit byte (0: none yet)
            int bit_byte_number = 0;   // n of the current bit byte "B@VR<n>"
            int bit_byte_address = 0;  // its RAM address
        };
        Variables variables;
    };
    Pass pass;

    // ---- the line being compiled: its file and line number ----
    std::string current_file;
    int current_line = 0;

    // ---- scanner state ----
    std::string line_buf;    // current line, trimmed, upper-cased
    std::string line_text;   // same line as typed
    std::string raw_line;    // left-trimmed only
    int line_pos = 0;
    int line_len = 0;
    std::string word_buf;
    std::string command_word;
    std::string operand_text1;
    std::string operand_text2;
    std::string token_text;
    int number_low = 0;
    int number_high = 0;
    std::string number_low_text;
    std::string number_high_text;

    // ---- labels ----
    // The labels of the whole program; those of one pass are in `pass.labels`.
    struct Labels {
        std::vector<std::string> names;  // every label of the program (pass 1)
    };
    Labels labels;

    // ---- names the program shares with the assembler ----
    struct AssemblerNames {
        // The compiler's own routine, macro and equate names (upper case) that a
        // name of the program equals; they are written with an '@' in front.
        // Filled from pass 1 on and kept through pass 2.
        std::set<std::string> own_taken;
        // The register, bit and configuration names (upper case) that the
        // device's include file defines for the assembler.
        std::set<std::string> device_header;
    };
    AssemblerNames assembler_names;

    // ---- user macros ----
    // The macros of the whole program; the one being defined is in `pass.macros`.
    struct Macros {
        std::vector<std::string> names;  // every macro of the program (pass 1)
    };
    Macros macros;

    // ---- line loop and dispatcher ----
    struct LineLoop {
        bool comment_pending = false;  // the current line is not yet copied as a comment
        bool label_on_line = false;    // the current statement's head carried a label
        bool no_command = false;       // the head held a label and nothing after it
        int loop_depth = 0;            // open compile_lines calls; 1 = outside any block
        int line_depth = 0;            // open compile_line calls; 1 = outside any block
    };
    LineLoop line_loop;

    // ---- variable table and RAM placement ----
    // Built by the device loader and kept until the next device load (a
    // DEVICE statement, or pass 2 of a program with interrupts); what one
    // pass counts and numbers is in `pass.variables`.
    struct Variables {
        std::vector<VariableEntry> table;
        int next_free_address = 0;        // next unallocated RAM address
        // Bytes passed over so that a WORD or an array lies in one bank, as
        // [first, last] ranges in one bank each; used once RAM above is full.
        std::vector<std::pair<int, int>> ram_holes;
        int current_address = 0;          // address of an entry made with alloc_at_next_free false
        bool alloc_at_next_free = false;  // allocate_variable records next_free_address (true) or current_address
    };
    Variables variables;

    // ---- operand resolution ----
    CurrentOperand current_operand;  // what the last lookup found; the input of the next declaration

    // ---- device: what the device loader read, kept until the next load ----
    struct Device {
        std::string name;
        DeviceInfo info;
        std::string port_lo_text = "PORTB";  // port and TRIS names behind PORTLO .. TRISHI
        std::string port_hi_text = "PORTA";
        std::string tris_lo_text = "TRISB";
        std::string tris_hi_text = "TRISA";
        int save_bytes_counted = 0;  // interrupt save bytes the last load added to bytes_allocated
        int save_bytes_pass = 0;     // the pass in which that load ran
    };
    Device device;

    // ---- arithmetic operands ----
    // One operand of one operation: a variable's assembler name (a word by its
    // low byte), the byte holding a bit, or a constant's decimal text; its
    // operand_kind; and its bit number (BIT only).
    struct MathsOperand {
        std::string name;
        int kind = BYTE;
        int aux = 0;
    };
    // The operation being generated.
    struct Maths {
        MathsOperand op1;          // left operand
        MathsOperand op2;          // right operand
        MathsOperand result;       // where the value goes
        int operator_number = 0;   // + 0, - 1, / 2, // 3, * 4, ** 5, */ 6, & 7, | 8, ^ 9, << 10, >> 11
        std::string key;           // six letters: codes of op1, op2, result ("BTNMBT")
        std::string kind_code;     // the code get_kind_code returned last
        int const_low = 0;         // split_constant: the constant AND 255
        int const_high = 0;        // split_constant: the constant >> 8, sign kept
        std::string const_low_text;
        std::string const_high_text;
    };
    Maths maths;

    // ---- expression compiler ----
    // One operand of the expression parser, the same record as an operation's.
    using ExprOperand = MathsOperand;
    // The values that survive one nested expression (an array index that is
    // itself an expression, compiled in the middle of an operand).
    struct SavedParserState {
        int operand_count = 0;
        int pp_stack_index = 7;
        int operand_index = 1;
        int dest_kind = BYTE;
        int dest_aux = 0;
        std::string dest_name;
    };
    struct Expression {
        char look_char = 0;              // the parser's current character
        ExprOperand parser_operand;      // operand just read, or the running result
        std::string maths_dest_name;     // destination of the whole expression
        std::string left_code, right_code, result_code;  // kind codes of one operation
        int operand_count = 0;           // operands of the expression (pre-scan)
        int operand_index = 1;           // operations generated so far, plus 1
        int pp_stack_index = 7;          // next operand-stack slot and PP number
        std::array<ExprOperand, 20> operand_stack{};  // slots 7 to 19 in use
        SavedParserState saved_parser_state;
        std::vector<ExprOperand> prescan_operands;  // at most 40 per pre-scan
        int prescan_count = 0;
        bool all_constant = false;       // every operand of the last pre-scan is a constant
        int prescan_end = 0;             // where the last pre-scanned expression ended
        int expression_depth = 0;        // expressions being compiled (an array index nests one)
        int pp_base = 7;                 // first PP temporary of the expression being compiled
    };
    Expression expr;

    // ---- condition operands ----
    // Left operand / FOR variable, right operand / start value, FOR limit; slot 0
    // is also the assignment's saved destination.
    struct ConditionOperand {
        int kind = BYTE;
        int bit = 0;
        std::string name;
    };
    struct Conditions {
        std::array<ConditionOperand, 3> operands{};
        int nvars_held = 0;  // temporaries holding the left value until its test has read it
    };
    Conditions conditions;

    // ---- FOR loops ----
    // The loop head that compile_for hands to compile_next at its NEXT.
    struct ForLoopHead {
        std::string var_name;
        int var_kind = BYTE;
        std::string step_text = "1";
        int step_kind = NUMBER;
        bool down = false;
        std::string top_label;   // "fr@lab<n>"
        std::string exit_label;  // "nx@lab<n+1>"
    };
    ForLoopHead for_loop_head;

    // ---- HEX results ----
    struct HexResults {
        std::array<std::uint16_t, kProgramImageSize> program_image{};
        int words_used = 0;
        int words_to_write = 0;
        // The configuration word of the last HEX file that had one; until then the
        // erased word, so a program without one is programmed with nothing protected.
        int config_word = 0x3FFF;
    };
    HexResults hex;
};

}  // namespace kivo

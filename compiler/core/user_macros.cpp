// User macro definitions and calls, MACRO_PARAMS and #LOCAL.
//
// The assembler forms written here for gpasm are listed in compiler/core/gpasm_forms.h.
#include "compiler/core/user_macros.h"

#include <cstdlib>
#include <set>
#include <vector>

#include "compiler/core/assembler_names.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/gpasm_forms.h"
#include "compiler/core/keywords.h"
#include "compiler/core/labels.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"

namespace kivo {

int macro_return_type(int dest_kind) {
    switch (dest_kind) {
        case BYTE: return 0;
        case WORD: return 1;
        case BIT: return 2;
        case BYTE_ARRAY: return 5;
        case WORD_ARRAY: return 6;
        default: return -1;
    }
}

namespace {

const char* const kNoReturnLine = "Variable RETURN_TYPE=-1";
const char* const kAllReturnsLine = "Variable RETURN_TYPE=-1,RETURN_VAR=0,RETURN_BITNUM=0";
const char* const kLocalKinds = "\tLocal BYTE=0,WORD=1,BIT=2,LABEL=3,OPERAND=6,NUM8=8,NUM16=16";

// ---- definition ----

void compile_definition(CompileContext& cx, const std::string& name) {
    // The assembler takes a MACRO line inside a definition for a new definition
    // that its own ENDM never ends, and expands without end.
    if (!cx.pass.macros.being_defined.empty()) {
        report_macro_inside_definition(cx, name, cx.pass.macros.being_defined);
        return;
    }
    read_word(cx);  // MACRO
    std::vector<std::string> params;
    int named = 0;
    bool failed = false;
    for (;;) {
        read_word(cx);
        params.push_back(cx.word_buf);
        if (!cx.word_buf.empty()) ++named;
        const char c = skip_spaces(cx);
        if (c == ',') {
            ++cx.line_pos;
            continue;
        }
        if (!is_end_of_statement(c) && cx.line_pos < cx.line_len - 1) {
            report_comma_missing(cx);
            failed = true;
        }
        break;
    }
    if (!failed) cx.line_pos = cx.line_len;  // the header line is done: nothing after it is a statement

    if (static_cast<int>(params.size()) > kMacroPositions) {
        report_macro_parameter_limit(cx);
        return;
    }
    if (named == 0) params.clear();  // "NAME MACRO" alone: every position is unused

    std::string line = name + "\tMacro ";
    for (std::size_t i = 0; i < params.size(); ++i) line += (i ? "," : "") + params[i];
    for (int pos = static_cast<int>(params.size()) + 1; pos <= kMacroPositions; ++pos) {
        line += (pos > 1 ? "," : "") + gpasm_form::unused_macro_parameter(pos);
    }
    emit_line(cx, line);
    emit_line(cx, kLocalKinds);
    cx.pass.macros.being_defined = name;
    cx.pass.macros.definition = {cx.current_file, cx.current_line, cx.line_buf};
}

// ---- call ----

// One argument position and, when it has one, its kind code.
struct MacroArguments {
    std::vector<std::string> texts;  // one per position; empty when it received nothing
    std::vector<int> kinds;          // one per argument that has a kind

    void add(const std::string& text, int kind) {
        texts.push_back(text);
        kinds.push_back(kind);
    }
};

void skip_one_bracket(CompileContext& cx) {
    const char c = skip_spaces(cx);
    if (c == '[' || c == ']') ++cx.line_pos;
}

// A quoted text: each character, as typed, is an argument of kind NUM8.
void read_quoted_text(CompileContext& cx, MacroArguments& args) {
    const int open = cx.line_pos;
    int close = open + 1;
    while (close < cx.line_len && char_at(cx, close) != '"') ++close;
    if (close >= cx.line_len) {
        report_end_quote_expected(cx);
        return;
    }
    if (close == open + 1) args.texts.emplace_back();  // "" gives an empty position
    for (int i = open + 1; i < close; ++i) {
        args.add(gpasm_form::character_constant(cx.line_text[static_cast<std::size_t>(i)]), MACRO_ARG_NUM8);
    }
    cx.line_pos = close + 1;
}

// A label, a variable or a constant.
void read_named_argument(CompileContext& cx, MacroArguments& args) {
    read_operand_word(cx);
    std::string word = cx.word_buf;
    if (word.empty()) {
        args.texts.emplace_back();
        return;
    }
    if (is_label(cx, word)) {
        args.add(word, MACRO_ARG_LABEL);
        return;
    }
    mangle_name(cx, word);
    if (!resolve_operand_reported(cx, word)) {
        args.texts.emplace_back();
        return;
    }
    const CurrentOperand& op = cx.current_operand;
    switch (op.type) {
        case BIT:
            args.add(op.asm_name, MACRO_ARG_BYTE);
            args.add(std::to_string(op.aux), MACRO_ARG_BIT);
            break;
        case NUMBER:
            args.add(op.asm_name, std::strtol(op.asm_name.c_str(), nullptr, 10) < 256 ? MACRO_ARG_NUM8
                                                                                    : MACRO_ARG_NUM16);
            break;
        case BYTE: args.add(op.asm_name, MACRO_ARG_BYTE); break;
        case WORD: args.add(op.asm_name, MACRO_ARG_WORD); break;
        case BYTE_ARRAY: args.add(op.asm_name, MACRO_ARG_BYTE_ARRAY); break;
        case WORD_ARRAY: args.add(op.asm_name, MACRO_ARG_WORD_ARRAY); break;
        default: args.texts.emplace_back(); break;
    }
}

// Reads the argument list; leaves `line_pos` on the character that ended it,
// or before the reserved word that ended it.
void read_arguments(CompileContext& cx, MacroArguments& args) {
    for (;;) {
        skip_one_bracket(cx);
        const char c = skip_spaces(cx);
        if (c == '"') {
            read_quoted_text(cx, args);
        } else if (is_operator(c)) {
            args.add(std::to_string(static_cast<unsigned char>(c)), MACRO_ARG_OPERAND);
            ++cx.line_pos;
        } else {
            read_named_argument(cx, args);
        }

        skip_one_bracket(cx);
        peek_operand_word(cx);
        if (keyword_index(cx.word_buf) >= 0) return;
        const char s = skip_spaces(cx);
        if (s == ',') {
            ++cx.line_pos;
            continue;
        }
        if (s != '}' && !is_operator(s) && !is_end_of_statement(s) && cx.line_pos < cx.line_len - 1) {
            report_comma_missing(cx);
        }
        return;
    }
}

std::string unused_arguments(int from_position) {
    std::string text;
    for (int pos = from_position; pos <= kMacroPositions; ++pos) {
        text += (pos > 1 ? "," : "") + gpasm_form::kUnusedMacroArgument;
    }
    return text;
}

// The chain of calls from `from` that comes back to `target`, `from` first
// and `target` last; empty when the bodies seen so far never reach it.
std::vector<std::string> call_chain(const CompileContext& cx, const std::string& from, const std::string& target,
                                    std::set<std::string>& seen) {
    if (from == target) return {from};
    if (!seen.insert(from).second) return {};
    const auto calls = cx.pass.macros.calls.find(from);
    if (calls == cx.pass.macros.calls.end()) return {};
    for (const std::string& callee : calls->second) {
        std::vector<std::string> rest = call_chain(cx, callee, target, seen);
        if (rest.empty()) continue;
        rest.insert(rest.begin(), from);
        return rest;
    }
    return {};
}

// Whether the expansion of `name` runs a body that keeps the RETURN_* symbols
// (its own or that of a macro it calls).
bool reaches_keeping_body(const CompileContext& cx, const std::string& name, std::set<std::string>& seen) {
    if (!seen.insert(name).second) return false;
    if (cx.pass.macros.keeping.count(name) != 0) return true;
    const auto calls = cx.pass.macros.calls.find(name);
    if (calls == cx.pass.macros.calls.end()) return false;
    for (const std::string& callee : calls->second)
        if (reaches_keeping_body(cx, callee, seen)) return true;
    return false;
}

void compile_call(CompileContext& cx, bool as_function, const std::string& name, int dest_type,
                  const std::string& dest_name, int dest_bit, bool body_value_taken) {
    emit_source_comment(cx);
    if (refuse_recursive_macro_call(cx, name)) return;
    const bool params_on = cx.pass.macro_params_on;
    // A destination kind without a return type (W, for example) gets the
    // counter line of a statement use: the value stays where the body left it.
    int return_type = as_function ? macro_return_type(dest_type) : -1;
    if (return_type >= 0 && !params_on) {
        // The return macros store only where a RETURN_VAR line says.
        if (!body_value_taken) {
            report_macro_function_needs_params(cx, name);
            return;
        }
        return_type = -1;  // the caller takes what the body leaves
    }
    const bool returns = return_type >= 0;
    const bool in_body = !cx.pass.macros.being_defined.empty();
    // A call inside a body keeps the enclosing call's RETURN_TYPE, RETURN_VAR
    // and RETURN_BITNUM in assembler variables of its own and puts them back
    // after it, so that the body's own return macro still stores where the
    // enclosing call says; `restore` is that line.
    std::string restore;
    std::set<std::string> reached;
    if (in_body && params_on) {
        cx.pass.macros.keeping.insert(cx.pass.macros.being_defined);
        const std::string k = std::to_string(++cx.pass.macros.kept_returns);
        emit_line(cx, "Variable RT@S" + k + "=RETURN_TYPE,RV@S" + k + "=RETURN_VAR,RB@S" + k + "=RETURN_BITNUM");
        if (!returns) emit_line(cx, kNoReturnLine);  // a statement use stores nowhere
        restore = "Variable RETURN_TYPE=RT@S" + k + ",RETURN_VAR=RV@S" + k + ",RETURN_BITNUM=RB@S" + k;
    } else if (!in_body && reaches_keeping_body(cx, name, reached)) {
        // The body calls other macros and keeps these three: all of them must
        // be defined before it runs.
        emit_line(cx, kAllReturnsLine);
    }
    if (returns) {
        cx.pass.macros.return_set = true;
    } else if (cx.pass.macros.return_set && !in_body) {
        // An earlier function use left RETURN_VAR defined; a return type that
        // no return macro takes makes this use store nowhere.
        emit_line(cx, kNoReturnLine);
    }
    std::string counter;
    if (returns) {
        counter = "Variable RETURN_TYPE=" + std::to_string(return_type) + ",RETURN_VAR=" + dest_name;
        if (dest_type == BIT) counter += ",RETURN_BITNUM=" + std::to_string(dest_bit);
    }
    const auto complete_counter = [&](std::size_t n) {
        const std::string count = "PRM_C=" + std::to_string(n);
        counter = returns ? counter + "," + count : "Variable " + count;
    };

    peek_operand_word(cx);
    if (cx.word_buf.empty() || keyword_index(cx.word_buf) >= 0) {
        complete_counter(0);
        if (params_on) emit_line(cx, counter);
        emit_line(cx, "\t" + name + "  " + unused_arguments(1));
        if (params_on) emit_line(cx, counter);
        if (!restore.empty()) emit_line(cx, restore);
        return;
    }

    MacroArguments args;
    read_arguments(cx, args);
    if (static_cast<int>(args.texts.size()) > kMacroPositions) {
        report_macro_parameter_limit(cx);
        return;
    }

    std::string kinds_line;
    for (std::size_t i = 0; i < args.kinds.size(); ++i) {
        kinds_line += (i ? ",PRM_" : "Variable PRM_") + std::to_string(i + 1) + "=" + std::to_string(args.kinds[i]);
    }
    std::string call = "\t" + name + " ";
    for (std::size_t i = 0; i < args.texts.size(); ++i) {
        call += (i ? "," : "") + (args.texts[i].empty() ? gpasm_form::kUnusedMacroArgument : args.texts[i]);
    }
    call += unused_arguments(static_cast<int>(args.texts.size()) + 1);
    complete_counter(args.kinds.size());

    const bool kinds_known = params_on && !kinds_line.empty();
    if (kinds_known) emit_line(cx, kinds_line);
    if (params_on) emit_line(cx, counter);
    emit_line(cx, call);
    if (params_on) emit_line(cx, counter);
    if (kinds_known) emit_line(cx, kinds_line);
    if (!restore.empty()) emit_line(cx, restore);
}

}  // namespace

// A call inside a macro body that leads back to the macro being defined: the
// assembler would expand it without end. Reports it and returns true.
bool refuse_recursive_macro_call(CompileContext& cx, const std::string& name) {
    const std::string& caller = cx.pass.macros.being_defined;
    if (caller.empty()) return false;
    cx.pass.macros.calls[caller].insert(name);
    std::set<std::string> seen;
    const std::vector<std::string> chain = call_chain(cx, name, caller, seen);
    if (chain.empty()) return false;
    std::string path = caller;
    for (const std::string& step : chain) path += " -> " + step;
    report_macro_calls_itself(cx, caller, path);
    return true;
}

void compile_macro(CompileContext& cx, bool as_function, const std::string& name, int dest_type,
                   const std::string& dest_name, int dest_bit, bool body_value_taken) {
    // Callers may pass word_buf itself, which the readers below overwrite.
    const std::string macro_name = name;
    const std::string destination = dest_name;
    const int kind_on_entry = cx.current_operand.type;
    peek_operand_word(cx);
    if (cx.word_buf == "MACRO") {
        compile_definition(cx, macro_name);
    } else {
        compile_call(cx, as_function, macro_name, dest_type, destination, dest_bit, body_value_taken);
    }
    cx.current_operand.type = kind_on_entry;
}

void refuse_unended_macro(CompileContext& cx) {
    if (cx.pass.macros.being_defined.empty()) return;
    const auto& where = cx.pass.macros.definition;
    cx.current_file = where.file;
    cx.current_line = where.line;
    cx.line_buf = where.line_buf;
    report_macro_without_endm(cx, cx.pass.macros.being_defined);
    cx.pass.macros.being_defined.clear();
}

void compile_macro_params(CompileContext& cx) {
    read_word(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return;
    }
    if (cx.word_buf == "ON" || cx.word_buf == "1") cx.pass.macro_params_on = true;
    if (cx.word_buf == "OFF" || cx.word_buf == "0") cx.pass.macro_params_on = false;
}

void compile_local(CompileContext& cx) {
    read_rest_of_statement(cx);
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return;
    }
    // Each local name becomes an assembler name of the macro's body.
    std::size_t from = 0;
    while (from <= cx.word_buf.size()) {
        std::size_t comma = cx.word_buf.find(',', from);
        if (comma == std::string::npos) comma = cx.word_buf.size();
        std::string name = cx.word_buf.substr(from, comma - from);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (!name.empty() && refuse_assembler_name(cx, name)) return;
        from = comma + 1;
    }
    emit_line(cx, "\tLocal " + cx.word_buf);
}

}  // namespace kivo

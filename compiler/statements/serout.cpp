// SEROUT data-pin [\flow-pin], mode, [pace,] [timeout, label,] [item {, item}]
// The pins, mode, pace and timeout are loaded once into the registers the
// send routines read; the routine (Serout, sro@f or sro@t) and its BPFH
// channel bit follow from the flow pin and the timeout. With a timeout every
// send and number-routine call is followed by "\tT@G 0,STATUS,0,<label>".
#include "compiler/statements/serout.h"

#include <algorithm>
#include <cctype>

#include "compiler/codegen/expression.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/gpasm_forms.h"
#include "compiler/core/labels.h"
#include "compiler/core/own_names.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"
#include "compiler/statements/text_items.h"

namespace kivo {

namespace {

// How many fields stand before the list, each a single word followed by ','.
// -1 after "Comma missing".
int count_fields(CompileContext& cx) {
    // Only looks ahead: line_pos is put back on both ways out, so the caller can read the fields
    // for real. `10, 500, Late, [` gives 3, `500, Late, [` gives 2 and `10, [` gives 1. A round
    // that finds no word, as at the '[', counts nothing and asks for no comma.
    const int start = cx.line_pos;
    int fields = 0;
    for (int i = 0; i < 3; ++i) {
        read_operand_word(cx);
        if (cx.word_buf.empty()) continue;
        if (skip_spaces(cx) != ',') {
            cx.line_pos = start;
            report_comma_missing(cx);
            return -1;
        }
        ++cx.line_pos;
        ++fields;
    }
    cx.line_pos = start;
    return fields;
}

// The send routine of the statement, its BPFH channel bit and the timeout.
struct SeroutChannel {
    const char* routine;
    // 5 for Serout, 4 for sro@f and 3 for sro@t.
    int bit;
    bool timeout;
    // Empty unless timeout is set.
    std::string timeout_label;
};

// Labels are compared in the form own_name gives them, since that is how they stand in the written
// lines. Rep, Cls and the strout routines are not in the list, so calls of them get no timeout
// test.
bool is_number_routine(const CompileContext& cx, const std::string& label) {
    static const char* const kRoutines[] = {"Out_Hex",  "Out_Hex1", "Out_Hex2", "Out_Hex3", "Out_Hex4", "Out_Bin2",
                                            "Out_Binb", "o@dec2",   "o@decb",   "o@dec2b"};
    for (const char* r : kRoutines)
        if (label == own_name(cx, r)) return true;
    return false;
}

// Writes an item's lines, with the timeout test behind every call of the send
// routine and of a number routine.
void write_with_timeout_tests(CompileContext& cx, const SeroutChannel& ch, const std::vector<std::string>& lines) {
    const std::string test = "\tT@G 0,STATUS,0," + ch.timeout_label;
    for (const std::string& line : lines) {
        emit_line(cx, line);
        if (line.rfind("\tF@C ", 0) != 0) continue;
        // The prefix is five characters long (tab, F, @, C, space), so "\tF@C abc" leaves "abc".
        const std::string label = line.substr(5);
        if (label == own_name(cx, ch.routine) || is_number_routine(cx, label)) emit_line(cx, test);
    }
}

// Built-in functions are no values in this statement: a function's name is
// an operand name like any other, and no variable has it.
bool refuse_function_name(CompileContext& cx) {
    // A negative kind means the word is no built-in function. Peeking keeps line_pos on the word,
    // so an accepted operand can still be read by the caller.
    peek_operand_word(cx);
    const std::string word = cx.word_buf;
    if (word.empty() || cx.parts.function_value_kind(word) < 0) return false;
    report_variable_not_defined(cx, word);
    return true;
}

// A character item: a value into W (an expression straight into W), then the
// send routine.
bool compile_serout_character(CompileContext& cx, const SeroutChannel& ch) {
    // The expression compiler and the load into W give no result that is checked here; a rise in
    // this count shows their failure and stops the send call from being written.
    const int errors = cx.pass.error_count;
    if (refuse_function_name(cx)) return false;
    if (count_operands(cx) > 1) {
        compile_expression(cx, WREG, "NONE", 0);
    } else {
        if (!read_single_operand(cx)) return false;
        load_resolved_low_byte_to_wreg(cx);  // one byte goes out: a constant's low byte
    }
    if (cx.pass.error_count != errors) return false;
    emit_far_call(cx, ch.routine);
    if (ch.timeout) emit_test_goto(cx, 0, "STATUS", 0, ch.timeout_label);
    return true;
}

// HEX, BIN, DEC or "@" followed by a built-in function's name: refused.
bool refuse_function_value(CompileContext& cx) {
    // Looks past the modifier and goes back when nothing is refused, because compile_text_item has
    // to read the modifier itself. After a refusal the position no longer matters, as the
    // statement ends.
    const int start = cx.line_pos;
    if (cx.line_buf[cx.line_pos] == '@')
        ++cx.line_pos;
    else
        read_word(cx);  // the modifier
    skip_spaces(cx);
    const bool refused = refuse_function_name(cx);
    if (!refused) cx.line_pos = start;
    return refused;
}

// One item at line_pos. False after a report.
bool compile_serout_item(CompileContext& cx, const SeroutChannel& ch) {
    // Chooses between three paths. Quoted text is sent character by character, and a word that is
    // no item keyword is a value sent as one character. The keyword forms, '@' and '{' go to
    // compile_text_item, which knows nothing of this statement's timeout, so its lines are
    // captured and the tests added afterwards.
    const char c = skip_spaces(cx);
    if (c == '"') {
        emit_serout_text(cx, ch.timeout, ch.routine, ch.timeout_label);
        if (cx.line_pos < cx.line_len) ++cx.line_pos;  // the closing quote
        return true;
    }
    peek_alpha_word(cx);
    const std::string letters = cx.word_buf;
    peek_operand_word(cx);
    const std::string word = cx.word_buf;
    const bool number_form = (c == 'H' && letters == "HEX") || (c == 'B' && letters == "BIN") ||
                             (c == 'D' && letters == "DEC") || c == '@';
    const bool other_item = (c == 'S' && letters == "STR") || (c == 'R' && letters == "REP") ||
                            (c == 'V' && word == "VSTR") || (c == 'C' && word == "CLS");
    if (!number_form && !other_item && c != '{') return compile_serout_character(cx, ch);
    if (number_form && refuse_function_value(cx)) return false;

    // The STR forms send through loops of their own, without timeout tests.
    bool str_form = c == 'S';
    // STR can also stand behind a modifier, as in HEX STR, so the word after it is peeked at.
    // line_pos then returns to the modifier for compile_text_item.
    if (number_form) {
        const int start = cx.line_pos;
        if (c == '@')
            ++cx.line_pos;
        else
            read_word(cx);
        skip_spaces(cx);
        peek_alpha_word(cx);
        str_form = cx.word_buf == "STR";
        cx.line_pos = start;
    }
    const TextStatement st{ch.bit, ch.routine, 1, "curs", false};
    const int errors = cx.pass.error_count;
    // The item counts as good only if it returned true and reported no error. A failed item's
    // lines are still written below, but without timeout tests.
    const CapturedLines item = capture_lines(cx, [&] { return compile_text_item(cx, st) && cx.pass.error_count == errors; });
    if (item.ok && ch.timeout && !str_form) {
        write_with_timeout_tests(cx, ch, item.lines);
    } else {
        for (const std::string& line : item.lines) emit_line(cx, line);
    }
    return item.ok;
}

// The words of a line: runs of letters, digits, '_', '@' and '#'.
std::vector<std::string> line_words(const std::string& line) {
    // Splitting into whole words keeps a search for PP7 from matching PP7H: "\tMovwf PP7H" gives
    // "Movwf" and "PP7H".
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        const bool in_word = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#';
        if (in_word) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    // A word that runs to the line end has no separator behind it to store it.
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string called_label(const std::string& line) {
    return line.rfind("\tF@C ", 0) == 0 ? line.substr(5) : std::string();
}

}  // namespace

std::vector<std::string> lines_since(const CompileContext& cx, std::size_t first) {
    // Returns a copy, so lines written later do not change a recorded load. A `first` past the end
    // gives an empty list.
    const std::vector<std::string>& lines = cx.asmlist.lines;
    return {lines.begin() + static_cast<long>(std::min(first, lines.size())), lines.end()};
}

void write_keeping_held_registers(CompileContext& cx, const std::vector<HeldRegister>& held,
                                  const std::vector<std::string>& item, const std::vector<std::string>& calls) {
    // The whole item is searched before anything is written, so a call that stands ahead of the
    // line naming the register gets the reload too. One name is enough to reload the pair: GEN3H
    // alone brings back all lines that loaded GEN3 and GEN3H.
    std::vector<std::string> reload;
    for (const HeldRegister& h : held) {
        bool named = false;
        for (std::size_t i = 0; i < item.size() && !named; ++i)
            for (const std::string& w : line_words(item[i]))
                named = named || std::find(h.names.begin(), h.names.end(), w) != h.names.end();
        if (named) reload.insert(reload.end(), h.lines.begin(), h.lines.end());
    }
    // At a send call W holds the character, and the reload may go through W. One save and restore
    // in PP3 encloses the loads of all held registers together.
    if (!reload.empty()) {
        reload.insert(reload.begin(), "\tMov@wf PP3");
        reload.push_back("\tMov@fw PP3");
    }
    for (const std::string& line : item) {
        const std::string label = called_label(line);
        if (!label.empty() && std::find(calls.begin(), calls.end(), label) != calls.end())
            for (const std::string& r : reload) emit_line(cx, r);
        emit_line(cx, line);
    }
    // The next item may not name these registers and would then reload nothing itself, so they
    // must be right again when this item ends.
    for (const std::string& r : reload) emit_line(cx, r);
}

bool load_serial_operand(CompileContext& cx, const std::string& reg) {
    // The count is compared after the load has run, so an error reported during a load that
    // returned true still fails the operand.
    const int errors = cx.pass.error_count;
    return load_operand_to_word(cx, reg, cx.command_word) && cx.pass.error_count == errors;
}

bool read_serial_pins_and_mode(CompileContext& cx, std::uint8_t& data_flag, std::uint8_t& flow_flag,
                               bool& has_flow) {
    // Each operand is loaded as soon as it is read, so the output follows the source order: data
    // pin, flow pin, mode. On success line_pos is behind the comma after the mode, at the first
    // optional field or the '['.
    PinRef pin;
    if (!read_pin_operand(cx, "DATA", pin)) return false;
    data_flag = 1;
    load_pin_to_registers(cx, pin, "GEN");
    has_flow = false;
    if (skip_spaces(cx) == '\\') {
        ++cx.line_pos;
        PinRef flow;
        if (!read_pin_operand(cx, "FLOW", flow)) return false;
        has_flow = true;
        flow_flag = 1;
        load_pin_to_registers(cx, flow, "GEN2");
    }
    if (!step_over_comma(cx)) return false;
    if (!load_serial_operand(cx, "PP5")) return false;
    return step_over_comma(cx);
}

ItemStep step_after_item(CompileContext& cx) {
    // The character is stepped over first, then judged by whether text is left. A ',' with text
    // behind it gives `next`, but as the last character it counts as a missing ']'. Another
    // character in mid-line is a missing comma, and at the line end a missing ']'. Text behind a
    // ']' is left unread.
    skip_spaces(cx);
    const char c = cx.line_pos < cx.line_len ? cx.line_buf[cx.line_pos] : '\0';
    if (c != '\0') ++cx.line_pos;
    const bool goes_on = cx.line_pos < cx.line_len;
    if (c != ',' && c != ']' && goes_on) {
        report_comma_missing(cx);
        return ItemStep::failed;
    }
    if (c == ',' && goes_on) return ItemStep::next;
    if (c != ']') {
        report_close_bracket_missing(cx);
        return ItemStep::failed;
    }
    return ItemStep::closed;
}

void emit_serout_text(CompileContext& cx, bool timeout, const std::string& routine,
                      const std::string& timeout_label) {
    // Stops on the closing quote without stepping over it, and at the line end if there is none.
    // "Hi" gives two load and call pairs, an empty text gives none.
    ++cx.line_pos;  // the opening quote
    while (cx.line_pos < cx.line_len) {
        const char c = cx.line_text[cx.line_pos];
        if (c == '"') return;
        emit_line(cx, "\tMovlw " + gpasm_form::character_constant(c));
        emit_far_call(cx, routine);
        if (timeout) emit_test_goto(cx, 0, "STATUS", 0, timeout_label);
        ++cx.line_pos;
    }
}

// Runs in a fixed order: pins and mode, then pace and timeout, then the channel bit, then the
// items. The loads of pace and timeout are recorded as they are written, because item code may
// overwrite those registers and the same lines must then be repeated before the send calls.
void compile_serout(CompileContext& cx) {
    emit_source_comment(cx);
    bool has_flow = false;
    if (!read_serial_pins_and_mode(cx, cx.pass.request.need_serout, cx.pass.request.need_sro_f, has_flow)) return;

    SeroutChannel ch{"Serout", 5, false, ""};
    if (has_flow) {
        ch.routine = "sro@f";
        ch.bit = 4;
    }
    HeldRegister pace{{"GEN3", "GEN3H"}, {}};
    HeldRegister timeout{{"PP7", "PP7H"}, {}};
    if (skip_spaces(cx) == '[') {
        // Taken before the load, so that lines_since picks up exactly the lines that set the pace.
        const std::size_t from = cx.asmlist.lines.size();
        move_num_to_word(cx, "0", "GEN3");
        pace.lines = lines_since(cx, from);
        ++cx.line_pos;
    } else {
        const int fields = count_fields(cx);
        if (fields < 0) return;
        const std::size_t pace_from = cx.asmlist.lines.size();
        // Two fields are a timeout and its label, so the pace is 0. One field is the pace alone,
        // and three are pace, timeout and label.
        if (fields == 2) move_num_to_word(cx, "0", "GEN3");
        if (fields == 1 || fields == 3) {
            if (!load_serial_operand(cx, "GEN3") || !step_over_comma(cx)) return;
        }
        pace.lines = lines_since(cx, pace_from);
        if (fields >= 2) {
            // Of the send routines, only sro@t takes a timeout, and it is chosen only when a flow
            // pin was given.
            if (!has_flow) {
                report_timeout_without_flow_pin(cx);
                return;
            }
            ch.routine = "sro@t";
            ch.bit = 3;
            ch.timeout = true;
            cx.pass.request.need_sro_t = 1;
            const std::size_t timeout_from = cx.asmlist.lines.size();
            if (!load_serial_operand(cx, "PP7")) return;
            timeout.lines = lines_since(cx, timeout_from);
            if (!step_over_comma(cx)) return;
            read_word(cx);
            ch.timeout_label = cx.word_buf;
            if (find_label(cx, 1, ch.timeout_label) < 0) return;
            if (!step_over_comma(cx)) return;
        }
        if (skip_spaces(cx) != '[') {
            report_open_bracket_missing(cx);
            return;
        }
        ++cx.line_pos;
    }
    // Copies the records, so both loads must be complete by now.
    std::vector<HeldRegister> held{pace};
    if (ch.timeout) held.push_back(timeout);
    // The calls that send through this statement's routine, which reads them.
    std::vector<std::string> channel_calls = {
        ch.routine, "Out_Hex", "Out_Hex1", "Out_Hex2", "Out_Hex3", "Out_Hex4", "Out_Bin2", "Out_Binb", "o@dec2",
        "o@decb", "o@dec2b", "Rep", "Cls", "c@strout", "sb@strout", "mb@strout"};
    for (std::string& call : channel_calls) call = own_name(cx, call);  // as emit_far_call writes them

    if (ch.timeout)
        cx.pass.request.need_sro_t = 1;
    else if (has_flow)
        cx.pass.request.need_sro_f = 1;
    else
        cx.pass.request.need_serout = 1;
    // Set after the operands are loaded and before the first item, whose number and text routines
    // send through the channel chosen here.
    emit_bs_f(cx, "BPFH", ch.bit);

    for (;;) {
        // The item is captured whole, because its register use must be known before its first line
        // goes out. A failed item is written as it stands, without reloads, and ends the
        // statement.
        const CapturedLines item = capture_lines(cx, [&] { return compile_serout_item(cx, ch); });
        if (!item.ok) {
            for (const std::string& line : item.lines) emit_line(cx, line);
            return;
        }
        write_keeping_held_registers(cx, held, item.lines, channel_calls);
        const ItemStep step = step_after_item(cx);
        if (step == ItemStep::next) continue;
        // Clears the whole of BPFH, not just the bit set above, and only when the list was closed
        // by its ']'.
        if (step == ItemStep::closed) emit_clr_f(cx, "BPFH");
        return;
    }
}

}  // namespace kivo

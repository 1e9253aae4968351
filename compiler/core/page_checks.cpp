/*
 * Plants a test in the generated assembler source for a goto whose label may lie in another code
 * page, and later turns the assembler's complaint back into the compiler's own message. The two
 * halves are linked by a number: emit_page_check writes the message's index in
 * cx.pass.page_check_messages into the ERROR text, and page_check_message reads that index back.
 * The list must therefore keep its order and contents until the error file has been read.
 */
#include "compiler/core/page_checks.h"

#include "compiler/core/diagnostics.h"

namespace kivo {

namespace {

// The assembler writes an ERROR directive's text as "ERROR: (<text>)".
constexpr const char* kCheckText = "k@page ";
// Must match kCheckText as the assembler reports it; if one text changes and the other does not,
// no error line is recognised.
constexpr const char* kCheckTextAsReported = "ERROR: (k@page ";

}  // namespace

std::string far_label_message(const CompileContext& cx, const std::string& label, const std::string& far_statement) {
    return error_message(cx, 1, "Label '" + label + "' is in another code page: use " + far_statement);
}

void emit_page_check(CompileContext& cx, const std::string& label, const std::string& message) {
    // The checks go out in pass 2 alone, so the list holds one message for each check written.
    if (cx.pass_number != 2 || cx.device.info.code_pages < 2) return;
    // `$-1` is the address of the goto: its page is the one PCLATH selects for it.
    emit_line(cx, "\tif ((" + label + ") >> 11) != (($-1) >> 11)");
    // The size is read before the push_back below, so the first check gets number 0, which is the
    // index of its own message.
    emit_line(cx, "\tERROR \"" + std::string(kCheckText) + std::to_string(cx.pass.page_check_messages.size()) + "\"");
    emit_line(cx, "\tendif");
    cx.pass.page_check_messages.push_back(message);
}

std::string page_check_message(const CompileContext& cx, const std::string& error_line) {
    const std::size_t at = error_line.find(kCheckTextAsReported);
    if (at == std::string::npos) return "";
    std::size_t pos = at + std::string(kCheckTextAsReported).size();
    std::size_t number = 0;
    const std::size_t digits_start = pos;
    // At most six digits are taken, so `number` cannot overflow; a seventh digit stands where ')'
    // is required and the line is rejected.
    while (pos < error_line.size() && error_line[pos] >= '0' && error_line[pos] <= '9' && pos - digits_start < 6)
        number = number * 10 + static_cast<std::size_t>(error_line[pos++] - '0');
    if (pos == digits_start || pos >= error_line.size() || error_line[pos] != ')') return "";
    // A number with no entry in the list gives the same empty result as a line that is no page
    // check.
    return number < cx.pass.page_check_messages.size() ? cx.pass.page_check_messages[number] : "";
}

}  // namespace kivo

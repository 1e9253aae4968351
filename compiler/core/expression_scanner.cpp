#include "compiler/core/expression_scanner.h"

#include <algorithm>

#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"

namespace kivo {

void get_char(CompileContext& cx)
{
    cx.expr.look_char = char_at(cx, cx.line_pos);
    // One step past the terminator is as far as the position goes, so that a
    // caller stepping back by one lands on the end of the line.
    if (cx.line_pos <= cx.line_len)
        ++cx.line_pos;
}

char peek_char(const CompileContext& cx)
{
    return char_at(cx, cx.line_pos);
}

void skip_white(CompileContext& cx)
{
    while (cx.expr.look_char == ' ' || cx.expr.look_char == '\t')
        get_char(cx);
}

void report_expression_error(CompileContext& cx, const std::string& msg)
{
    report_message(cx, msg);
    cx.line_pos = cx.line_len + 1;
}

int get_num(CompileContext& cx)
{
    std::string text;
    if (!is_digit(static_cast<unsigned char>(cx.expr.look_char)))
        report_expression_error(cx, "Integer Expected");

    if (cx.expr.look_char == '"') {
        // The character between the quotes keeps the case it was typed in.
        int pos = cx.line_pos;
        unsigned char c = pos < static_cast<int>(cx.line_text.size())
                              ? static_cast<unsigned char>(cx.line_text[pos])
                              : 0;
        text = std::to_string(static_cast<int>(c));
        cx.line_pos = std::min(pos + 2, cx.line_len + 1);  // the character and the closing quote
        get_char(cx);
    } else {
        while (is_alnum(static_cast<unsigned char>(cx.expr.look_char))) {
            text += cx.expr.look_char;
            get_char(cx);
        }
    }
    skip_white(cx);
    return parse_number(cx, text);
}

void get_name(CompileContext& cx)
{
    cx.word_buf.clear();
    if (!is_alpha(static_cast<unsigned char>(cx.expr.look_char)))
        report_expression_error(cx, "Variable Expected");
    while (is_alnum(static_cast<unsigned char>(cx.expr.look_char)) || cx.expr.look_char == '.' ||
           cx.expr.look_char == '#') {
        cx.word_buf += cx.expr.look_char;
        get_char(cx);
    }
    skip_white(cx);
}

bool match_char(CompileContext& cx, char c)
{
    bool matched = cx.expr.look_char == c;
    if (!matched)
        report_expression_error(cx, std::string(1, c) + " Expected");
    get_char(cx);
    skip_white(cx);
    return matched;
}

}  // namespace kivo

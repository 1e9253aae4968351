/*
 * Evaluates an integer expression by recursive descent while it is being read, so no tree is
 * built. Each level takes its left value from the next tighter level, then folds in one operator
 * and right operand at a time. The levels share the read position and look_char, which must
 * already hold the next unread character when a level is entered. A folding error also travels
 * through look_char, since a comma matches no operator and every open level returns.
 */
#include "compiler/core/const_expr.h"

#include <limits>
#include <string>

#include "compiler/core/expression_scanner.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

constexpr int kAdd = 0, kSubtract = 1, kDivide = 2, kModulus = 3, kMultiply = 4,
              kMultiplyHigh = 5, kMultiplyMiddle = 6, kAnd = 7, kOr = 8, kXor = 9,
              kShiftLeft = 10, kShiftRight = 11;

// Sums and products are formed unsigned because signed overflow is undefined in C++; 2147483647 +
// 1 comes back as -2147483648.
std::int32_t wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// A folding error ends the expression: look_char "," stops every level.
std::int32_t folding_error(CompileContext& cx, const std::string& msg)
{
    report_expression_error(cx, msg);
    cx.expr.look_char = ',';
    return 0;
}

// After a folding error the rest of the line is given up: the position is
// past the terminator and look_char is the "," that ends every level, so no
// closing parenthesis is asked for any more.
bool folding_abandoned(const CompileContext& cx)
{
    // Both tests are needed: a comma alone may also stand in the line or mark a single "<" or ">".
    return cx.expr.look_char == ',' && cx.line_pos > cx.line_len;
}

}  // namespace

std::int32_t fold_constant(CompileContext& cx, int op, std::int32_t a, std::int32_t b)
{
    const auto ua = static_cast<std::uint32_t>(a);
    const auto ub = static_cast<std::uint32_t>(b);
    switch (op) {
    case kAdd: return wrap(ua + ub);
    case kSubtract: return wrap(ua - ub);
    case kMultiply: return wrap(ua * ub);
    case kMultiplyMiddle: return wrap(ua * ub) / 256;
    case kMultiplyHigh: return wrap(ua * ub) / 65536;
    case kDivide:
        if (b == 0)
            return folding_error(cx, "Division by zero in constant expression");
        if (a == std::numeric_limits<std::int32_t>::min() && b == -1)
            return folding_error(cx, "Constant expression overflows 32 bits");
        return a / b;
    case kModulus:
        if (b == 0)
            return folding_error(cx, "Division by zero in constant expression");
        if (b == -1)
            return 0;  // also for the smallest value, whose quotient does not fit
        return a % b;
    case kAnd: return a & b;
    case kOr: return a | b;
    case kXor: return a ^ b;
    // Only the low five bits of the count are used, as a shift by 32 or more is undefined: 1 << 33
    // gives 2.
    case kShiftLeft: return wrap(ua << (ub & 31));
    // Shifts the signed value, so the sign is kept: -8 >> 1 gives -4.
    case kShiftRight: return a >> (ub & 31);
    default: return 0;
    }
}

int eval_const_expr(CompileContext& cx)
{
    get_char(cx);
    skip_white(cx);
    return eval_const_shift(cx);
}

// The left side is a whole sum, so 1 + 2 << 3 is 3 << 3 = 24.
int eval_const_shift(CompileContext& cx)
{
    std::int32_t value = eval_const_sum(cx);
    while (cx.expr.look_char == '<' || cx.expr.look_char == '>') {
        char c = cx.expr.look_char;
        if (peek_char(cx) != c) {
            cx.expr.look_char = ',';  // a comparison: left to the caller
            break;
        }
        get_char(cx);
        match_char(cx, c);
        std::int32_t right = eval_const_term(cx);
        value = fold_constant(cx, c == '<' ? kShiftLeft : kShiftRight, value, right);
    }
    return value;
}

// "^" and "|" rank with "+" and "-", unlike in C: 8 | 1 + 1 is 9 + 1 = 10.
int eval_const_sum(CompileContext& cx)
{
    std::int32_t value = eval_const_term(cx);
    for (;;) {
        int op;
        switch (cx.expr.look_char) {
        case '+': op = kAdd; break;
        case '-': op = kSubtract; break;
        case '^': op = kXor; break;
        case '|': op = kOr; break;
        default: return value;
        }
        match_char(cx, cx.expr.look_char);
        std::int32_t right = eval_const_term(cx);
        value = fold_constant(cx, op, value, right);
    }
}

// "&" ranks with "*", so 6 & 3 * 2 is 2 * 2 = 4.
int eval_const_term(CompileContext& cx)
{
    std::int32_t value = eval_const_factor(cx);
    for (;;) {
        int op;
        char c = cx.expr.look_char;
        if (c == '&') {
            op = kAnd;
            match_char(cx, c);
        } else if (c == '*' || c == '/') {
            char next = peek_char(cx);
            if (c == '*' && next == '/') {
                op = kMultiplyMiddle;
            } else if (c == '*' && next == '*') {
                op = kMultiplyHigh;
            } else if (c == '/' && next == '/') {
                op = kModulus;
            } else {
                op = c == '*' ? kMultiply : kDivide;
                // Zero marks a one-character operator, so the code below consumes one character
                // instead of two.
                next = 0;
            }
            if (next != 0) {
                get_char(cx);
                match_char(cx, next);
            } else {
                match_char(cx, c);
            }
        } else {
            return value;
        }
        std::int32_t right = eval_const_factor(cx);
        value = fold_constant(cx, op, value, right);
    }
}

int eval_const_factor(CompileContext& cx)
{
    if (cx.expr.look_char == '(') {
        match_char(cx, '(');
        // Enters below eval_const_expr, whose get_char would skip a character that look_char
        // already holds.
        std::int32_t value = eval_const_shift(cx);
        if (!folding_abandoned(cx))
            match_char(cx, ')');
        return value;
    }
    return eval_const_operand(cx);
}

int eval_const_operand(CompileContext& cx)
{
    if (!is_alpha(static_cast<unsigned char>(cx.expr.look_char)))
        return get_num(cx);

    get_name(cx);
    std::string name = cx.word_buf;
    // Replaces current_operand, so a caller that still needs an earlier lookup must save it before
    // evaluating a name.
    resolve_operand(cx, 1, name);
    std::string text;
    if (cx.current_operand.type == NUMBER)
        text = cx.current_operand.asm_name;
    else
        text = std::to_string(lookup_variable_address(cx, cx.current_operand.asm_name));
    return parse_number(cx, text);
}

}  // namespace kivo

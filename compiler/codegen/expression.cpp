/*
 * Compiles an integer expression from the source line into device code that leaves its value in a
 * given destination. compile_expression first runs a silent pre-scan that counts the operands and
 * sees whether all are constants; a constant expression is folded and stored with one move.
 * Otherwise a recursive-descent parser reads the line again, from shifts (loosest) down to
 * factors, and hands each operation to the arithmetic dispatcher through the records in cx.maths.
 * The operand count decides how left operands wait and which operation writes the destination, so
 * pre-scan and parser must accept the same grammar. The state lives in cx.expr and cx.maths, and
 * an array index can start a nested expression, so compile_expression saves and restores it.
 */
#include "compiler/codegen/expression.h"

#include <algorithm>

#include "compiler/codegen/arith_dispatch.h"
#include "compiler/codegen/arith_shared.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/const_expr.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/expression_scanner.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

// The stack is indexed by the PP number itself, so the slots below 7 stay unused and slot n
// belongs to the temporary PPn.
constexpr int kOperandStackSize = 20;   // slots 7 to 19
constexpr int kPrescanEntries = 40;
constexpr int kFirstTemporary = 7;      // PP7, a pseudo-register of the device set-up

using Operand = CompileContext::ExprOperand;

Operand operand(const std::string& name, int kind, int aux)
{
    Operand o;
    o.name = name;
    o.kind = kind;
    o.aux = aux;
    return o;
}

std::string pp_name(int n) { return "PP" + std::to_string(n); }

// One operation: the records are filled, the three kind codes are made in the
// order left, right, result, and the dispatcher picks the generator.
void generate_operation(CompileContext& cx, const std::string& result_name, int result_kind)
{
    // Only the name of the result record is set. Its kind must stay that of the final destination,
    // which generate_into_destination reads from it later, even while an intermediate WORD result
    // is generated.
    cx.maths.result.name = result_name;
    cx.maths.key.clear();
    cx.expr.left_code = get_kind_code(cx, cx.maths.op1.kind);
    cx.expr.right_code = get_kind_code(cx, cx.maths.op2.kind);
    cx.expr.result_code = get_kind_code(cx, result_kind);
    call_integer_maths(cx);
}

// The destination's kind for the key: the kind field of maths_result holds it
// for the whole expression.
void generate_into_destination(CompileContext& cx)
{
    generate_operation(cx, cx.expr.maths_dest_name, cx.maths.result.kind);
}

// With two operands there is one operation: push_operand has put the left one straight into op1,
// and the result goes to the destination without a PP temporary.
void apply_operator_two(CompileContext& cx)
{
    cx.maths.op2 = cx.expr.parser_operand;
    generate_into_destination(cx);
}

// Three operands make two operations: the first leaves a word in the PP at pp_base, the second
// writes the destination. For a + b * c, b * c goes into PP7 while operand_index is 1; the
// addition then finds operand_index 2, and 2 + 1 == 3 selects the destination.
void apply_operator_three(CompileContext& cx)
{
    cx.maths.op2 = cx.expr.parser_operand;
    std::string first = pp_name(cx.expr.pp_base);
    if (cx.expr.operand_index + 1 == 3) {
        generate_into_destination(cx);
    } else {
        // PP7 exists from the device set-up, but a nested expression starts at a higher PP that
        // may not be declared yet. make_pp_temp takes its number from pp_stack_index, so that is
        // switched to the base for the call and then put back.
        if (cx.expr.pp_base != kFirstTemporary) {
            int kept = cx.expr.pp_stack_index;
            cx.expr.pp_stack_index = cx.expr.pp_base;
            make_pp_temp(cx, 1);
            cx.expr.pp_stack_index = kept;
        }
        generate_operation(cx, first, WORD);
    }
    cx.expr.parser_operand = operand(first, WORD, 0);
    ++cx.expr.operand_index;
}

bool operand_stack_full(CompileContext& cx)
{
    if (cx.expr.pp_stack_index < kOperandStackSize)
        return false;
    report_expression_error(cx, "Expression too complex");
    return true;
}

// ---- pre-scan ----


struct Prescan {
    // Walks the same grammar as parse_shift, parse_sum, parse_term and parse_factor, but writes no
    // code. Each operator adds one to operand_index, so a + b * c ends at 3. An operator added to
    // the parser must be added here too, or the last operation would no longer be recognised and
    // would miss the destination.
    CompileContext& cx;
    int constants = 0;

    void record(const std::string& name, int kind, int aux)
    {
        // Counted apart from the list below, which stops at kPrescanEntries, so the all-constant
        // test stays right for longer expressions.
        if (kind == NUMBER)
            ++constants;
        if (static_cast<int>(cx.expr.prescan_operands.size()) < kPrescanEntries)
            cx.expr.prescan_operands.push_back(operand(name, kind, aux));
        cx.expr.prescan_count = static_cast<int>(cx.expr.prescan_operands.size());
    }

    // Operands inside the brackets are not counted: the index is compiled as an expression of its
    // own, with its own count. The loop also stops at a zero character, so a missing bracket
    // cannot run past the end of the line.
    void skip_index()
    {
        if (cx.expr.look_char != '[')
            return;
        match_char(cx, '[');
        get_char(cx);
        while (cx.expr.look_char != 0 && !is_separator(static_cast<unsigned char>(cx.expr.look_char)) &&
               !is_end_of_statement(static_cast<unsigned char>(cx.expr.look_char)))
            get_char(cx);
        skip_white(cx);
        match_char(cx, ']');
    }

    void factor()
    {
        if (cx.expr.look_char == '(') {
            match_char(cx, '(');
            shift();
            match_char(cx, ')');
        } else if (is_alpha(static_cast<unsigned char>(cx.expr.look_char))) {
            get_name(cx);
            std::string name = cx.word_buf;
            // A name the table does not know counts as a variable, so that
            // the parse that follows reports it.
            cx.current_operand.type = BYTE;
            cx.current_operand.aux = 0;
            cx.current_operand.asm_name = name;
            resolve_operand(cx, 0, name);
            if (cx.current_operand.type == NUMBER) {
                record(cx.current_operand.asm_name, NUMBER, -1);
            } else {
                record(cx.current_operand.asm_name, cx.current_operand.type, cx.current_operand.aux);
                skip_index();
            }
        } else {
            get_num(cx);
            record(cx.token_text, NUMBER, -1);
        }
    }

    void term()
    {
        factor();
        for (;;) {
            char c = cx.expr.look_char;
            if (c == '&') {
                match_char(cx, c);
            } else if (c == '*' || c == '/') {
                char next = peek_char(cx);
                if ((c == '*' && (next == '/' || next == '*')) || (c == '/' && next == '/')) {
                    get_char(cx);
                    match_char(cx, next);
                } else {
                    match_char(cx, c);
                }
            } else {
                return;
            }
            ++cx.expr.operand_index;
            factor();
        }
    }

    void sum()
    {
        term();
        for (;;) {
            char c = cx.expr.look_char;
            if (c != '+' && c != '-' && c != '^' && c != '|')
                return;
            ++cx.expr.operand_index;
            match_char(cx, c);
            // The right sides must be read as parse_sum reads them: a term after + and -, a single
            // factor after ^ and |.
            if (c == '+' || c == '-')
                term();
            else
                factor();
        }
    }

    void shift()
    {
        sum();
        while (cx.expr.look_char == '<' || cx.expr.look_char == '>') {
            char c = cx.expr.look_char;
            if (peek_char(cx) != c) {
                // A single < or > is a comparison and ends the expression. The comma is an
                // operator at no level, so the enclosing loops stop as well: in a + 1 < b the
                // count is 2.
                cx.expr.look_char = ',';
                break;
            }
            ++cx.expr.operand_index;
            get_char(cx);
            match_char(cx, c);
            factor();
        }
    }
};

// ---- the parser's operator handlers ----

// Reads the right operand of an operator whose characters have been
// consumed, then generates the operation.
void finish_operation(CompileContext& cx, int op, void (*right_operand)(CompileContext&))
{
    // The right operand is read first because it may hold operators that bind tighter and
    // overwrite op1 and the operator number. In a + b * c the multiplication is generated inside
    // this call; only then is a taken back into op1 and kAdd set.
    right_operand(cx);
    pop_operand(cx);
    cx.maths.operator_number = op;
    apply_operator(cx);
}

// Operator numbers of the arithmetic dispatcher.
enum : int {
    kAdd = 0, kSubtract = 1, kDivide = 2, kModulus = 3, kMultiply = 4, kMultiplyHigh = 5,
    kMultiplyMiddle = 6, kAnd = 7, kOr = 8, kXor = 9, kShiftLeft = 10, kShiftRight = 11
};

void parse_two_char_operator(CompileContext& cx, char second, int op)
{
    // The left operand is saved before anything else is read, since parse_factor puts the right
    // one into the same parser_operand.
    push_operand(cx);
    get_char(cx);
    match_char(cx, second);
    finish_operation(cx, op, parse_factor);
}

void parse_one_char_operator(CompileContext& cx, int op, void (*right_operand)(CompileContext&))
{
    push_operand(cx);
    match_char(cx, cx.expr.look_char);
    finish_operation(cx, op, right_operand);
}

}  // namespace

// ---- operand passing ----

void make_pp_temp(CompileContext& cx, int is_word)
{
    const std::string name = pp_name(cx.expr.pp_stack_index);
    auto declare = [&cx](const std::string& byte_name) {
        std::string lookup = byte_name;
        // A PP byte is declared once and reused by later expressions, so a second Equ line for the
        // same name is never written here.
        if (find_variable(cx, 0, lookup))
            return;
        // The same order as the statement temporaries: out of a bank gap
        // first, so that the address written is the address entered.
        cx.variables.alloc_at_next_free = true;
        skip_bank_gaps(cx);
        emit_line(cx, byte_name + " Equ " + std::to_string(cx.variables.next_free_address));
        cx.current_operand.type = WORD;
        cx.current_operand.aux = 0;
        cx.current_operand.asm_name = byte_name;
        std::string entry = byte_name;
        if (!allocate_variable(cx, entry, kCompilerTemporary))
            return;
        // The address and byte counters move only after allocate_variable has accepted the name.
        ++cx.variables.next_free_address;
        ++cx.pass.variables.bytes_allocated;
    };
    // declare overwrites current_operand. Only its type is put back at the end; aux and asm_name
    // keep what the last declaration left, so a caller that needs them must copy them first.
    int kept_type = cx.current_operand.type;
    std::string low = name, high = name + "H";
    if (is_word == 1 && !find_variable(cx, 0, low) && !find_variable(cx, 0, high)) {
        // A new word temporary keeps both bytes in one bank, like a WORD variable.
        const RamHoleScope hole(cx, 2);
        place_in_one_bank(cx, 2);
        declare(name);
        declare(name + "H");
    } else if (is_word == 1) {
        declare(name);  // one byte at most is new: it goes where the other one left off
        declare(name + "H");
    } else if (!find_variable(cx, 0, low)) {
        const RamHoleScope hole(cx, 1);
        declare(name);
    }
    cx.current_operand.type = kept_type;
}

void push_operand(CompileContext& cx)
{
    // Up to two operands need no stack, but the index still moves, to balance pop_operand and to
    // keep a nested index expression above this one's PP.
    if (cx.expr.operand_count <= 2) {
        cx.maths.op1 = cx.expr.parser_operand;
        ++cx.expr.pp_stack_index;
        return;
    }
    if (operand_stack_full(cx))
        return;
    // With three operands the left one waits as a record only, without a copy at run time, because
    // at most one intermediate result is needed.
    if (cx.expr.operand_count == 3) {
        cx.expr.operand_stack[cx.expr.pp_stack_index] = cx.expr.parser_operand;
        ++cx.expr.pp_stack_index;
        return;
    }
    // From four operands on, the left value is copied into the PP word of its own stack slot and
    // the operation works in place there. For a * b + c * d: a goes to PP7, which becomes a * b; c
    // goes to PP8, which becomes c * d; the addition of PP7 and PP8 is the last and writes the
    // destination.
    const std::string temp = pp_name(cx.expr.pp_stack_index);
    cx.maths.op1 = operand(temp, WORD, 0);
    cx.expr.operand_stack[cx.expr.pp_stack_index] = cx.maths.op1;
    // Must come before the move below, which names the temporary.
    make_pp_temp(cx, 1);
    const Operand& left = cx.expr.parser_operand;
    // An array element is named like a byte or a word; W is not copied (its
    // operation has no generator).
    const int kind = left.kind == BYTE_ARRAY ? BYTE : left.kind == WORD_ARRAY ? WORD : left.kind;
    move_operand_to_word(cx, kind, left.name, left.aux, temp);
    ++cx.expr.pp_stack_index;
}

void pop_operand(CompileContext& cx)
{
    // Never goes below the base, so a push refused by operand_stack_full cannot make a nested
    // expression reach into the slots of the enclosing one.
    if (cx.expr.pp_stack_index > cx.expr.pp_base)
        --cx.expr.pp_stack_index;
    if (cx.expr.operand_count <= 2)
        return;
    // The index can still be 20 when a deeply nested expression starts with the stack full; the
    // limit keeps the read inside the array after the error was reported.
    cx.maths.op1 = cx.expr.operand_stack[std::min(cx.expr.pp_stack_index, kOperandStackSize - 1)];
}

void apply_operator(CompileContext& cx)
{
    if (cx.expr.operand_count <= 2) {
        apply_operator_two(cx);
        return;
    }
    if (cx.expr.operand_count == 3) {
        apply_operator_three(cx);
        return;
    }
    cx.maths.op2 = cx.expr.parser_operand;
    Operand temp = cx.maths.op1;
    // operand_index starts at 1 and grows with each operation, so this holds for the last one
    // only. Earlier results stay 16 bits wide in the left operand's temporary, whatever the
    // destination's kind.
    if (cx.expr.operand_index + 1 == cx.expr.operand_count)
        generate_into_destination(cx);
    else
        generate_operation(cx, temp.name, WORD);
    cx.expr.parser_operand = operand(temp.name, WORD, 0);
    ++cx.expr.operand_index;
}

void save_parser_state(CompileContext& cx)
{
    auto& s = cx.expr.saved_parser_state;
    s.operand_count = cx.expr.operand_count;
    s.pp_stack_index = cx.expr.pp_stack_index;
    s.operand_index = cx.expr.operand_index;
    s.dest_kind = cx.maths.result.kind;
    s.dest_aux = cx.maths.result.aux;
    s.dest_name = cx.expr.maths_dest_name;
}

void restore_parser_state(CompileContext& cx)
{
    const auto& s = cx.expr.saved_parser_state;
    cx.expr.operand_count = s.operand_count;
    cx.expr.pp_stack_index = s.pp_stack_index;
    cx.expr.operand_index = s.operand_index;
    cx.maths.result.kind = s.dest_kind;
    cx.maths.result.aux = s.dest_aux;
    cx.expr.maths_dest_name = s.dest_name;
}

// ---- grammar ----

void parse_shift(CompileContext& cx)
{
    parse_sum(cx);
    while (cx.expr.look_char == '<' || cx.expr.look_char == '>') {
        char c = cx.expr.look_char;
        if (peek_char(cx) != c) {
            cx.expr.look_char = ',';  // a comparison: left to the caller
            break;
        }
        parse_two_char_operator(cx, c, c == '<' ? kShiftLeft : kShiftRight);
    }
}

void parse_sum(CompileContext& cx)
{
    parse_term(cx);
    // Looping instead of recursing makes operators of this level group from the left: a - b - c is
    // (a - b) - c.
    for (;;) {
        switch (cx.expr.look_char) {
        case '+': parse_one_char_operator(cx, kAdd, parse_term); break;
        case '-': parse_one_char_operator(cx, kSubtract, parse_term); break;
        case '^': parse_one_char_operator(cx, kXor, parse_factor); break;
        case '|': parse_one_char_operator(cx, kOr, parse_factor); break;
        default: return;
        }
    }
}

void parse_term(CompileContext& cx)
{
    parse_factor(cx);
    for (;;) {
        char c = cx.expr.look_char;
        char next = peek_char(cx);
        // The two-character forms are tested before the single ones; otherwise ** would be taken
        // as * followed by a stray character.
        if (c == '*' && next == '/')
            parse_two_char_operator(cx, '/', kMultiplyMiddle);
        else if (c == '*' && next == '*')
            parse_two_char_operator(cx, '*', kMultiplyHigh);
        else if (c == '*')
            parse_one_char_operator(cx, kMultiply, parse_factor);
        else if (c == '/' && next == '/')
            parse_two_char_operator(cx, '/', kModulus);
        else if (c == '/')
            parse_one_char_operator(cx, kDivide, parse_factor);
        else if (c == '&')
            parse_one_char_operator(cx, kAnd, parse_factor);
        else
            return;
    }
}

void parse_factor(CompileContext& cx)
{
    // Parentheses start again at the loosest level. The inner result is already in parser_operand,
    // so nothing more is needed here.
    if (cx.expr.look_char == '(') {
        match_char(cx, '(');
        parse_shift(cx);
        match_char(cx, ')');
        return;
    }
    if (is_alpha(static_cast<unsigned char>(cx.expr.look_char))) {
        get_name(cx);
        std::string name = cx.word_buf;
        resolve_operand(cx, 1, name);
        if (cx.current_operand.type == NUMBER)
            cx.expr.parser_operand = operand(cx.current_operand.asm_name, NUMBER, 0);
        else
            parse_variable_factor(cx);
        return;
    }
    get_num(cx);
    cx.expr.parser_operand = operand(cx.token_text, NUMBER, 0);
}

void parse_variable_factor(CompileContext& cx)
{
    const CurrentOperand& found = cx.current_operand;
    if (found.type != BYTE_ARRAY) {
        cx.expr.parser_operand = operand(found.asm_name, found.type, found.aux);
        return;
    }
    // Back onto the character after the name, which the element load reads.
    cx.line_pos = std::max(0, cx.line_pos - 1);
    save_parser_state(cx);
    // The load works through the result record and may compile an index, so the parser state is
    // saved around it. The test below must read result.aux before restore_parser_state puts the
    // destination's own value back.
    cx.parts.load_array_element(cx, BYTE, "WREG", 255);
    if (cx.maths.result.aux == 255) {
        cx.expr.parser_operand = operand(cx.current_operand.asm_name, BYTE, 0);  // the element's symbol
    } else {
        // W would be lost to the next code written, so the element is moved into a byte temporary,
        // which compile_expression gives back at the end by resetting nvar_counter.
        std::string temp = make_nvar(cx, BYTE);
        move_wreg_to_byte(cx, temp);
        cx.expr.parser_operand = operand(temp, BYTE, 0);
    }
    restore_parser_state(cx);
    // The element load has moved line_pos, so the look-ahead character is stale and must be read
    // again.
    get_char(cx);
    skip_white(cx);
}

// ---- entry points ----

int count_operands(CompileContext& cx)
{
    cx.expr.all_constant = false;
    // Callers can count first and then read the same text, because line_pos is put back. The
    // look-ahead character, operand_index and current_operand are not.
    const int kept = cx.line_pos;
    cx.expr.prescan_end = cx.line_pos;
    cx.expr.prescan_operands.clear();
    cx.expr.prescan_count = 0;
    cx.expr.operand_index = 1;

    Prescan scan{cx};
    get_char(cx);
    skip_white(cx);
    // No operand at all counts as one, and is left to the caller to report.
    const auto first = static_cast<unsigned char>(cx.expr.look_char);
    if (!is_end_of_statement(first) && !is_separator(first))
        scan.shift();

    cx.expr.prescan_end = cx.line_pos - 1;
    cx.line_pos = kept;
    // In 3 + 4 both counts are 2 and the expression can be folded; in a + 4 there is one constant
    // for two operands. An empty expression has 0 against 1 and so is not constant.
    cx.expr.all_constant = scan.constants == cx.expr.operand_index;
    return cx.expr.operand_index;
}

namespace {

// What an enclosing expression keeps while an array index inside one of its
// operands is compiled: the records of its pending operation and its operand
// stack (the six values of saved_parser_state alone would lose them).
struct EnclosingExpression {
    Operand op1, op2, result, parser_operand;
    int operator_number = 0;
    int pp_base = kFirstTemporary;
    int operand_count = 0, operand_index = 1, pp_stack_index = kFirstTemporary;
    std::string dest_name;
    std::array<Operand, kOperandStackSize> stack;

    explicit EnclosingExpression(const CompileContext& cx)
        : op1(cx.maths.op1), op2(cx.maths.op2), result(cx.maths.result),
          parser_operand(cx.expr.parser_operand), operator_number(cx.maths.operator_number),
          pp_base(cx.expr.pp_base), operand_count(cx.expr.operand_count), operand_index(cx.expr.operand_index),
          pp_stack_index(cx.expr.pp_stack_index), dest_name(cx.expr.maths_dest_name), stack(cx.expr.operand_stack) {}

    // Neither line_pos nor the look-ahead character is put back: the text of the index has been
    // consumed, and the enclosing parser goes on after it.
    void restore(CompileContext& cx) const
    {
        cx.maths.op1 = op1;
        cx.maths.op2 = op2;
        cx.maths.result = result;
        cx.expr.parser_operand = parser_operand;
        cx.maths.operator_number = operator_number;
        cx.expr.pp_base = pp_base;
        cx.expr.operand_count = operand_count;
        cx.expr.operand_index = operand_index;
        cx.expr.pp_stack_index = pp_stack_index;
        cx.expr.maths_dest_name = dest_name;
        cx.expr.operand_stack = stack;
    }
};

void store_folded_constant(CompileContext& cx, int dest_kind, const std::string& dest_name,
                           int dest_aux, std::int32_t v)
{
    // Narrow destinations keep the low byte: 300 is stored as 44 and -1 as 255. Word destinations
    // get the whole value as text.
    const std::string low = std::to_string(v & 255);
    switch (dest_kind) {
    case BYTE: move_num_to_byte(cx, low, dest_name); break;
    case WORD:
    case WORD_ARRAY: move_num_to_word(cx, std::to_string(v), dest_name); break;
    case BIT: move_num_to_bit(cx, low, dest_name, dest_aux); break;
    case WREG: move_num_to_wreg(cx, low); break;
    case BYTE_ARRAY: cx.parts.store_array_element(cx, NUMBER, low, 0); break;
    default: break;
    }
}

}  // namespace

void compile_expression(CompileContext& cx, int dest_kind, const std::string& dest_name, int dest_aux)
{
    const bool nested = cx.expr.expression_depth > 0;
    // Copied before the settings below overwrite the shared records; it is used again only when
    // nested.
    const EnclosingExpression enclosing(cx);
    // A nested expression keeps its temporaries above those the enclosing one
    // holds at run time: PP7 and every PP below its next free slot.
    const int base = nested ? std::max(cx.expr.pp_stack_index, kFirstTemporary + 1) : kFirstTemporary;
    ++cx.expr.expression_depth;

    const int kept_nvar = cx.pass.variables.nvar_counter;
    // Must run before operand_index is set to 1 below, because the pre-scan uses that field as its
    // counter.
    cx.expr.operand_count = count_operands(cx);
    cx.expr.pp_base = base;
    cx.expr.pp_stack_index = base;
    cx.expr.operand_index = 1;
    cx.maths.result.kind = dest_kind;
    cx.maths.result.aux = dest_aux;
    cx.expr.maths_dest_name = dest_name;

    if (cx.expr.all_constant) {
        std::int32_t v = eval_const_expr(cx);
        store_folded_constant(cx, dest_kind, dest_name, dest_aux, v);
    } else {
        get_char(cx);
        skip_white(cx);
        parse_shift(cx);
    }

    cx.pass.variables.nvar_counter = kept_nvar;
    // The scanner is one character ahead of the parse, so line_pos steps back onto the character
    // that ended the expression.
    cx.line_pos = std::max(0, cx.line_pos - 1);
    --cx.expr.expression_depth;
    if (nested)
        enclosing.restore(cx);
}

}  // namespace kivo

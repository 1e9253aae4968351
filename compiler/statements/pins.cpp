// TOGGLE flips a pin and makes it an output: a PORT.BIT in line, a pin number
// (0 to 7 the low port, 8 to 15 the high port) through t@gl. INPUT and OUTPUT
// set one pin's direction through i@bi and o@bi. HIGH and LOW make a port pin
// or a whole port an output and then drive it; on a variable they set all
// ones or zero. SWAP exchanges two variables without a temporary.
#include "compiler/statements/pins.h"

#include "compiler/codegen/bit_generators.h"
#include "compiler/codegen/moves.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/directives.h"
#include "compiler/core/emitters.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/scanner.h"
#include "compiler/core/source_comment.h"
#include "compiler/core/variable_table.h"
#include "compiler/statements/conventions.h"
#include "compiler/statements/statements.h"

namespace kivo {

namespace {

// The RAM address of the register `name`, looked up without a message (a
// name outside the table keeps the resolved operand's `fallback`).
int register_address(CompileContext& cx, const std::string& name, int fallback) {
    const CurrentOperand saved = cx.current_operand;
    std::string lookup = name;
    const int address = find_variable(cx, 0, lookup) ? cx.current_operand.address : fallback;
    cx.current_operand = saved;
    return address;
}

// INPUT and OUTPUT: FSR := the port's address, W := the mask (or the mask
// XOR 255 for o@bi), then the routine. Only a port pin of this device has a
// direction bit, so any other bit is refused as the port check words it.
void compile_direction(CompileContext& cx, const char* role, std::uint8_t& need_flag, const char* routine,
                       bool invert_mask) {
    emit_source_comment(cx);
    need_flag = 1;
    if (!read_resolved_operand(cx)) return;
    const CurrentOperand op = cx.current_operand;
    if (op.type != BIT) {
        report_pin_not_port_bit(cx, role);
        return;
    }
    if (!check_port_name(cx, op.asm_name)) return;
    const int mask = 1 << (op.aux & 7);
    move_num_to_byte(cx, std::to_string(op.address), "FSR");
    move_num_to_wreg(cx, std::to_string(invert_mask ? 255 ^ mask : mask));
    call_runtime(cx, need_flag, routine);
}

// HIGH and LOW: the direction line for a port register, then the value.
void compile_level(CompileContext& cx, bool high) {
    emit_source_comment(cx);
    if (!read_resolved_operand(cx)) return;
    const CurrentOperand op = cx.current_operand;
    if (is_array_kind(op.type)) {
        report_array_not_supported(cx, cx.command_word);
        return;
    }
    const std::string& x = op.asm_name;
    // A number names the register at that address; it has no name to test
    // as a port, so it gets the value only.
    if (op.type != NUMBER) {
        const int address = register_address(cx, x, op.address);
        if (address >= 5 && address <= 9 && check_port_name(cx, x)) {
            const std::string tris = tris_register_name(cx, x, address);
            if (op.type == BIT) {
                emit_bc_f(cx, tris, op.aux);
            } else {
                emit_line(cx, "\tClr@f " + tris);
            }
        }
    }
    switch (op.type) {
    case BIT:
        if (high) {
            emit_bs_f(cx, x, op.aux);
        } else {
            emit_bc_f(cx, x, op.aux);
        }
        break;
    case WORD:
        if (high) {
            move_num_to_byte(cx, "255", x);
            move_num_to_byte(cx, "255", x + "H");
        } else {
            emit_clr_f(cx, x);
            emit_clr_f(cx, x + "H");
        }
        break;
    default:  // BYTE, NUMBER
        if (high) {
            move_num_to_byte(cx, "255", x);
        } else {
            emit_clr_f(cx, x);
        }
        break;
    }
}

// The operand kinds SWAP exchanges: a number is the register at that address.
enum class SwapKind { byte, word, bit };

bool swap_kind(CompileContext& cx, int kind, SwapKind& out) {
    switch (kind) {
    case BYTE:
    case NUMBER:
        out = SwapKind::byte;
        return true;
    case WORD:
        out = SwapKind::word;
        return true;
    case BIT:
        out = SwapKind::bit;
        return true;
    default:
        if (is_array_kind(kind)) {
            report_array_not_supported(cx, "SWAP");
        } else {
            report_syntax_error(cx);
        }
        return false;
    }
}

bool is_port_register(const std::string& name) {
    return name == "GPIO" || (name.size() == 5 && name.compare(0, 4, "PORT") == 0);
}

}  // namespace

std::string tris_register_name(const CompileContext& cx, const std::string& port, int address) {
    if (cx.device.info.port_count <= 1 && address == 5) return "TRISIO";
    return "TRIS" + (port.size() > 4 ? port.substr(4, 1) : std::string());
}

void emit_pin_output_line(CompileContext& cx, const std::string& port, int address, int bit) {
    if (!is_port_register(port)) return;
    emit_line(cx, "\tBc@f " + tris_register_name(cx, port, address) + "," + std::to_string(bit));
}

void compile_toggle(CompileContext& cx) {
    emit_source_comment(cx);
    cx.pass.request.need_s_o = 1;
    if (!read_resolved_operand(cx)) return;
    const CurrentOperand op = cx.current_operand;
    switch (op.type) {
    case BYTE:
    case NUMBER:
        gen_toggle_byte(cx, op.asm_name);
        return;
    case WORD:
        gen_toggle_word(cx, op.asm_name);
        return;
    case BIT:
        // A port pin must be one of this device's ports.
        if (is_port_register_name(op.asm_name) && !check_port_name(cx, op.asm_name)) return;
        gen_toggle_bit(cx, op.asm_name, op.aux);
        return;
    default:
        if (is_array_kind(op.type)) {
            report_array_not_supported(cx, "TOGGLE");
        } else {
            report_syntax_error(cx);
        }
        return;
    }
}

void compile_input(CompileContext& cx) {
    compile_direction(cx, "INPUT", cx.pass.request.need_i_bi, "i@bi", false);
}

void compile_output(CompileContext& cx) {
    compile_direction(cx, "OUTPUT", cx.pass.request.need_o_bi, "o@bi", true);
}

void compile_high(CompileContext& cx) { compile_level(cx, true); }
void compile_low(CompileContext& cx) { compile_level(cx, false); }

void compile_swap(CompileContext& cx) {
    emit_source_comment(cx);
    if (!read_resolved_operand(cx)) return;
    SwapKind first_kind;
    if (!swap_kind(cx, cx.current_operand.type, first_kind)) return;
    auto& first = cx.conditions.operands[0];
    first.kind = cx.current_operand.type;
    first.bit = cx.current_operand.aux;
    first.name = cx.current_operand.asm_name;
    if (!step_over_comma(cx)) return;
    if (!read_resolved_operand(cx)) return;
    SwapKind second_kind;
    if (!swap_kind(cx, cx.current_operand.type, second_kind)) return;
    const std::string a = first.name;
    const int i = first.bit;
    const std::string b = cx.current_operand.asm_name;
    const int j = cx.current_operand.aux;
    switch (first_kind) {
    case SwapKind::byte:
        if (second_kind == SwapKind::byte) gen_swap_byte_byte(cx, a, b);
        if (second_kind == SwapKind::word) gen_swap_byte_word(cx, a, b);
        if (second_kind == SwapKind::bit) gen_swap_byte_bit(cx, a, b, j);
        break;
    case SwapKind::word:
        if (second_kind == SwapKind::byte) gen_swap_word_byte(cx, a, b);
        if (second_kind == SwapKind::word) gen_swap_word_word(cx, a, b);
        if (second_kind == SwapKind::bit) gen_swap_word_bit(cx, a, b, j);
        break;
    case SwapKind::bit:
        if (second_kind == SwapKind::byte) gen_swap_bit_byte(cx, a, i, b);
        if (second_kind == SwapKind::word) gen_swap_bit_word(cx, a, i, b);
        if (second_kind == SwapKind::bit) gen_swap_bit_bit(cx, a, i, b, j);
        break;
    }
}

}  // namespace kivo

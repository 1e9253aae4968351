#include "compiler/core/dim.h"

#include <algorithm>

#include "compiler/core/assembler_names.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/keywords.h"
#include "compiler/core/scanner.h"
#include "compiler/core/symbol.h"
#include "compiler/core/variable_table.h"

namespace kivo {

namespace {

constexpr int kMaxArrayElements = 256;
constexpr int kElementsPerLine = 4;
constexpr int kIrpThreshold = 255;  // RAM addresses above it need IRP for FSR

// Whether the `size` bytes from next_free_address are RAM bytes of one bank
// and within the RAM limit.
bool array_fits_in_ram(const CompileContext& cx, int size) {
    const int last = cx.variables.next_free_address + size - 1;
    return address_in_ram(cx, cx.variables.next_free_address) && address_in_ram(cx, last) &&
           cx.pass.variables.bytes_allocated + size <= cx.device.info.ram_size - kSystemBytes;
}

void emit_equ(CompileContext& cx, const std::string& name, int address) {
    emit_line(cx, name + "\t\tEqu " + std::to_string(address));
}

// Reads "[" size "]" after the name (the "[" already seen). Returns the
// element count, or 0 after an error.
int read_array_size(CompileContext& cx, const std::string& name) {
    ++cx.line_pos;  // the "["
    const int size_pos = cx.line_pos;
    read_word(cx);
    // The size must begin with a number or a constant's name.
    if (cx.word_buf.empty()) {
        report_syntax_error(cx);
        return 0;
    }
    if (!resolve_operand_reported(cx, cx.word_buf)) return 0;
    if (cx.current_operand.type != NUMBER) {
        report_syntax_error(cx);
        return 0;
    }
    cx.line_pos = size_pos;
    bool failed = false;
    const int size = eval_const_value(cx, failed);
    if (failed) return 0;
    if (size < 1) {
        report_array_too_small(cx, name);
        return 0;
    }
    if (size > kMaxArrayElements) {
        report_array_too_large(cx, name);
        return 0;
    }
    if (skip_spaces(cx) != ']') {
        report_syntax_error(cx);
        return 0;
    }
    ++cx.line_pos;
    return size;
}

// The item's type word after AS. Returns false after an error.
bool declare_typed_item(CompileContext& cx, const std::string& name, int size, int type_pos) {
    read_word(cx);
    const std::string type = cx.word_buf;
    const bool is_array = size > 0;
    if (type == "WORD") {
        if (is_array) {
            reject_word_array(cx);
            return false;
        }
        declare_word(cx, name);
    } else if (type == "BYTE") {
        if (is_array) {
            declare_byte_array(cx, name, size);
        } else {
            declare_byte(cx, name);
        }
    } else if (type == "BIT") {
        if (is_array) {
            report_bit_arrays_not_implemented(cx);
            return false;
        }
        declare_bit(cx, name);
    } else if (is_array || !declare_by_target(cx, name, type_pos)) {
        // A constant or an alias has no elements.
        report_variable_type_missing(cx);
        return false;
    }
    return true;
}

}  // namespace

void compile_dim(CompileContext& cx) {
    cx.current_operand.asm_name.clear();
    cx.current_operand.name.clear();
    if (cx.line_loop.label_on_line) return report_label_with_dim(cx);
    for (;;) {
        read_word(cx);
        std::string name = cx.word_buf;
        if (!is_declarable_name(name)) return report_syntax_error(cx);
        mangle_name(cx, name);
        std::string probe = name;
        if (find_variable(cx, 0, probe)) return report_duplicate_variable(cx);
        if (keyword_index(name) >= 0) return report_reserved_keyword(cx, name);
        if (refuse_variable_name(cx, name)) return;

        int size = 0;
        if (skip_spaces(cx) == '[') {
            size = read_array_size(cx, name);
            if (size == 0) return;
        }
        const int errors_before = cx.pass.error_count;
        read_word(cx);
        if (cx.word_buf == "AS") {
            if (!declare_typed_item(cx, name, size, cx.line_pos)) return;
        } else {
            // Any other word here is ignored: the item is a byte or a byte array.
            if (size > 0) {
                declare_byte_array(cx, name, size);
            } else {
                declare_byte(cx, name);
            }
        }
        if (cx.pass.error_count != errors_before) return;
        // A "," with more text after it starts the next item. Anything else
        // ends the statement and stays where it is, so that the line loop
        // finds a ':' and compiles the statement after it.
        if (skip_spaces(cx) != ',') return;
        ++cx.line_pos;
        if (cx.line_pos >= cx.line_len) return;
    }
}

void declare_byte(CompileContext& cx, std::string name) {
    const RamHoleScope hole(cx, 1);
    cx.variables.alloc_at_next_free = true;
    cx.current_operand.type = BYTE;
    cx.current_operand.aux = -1;
    cx.current_operand.asm_name = name;
    skip_bank_gaps(cx);
    emit_equ(cx, name, cx.variables.next_free_address);
    if (!allocate_variable(cx, name)) return;
    cx.variables.next_free_address += 1;
    cx.pass.variables.bytes_allocated += 1;
}

void declare_word(CompileContext& cx, std::string name) {
    const RamHoleScope hole(cx, 2);
    cx.variables.alloc_at_next_free = true;
    cx.current_operand.type = WORD;
    cx.current_operand.aux = -1;
    cx.current_operand.asm_name = name;
    // Both bytes in one bank: the code reaches the high byte as the low byte's
    // address + 1 in the bank it selected for the low byte.
    place_in_one_bank(cx, 2);
    emit_equ(cx, name, cx.variables.next_free_address);
    const bool placed = allocate_variable(cx, name);
    name += "H";
    if (!placed) {  // one message for the word
        cx.current_operand.type = BYTE;
        enter_unplaced(cx, name);
        return;
    }
    cx.variables.next_free_address += 1;
    // Each byte is counted as it is taken, so that the high byte meets the
    // RAM limit with the low byte already counted.
    cx.pass.variables.bytes_allocated += 1;
    cx.current_operand.asm_name = name;
    emit_equ(cx, name, cx.variables.next_free_address);
    cx.current_operand.type = BYTE;
    allocate_variable(cx, name);
    cx.variables.next_free_address += 1;
    cx.pass.variables.bytes_allocated += 1;
}

void declare_bit(CompileContext& cx, std::string name) {
    cx.current_operand.type = BYTE;
    cx.current_operand.aux = -1;
    if (cx.pass.variables.bit_in_byte == 0 || cx.pass.variables.bit_in_byte >= 8) {
        // Eight BIT variables share one byte; the first of each eight makes it.
        const RamHoleScope hole(cx, 1);
        std::string byte_name = "B@VR" + std::to_string(cx.pass.variables.bit_byte_number + 1);
        skip_bank_gaps(cx);
        emit_equ(cx, byte_name, cx.variables.next_free_address);
        cx.variables.alloc_at_next_free = true;
        cx.current_operand.asm_name = byte_name;
        if (!allocate_variable(cx, byte_name, name)) {
            cx.current_operand.type = BIT;
            cx.current_operand.aux = 0;
            enter_unplaced(cx, name);
            return;
        }
        cx.pass.variables.bit_in_byte = 0;
        cx.pass.variables.bit_byte_number += 1;
        cx.pass.variables.bit_byte_address = cx.variables.next_free_address;
        cx.variables.next_free_address += 1;
        cx.pass.variables.bytes_allocated += 1;
    }
    const std::string byte_name = "B@VR" + std::to_string(cx.pass.variables.bit_byte_number);
    cx.current_operand.type = BIT;
    cx.current_operand.aux = cx.pass.variables.bit_in_byte;
    emit_line(cx, "\t\t#Define " + name + " " + byte_name + "," + std::to_string(cx.pass.variables.bit_in_byte));
    cx.current_operand.asm_name = byte_name;
    cx.variables.current_address = cx.pass.variables.bit_byte_address;
    cx.variables.alloc_at_next_free = false;
    allocate_variable(cx, name);
    cx.pass.variables.bit_in_byte += 1;
}

namespace {

// Enters the array and its elements at no RAM address: the array was refused.
void enter_unplaced_array(CompileContext& cx, const std::string& name, int size) {
    cx.current_operand.type = BYTE_ARRAY;
    cx.current_operand.aux = size;
    enter_unplaced(cx, name);
    cx.current_operand.type = BYTE;
    cx.current_operand.aux = -1;
    for (int i = 0; i < size; ++i) enter_unplaced(cx, name + "#" + std::to_string(i));
}

// Puts next_free_address on the first byte of the array about to be placed
// there; false when it fits nowhere. An array above address 255 is reached
// as base + index in one bank (FSR with IRP set), so it lies wholly inside
// bank 2 or bank 3. An array that starts lower may cross banks: the array
// routines map its elements.
bool place_array(CompileContext& cx, int size) {
    if (cx.variables.next_free_address <= kIrpThreshold) return ram_run_fits(cx, size);
    const int remembered = cx.variables.next_free_address;
    const std::size_t holes = cx.variables.ram_holes.size();
    place_in_one_bank(cx, size);
    if (array_fits_in_ram(cx, size)) return true;
    // Nothing is placed: the variables after it take the bytes it left.
    cx.variables.next_free_address = remembered;
    cx.variables.ram_holes.resize(holes);
    return false;
}

}  // namespace

void declare_byte_array(CompileContext& cx, std::string name, int size) {
    // Bytes passed over before come first where the whole array fits in them.
    const RamHoleScope hole(cx, size);
    skip_bank_gaps(cx);
    if (!hole.in_hole() && !place_array(cx, size)) {
        report_no_ram(cx, name);
        return enter_unplaced_array(cx, name, size);
    }
    cx.variables.alloc_at_next_free = true;
    cx.current_operand.type = BYTE_ARRAY;
    cx.current_operand.aux = size;
    cx.current_operand.asm_name = name;
    emit_equ(cx, name, cx.variables.next_free_address);
    std::string array_name = name;
    allocate_variable(cx, array_name);
    for (int first = 0; first < size; first += kElementsPerLine) {
        std::string line = "Variable ";
        const int last = std::min(first + kElementsPerLine, size);
        for (int i = first; i < last; ++i) {
            cx.current_operand.type = BYTE;
            cx.current_operand.aux = -1;
            std::string element = name + "#" + std::to_string(i);
            cx.current_operand.asm_name = element;
            skip_bank_gaps(cx);
            line += element + "=" + std::to_string(cx.variables.next_free_address) + ",";
            allocate_variable(cx, element);
            cx.variables.next_free_address += 1;
            cx.pass.variables.bytes_allocated += 1;
        }
        line.pop_back();
        emit_line(cx, line);
    }
}

void reject_word_array(CompileContext& cx) {
    report_word_arrays_not_implemented(cx);
}

}  // namespace kivo

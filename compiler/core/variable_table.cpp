// The variable table: entering names, placing them in the RAM banks, and the
// N@VAR temporaries.
#include "compiler/core/variable_table.h"

#include <algorithm>

#include "compiler/core/context.h"
#include "compiler/core/diagnostics.h"
#include "compiler/core/error_reports.h"
#include "compiler/core/own_names.h"
#include "compiler/core/scanner.h"

namespace kivo {

namespace {

bool table_full(CompileContext& cx) {
    if (static_cast<int>(cx.variables.table.size()) < kVariableTableEntries) return false;
    report_variable_table_full(cx, kVariableTableEntries);
    return true;
}

// Names are at most 32 characters. Derived names of a 32-character name stay
// allowed: its WORD high byte (name + "H") and its array elements (name + "#i").
bool name_too_long(const std::string& name) {
    std::string base = name.substr(0, name.find('#'));
    if (static_cast<int>(base.size()) <= kMaxNameLength) return false;
    return !(static_cast<int>(base.size()) == kMaxNameLength + 1 && base.back() == 'H');
}

int skip_gaps(const CompileContext& cx, int a);

// The entry is the high byte "<name>H" of the WORD entered just before it.
bool is_high_byte_of_last_word(const CompileContext& cx, const std::string& name) {
    return !cx.variables.table.empty() && cx.variables.table.back().type == WORD &&
           cx.variables.table.back().name + "H" == name;
}

// Whether RAM can take the entry about to be made under `name` (mangled).
// A storage entry (placed at next_free_address) needs its byte inside a RAM
// bank and within the RAM size less the system bytes; a WORD needs its high
// byte too, unless this entry is itself the high byte of the WORD entered just
// before it. A name placed at current_address (alias, bit, constant) takes no
// RAM and is refused only once RAM has run over.
bool ram_can_take_entry(const CompileContext& cx, const std::string& name) {
    const int limit = cx.device.info.ram_size - kSystemBytes;
    if (!cx.variables.alloc_at_next_free) return cx.pass.variables.bytes_allocated <= limit;
    const int bytes = cx.current_operand.type == WORD && !is_high_byte_of_last_word(cx, name) ? 2 : 1;
    if (cx.pass.variables.bytes_allocated + bytes > limit) return false;
    if (!address_in_ram(cx, cx.variables.next_free_address)) return false;
    return bytes == 1 || address_in_ram(cx, skip_gaps(cx, cx.variables.next_free_address + 1));
}

int skip_gaps(const CompileContext& cx, int a) {
    const DeviceInfo& d = cx.device.info;
    const int k = cx.interrupts_used ? 1 : 0;
    if (d.bank0_end + 1 <= a && a <= d.bank1_start) a = d.bank1_start + k;
    if (d.bank1_end + 1 <= a && a <= d.bank2_start) a = d.bank2_start + k;
    if (d.bank2_end + 1 <= a && a <= d.bank3_start) a = d.bank3_start + k;
    return a;
}

// The last byte of the RAM bank that holds `a`, or -1 outside every bank.
int bank_end_of(const CompileContext& cx, int a) {
    const DeviceInfo& d = cx.device.info;
    if (d.first_gpr <= a && a <= d.bank0_end) return d.bank0_end;
    if (d.bank1_start > 0 && d.bank1_start <= a && a <= d.bank1_end) return d.bank1_end;
    if (d.bank2_start > 0 && d.bank2_start <= a && a <= d.bank2_end) return d.bank2_end;
    if (d.bank3_start > 0 && d.bank3_start <= a && a <= d.bank3_end) return d.bank3_end;
    return -1;
}

void add_entry(CompileContext& cx, const std::string& name, const std::string& asm_name, int address) {
    VariableEntry e;
    e.name = name;
    e.asm_name = asm_name;
    e.address = address;
    e.type = cx.current_operand.type;
    e.aux = cx.current_operand.aux;
    cx.variables.table.push_back(std::move(e));
}

}  // namespace

void mangle_name(CompileContext&, std::string& name) {
    if (name.size() == 1 && is_alpha(static_cast<unsigned char>(name[0]))) name = "_" + name;
}

bool address_in_ram(const CompileContext& cx, int a) { return bank_end_of(cx, a) >= 0; }

void skip_bank_gaps(CompileContext& cx) {
    cx.variables.next_free_address = skip_gaps(cx, cx.variables.next_free_address);
    cx.variables.current_address = skip_gaps(cx, cx.variables.current_address);
}

void place_in_one_bank(CompileContext& cx, int bytes) {
    skip_bank_gaps(cx);
    const int end = bank_end_of(cx, cx.variables.next_free_address);
    if (end < 0 || cx.variables.next_free_address + bytes - 1 <= end) return;
    cx.variables.ram_holes.emplace_back(cx.variables.next_free_address, end);
    // The bytes before the next bank stay free. After the last bank the
    // address lies outside RAM and the allocation is refused.
    cx.variables.next_free_address = skip_gaps(cx, end + 1);
}

RamHoleScope::RamHoleScope(CompileContext& cx, int bytes) : cx_(cx) {
    skip_bank_gaps(cx);
    // The holes lie below next_free_address in address order: the first one
    // that holds the bytes is the lowest place where they fit.
    for (std::size_t i = 0; i < cx.variables.ram_holes.size(); ++i) {
        const auto [first, last] = cx.variables.ram_holes[i];
        if (last - first + 1 < bytes) continue;
        hole_ = static_cast<int>(i);
        kept_ = cx.variables.next_free_address;
        cx.variables.next_free_address = first;
        return;
    }
}

RamHoleScope::~RamHoleScope() {
    if (hole_ < 0) return;
    auto& hole = cx_.variables.ram_holes[static_cast<std::size_t>(hole_)];
    hole.first = cx_.variables.next_free_address;  // the bytes taken are gone from the hole
    if (hole.first > hole.second) cx_.variables.ram_holes.erase(cx_.variables.ram_holes.begin() + hole_);
    cx_.variables.next_free_address = kept_;
}

void report_no_ram(CompileContext& cx, const std::string& shown) {
    if (shown.find('@') != std::string::npos) {
        report_no_ram_for_working_bytes(cx);
    } else {
        report_no_ram_for(cx, shown);
    }
    // What follows would only repeat it (temporaries that find no room, names
    // that are not placed): the pass ends here.
    if (cx.pass_number != 2) return;
    cx.pass.reports_closed = true;
    cx.pass.line_index = cx.pass.line_bound;
}

void enter_unplaced(CompileContext& cx, const std::string& name) {
    if (table_full(cx)) return;
    add_entry(cx, name, name, 0);
}

bool allocate_variable(CompileContext& cx, std::string& name, const std::string& shown) {
    if (table_full(cx)) return false;
    if (name_too_long(name)) {
        report_name_too_long(cx, name, kMaxNameLength);
        return false;
    }
    // Only a storage entry is placed past the bank gaps: a name at current_address
    // (an alias of a register, a constant's value) keeps its address exactly.
    if (cx.variables.alloc_at_next_free) skip_bank_gaps(cx);
    std::string mangled = name;
    mangle_name(cx, mangled);
    const std::string as_written = name;
    mangle_name(cx, name);
    note_program_name(cx, name);
    mangle_name(cx, cx.current_operand.asm_name);
    if (!ram_can_take_entry(cx, mangled)) {
        report_no_ram(cx, shown.empty() ? as_written : shown);
        // Entered all the same, at no RAM address, so that the statements that
        // use the name report nothing more: the one error says what is wrong.
        enter_unplaced(cx, name);
        return false;
    }
    add_entry(cx, name, cx.current_operand.asm_name,
              cx.variables.alloc_at_next_free ? cx.variables.next_free_address : cx.variables.current_address);
    return true;
}

bool ram_run_fits(const CompileContext& cx, int bytes) {
    if (cx.pass.variables.bytes_allocated + bytes > cx.device.info.ram_size - kSystemBytes) return false;
    int a = cx.variables.next_free_address;
    for (int i = 0; i < bytes; ++i, ++a) {
        a = skip_gaps(cx, a);
        if (!address_in_ram(cx, a)) return false;
    }
    return true;
}

void declare_symbol(CompileContext& cx, const std::string& name) {
    if (table_full(cx)) return;
    add_entry(cx, name, name, cx.variables.next_free_address);
}

namespace {

// The RAM address of the storage entry `name`, or -1.
int entry_address(const CompileContext& cx, const std::string& name) {
    for (const VariableEntry& e : cx.variables.table)
        if (e.name == name) return e.address;
    return -1;
}

// A temporary number first made as a byte has only its low byte. As a word
// its high byte must follow the low byte at once: the library reaches a word's
// high byte as the low byte's address + 1. False when another variable took
// that byte, or the low byte ends its bank.
bool word_fits_temporary(CompileContext& cx, int number) {
    const std::string low = "N@VAR" + std::to_string(number);
    const int low_address = entry_address(cx, low);
    if (low_address < 0 || entry_address(cx, low + "H") >= 0) return true;
    skip_bank_gaps(cx);
    return cx.variables.next_free_address == low_address + 1 && bank_end_of(cx, low_address) != low_address;
}

}  // namespace

std::string make_nvar(CompileContext& cx, int kind) {
    if (cx.pass.variables.nvar_counter == cx.pass.variables.nvar_reserved) cx.pass.variables.nvar_counter += 1;
    while (kind == WORD && !word_fits_temporary(cx, cx.pass.variables.nvar_counter)) {
        cx.pass.variables.nvar_counter += 1;
        if (cx.pass.variables.nvar_counter == cx.pass.variables.nvar_reserved) cx.pass.variables.nvar_counter += 1;
    }
    cx.pass.variables.nvar_high_water = std::max(cx.pass.variables.nvar_high_water, cx.pass.variables.nvar_counter + 1);
    const std::string name = "N@VAR" + std::to_string(cx.pass.variables.nvar_counter);
    // Each byte of the temporary is one storage entry, counted after it is
    // entered, so both bytes meet the same RAM test.
    auto enter_byte = [&](std::string byte_name) {
        cx.current_operand.type = kind;
        cx.current_operand.aux = -1;
        cx.current_operand.asm_name = byte_name;
        cx.variables.alloc_at_next_free = true;
        skip_bank_gaps(cx);
        emit_line(cx, byte_name + " = " + std::to_string(cx.variables.next_free_address));
        if (!allocate_variable(cx, byte_name)) return;
        cx.pass.variables.bytes_allocated += 1;
        cx.variables.next_free_address += 1;
    };
    std::string low = name;
    std::string high = name + "H";
    cx.current_operand.type = kind;
    const bool low_new = !find_variable(cx, 0, low);
    const bool high_new = kind == WORD && !find_variable(cx, 0, high);
    if (low_new && high_new) {
        // A new WORD temporary keeps both bytes in one bank, like a WORD variable.
        const RamHoleScope hole(cx, 2);
        place_in_one_bank(cx, 2);
        enter_byte(name);
        enter_byte(name + "H");
    } else if (low_new) {
        const RamHoleScope hole(cx, 1);
        enter_byte(name);
    } else if (high_new) {
        enter_byte(name + "H");  // right after its low byte (word_fits_temporary)
    }
    cx.pass.variables.nvar_counter += 1;
    return name;
}

std::string reserve_nvar(CompileContext& cx, int kind) {
    // A statement compiled earlier in the text may run later (a subroutine),
    // so reusing one of its temporaries would let it overwrite this one.
    const int counter = cx.pass.variables.nvar_counter;
    cx.pass.variables.nvar_reserved = -1;
    cx.pass.variables.nvar_counter = std::max(counter, cx.pass.variables.nvar_high_water);
    std::string name = make_nvar(cx, kind);
    cx.pass.variables.nvar_reserved = cx.pass.variables.nvar_counter - 1;  // the number make_nvar took
    cx.pass.variables.nvar_counter = counter;
    return name;
}

void release_nvar(CompileContext& cx) { cx.pass.variables.nvar_counter -= 1; }

std::string high_byte_name(const std::string& name) { return name + "H"; }

}  // namespace kivo

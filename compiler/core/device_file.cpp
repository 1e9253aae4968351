/*
 * Loads the description of the chosen device and rebuilds the variable table around it.
 * load_device_info finds the file, has the lines it will use checked, and only then overwrites
 * device.info and the table, so a refused file leaves both as they were. Each line is split with
 * the scanner's own buffers and command_word, which replaces the source line being compiled.
 * Registers are entered first, then the interrupt save bytes and system bytes, and last the port
 * constants, which look up their addresses among the registers. The entry helpers pass types and
 * addresses through current_operand and cx.variables, so the order of assignments before each call
 * matters.
 */
#include "compiler/core/device_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "compiler/core/assembler_names.h"
#include "compiler/core/host.h"
#include "compiler/core/scanner.h"
#include "compiler/core/variable_table.h"
#include "platform/file_paths.h"

namespace kivo {

namespace {

constexpr int kFirstRegisterLine = 48;  // lines 0..47 hold the device values
constexpr int kLongestDeviceName = 19;
constexpr const char* kFuseListKey = "FUSES";  // starts the fuse names of the register list
constexpr int kUnreadLines[] = {19, 47};  // may hold anything (a comment)

bool is_unread_line(int i) { return i == kUnreadLines[0] || i == kUnreadLines[1]; }

bool is_key_char(char c) { return is_alnum(static_cast<unsigned char>(c)) || c == '#'; }

// Upper-casing here lets keys match in either case, such as "fuses" against kFuseListKey. A line
// of blanks gives an empty string, because b meets e before the second loop starts.
std::string trimmed_upper(const std::string& line) {
    std::size_t b = 0, e = line.size();
    while (b < e && is_white(static_cast<unsigned char>(line[b]))) ++b;
    while (e > b && is_white(static_cast<unsigned char>(line[e - 1]))) --e;
    std::string s = line.substr(b, e - b);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// What is wrong with a "key <separator> value" line, or nothing when it reads.
std::optional<std::string> line_problem(const std::string& raw) {
    const std::string s = trimmed_upper(raw);
    if (s.empty()) return "the line is empty";
    std::size_t p = 0;
    while (p < s.size() && is_key_char(s[p])) ++p;
    if (p == 0) return "the line does not start with a key";
    while (p < s.size() && is_white(static_cast<unsigned char>(s[p]))) ++p;
    // Blanks alone do not separate: in "KEY 5" the skip stops at the 5, a key character, and the
    // line is refused, while "KEY = 5" passes.
    if (p >= s.size() || is_key_char(s[p])) return "there is no separator between the key and the value";
    ++p;
    while (p < s.size() && is_white(static_cast<unsigned char>(s[p]))) ++p;
    std::size_t v = p;
    while (p < s.size() && is_key_char(s[p])) ++p;
    const std::string value = s.substr(v, p - v);
    const bool hex = !value.empty() && value[0] == '$';
    const std::string digits = hex ? value.substr(1) : value;
    // The limit of five digits keeps strtol far from overflow. Decimal 99999 passes here and fails
    // the range test below, while 100000 is already refused here. A negative value is refused too,
    // so a lacking feature has to be written as 65535.
    bool number = !digits.empty() && digits.size() <= 5;
    for (char c : digits) number = number && (hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)));
    if (!number) return "the value '" + value + "' is not a number";
    if (std::strtol(digits.c_str(), nullptr, hex ? 16 : 10) > 65535) return "the value '" + value + "' is above 65535";
    return std::nullopt;
}

// The index of the file's last line, not counting blank lines at its very end.
int last_line_of(const LineBuffer& file) {
    int last = static_cast<int>(file.count()) - 1;
    while (last >= kFirstRegisterLine && trimmed_upper(file[last]).empty()) --last;
    return last;
}

// The first fault of the loaded file, as a message naming the file and line.
std::optional<std::string> file_problem(const LineBuffer& file, const std::string& path) {
    // This test comes first because the loop below, and later read_device_values, index the first
    // 48 lines without checking the count.
    if (file.count() < static_cast<std::size_t>(kFirstRegisterLine))
        return "Device file " + path + " is malformed: it has " + std::to_string(file.count()) +
               " lines, fewer than the " + std::to_string(kFirstRegisterLine) + " it needs.";
    const int last = last_line_of(file);
    for (int i = 0; i <= last; ++i) {
        if (is_unread_line(i)) continue;
        if (auto why = line_problem(file[i]))
            return "Device file " + path + " is malformed at line " + std::to_string(i + 1) + ": " + *why + ".";
    }
    return std::nullopt;
}

bool plain_device_name(const std::string& name) {
    if (name.empty() || static_cast<int>(name.size()) > kLongestDeviceName) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

void read_device_values(CompileContext& cx) {
    DeviceInfo& d = cx.device.info;
    int* const by_line[47] = {
        &d.ram_size, &d.program_size, &d.code_pages, &d.poke_mode, &d.port_count, &d.adc_channels,
        &d.adc_resolution, &d.eeprom_size, &d.first_gpr, &d.bank0_end, &d.bank1_start, &d.bank1_end,
        &d.bank2_start, &d.bank2_end, &d.bank3_start, &d.bank3_end, &d.bank_count, nullptr,
        &d.eeprom_data_address, nullptr, &d.osccal_present, &d.end_programming, nullptr,
        &d.overprogram_count, &d.program_delay_ms, &d.erase_delay_ms, &d.config_address, nullptr,
        nullptr, nullptr, &d.osc_option_a, &d.osc_option_b, nullptr, &d.wdt_mask, nullptr, nullptr,
        &d.pwrt_mask, &d.mclr_mask, nullptr, &d.boden_mask, nullptr, &d.lvp_mask, nullptr,
        &d.wrt_mask, nullptr, nullptr, &d.debug_mask,
    };
    for (int i = 0; i < 47; ++i) {
        if (is_unread_line(i)) continue;
        const int v = read_inf_value(cx, i);
        if (by_line[i]) *by_line[i] = v;
    }
}

// Enters a name whose table address is the value itself, taking no RAM: alloc_at_next_free is
// cleared so that current_address is used. The operand type is left as NUMBER, so a caller that
// goes on to declare bytes must set BYTE again.
void enter_constant(CompileContext& cx, const std::string& name, int value) {
    cx.variables.alloc_at_next_free = false;
    cx.current_operand.type = NUMBER;
    cx.variables.current_address = value;
    cx.current_operand.asm_name = std::to_string(value);
    std::string n = name;
    allocate_variable(cx, n);
}

// Reserves four bytes from next_free_address on, plus one further W byte for each extra bank the
// device has. The count grows by 4 with one bank, 5 with two and 7 with four.
void enter_save_bytes(CompileContext& cx) {
    for (const char* name : {"WSAVE", "SSAVE", "PSAVE", "FSRSAVE"}) {
        declare_symbol(cx, name);
        cx.variables.next_free_address += 1;
        cx.pass.variables.bytes_allocated += 1;
    }
    // The per-bank bytes sit at fixed addresses, so the running address is put aside and restored;
    // otherwise the system bytes would continue after the last of them. The addresses are 32 plus
    // 128, 256 and 384, which is the offset of WSAVE in each further bank when first_gpr is 32.
    const int kept = cx.variables.next_free_address;
    const struct { const char* name; int address; int banks; } per_bank[] = {
        {"WSAVE1", 160, 2}, {"WSAVE2", 288, 3}, {"WSAVE3", 416, 4}};
    for (const auto& b : per_bank) {
        if (cx.device.info.bank_count < b.banks) continue;
        cx.variables.next_free_address = b.address;
        declare_symbol(cx, b.name);
        cx.pass.variables.bytes_allocated += 1;
    }
    cx.variables.next_free_address = kept;
}

// Lays the system bytes out one after another from next_free_address. Unlike the save bytes, they
// are not added to bytes_allocated.
void enter_system_bytes(CompileContext& cx) {
    static const char* const names[kSystemBytes] = {
        "GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "GEN4", "GEN4H", "PP0", "PP0H",
        "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4", "PP4H", "PP5", "PP5H",
        "PP6", "PP6H", "PP7", "PP7H", "GPR", "BPF", "BPFH"};
    for (const char* name : names) {
        const std::string n = name;
        // A name without the final H is typed WORD and covers its own byte and the H byte entered
        // next. The address therefore advances by one even for a WORD. With first_gpr 32 and no
        // save bytes, GEN is at 32, GENH at 33 and GPR, a lone byte, at 56.
        const bool word = n != "GPR" && n.back() != 'H';
        cx.current_operand.type = word ? WORD : BYTE;
        declare_symbol(cx, n);
        cx.variables.next_free_address += 1;
    }
}

// The port and TRIS registers behind PORTLO, PORTHI, TRISLO and TRISHI. Any
// other port count leaves the texts as they were.
void choose_port_texts(CompileContext& cx) {
    struct Texts { const char* port_lo; const char* port_hi; const char* tris_lo; const char* tris_hi; };
    static const Texts gpio = {"GPIO", "GPIO", "TRISIO", "TRISIO"};
    static const Texts ports_ab = {"PORTB", "PORTA", "TRISB", "TRISA"};
    static const Texts ports_bc = {"PORTB", "PORTC", "TRISB", "TRISC"};
    const int ports = cx.device.info.port_count;
    const Texts* t = ports == 1 ? &gpio : ports == 2 ? &ports_ab : ports >= 3 ? &ports_bc : nullptr;
    if (!t) return;
    cx.device.port_lo_text = t->port_lo;
    cx.device.port_hi_text = t->port_hi;
    cx.device.tris_lo_text = t->tris_lo;
    cx.device.tris_hi_text = t->tris_hi;
}

// A register missing from the file is reported (in pass 2) as not defined.
void enter_port_constants(CompileContext& cx) {
    // Needs the register list already in the table and the texts already chosen. With two ports
    // and PORTB listed at address 6, PORTLO becomes the constant 6.
    const std::pair<const char*, std::string> constants[] = {
        {"PORTLO", cx.device.port_lo_text}, {"PORTHI", cx.device.port_hi_text},
        {"TRISLO", cx.device.tris_lo_text}, {"TRISHI", cx.device.tris_hi_text}};
    for (const auto& [name, reg] : constants) enter_constant(cx, name, lookup_variable_address(cx, reg));
}

}  // namespace

void read_inf_line(CompileContext& cx, int i) {
    cx.line_buf = trimmed_upper(cx.loadfile[static_cast<std::size_t>(i)]);
    cx.line_text = cx.line_buf;  // the readers keep both views the same length
    cx.line_len = static_cast<int>(cx.line_buf.size());
}

int read_inf_value(CompileContext& cx, int i) {
    read_inf_line(cx, i);
    cx.line_pos = 0;
    read_word(cx);
    // The key is saved now because the second read_word overwrites word_buf. load_device_info
    // takes register and fuse names from command_word.
    cx.command_word = cx.word_buf;
    skip_spaces(cx);
    cx.line_pos += 1;  // the separator
    read_word(cx);
    const std::string& w = cx.word_buf;
    const long v = !w.empty() && w[0] == '$' ? std::strtol(w.c_str() + 1, nullptr, 16)
                                             : std::strtol(w.c_str(), nullptr, 10);
    // The largest value the file can hold stands for "not present", so tests on the masks can
    // compare with -1.
    return v == 65535 ? -1 : static_cast<int>(v);
}

void load_device_info(CompileContext& cx) {
    cx.loadfile.clear();
    std::optional<std::string> path;
    // Only a plain device name is looked up: no folder parts can enter the path.
    if (plain_device_name(cx.device.name))
        path = find_file_ignoring_case(cx.files.install_dir, "INC/P" + cx.device.name + ".inf");
    if (!path) {
        cx.host.show_message_box("Unrecognised PIC type.");
        cx.device_known = false;
        return;
    }
    // The whole file is checked before the first value is stored. A fault found halfway through
    // reading would leave a mixture of two devices.
    std::optional<std::string> problem;
    if (!cx.loadfile.load_from_file(*path))
        problem = "Device file " + *path + " cannot be read.";
    else
        problem = file_problem(cx.loadfile, *path);
    if (problem) {
        cx.loadfile.clear();
        cx.host.show_message_box(*problem);
        cx.device_known = false;
        return;
    }

    read_device_values(cx);
    load_device_header_names(cx);

    cx.variables.table.clear();
    // declare_symbol takes the type from current_operand, so whatever the previous statement left
    // there has to be cleared before the registers are entered.
    cx.current_operand.aux = 0;
    cx.current_operand.type = BYTE;
    const int last = last_line_of(cx.loadfile);
    // The register list may end with the configuration fuses that CONFIG accepts,
    // after the key FUSES. A fuse is a configuration value, not a RAM address, so
    // it is entered as a constant: no code can store into a register by its name.
    bool fuses = false;
    // This count has no line of its own in the file and is built up by the loop, so without the
    // reset a second load would add to the first one's total.
    cx.device.info.ccp_modules = 0;
    for (int i = kFirstRegisterLine; i <= last; ++i) {
        const int value = read_inf_value(cx, i);
        // The FUSES line only switches the mode: its value is ignored and no symbol is made. From
        // then on each line is a fuse, as nothing sets the flag back.
        if (!fuses && cx.command_word == kFuseListKey) {
            fuses = true;
        } else if (fuses) {
            enter_constant(cx, cx.command_word, value);
            // Puts back the type that enter_constant changed, since RANDOM and the names after it
            // are declared once the loop ends.
            cx.current_operand.type = BYTE;
        } else {
            // For a register, the "next free" address is simply the address from the file; the
            // real start of free RAM is set further down.
            cx.variables.next_free_address = value;
            declare_symbol(cx, cx.command_word);
            if (cx.command_word == "CCP1CON" || cx.command_word == "CCP2CON") cx.device.info.ccp_modules += 1;
        }
    }
    cx.loadfile.clear();

    // These four names all share address 0 and take no RAM; they only need to be known to the
    // table.
    cx.variables.next_free_address = 0;
    for (const char* name : {"RANDOM", "EREAD", "SIN", "INKEY"}) declare_symbol(cx, name);

    // Takes the crystal setting as it stands at this load, 4 unless a DECLARE has changed it.
    enter_constant(cx, "XTAL", cx.pass.declare_settings.xtal);

    // The save bytes of the table being replaced no longer exist: a second load
    // in one pass (the reload at the start of pass 2, then DEVICE) counts them once.
    if (cx.device.save_bytes_pass == cx.pass_number)
        cx.pass.variables.bytes_allocated -= std::min(cx.device.save_bytes_counted, cx.pass.variables.bytes_allocated);
    // Taken after the subtraction, so the difference below is this load's save bytes alone. If the
    // reload counted 5 and DEVICE then loads a four-bank chip, 5 is taken off and 7 added.
    const int counted_before = cx.pass.variables.bytes_allocated;
    // The XTAL constant left the type as NUMBER, and the save bytes set no type of their own.
    cx.current_operand.type = BYTE;
    cx.variables.next_free_address = cx.device.info.first_gpr;
    cx.variables.ram_holes.clear();
    if (cx.interrupts_used) enter_save_bytes(cx);
    // Becomes 0 when interrupts are not used, so a later load in this pass has nothing to take
    // back.
    cx.device.save_bytes_counted = cx.pass.variables.bytes_allocated - counted_before;
    cx.device.save_bytes_pass = cx.pass_number;
    enter_system_bytes(cx);

    choose_port_texts(cx);
    enter_port_constants(cx);

    cx.line_pos = cx.line_len;
}

}  // namespace kivo

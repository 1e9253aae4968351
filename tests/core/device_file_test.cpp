/*
 * Checks the device description files and the loader that turns them into the compiler's variable
 * table. The reading helpers parse gpasm's header and the .inf file without using the compiler, so
 * that each can serve as an independent yardstick. Fixture wraps a CompileContext on a recording
 * host: load sets the device name and runs load_device_info, and the tests then look at the table,
 * the device fields, the byte count and the recorded messages. ScratchInstall writes altered
 * copies of the 16F84 file, which a Fixture pointed at its folder loads. The comparison with gpasm
 * needs the gputils headers on the machine.
 */
#include "compiler/core/device_file.h"
#include "compiler/whole_compiler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "compiler/core/compile_driver.h"
#include "compiler/core/variable_table.h"
#include "tests/support/recording_host.h"
#include "tests/support/run_capture.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// Each name is used in two spellings: as it stands in inc/P16F84.inf, and in lower case in gpasm's
// p16f84.inc. A device added here needs both files.
const char* const kDevices[] = {"16F84",  "16F84A", "16F870", "16F871",  "16F872", "16F873",
                                "16F874", "16F876", "16F877", "16F876A", "16F877A"};

// A file that cannot be opened gives an empty string, not an error, so callers notice it by
// finding no lines or registers.
std::string slurp(const std::string& path) {
    // Binary mode keeps the line ends as they are on disk; split_lines does the interpreting.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// CR LF, a lone CR and a lone LF each end one line. Empty lines inside the text are kept, since
// value lines are found by their position: "A\r\n\r\nB" gives "A", "" and "B". A line end at the
// very end of the text adds no further empty line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += text[i];
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// Ends the last line with CR LF too, so split_lines gives back the same list, including empty
// lines at the end.
std::string join_lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// gputils' own header folder, as `gpasm --help` names it.
std::string gputils_header_folder() {
    // The output needs a name of its own because the match results point into it; it must live
    // until m[1] has been copied into the returned string.
    const std::string out = test::run_captured({"gpasm", "--help"}, "").text();
    std::smatch m;
    if (std::regex_search(out, m, std::regex("Default header file path (\\S+)"))) return m[1];
    return "/usr/share/gputils/header";
}

// What gpasm's header for a device knows: registers, RAM limits, configuration names.
struct GpasmHeader {
    std::map<std::string, int> registers;
    std::map<std::string, int> config;
    // With no __MAXRAM line this stays -1, and bad() then rejects every address from 0 up.
    int maxram = -1;
    std::vector<std::pair<int, int>> badram;

    // Both ends of a range count as bad, so a single missing address can be stored as a pair of
    // equal numbers.
    bool bad(int a) const {
        if (a > maxram) return true;
        for (auto [lo, hi] : badram)
            if (lo <= a && a <= hi) return true;
        return false;
    }
    // Configuration bits of a feature: every bit that one of its settings clears.
    int mask(const std::vector<std::string>& prefixes) const {
        // XOR with 0x3FFF, the 14 bits of a configuration word, leaves the bits a setting clears:
        // 0x3FFB gives 0x0004, while 0x3FFF adds nothing. The OR joins all settings whose name
        // starts with one of the prefixes.
        int m = 0;
        for (const auto& [name, value] : config)
            for (const auto& p : prefixes)
                if (name.rfind(p, 0) == 0) m |= 0x3FFF ^ value;
        // A feature the device lacks gives -1, the same value read_inf makes of 65535, so the two
        // compare equal without a special case.
        return m ? m : -1;
    }
};

// Walks the header once, keeping track of the section it is in, because an EQU line alone does not
// tell a register from a bit number. A header that cannot be read leaves the registers empty,
// which the caller asserts against.
GpasmHeader read_gpasm_header(std::string device) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (auto& c : device) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    GpasmHeader h;
    const auto lines = split_lines(slurp(gputils_header_folder() + "/p" + device + ".inc"));
    const std::regex equ(R"(^(\w+)\s+EQU\s+H'([0-9A-Fa-f]+)')");
    const std::regex bits(R"(^;-+\s*\w+ Bits)");
    const std::regex range(R"(H'([0-9A-Fa-f]+)'(?:\s*-\s*H'([0-9A-Fa-f]+)')?)");
    // Set by the "Register Files" heading and cleared by the next heading of the form ";--- NAME
    // Bits". Bit positions defined below such a heading would otherwise be taken for register
    // addresses.
    bool in_registers = false;
    for (const auto& l : lines) {
        std::smatch m;
        if (l.find("Register Files") != std::string::npos) in_registers = true;
        else if (std::regex_search(l, bits)) in_registers = false;
        if (std::regex_search(l, m, equ)) {
            const int v = std::stoi(m[2], nullptr, 16);
            // Outside the register section only names with a leading underscore are kept, as
            // configuration values; bit names are dropped.
            if (in_registers) h.registers[m[1]] = v;
            else if (m[1].str()[0] == '_') h.config[m[1]] = v;
        }
        if (l.find("__MAXRAM") != std::string::npos && std::regex_search(l, m, range))
            h.maxram = std::stoi(m[1], nullptr, 16);
        if (l.find("__BADRAM") != std::string::npos && std::regex_search(l, m, range)) {
            const int lo = std::stoi(m[1], nullptr, 16);
            // A lone address has no second group in the match and becomes a range of one byte.
            h.badram.emplace_back(lo, m[2].matched ? std::stoi(m[2], nullptr, 16) : lo);
        }
    }
    return h;
}

// A description file read on its own: value lines and registers.
struct InfFile {
    // The index is the line number in the file counted from 0, so values[8] comes from the ninth
    // line.
    std::vector<int> values;  // lines 0..47, -1 for 65535
    std::vector<std::pair<std::string, int>> registers;
    std::vector<std::pair<std::string, int>> fuses;  // after the key FUSES
};

// A second, deliberately simple reader: the loader's results are compared with it, so it must not
// call the loader. A line that does not match fails the running test and is left out, which makes
// values shorter than 48; callers that index it should check the size first, as the gpasm
// comparison does.
InfFile read_inf(const std::string& path) {
    InfFile f;
    const auto lines = split_lines(slurp(path));
    // The whole line must match: a key, "=", then either "$" with upper-case hex digits or a
    // decimal number. The loader accepts more forms than this, as LineFormsThatRead shows.
    const std::regex line(R"(^\s*(\w+)\s*=\s*(\$[0-9A-F]+|[0-9]+)\s*$)");
    bool in_fuses = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        const bool ok = std::regex_match(lines[i], m, line);
        // These two lines may hold anything. A 0 is stored in their place so that the values after
        // them keep their index.
        if (i == 19 || i == 47) {
            f.values.push_back(0);
            continue;
        }
        EXPECT_TRUE(ok) << path << " line " << i + 1 << ": " << lines[i];
        if (!ok) continue;
        const std::string v = m[2];
        int value = v[0] == '$' ? std::stoi(v.substr(1), nullptr, 16) : std::stoi(v);
        if (value == 65535) value = -1;
        if (i < 48) f.values.push_back(value);
        else if (m[1] == "FUSES") in_fuses = true;
        else (in_fuses ? f.fuses : f.registers).emplace_back(m[1], value);
    }
    return f;
}

std::string inf_path(const std::string& device) {
    return std::string(KIVO_SOURCE_DIR) + "/inc/P" + device + ".inf";
}

// One compiler context per test. The default is pass 2, because in pass 1 errors are not written
// to the host and a test could not see them.
struct Fixture {
    test::RecordingHost host;
    CompileContext cx{host, whole_compiler()};
    explicit Fixture(const std::string& install = KIVO_INSTALL_DIR, int pass = 2) {
        cx.pass_number = pass;
        cx.files.install_dir = install;
    }
    // Loads a device as if a pass had just begun: the byte count is cleared first, so a second
    // call on the same Fixture does not add to the first. device_known is set to true beforehand,
    // so a false result means that the loader itself cleared it.
    bool load(const std::string& device, bool interrupts = false) {
        cx.device.name = device;
        cx.device_known = true;
        cx.interrupts_used = interrupts;
        cx.pass.variables.bytes_allocated = 0;
        load_device_info(cx);
        return cx.device_known;
    }
    // Returns the first entry of that name, or null. The pointer leads into the table, so use it
    // before another load replaces the table.
    const VariableEntry* entry(const std::string& name) const {
        for (const auto& e : cx.variables.table)
            if (e.name == name) return &e;
        return nullptr;
    }
    // A missing name fails the test but does not stop it; the -1 lets the comparison that follows
    // fail as well instead of reading through null.
    int address(const std::string& name) const {
        const VariableEntry* e = entry(name);
        EXPECT_TRUE(e) << name;
        return e ? e->address : -1;
    }
    // Every RAM byte of the table (system bytes, save bytes, variables) has a
    // name of its own: no two of them share an address.
    void expect_distinct_ram_names() const {
        std::map<int, std::string> owner;
        for (const auto& e : cx.variables.table) {
            // Other types share addresses on purpose: a BIT lies in its bit byte, and a BYTE_ARRAY
            // starts where its element #0 does. A WORD is entered by its low byte, and its high
            // byte has a BYTE entry of its own.
            if (e.type != BYTE && e.type != WORD) continue;
            if (e.address < cx.device.info.first_gpr) continue;  // registers and RANDOM .. INKEY
            // emplace leaves the first owner in place when the address is taken, so the failure
            // message can name both.
            if (!owner.emplace(e.address, e.name).second)
                ADD_FAILURE() << cx.device.name << ": " << e.name << " and " << owner[e.address] << " at " << e.address;
        }
    }
};

TEST(DeviceFile, EveryFileAgreesWithGpasmsHeader) {
    for (const char* device : kDevices) {
        SCOPED_TRACE(device);
        const InfFile inf = read_inf(inf_path(device));
        // Everything below indexes values up to 46, so a file with a missing or unreadable value
        // line has to stop the test here.
        ASSERT_GE(inf.values.size(), 48u);
        const GpasmHeader h = read_gpasm_header(device);
        ASSERT_FALSE(h.registers.empty());

        std::set<int> sfr;
        for (const auto& [name, address] : inf.registers) {
            ASSERT_TRUE(h.registers.count(name)) << name << " is not a register of gpasm's header";
            EXPECT_EQ(h.registers.at(name), address) << name;
            sfr.insert(address);
        }
        // Each register of the file was found in the header above; equal counts then mean, for a
        // file that names no register twice, that the header has none the file lacks.
        EXPECT_EQ(inf.registers.size(), h.registers.size());
        // The fuses that CONFIG accepts: gpasm's configuration names without the underscore.
        EXPECT_GE(inf.fuses.size(), 10u);
        for (const auto& [name, value] : inf.fuses) {
            ASSERT_TRUE(h.config.count("_" + name)) << name << " is not a fuse of gpasm's header";
            // read_inf turned 65535 into -1, so it is turned back before the comparison with
            // gpasm's value.
            EXPECT_EQ(h.config.at("_" + name), value == -1 ? 65535 : value) << name;
        }

        // RAM banks: general-purpose bytes gpasm accepts, no register among them,
        // their sum the RAM size, and each further bank starting 128 times its
        // number above the first byte (where the interrupt entry saves W).
        const auto& v = inf.values;
        const int first_gpr = v[8], bank_count = v[16];
        // First and last address of each bank, both inclusive. Banks beyond bank_count must be
        // written as 0 and 0.
        const std::pair<int, int> banks[4] = {{first_gpr, v[9]}, {v[10], v[11]}, {v[12], v[13]}, {v[14], v[15]}};
        ASSERT_GE(bank_count, 1);
        ASSERT_LE(bank_count, 4);
        int total = 0;
        for (int k = 0; k < 4; ++k) {
            const auto [start, end] = banks[k];
            if (k >= bank_count) {
                EXPECT_EQ(start, 0) << "bank " << k;
                EXPECT_EQ(end, 0) << "bank " << k;
                continue;
            }
            if (k > 0) {
                // With a first byte of 32 the further banks start at 160, 288 and 416. The offset
                // within the bank is the same each time, so the interrupt entry reaches a save
                // byte whichever bank is selected.
                EXPECT_EQ(start, first_gpr + 128 * k) << "bank " << k;
            }
            ASSERT_LE(start, end);
            EXPECT_GE(start, 128 * k);
            EXPECT_LE(end, 128 * k + 127);
            for (int a = start; a <= end; ++a) {
                EXPECT_FALSE(h.bad(a)) << "bank " << k << " address " << a << " is outside gpasm's RAM";
                EXPECT_FALSE(sfr.count(a)) << "bank " << k << " address " << a << " is a register";
            }
            // Both ends count: 12..79 on the 16F84 makes 79 - 12 + 1 = 68 bytes, its RAM size.
            total += end - start + 1;
        }
        EXPECT_EQ(v[0], total) << "RAM size";
        const int after0 = v[9] + 1;  // bank 0 runs to its last general-purpose byte
        // The byte after bank 0 must be unusable: outside gpasm's RAM, a register, or the start of
        // the next bank. A bank ending at 127 passes by the last test, since 128 % 128 is 0.
        EXPECT_TRUE(h.bad(after0) || sfr.count(after0) || after0 % 128 == 0) << "bank 0 ends early";

        EXPECT_EQ(v[26], h.config.at("_CONFIG"));
        EXPECT_EQ(v[18], 0x2100);
        EXPECT_EQ(v[33], h.mask({"_WDTE_", "_WDT_"}));
        EXPECT_EQ(v[36], h.mask({"_PWRTE_"}));
        EXPECT_EQ(v[37], h.mask({"_MCLRE_"}));
        EXPECT_EQ(v[39], h.mask({"_BODEN_", "_BOREN_"}));
        EXPECT_EQ(v[41], h.mask({"_LVP_"}));
        EXPECT_EQ(v[43], h.mask({"_WRT_"}));
        EXPECT_EQ(v[46], h.mask({"_DEBUG_"}));

        const char* ports[] = {"GPIO", "PORTA", "PORTB", "PORTC", "PORTD", "PORTE"};
        // Starts at 1, so GPIO only fills index 0 and p equals the number of ports a device has
        // once it owns ports[p]. With two ports, PORTA and PORTB must exist and PORTC to PORTE
        // must not.
        for (int p = 1; p <= 5; ++p)
            EXPECT_EQ(h.registers.count(ports[p]) == 1, p <= v[4]) << ports[p];
        EXPECT_EQ(v[5] > 0, h.registers.count("ADRESH") + h.registers.count("ADRES") > 0) << "A/D";
        EXPECT_EQ(v[7] > 0, h.registers.count("EEDATA") == 1) << "EEPROM";
        // A code page is 2048 words, and a smaller device still has one: 1024 / 2048 is 0 and
        // becomes 1, while 8192 words make 4.
        EXPECT_EQ(v[2], v[1] / 2048 > 0 ? v[1] / 2048 : 1) << "code pages";
    }
}

TEST(DeviceFile, EveryFileLoadsIntoTheTable) {
    for (const char* device : kDevices) {
        for (bool interrupts : {false, true}) {
            SCOPED_TRACE(std::string(device) + (interrupts ? " with interrupts" : ""));
            const InfFile inf = read_inf(inf_path(device));
            Fixture f;
            ASSERT_TRUE(f.load(device, interrupts));
            EXPECT_TRUE(f.host.message_boxes.empty());
            const DeviceInfo& d = f.cx.device.info;
            EXPECT_EQ(d.ram_size, inf.values[0]);
            EXPECT_EQ(d.program_size, inf.values[1]);
            EXPECT_EQ(d.first_gpr, inf.values[8]);
            EXPECT_EQ(d.bank_count, inf.values[16]);
            EXPECT_EQ(d.config_address, inf.values[26]);
            EXPECT_EQ(d.debug_mask, inf.values[46]);
            // The registers must open the table in file order, because they are compared by index
            // and not by name.
            for (std::size_t i = 0; i < inf.registers.size(); ++i) {
                EXPECT_EQ(f.cx.variables.table[i].name, inf.registers[i].first);
                EXPECT_EQ(f.cx.variables.table[i].address, inf.registers[i].second);
            }
            // With interrupts, four save bytes come first and push the system bytes up. The system
            // bytes take 27 places, from GEN at base to BPFH at base + 26.
            const int base = d.first_gpr + (interrupts ? 4 : 0);
            EXPECT_EQ(f.address("GEN"), base);
            EXPECT_EQ(f.address("BPFH"), base + 26);
            EXPECT_EQ(f.cx.variables.next_free_address, base + 27);
            EXPECT_EQ(f.address("PORTLO"), f.address("PORTB"));
            EXPECT_EQ(f.address("TRISLO"), f.address("TRISB"));
            EXPECT_EQ(f.address("PORTHI"), f.address(d.port_count == 2 ? "PORTA" : "PORTC"));
            f.expect_distinct_ram_names();
            // front() is evaluated only when the expectation fails, and then the list is not
            // empty.
            EXPECT_TRUE(f.host.messages.empty()) << f.host.messages.front();
        }
    }
}

TEST(DeviceFile, SystemNamesInOrderAndWithInterrupts) {
    Fixture f;
    f.cx.pass.declare_settings.xtal = 20;
    ASSERT_TRUE(f.load("16F877", true));
    const struct { const char* name; int address; int type; } expected[] = {
        {"RANDOM", 0, BYTE}, {"EREAD", 0, BYTE}, {"SIN", 0, BYTE}, {"INKEY", 0, BYTE},
        {"XTAL", 20, NUMBER}, {"WSAVE", 32, BYTE}, {"SSAVE", 33, BYTE}, {"PSAVE", 34, BYTE},
        {"FSRSAVE", 35, BYTE}, {"WSAVE1", 160, BYTE}, {"WSAVE2", 288, BYTE}, {"WSAVE3", 416, BYTE},
        {"GEN", 36, WORD}, {"GENH", 37, BYTE}, {"GEN2", 38, WORD}, {"PP0", 44, WORD},
        {"PP7H", 59, BYTE}, {"GPR", 60, BYTE}, {"BPF", 61, WORD}, {"BPFH", 62, BYTE},
        {"PORTLO", 6, NUMBER}, {"PORTHI", 7, NUMBER}, {"TRISLO", 0x86, NUMBER}, {"TRISHI", 0x87, NUMBER},
    };
    for (const auto& e : expected) {
        const VariableEntry* v = f.entry(e.name);
        ASSERT_TRUE(v) << e.name;
        EXPECT_EQ(v->address, e.address) << e.name;
        EXPECT_EQ(v->type, e.type) << e.name;
        EXPECT_EQ(v->aux, 0) << e.name;
    }
    EXPECT_EQ(f.entry("XTAL")->asm_name, "20");
    EXPECT_EQ(f.entry("TRISHI")->asm_name, "135");
    EXPECT_EQ(f.entry("GEN")->asm_name, "GEN");
    // 32 + 4 save bytes + 27 system bytes = 63.
    EXPECT_EQ(f.cx.variables.next_free_address, 63);
    // Only save bytes are counted: the four in bank 0 and one W byte in each of the three further
    // banks. The 27 system bytes are left out.
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 7);
    EXPECT_EQ(f.cx.variables.table.back().name, "TRISHI");
    EXPECT_EQ(f.cx.line_pos, f.cx.line_len);  // nothing after DEVICE on its line is read

    Fixture two;
    ASSERT_TRUE(two.load("16F873", true));
    EXPECT_TRUE(two.entry("WSAVE1"));
    EXPECT_FALSE(two.entry("WSAVE2"));
    // Two banks: four save bytes and WSAVE1.
    EXPECT_EQ(two.cx.pass.variables.bytes_allocated, 5);
    Fixture one;
    ASSERT_TRUE(one.load("16F84", true));
    EXPECT_FALSE(one.entry("WSAVE1"));
    EXPECT_EQ(one.address("GEN"), 16);
}

// A program with ON_INTERRUPT and no DEVICE: the table of pass 1 was built
// before ON_INTERRUPT was seen. Loading the device again once interrupts_used
// is set (what the compile driver does at the start of pass 2) gives the layout
// of the library file, save bytes first, and the variables placed after it
// share no address with the system or save bytes.
TEST(DeviceFile, ReloadWithInterruptsSharesNoAddress) {
    for (const char* device : {"16F84", "16F877"}) {
        SCOPED_TRACE(device);
        Fixture f;
        ASSERT_TRUE(f.load(device, false));
        EXPECT_EQ(f.address("GEN"), f.cx.device.info.first_gpr);
        f.cx.interrupts_used = true;  // ON_INTERRUPT compiled in pass 1
        f.cx.pass.variables.bytes_allocated = 0;     // pass 2 starts
        load_device_info(f.cx);
        EXPECT_EQ(f.address("WSAVE"), f.cx.device.info.first_gpr);
        EXPECT_EQ(f.address("GEN"), f.cx.device.info.first_gpr + 4);
        // Places byte variables by hand, with the operand fields set before each allocation and
        // the address and count moved on after it. On the 16F877 bank 0 has 65 bytes left
        // (63..127), so the loop has to go on into later banks. 200 bytes are more than the 16F84
        // has; the check asks only that no address is used twice, not that all lie in RAM.
        for (int i = 0; i < 200; ++i) {
            f.cx.variables.alloc_at_next_free = true;
            f.cx.current_operand.type = BYTE;
            f.cx.current_operand.aux = -1;
            std::string name = "V" + std::to_string(i);
            f.cx.current_operand.asm_name = name;
            skip_bank_gaps(f.cx);
            allocate_variable(f.cx, name);
            f.cx.variables.next_free_address += 1;
            f.cx.pass.variables.bytes_allocated += 1;
        }
        f.expect_distinct_ram_names();
    }
}

// Each load replaces the table: the save bytes of the table it replaces in the
// same pass are no longer counted, those of the new one are.
TEST(DeviceFile, SaveBytesCountOncePerPass) {
    Fixture f;
    f.cx.interrupts_used = true;
    f.cx.device.name = "16F84";
    // Calls the loader directly, because Fixture::load would clear the count that this test
    // follows.
    load_device_info(f.cx);  // the reload at the start of pass 2
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 4);
    f.cx.pass.variables.bytes_allocated += 3;  // variables declared before DEVICE keep counting
    f.cx.device.name = "16F877";
    load_device_info(f.cx);  // DEVICE 16F877
    // The count was 4 + 3 = 7. The 16F84's 4 save bytes go out and the 16F877's 7 come in, which
    // leaves 10.
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 3 + 7);
    f.cx.pass_number = 1;  // a new pass starts from 0 and counts afresh
    f.cx.pass.variables.bytes_allocated = 0;
    load_device_info(f.cx);
    // Nothing may be taken off for the table of the earlier pass: its 7 bytes were already dropped
    // when the count was cleared, and subtracting them again would give 0.
    EXPECT_EQ(f.cx.pass.variables.bytes_allocated, 7);
}

TEST(DeviceFile, MissingFileLeavesTheTable) {
    Fixture f;
    ASSERT_TRUE(f.load("16F84"));
    const auto table = f.cx.variables.table.size();
    const int ram = f.cx.device.info.ram_size;
    for (const char* name : {"16F999", "", "../inc/P16F84", "16F84/..", "16F84.inf"}) {
        // Cleared for each name, so that the comparison below sees exactly one box per refused
        // load.
        f.host.message_boxes.clear();
        EXPECT_FALSE(f.load(name)) << name;
        EXPECT_EQ(f.host.message_boxes, std::vector<std::string>{"Unrecognised PIC type."}) << name;
        EXPECT_EQ(f.cx.variables.table.size(), table);
        EXPECT_EQ(f.cx.device.info.ram_size, ram);
    }
}

// Variants of the 16F84 file written into a scratch installation.
struct ScratchInstall {
    test::TempDir dir{"kivo devices"};
    // Tests copy these lines and change the copy, by index for the value lines.
    std::vector<std::string> base = split_lines(slurp(inf_path("16F84")));
    std::string write(const std::string& device, const std::vector<std::string>& lines) {
        return dir.write("INC/P" + device + ".inf", join_lines(lines));
    }
};

TEST(DeviceFile, MalformedFilesAreRefusedNamingFileAndLine) {
    ScratchInstall s;
    struct Case {
        const char* what;
        int line;  // 0-based line changed, -1 to cut the file
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"not a number", 5, "ADC_CHANNELS = X5", "at line 6: the value 'X5' is not a number"},
        {"no separator", 2, "CODE_PAGES 1", "at line 3: there is no separator"},
        {"nothing after separator", 3, "POKE_MODE =", "at line 4: the value '' is not a number"},
        {"empty value line", 10, "", "at line 11: the line is empty"},
        {"empty register line", 50, "  ", "at line 51: the line is empty"},
        {"register without address", 49, "TMR0 = ", "at line 50: the value '' is not a number"},
        {"too large", 0, "RAM_SIZE = 65536", "at line 1: the value '65536' is above 65535"},
        {"bad hex", 8, "FIRST_GPR = $0G", "at line 9: the value '$0G' is not a number"},
        {"short file", -1, "", "it has 47 lines, fewer than the 48 it needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = s.base;
        // Cuts the file one line short of the 48 value lines.
        if (c.line < 0) lines.resize(47);
        else lines[static_cast<std::size_t>(c.line)] = c.text;
        const std::string path = s.write("16FBAD", lines);
        Fixture f(s.dir.path());
        s.write("16F84", s.base);
        // A good load first gives the refused one a table and a RAM size that it could damage;
        // both must be unchanged afterwards.
        ASSERT_TRUE(f.load("16F84"));
        const auto table = f.cx.variables.table.size();
        EXPECT_FALSE(f.load("16FBAD"));
        ASSERT_EQ(f.host.message_boxes.size(), 1u);
        const std::string& box = f.host.message_boxes[0];
        EXPECT_NE(box.find(path), std::string::npos) << box;
        EXPECT_NE(box.find(c.expected), std::string::npos) << box;
        EXPECT_EQ(f.cx.variables.table.size(), table);
        EXPECT_EQ(f.cx.device.info.ram_size, 68);
    }
}

TEST(DeviceFile, LineFormsThatRead) {
    ScratchInstall s;
    auto lines = s.base;
    lines[0] = "RAM_SIZE   =   68";
    lines[1] = "PROGRAM_SIZE:$400";
    lines[2] = "  code_pages\t= 1  ";
    lines[33] = "WDT_MASK = 65535";
    lines[36] = "PWRT_MASK = $FFFF";
    lines[19] = "";
    lines[47] = "anything at all";
    lines.push_back("");
    lines.push_back("");
    s.write("16FOK", lines);
    Fixture f(s.dir.path());
    ASSERT_TRUE(f.load("16FOK"));
    EXPECT_TRUE(f.host.message_boxes.empty());
    EXPECT_EQ(f.cx.device.info.ram_size, 68);
    EXPECT_EQ(f.cx.device.info.program_size, 1024);
    EXPECT_EQ(f.cx.device.info.code_pages, 1);
    EXPECT_EQ(f.cx.device.info.wdt_mask, -1);
    EXPECT_EQ(f.cx.device.info.pwrt_mask, -1);
    EXPECT_EQ(f.address("EECON2"), 0x89);

    // The folder and file name are found whatever their case.
    test::TempDir lower("kivo devices");
    lower.write("inc/p16flower.INF", join_lines(s.base));
    Fixture g(lower.path());
    EXPECT_TRUE(g.load("16FLOWER"));
}

TEST(DeviceFile, WithoutRegistersThePortConstantsAreNotDefined) {
    ScratchInstall s;
    auto lines = s.base;
    // Keeps the value lines and drops all registers and fuses, so the port names have nothing to
    // refer to. The load still succeeds; only the port constants are reported.
    lines.resize(48);
    s.write("16FNONE", lines);
    Fixture f(s.dir.path());
    ASSERT_TRUE(f.load("16FNONE"));
    ASSERT_FALSE(f.host.messages.empty());
    EXPECT_NE(f.host.messages[0].find(" Variable ' PORTB ' not defined"), std::string::npos);
    EXPECT_TRUE(f.entry("GEN"));

    Fixture pass1(s.dir.path(), 1);
    ASSERT_TRUE(pass1.load("16FNONE"));
    EXPECT_TRUE(pass1.host.messages.empty());
}

TEST(DeviceFile, OnePortDeviceUsesGpio) {
    ScratchInstall s;
    auto lines = s.base;
    // With one port, the low and the high constants both refer to GPIO and TRISIO, so each pair
    // has one address.
    lines[4] = "PORT_COUNT = 1";
    lines.resize(48);
    lines.push_back("GPIO = $05");
    lines.push_back("TRISIO = $85");
    s.write("12FX", lines);
    Fixture f(s.dir.path());
    ASSERT_TRUE(f.load("12FX"));
    EXPECT_EQ(f.cx.device.port_lo_text, "GPIO");
    EXPECT_EQ(f.cx.device.port_hi_text, "GPIO");
    EXPECT_EQ(f.cx.device.tris_hi_text, "TRISIO");
    EXPECT_EQ(f.address("PORTLO"), 5);
    EXPECT_EQ(f.address("PORTHI"), 5);
    EXPECT_EQ(f.address("TRISLO"), 0x85);
    EXPECT_EQ(f.address("TRISHI"), 0x85);
    EXPECT_TRUE(f.host.messages.empty());
}

// The same through whole compiles: with ON_INTERRUPT and no DEVICE, pass 2's
// table has the save bytes at the first RAM byte, the system bytes after them,
// and the program's variables after those, as the library file lays them out.
TEST(DeviceFile, InterruptProgramWithoutDeviceSharesNoAddress) {
    for (const char* device_line : {"", "DEVICE 16F877"}) {
        SCOPED_TRACE(device_line);
        test::TempDir dir("kivo interrupts");
        const std::string source = dir.write(
            "prog.bas", std::string(device_line) +
                            "\r\nON_INTERRUPT GOTO ISR\r\nDIM A\r\nDIM B AS WORD\r\nDIM C[20]\r\n"
                            "ISR:\r\nEND\r\n");
        Fixture f;
        f.cx.files.source_file_name = source;
        run_compile(f.cx);
        ASSERT_TRUE(f.cx.device_known);
        ASSERT_TRUE(f.cx.interrupts_used);
        // Taken from the device the compile ended with, so the checks hold for the default device
        // as well as for the 16F877.
        const int first = f.cx.device.info.first_gpr;
        EXPECT_EQ(f.address("WSAVE"), first);
        EXPECT_EQ(f.address("GEN"), first + 4);
        // 4 save bytes + 27 system bytes = 31; on the 16F877 that is address 63. One-letter names
        // get a leading underscore in the table.
        EXPECT_EQ(f.address("_A"), first + 31);
        f.expect_distinct_ram_names();
    }
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

// CONFIG accepts the fuses of the device file; they are constants, never RAM names.
TEST(DeviceFile, FusesAreConstantsOfTheirConfigurationValue) {
    Fixture f;
    ASSERT_TRUE(f.load("16F84"));
    const struct { const char* name; int value; } cases[] = {
        {"WDT_OFF", 0x3FFB}, {"XT_OSC", 0x3FFD}, {"CP_ON", 0x000F}, {"PWRTE_ON", 0x3FF7}};
    for (const auto& c : cases) {
        const VariableEntry* e = f.entry(c.name);
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(e->type, NUMBER) << c.name;
        // The text is the decimal form of the value: 0x3FFB is stored as "16379".
        EXPECT_EQ(e->asm_name, std::to_string(c.value)) << c.name;
    }
    EXPECT_FALSE(f.entry("FUSES"));
    ASSERT_TRUE(f.load("16F877A"));
    EXPECT_TRUE(f.entry("LVP_OFF"));
    EXPECT_TRUE(f.entry("BOREN_OFF") || f.entry("BODEN_OFF"));
}

}  // namespace
}  // namespace kivo

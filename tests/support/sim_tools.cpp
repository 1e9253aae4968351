/*
 * Builds the gpasm and gpsim command lines and turns the text around them back into numbers.
 * Addresses come from Equ lines, Variable lines or the listing's symbol table; the read commands
 * made from them go into the gpsim script, and the matching value functions then search the
 * captured output for the same addresses. No results are kept between calls, so the folder and the
 * passed texts carry all the state.
 */
#include "tests/support/sim_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/assembler_run.h"

namespace kivo::test {

namespace {

std::string upper(std::string s) {
    // toupper is undefined for negative values other than EOF, so a char above 127 must become
    // unsigned first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string hex(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return text;
}

// The value gpsim printed as "<register>[$<address>] = $<value>", found
// case-blind; -1 when missing.
int printed_byte(const std::string& output, const std::string& register_name, int address) {
    // The address is matched without leading zeros: for address 12, "ramData[$c] = $1f" gives 31.
    // The closing bracket keeps address 1 from matching "$1f". When a byte was printed more than
    // once, the first print counts.
    const std::regex printed(register_name + "\\[\\$" + hex(address) + "\\] = \\$([0-9a-f]+)", std::regex::icase);
    std::smatch m;
    if (!std::regex_search(output, m, printed)) return -1;
    return static_cast<int>(std::stol(m[1], nullptr, 16));
}

}  // namespace

bool keep_sim_files() {
    const char* keep = std::getenv("KIVO_KEEP_SIM_FILES");
    return keep != nullptr && *keep != '\0' && std::string(keep) != "0";
}

CapturedRun run_gpasm(const std::string& folder, const std::string& asm_name) {
    std::vector<std::string> command = assembler_arguments(asm_name, std::string(KIVO_INSTALL_DIR) + "/inc");
    command.insert(command.begin(), "gpasm");
    return run_captured(command, folder);
}

CapturedRun run_gpsim(const std::string& folder, const std::string& device, const std::string& hex_name,
                      const std::string& script) {
    // The unnamed stream closes at the end of this statement, so the script is completely written
    // before gpsim opens it.
    std::ofstream(folder + "/run.stc", std::ios::binary) << script;
    return run_captured({"timeout", "60", "gpsim", "-i", "-S", "disable", "-p", "p" + device, hex_name, "-I", "run.stc"},
                        folder);
}

void add_equates(const std::string& text, std::map<std::string, int>& out) {
    // The name must start the line and the value must be decimal and end it, so a line with a
    // hexadecimal value or a trailing comment is passed over.
    static const std::regex equ(R"(^([^\s;]+)\s+[Ee][Qq][Uu]\s+(\d+)\s*$)");
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::smatch m;
        if (std::regex_match(line, m, equ)) out.emplace(upper(m[1]), std::stoi(m[2]));
    }
}

std::map<std::string, int> read_elements(const std::string& asm_text) {
    std::map<std::string, int> out;
    std::istringstream in(asm_text);
    static const std::regex item(R"(([^\s,=]+#\d+)=(\d+))");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Variable ", 0) != 0) continue;
        // One line may hold several elements: "Variable _T#0=32, _T#1=33" gives two entries. Names
        // keep their case here, unlike those of add_equates.
        for (std::sregex_iterator m(line.begin(), line.end(), item), end; m != end; ++m)
            out[(*m)[1]] = std::stoi((*m)[2]);
    }
    return out;
}

std::map<std::string, int> read_listing_labels(const std::string& listing) {
    std::map<std::string, int> out;
    // Without the heading, find gives npos; min turns that into the text's size, so substr returns
    // an empty text instead of throwing.
    std::istringstream in(listing.substr(std::min(listing.size(), listing.find("SYMBOL TABLE"))));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, value, more;
        // Only lines of exactly two fields go on.
        if (!(fields >> name >> value) || (fields >> more)) continue;
        bool is_hex = value.size() == 8;
        for (char c : value) is_hex = is_hex && std::isxdigit(static_cast<unsigned char>(c));
        if (is_hex) out[name] = std::stoi(value, nullptr, 16);
    }
    return out;
}

std::string ram_read(int address) { return "ramData[0x" + hex(address) + "]\n"; }

std::string eeprom_read(int address) { return "eeData[0x" + hex(address) + "]\n"; }

int ram_value(const std::string& output, int address) { return printed_byte(output, "ramData", address); }

int eeprom_value(const std::string& output, int address) { return printed_byte(output, "eeData", address); }

std::string usart_received(const std::string& output) {
    const std::string start = "running...\n";
    std::string text;
    // Each pass collects one run; if no break follows it, the rest of the output is taken.
    for (auto a = output.find(start); a != std::string::npos; a = output.find(start, a + 1)) {
        const auto from = a + start.size();
        const auto b = output.find("cycle break", from);
        text += output.substr(from, b == std::string::npos ? std::string::npos : b - from);
    }
    return text;
}

std::vector<int> eeprom_dump(const std::string& output) {
    std::vector<int> bytes;
    std::istringstream in(output);
    // The row address is matched but not used: "0010: 0a ff" just appends 10 and 255, so an index
    // equals its address only if the rows start at 0 without gaps.
    static const std::regex row(R"(^\s*([0-9a-f]{4}):((?:\s+[0-9a-f]{2})+))");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        std::istringstream values(m[2].str());
        std::string v;
        while (values >> v) bytes.push_back(std::stoi(v, nullptr, 16));
    }
    return bytes;
}

}  // namespace kivo::test

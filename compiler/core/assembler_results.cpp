#include "compiler/core/assembler_results.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "compiler/core/host.h"
#include "platform/file_paths.h"

namespace kivo {

namespace {

constexpr int kMaxAssemblerErrorLines = 5;
constexpr std::size_t kErrorLineLength = 199;  // characters kept of each error-file line

// The four ID words of a 14-bit device lie at 2000h, after the largest program memory.
constexpr int kIdAddress = 0x2000;
constexpr int kIdWordCount = 4;
// The assembler addresses of the data EEPROM, from its first byte on.
constexpr int kEepromAddressSpan = 256;

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly `digits` hex digits of `line` from `pos` on; -1 when any is missing or no digit.
int hex_field(const std::string& line, std::size_t pos, std::size_t digits) {
    if (pos + digits > line.size()) return -1;
    int value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
        const int d = hex_digit_value(line[pos + k]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

// Data word k of a record: low byte at 9+4k, high byte at 11+4k.
int data_word_at(const std::string& line, std::size_t offset) {
    const int low = hex_field(line, 9 + offset, 2);
    const int high = hex_field(line, 11 + offset, 2);
    if (low < 0 || high < 0) return -1;
    return high * 256 + low;
}

struct HexRecord {
    int count = 0;    // bytes
    int address = 0;  // program word address
    bool end = false;
};

bool parse_hex_record(const std::string& line, HexRecord& rec) {
    rec.count = hex_field(line, 1, 2);
    const int byte_address = hex_field(line, 3, 4);
    if (rec.count < 0 || byte_address < 0 || hex_field(line, 7, 2) < 0) return false;
    rec.address = byte_address / 2;
    rec.end = line[8] == '1';
    return true;
}

std::string hex4_lower(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04x", static_cast<unsigned>(value));
    return buf;
}

std::string hex4_upper(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(value));
    return buf;
}

void erase_image(CompileContext& cx) { cx.hex.program_image.fill(0x3FFF); }

// A record that cannot be loaded safely: nothing of the file is kept.
bool refuse_hex_file(CompileContext& cx, const std::string& message) {
    erase_image(cx);
    cx.hex.words_used = 0;
    cx.hex.words_to_write = 0;
    cx.loadfile.clear();
    cx.host.clear_hex_listing();
    cx.host.append_message(message);
    return false;
}

// The next line of `in` up to its line feed, of which only the first
// kErrorLineLength characters are kept; false at the end of the file.
bool read_cut_line(std::istream& in, std::string& line) {
    line.clear();
    bool any = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < kErrorLineLength) line += static_cast<char>(c);
    }
    return any;
}

}  // namespace

int hex_to_int(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    long value = 0;
    for (; pos < text.size(); ++pos) {
        const int d = hex_digit_value(text[pos]);
        if (d < 0) break;
        value = (value * 16 + d) & 0x7FFFFFFF;
    }
    return static_cast<int>(value);
}

bool load_hex_file(CompileContext& cx) {
    cx.hex.words_used = 0;
    int last_address = 0;
    int last_count = 0;
    long byte_total = 0;
    erase_image(cx);

    cx.files.hex_path = change_extension(cx.files.source_file_name, ".hex");
    cx.loadfile.clear();
    cx.host.clear_hex_listing();

    if (!file_exists(cx.files.hex_path) || !cx.loadfile.load_from_file(cx.files.hex_path)) {
        cx.host.show_message_box("Unable to load " + cx.files.hex_path);
        cx.loadfile.clear();
        cx.host.clear_hex_listing();
        return false;
    }

    const int config_address = cx.device_info.config_address;
    for (std::size_t i = 0; i < cx.loadfile.count(); ++i) {
        const std::string line = cx.loadfile[i];
        if (line.empty()) continue;
        HexRecord rec;
        if (!parse_hex_record(line, rec)) return refuse_hex_file(cx, "Invalid HEX record: " + line);
        if (rec.address == config_address) {
            const int word = data_word_at(line, 0);
            if (word < 0) return refuse_hex_file(cx, "Invalid HEX record: " + line);
            cx.hex.config_word = word;
        }
        if (rec.address == config_address || rec.end) break;

        const int words = rec.count / 2;
        if (line.size() < 9 + 4 * static_cast<std::size_t>(words))
            return refuse_hex_file(cx, "Invalid HEX record: " + line);
        if (rec.address + words > kProgramImageSize)
            return refuse_hex_file(cx, "HEX record outside program memory: " + line);

        std::string listing;
        for (int k = 0; k < words; ++k) {
            const std::size_t offset = 4 * static_cast<std::size_t>(k);
            const int word = data_word_at(line, offset);
            if (word < 0) return refuse_hex_file(cx, "Invalid HEX record: " + line);
            cx.hex.program_image[static_cast<std::size_t>(rec.address + k)] = static_cast<std::uint16_t>(word);
            listing += line.substr(11 + offset, 2) + line.substr(9 + offset, 2);
        }
        cx.host.append_hex_listing(hex4_lower(rec.address) + ":" + listing);
        last_address = rec.address;
        last_count = rec.count;
        byte_total += rec.count;
    }
    cx.hex.words_to_write = last_address + last_count / 2;
    cx.loadfile.clear();
    cx.hex.words_used = static_cast<int>(byte_total / 2);
    return true;
}

bool program_fits_device(CompileContext& cx, bool sets_id_words) {
    const DeviceInfo& device = cx.device_info;
    const int size = device.program_size;
    // A word at the ID addresses is only taken for an ID word when the program
    // sets the ID words; otherwise it is code placed or run past the end (on the
    // largest devices the ID words follow program memory directly).
    const auto outside_program_memory = [&](int address) {
        if (address == device.config_address && device.config_address >= size) return true;
        if (sets_id_words && address >= kIdAddress && address < kIdAddress + kIdWordCount) return true;
        return device.eeprom_data_address >= size && address >= device.eeprom_data_address &&
               address < device.eeprom_data_address + kEepromAddressSpan;
    };

    cx.files.hex_path = change_extension(cx.files.source_file_name, ".hex");
    cx.loadfile.clear();
    // A missing or unreadable file is left to load_hex_file, which reports it.
    if (!file_exists(cx.files.hex_path) || !cx.loadfile.load_from_file(cx.files.hex_path)) {
        cx.loadfile.clear();
        return true;
    }
    long program_words = 0;
    int first_past_end = -1;
    // Every record counts here, also those after the configuration word that the
    // load leaves out.
    for (std::size_t i = 0; i < cx.loadfile.count(); ++i) {
        const std::string& line = cx.loadfile[i];
        HexRecord rec;
        if (line.empty() || !parse_hex_record(line, rec)) continue;
        if (rec.end) break;
        for (int k = 0; k < rec.count / 2; ++k) {
            const int address = rec.address + k;
            if (outside_program_memory(address)) continue;
            ++program_words;
            if (address >= size && (first_past_end < 0 || address < first_past_end)) first_past_end = address;
        }
    }
    cx.loadfile.clear();

    const std::string device_size = std::to_string(size);
    if (program_words > size)
        return refuse_hex_file(cx, "PROGRAM TOO LARGE! " + std::to_string(program_words) + " Words used, the " +
                                       cx.device_name + " has " + device_size + " words of program memory");
    if (first_past_end >= 0)
        return refuse_hex_file(cx, "PROGRAM TOO LARGE! Code at address " + hex4_upper(first_past_end) +
                                       "h is past the " + device_size + " words of program memory of the " +
                                       cx.device_name);
    return true;
}

int read_assembler_errors(CompileContext& cx) {
    int copied = 0;
    int result = 0;
    cx.files.err_path = change_extension(cx.files.source_file_name, ".err");
    std::ifstream in(cx.files.err_path, std::ios::binary);
    if (!in) return 1;
    std::string line;
    while (read_cut_line(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] != 'E') continue;
        if (copied >= kMaxAssemblerErrorLines) {
            cx.host.append_message("Too many ASSEMBLER ERRORS");
            return 2;
        }
        cx.host.append_message(line);
        result = 2;
        ++copied;
    }
    return result;
}

}  // namespace kivo

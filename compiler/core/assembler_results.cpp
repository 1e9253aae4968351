#include "compiler/core/assembler_results.h"

#include <cctype>
#include <cstdio>
#include <fstream>

#include "compiler/core/code_pages.h"
#include "compiler/core/host.h"
#include "compiler/core/id_words.h"
#include "compiler/core/page_checks.h"
#include "platform/file_paths.h"

namespace kivo {

namespace {

constexpr int kMaxAssemblerErrorLines = 5;
constexpr std::size_t kErrorLineLength = 199;  // characters kept of each error-file line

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

// The program words among the addresses a program uses, and the first of them
// past program memory. The configuration word, the data EEPROM and the ID words at
// their addresses are no program words; a word at the ID addresses is only taken
// for an ID word when the program sets the ID words, otherwise it is code placed
// or run past the end (on the largest devices the ID words follow program memory
// directly).
class ProgramWords {
public:
    ProgramWords(const DeviceInfo& device, bool sets_id_words) : device_(device), sets_id_words_(sets_id_words) {}

    void add(int address) {
        if (outside_program_memory(address)) return;
        ++count_;
        if (address >= device_.program_size && (first_past_end_ < 0 || address < first_past_end_))
            first_past_end_ = address;
    }

    // The refusal when the words do not fit the device; empty when they do.
    std::string refusal(const std::string& device_name) const {
        const std::string size = std::to_string(device_.program_size);
        if (count_ > device_.program_size)
            return "PROGRAM TOO LARGE! " + std::to_string(count_) + " Words used, the " + device_name + " has " +
                   size + " words of program memory";
        if (first_past_end_ >= 0)
            return "PROGRAM TOO LARGE! Code at address " + hex4_upper(first_past_end_) + "h is past the " + size +
                   " words of program memory of the " + device_name;
        return "";
    }

private:
    bool outside_program_memory(int address) const {
        const int size = device_.program_size;
        if (address == device_.config_address && device_.config_address >= size) return true;
        if (sets_id_words_ && address >= kIdAddress && address < kIdAddress + kIdWordCount) return true;
        return device_.eeprom_data_address >= size && address >= device_.eeprom_data_address &&
               address < device_.eeprom_data_address + kEepromAddressSpan;
    }

    const DeviceInfo& device_;
    bool sets_id_words_;
    long count_ = 0;
    int first_past_end_ = -1;
};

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

    const int config_address = cx.device.info.config_address;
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
    cx.files.hex_path = change_extension(cx.files.source_file_name, ".hex");
    cx.loadfile.clear();
    // A missing or unreadable file is left to load_hex_file, which reports it.
    if (!file_exists(cx.files.hex_path) || !cx.loadfile.load_from_file(cx.files.hex_path)) {
        cx.loadfile.clear();
        return true;
    }
    ProgramWords words(cx.device.info, sets_id_words);
    // Every record counts here, also those after the configuration word that the
    // load leaves out.
    for (std::size_t i = 0; i < cx.loadfile.count(); ++i) {
        const std::string& line = cx.loadfile[i];
        HexRecord rec;
        if (line.empty() || !parse_hex_record(line, rec)) continue;
        if (rec.end) break;
        for (int k = 0; k < rec.count / 2; ++k) words.add(rec.address + k);
    }
    cx.loadfile.clear();
    const std::string refusal = words.refusal(cx.device.name);
    return refusal.empty() || refuse_hex_file(cx, refusal);
}

bool listed_program_fits_device(CompileContext& cx, bool sets_id_words) {
    std::ifstream in(change_extension(cx.files.source_file_name, ".lst"), std::ios::binary);
    if (!in) return true;
    ProgramWords words(cx.device.info, sets_id_words);
    std::string line;
    bool in_map = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!in_map) {
            in_map = line.rfind("MEMORY USAGE MAP", 0) == 0;
            continue;
        }
        // "2000 : XXXXXXXXXXXXXXXX XXXXXXXXXXXXXXXX XXXXXXXXXXXXXXXX XXXXXXXX--------":
        // 64 words from the address on, 'X' for each word used.
        constexpr std::size_t kMapLineLength = 7 + 4 * 17 - 1;
        const int address = hex_field(line, 0, 4);
        if (line.size() != kMapLineLength || address < 0 || line.compare(4, 3, " : ") != 0) continue;
        for (std::size_t group = 0; group < 4; ++group) {
            for (std::size_t k = 0; k < 16; ++k) {
                if (line[7 + group * 17 + k] == 'X') words.add(address + static_cast<int>(group * 16 + k));
            }
        }
    }
    const std::string refusal = words.refusal(cx.device.name);
    return refusal.empty() || refuse_hex_file(cx, refusal);
}

namespace {

// Whether a line of `<source>.err` satisfies `matches`.
template <typename Match>
bool error_file_has_line(const CompileContext& cx, Match matches) {
    std::ifstream in(change_extension(cx.files.source_file_name, ".err"), std::ios::binary);
    std::string line;
    while (read_cut_line(in, line)) {
        if (matches(line)) return true;
    }
    return false;
}

}  // namespace

bool assembler_found_errors(CompileContext& cx) {
    return error_file_has_line(cx, [](const std::string& line) { return !line.empty() && line[0] == 'E'; });
}

bool page_assumption_failed(CompileContext& cx) {
    return error_file_has_line(
        cx, [](const std::string& line) { return line.find(kPageAssumptionMarker) != std::string::npos; });
}

bool hex_file_complete(CompileContext& cx) {
    LineBuffer hex;
    if (!hex.load_from_file(change_extension(cx.files.source_file_name, ".hex"))) return true;
    for (std::size_t i = hex.count(); i-- > 0;) {
        const std::string& line = hex[i];
        if (line.empty()) continue;
        return line.size() >= 9 && line[0] == ':' && line.compare(7, 2, "01") == 0;
    }
    return false;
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
            return result;
        }
        const std::string page_message = page_check_message(cx, line);
        cx.host.append_message(page_message.empty() ? line : page_message);
        if (page_message.empty()) {
            result = 2;
        } else if (result == 0) {
            result = 3;
        }
        ++copied;
    }
    return result;
}

}  // namespace kivo

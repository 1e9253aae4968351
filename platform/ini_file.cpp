#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

#include "platform/line_buffer.h"

namespace kivo {

namespace {

bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

}  // namespace

bool IniFile::load(const std::string& path) {
    sections_.clear();
    LineBuffer buffer;
    if (!buffer.load_from_file(path)) return false;
    Section* current = nullptr;
    for (const std::string& raw : buffer.lines) {
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string name = trimmed(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            auto it = std::find_if(sections_.begin(), sections_.end(),
                                   [&](const Section& s) { return same_name(s.name, name); });
            if (it == sections_.end()) {
                sections_.push_back({name, {}});
                current = &sections_.back();
            } else {
                current = &*it;
            }
            continue;
        }
        const std::size_t eq = line.find('=');
        if (current == nullptr || eq == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, eq));
        const std::string value = line.substr(eq + 1);
        auto it = std::find_if(current->entries.begin(), current->entries.end(),
                               [&](const Entry& e) { return same_name(e.first, key); });
        if (it == current->entries.end()) current->entries.emplace_back(key, value);
        // A repeated key: the first one counts, as with the profile functions.
    }
    return true;
}

bool IniFile::save(const std::string& path) const {
    LineBuffer buffer;
    for (const Section& s : sections_) {
        buffer.add("[" + s.name + "]");
        for (const Entry& e : s.entries) buffer.add(e.first + "=" + e.second);
        buffer.add("");
    }
    return buffer.save_to_file(path);
}

const IniFile::Section* IniFile::find_section(const std::string& name) const {
    auto it = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return same_name(s.name, name); });
    return it == sections_.end() ? nullptr : &*it;
}

std::optional<std::string> IniFile::value(const std::string& section, const std::string& key) const {
    const Section* s = find_section(section);
    if (s == nullptr) return std::nullopt;
    for (const Entry& e : s->entries)
        if (same_name(e.first, key)) return e.second;
    return std::nullopt;
}

std::string IniFile::read_string(const std::string& section, const std::string& key,
                                 const std::string& fallback) const {
    return value(section, key).value_or(fallback);
}

int IniFile::read_integer(const std::string& section, const std::string& key, int fallback) const {
    const auto v = value(section, key);
    if (!v) return fallback;
    const std::string text = trimmed(*v);
    int result = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, result);
    if (ec != std::errc() || end != last || first == last) return fallback;
    return result;
}

std::vector<IniFile::Entry> IniFile::read_section(const std::string& section) const {
    const Section* s = find_section(section);
    return s ? s->entries : std::vector<Entry>{};
}

void IniFile::write_string(const std::string& section, const std::string& key, const std::string& value) {
    auto sit = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) { return same_name(s.name, section); });
    if (sit == sections_.end()) {
        sections_.push_back({section, {}});
        sit = sections_.end() - 1;
    }
    // A value holding a line break would become a line of its own: keep it on one line.
    std::string one_line;
    for (char c : value) one_line += (c == '\r' || c == '\n') ? ' ' : c;
    for (Entry& e : sit->entries) {
        if (same_name(e.first, key)) {
            e.second = one_line;
            return;
        }
    }
    sit->entries.emplace_back(key, one_line);
}

void IniFile::write_integer(const std::string& section, const std::string& key, int value) {
    write_string(section, key, std::to_string(value));
}

bool write_ini_value(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) {
    IniFile ini;
    ini.load(path);
    ini.write_string(section, key, value);
    return ini.save(path);
}

}  // namespace kivo

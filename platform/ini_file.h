// A small INI-format settings file: "[Section]" lines and "Key=Value" lines.
// Section and key names are compared ignoring case, as the Windows profile
// functions do; values are kept exactly as written (no quote or blank
// handling). The file is read whole and written whole; sections and keys keep
// the order in which they were first read or written. Sections and keys are
// found through an index of their case-folded names, so loading a file takes
// time in proportion to its length.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kivo {

class IniFile {
public:
    using Entry = std::pair<std::string, std::string>;  // key, value

    // Reads the file at path; a missing or unreadable file gives an empty one (false).
    bool load(const std::string& path);
    // Writes every section and key, CR LF line ends, into a new file that
    // replaces the old one only when complete. False, the old file kept, when
    // it cannot be written.
    bool save(const std::string& path) const;

    // The value of key in section, none when either is missing.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    // The value, or fallback when missing.
    std::string read_string(const std::string& section, const std::string& key, const std::string& fallback) const;
    // A decimal integer; fallback when missing or not a whole number.
    int read_integer(const std::string& section, const std::string& key, int fallback) const;
    // Every key=value line of a section, in file order (empty when missing).
    std::vector<Entry> read_section(const std::string& section) const;

    // Sets a value, adding the section at the end and the key at its section's end when new.
    void write_string(const std::string& section, const std::string& key, const std::string& value);
    void write_integer(const std::string& section, const std::string& key, int value);

private:
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> key_index;  // folded key -> index in entries
    };
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> section_index_;  // folded name -> index in sections_

    const Section* find_section(const std::string& name) const;
    // The section of that name, added at the end when new.
    Section& section_named(const std::string& name);
    // The entry of key in s, and whether it is new: a new key is added at the
    // section's end with an empty value.
    static std::pair<Entry*, bool> entry_named(Section& s, const std::string& key);
};

// Reads the file, sets one value and writes the file back (creating it when
// missing). False when the file cannot be written.
bool write_ini_value(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value);

}  // namespace kivo

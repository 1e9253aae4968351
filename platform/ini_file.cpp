#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>

#include "platform/line_buffer.h"

namespace kivo {

namespace {

// Names are compared ignoring case: two names are the same when their folded
// forms are equal.
std::string folded(const std::string& name) {
    std::string out = name;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes text to a new file beside the old one and renames it over the old
// one only once it is complete, so that a full disk or a failed write leaves
// the old file whole. A settings file reached through a link is replaced
// where the link points; a write-protected one is left alone (false).
bool replace_whole_file(const std::string& path, const std::string& text) {
    std::error_code ec;
    std::string target = path;
    if (std::filesystem::is_symlink(path, ec)) {
        const auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (!ec) target = resolved.string();
    }
    struct stat old_file {};
    const bool existed = ::stat(target.c_str(), &old_file) == 0;
    if (existed && ::access(target.c_str(), W_OK) != 0) return false;
    const std::string fresh = target + ".new";
    ::unlink(fresh.c_str());  // a left-over of an interrupted write
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = (!existed || ::fchmod(fd, old_file.st_mode & 07777) == 0) && write_all(fd, text) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(fresh.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(fresh.c_str());
    return ok;
}

}  // namespace

bool IniFile::load(const std::string& path) {
    sections_.clear();
    section_index_.clear();
    LineBuffer buffer;
    if (!buffer.load_from_file(path)) return false;
    Section* current = nullptr;
    for (const std::string& raw : buffer.lines) {
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // A repeated section goes on where the first one ended.
            current = &section_named(trimmed(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            continue;
        }
        const std::size_t eq = line.find('=');
        if (current == nullptr || eq == std::string::npos) continue;
        const auto [entry, added] = entry_named(*current, trimmed(line.substr(0, eq)));
        // A repeated key: the first one counts, as with the profile functions.
        if (added) entry->second = line.substr(eq + 1);
    }
    return true;
}

bool IniFile::save(const std::string& path) const {
    std::string text;
    for (const Section& s : sections_) {
        text += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries) text += e.first + "=" + e.second + "\r\n";
        text += "\r\n";
    }
    return replace_whole_file(path, text);
}

const IniFile::Section* IniFile::find_section(const std::string& name) const {
    const auto it = section_index_.find(folded(name));
    return it == section_index_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section& IniFile::section_named(const std::string& name) {
    const auto [it, added] = section_index_.try_emplace(folded(name), sections_.size());
    if (added) sections_.push_back({name, {}, {}});
    return sections_[it->second];
}

std::pair<IniFile::Entry*, bool> IniFile::entry_named(Section& s, const std::string& key) {
    const auto [it, added] = s.key_index.try_emplace(folded(key), s.entries.size());
    if (added) s.entries.emplace_back(key, std::string());
    return {&s.entries[it->second], added};
}

std::optional<std::string> IniFile::value(const std::string& section, const std::string& key) const {
    const Section* s = find_section(section);
    if (s == nullptr) return std::nullopt;
    const auto it = s->key_index.find(folded(key));
    if (it == s->key_index.end()) return std::nullopt;
    return s->entries[it->second].second;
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
    // A value holding a line break would become a line of its own: keep it on one line.
    std::string one_line;
    for (char c : value) one_line += (c == '\r' || c == '\n') ? ' ' : c;
    entry_named(section_named(section), key).first->second = one_line;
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

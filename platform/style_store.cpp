/*
 * Maps a store key to an INI file and copies styles between that file and the caller's list, which
 * decides by its names which sections are read or written. An empty path means that there is no
 * store, and both loading and saving then return false.
 */
#include "platform/style_store.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/file_paths.h"
#include "platform/ini_file.h"

namespace kivo {

namespace {

std::string config_folder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, so the store's place does not depend on the current
    // folder.
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config";
    return {};
}

// The store key names one folder: no separators or parent references in it.
bool usable_key(const std::string& key) {
    return !key.empty() && key != "." && key != ".." && key.find('/') == std::string::npos &&
           key.find('\\') == std::string::npos;
}

}  // namespace

std::string style_store_path(const std::string& key) {
    const std::string folder = config_folder();
    if (folder.empty() || !usable_key(key)) return {};
    return folder + "/" + key + "/styles.ini";
}

bool load_styles(const std::string& key, std::vector<HighlightStyle>& styles) {
    const std::string path = style_store_path(key);
    if (path.empty() || !file_exists(path)) return false;
    IniFile ini;
    if (!ini.load(path)) return false;
    for (HighlightStyle& s : styles) {
        // The style's present value is the fallback, so a missing key changes nothing. For the
        // flags, text that is no whole number also keeps the old value, and a number other than 0
        // means true.
        s.color = ini.read_string(s.name, "Color", s.color);
        s.bold = ini.read_integer(s.name, "Bold", s.bold ? 1 : 0) != 0;
        s.italic = ini.read_integer(s.name, "Italic", s.italic ? 1 : 0) != 0;
    }
    return true;
}

bool save_styles(const std::string& key, const std::vector<HighlightStyle>& styles) {
    const std::string path = style_store_path(key);
    if (path.empty()) return false;
    std::error_code ec;
    // A failure here is not reported by itself: without the folder the save below returns false.
    std::filesystem::create_directories(folder_of(path), ec);
    IniFile ini;
    // Read first so that sections and keys of styles outside this list survive the rewrite; a
    // missing file just gives an empty start.
    ini.load(path);
    for (const HighlightStyle& s : styles) {
        ini.write_string(s.name, "Color", s.color);
        ini.write_integer(s.name, "Bold", s.bold ? 1 : 0);
        ini.write_integer(s.name, "Italic", s.italic ? 1 : 0);
    }
    return ini.save(path);
}

}  // namespace kivo

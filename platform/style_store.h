// The store of the editor's highlighter styles: one INI file per store key under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config): "<config>/<key>/styles.ini", one section
// per style with its colour and font style.
#pragma once

#include <string>
#include <vector>

namespace kivo {

struct HighlightStyle {
    std::string name;    // the grammar's name of the style ("Keyword", "Comment" ...)
    std::string color;   // "#rrggbb"
    bool bold = false;
    bool italic = false;
};

// The file of the store key; empty when no configuration folder is known.
std::string style_store_path(const std::string& key);

// Replaces the values of the styles found in the store; styles the store lacks
// keep theirs. False when the store does not exist (nothing changes then).
bool load_styles(const std::string& key, std::vector<HighlightStyle>& styles);

// Writes every style, creating the folder when needed. False when it cannot be written.
bool save_styles(const std::string& key, const std::vector<HighlightStyle>& styles);

}  // namespace kivo

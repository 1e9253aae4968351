// Searching a text the way the find and replace dialogs ask the editor to:
// plain or regular-expression matching, whole words, case, direction, from a
// character position; and the replacement text of one match.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace kivo {

// The dialogs' option word.
constexpr int kFindFromCaret = 0x08;
constexpr int kFindCaseSensitive = 0x10;
constexpr int kFindRegularExpression = 0x20;
constexpr int kFindWholeWords = 0x40;
constexpr int kFindBackwards = 0x80;

struct TextMatch {
    int start = 0;
    int length = 0;
    QRegularExpressionMatch groups;  // the groups of a regular-expression match
};

// The expression a search runs: the text itself escaped unless it is a regular
// expression; word boundaries around it for whole words; case per the options.
QRegularExpression search_expression(const QString& find_text, int options);

// Forward: the first match that starts at or after position; backwards: the
// last match that starts at or before position. None for no match or an
// invalid expression. An empty find text matches nothing.
std::optional<TextMatch> find_text(const QString& text, const QString& find_text, int position, int options);

// The text that replaces a match: the replacement as it stands, or with
// regular expressions its "\0" to "\9" filled with the match's groups ("\\" a backslash).
QString actual_replacement(const QString& replacement, const TextMatch& match, int options);

// Whether the text at [start, start + length) is itself a match of the search.
bool is_match_at(const QString& text, const QString& find_text, int start, int length, int options);

}  // namespace kivo

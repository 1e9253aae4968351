/*
 * Turns the dialogs' option word into a regular expression and runs it for both plain and pattern
 * searches, so both share one path. find_text yields a TextMatch whose groups actual_replacement
 * later fills in, and is_match_at repeats the search to check a given range.
 */
#include "ide/window/text_search.h"

namespace kivo {

QRegularExpression search_expression(const QString& find_text, int options) {
    QString pattern = (options & kFindRegularExpression) ? find_text : QRegularExpression::escape(find_text);
    // The group keeps the boundaries around the whole pattern: without it, "a|b" would become
    // "\ba|b\b", with one boundary on each side.
    if (options & kFindWholeWords) pattern = "\\b(?:" + pattern + ")\\b";
    QRegularExpression::PatternOptions po = QRegularExpression::NoPatternOption;
    if (!(options & kFindCaseSensitive)) po |= QRegularExpression::CaseInsensitiveOption;
    // "^" and "$" stand for the start and end of each line.
    if (options & kFindRegularExpression) po |= QRegularExpression::MultilineOption;
    return QRegularExpression(pattern, po);
}

std::optional<TextMatch> find_text(const QString& text, const QString& find_text, int position, int options) {
    if (find_text.isEmpty()) return std::nullopt;
    const QRegularExpression re = search_expression(find_text, options);
    if (!re.isValid()) return std::nullopt;
    if (!(options & kFindBackwards)) {
        if (position < 0) position = 0;
        if (position > text.size()) return std::nullopt;
        const QRegularExpressionMatch m = re.match(text, position);
        if (!m.hasMatch()) return std::nullopt;
        return TextMatch{static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), m};
    }
    if (position < 0) return std::nullopt;
    std::optional<TextMatch> last;
    // The matches found from each starting point; the last one starting at or before position wins.
    for (int from = 0; from <= position && from <= text.size();) {
        const QRegularExpressionMatch m = re.match(text, from);
        if (!m.hasMatch() || m.capturedStart() > position) break;
        last = TextMatch{static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), m};
        // Going on one character after the last start finds overlapping matches and gets past
        // empty ones. Searching "aaa" backwards for "aa" from 2 finds 0, then 1, and returns 1.
        from = static_cast<int>(m.capturedStart()) + 1;
    }
    return last;
}

QString actual_replacement(const QString& replacement, const TextMatch& match, int options) {
    if (!(options & kFindRegularExpression)) return replacement;
    QString out;
    for (int i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c == '\\' && i + 1 < replacement.size()) {
            const QChar n = replacement[i + 1];
            // One digit is taken, so "\12" is group 1 followed by "2". A group that captured
            // nothing adds nothing.
            if (n.isDigit()) {
                out += match.groups.captured(n.digitValue());
                ++i;
                continue;
            }
            if (n == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        // Other backslash pairs stay as typed: "\n" yields a backslash and an "n".
        out += c;
    }
    return out;
}

bool is_match_at(const QString& text, const QString& find_text_, int start, int length, int options) {
    // Searches the whole text from start, not a cut-out piece, so word boundaries see the
    // neighbouring characters.
    const auto m = find_text(text, find_text_, start, options & ~kFindBackwards);
    return m && m->start == start && m->length == length && length > 0;
}

}  // namespace kivo

/*
 * Colours BASIC and assembler text line by line, with no state carried from one line to the next.
 * A grammar's highlightBlock() runs its rules over the line, mostly through apply(), and a later
 * rule overwrites an earlier one where they overlap, so the order of the calls is the order of
 * precedence. Styles and their ready-made formats are parallel lists indexed by the grammar's
 * Style enumerators.
 */
#include "ide/window/highlighters.h"

#include <QStringList>

#include "compiler/core/keywords.h"

namespace kivo {

StyledHighlighter::StyledHighlighter(QTextDocument* document, std::vector<HighlightStyle> styles)
    : QSyntaxHighlighter(document) {
    store_styles(std::move(styles));
}

// The new list must keep the order of the Style enumerators, since rules find their style by
// index. Text already coloured keeps its old formats until rehighlight() runs.
void StyledHighlighter::set_styles(std::vector<HighlightStyle> styles) {
    store_styles(std::move(styles));
    rehighlight();
}

// Only stores them: the constructor cannot highlight yet (the grammar is not built).
void StyledHighlighter::store_styles(std::vector<HighlightStyle> styles) {
    styles_ = std::move(styles);
    // Emptied first so that format i belongs to style i again.
    formats_.clear();
    for (const HighlightStyle& s : styles_) {
        QTextCharFormat f;
        f.setForeground(QColor(QString::fromStdString(s.color)));
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        formats_.push_back(f);
    }
}

QTextCharFormat StyledHighlighter::style_format(int index) const {
    // An index beyond a short list gives a plain format instead of a read past the end.
    return index >= 0 && index < static_cast<int>(formats_.size()) ? formats_[index] : QTextCharFormat();
}

void StyledHighlighter::apply(const QString& text, const QRegularExpression& rule, int style) {
    auto it = rule.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // A capture group leaves the context of a match uncoloured: for "  Loop:" the label rule
        // matches from 0, but only the 5 characters from position 2 are formatted.
        const int group = rule.captureCount() > 0 ? 1 : 0;
        // The start is -1 when the group took no part in the match.
        if (m.capturedStart(group) >= 0) setFormat(m.capturedStart(group), m.capturedLength(group), style_format(style));
    }
}

namespace {

// The word boundaries make the order of the words unimportant: on DECFSZ the alternative DECF
// fails at the closing boundary and the longer word is tried.
QString word_alternatives(const QStringList& words) {
    QStringList escaped;
    for (const QString& w : words) escaped << QRegularExpression::escape(w);
    return "\\b(?:" + escaped.join('|') + ")\\b";
}

QStringList basic_words() {
    QStringList words;
    // The words come from the compiler's table, so a keyword added there is highlighted without a
    // change here.
    for (const Keyword& k : keyword_table()) words << QString::fromLatin1(k.word);
    return words;
}

}  // namespace

// The styles stand in the order of the Style enumerators. The look-behind of the number rule keeps
// the 1 in X1 from counting as a number, while $1F, %101 and 25 do. The closing quote is optional,
// so a string still being typed is coloured to the end of the line.
BasicHighlighter::BasicHighlighter(QTextDocument* document)
    : StyledHighlighter(document, {{"Keyword", "#000080", true, false},
                                   {"Number", "#800000", false, false},
                                   {"String", "#008080", false, false},
                                   {"Comment", "#008000", false, true},
                                   {"Label", "#800080", true, false},
                                   {"Directive", "#808000", true, false}}),
      keyword_rule_(word_alternatives(basic_words()), QRegularExpression::CaseInsensitiveOption),
      number_rule_("(?<![\\w@])(?:\\$[0-9A-Fa-f]+|%[01]+|\\d+)\\b"),
      string_rule_("\"[^\"]*\"?"),
      comment_rule_("(?:'|;|\\bREM\\b).*$", QRegularExpression::CaseInsensitiveOption),
      label_rule_("^\\s*([A-Za-z_][\\w@]*:)"),
      directive_rule_("^\\s*#\\w+") {}

void BasicHighlighter::highlightBlock(const QString& text) {
    apply(text, keyword_rule_, keyword);
    apply(text, number_rule_, number);
    apply(text, label_rule_, label);
    apply(text, directive_rule_, directive);
    // Comes after the word and number rules, so that GOTO 10 inside quotes is coloured as a
    // string.
    apply(text, string_rule_, string);
    // A comment mark inside a quoted text does not start a comment.
    auto it = comment_rule_.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // In PRINT "a;b" one quote stands before the semicolon: an odd count means the string is
        // still open.
        const int quotes = text.left(m.capturedStart()).count('"');
        if (quotes % 2 == 0) {
            setFormat(m.capturedStart(), text.size() - m.capturedStart(), style_format(comment));
            break;
        }
    }
}

// The style order again follows the enumerators. A label has no mark of its own here: any name
// starting in the first column matches.
AsmHighlighter::AsmHighlighter(QTextDocument* document)
    : StyledHighlighter(document, {{"Mnemonic", "#000080", true, false},
                                   {"Number", "#800000", false, false},
                                   {"String", "#008080", false, false},
                                   {"Comment", "#008000", false, true},
                                   {"Label", "#800080", false, false},
                                   {"Directive", "#808000", true, false}}),
      mnemonic_rule_(word_alternatives({"ADDWF", "ANDWF", "CLRF",  "CLRW",   "COMF",  "DECF",   "DECFSZ", "INCF",
                                        "INCFSZ", "IORWF", "MOVF", "MOVWF",  "NOP",   "RLF",    "RRF",    "SUBWF",
                                        "SWAPF", "XORWF", "BCF",   "BSF",    "BTFSC", "BTFSS",  "ADDLW",  "ANDLW",
                                        "CALL",  "CLRWDT", "GOTO", "IORLW",  "MOVLW", "RETFIE", "RETLW",  "RETURN",
                                        "SLEEP", "SUBLW", "XORLW", "MOVFW",  "TSTF",  "SKPZ",   "SKPNZ",  "SKPC",
                                        "SKPNC", "SETC",  "CLRC",  "BZ",     "BNZ",   "BC",     "BNC"}),
                     QRegularExpression::CaseInsensitiveOption),
      number_rule_("(?<![\\w@])(?:0[xX][0-9A-Fa-f]+|\\d+)\\b"),
      string_rule_("\"[^\"]*\"?"),
      comment_rule_(";.*$"),
      label_rule_("^([A-Za-z_?@][\\w@#?]*)"),
      directive_rule_(word_alternatives({"#include", "include", "LIST", "END", "ORG", "EQU", "MACRO", "ENDM", "LOCAL",
                                         "IF", "ELSE", "ENDIF", "IFDEF", "IFNDEF", "WHILE", "ENDW", "CBLOCK",
                                         "ENDC", "DE", "DT", "DW", "__CONFIG", "Variable", "ERROR"}),
                      QRegularExpression::CaseInsensitiveOption) {}

void AsmHighlighter::highlightBlock(const QString& text) {
    // Runs first because the label rule also takes a mnemonic or directive written in the first
    // column; the next two rules then recolour it.
    apply(text, label_rule_, label);
    apply(text, mnemonic_rule_, mnemonic);
    apply(text, directive_rule_, directive);
    apply(text, number_rule_, number);
    apply(text, string_rule_, string);
    // Last, so that words and numbers within a comment take the comment style.
    apply(text, comment_rule_, comment);
}

}  // namespace kivo

// The two highlighting grammars: BASIC for the source editor and the assembler
// text for the assembler listing. Each has a list of named styles; the BASIC
// styles can be changed in the editor options and kept in the style store.
#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <vector>

#include "platform/style_store.h"

namespace kivo {

class StyledHighlighter : public QSyntaxHighlighter {
public:
    StyledHighlighter(QTextDocument* document, std::vector<HighlightStyle> styles);
    const std::vector<HighlightStyle>& styles() const { return styles_; }
    void set_styles(std::vector<HighlightStyle> styles);

protected:
    // The format of the style with this index in styles().
    QTextCharFormat style_format(int index) const;
    // Formats every match of rule with the style; the first capture group when the rule has one.
    void apply(const QString& text, const QRegularExpression& rule, int style);

private:
    std::vector<HighlightStyle> styles_;
    std::vector<QTextCharFormat> formats_;
    void store_styles(std::vector<HighlightStyle> styles);
};

class BasicHighlighter : public StyledHighlighter {
public:
    enum Style { keyword, number, string, comment, label, directive };
    explicit BasicHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    QRegularExpression keyword_rule_, number_rule_, string_rule_, comment_rule_, label_rule_, directive_rule_;
};

class AsmHighlighter : public StyledHighlighter {
public:
    enum Style { mnemonic, number, string, comment, label, directive };
    explicit AsmHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    QRegularExpression mnemonic_rule_, number_rule_, string_rule_, comment_rule_, label_rule_, directive_rule_;
};

}  // namespace kivo

// The editor's options dialog: the colour and font style of each style of the
// BASIC highlighting grammar.
#pragma once

#include <QDialog>

#include <vector>

#include "platform/style_store.h"

class QTableWidget;

namespace kivo {

class EditorOptionsDialog : public QDialog {
public:
    EditorOptionsDialog(QWidget* parent, std::vector<HighlightStyle> styles);
    // The styles as the dialog holds them now.
    const std::vector<HighlightStyle>& styles() const { return styles_; }

private:
    std::vector<HighlightStyle> styles_;
    QTableWidget* table_;
    void fill();
};

}  // namespace kivo

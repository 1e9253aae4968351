// The source editor: a plain-text editor with a gutter of line numbers at its
// left and the right margin drawn at column 80.
#pragma once

#include <QPlainTextEdit>

namespace kivo {

class SourceEditor : public QPlainTextEdit {
public:
    explicit SourceEditor(QWidget* parent);
    static constexpr int kRightMarginColumn = 80;

    // The gutter's width for the current number of lines.
    int gutter_width() const;
    void paint_gutter(QPaintEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* gutter_;
    void update_gutter_width();
    void update_gutter(const QRect& rect, int dy);
};

}  // namespace kivo

// The source editor: a plain-text editor with a gutter of line numbers at its
// left, the right margin drawn at column 80, tab stops at given columns, auto
// indent on Enter, and files dropped on it handed to its owner. The assembler
// listing uses the same view, read-only.
#pragma once

#include <QPlainTextEdit>

#include <functional>
#include <vector>

namespace kivo {

// Tab stops: the columns (1 = the first character) where tabs stop, and the
// width of the stops that follow the last column.
struct TabColumns {
    std::vector<int> columns;
    int default_width = 8;
};

// The editor's and the listing's tab stops.
TabColumns source_tab_columns();   // 5 9 13 ... 61, then every 8
TabColumns listing_tab_columns();  // 8 10 12 ... 24 32, then every 4

// The column (1-based) where a tab typed at `column` stops.
int next_tab_column(const TabColumns& tabs, int column);

class SourceEditor : public QPlainTextEdit {
public:
    explicit SourceEditor(QWidget* parent, TabColumns tabs = source_tab_columns());
    static constexpr int kRightMarginColumn = 80;

    // The right margin's distance from the start of a line: the width of 80 characters.
    qreal right_margin_offset() const;

    // The gutter's width for the current number of lines.
    int gutter_width() const;
    void paint_gutter(QPaintEvent* event);

    // Called with the path of a local file dropped on the editor.
    std::function<void(const QString& path)> on_file_dropped;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* gutter_;
    TabColumns tabs_;
    void update_gutter_width();
    void update_gutter(const QRect& rect, int dy);
    void apply_tab_stops();
    QString file_of_drop(const QDropEvent* event) const;
};

}  // namespace kivo

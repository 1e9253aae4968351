/*
 * Extends the plain-text editor with a line-number strip, tab stops at uneven columns, a margin
 * line, indenting on Enter and file drops. The strip is a child widget that holds no state and
 * calls back into the editor to paint, while the editor's block count, update and resize events
 * keep its width and position in step with the text. Tab stops and strip width both derive from
 * the font, so a font change recomputes both. Drops that carry a local file go to on_file_dropped,
 * and other drops keep the base class's behaviour.
 */
#include "ide/window/source_editor.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextOption>
#include <QUrl>

#include <algorithm>

namespace kivo {

namespace {

// Forwards painting to the editor, which has the protected block geometry that the numbers are
// placed by. The height hint is 0 because resizeEvent sets the real geometry.
class Gutter : public QWidget {
public:
    explicit Gutter(SourceEditor* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->gutter_width(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->paint_gutter(event); }

private:
    SourceEditor* editor_;
};

// Tab stops are laid out up to this column; lines longer than that are rare in BASIC or assembler text.
constexpr int kLastLaidOutColumn = 1024;

// The first local file among the dropped URLs; empty when there is none.
QString dropped_file(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

TabColumns source_tab_columns() { return {{5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57, 61}, 8}; }
TabColumns listing_tab_columns() { return {{8, 10, 12, 14, 16, 18, 20, 22, 24, 32}, 4}; }

// The stop is strictly after the column, so a tab typed on a stop moves to the next one. With the
// source columns, 5 gives 9, 61 gives 61 + (0 / 8 + 1) * 8 = 69, and 70 gives 61 + (9 / 8 + 1) * 8
// = 77. With no columns the count starts from 1.
int next_tab_column(const TabColumns& tabs, int column) {
    for (int c : tabs.columns)
        if (c > column) return c;
    const int last = tabs.columns.empty() ? 1 : tabs.columns.back();
    // A width below 1 would divide by zero or stop the result from growing, and the loop in
    // apply_tab_stops ends only because it grows.
    const int width = std::max(1, tabs.default_width);
    return last + ((column - last) / width + 1) * width;
}

SourceEditor::SourceEditor(QWidget* parent, TabColumns tabs)
    : QPlainTextEdit(parent), gutter_(new Gutter(this)), tabs_(std::move(tabs)) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { update_gutter_width(); });
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) { update_gutter(r, dy); });
    update_gutter_width();
    apply_tab_stops();
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

// The stops in pixels from the start of the line, for the editor's fixed-pitch font.
void SourceEditor::apply_tab_stops() {
    const qreal char_width = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    QList<QTextOption::Tab> stops;
    for (int column = 1; column < kLastLaidOutColumn;) {
        column = next_tab_column(tabs_, column);
        // Columns count from 1 and pixels from 0: the first source stop, column 5, lies four
        // character widths in.
        stops << QTextOption::Tab((column - 1) * char_width, QTextOption::LeftTab);
    }
    // Starts from the document's current option so that its other settings survive the change of
    // tabs.
    QTextOption option = document()->defaultTextOption();
    option.setTabs(stops);
    document()->setDefaultTextOption(option);
}

void SourceEditor::changeEvent(QEvent* event) {
    // The base class handles the event first, and the tab stops and strip width are then measured
    // again.
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        apply_tab_stops();
        update_gutter_width();
    }
}

// Enter starts the new line under the first character of the line above.
void SourceEditor::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries the keypad modifier, so that one is masked out. Enter with Shift,
    // Ctrl or Alt falls through to the base class.
    if (!enter || isReadOnly() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor c = textCursor();
    const QString line = c.block().text();
    qsizetype indent = 0;
    while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t')) ++indent;
    // The indent copied is at most what stands before the caret.
    indent = std::min<qsizetype>(indent, c.positionInBlock());
    // Tabs and blanks are copied as they stand. With four leading blanks and the caret after the
    // second, the new line gets two, and the two behind the caret move down with the rest of the
    // text. A selection is replaced by the break.
    c.insertText("\n" + line.left(indent));
    setTextCursor(c);
    ensureCursorVisible();
}

// The file a drop would open; none on a read-only view.
QString SourceEditor::file_of_drop(const QDropEvent* event) const {
    // The three drag and drop handlers all ask this, so they agree on which drags the editor takes
    // over.
    return isReadOnly() ? QString() : dropped_file(event->mimeData());
}

void SourceEditor::dragEnterEvent(QDragEnterEvent* event) {
    if (file_of_drop(event).isEmpty()) return QPlainTextEdit::dragEnterEvent(event);
    event->acceptProposedAction();
}

void SourceEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (file_of_drop(event).isEmpty()) return QPlainTextEdit::dragMoveEvent(event);
    event->acceptProposedAction();
}

void SourceEditor::dropEvent(QDropEvent* event) {
    const QString path = file_of_drop(event);
    if (path.isEmpty()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    if (on_file_dropped) on_file_dropped(path);
}

int SourceEditor::gutter_width() const {
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void SourceEditor::update_gutter_width() { setViewportMargins(gutter_width(), 0, 0, 0); }

void SourceEditor::update_gutter(const QRect& rect, int dy) {
    // A vertical scroll shifts the pixels already drawn. Otherwise just the band of rows that
    // changed is repainted.
    if (dy != 0)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    if (rect.contains(viewport()->rect())) update_gutter_width();
}

void SourceEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    // The strip fills the space that the viewport's left margin keeps free, so both must use
    // gutter_width().
    gutter_->setGeometry(QRect(cr.left(), cr.top(), gutter_width(), cr.height()));
}

void SourceEditor::paintEvent(QPaintEvent* event) {
    // The text is painted first, so the margin line lies on top of it. The content offset in its
    // position makes it follow horizontal scrolling.
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    // Where column 80 ends as the text is laid out: the font's fractional
    // advance, not its whole-pixel one, which would put the line columns off.
    const qreal x = contentOffset().x() + document()->documentMargin() + right_margin_offset();
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawLine(QPointF(x, 0), QPointF(x, viewport()->height()));
}

qreal SourceEditor::right_margin_offset() const {
    return QFontMetricsF(font()).horizontalAdvance(QString(kRightMarginColumn, QLatin1Char('x')));
}

void SourceEditor::paint_gutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    qreal bottom = top + blockBoundingRect(block).height();
    // Starts at the first visible block and stops below the exposed area, so the cost depends on
    // the rows shown and not on the file's length. Hidden blocks get no number drawn but are still
    // counted.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, static_cast<int>(top), gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(number + 1));
        block = block.next();
        // Each block begins where the one above ended, so the heights must be added up in order,
        // without skipping a block.
        top = bottom;
        bottom = top + blockBoundingRect(block).height();
        ++number;
    }
}

}  // namespace kivo

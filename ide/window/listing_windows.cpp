#include "ide/window/listing_windows.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "ide/window/source_editor.h"

namespace kivo {

namespace {

QFont listing_font() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamilies({"Courier New", f.family()});
    f.setPointSize(10);
    return f;
}

// The part of the screen windows may take (the whole desktop when the
// screen is not known).
QRect screen_area(const QWidget* near) {
    const QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableVirtualGeometry() : QRect(0, 0, 1024, 768);
}

// Room left between a placed listing and the edges of the text area.
constexpr int kPlacementGap = 8;

}  // namespace

ListingWindow::ListingWindow(QWidget* parent, const QString& caption, BoxGeometry geometry, QPlainTextEdit* view)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), geometry_(geometry), view_(view) {
    view_->setParent(this);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setReadOnly(true);
    view_->setFocusPolicy(Qt::ClickFocus);
    view_->setFont(listing_font());
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Stored values come from a file anyone may edit: the window is never
    // larger than the screen, and lies on it.
    const QRect screen = screen_area(parent);
    const int width = std::min(geometry_.width > 0 ? geometry_.width : kDefaultWidth, screen.width());
    const int height = std::min(geometry_.height > 0 ? geometry_.height : kDefaultHeight, screen.height());
    placed_ = geometry_.xpos != 0 || geometry_.ypos != 0;
    if (placed_) {
        // The title bar the window manager adds goes on the screen too.
        const int frame_height = height + style()->pixelMetric(QStyle::PM_TitleBarHeight);
        geometry_.xpos = std::clamp(geometry_.xpos, screen.left(), screen.left() + screen.width() - width);
        geometry_.ypos =
            std::clamp(geometry_.ypos, screen.top(), std::max(screen.top(), screen.top() + screen.height() - frame_height));
    }
    move(geometry_.xpos, geometry_.ypos);
    resize(width, height);
}

void ListingWindow::place_in(const QRect& free_area, Corner corner) {
    if (placed_) return;
    placed_ = true;
    // Before the first showing the window manager's frame is not known yet:
    // room is left for a title bar of the style's height.
    const int title_height = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int frame_height = std::max(frameGeometry().height(), height() + title_height);
    const int top = free_area.top() + kPlacementGap;
    // Below the other listing's title bar at least, so that its title stays in view.
    const int below_title = top + title_height + kPlacementGap;
    const int bottom = free_area.bottom() - frame_height - kPlacementGap;
    const QRect screen = screen_area(parentWidget());
    const int x = std::max(screen.left(), free_area.right() - frameGeometry().width() - kPlacementGap);
    const int y = corner == Corner::top_right ? top : std::max(below_title, bottom);
    move(x, std::clamp(y, screen.top(), std::max(screen.top(), screen.top() + screen.height() - frame_height)));
    record_position();
}

void ListingWindow::record_position() {
    geometry_.xpos = x();
    geometry_.ypos = y();
}

void ListingWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    geometry_.width = width();
    geometry_.height = height();
}

void ListingWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) record_position();
}

void ListingWindow::closeEvent(QCloseEvent* event) {
    if (on_closed) on_closed();
    hide();
    event->accept();
}

AsmListingWindow::AsmListingWindow(QWidget* parent, BoxGeometry geometry)
    : ListingWindow(parent, "Assembler Listing", geometry, new SourceEditor(nullptr, listing_tab_columns())),
      highlighter_(new AsmHighlighter(view().document())) {}

HexListingWindow::HexListingWindow(QWidget* parent, BoxGeometry geometry)
    : ListingWindow(parent, "Hex File Listing", geometry, new QPlainTextEdit) {
    view().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

}  // namespace kivo

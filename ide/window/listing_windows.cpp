#include "ide/window/listing_windows.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ide/window/source_editor.h"

namespace kivo {

namespace {

QFont listing_font() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamilies({"Courier New", f.family()});
    f.setPointSize(10);
    return f;
}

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
    move(geometry_.xpos, geometry_.ypos);
    if (geometry_.width <= 0 || geometry_.height <= 0)
        resize(kDefaultWidth, kDefaultHeight);
    else
        resize(geometry_.width, geometry_.height);
}

void ListingWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    geometry_.width = width();
    geometry_.height = height();
}

void ListingWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        geometry_.xpos = x();
        geometry_.ypos = y();
    }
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

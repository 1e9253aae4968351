// The assembler listing (the generated .asm file, highlighted) and the HEX
// listing (one line per loaded HEX record). Both float above the main window
// and keep their geometry in the settings: the size whenever they are
// resized, the position when they lose activation.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

#include "ide/window/highlighters.h"

namespace kivo {

// The geometry values one listing window keeps in the settings.
struct BoxGeometry {
    int& width;
    int& height;
    int& xpos;
    int& ypos;
};

class ListingWindow : public QWidget {
public:
    // The size a window takes when the settings hold no width or height.
    static constexpr int kDefaultWidth = 560;
    static constexpr int kDefaultHeight = 420;

    // Takes its bounds from the geometry at once, kept within the screen; a
    // width or height of 0 (none stored yet) gives that dimension's default.
    // The window takes ownership of view.
    ListingWindow(QWidget* parent, const QString& caption, BoxGeometry geometry, QPlainTextEdit* view);
    QPlainTextEdit& view() { return *view_; }
    // Before the window is first shown without a stored position (0,0, where it
    // would cover the main window's menus): puts it at the right of free_area
    // (the main window's text area, on the screen), at its top or, for the
    // second listing, at its bottom, so that the two cover each other as
    // little as the area allows.
    enum class Corner { top_right, bottom_right };
    void place_in(const QRect& free_area, Corner corner);
    // Called when the window's close box hides it (the main window unchecks its item).
    std::function<void()> on_closed;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    BoxGeometry geometry_;
    QPlainTextEdit* view_;
    bool placed_ = false;  // a stored position, or placed once

    void record_position();
};

class AsmListingWindow : public ListingWindow {
public:
    AsmListingWindow(QWidget* parent, BoxGeometry geometry);

private:
    AsmHighlighter* highlighter_;
};

class HexListingWindow : public ListingWindow {
public:
    HexListingWindow(QWidget* parent, BoxGeometry geometry);
};

}  // namespace kivo

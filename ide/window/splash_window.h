// The splash window: the program's name across the top, a drawing of a
// 14-bit-core chip beside the line of purpose, and an OK button; shown
// modally at the first activation of the main window and by Help, About.
#pragma once

#include <QDialog>
#include <QPixmap>

namespace kivo {

// The splash window's picture: an 18-pin dual in-line chip seen from above.
QPixmap chip_picture(int width, int height);

class SplashWindow : public QDialog {
public:
    static constexpr int kClientWidth = 456;
    static constexpr int kClientHeight = 397;
    explicit SplashWindow(QWidget* parent);
};

}  // namespace kivo

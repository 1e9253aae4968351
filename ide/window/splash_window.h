// The splash window: the program's name and line of purpose with an OK button;
// shown modally at the first activation of the main window and by Help, About.
#pragma once

#include <QDialog>

namespace kivo {

class SplashWindow : public QDialog {
public:
    explicit SplashWindow(QWidget* parent);
};

}  // namespace kivo

#include "ide/window/splash_window.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

QFont arial(int points, bool bold) {
    QFont f;
    f.setFamilies({"Arial", "Liberation Sans", "DejaVu Sans"});
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle("MORVELIN VORN KIVO");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(456, 397);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("MORVELIN VORN KIVO", this);
    title->setFont(arial(30, true));
    title->setAlignment(Qt::AlignCenter);
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    title->setPalette(red);
    auto* subtitle = new QLabel("BASIC compiler for the 14-bit core devices", this);
    subtitle->setFont(arial(14, true));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setFont(arial(12, true));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(subtitle);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace kivo

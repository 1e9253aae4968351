/*
 * Builds the fixed-size splash dialog and draws its chip picture in code, so no image file is
 * needed. chip_picture derives most of its measures from the width and height it is given, and the
 * constructor places the result beside the subtitle. Picture and dialog are both filled with
 * white, which hides the edge of the pixmap. OK ends the dialog through accept.
 */
#include "ide/window/splash_window.h"

#include "ide/window/user_interface.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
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

// For the 150 by 230 picture of the splash window, pins are 18 long, the body is 114 wide and
// about 212 high, and the pitch is about 23.5. A QPixmap needs the GUI application to exist first.
QPixmap chip_picture(int width, int height) {
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    constexpr int kPinsPerSide = 9;
    const qreal pin_length = width * 0.12;
    const QRectF body(pin_length, height * 0.04, width - 2 * pin_length, height * 0.92);
    const qreal pitch = body.height() / kPinsPerSide;

    // The pins: tinned legs on both long sides.
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(QColor(0xC8, 0xC8, 0xC8));
    for (int i = 0; i < kPinsPerSide; ++i) {
        // A gap of 0.3, a pin of 0.4 and a gap of 0.3 centre each pin in its pitch.
        const qreal y = body.top() + pitch * (i + 0.3);
        // The pins reach a little under the body, which is drawn over them afterwards, so no gap
        // shows at the joint.
        p.drawRect(QRectF(1, y, pin_length + 2, pitch * 0.4));
        p.drawRect(QRectF(body.right() - 2, y, pin_length + 1, pitch * 0.4));
    }

    // The moulded body, with the notch at the top and the dot beside pin 1.
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, QColor(0x30, 0x30, 0x30));
    shade.setColorAt(0.5, QColor(0x18, 0x18, 0x18));
    shade.setColorAt(1, QColor(0x08, 0x08, 0x08));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(body, 4, 4);
    const qreal notch = body.width() * 0.18;
    p.setBrush(Qt::white);
    // Qt counts angles in sixteenths of a degree. Starting at 180 and sweeping 180 gives the lower
    // half of a circle centred on the body's top edge, so the notch cuts into the body alone.
    p.drawChord(QRectF(body.center().x() - notch / 2, body.top() - notch / 2, notch, notch), 180 * 16, 180 * 16);
    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(body.left() + pitch * 0.6, body.top() + pitch * 0.8), pitch * 0.18, pitch * 0.18);

    // The marking, printed along the body.
    p.save();
    p.translate(body.center());
    // After the turn, x runs down the body and y across it, which is why the rectangle below takes
    // the body's height as its width.
    p.rotate(90);
    p.setPen(QColor(0xE8, 0xE8, 0xE8));
    QFont mark = arial(11, true);
    // The pixel size replaces the 11 points, so the marking scales with the picture.
    mark.setPixelSize(static_cast<int>(body.width() * 0.30));
    p.setFont(mark);
    const QRectF along(-body.height() / 2, -body.width() / 2, body.height(), body.width());
    // Trimming the bottom here and the top for the second text moves their centres apart: at a
    // body width of 114, about 14 above the middle and 20 below it.
    p.drawText(along.adjusted(0, 0, 0, -body.width() * 0.25), Qt::AlignCenter, "16F84");
    mark.setPixelSize(static_cast<int>(body.width() * 0.16));
    mark.setBold(false);
    p.setFont(mark);
    p.drawText(along.adjusted(0, body.width() * 0.35, 0, 0), Qt::AlignCenter, "14-bit core");
    p.restore();
    return picture;
}

SplashWindow::SplashWindow(QWidget* parent) : QDialog(parent, tool_dialog_flags()) {
    setWindowTitle("MORVELIN VORN KIVO");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFixedSize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("MORVELIN VORN KIVO", this);
    title->setFont(arial(30, true));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    title->setPalette(red);

    auto* picture = new QLabel(this);
    // The object names let findChild reach the picture and the button, which the class keeps no
    // pointers to.
    picture->setObjectName("picture");
    picture->setPixmap(chip_picture(150, 230));
    auto* subtitle = new QLabel("BASIC compiler for the 14-bit core devices", this);
    subtitle->setFont(arial(14, true));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    auto* middle = new QHBoxLayout;
    middle->addWidget(picture);
    middle->addWidget(subtitle, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setFont(arial(12, true));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(title);
    layout->addLayout(middle, 1);
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace kivo

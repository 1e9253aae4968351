#include "ide/window/source_printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <utility>

#include "ide/window/source_editor.h"

namespace kivo {

namespace {

QString expand_tabs(const QString& line, const TabColumns& tabs) {
    QString out;
    for (const QChar c : line) {
        if (c != '\t') {
            out += c;
            continue;
        }
        const int column = static_cast<int>(out.size()) + 1;
        out += QString(next_tab_column(tabs, column) - column, ' ');
    }
    return out;
}

// Where the piece of a long line that starts at `at` ends: after the last
// blank that still fits, so that words are not split; at the width when the
// piece holds no blank. The piece's length and where the next one starts.
std::pair<qsizetype, qsizetype> next_piece(const QString& line, qsizetype at, int width) {
    if (line.size() - at <= width) return {line.size() - at, line.size()};
    for (qsizetype p = at + width; p > at; --p) {
        if (line[p] != ' ') continue;
        // A blank just past the width ends the piece and is not printed.
        if (p == at + width) return {width, p + 1};
        return {p + 1 - at, p + 1};
    }
    return {width, at + width};
}

}  // namespace

int print_source_text(QPrinter& printer, const QString& text, const PrintHeading& heading, const QFont& font) {
    printer.setColorMode(QPrinter::GrayScale);
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const QFont print_font(font, painter.device());
    painter.setFont(print_font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(print_font, painter.device());
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const qreal line_height = metrics.lineSpacing();
    const qreal char_width = metrics.horizontalAdvance(QLatin1Char('x'));

    const QStringList lines = text.split('\n');
    const int number_digits = static_cast<int>(QString::number(lines.size()).size());
    const qreal text_left = (number_digits + 2) * char_width;
    const int chars_per_line = std::max(1, static_cast<int>((page.width() - text_left) / char_width));
    const qreal body_top = 2 * line_height;
    const qreal body_bottom = page.height() - 2 * line_height;
    const int lines_per_page = std::max(1, static_cast<int>((body_bottom - body_top) / line_height));

    int page_number = 0;
    int printed_on_page = lines_per_page;  // forces the first page's heading
    auto print_line = [&](const QString& number, const QString& body) {
        if (printed_on_page == lines_per_page) {
            if (page_number > 0) printer.newPage();
            ++page_number;
            printed_on_page = 0;
            painter.drawText(QRectF(0, 0, page.width(), line_height), Qt::AlignLeft, heading.file_name);
            painter.drawText(QRectF(0, 0, page.width(), line_height), Qt::AlignRight, heading.date);
            painter.drawLine(QPointF(0, 1.5 * line_height), QPointF(page.width(), 1.5 * line_height));
            painter.drawText(QRectF(0, page.height() - line_height, page.width(), line_height), Qt::AlignHCenter,
                             QString("Page %1").arg(page_number));
        }
        const qreal y = body_top + printed_on_page * line_height;
        if (!number.isEmpty())
            painter.drawText(QRectF(0, y, number_digits * char_width, line_height), Qt::AlignRight, number);
        painter.drawText(QPointF(text_left, y + metrics.ascent()), body);
        ++printed_on_page;
    };

    const TabColumns tabs = source_tab_columns();
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = expand_tabs(lines[i], tabs);
        // A long line goes on over the next printed lines, without a number of
        // its own, broken at a blank where the piece has one.
        qsizetype at = 0;
        do {
            const auto [length, next] = next_piece(line, at, chars_per_line);
            print_line(at == 0 ? QString::number(i + 1) : QString(), line.mid(at, length));
            at = next;
        } while (at < line.size());
    }
    painter.end();
    return page_number;
}

}  // namespace kivo

// Printing the source: black on white, each page headed by the file name and
// the date and footed by its page number, each line with its line number, and
// lines too long for the page wrapped onto the next printed lines (at a blank
// where the piece has one).
#pragma once

#include <QFont>
#include <QString>

class QPrinter;

namespace kivo {

struct PrintHeading {
    QString file_name;  // shown at the top left of every page
    QString date;       // shown at the top right of every page
};

// Prints text (lines split at '\n'; tabs expanded to the editor's tab columns)
// in font. Returns the number of pages printed; 0 when the printer could not start.
int print_source_text(QPrinter& printer, const QString& text, const PrintHeading& heading, const QFont& font);

}  // namespace kivo

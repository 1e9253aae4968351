/*
 * Shows one table row per highlighting style and writes each edit straight into the dialog's own
 * copy of the styles. The widgets are built once from that copy, and their handlers find their
 * style by row number. Cancel does not undo the edits in the copy, so the caller must look at the
 * dialog's result before taking styles().
 */
#include "ide/window/editor_options.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ide/window/user_interface.h"

namespace kivo {

EditorOptionsDialog::EditorOptionsDialog(QWidget* parent, std::vector<HighlightStyle> styles)
    : QDialog(parent), styles_(std::move(styles)), table_(new QTableWidget(this)) {
    setWindowTitle("Editor Options");
    auto* layout = new QVBoxLayout(this);
    table_->setColumnCount(4);
    table_->setHorizontalHeaderLabels({"Style", "Colour", "Bold", "Italic"});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The rows must exist before the columns are measured, or the widths would fit the headings
    // alone.
    fill();
    // Wide enough to show every column, the Bold and Italic boxes included.
    table_->resizeColumnsToContents();
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The horizontal scroll bar is off, so the minimum width has to hold all columns, both frame
    // edges and a vertical scroll bar.
    table_->setMinimumWidth(table_->horizontalHeader()->length() + 2 * table_->frameWidth() +
                            table_->verticalScrollBar()->sizeHint().width());
    resize(sizeHint().width(), 420);
}

// The handlers capture row as an index into styles_, so the vector must not be reordered or
// shortened while the table is in use.
void EditorOptionsDialog::fill() {
    table_->setRowCount(static_cast<int>(styles_.size()));
    for (int row = 0; row < static_cast<int>(styles_.size()); ++row) {
        auto* name = new QTableWidgetItem(QString::fromStdString(styles_[row].name));
        // Enabled without the editable flag, so the style's name cannot be changed in the table.
        name->setFlags(Qt::ItemIsEnabled);
        table_->setItem(row, 0, name);
        auto* colour = new QPushButton(QString::fromStdString(styles_[row].color), table_);
        colour->setStyleSheet("color: " + QString::fromStdString(styles_[row].color));
        connect(colour, &QPushButton::clicked, this, [this, row, colour] {
            QColorDialog chooser(QColor(QString::fromStdString(styles_[row].color)), this);
            keep_above_listings(chooser);
            // Leaving the chooser without accepting keeps the style and its button as they were.
            if (chooser.exec() != QDialog::Accepted) return;
            const QColor c = chooser.selectedColor();
            // QColor::name gives the #rrggbb form, so a colour stored as red and chosen again
            // becomes #ff0000, in the style and on the button.
            styles_[row].color = c.name().toStdString();
            colour->setText(c.name());
            colour->setStyleSheet("color: " + c.name());
        });
        table_->setCellWidget(row, 1, colour);
        auto* bold = new QCheckBox(table_);
        // Set before the handler is connected, so that filling the table does not trigger it.
        bold->setChecked(styles_[row].bold);
        connect(bold, &QCheckBox::toggled, this, [this, row](bool on) { styles_[row].bold = on; });
        table_->setCellWidget(row, 2, bold);
        auto* italic = new QCheckBox(table_);
        italic->setChecked(styles_[row].italic);
        connect(italic, &QCheckBox::toggled, this, [this, row](bool on) { styles_[row].italic = on; });
        table_->setCellWidget(row, 3, italic);
    }
}

}  // namespace kivo

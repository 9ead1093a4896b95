/*
 * Builds the parts that several dialogs have in common: the closing button row, the rows for
 * choosing an option colour, and a plain message box. Colours are set through widget palettes:
 * each helper copies the palette, changes one role and sets the copy back. A colour row is made
 * once by addColourRow and then refreshed by showColourExample, which relies on how the swatch was
 * prepared there.
 */
#include "widgets/DialogParts.h"

#include "core/Weights.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace aw::ui {

DialogButtons addDialogButtons(QDialog* dialog, QBoxLayout* layout, const QString& cancelCaption) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    DialogButtons buttons;
    buttons.ok = new QPushButton(QCoreApplication::translate("DialogParts", "&OK"), dialog);
    buttons.ok->setObjectName(QStringLiteral("cmdOK"));
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(cancelCaption, dialog);
    buttons.cancel->setObjectName(QStringLiteral("cmdAbort"));
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    layout->addLayout(row);
    // Only the cancel button is wired here; "&OK" does nothing until the caller connects it, so a
    // dialog can check its input before it closes.
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

void setBoxBackground(QLineEdit* box, bool editable) {
    QPalette palette = box->palette();
    // The editable colour comes from the application's palette, since an earlier call for a locked
    // box has already overwritten Base in the box's own palette. Button is never changed here, so
    // it can be read from the box itself.
    const QColor background = editable ? QApplication::palette(box).color(QPalette::Active, QPalette::Base)
                                       : palette.color(QPalette::Active, QPalette::Button);
    // All three colour groups get the same colour; otherwise the box would change its look when
    // its window loses the focus or the box is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
    }
    box->setPalette(palette);
}

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The weight doubles as the grid row, so weight 3 fills row 3, columns 0 to 4; the id goes into
// the object names only.
ColourRow addColourRow(QGridLayout* grid, int weight, int id, QLineEdit* box, QWidget* parent) {
    ColourRow row;
    row.caption = new QLabel(core::shownWeightLabel(weight), parent);
    row.caption->setBuddy(box);
    box->setMaximumWidth(100);

    row.swatch = new QLabel(parent);
    row.swatch->setObjectName(QStringLiteral("lblFarbfeld%1").arg(id));
    row.swatch->setFixedSize(40, box->sizeHint().height());
    row.swatch->setFrameShape(QFrame::Box);
    // Without this a label does not paint its Window colour, and the swatch would stay blank in
    // showColourExample.
    row.swatch->setAutoFillBackground(true);

    row.button = new QPushButton(QCoreApplication::translate("DialogParts", "Farbe wählen…"), parent);
    row.button->setObjectName(QStringLiteral("cmdFarbe%1").arg(id));

    row.example = new QLabel(parent);
    row.example->setObjectName(QStringLiteral("lblBeispiel%1").arg(id));
    row.example->setMinimumWidth(200);

    grid->addWidget(row.caption, weight, 0);
    grid->addWidget(box, weight, 1);
    grid->addWidget(row.swatch, weight, 2);
    grid->addWidget(row.button, weight, 3);
    grid->addWidget(row.example, weight, 4);
    return row;
}

void showColourExample(const ColourRow& row, const QString& text, const QColor& colour) {
    row.example->setText(text);
    setTextColour(row.example, colour);
    QPalette palette = row.swatch->palette();
    palette.setColor(QPalette::Window, colour);
    row.swatch->setPalette(palette);
    // The tooltip gives the colour as hexadecimal text; pure red reads "#ff0000".
    row.swatch->setToolTip(colour.name());
}

void showMessageBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Auswahlwerk"), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace aw::ui

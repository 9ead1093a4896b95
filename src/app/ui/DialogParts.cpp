/*
 * Small helpers shared by dialogs: the closing button row, the colours of boxes and labels, and a
 * plain message. The colour helpers change a copy of the widget's palette and set it back, so the
 * other roles keep their colours.
 */
#include "app/ui/DialogParts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace aw::ui {

DialogButtons addDialogButtons(QDialog* dialog, QBoxLayout* layout, const QString& cancelCaption) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    DialogButtons buttons;
    buttons.ok = new QPushButton(QStringLiteral("&OK"), dialog);
    buttons.ok->setObjectName(QStringLiteral("cmdOK"));
    buttons.ok->setDefault(true);
    buttons.cancel = new QPushButton(cancelCaption, dialog);
    buttons.cancel->setObjectName(QStringLiteral("cmdAbort"));
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    layout->addLayout(row);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

void setBoxBackground(QLineEdit* box, bool editable) {
    QPalette palette = box->palette();
    // The editable colour comes from the application's palette, because the box's own Base may
    // still hold the button colour from an earlier call.
    const QColor background = editable ? QApplication::palette(box).color(QPalette::Active, QPalette::Base)
                                       : palette.color(QPalette::Active, QPalette::Button);
    // Qt picks the colour group by the widget's state, so all three are set; otherwise the
    // background would change with focus or disabling.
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

void showMessageBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Auswahlwerk"), text, QMessageBox::Ok, parent);
    // Blocks until the user closes the message.
    box.exec();
}

} // namespace aw::ui

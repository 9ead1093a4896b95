/*
 * Builds a dialog's closing row and returns both buttons, because only the cancel button is
 * connected here and the caller still has to connect the other.
 */
#include "app/ui/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace aw::ui {

DialogButtons addDialogButtons(QDialog* dialog, QBoxLayout* layout, const QString& cancelCaption) {
    auto* row = new QHBoxLayout;
    // The stretch takes the spare width and so pushes the buttons to the right.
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

} // namespace aw::ui

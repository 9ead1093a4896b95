/*
 * Shows a text in a read-only box above a single OK button. The constructor builds the whole
 * window, run() keeps it on the stack and blocks until it is closed, and text() reads back what
 * the box holds.
 */
#include "exchange/ui/ImportSummaryDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace aw::ui {

ImportSummaryDialog::ImportSummaryDialog(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    // No close box: the window ends with "OK".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtMeldung"));
    m_text->setReadOnly(true);
    // Has to follow setReadOnly, which sets these flags itself and would leave selection by mouse
    // only.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The messages break lines with a carriage return and a line feed.
    QString shown = text;
    // "a\r\nb" becomes "a\nb", so text() returns the converted string and not the caller's.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(shown);
    layout->addWidget(m_text);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(640, 400);
}

void ImportSummaryDialog::run(const QString& caption, const QString& text, QWidget* parent) {
    ImportSummaryDialog dialog(caption, text, parent);
    dialog.exec();
}

QString ImportSummaryDialog::text() const {
    return m_text->toPlainText();
}

} // namespace aw::ui

#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace aw::ui {

// The summary of a spreadsheet import: the messages in a text box to read and copy, and "OK".
class ImportSummaryDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportSummaryDialog)

public:
    ImportSummaryDialog(const QString& caption, const QString& text, QWidget* parent = nullptr);

    // Shows the summary modally over the parent.
    static void run(const QString& caption, const QString& text, QWidget* parent);

    QString text() const;

private:
    QPlainTextEdit* m_text = nullptr;
};

} // namespace aw::ui

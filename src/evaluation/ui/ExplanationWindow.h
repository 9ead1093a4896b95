#pragma once

#include "evaluation/Explanation.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace aw::ui {

// "Herleitung": how a vendor's points in a row of the comparison came about, one line per rated
// feature value and the sum; "Kopieren" puts the table on the clipboard as tab-separated text.
class ExplanationWindow final : public QDialog {
    Q_OBJECT

public:
    explicit ExplanationWindow(QWidget* parent = nullptr);

    // Shows the explanation (the window stays open beside the table and shows the next one).
    void showExplanation(const evaluation::Explanation& explanation);
    // The caption above the table: vendor, row and its points of the maximum.
    QString caption() const;
    QTableWidget* table() const { return m_table; }
    // "Kopieren": the table as tab-separated text on the clipboard.
    void copy();
    // "Drucken…" and "Excel-Export": the table as a report or a workbook.
    std::function<void(const core::PlainTable& table)> printRequested;
    std::function<void(const core::PlainTable& table)> exportRequested;

private:
    evaluation::Explanation m_explanation;
    QLabel* m_caption = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace aw::ui

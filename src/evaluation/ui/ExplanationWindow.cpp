/*
 * Shows how a vendor's points came about as a read-only table in a modeless dialog.
 * showExplanation keeps a copy of the explanation and fills the caption and the table from it;
 * copying, printing and exporting go back to that copy and not to the table cells, so they deliver
 * the explanation shown last. Printing and exporting are handed to the owner through two
 * callbacks, while copying goes straight to the clipboard. The window is reused: a further call
 * replaces the content and brings the dialog to the front again.
 */
#include "evaluation/ui/ExplanationWindow.h"

#include "evaluation/ComparisonAnalysis.h"

#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace aw::ui {

namespace {

// Zero-based columns that are right-aligned as numbers. They depend on the column order that
// Explanation::table() delivers, so a column added or moved there has to be matched here.
constexpr int NumberColumns[] = {4, 6, 7, 8};

} // namespace

ExplanationWindow::ExplanationWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHerleitung"));
    setWindowTitle(tr("Herleitung"));
    setModal(false);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblHerleitung"));
    m_caption->setWordWrap(true);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tblHerleitung"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    m_copy = new QPushButton(tr("&Kopieren"), this);
    m_copy->setObjectName(QStringLiteral("cmdKopieren"));
    m_print = new QPushButton(tr("&Drucken…"), this);
    m_print->setObjectName(QStringLiteral("cmdDrucken"));
    m_export = new QPushButton(tr("&Excel-Export"), this);
    m_export->setObjectName(QStringLiteral("cmdExcel"));
    connect(m_print, &QPushButton::clicked, this, [this] {
        // The callback may be unset; the button then does nothing.
        if (printRequested) {
            printRequested(m_explanation.table());
        }
    });
    connect(m_export, &QPushButton::clicked, this, [this] {
        if (exportRequested) {
            exportRequested(m_explanation.table());
        }
    });
    m_close = new QPushButton(tr("&Schließen"), this);
    m_close->setObjectName(QStringLiteral("cmdSchliessen"));
    connect(m_copy, &QPushButton::clicked, this, &ExplanationWindow::copy);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_copy);
    buttons->addWidget(m_print);
    buttons->addWidget(m_export);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(980, 460);
}

QString ExplanationWindow::caption() const {
    return m_caption->text();
}

void ExplanationWindow::showExplanation(const evaluation::Explanation& e) {
    // Kept by value, because the buttons need it after this call has returned.
    m_explanation = e;
    m_caption->setText(e.caption());

    const core::PlainTable content = e.table();
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(content.captions.size()));
    m_table->setHorizontalHeaderLabels(content.captions);
    m_table->setRowCount(static_cast<int>(content.rows.size()));
    for (int r = 0; r < static_cast<int>(content.rows.size()); ++r) {
        const QStringList& cells = content.rows[static_cast<size_t>(r)];
        const bool sum = r == static_cast<int>(content.rows.size()) - 1;
        const bool failed =
            !sum && static_cast<size_t>(r) < e.lines.size() && e.lines[static_cast<size_t>(r)].knockOut;
        // Cells beyond the last caption have no column in the table and are dropped.
        for (int c = 0; c < cells.size() && c < content.captions.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (std::find(std::begin(NumberColumns), std::end(NumberColumns), c) != std::end(NumberColumns)) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (sum) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            if (failed) {
                item->setForeground(QColor(0xC0, 0, 0));
            }
            m_table->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();
    // Wide enough for every column, as far as the screen allows.
    int needed = m_table->verticalHeader()->width() + 2 * m_table->frameWidth() +
                 m_table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_table->columnCount(); ++c) {
        needed += m_table->columnWidth(c);
    }
    const QMargins margins = layout()->contentsMargins();
    needed += margins.left() + margins.right();
    const QScreen* shown = screen();
    const int available = shown ? shown->availableGeometry().width() : needed;
    // Grows to the needed width but does not shrink: at 980 wide, a need of 1200 with 1100
    // available gives 1100, while a need of 700 leaves 980.
    resize(std::max(width(), std::min(needed, available)), height());
    // Raising and activating matter when the window is already open behind another one, where show
    // alone would change nothing.
    show();
    raise();
    activateWindow();
}

void ExplanationWindow::copy() {
    QGuiApplication::clipboard()->setText(m_explanation.text());
}

} // namespace aw::ui

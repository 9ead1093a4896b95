/*
 * Asks the user to pick one of several link lines in a modal dialog. attach() stores a callback in
 * the opener; the callback runs chooseLine(), which fills the list, waits in exec() and reads the
 * current row once the dialog has ended.
 */
#include "catalog/ui/LinkWindow.h"

#include "catalog/LinkOpener.h"
#include "catalog/Memo.h"
#include "core/Twips.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace aw::ui {

namespace {

// A twip is 1/1440 inch, so 6000 by 3600 is about 4.17 by 2.5 inches.
constexpr int windowWidthTwips = 6000;
constexpr int windowHeightTwips = 3600;

} // namespace

LinkWindow::LinkWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLink"));
    setWindowTitle(tr("Links"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstLinks"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_open = new QPushButton(tr("&Öffnen"), this);
    m_open->setObjectName(QStringLiteral("cmdOeffnen"));
    m_open->setDefault(true);
    m_open->setAutoDefault(true);
    m_cancel = new QPushButton(tr("&Abbruch"), this);
    m_cancel->setObjectName(QStringLiteral("cmdAbbruch"));
    // Without auto-default the button does not become the default when it has the focus, so Enter
    // still opens the link.
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_open);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    setFixedSize(core::twipsToPixels(windowWidthTwips), core::twipsToPixels(windowHeightTwips));

    connect(m_open, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The row is made current before accept(), because chooseLine() reads the current row and not
    // the clicked item.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_list->setCurrentItem(item);
        accept();
    });
}

int LinkWindow::chooseLine(const QStringList& lines) {
    m_list->clear();
    m_list->addItems(catalog::sortedLinkLines(lines));
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
    }
    m_list->setFocus();
    const int result = exec();
    hide();
    // With an empty list the current row is -1, so confirming then gives the same result as
    // cancelling.
    return result == QDialog::Accepted ? m_list->currentRow() : -1;
}

void LinkWindow::attach(catalog::LinkOpener& opener) {
    // The guarded pointer lets the opener outlive the window; a call after that returns -1, as if
    // cancelled.
    opener.chooseLine = [window = QPointer<LinkWindow>(this)](const QStringList& lines) {
        return window ? window->chooseLine(lines) : -1;
    };
}

} // namespace aw::ui

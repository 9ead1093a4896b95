/*
 * Shows a ProfileManager in widgets and passes the user's input on to it. Button clicks and Return
 * in the name box run a member function of the state through act(), which then closes the dialog
 * or redraws it with refresh(). Tab, list and name changes have handlers of their own. refresh()
 * writes to the same widgets whose signals report user input, so m_refreshing is set while it runs
 * and those handlers ignore what they hear.
 */
#include "profiles/ui/ProfileManagerDialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace aw::ui {

using profiles::ProfileManager;

namespace {

constexpr int KeyRole = Qt::UserRole;

// Has no default branch, so that a compiler can warn when a new button lacks its name here.
const char* objectNameOf(ProfileManager::Button button) {
    switch (button) {
    case ProfileManager::Erstellen:
        return "cmdErstellen";
    case ProfileManager::Ansehen:
        return "cmdAnsehen";
    case ProfileManager::Bearbeiten:
        return "cmdBearbeiten";
    case ProfileManager::Umbenennen:
        return "cmdUmbenennen";
    case ProfileManager::Kopieren:
        return "cmdKopieren";
    case ProfileManager::Loeschen:
        return "cmdLoeschen";
    case ProfileManager::Abbruch:
        return "cmdAbbruch";
    case ProfileManager::ButtonCount:
        break;
    }
    return "";
}

} // namespace

ProfileManagerDialog::ProfileManagerDialog(ProfileManager& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    // The caption is translated at run time under the context "ProfileManager"; translate() takes
    // the source text as UTF-8 bytes.
    setWindowTitle(
        QCoreApplication::translate("ProfileManager", ProfileManager::caption.toUtf8().constData()));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    for (int tab = 0; tab < ProfileManager::TabCount; ++tab) {
        m_tabs->addTab(ProfileManager::tabCaption(tab));
    }

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstOeffnen"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(320, 220);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtErstellen"));
    m_name->setMaxLength(ProfileManager::MaxNameLength);

    for (int i = 0; i < ProfileManager::ButtonCount; ++i) {
        const auto which = static_cast<ProfileManager::Button>(i);
        auto* button = new QPushButton(ProfileManager::buttonText(which), this);
        button->setObjectName(QString::fromLatin1(objectNameOf(which)));
        // Return in the name box creates; no button should take it as the dialog's default.
        button->setAutoDefault(false);
        // The slot is the enumerator's value, which button() relies on. The array must be full
        // before the layouts below ask for their buttons.
        m_buttons[static_cast<size_t>(i)] = button;
    }

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(button(ProfileManager::Erstellen));
    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addLayout(nameRow);

    auto* right = new QVBoxLayout;
    // The order of this list is the order of the buttons from top to bottom.
    for (auto which : {ProfileManager::Bearbeiten, ProfileManager::Ansehen, ProfileManager::Umbenennen,
                       ProfileManager::Kopieren, ProfileManager::Loeschen}) {
        right->addWidget(button(which));
    }
    right->addStretch(1);
    right->addWidget(button(ProfileManager::Abbruch));

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(body);

    // The signals are connected after the tabs were added, since the first addTab already emits
    // currentChanged and would select a tab in the state.
    connect(m_tabs, &QTabBar::currentChanged, this, &ProfileManagerDialog::tabClicked);
    connect(m_list, &QListWidget::currentRowChanged, this, &ProfileManagerDialog::rowChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ProfileManagerDialog::rowDoubleClicked);
    connect(m_name, &QLineEdit::textChanged, this, &ProfileManagerDialog::nameEdited);
    connect(m_name, &QLineEdit::returnPressed, this, [this] { act(&ProfileManager::create); });
    // Abbruch is not in this table: it goes to reject(), so that the button and Escape take the
    // same path.
    const std::array<std::pair<ProfileManager::Button, void (ProfileManager::*)()>, 6> actions{{
        {ProfileManager::Erstellen, &ProfileManager::create},
        {ProfileManager::Ansehen, &ProfileManager::view},
        {ProfileManager::Bearbeiten, &ProfileManager::edit},
        {ProfileManager::Umbenennen, &ProfileManager::rename},
        {ProfileManager::Kopieren, &ProfileManager::copy},
        {ProfileManager::Loeschen, &ProfileManager::remove},
    }};
    for (const auto& [which, action] : actions) {
        connect(button(which), &QPushButton::clicked, this, [this, action] { act(action); });
    }
    connect(button(ProfileManager::Abbruch), &QPushButton::clicked, this, &ProfileManagerDialog::reject);

    refresh();
}

// Blocks until the dialog is closed. The outcome is in the state, so the result of exec() is not
// used.
void ProfileManagerDialog::run(ProfileManager& state, QWidget* parent) {
    ProfileManagerDialog dialog(state, parent);
    dialog.exec();
}

// Rebuilds everything from the state, in an order that matters: tab visibility before the current
// tab, and the list's lines before its current row.
void ProfileManagerDialog::refresh() {
    m_refreshing = true;
    // Hiding the current tab makes the tab bar move to another one, so the state's tab is set only
    // after this loop.
    for (int tab = 0; tab < ProfileManager::TabCount; ++tab) {
        m_tabs->setTabVisible(tab, m_state.tabVisible(tab));
    }
    m_tabs->setCurrentIndex(m_state.tab());

    // Clearing the list changes its current row. Without the flag rowChanged would pass that on
    // and overwrite the selection that is read below.
    m_list->clear();
    for (const profiles::ProfileEntry& entry : m_state.entries()) {
        auto* item = new QListWidgetItem(entry.name, m_list);
        item->setData(KeyRole, entry.key);
    }
    m_list->setCurrentRow(m_state.selected());

    // Written only when it differs, because setText moves the cursor to the end.
    if (m_name->text() != m_state.name()) {
        m_name->setText(m_state.name());
    }
    m_name->setToolTip(m_state.nameToolTip());
    m_name->setVisible(m_state.nameBoxVisible());
    for (int i = 0; i < ProfileManager::ButtonCount; ++i) {
        const auto which = static_cast<ProfileManager::Button>(i);
        button(which)->setVisible(m_state.visible(which));
        button(which)->setEnabled(m_state.enabled(which));
    }
    m_refreshing = false;
}

// The state is asked after the action whether it has closed; in that case the controls are left as
// they are and the dialog ends as accepted.
void ProfileManagerDialog::act(void (ProfileManager::*action)()) {
    (m_state.*action)();
    if (m_state.closed()) {
        accept();
        return;
    }
    refresh();
}

// The state is told first, so it already knows of the cancelling when exec() returns.
void ProfileManagerDialog::reject() {
    m_state.cancel();
    QDialog::reject();
}

// The tab bar reports -1 when it has no current tab. Another tab means other entries, so the whole
// dialog is redrawn.
void ProfileManagerDialog::tabClicked(int index) {
    if (m_refreshing || index < 0) {
        return;
    }
    m_state.selectTab(index);
    refresh();
}

// Only records the row, where -1 means none. A refresh() here would delete and recreate the lines
// while the list is still reporting the change.
void ProfileManagerDialog::rowChanged(int row) {
    if (!m_refreshing) {
        m_state.select(row);
    }
}

// The state knows a line by its row, so the rows of the list must match the order of entries(), as
// refresh() lays them out.
void ProfileManagerDialog::rowDoubleClicked(QListWidgetItem* item) {
    m_state.doubleClick(m_list->row(item));
    if (m_state.closed()) {
        accept();
    }
}

// textChanged also fires for setText, so the flag keeps refresh() from sending the state its own
// name back.
void ProfileManagerDialog::nameEdited(const QString& text) {
    if (!m_refreshing) {
        m_state.setName(text);
    }
}

} // namespace aw::ui

/*
 * Shows a ProfileSelection as a dialog with one group for opening and one for creating. The
 * handlers pass the input to the state and then call sync(), which brings the controls up to date
 * or ends the dialog once the state is closed. The lines are filled once, in the constructor, and
 * are matched to the state's entries by row number from then on. While sync() writes to the lists
 * and the check box their signals are blocked, so its own writes don't come back as input.
 */
#include "profiles/ui/ProfileSelectionDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace aw::ui {

namespace {

constexpr int KeyRole = Qt::UserRole;

// Hands the widget back with its own type, so that creating, naming and storing it fit into one
// statement.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void apply(QWidget* widget, profiles::ControlState state) {
    widget->setVisible(state.visible);
    widget->setEnabled(state.enabled);
}

} // namespace

ProfileSelectionDialog::ProfileSelectionDialog(profiles::ProfileSelection& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("frmBezeichnung"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint: it follows when sync() shows or hides controls, and the
    // user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_frmOeffnen = named(new QGroupBox(this), "frmOeffnen");
    auto* open = new QGridLayout(m_frmOeffnen);
    m_lstOeffnen = named(new QListWidget(m_frmOeffnen), "lstOeffnen");
    m_lstMulti = named(new QListWidget(m_frmOeffnen), "lstMulti");
    for (QListWidget* list : {m_lstOeffnen, m_lstMulti}) {
        list->setFixedSize(320, 200);
        // The multiple-choice list lies over the single-choice one.
        open->addWidget(list, 0, 0, 1, 4);
    }
    m_lstOeffnen->setSelectionMode(QAbstractItemView::SingleSelection);
    // Here the ticks are the choice, so a highlighted line would have no meaning.
    m_lstMulti->setSelectionMode(QAbstractItemView::NoSelection);
    m_chkAlle = named(new QCheckBox(tr("All&e auswählen"), m_frmOeffnen), "chkAlle");
    open->addWidget(m_chkAlle, 1, 0, 1, 4);
    m_cmdOeffnen = named(new QPushButton(tr("&OK"), m_frmOeffnen), "cmdOeffnen");
    m_cmdImport = named(new QPushButton(tr("&Import"), m_frmOeffnen), "cmdImport");
    m_cmdLoeschen = named(new QPushButton(tr("&Löschen"), m_frmOeffnen), "cmdLoeschen");
    m_cmdAbbruch = named(new QPushButton(tr("&Abbruch"), m_frmOeffnen), "cmdAbbruch");
    open->setColumnStretch(0, 1);
    // OK and Import share one grid cell; sync() sets the visibility of each from the state.
    open->addWidget(m_cmdOeffnen, 2, 1);
    open->addWidget(m_cmdImport, 2, 1);
    open->addWidget(m_cmdLoeschen, 2, 2);
    open->addWidget(m_cmdAbbruch, 2, 3);
    layout->addWidget(m_frmOeffnen);

    m_frmErstellen = named(new QGroupBox(this), "frmErstellen");
    auto* create = new QGridLayout(m_frmErstellen);
    m_txtErstellen = named(new QLineEdit(m_frmErstellen), "txtErstellen");
    m_txtErstellen->setMaxLength(profiles::ProfileSelection::MaxNameLength);
    m_cmdErstellen = named(new QPushButton(m_frmErstellen), "cmdErstellen");
    // As the default button it is pressed by Return in the name box. Return on a list doesn't get
    // that far, because eventFilter takes it.
    m_cmdErstellen->setDefault(true);
    m_lblStrgInfo =
        named(new QLabel(QCoreApplication::translate(
                             "ProfileSelection", profiles::ProfileSelection::hintText.toUtf8().constData()),
                         m_frmErstellen),
              "lblStrgInfo");
    m_lblStrgInfo->setWordWrap(true);
    create->addWidget(m_txtErstellen, 0, 0);
    create->addWidget(m_cmdErstellen, 0, 1);
    create->addWidget(m_lblStrgInfo, 1, 0, 1, 2);
    layout->addWidget(m_frmErstellen);

    connect(m_lstOeffnen, &QListWidget::currentRowChanged, this, [this](int row) {
        m_state.select(row);
        sync();
    });
    connect(m_lstOeffnen, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_state.doubleClick(m_lstOeffnen->row(item));
        sync();
    });
    // Fires for any change to an item, so sync() must block it while it sets the ticks; otherwise
    // each tick it sets would call setTicked and sync() again.
    connect(m_lstMulti, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_state.setTicked(m_lstMulti->row(item), item->checkState() == Qt::Checked);
        sync();
    });
    // clicked comes from the user only, whereas toggled would also follow setChecked.
    connect(m_chkAlle, &QCheckBox::clicked, this, [this](bool checked) {
        m_state.setAllTicked(checked);
        sync();
    });
    connect(m_cmdOeffnen, &QPushButton::clicked, this, [this] {
        m_state.ok();
        sync();
    });
    connect(m_cmdImport, &QPushButton::clicked, this, [this] {
        m_state.importClicked();
        sync();
    });
    connect(m_cmdAbbruch, &QPushButton::clicked, this, &ProfileSelectionDialog::reject);
    // textEdited is not emitted by setText, so sync() can write the name without blocking signals.
    connect(m_txtErstellen, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_state.setName(text);
        sync();
    });
    connect(m_cmdErstellen, &QPushButton::clicked, this, [this] {
        m_state.create();
        sync();
    });

    m_lstOeffnen->installEventFilter(this);
    m_lstMulti->installEventFilter(this);

    // The lines must exist before sync() sets the current row or the ticks on them.
    fillLists();
    sync();
    // The name box takes the focus only if it can be used; otherwise it goes to the list that is
    // in use.
    if (m_state.nameBox().visible && m_state.nameBox().enabled) {
        m_txtErstellen->setFocus();
    } else {
        (m_state.multiple() ? m_lstMulti : m_lstOeffnen)->setFocus();
    }
}

// The state can be closed as soon as the constructor has run, and exec() would then open a dialog
// that nothing is waiting for. A state still open at the end is cancelled.
void ProfileSelectionDialog::run(profiles::ProfileSelection& state, QWidget* parent) {
    ProfileSelectionDialog dialog(state, parent);
    if (!state.closed()) {
        dialog.exec();
    }
    if (!state.closed()) {
        state.cancel();
    }
}

bool ProfileSelectionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_lstOeffnen || watched == m_lstMulti)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_lstMulti) {
                m_state.ok();
            } else if (m_lstOeffnen->currentRow() >= 0) {
                m_state.doubleClick(m_lstOeffnen->currentRow());
            }
            // The key is consumed even when no line is current. Passed on, it would reach the
            // dialog and press the default button, which creates a profile.
            sync();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Doesn't call the base class: sync() ends the dialog through done() once the state is closed,
// with Rejected if it reports itself cancelled.
void ProfileSelectionDialog::reject() {
    m_state.cancel();
    sync();
}

// Empties both lists and fills the one in use. Signals are blocked because adding lines and
// setting flags would report changes to the state.
void ProfileSelectionDialog::fillLists() {
    const QSignalBlocker blockSingle(m_lstOeffnen);
    const QSignalBlocker blockMulti(m_lstMulti);
    QListWidget* list = m_state.multiple() ? m_lstMulti : m_lstOeffnen;
    m_lstOeffnen->clear();
    m_lstMulti->clear();
    for (const profiles::SelectionEntry& entry : m_state.entries()) {
        auto* item = new QListWidgetItem(entry.name, list);
        item->setData(KeyRole, entry.key);
        if (m_state.multiple()) {
            // Without the selectable flag a line can only be ticked. Its box appears when sync()
            // first sets a check state.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
    }
}

void ProfileSelectionDialog::sync() {
    // Comes first, so a closed state is asked for nothing but its result.
    if (m_state.closed()) {
        done(m_state.cancelled() ? QDialog::Rejected : QDialog::Accepted);
        return;
    }
    setWindowTitle(m_state.caption());
    m_lstOeffnen->setVisible(!m_state.multiple());
    m_lstMulti->setVisible(m_state.multiple());
    {
        // The blockers last for this block only; the current row, the ticks and the "all" box are
        // written under them.
        const QSignalBlocker blockSingle(m_lstOeffnen);
        const QSignalBlocker blockMulti(m_lstMulti);
        const QSignalBlocker blockAll(m_chkAlle);
        if (m_state.multiple()) {
            const auto& entries = m_state.entries();
            // Limited by both counts, so a difference between list and entries can't lead to a row
            // outside either.
            for (int row = 0; row < m_lstMulti->count() && row < static_cast<int>(entries.size()); ++row) {
                m_lstMulti->item(row)->setCheckState(
                    entries[static_cast<size_t>(row)].ticked ? Qt::Checked : Qt::Unchecked);
            }
        } else {
            m_lstOeffnen->setCurrentRow(m_state.selectedIndex());
        }
        m_chkAlle->setChecked(m_state.allTicked());
    }
    apply(m_chkAlle, m_state.allBox());
    apply(m_lblStrgInfo, m_state.hint());
    apply(m_cmdOeffnen, m_state.okButton());
    apply(m_cmdImport, m_state.importButton());
    apply(m_cmdLoeschen, m_state.deleteButton());
    apply(m_txtErstellen, m_state.nameBox());
    apply(m_cmdErstellen, m_state.createButton());
    m_cmdErstellen->setText(m_state.createCaption());
    m_txtErstellen->setToolTip(m_state.nameToolTip());
    // Rewriting an equal text would move the cursor to the end: someone typing in the middle of a
    // name would be thrown there after each letter.
    if (m_txtErstellen->text() != m_state.name()) {
        m_txtErstellen->setText(m_state.name());
    }
}

} // namespace aw::ui

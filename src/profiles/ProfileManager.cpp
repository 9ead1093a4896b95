/*
 * Holds the state and rules of a dialog for managing profiles, while the view itself is supplied
 * as the show callback. Opening resets the result, selects a tab and runs the callback; during it
 * the view calls back into the action methods. Selecting a tab sets the profile source, then the
 * button visibility, then loads the list, and later actions work on that source. Creating,
 * editing, viewing and cancelling end in close, which completes the result for the caller, whereas
 * renaming, copying and deleting reload the list and leave the dialog open.
 */
#include "profiles/ProfileManager.h"

#include "base/Guard.h"
#include "session/ProjectSession.h"

#include <QCoreApplication>

namespace aw::profiles {

namespace {

const char* const DoItLocation = "frmProfileVerwalten.ProfileVerwaltenDoIt";
const char* const RenameLocation = "frmProfileVerwalten.cmdUmbenennen_Click";
const char* const CopyLocation = "frmProfileVerwalten.cmdKopieren_Click";

} // namespace

const QString ProfileManager::caption =
    QString::fromUtf8(QT_TRANSLATE_NOOP("ProfileManager", "Profile verwalten"));

QString ProfileManager::tabCaption(int tab) {
    // The order must match the Tab enumeration, since the tab number is the index. The texts are
    // only marked here and translated on each call, so a change of language takes effect.
    static constexpr std::array<const char*, TabCount> captions{
        QT_TRANSLATE_NOOP("ProfileManager", "An&forderungsprofile"),
        QT_TRANSLATE_NOOP("ProfileManager", "Leis&tungsprofile"),
        QT_TRANSLATE_NOOP("ProfileManager", "&GAP-Profil 1"),
        QT_TRANSLATE_NOOP("ProfileManager", "GAP-&Profil 2")};
    return tab >= 0 && tab < TabCount
               ? QCoreApplication::translate("ProfileManager", captions[static_cast<size_t>(tab)])
               : QString();
}

QString ProfileManager::buttonText(Button button) {
    // The order must match the Button enumeration, since the button value is the index.
    static constexpr std::array<const char*, ButtonCount> texts{
        QT_TRANSLATE_NOOP("ProfileManager", "&Erstellen"),
        QT_TRANSLATE_NOOP("ProfileManager", "An&sehen"),
        QT_TRANSLATE_NOOP("ProfileManager", "&Bearbeiten"),
        QT_TRANSLATE_NOOP("ProfileManager", "&Umbenennen"),
        QT_TRANSLATE_NOOP("ProfileManager", "&Kopieren"),
        QT_TRANSLATE_NOOP("ProfileManager", "&Löschen"),
        QT_TRANSLATE_NOOP("ProfileManager", "&Abbruch")};
    return button >= 0 && button < ButtonCount
               ? QCoreApplication::translate("ProfileManager", texts[static_cast<size_t>(button)])
               : QString();
}

// Both GAP tabs are switched together. selectTab does not consult this.
bool ProfileManager::tabVisible(int tab) const {
    return tab == Requirements || tab == Performance || ((tab == Gap1 || tab == Gap2) && gapTabsVisible);
}

ProfileManager::Result ProfileManager::ProfileVerwaltenDoIt(int requestedMode) {
    // The object is reused, so the outcome of the previous opening must go first; an invalid mode
    // then returns a plain cancelled result.
    m_closed = false;
    m_result = Result{};
    if (!selectTab(requestedMode)) {
        return m_result;
    }
    base::guarded(m_session.errors, DoItLocation, [&] {
        if (show) {
            show(*this);
        }
    });
    // Reached when the callback returned without an action closing the dialog, or when there is no
    // callback. Going through close also records the tab and profile type, so a cancelled result
    // still tells where the user was.
    if (!m_closed) {
        close(Result::Cancelled);
    }
    return m_result;
}

void ProfileManager::ExcelLeer_loeschen() {
    base::guarded(m_session.errors, "frmProfileVerwalten.ExcelLeer_loeschen",
                  [&] { ProfileStore::removeExcelExportLeer(m_session.projectDb()); });
}

// The source must be set before fill, which lists from it, and m_tab before arrange, which reads
// it. An unknown tab changes none of this state. The requirement tab leaves profileType alone, so
// the result carries the type of the last performance tab.
bool ProfileManager::selectTab(int tab) {
    switch (tab) {
    case Requirements:
        m_source = ProfileSource::requirements();
        break;
    case Performance:
        // Must run before the list is loaded, or the temporary profile could appear in it.
        ExcelLeer_loeschen();
        profileType = VendorProfile;
        m_source = ProfileSource::performance(profileType);
        break;
    case Gap1:
        profileType = ActualStateSystem;
        m_source = ProfileSource::performance(profileType);
        break;
    case Gap2:
        profileType = ActualStateOrganisation;
        m_source = ProfileSource::performance(profileType);
        break;
    default:
        m_session.errors.intShowError(
            0, QCoreApplication::translate("ProfileManager", "Falscher Wert für mintModus."),
            QString::fromLatin1(DoItLocation));
        return false;
    }
    m_tab = tab;
    arrange();
    base::guarded(m_session.errors, "frmProfileVerwalten.SSTab1_Click", [&] { fill(); });
    return true;
}

// Sets visibility only; fill decides what is enabled. With performanceManageable off, the
// performance tab shows just "An&sehen" and "&Abbruch". The GAP tabs have no copy button, as a
// copy would add a second profile to a tab meant for one.
void ProfileManager::arrange() {
    const bool performance = m_tab == Performance;
    const bool gap = m_tab == Gap1 || m_tab == Gap2;
    const bool manage = !performance || performanceManageable;
    m_visible[Erstellen] = manage;
    m_visible[Ansehen] = performance;
    m_visible[Bearbeiten] = manage;
    m_visible[Loeschen] = manage;
    m_visible[Umbenennen] = manage;
    m_visible[Kopieren] = manage && !gap;
    m_visible[Abbruch] = true;
    if (m_tab == Requirements) {
        m_nameToolTip = QCoreApplication::translate(
            "ProfileManager", "Vergeben Sie hier eine aussagekräftige Bezeichnung für Ihr "
                              "Anforderungsprofil.");
    } else if (gap) {
        m_nameToolTip = QCoreApplication::translate(
            "ProfileManager", "Vergeben Sie hier eine aussagekräftige Bezeichnung für Ihr Profil.");
    } else {
        m_nameToolTip =
            manage ? QCoreApplication::translate("ProfileManager",
                                                 "Geben Sie hier den Produktnamen, ggf. Firmennamen an.")
                   : QString();
    }
}

// Everything is reset before the database is read, so a failing query leaves an empty list with
// the buttons that need a profile disabled, not the entries of the previous tab.
void ProfileManager::fill() {
    const bool gap = m_tab == Gap1 || m_tab == Gap2;
    m_entries.clear();
    m_selected = -1;
    m_name.clear();
    m_enabled.fill(false);
    m_enabled[Ansehen] = true;
    m_enabled[Abbruch] = true;
    // Until the list is known a GAP tab must not offer a second profile.
    m_enabled[Erstellen] = !gap;

    m_entries = ProfileStore::list(m_session.projectDb(), m_source);
    const bool any = !m_entries.empty();
    // The first profile is preselected, so after each reload the selection returns to the top.
    m_selected = any ? 0 : -1;
    m_enabled[Bearbeiten] = any;
    m_enabled[Loeschen] = any;
    m_enabled[Kopieren] = any;
    m_enabled[Umbenennen] = any;
    // Each GAP tab holds at most one profile.
    m_enabled[Erstellen] = !(gap && any);
}

// Cuts silently, unlike askName, which tells the user.
void ProfileManager::setName(const QString& name) {
    m_name = name.left(MaxNameLength);
}

// An index outside the list is ignored and the old selection stays.
void ProfileManager::select(int index) {
    if (index >= 0 && index < static_cast<int>(m_entries.size())) {
        m_selected = index;
    }
}

// The pointer refers into m_entries and becomes invalid when fill replaces the list.
const ProfileEntry* ProfileManager::current() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_entries.size())) {
        return nullptr;
    }
    return &m_entries[static_cast<size_t>(m_selected)];
}

// Leaves key and name alone, so pick has to set them. For example, closing on Gap2 records tab 3
// and workspace mode 1.
void ProfileManager::close(Result::Kind kind) {
    m_result.kind = kind;
    m_result.tab = m_tab;
    m_result.profileType = profileType;
    m_result.workspaceMode = m_tab == Requirements ? 0 : 1;
    m_closed = true;
}

void ProfileManager::pick(qint64 key, const QString& name) {
    m_result.key = key;
    m_result.name = name;
    close(Result::Picked);
}

void ProfileManager::create() {
    if (!usable(Erstellen)) {
        return;
    }
    // A name of blanks alone is refused and the dialog stays open. Otherwise the name is passed on
    // as typed, blanks at the ends included.
    if (m_name.trimmed().isEmpty()) {
        m_session.ui.message(
            QCoreApplication::translate("ProfileManager", "Sie müssen eine Bezeichnung angeben."),
            base::MessageIcon::Warning);
        return;
    }
    base::guarded(m_session.errors, "frmProfileVerwalten.cmdErstellen_Click", [&] {
        // The dialog closes only after the profile exists; if creating it throws, pick is not
        // reached.
        const qint64 key = ProfileStore::create(m_session.projectDb(), m_source, m_name);
        pick(key, m_name);
    });
}

// Changes nothing in the project: it hands the selected profile to the caller as the result.
void ProfileManager::edit() {
    if (!usable(Bearbeiten)) {
        return;
    }
    if (const ProfileEntry* entry = current()) {
        pick(entry->key, entry->name);
    }
}

// The index is checked here because select would ignore a bad one, and edit would then pick the
// profile selected before.
void ProfileManager::doubleClick(int index) {
    // Picking a profile is editing it: where editing is not offered, a double click does nothing.
    if (!usable(Bearbeiten) || index < 0 || index >= static_cast<int>(m_entries.size())) {
        return;
    }
    select(index);
    edit();
}

// Viewing concerns the tab as a whole, so no profile key is put into the result.
void ProfileManager::view() {
    if (usable(Ansehen)) {
        close(Result::View);
    }
}

void ProfileManager::cancel() {
    close(Result::Cancelled);
}

// A name of 251 characters brings the message and loses its last one. Callers take an empty answer
// as a request to do nothing.
QString ProfileManager::askName(const QString& prompt, const QString& title) {
    const ProfileEntry* entry = current();
    QString answer = m_session.ui.inputText(prompt, title, entry ? entry->name : QString());
    if (answer.size() > MaxNameLength) {
        m_session.ui.message(
            QCoreApplication::translate(
                "ProfileManager",
                "Maximale Länge von 250 überschritten. Die Bezeichnung wird entsprechend gekürzt."),
            base::MessageIcon::Warning);
        answer.truncate(MaxNameLength);
    }
    return answer;
}

void ProfileManager::recordNotFound(const char* location) {
    m_session.errors.intShowError(0, QCoreApplication::translate("ProfileManager", "Satz nicht gefunden"),
                                  QString::fromLatin1(location));
}

void ProfileManager::rename() {
    const ProfileEntry* entry = current();
    if (!usable(Umbenennen) || entry == nullptr) {
        return;
    }
    // Copied so that the work below does not depend on entry, which fill invalidates.
    const qint64 key = entry->key;
    base::guarded(m_session.errors, RenameLocation, [&] {
        const QString answer = askName(
            QCoreApplication::translate("ProfileManager", "Bitte geben Sie eine neue Bezeichnung ein: "),
            QCoreApplication::translate("ProfileManager", "Umbenennen"));
        if (answer.isEmpty()) {
            return;
        }
        // False means that no record had this key. The list is then left as it was.
        if (!ProfileStore::rename(m_session.projectDb(), m_source, key, answer)) {
            recordNotFound(RenameLocation);
            return;
        }
        fill();
    });
}

void ProfileManager::copy() {
    const ProfileEntry* entry = current();
    if (!usable(Kopieren) || entry == nullptr) {
        return;
    }
    const qint64 key = entry->key;
    base::guarded(m_session.errors, CopyLocation, [&] {
        const QString answer =
            askName(QCoreApplication::translate("ProfileManager",
                                                "Bitte geben Sie eine Bezeichnung für das neue Profil ein: "),
                    QCoreApplication::translate("ProfileManager", "Kopieren"));
        if (answer.isEmpty()) {
            return;
        }
        // A negative result means the source profile was not found. The new key is not kept, so
        // the copy is not selected after the reload.
        if (ProfileStore::copy(m_session.projectDb(), m_source, key, answer) < 0) {
            recordNotFound(CopyLocation);
            return;
        }
        fill();
    });
}

void ProfileManager::remove() {
    const ProfileEntry* entry = current();
    if (!usable(Loeschen) || entry == nullptr) {
        return;
    }
    const qint64 key = entry->key;
    base::guarded(m_session.errors, "frmProfileVerwalten.cmdLoeschen_Click", [&] {
        // Nothing is deleted without a yes.
        if (!m_session.ui.question(
                QCoreApplication::translate("ProfileManager", "Anforderung zum Löschen: Sind Sie sicher?"))) {
            return;
        }
        ProfileStore::remove(m_session.projectDb(), m_source, key);
        // On a GAP tab the reload also enables "&Erstellen" again once the list is empty.
        fill();
    });
}

} // namespace aw::profiles

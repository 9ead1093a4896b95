/*
 * Lets the user choose one profile, tick several or create a new one, depending on the requested
 * mode. A call to chooseProfile sets up the controls for the mode, loads the list and runs the
 * show callback, in which the view calls the action methods; an export for vendors creates its
 * profile without the view. The actions record their outcome in m_closed, m_cancelled and the
 * chosen key and name, from which chooseProfile forms its return value. Ticks are kept after the
 * call so that the caller can ask about single profiles.
 */
#include "profiles/ProfileSelection.h"

#include "base/Guard.h"
#include "session/ProjectSession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace aw::profiles {

namespace {

constexpr const char* location = "frmBezeichnung.BezeichnungDoIt";

bool isTicked(const SelectionEntry& e) {
    return e.ticked;
}

// The proposal for a profile filled from a workbook: its file name up to the first ".".
QString nameOfWorkbook(const QString& path) {
    // "Angebot.v2.xlsx" gives "Angebot"; a name without a dot is kept whole.
    const QString file = QFileInfo(path).fileName();
    const qsizetype dot = file.indexOf(QLatin1Char('.'));
    return dot < 0 ? file : file.left(dot);
}

} // namespace

const QString ProfileSelection::hintText = QString::fromUtf8(QT_TRANSLATE_NOOP(
    "ProfileSelection", "Zur Auswahl bitte die Leistungsprofile einzeln anklicken oder \"Alle auswählen\"."));

// Returns the chosen key, or in the multiple-choice modes the number of ticked profiles, whose
// keys are then tested with PruefeInListeEnthalten. -1 stands for cancelling, an unknown mode or a
// failure, and profileName then keeps its old value.
qint64 ProfileSelection::chooseProfile(store::Database& dbDatenbank, int requestedMode,
                                       QString& profileName) {
    m_closed = false;
    m_cancelled = false;
    m_chosenKey = -1;
    m_chosenName.clear();
    m_takenName.clear();
    if (!configure(requestedMode)) {
        m_session.errors.intShowError(
            0, QCoreApplication::translate("ProfileSelection", "Falscher Wert für mintModus."),
            QString::fromLatin1(location));
        return -1;
    }
    m_db = &dbDatenbank;
    // The pointer is valid only during this call; the guard clears it on every way out, and
    // createProfile refuses to work without it.
    const auto release = qScopeGuard([this] { m_db = nullptr; });
    if (base::guarded(m_session.errors, location, [this] { fill(); }) != 0) {
        return -1;
    }
    // Creating by button needs a name, so the button follows the name box, which only the
    // ImportTarget mode enables.
    m_createButton.enabled = m_nameBox.enabled;

    if (m_session.vendorWorkbookExport) {
        // The name must be set after fill, which clears it. createProfile is called directly
        // because create would depend on the button being enabled.
        setName(ExcelExportLeer);
        createProfile();
    } else {
        if (m_session.profileImportRunning) {
            // An explicitly given file name takes precedence over the session's workbook.
            setName(nameOfWorkbook(importFileName.isEmpty() ? m_session.importWorkbook : importFileName));
        }
        if (show) {
            show(*this);
        } else {
            cancel();
        }
    }

    // A view that returns without a choice counts as cancelled too, and so does a profile that
    // could not be created.
    if (!m_closed || m_cancelled) {
        return -1;
    }
    if (m_multiple) {
        profileName.clear();
        return std::count_if(m_multi.begin(), m_multi.end(), isTicked);
    }
    profileName = m_chosenName;
    return m_chosenKey;
}

// Starts from common defaults so that nothing set for an earlier mode remains, then each case
// changes what differs. The buttons that depend on the list are enabled later by fill.
bool ProfileSelection::configure(int requestedMode) {
    m_mode = requestedMode;
    m_multiple = false;
    m_allBox = {};
    m_hint = {};
    m_allTicked = false;
    m_deleteButton = {false, false};
    m_nameToolTip.clear();
    m_createCaption = QCoreApplication::translate("ProfileSelection", "&Erstellen");
    m_nameBox = {true, false};
    m_createButton = {true, false};
    m_okButton = {true, false};
    m_importButton = {false, false};
    switch (requestedMode) {
    case SelectionMode::EvaluationRequirement:
        m_caption = QCoreApplication::translate("ProfileSelection", "Auswahl des Anforderungsprofils");
        m_source = ProfileSource::requirements();
        break;
    case SelectionMode::VendorFileImport:
        m_caption = QCoreApplication::translate("ProfileSelection", "Leistungsprofil importieren");
        m_source = ProfileSource::performance(VendorProfile);
        m_okButton.visible = false;
        m_importButton.visible = true;
        break;
    case SelectionMode::VendorRequirement:
        m_caption =
            QCoreApplication::translate("ProfileSelection", "Anforderungsprofil für die Anbieterversion");
        m_source = ProfileSource::requirements();
        break;
    case SelectionMode::VendorPerformance:
        m_caption =
            QCoreApplication::translate("ProfileSelection", "Leistungsprofil für die Anbieterversion");
        m_source = ProfileSource::performance(VendorProfile);
        break;
    case SelectionMode::GapProfiles:
    case SelectionMode::ComparisonProfiles:
        m_caption = QCoreApplication::translate("ProfileSelection", "Auswahl der Leistungsprofile");
        m_source = ProfileSource::performance(VendorProfile);
        // Makes fill and the actions use the list with ticks; creating by name is not offered
        // here.
        m_multiple = true;
        m_nameBox = {};
        m_createButton = {};
        m_allBox = {true, true};
        m_hint = {true, true};
        break;
    case SelectionMode::ImportTarget:
        m_caption = QCoreApplication::translate("ProfileSelection", "Leistungsprofil Importieren");
        // An import always fills a vendor's performance profile, whatever was shown before.
        m_source = ProfileSource::performance(VendorProfile);
        m_nameBox = {true, true};
        m_nameToolTip = QCoreApplication::translate(
            "ProfileSelection", "Vergeben Sie hier eine aussagekräftige Bezeichnung für Ihr "
                                "Leistungsprofil.");
        m_createCaption = QCoreApplication::translate("ProfileSelection", "&Importieren");
        m_okButton.visible = false;
        break;
    default:
        return false;
    }
    return true;
}

void ProfileSelection::fill() {
    m_name.clear();
    // Only the list in use is refilled: the ticks of the multiple-choice list must outlive the
    // single choice of the requirement profile that follows it.
    std::vector<SelectionEntry>& list = m_multiple ? m_multi : m_single;
    list.clear();
    m_selected = -1;
    for (const ProfileEntry& e : ProfileStore::list(*m_db, m_source)) {
        list.push_back({e.key, e.name, false});
    }
    const bool any = !list.empty();
    if (any && !m_multiple) {
        m_selected = 0;
    }
    // In the multiple-choice modes the fresh list has no ticks, so OK stays disabled until
    // updateTicks finds one.
    m_okButton.enabled = any && !m_multiple;
    m_deleteButton.enabled = any;
    m_importButton.enabled = any;
}

// Reads the multiple-choice list, so the answer holds until the next multiple choice refills it. A
// profile that is listed but not ticked gives false.
bool ProfileSelection::PruefeInListeEnthalten(qint64 profileKey) const {
    return std::any_of(m_multi.begin(), m_multi.end(),
                       [profileKey](const SelectionEntry& e) { return e.key == profileKey && e.ticked; });
}

// Takes its own database because m_db is set only while chooseProfile runs.
void ProfileSelection::ExcelLeer_loeschen(store::Database& db) {
    ProfileStore::removeExcelExportLeer(db);
}

// -1 is accepted and clears the selection, after which chooseSelected does nothing.
void ProfileSelection::select(int index) {
    if (index >= -1 && index < static_cast<int>(entries().size())) {
        m_selected = index;
    }
}

void ProfileSelection::setTicked(int index, bool ticked) {
    if (m_ticking || !m_multiple || index < 0 || index >= static_cast<int>(m_multi.size())) {
        return;
    }
    m_multi[static_cast<size_t>(index)].ticked = ticked;
    updateTicks();
}

void ProfileSelection::setAllTicked(bool ticked) {
    if (m_ticking || !m_multiple) {
        return;
    }
    // While this is set, setTicked and setAllTicked return at once, so a nested call cannot
    // disturb the loop.
    m_ticking = true;
    m_allTicked = ticked;
    for (SelectionEntry& e : m_multi) {
        e.ticked = ticked;
    }
    updateTicks();
    m_ticking = false;
}

// Keeps OK and the box for all in step with the ticks. If all of three are ticked through the box
// and one is removed, the box goes off and OK stays enabled. Ticking the third again by hand does
// not bring the box back.
void ProfileSelection::updateTicks() {
    m_okButton.enabled = std::any_of(m_multi.begin(), m_multi.end(), isTicked);
    if (m_allTicked && !std::all_of(m_multi.begin(), m_multi.end(), isTicked)) {
        m_allTicked = false;
    }
}

void ProfileSelection::setName(const QString& text) {
    m_name = text.left(MaxNameLength);
}

void ProfileSelection::ok() {
    if (m_closed || !m_okButton.visible || !m_okButton.enabled) {
        return;
    }
    // With several profiles there is no single key to store; chooseProfile counts the ticks
    // afterwards.
    if (m_multiple) {
        m_closed = true;
    } else {
        chooseSelected();
    }
}

// Takes an existing profile as the target, just as OK does in the other single-choice modes.
void ProfileSelection::importClicked() {
    if (m_closed || !m_importButton.visible || !m_importButton.enabled || m_multiple) {
        return;
    }
    chooseSelected();
}

// Does not ask whether OK is available, so it also works in the modes that hide that button.
void ProfileSelection::doubleClick(int index) {
    if (m_closed || m_multiple || index < 0 || index >= static_cast<int>(m_single.size())) {
        return;
    }
    m_selected = index;
    chooseSelected();
}

// The way in for the user, bound to the button; createProfile itself checks only the dialog state
// and the name.
void ProfileSelection::create() {
    if (m_createButton.visible && m_createButton.enabled) {
        createProfile();
    }
}

void ProfileSelection::createProfile() {
    if (m_closed || m_db == nullptr) {
        return;
    }
    if (m_name.trimmed().isEmpty()) {
        m_session.ui.message(
            QCoreApplication::translate("ProfileSelection", "Sie müssen eine Bezeichnung angeben."),
            base::MessageIcon::Warning);
        return;
    }
    base::guarded(m_session.errors, location, [this] {
        // The new profile keeps the table's default type, whatever type the list shows.
        const ProfileSource target =
            m_source.requirement ? ProfileSource::requirements() : ProfileSource{false, std::nullopt};
        // A profile filled by an import must be told apart from one of the same name in every
        // evaluation.
        QString name = m_name;
        // Outside a running import the name is used as typed, even if another profile has it.
        if (m_mode == SelectionMode::ImportTarget && m_session.profileImportRunning) {
            name = ProfileStore::distinctName(*m_db, m_source, m_name, MaxNameLength);
            if (name != m_name) {
                // Keeps the wanted name when it had to be altered; empty means it was free.
                m_takenName = m_name;
            }
        }
        const qint64 key = ProfileStore::create(*m_db, target, name);
        // Comes after the insertion, so if creating the profile throws, the dialog does not count
        // as closed.
        choose(key, name);
    });
}

void ProfileSelection::cancel() {
    // A choice already made cannot be cancelled afterwards.
    if (m_closed) {
        return;
    }
    // The flag belongs to the session, so after cancelling, other users of the session no longer
    // see an import running.
    m_session.profileImportRunning = false;
    m_cancelled = true;
    m_closed = true;
}

// Without a valid selection nothing is recorded and the dialog stays open.
void ProfileSelection::chooseSelected() {
    if (m_selected >= 0 && m_selected < static_cast<int>(m_single.size())) {
        const SelectionEntry& e = m_single[static_cast<size_t>(m_selected)];
        choose(e.key, e.name);
    }
}

// Common end of choosing and creating. Unless m_closed is set, chooseProfile ignores the key and
// returns -1.
void ProfileSelection::choose(qint64 key, const QString& name) {
    m_chosenKey = key;
    m_chosenName = name;
    m_closed = true;
}

} // namespace aw::profiles

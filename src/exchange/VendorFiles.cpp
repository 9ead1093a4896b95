/*
 * Moves profiles between the open project and vendor files in both directions. Saving gathers up
 * to two profile keys and a target from the user, then hands them to one copy call. Importing
 * checks and opens the vendor's file, picks a profile, finds a free name for it and copies it
 * inside a transaction. Both commands need an open project and a successful SaveData first. A key
 * of -1 means "no profile" when saving and "let the user choose" when importing.
 */
#include "exchange/VendorFiles.h"

#include "base/Guard.h"
#include "desktop/FileDialogs.h"
#include "profiles/ProfileSelection.h"
#include "profiles/ProfileStore.h"
#include "profiles/SelectionMode.h"
#include "session/ProjectCopy.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "store/ProjectQueries.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>

namespace aw::exchange {

QString takenNameNote(const QString& taken, const QString& given) {
    // Both names go into a single arg call, so a "%2" inside the first name is not taken for a
    // placeholder.
    return QCoreApplication::translate("VendorFiles",
                                       "Der Name '%1' ist bereits vergeben; das importierte Leistungsprofil "
                                       "heißt '%2'.")
        .arg(taken, given);
}

VendorFiles::VendorFiles(session::ProjectSession& session, workspace::Workspace& ws,
                         profiles::ProfileSelection& selection)
    : m_session(session), m_ws(ws), m_selection(selection) {}

int VendorFiles::mnuAnbieterversionSpeichernAnfProfil_Click(int index) {
    if (!m_session.project.isOpen() || index < ChecklistOnly || index > WithRequirementAndPerformance) {
        return -1;
    }
    // Comes before the first dialog, so a failed save ends the command before the user has chosen
    // anything.
    if (!m_ws.SaveData()) {
        return -1;
    }
    qint64 requirementKey = -1;
    qint64 performanceKey = -1;
    QString name;
    if (index == WithRequirementAndPerformance) {
        requirementKey = m_selection.chooseProfile(m_session.projectDb(),
                                                   profiles::SelectionMode::VendorRequirement, name);
        // Choosing no profile is not yet a cancel: the user may go on without one, and the key
        // then stays -1. Only a "no" to the question ends the command. The performance profile
        // below follows the same pattern.
        if (requirementKey == -1 &&
            !m_session.ui.question(QCoreApplication::translate(
                "VendorFiles", "Möchten Sie die Anbieterversion ohne Anforderungsprofile speichern?"))) {
            return -1;
        }
    }
    // ChecklistOnly skips both choices and reaches the target dialog with both keys at -1.
    if (index == WithPerformance || index == WithRequirementAndPerformance) {
        performanceKey = m_selection.chooseProfile(m_session.projectDb(),
                                                   profiles::SelectionMode::VendorPerformance, name);
        if (performanceKey == -1 &&
            !m_session.ui.question(QCoreApplication::translate(
                "VendorFiles", "Möchten Sie die Anbieterversion ohne Leistungsprofile speichern?"))) {
            return -1;
        }
    }
    const QString target = desktop::DatenbankAuswaehlen(m_session, 2);
    if (target.isEmpty()) {
        return -1;
    }
    if (saveVendorFile(target, performanceKey, requirementKey) != 0) {
        m_session.ui.message(QCoreApplication::translate("VendorFiles", "Fehler beim Speichern aufgetreten."),
                             base::MessageIcon::Critical);
        return -1;
    }
    m_session.ui.message(
        QCoreApplication::translate("VendorFiles", "Anbieterversion wurde unter %1 gespeichert.")
            .arg(target));
    return 0;
}

int VendorFiles::saveVendorFile(const QString& target, qint64 performanceKey, qint64 requirementKey) {
    // The contacts are the buyer's notes on every vendor: none of them goes to a vendor.
    return session::CopyDatabase(m_session, target, performanceKey, requirementKey, false, false, false);
}

void VendorFiles::mnuProjektLeistungsprofilImport_Click() {
    if (!m_session.project.isOpen()) {
        return;
    }
    if (!m_ws.SaveData()) {
        return;
    }
    // Only files that pass the project check are taken.
    const QString file = desktop::DatenbankAuswaehlen(m_session, 0);
    if (file.isEmpty()) {
        return;
    }
    // -1 also stands for a choice the user called off, so this message appears then as well as
    // after an error.
    if (InsertAnbieter(file, -1) != 0) {
        m_session.ui.message(QCoreApplication::translate("VendorFiles", "Es wurden keine Daten importiert."));
    }
}

int VendorFiles::InsertAnbieter(const QString& file, qint64 key) {
    // Cleared before the first possible return, so that after a failed import the accessors do not
    // still describe the previous one.
    m_importedKey = -1;
    m_importedName.clear();
    m_skipped = 0;
    // The vendor's file comes from outside: it is checked as a project file and read only.
    QString path = file;
    if (session::checkProjectFile(m_session, path, 0) != 0) {
        return -1;
    }
    std::unique_ptr<store::Database> vendor = session::IOOpenDatabase(m_session, path, true, false);
    if (!vendor) {
        return -1;
    }
    // Stays -1 through every early return of the lambda below; only its last step sets 0. A user
    // who declines thus ends with -1 but without an error message from here.
    int result = -1;
    bool reported = false;
    const int status = base::guarded(m_session.errors, "mdlIO.InsertAnbieter", [&] {
        store::Database& project = m_session.projectDb();
        // The question is asked only when the checksums differ; equal checklists go straight on.
        if (store::catalogChecksum(*vendor) != store::catalogChecksum(project) &&
            !m_session.ui.question(QCoreApplication::translate(
                "VendorFiles",
                "Warnung: Die Checklisten sind nicht identisch. Möchten Sie trotzdem fortfahren?"))) {
            return;
        }
        qint64 chosen = key;
        QString name;
        if (chosen == -1) {
            chosen = m_selection.chooseProfile(*vendor, profiles::SelectionMode::VendorFileImport, name);
            if (chosen == -1) {
                return;
            }
        }
        // Also guards a key handed in by the caller, which need not exist in this file.
        const std::optional<QString> vendorName = store::performanceProfileName(*vendor, chosen);
        if (!vendorName) {
            m_session.errors.intShowError(
                0,
                QCoreApplication::translate("VendorFiles", "Schlüssel nicht gefunden: KeyAnbieterBez=%1")
                    .arg(chosen),
                QStringLiteral("*Thread mdlIO.InsertAnbieter"));
            // The lambda returns normally here, so status alone would not show that an error was
            // already reported.
            reported = true;
            return;
        }
        // A name that a profile of the project already has gets a distinction, so that the two
        // can be told apart in every evaluation.
        const QString distinct = profiles::ProfileStore::distinctName(
            project, profiles::ProfileSource::performance(profiles::VendorProfile), *vendorName,
            profiles::ProfileSelection::MaxNameLength);
        // The profile and all its rows, or nothing.
        store::Transaction transaction(project);
        const store::ProfileCopy copy = store::copyPerformanceProfile(*vendor, chosen, project, distinct);
        transaction.commit();
        // Set only after the commit, so the accessors never name a profile that was not stored.
        m_importedKey = copy.key;
        m_importedName = distinct;
        m_skipped = copy.skipped;
        QString text =
            QCoreApplication::translate("VendorFiles", "Import des Leistungsprofils '%1' abgeschlossen.")
                .arg(distinct);
        if (distinct != *vendorName) {
            text += QLatin1Char('\n') + takenNameNote(*vendorName, distinct);
        }
        m_session.ui.message(text);
        result = 0;
    });
    // Lets go of the vendor's database on success and failure alike, before the warning below can
    // wait for the user.
    vendor.reset();
    if (status != 0 || reported) {
        m_skipped = 0;
        return -1;
    }
    // Skipped rows do not undo the import: the profile is already committed, the warning follows
    // the success message, and the result is still 0.
    if (m_skipped > 0) {
        m_session.ui.message(
            QCoreApplication::translate("VendorFiles", "WARNUNG: Es sind %1 Fehler beim Import aufgetreten. "
                                                       "Bitte kontrollieren Sie das Ergebnis.")
                .arg(m_skipped),
            base::MessageIcon::Warning);
    }
    return result;
}

} // namespace aw::exchange

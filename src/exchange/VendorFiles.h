#pragma once

#include <QString>

namespace aw::session {
class ProjectSession;
}

namespace aw::profiles {
class ProfileSelection;
}

namespace aw::workspace {
class Workspace;
}

namespace aw::exchange {

// The note of an import whose new profile got a distinct name because its own was taken.
QString takenNameNote(const QString& taken, const QString& given);

// Vendor files: a copy of the open project that keeps the whole checklist but at most one
// requirement and one performance profile, sent to a vendor who answers in it with this program;
// and the import of the vendor's performance profile from such a file into the open project.
class VendorFiles final {
public:
    // The saving commands: the checklist only, with a performance profile, or with a requirement
    // and a performance profile.
    enum Content { ChecklistOnly = 0, WithPerformance = 1, WithRequirementAndPerformance = 2 };

    VendorFiles(session::ProjectSession& session, workspace::Workspace& ws,
                profiles::ProfileSelection& selection);

    // "Datei für Anbieter speichern": asks for the profiles and the target, writes the vendor file
    // and tells where. The open project stays open and unchanged. 0, or -1 when nothing was written.
    int mnuAnbieterversionSpeichernAnfProfil_Click(int index);
    // Writes the vendor file with the given profiles (-1: none) without asking; 0 or -1.
    int saveVendorFile(const QString& target, qint64 performanceKey, qint64 requirementKey);

    // "Datei von Anbieter importieren" › "Leistungsprofil (Auswahlwerk-Format)": asks for the
    // vendor's file and imports one of its performance profiles; "Es wurden keine Daten
    // importiert." when nothing was.
    void mnuProjektLeistungsprofilImport_Click();
    // Imports the performance profile with the key (-1: the user chooses) from the vendor's file as
    // a new profile of the open project, in one step: an error leaves the project as it was.
    // 0, or -1 when nothing was imported.
    int InsertAnbieter(const QString& file, qint64 key);

    // What the last import did: the new profile, its name and the rows left out.
    qint64 importedKey() const { return m_importedKey; }
    const QString& importedName() const { return m_importedName; }
    long long skippedRows() const { return m_skipped; }

private:
    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    profiles::ProfileSelection& m_selection;
    qint64 m_importedKey = -1;
    QString m_importedName;
    long long m_skipped = 0;
};

} // namespace aw::exchange

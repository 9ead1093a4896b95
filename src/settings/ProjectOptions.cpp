/*
 * Runs the project properties dialog: names and contacts, option colours, decimals, the rating
 * system with its points and labels, and the pictures. loadValues copies the project's parameters
 * into members, the event methods change only these copies, and saveValues writes them back in one
 * transaction once the dialog is accepted. Pictures are the exception, as they are stored or
 * deleted at once. ChangeProjektEigenschaften ties this together and shows the dialog again until
 * the rating system is settled. After saving, the session reads its settings again and signals the
 * change.
 */
#include "settings/ProjectOptions.h"

#include "base/Guard.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "settings/Colours.h"
#include "store/Parameters.h"
#include "store/Pictures.h"
#include "store/RecentFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace aw::settings {

namespace {

namespace Key = core::ProjectParameter;

// Index of the project's own system. It is also the highest valid system number, used as the upper
// limit when loading and selecting.
constexpr int OwnSystem = 5;
constexpr int MaxDecimals = 9;
// The boxes whose text is stored as it stands (the decimals are stored as a number).
constexpr std::array<int, 13> TextKeys{
    Key::ProjectName, Key::FirstContact, Key::FirstContact + 1, Key::FirstContact + 2, Key::FirstContact + 3,
    Key::LastContact, Key::Title,        Key::Subtitle,         Key::colourOf(0),      Key::colourOf(1),
    Key::colourOf(2), Key::colourOf(3),  Key::LastColour};

bool isColourKey(int key) {
    return key >= Key::FirstColour && key <= Key::LastColour;
}

int decimalsOf(const QString& text) {
    // Rounds first and then limits to 0..9: 2.6 becomes 3, 12 becomes 9 and -1 becomes 0.
    const double value = std::round(core::toNumber(text));
    return static_cast<int>(std::clamp(value, 0.0, double(MaxDecimals)));
}

// A picture file the program can show: BMP, GIF, JPEG or PNG, told by its first bytes.
bool isPictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return true; // storing reports what is wrong with the file
    }
    // The longest signature compared has four bytes, so eight are enough. A shorter or empty file
    // matches none and is refused.
    const QByteArray head = file.read(8);
    return head.startsWith("BM") || head.startsWith("GIF8") || head.startsWith("\xFF\xD8\xFF") ||
           head.startsWith("\x89PNG");
}

} // namespace

ProjectOptions::ProjectOptions(session::ProjectSession& session) : m_session(session) {}

bool ProjectOptions::hasBox(int key) {
    return key == Key::ProjectName || (key >= Key::FirstContact && key <= Key::LastContact) ||
           key == Key::Title || key == Key::Subtitle || key == Key::Decimals || isColourKey(key);
}

QString ProjectOptions::text(int key) const {
    // Looks the key up without inserting it; a key that was never loaded or set reads as an empty
    // text.
    const auto it = m_texts.find(key);
    return it == m_texts.end() ? QString() : it->second;
}

void ProjectOptions::setText(int key, const QString& text) {
    if (hasBox(key)) {
        m_texts[key] = text;
    }
}

bool ProjectOptions::isLocked(int key) const {
    switch (key) {
    case Key::ProjectName:
        // The three flags are filled by loadValues in the order name, title, subtitle, so the
        // indexes here must follow that order.
        return m_locked[0];
    case Key::Title:
        return m_locked[1];
    case Key::Subtitle:
        return m_locked[2];
    default:
        return false;
    }
}

QStringList ProjectOptions::ratingSystemNames() {
    // The position in this list is the stored number of the system. Reordering the names would
    // give existing projects a different system.
    return {QCoreApplication::translate("ProjectOptions", "Punkte"),
            QCoreApplication::translate("ProjectOptions", "ja / nein"),
            QCoreApplication::translate("ProjectOptions", "ja / nein mit Einschränkung"),
            QStringLiteral("+/-"),
            QCoreApplication::translate("ProjectOptions", "Schulnoten"),
            QCoreApplication::translate("ProjectOptions", "eigenes Bewertungssystem definieren")};
}

std::vector<PictureEntry> ProjectOptions::pictureEntries() {
    // The number is the key under which the picture is stored. refreshPreview treats key 1
    // specially, as the start picture.
    return {{QCoreApplication::translate("ProjectOptions", "Start- / Hintergrundbild"), 1}};
}

// --- opening, loading, saving ---

int ProjectOptions::ChangeProjektEigenschaften(int tab) {
    // Two outcomes are kept apart: status tells whether the guarded block itself failed, result
    // what loading or saving inside it returned. Cancelling leaves both at 0.
    int result = 0;
    const int status =
        base::guarded(m_session.errors, "frmProjektEigenschaften.ChangeProjektEigenschaften", [&] {
            // Asked for directly, the picture tab is shown alone and even when pictures are
            // barred; otherwise the parameter decides whether it joins the other tabs.
            const bool picturesAlone = tab == Pictures;
            for (int t = 0; t < Pictures; ++t) {
                m_tabVisible[static_cast<size_t>(t)] = !picturesAlone;
            }
            m_tabVisible[Pictures] =
                picturesAlone ||
                core::toNumber(store::readParameter(m_session.projectDb(), false, Key::PicturesBarred)) == 0;
            if (LadeProjektEigenschaften() != 0) {
                result = -1;
                return;
            }
            // Numbers outside the range open the nearest tab. Opening on the rating tab already
            // clears ratingSystemUnchosen, so the first check below then passes.
            SSTab1_Click(std::clamp(tab, 0, TabCount - 1));
            if (m_tabVisible[Pictures]) {
                lstBilder_Click(0);
            }
            for (;;) {
                // The checks below follow each closing of the dialog, cancelling included.
                // m_accepted is set anew each time, so only the last answer decides about saving.
                m_accepted = show && show(*this);
                // The picture tab shown alone cannot lead to the rating system.
                if (!m_tabVisible[Rating]) {
                    break;
                }
                if (m_session.ratingSystemUnchosen) {
                    m_session.ui.message(QCoreApplication::translate(
                        "ProjectOptions",
                        "Sie haben noch kein Bewertungssystem für Ihre Checkliste gewählt. Das "
                        "Bewertungssystem "
                        "kann "
                        "nach der Erstellung der Checkliste noch geändert werden. Sobald jedoch ein "
                        "Anforderungsprofil "
                        "oder Leistungsprofil erstellt wurde, ist eine Änderung des Bewertungssystems nicht "
                        "mehr "
                        "möglich."));
                    // Going to the rating tab clears the flag, so the message does not come back
                    // on the next round unless the flag is set again.
                    SSTab1_Click(Rating);
                    continue;
                }
                // The confirmation is read from the database on each round, not from the form, and
                // only the exact text "True" counts.
                if (m_system == OwnSystem &&
                    store::readParameter(m_session.projectDb(), false, Key::OwnConfirmed) !=
                        QStringLiteral("True")) {
                    m_session.ui.message(QCoreApplication::translate(
                        "ProjectOptions", "Bitte Bewertungspunkte und Bewertungsbezeichnungen bearbeiten"));
                    SSTab1_Click(Rating);
                    continue;
                }
                break;
            }
            if (m_accepted) {
                result = SpeichereProjektEigenschaften();
            }
        });
    return status != 0 ? -1 : result;
}

int ProjectOptions::LadeProjektEigenschaften() {
    return base::guarded(m_session.errors, "frmProjektEigenschaften.LadeProjektEigenschaften",
                         [&] { loadValues(); });
}

void ProjectOptions::loadValues() {
    store::Database& db = m_session.projectDb();
    m_fileName = store::shortenPath(m_session.project.path);
    m_texts.clear();
    for (int key : TextKeys) {
        m_texts[key] = store::readParameter(db, false, key);
    }
    // Decimals are normalised while loading, so the box starts with a whole number from 0 to 9
    // whatever was stored.
    m_texts[Key::Decimals] = QString::number(decimalsOf(store::readParameter(db, false, Key::Decimals)));
    for (int i = 0; i < 3; ++i) {
        m_locked[static_cast<size_t>(i)] =
            core::toNumber(store::readParameter(db, false, Key::NameLocked + i)) != 0;
    }

    for (int k = 0; k < 6; ++k) {
        // A blank list falls back to the program's default points. As saveValues writes all six
        // lists, these defaults become the project's own values with the first save.
        const QString own = store::readParameter(db, false, Key::pointsOf(k)).trimmed();
        m_points[static_cast<size_t>(k)] =
            own.isEmpty() ? m_session.programParameters.defaultPoints[static_cast<size_t>(k)] : own;
    }
    const QString ownLabels = store::readParameter(db, false, Key::OwnLabels).trimmed();
    m_ownLabels = ownLabels.isEmpty() ? m_session.programParameters.labels[OwnSystem] : ownLabels;

    const QString systemText = store::readParameter(db, false, Key::RatingSystem);
    bool ok = false;
    // An empty parameter means system 2. Any other text must be a whole number from 0 to 5: "4" is
    // taken, while "7" and "2.5" bring the warning and system 0.
    const double system = systemText.isEmpty() ? 2 : core::toNumber(systemText, &ok);
    const bool valid =
        systemText.isEmpty() || (ok && system >= 0 && system <= OwnSystem && system == std::floor(system));
    m_system = valid ? static_cast<int>(system) : 0;
    if (!valid) {
        m_session.ui.message(
            QCoreApplication::translate("ProjectOptions",
                                        "ACHTUNG: Ungültiger Wert für das Bewertungssystem. Ggf. wurde das "
                                        "Projekt mit einer neueren Version erstellt. Es wird das "
                                        "Punktesystem angenommen."),
            base::MessageIcon::Warning);
        m_system = 0;
    }
    // Once a performance profile exists the system is fixed; setSelectedSystem checks this flag
    // and ignores the choice.
    m_ratingListEnabled = !profiles::ProfileStore::hasPerformanceProfile(db);
}

int ProjectOptions::SpeichereProjektEigenschaften() {
    return base::guarded(m_session.errors, "frmProjektEigenschaften.SpeichereProjektEigenschaften",
                         [&] { saveValues(); });
}

void ProjectOptions::saveValues() {
    store::Database& db = m_session.projectDb();
    {
        // The inner block ends the transaction before the session reads the settings back, so what
        // is read is the committed state.
        store::Transaction transaction(db);
        for (int key : TextKeys) {
            store::saveParameter(db, false, key, text(key));
        }
        for (int k = 0; k < 6; ++k) {
            store::saveParameter(db, false, Key::pointsOf(k), m_points[static_cast<size_t>(k)]);
        }
        // Points are written for all six systems, the labels only while the own system is
        // selected. Otherwise the stored labels stay untouched.
        if (m_system == OwnSystem) {
            store::saveParameter(db, false, Key::OwnLabels, m_ownLabels);
        }
        store::saveParameter(db, false, Key::RatingSystem, QString::number(m_system));
        // Normalised once more, because the box text may have been set without decimalsLostFocus
        // being called.
        store::saveParameter(db, false, Key::Decimals, QString::number(decimalsOf(text(Key::Decimals))));
        transaction.commit();
    }
    // Colours, rating systems and decimals in memory follow what was stored.
    m_session.readProjectSettings();
    m_session.setProjectName(text(Key::ProjectName));
    // Sent last, so that listeners already find the new settings and project name in the session.
    Q_EMIT m_session.settingsChanged();
}

// --- events ---

void ProjectOptions::SSTab1_Click(int tab) {
    if (tab < 0 || tab >= TabCount) {
        return;
    }
    m_tab = tab;
    // Seeing the rating tab is enough to count as having chosen; the selection itself need not
    // change.
    if (tab == Rating) {
        m_session.ratingSystemUnchosen = false;
    }
}

ColourExample ProjectOptions::colourExample(int key) const {
    if (!isColourKey(key)) {
        return {};
    }
    // The program's colour is used for a blank box and for an invalid text alike; only the label
    // tells the two apart. The key check above keeps the index inside the default colours.
    const QColor programDefault = colourFromNumber(
        m_session.programParameters.defaultColours[static_cast<size_t>(key - Key::FirstColour)]);
    const QString boxText = text(key);
    if (boxText.trimmed().isEmpty()) {
        return {QCoreApplication::translate("ProjectOptions", "Beispiel - Vorgabe"), programDefault};
    }
    if (const std::optional<qint64> number = colourNumberOf(boxText)) {
        return {QCoreApplication::translate("ProjectOptions", "Beispiel - Projektspezifisch"),
                colourFromNumber(*number)};
    }
    return {QCoreApplication::translate("ProjectOptions", "Ungültig - Programmvorgabe wird verwendet"),
            programDefault};
}

void ProjectOptions::cmdFarbe_Click(int key) {
    // Without a chooser callback the click does nothing.
    if (!isColourKey(key) || !chooseColour) {
        return;
    }
    // The chooser starts with the colour now in effect, which is the program's default if the box
    // is blank or invalid. An invalid result leaves the box unchanged.
    const QColor chosen = chooseColour(colourExample(key).colour);
    if (chosen.isValid()) {
        setText(key, QString::number(numberFromColour(chosen)));
    }
}

void ProjectOptions::decimalsLostFocus() {
    setText(Key::Decimals, QString::number(decimalsOf(text(Key::Decimals))));
}

// --- rating system ---

void ProjectOptions::setSelectedSystem(int system) {
    // A locked list or an unknown number leaves the current selection as it was, without a
    // message.
    if (m_ratingListEnabled && system >= 0 && system <= OwnSystem) {
        m_system = system;
    }
}

void ProjectOptions::cmdBSEigenschaften_Click() {
    const int k = m_system;
    // The points editor works on a copy. Its result is taken over only when it returns 0, and it
    // reaches the database only when the whole dialog is saved.
    PointsRequest request;
    request.title = QCoreApplication::translate("ProjectOptions", "Bewertungssystem \"%1\"")
                        .arg(ratingSystemNames().at(k));
    // System 0 has no levels to rate, only a maximum number of points, hence its own hint and
    // explanation.
    if (k == 0) {
        request.hint = QCoreApplication::translate(
            "ProjectOptions", "Ggf. bitte die Vorbelegung der maximal möglichen Punktzahl für die "
                              "Bewertung ändern:");
        request.explanation = QCoreApplication::translate(
            "ProjectOptions",
            "Die Punkte werden später im Rahmen der Leistungsprofilverwaltung je Merkmal vergeben.");
    } else {
        request.hint =
            k == OwnSystem
                ? QCoreApplication::translate("ProjectOptions",
                                              "Bitte ggf. die Anzahl der Bewertungsstufen, die jeweilige "
                                              "Punktzahl und die Bezeichnung für die Bewertung ändern:")
                : QCoreApplication::translate("ProjectOptions",
                                              "Ggf. bitte die Vorbelegung der jeweiligen Punktzahl für die "
                                              "Bewertung ändern:");
        request.explanation = QCoreApplication::translate(
            "ProjectOptions", "Die Punkte werden später im Rahmen der Leistungsprofilverwaltung "
                              "aufgrund der Bewertung je Merkmal herangezogen.");
    }
    request.points = m_points[static_cast<size_t>(k)];
    // Only the own system has labels that belong to the project; for the others they come from the
    // program parameters and are not copied back.
    request.labels =
        k == OwnSystem ? m_ownLabels : m_session.programParameters.labels[static_cast<size_t>(k)];
    // Uses the number in the box now, even if it has not been saved yet.
    request.decimals = decimalsOf(text(Key::Decimals));
    if (BewertungPunkteAendern(m_session, request, k == OwnSystem, showPoints) == 0) {
        m_points[static_cast<size_t>(k)] = request.points;
        if (k == OwnSystem) {
            m_ownLabels = request.labels;
        }
    }
}

void ProjectOptions::lstBewertungssystem_DblClick() {
    // For the five built-in systems a double click does nothing; their points are reached through
    // cmdBSEigenschaften_Click directly.
    if (m_system == OwnSystem) {
        cmdBSEigenschaften_Click();
    }
}

// --- pictures ---

void ProjectOptions::lstBilder_Click(int index) {
    const std::vector<PictureEntry> entries = pictureEntries();
    // An unknown index keeps the current picture and its preview.
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    m_picture = index;
    refreshPreview();
}

void ProjectOptions::refreshPreview() {
    // Cleared first, so that a missing or unreadable picture gives an empty preview and not the
    // previous one.
    m_preview.clear();
    const int key = pictureEntries().at(static_cast<size_t>(m_picture)).key;
    QString path;
    if (session::BildObjektLoad(m_session, key, path) == 0) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            m_preview = file.readAll();
        }
        // The file only carries the picture here and is removed after reading. It is closed first,
        // because Windows does not delete a file that is still open.
        file.close();
        QFile::remove(path);
    }
    if (key == 1) {
        // Sent on each refresh of the start picture, also after a deletion or a failed load, so
        // that listeners can follow.
        Q_EMIT m_session.startPictureChanged();
    }
}

void ProjectOptions::cmdBildLaden_Click() {
    if (m_picture < 0) {
        return;
    }
    base::guarded(m_session.errors, "frmProjektEigenschaften.cmdBildLaden_Click", [&] {
        base::FileDialogRequest request;
        request.title = QCoreApplication::translate("ProjectOptions", "Bild-Datei auswählen");
        request.filter =
            QCoreApplication::translate("ProjectOptions", "Bild-Dateien (*.bmp *.gif *.jpg *.jpeg *.png)");
        request.defaultSuffix = QStringLiteral("bmp");
        request.folder = m_session.project.folder;
        const QString chosen = m_session.ui.fileDialog(request);
        const int key = pictureEntries().at(static_cast<size_t>(m_picture)).key;
        // An empty file name leads to the question about deleting the picture. If it is declined,
        // nothing changes and the preview is not reloaded.
        if (chosen.trimmed().isEmpty()) {
            if (!m_session.ui.question(QCoreApplication::translate(
                    "ProjectOptions", "Sind Sie sicher, dass Sie die Bildinformation löschen möchten?"))) {
                return;
            }
            // The empty path stands for removing the stored picture under this key.
            session::BildObjektSave(m_session, key, QString());
        } else if (!isPictureFile(chosen)) {
            // The stored picture stays as it was.
            m_session.ui.message(
                QCoreApplication::translate(
                    "ProjectOptions", "Die Datei \"%1\" ist kein Bild im Format BMP, GIF, JPEG oder PNG.")
                    .arg(chosen),
                base::MessageIcon::Warning);
            return;
        } else if (session::BildObjektSave(m_session, key, chosen) != 0) {
            m_session.ui.message(
                QCoreApplication::translate("ProjectOptions", "Fehler beim Speichern des Bildes."),
                base::MessageIcon::Critical);
        }
        // Reached after storing, after deleting and after a failed save, so the preview is loaded
        // again from the project and not taken from the chosen file.
        refreshPreview();
    });
}

} // namespace aw::settings

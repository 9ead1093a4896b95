#pragma once

#include "settings/Colours.h"
#include "settings/RatingPoints.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>

namespace aw::session {
class ProjectSession;
}

namespace aw::settings {

// A picture the project can store, as the picture list offers it.
struct PictureEntry {
    QString caption; // "Start- / Hintergrundbild"
    int key = 1;     // picture number in the project
};

// The project options dialog "Optionen": general settings, rating system, contact data of the
// checklist's author, text colours of the requirement options and the pictures stored in the
// project. The dialog window edits this object and forwards its events; everything it decides
// lives here.
class ProjectOptions final {
public:
    enum Tab { General = 0, Rating = 1, Contact = 2, Colours = 3, Pictures = 4 };
    static constexpr int TabCount = 5;

    explicit ProjectOptions(session::ProjectSession& session);

    // Shows the dialog modally on its current tab; true when it was closed with "&OK".
    std::function<bool(ProjectOptions&)> show;
    // Shows a points dialog modally; true when it was closed with "&OK" (after form.accept()).
    std::function<bool(PointsForm&)> showPoints;
    // The colour chooser preset with a colour; an invalid colour when cancelled.
    std::function<QColor(const QColor&)> chooseColour;

    // The whole command: the dialog on the given tab (4 shows the picture tab alone), saved after
    // "&OK", shown again while a new project's rating system was never looked at or the own
    // system was chosen but never confirmed. 0, or -1 when loading failed.
    int ChangeProjektEigenschaften(int tab);

    // Fills the boxes from the open project; 0, or -1 after the error dialog.
    int LadeProjektEigenschaften();
    // Writes the boxes back, passes the name to the main window and recomputes the rating systems
    // in memory. 0, or -1 after the error dialog.
    int SpeichereProjektEigenschaften();

    // --- state of the dialog ---
    int currentTab() const { return m_tab; }
    bool isTabVisible(int tab) const { return m_tabVisible.at(static_cast<size_t>(tab)); }
    // The file name box (read-only): the project path, shortened.
    QString fileNameText() const { return m_fileName; }

    // The boxes by the parameter key they edit: 2 (name), 100..104 (contact), 112, 113 (title,
    // subtitle), 115 (decimals), 200..204 (colours).
    static bool hasBox(int key);
    QString text(int key) const;
    void setText(int key, const QString& text);
    // 510..512: the name, title and subtitle boxes are locked (grey) in this project.
    bool isLocked(int key) const;

    // --- events ---
    // Selecting a tab; selecting "&Bewertungssystem" counts as having looked at the rating system.
    void SSTab1_Click(int tab);
    // The example label of a colour box.
    ColourExample colourExample(int key) const;
    // The colour button: the chooser preset with the box's colour; the choice goes into the box.
    void cmdFarbe_Click(int key);
    // Leaving the decimals box: reformatted as a whole number from 0 to 9.
    void decimalsLostFocus();

    // --- rating system ---
    static QStringList ratingSystemNames();
    int selectedSystem() const { return m_system; }
    void setSelectedSystem(int system);
    // The list can be changed only while the project has no performance profile.
    bool ratingListEnabled() const { return m_ratingListEnabled; }
    QString workingPoints(int system) const { return m_points.at(static_cast<size_t>(system)); }
    QString workingOwnLabels() const { return m_ownLabels; }
    // "&Punkte definieren", and a double click on the own system: the points dialog of the
    // selected system edits the working lists.
    void cmdBSEigenschaften_Click();
    void lstBewertungssystem_DblClick();

    // --- pictures ---
    static std::vector<PictureEntry> pictureEntries();
    int selectedPicture() const { return m_picture; }
    // Selecting an entry: the preview shows the stored picture (empty when there is none); for the
    // start picture the background window shows it, too.
    void lstBilder_Click(int index);
    QByteArray preview() const { return m_preview; }
    // "Bild &laden / ändern": stores a chosen file under the selected entry, or removes the
    // picture after a question when none is chosen; the preview follows.
    void cmdBildLaden_Click();

private:
    void loadValues();
    void saveValues();
    void refreshPreview();

    session::ProjectSession& m_session;
    int m_tab = 0;
    std::array<bool, TabCount> m_tabVisible{true, true, true, true, true};
    QString m_fileName;
    std::map<int, QString> m_texts;
    std::array<bool, 3> m_locked{};
    bool m_accepted = false;

    int m_system = 0;
    bool m_ratingListEnabled = true;
    std::array<QString, 6> m_points;
    QString m_ownLabels;

    int m_picture = -1;
    QByteArray m_preview;
};

} // namespace aw::settings

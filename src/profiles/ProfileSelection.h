#pragma once

#include "profiles/ProfileStore.h"
#include "profiles/SelectionMode.h"

#include <QString>

#include <functional>
#include <vector>

namespace aw::session {
class ProjectSession;
}

namespace aw::store {
class Database;
}

namespace aw::profiles {

// One profile of a selection list; ticked is used by the multiple-choice list only.
struct SelectionEntry {
    qint64 key = 0;
    QString name;
    bool ticked = false;
};

// The state of a control of the dialog.
struct ControlState {
    bool visible = false;
    bool enabled = false;
};

// The profile selection dialog frmBezeichnung: one profile, several performance profiles or the
// name of a new performance profile, chosen for the command that asks (analyses, vendor files,
// imports). The dialog binds its controls to this state and forwards the user's actions to it.
class ProfileSelection final {
public:
    static constexpr int MaxNameLength = 250;
    // The hint below the list as its untranslated source text (translation context "ProfileSelection").
    static const QString hintText;

    explicit ProfileSelection(session::ProjectSession& session) : m_session(session) {}
    ProfileSelection(const ProfileSelection&) = delete;
    ProfileSelection& operator=(const ProfileSelection&) = delete;

    // Configures the dialog for requestedMode (a SelectionMode), lists the profiles of dbDatenbank and
    // shows it. The chosen key with profileName set to its name (single choice), the number of
    // ticked profiles with profileName empty (GapProfiles, ComparisonProfiles), or -1 when
    // cancelled.
    qint64 chooseProfile(store::Database& dbDatenbank, int requestedMode, QString& profileName);
    // True when the profile is ticked in the multiple-choice list; the ticks of the last call in
    // a multiple-choice mode stay until the next such call.
    bool PruefeInListeEnthalten(qint64 profileKey) const;
    // Removes the temporary vendor profile "ExcelExportLeer".
    void ExcelLeer_loeschen(store::Database& db);

    // Shows the dialog modally and returns when it has closed; empty means cancelled.
    std::function<void(ProfileSelection&)> show;
    // The workbook of a running spreadsheet import (unset: the session's); its name is proposed for
    // the new profile.
    QString importFileName;

    // When the last choice created a profile for an import under a name that another profile
    // already had: that name (the new profile's own name tells the distinction); else empty.
    const QString& takenName() const { return m_takenName; }

    int mode() const { return m_mode; }
    const QString& caption() const { return m_caption; }
    bool multiple() const { return m_multiple; }
    // The entries of the list in use.
    const std::vector<SelectionEntry>& entries() const { return m_multiple ? m_multi : m_single; }
    int selectedIndex() const { return m_selected; }
    const QString& name() const { return m_name; }
    const QString& nameToolTip() const { return m_nameToolTip; }
    const QString& createCaption() const { return m_createCaption; }
    ControlState nameBox() const { return m_nameBox; }
    ControlState createButton() const { return m_createButton; }
    ControlState okButton() const { return m_okButton; }
    ControlState importButton() const { return m_importButton; }
    ControlState deleteButton() const { return m_deleteButton; }
    ControlState allBox() const { return m_allBox; }
    ControlState hint() const { return m_hint; }
    bool allTicked() const { return m_allTicked; }
    bool closed() const { return m_closed; }
    bool cancelled() const { return m_cancelled; }

    void select(int index);
    // Ticks or unticks an entry of the multiple-choice list.
    void setTicked(int index, bool ticked);
    // "All&e auswählen": ticks or unticks every entry.
    void setAllTicked(bool ticked);
    void setName(const QString& text);
    // "&OK": the selected profile, or the ticked ones in multiple choice. Ignored while hidden or
    // disabled, like the other buttons.
    void ok();
    // "&Import": the selected profile.
    void importClicked();
    // A double click in the single-choice list chooses that profile.
    void doubleClick(int index);
    // "&Erstellen" / "&Importieren": a new profile with the typed name.
    void create();
    // "&Abbruch", Escape and the close box.
    void cancel();

private:
    bool configure(int requestedMode);
    void fill();
    void updateTicks();
    void createProfile();
    void chooseSelected();
    void choose(qint64 key, const QString& name);

    session::ProjectSession& m_session;
    store::Database* m_db = nullptr;
    ProfileSource m_source;
    int m_mode = 0;
    QString m_caption;
    bool m_multiple = false;
    std::vector<SelectionEntry> m_single;
    std::vector<SelectionEntry> m_multi;
    int m_selected = -1;
    QString m_name;
    QString m_nameToolTip;
    QString m_createCaption;
    ControlState m_nameBox;
    ControlState m_createButton;
    ControlState m_okButton;
    ControlState m_importButton;
    ControlState m_deleteButton;
    ControlState m_allBox;
    ControlState m_hint;
    bool m_allTicked = false;
    bool m_ticking = false;
    bool m_closed = false;
    bool m_cancelled = false;
    qint64 m_chosenKey = -1;
    QString m_chosenName;
    QString m_takenName;
};

} // namespace aw::profiles

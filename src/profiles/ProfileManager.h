#pragma once

#include "profiles/ProfileStore.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

namespace aw::session {
class ProjectSession;
}

namespace aw::profiles {

// The state of the profile management dialog: four tabs (requirement profiles, vendors'
// performance profiles, the two actual-state profiles of the GAP analysis), the list of the
// current tab's profiles, the name box and the buttons. The dialog is reused: every opening
// refills it from the project.
class ProfileManager final {
public:
    enum Tab { Requirements = 0, Performance = 1, Gap1 = 2, Gap2 = 3, TabCount = 4 };
    enum Button { Erstellen, Ansehen, Bearbeiten, Umbenennen, Kopieren, Loeschen, Abbruch, ButtonCount };

    struct Result {
        enum Kind { Cancelled, Picked, View };
        Kind kind = Cancelled;
        qint64 key = 0;
        QString name;
        int tab = 0;
        // The profile type of the tab (unchanged by the requirement tab).
        int profileType = VendorProfile;
        // The workspace mode a picked profile opens in: 0 for requirement profiles, 1 otherwise.
        int workspaceMode = 0;
    };

    static constexpr int MaxNameLength = 250;
    // The window title as its untranslated source text (translation context "ProfileManager").
    static const QString caption;

    explicit ProfileManager(session::ProjectSession& session) : m_session(session) {}
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Set by the caller before opening.
    bool performanceManageable = true; // without it the performance tab only offers viewing
    bool gapTabsVisible = true;
    // The profile type of the last performance tab selected.
    int profileType = VendorProfile;
    // Shows the dialog modally and returns when it has closed; without it the dialog counts as
    // cancelled.
    std::function<void(ProfileManager&)> show;

    // Opens the dialog on tab requestedMode (0..3) and returns what the user chose. Another value is
    // reported and cancels.
    Result ProfileVerwaltenDoIt(int requestedMode);
    // Removes the temporary performance profile "ExcelExportLeer" with its values.
    void ExcelLeer_loeschen();

    // Selects a tab and fills the dialog for it, also when it was already selected. False for
    // an index that is no tab.
    bool selectTab(int tab);

    static QString tabCaption(int tab);
    bool tabVisible(int tab) const;
    int tab() const { return m_tab; }
    const ProfileSource& source() const { return m_source; }
    const std::vector<ProfileEntry>& entries() const { return m_entries; }
    int selected() const { return m_selected; }
    const QString& name() const { return m_name; }
    const QString& nameToolTip() const { return m_nameToolTip; }
    // The name box is shown and hidden with "&Erstellen".
    bool nameBoxVisible() const { return visible(Erstellen); }
    bool visible(Button button) const { return m_visible.at(static_cast<size_t>(button)); }
    bool enabled(Button button) const { return m_enabled.at(static_cast<size_t>(button)); }
    static QString buttonText(Button button);
    bool closed() const { return m_closed; }
    const Result& result() const { return m_result; }

    // What the user does. A button that is hidden or disabled does nothing.
    void setName(const QString& name);
    void select(int index);
    void create();
    void edit();
    void doubleClick(int index);
    void view();
    void rename();
    void copy();
    void remove();
    void cancel();

private:
    bool usable(Button button) const { return visible(button) && enabled(button); }
    void arrange();
    void fill();
    void pick(qint64 key, const QString& name);
    void close(Result::Kind kind);
    // Asks for a name with the current one as default, cut to the maximum length after a
    // message; empty when the user gave none.
    QString askName(const QString& prompt, const QString& title);
    void recordNotFound(const char* location);
    const ProfileEntry* current() const;

    session::ProjectSession& m_session;
    int m_tab = Requirements;
    ProfileSource m_source = ProfileSource::requirements();
    std::vector<ProfileEntry> m_entries;
    int m_selected = -1;
    QString m_name;
    QString m_nameToolTip;
    std::array<bool, ButtonCount> m_visible{};
    std::array<bool, ButtonCount> m_enabled{};
    bool m_closed = false;
    Result m_result;
};

} // namespace aw::profiles

#pragma once

#include "profiles/ProfileManager.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabBar;

namespace aw::ui {

// The profile management dialog: the tab bar, the list of the tab's profiles, the name box and
// the buttons. All decisions are the state's; the dialog shows it after every action and closes
// once the state has closed.
class ProfileManagerDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileManagerDialog)

public:
    explicit ProfileManagerDialog(profiles::ProfileManager& state, QWidget* parent = nullptr);

    // Shows the dialog modally over parent until the user has picked, viewed or cancelled; meant
    // for ProfileManager::show.
    static void run(profiles::ProfileManager& state, QWidget* parent);

    QTabBar* tabBar() const { return m_tabs; }
    QListWidget* list() const { return m_list; }
    QLineEdit* nameBox() const { return m_name; }
    QPushButton* button(profiles::ProfileManager::Button which) const {
        return m_buttons.at(static_cast<size_t>(which));
    }

    // Shows the state: tab, list, name box and buttons.
    void refresh();

    // "&Abbruch", Escape and the close box.
    void reject() override;

private:
    // Runs a user action on the state, then shows the outcome.
    void act(void (profiles::ProfileManager::*action)());
    void tabClicked(int index);
    void rowChanged(int row);
    void rowDoubleClicked(QListWidgetItem* item);
    void nameEdited(const QString& text);

    profiles::ProfileManager& m_state;
    QTabBar* m_tabs = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    std::array<QPushButton*, profiles::ProfileManager::ButtonCount> m_buttons{};
    bool m_refreshing = false;
};

} // namespace aw::ui

#pragma once

#include "profiles/ProfileSelection.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace aw::ui {

// The profile selection dialog frmBezeichnung. All decisions are the state's: the dialog shows
// its lists and controls, forwards every click to it and closes when the state says so.
class ProfileSelectionDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileSelectionDialog)

public:
    explicit ProfileSelectionDialog(profiles::ProfileSelection& state, QWidget* parent = nullptr);

    // Shows the dialog modally over parent until the state is closed; meant for state.show.
    static void run(profiles::ProfileSelection& state, QWidget* parent);

    // "&Abbruch", Escape and the close box.
    void reject() override;

protected:
    // Enter on a list confirms its selected line, as a double click does (the ticked lines in the
    // list of several).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillLists();
    // Brings the controls in line with the state, or closes the dialog when the state is closed.
    void sync();

    profiles::ProfileSelection& m_state;
    QGroupBox* m_frmOeffnen = nullptr;
    QGroupBox* m_frmErstellen = nullptr;
    QListWidget* m_lstOeffnen = nullptr;
    QListWidget* m_lstMulti = nullptr;
    QCheckBox* m_chkAlle = nullptr;
    QPushButton* m_cmdOeffnen = nullptr;
    QPushButton* m_cmdImport = nullptr;
    QPushButton* m_cmdLoeschen = nullptr;
    QPushButton* m_cmdAbbruch = nullptr;
    QLineEdit* m_txtErstellen = nullptr;
    QPushButton* m_cmdErstellen = nullptr;
    QLabel* m_lblStrgInfo = nullptr;
};

} // namespace aw::ui

#pragma once

#include "base/UserInterface.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace aw::app {
class ErrorService;
}

namespace aw::ui {

// The error dialog frmError: the error's number, description and location, and the buttons that
// decide how the program goes on. Closing it by the title bar (or Escape) counts as "&Ignorieren".
class ErrorDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ErrorDialog)

public:
    ErrorDialog(const base::ErrorDialogRequest& request, base::ErrorService& service,
                QWidget* parent = nullptr);

    // The choice of the button that closed the dialog.
    base::ErrorChoice choice() const { return m_choice; }

    // Action(0) "Prg. &beenden", (1) "&Wiederholen", (2) "&Ignorieren", (3) "&Hilfe".
    QPushButton* actionButton(int index) const { return m_actions.at(static_cast<std::size_t>(index)); }
    QPushButton* copyButton() const { return m_copy; }
    QGroupBox* errorFrame() const { return m_errorFrame; }
    QGroupBox* locationFrame() const { return m_locationFrame; }
    QPlainTextEdit* descriptionBox() const { return m_description; }
    QLineEdit* locationBox() const { return m_location; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(base::ErrorChoice choice);
    void copyReport();

    base::ErrorDialogRequest m_request;
    base::ErrorService& m_service;
    base::ErrorChoice m_choice = base::ErrorChoice::Ignore;
    std::array<QPushButton*, 4> m_actions{};
    QPushButton* m_copy = nullptr;
    QGroupBox* m_errorFrame = nullptr;
    QGroupBox* m_locationFrame = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLineEdit* m_location = nullptr;
};

} // namespace aw::ui

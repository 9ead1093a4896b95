#pragma once

#include "base/UserInterface.h"

#include <QDialog>

class QListWidget;
class QRadioButton;

namespace aw::ui {

// The new/open dialog: three options (new project with a new checklist, new project with the
// checklist of an existing one, open an existing file), the list of projects and the web link.
class NewOpenDialog final : public QDialog {
    Q_OBJECT
public:
    NewOpenDialog(const base::NewOpenDialogState& state, QWidget* parent = nullptr);

    base::NewOpenDialogResult result() const { return m_result; }

    QRadioButton* option(int index) const { return m_options[index]; }
    QListWidget* list() const { return m_list; }

    void closeWith(base::NewOpenDialogResult::Button button);

private:
    void updateList();

    QRadioButton* m_options[3] = {};
    QListWidget* m_list = nullptr;
    base::NewOpenDialogResult m_result;
};

} // namespace aw::ui

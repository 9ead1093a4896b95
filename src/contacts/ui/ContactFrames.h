#pragma once

#include "contacts/Contacts.h"

#include <QObject>
#include <QPointer>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace aw::ui {

class GridItemModel;
class WorkspaceWindow;

// The two contact frames of the workspace window: the contact list with its buttons in frame 3
// and the detail view of one contact in frame 2. They show the state of the contacts mode and hand
// every edit and button to it. Owned by the window.
class ContactFrames final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContactFrames)

public:
    ContactFrames(WorkspaceWindow& window, contacts::ContactsMode& mode);

    QLabel* listTitle() const { return m_listTitle; }
    QGroupBox* functions() const { return m_functions; }
    QPushButton* createButton() const { return m_create; }
    QPushButton* deleteButton() const { return m_delete; }
    QTableView* list() const { return m_list; }
    QLabel* detailTitle() const { return m_detailTitle; }
    QLabel* label(int field) const { return m_labels.at(static_cast<size_t>(field)); }
    // The text box of a field: a QLineEdit, or a QPlainTextEdit for address and remarks.
    QWidget* editor(int field) const { return m_editors.at(static_cast<size_t>(field)); }
    QLineEdit* lineEdit(int field) const;
    QPlainTextEdit* textEdit(int field) const;

private:
    void buildList(QWidget* frame);
    void buildDetail(QWidget* frame);
    void showDetail();
    void edited(int field);
    int selectedRow() const;

    QPointer<contacts::ContactsMode> m_mode;
    QLabel* m_listTitle = nullptr;
    QGroupBox* m_functions = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_delete = nullptr;
    QTableView* m_list = nullptr;
    GridItemModel* m_listModel = nullptr;
    QLabel* m_detailTitle = nullptr;
    std::array<QLabel*, contacts::FieldCount> m_labels{};
    std::array<QWidget*, contacts::FieldCount> m_editors{};
    bool m_loading = false;
};

// Puts the contact frames into the window's frames 2 and 3; the window owns them.
ContactFrames* installContactFrames(WorkspaceWindow& window, contacts::ContactsMode& mode);

} // namespace aw::ui

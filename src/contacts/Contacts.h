#pragma once

#include "contacts/ContactStore.h"
#include "workspace/GridModel.h"
#include "workspace/ModeHandler.h"

#include <QObject>
#include <QString>

#include <array>

namespace aw::session {
class ProjectSession;
}
namespace aw::workspace {
class Workspace;
struct TreeNode;
} // namespace aw::workspace

namespace aw::contacts {

// The label of a field in the detail view ("Firma", "Angebot/Produkt", ...).
QString fieldLabel(int field);
// The most characters a field takes; 0 for no limit (the remarks).
int fieldMaxLength(int field);
// Fields edited in a box of several lines (address and remarks).
bool isMultiLine(int field);

// The contacts of a project in workspace mode 5: the tree of contacts, the contact list, the detail
// view of one contact and its saving. Registers itself as the workspace's handler of mode 5.
class ContactsMode final : public QObject, public workspace::ModeHandler {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContactsMode)

public:
    static constexpr int ListKeyColumn = 7;

    ContactsMode(session::ProjectSession& session, workspace::Workspace& workspace,
                 QObject* parent = nullptr);
    ~ContactsMode() override;

    int fillTree() override { return LadeSystemanbieter(); }
    void nodeClick(workspace::TreeNode& node) override { treAnf_NodeClickSystemanbieter(node); }
    bool save() override { return SaveDataSystemanbieter() == 0; }
    // Gives the contact's tree node back the company it had when the detail view was filled; the
    // project file keeps what it had.
    void discard() override;

    // Adds one node per contact below "S0", selects the root and shows the list. 0 or -1.
    int LadeSystemanbieter();
    // "S0" shows the list, a contact node the contact's detail view. 0 or -1.
    int treAnf_NodeClickSystemanbieter(workspace::TreeNode& node);
    // Fills the contact list: header row, then the contacts in company order. 0 or -1.
    int FillFlexSystemanbieter();
    // Fills the detail view with the contact of a node key ("S" + key). 0 or -1.
    int FillDetailSystemanbieter(const QString& nodeKey);
    // Writes the detail view back to the contact's row. 0 or -1.
    int SaveDataSystemanbieter();

    // Adds a contact "Neue Firma" and shows its detail view.
    void cmdSystemAnbieterErstellen_Click();
    // Deletes the contact of a list row after asking; row 0 (headers) or none (-1) does nothing.
    void cmdSystemAnbieterLoeschen_Click(int selectedRow);
    // Shows the detail view of the contact of a list row.
    void flxSystemanbieter_DblClick(int selectedRow);

    // The detail view: the nine fields and the hidden key (empty while no contact is shown).
    const QString& field(int field) const;
    const QString& txtKeySystemanbieter() const { return m_key; }
    bool hasContact() const { return !m_key.isEmpty(); }
    // An edit of one field: cut to the field's length, marks the contact (and the workspace) as
    // changed; the company also renames the contact's tree node at once.
    void setField(int field, const QString& text);
    bool contactChanged() const { return m_changed; }
    // The company as it was when the detail view was filled (or last saved).
    const QString& storedCompany() const { return m_storedCompany; }

    // The contact list (flxSystemanbieter); printing and export read it as it is shown.
    workspace::GridModel& list() { return m_list; }
    const workspace::GridModel& list() const { return m_list; }

Q_SIGNALS:
    // The fields of the detail view were replaced (another contact, none, or blanks for empty fields).
    void detailChanged();

private:
    void showFrame(int frame);
    void clearDetail();
    void writeDetail(qint64 key);
    qint64 listKey(int row) const;
    workspace::TreeNode* contactNode() const;

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    workspace::GridModel m_list;
    std::array<QString, FieldCount> m_fields;
    QString m_key;
    QString m_storedCompany;
    bool m_changed = false;
};

} // namespace aw::contacts

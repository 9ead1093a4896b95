/*
 * Contacts are shown as tree nodes, as list rows and as one editable detail view, all tied
 * together by the contact's key. Filling the tree empties the detail view and rebuilds the list; a
 * node click then loads one contact into the field buffer. Edits stay in that buffer, with the
 * company mirrored in the tree, until they are saved or discarded. Errors thrown inside the
 * guarded bodies come back as a nonzero status, which callers test before going on. After a
 * contact is added or deleted, the workspace is asked to enter the mode again.
 */
#include "contacts/Contacts.h"

#include "base/Error.h"
#include "base/Guard.h"
#include "profiles/EntryGrid.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <vector>

namespace aw::contacts {

using workspace::GridModel;
using workspace::Relation;
using workspace::TreeNode;

namespace {

// The table of these is indexed by ContactField, so its rows must keep that order. A maxLength of
// 0 means that the text is not cut.
struct FieldSpec {
    const char* label;
    int maxLength;
};

// The labels are translated where they are shown (context "Contacts").
constexpr FieldSpec fieldSpecs[FieldCount] = {
    {QT_TRANSLATE_NOOP("Contacts", "Firma"), 100},
    {QT_TRANSLATE_NOOP("Contacts", "Angebot/Produkt"), 100},
    {QT_TRANSLATE_NOOP("Contacts", "Anschrift"), 250},
    {QT_TRANSLATE_NOOP("Contacts", "Ansprechpartner"), 250},
    {QT_TRANSLATE_NOOP("Contacts", "Telefon"), 50},
    {QT_TRANSLATE_NOOP("Contacts", "Fax"), 50},
    {QT_TRANSLATE_NOOP("Contacts", "E-Mail"), 100},
    {QT_TRANSLATE_NOOP("Contacts", "Webseite"), 100},
    {QT_TRANSLATE_NOOP("Contacts", "Bemerkungen"), 0},
};

// The width is a minimum that longer entries may exceed, and 0 keeps a column hidden. The key
// column has to stay at index 7, where ListKeyColumn looks for it.
struct ListColumn {
    const char* header;
    int width;
    int field; // -1: the key
};

// The headers are translated where the list is filled (context "Contacts"); the key column is
// hidden.
constexpr ListColumn listColumns[] = {
    {QT_TRANSLATE_NOOP("Contacts", "Firma"), 2580, Firma},
    {QT_TRANSLATE_NOOP("Contacts", "Angebot/Produkt"), 2085, System},
    {QT_TRANSLATE_NOOP("Contacts", "Ansprechpartner"), 1815, Ansprechpartner},
    {QT_TRANSLATE_NOOP("Contacts", "Telefon"), 1380, Telefon},
    {QT_TRANSLATE_NOOP("Contacts", "Fax"), 1230, Fax},
    {QT_TRANSLATE_NOOP("Contacts", "E-Mail"), 1455, EMail},
    {QT_TRANSLATE_NOOP("Contacts", "Webseite"), 1680, Webseite},
    {"Key", 0, -1},
};

constexpr long TypeMismatch = 13;
constexpr long NoCurrentRecord = 3021;
constexpr long ZeroLengthNotAllowed = 3315;

// A write refused for an empty text: "zero-length text not allowed", or one of the store's other
// engine errors, under which a CHECK or NOT NULL rule of a table changed by hand arrives.
bool mayRefuseEmptyText(const Error& e) {
    return e.number() == ZeroLengthNotAllowed || e.number() == errnum::EngineOther;
}

// Contact 12 becomes "S12"; keyOfNode is the way back.
QString nodeKeyOf(qint64 key) {
    return QLatin1Char('S') + QString::number(key);
}

// Takes "S12" apart into 12. A key without the "S", or with anything but a number after it, such
// as "S" or "S1a", throws instead of passing for contact 0.
qint64 keyOfNode(const QString& nodeKey) {
    bool ok = false;
    const qint64 key = nodeKey.startsWith(QLatin1Char('S')) ? nodeKey.mid(1).toLongLong(&ok) : 0;
    if (!ok) {
        throw Error(
            TypeMismatch,
            QCoreApplication::translate("Contacts", "Ungültiger Kontaktschlüssel \"%1\".").arg(nodeKey));
    }
    return key;
}

} // namespace

QString fieldLabel(int field) {
    return field >= 0 && field < FieldCount ? QCoreApplication::translate("Contacts", fieldSpecs[field].label)
                                            : QString();
}

int fieldMaxLength(int field) {
    return field >= 0 && field < FieldCount ? fieldSpecs[field].maxLength : 0;
}

bool isMultiLine(int field) {
    return field == Anschrift || field == Bemerkungen;
}

ContactsMode::ContactsMode(session::ProjectSession& session, workspace::Workspace& workspace, QObject* parent)
    : QObject(parent), m_session(session), m_ws(workspace) {
    m_ws.setHandler(workspace::Mode::Contacts, this);
}

ContactsMode::~ContactsMode() {
    // The entry is removed only while it still points here, so that another handler registered in
    // the meantime is kept.
    if (m_ws.handler(workspace::Mode::Contacts) == this) {
        m_ws.setHandler(workspace::Mode::Contacts, nullptr);
    }
}

// The result is a reference, so an index out of range needs an empty string that outlives the
// call.
const QString& ContactsMode::field(int field) const {
    static const QString none;
    return field >= 0 && field < FieldCount ? m_fields[static_cast<size_t>(field)] : none;
}

void ContactsMode::showFrame(int frame) {
    m_ws.activeFrame = frame;
    m_ws.ShowPicFrame();
}

// The signal comes last, so that whoever reads the fields in response finds them already empty.
void ContactsMode::clearDetail() {
    m_fields = {};
    m_key.clear();
    m_storedCompany.clear();
    m_changed = false;
    Q_EMIT detailChanged();
}

// m_key holds the bare number, while the tree's keys carry the "S" in front. The result is null
// when no contact is shown or the tree has no such node.
TreeNode* ContactsMode::contactNode() const {
    return m_key.isEmpty() ? nullptr : m_ws.tree.find(QLatin1Char('S') + m_key);
}

// Reads the key back from the text of the hidden column. The header row holds "Key" there and
// therefore throws, which is why the callers turn row 0 away first.
qint64 ContactsMode::listKey(int row) const {
    bool ok = false;
    const qint64 key = m_list.text(row, ListKeyColumn).toLongLong(&ok);
    if (!ok) {
        throw Error(TypeMismatch, tr("Die Zeile %1 der Kontaktliste enthält keinen Kontakt.").arg(row));
    }
    return key;
}

int ContactsMode::LadeSystemanbieter() {
    return base::guarded(m_session.errors, "frmAnforderungsprofil.LadeSystemanbieter", [&] {
        // A new tree: no contact is shown any more.
        clearDetail();
        const std::vector<ContactRow> contacts = ContactStore::readAll(m_session.projectDb());
        const QString rootKey = QStringLiteral("S0");
        for (const ContactRow& c : contacts) {
            m_ws.tree.add(rootKey, Relation::Child, nodeKeyOf(c.key), c.fields[Firma], 1, 1);
        }
        // The root is looked up, not created: "S0" has to be in the tree before this runs.
        m_ws.tree.select(m_ws.tree.find(rootKey));
        FillFlexSystemanbieter();
        showFrame(3);
    });
}

int ContactsMode::treAnf_NodeClickSystemanbieter(TreeNode& node) {
    return base::guarded(m_session.errors, "frmAnforderungsprofil.treAnf_NodeClickSystemanbieter", [&] {
        if (node.key == QLatin1String("S0")) {
            FillFlexSystemanbieter();
            showFrame(3);
        } else if (node.key.startsWith(QLatin1Char('S'))) {
            // Loading empties m_storedCompany, so the company is taken from the node afterwards.
            // If loading fails, the detail view stays empty and the frame is not switched.
            if (FillDetailSystemanbieter(node.key) == 0) {
                m_storedCompany = node.text;
                showFrame(2);
            }
        }
    });
}

int ContactsMode::FillFlexSystemanbieter() {
    return base::guarded(m_session.errors, "frmAnforderungsprofil.FillFlexSystemanbieter", [&] {
        const std::vector<ContactRow> contacts = ContactStore::readAll(m_session.projectDb());
        GridModel::Batch batch(m_list);
        m_list.setRows(0);
        m_list.clear();
        m_list.setCols(static_cast<int>(std::size(listColumns)));
        // One row more than there are contacts, for the headers; without contacts the list is the
        // header row alone.
        m_list.setRows(static_cast<int>(contacts.size()) + 1);
        m_list.setFixedRows(1);
        m_list.setFixedCols(0);
        std::vector<int> widths;
        for (int col = 0; col < m_list.cols(); ++col) {
            const char* header = listColumns[col].header;
            m_list.setText(0, col,
                           listColumns[col].field < 0 ? QString::fromLatin1(header)
                                                      : QCoreApplication::translate("Contacts", header));
            widths.push_back(listColumns[col].width);
        }
        // A visible column is widened to its longest entry: the list has the room, a cut telephone
        // number or address is of no use.
        const std::shared_ptr<const profiles::TextMeasure> measure = profiles::defaultTextMeasure();
        const auto fit = [&](int col, const QString& text) {
            int& width = widths[static_cast<size_t>(col)];
            // A width of 0 must stay 0, or the key column would appear. The two blanks are
            // measured along as a margin: a telephone entry measuring 1500 with them widens the
            // 1380 column to 1500, one measuring 900 leaves it at 1380.
            if (width > 0 && !text.isEmpty()) {
                width = std::max(width, measure->textWidth(text + QStringLiteral("  ")));
            }
        };
        int row = 1;
        for (const ContactRow& c : contacts) {
            for (int col = 0; col < m_list.cols(); ++col) {
                const int f = listColumns[col].field;
                const QString text = f < 0 ? QString::number(c.key) : c.fields[static_cast<size_t>(f)];
                m_list.setText(row, col, text);
                fit(col, text);
            }
            // The key is also kept as row data; listKey reads the column text, not this.
            m_list.setRowData(row, c.key);
            ++row;
        }
        // Widths are set once, after all rows and then the header have been measured.
        for (int col = 0; col < m_list.cols(); ++col) {
            fit(col, m_list.text(0, col));
            m_list.setColWidth(col, widths[static_cast<size_t>(col)]);
        }
    });
}

int ContactsMode::FillDetailSystemanbieter(const QString& nodeKey) {
    return base::guarded(m_session.errors, "frmAnforderungsprofil.FillDetailSystemanbieter", [&] {
        // Nothing of the previous contact may stay behind when this one cannot be read.
        clearDetail();
        // A malformed key throws here, when the detail view is already empty.
        const qint64 key = keyOfNode(nodeKey);
        const std::optional<ContactRow> row = ContactStore::read(m_session.projectDb(), key);
        if (!row) {
            throw Error(NoCurrentRecord,
                        tr("Der Kontakt wurde nicht gefunden; er wurde möglicherweise gelöscht."));
        }
        m_fields = row->fields;
        m_key = QString::number(row->key);
        m_changed = false;
        Q_EMIT detailChanged();
    });
}

void ContactsMode::setField(int field, const QString& text) {
    if (field < 0 || field >= FieldCount || m_key.isEmpty()) {
        return;
    }
    const int max = fieldMaxLength(field);
    // The text is cut before it is compared. In a Telefon field already holding 50 characters, a
    // 51st typed at the end yields the same value and marks nothing as changed.
    const QString value = max > 0 ? text.left(max) : text;
    QString& current = m_fields[static_cast<size_t>(field)];
    if (value == current) {
        return;
    }
    current = value;
    m_changed = true;
    m_ws.setDataChanged(true);
    if (field == Firma) {
        // The tree shows the new company before anything is stored; discard relies on
        // m_storedCompany to take this back.
        if (TreeNode* node = contactNode()) {
            m_ws.tree.setText(node, value);
        }
    }
}

// All nine fields are written, edited or not, so m_fields must hold the complete contact of this
// key.
void ContactsMode::writeDetail(qint64 key) {
    ContactStore::write(m_session.projectDb(), ContactRow{key, m_fields});
}

int ContactsMode::SaveDataSystemanbieter() {
    return base::guarded(m_session.errors, "frmAnforderungsprofil.SaveDataSystemanbieter", [&] {
        if (m_ws.clearUndo) {
            m_ws.clearUndo();
        }
        // Without a contact there is nothing to write, and that counts as success.
        if (m_key.isEmpty()) {
            m_changed = false;
            return;
        }
        const qint64 key = keyOfNode(QLatin1Char('S') + m_key);
        try {
            writeDetail(key);
        } catch (const Error& refused) {
            // Empty texts are stored as empty texts. Only a file whose table refuses them gets a
            // single blank in every empty field instead, as the program has always done there.
            const bool anyEmpty =
                std::any_of(m_fields.begin(), m_fields.end(), [](const QString& f) { return f.isEmpty(); });
            // Blanks can only help if a field is empty and the error is of the kind an empty text
            // causes. Any other error goes on to the guard, and the contact stays marked as
            // changed.
            if (!anyEmpty || !mayRefuseEmptyText(refused)) {
                throw;
            }
            // The texts as typed are kept, because the blanks go straight into m_fields and must
            // not remain there if the second attempt fails too.
            const std::array<QString, FieldCount> typed = m_fields;
            for (QString& f : m_fields) {
                if (f.isEmpty()) {
                    f = QStringLiteral(" ");
                }
            }
            try {
                writeDetail(key);
            } catch (const Error&) {
                m_fields = typed;
                // The first error is the one reported, since it belongs to the texts the user
                // entered.
                throw refused;
            }
            // The fields now hold blanks that the user did not type, so the view has to read them
            // again.
            Q_EMIT detailChanged();
        }
        // Reached only after a successful write; a failed one leaves both the mark and the stored
        // company as they were.
        m_changed = false;
        // What is stored now is what a later "No" goes back to.
        m_storedCompany = m_fields[Firma];
    });
}

void ContactsMode::discard() {
    m_changed = false;
    if (TreeNode* node = contactNode()) {
        m_ws.tree.setText(node, m_storedCompany);
        // The detail view shows the stored contact again, so that a later "Yes" cannot write
        // what was declined here.
        const QString company = m_storedCompany;
        // Loading clears m_storedCompany, hence the copy, which is put back only if the contact
        // could be read again. Otherwise the detail view is left empty.
        if (FillDetailSystemanbieter(node->key) == 0) {
            m_storedCompany = company;
        }
    }
}

void ContactsMode::cmdSystemAnbieterErstellen_Click() {
    qint64 key = -1;
    const int status =
        base::guarded(m_session.errors, "frmAnforderungsprofil.cmdSystemAnbieterErstellen_Click", [&] {
            key = ContactStore::create(m_session.projectDb(), QStringLiteral("Neue Firma"));
        });
    // Nodes are added when the tree is filled, so the new contact can be looked up only after the
    // workspace has entered the mode again.
    if (status != 0 || m_ws.AnforderungsprofilDoIt(workspace::Mode::Contacts) != 0) {
        return;
    }
    if (TreeNode* node = m_ws.tree.find(nodeKeyOf(key))) {
        m_ws.tree.select(node);
        m_ws.showNode(node);
    }
}

void ContactsMode::cmdSystemAnbieterLoeschen_Click(int selectedRow) {
    // Row 0 holds the headers and -1 means no selection; rows past the end are turned away as
    // well.
    if (selectedRow <= 0 || selectedRow >= m_list.rows()) {
        return;
    }
    const int status =
        base::guarded(m_session.errors, "frmAnforderungsprofil.cmdSystemAnbieterLoeschen_Click", [&] {
            const qint64 key = listKey(selectedRow);
            store::Database& db = m_session.projectDb();
            // Read afresh so that the question names the company as stored, not as the list shows
            // it. A contact that is already gone ends this without a question.
            const std::optional<ContactRow> contact = ContactStore::read(db, key);
            if (!contact) {
                return;
            }
            if (!m_session.ui.questionDefaultNo(
                    tr("Möchten Sie die Firma %1 wirklich löschen?").arg(contact->fields[Firma]),
                    tr("Systemanbieter löschen"))) {
                return;
            }
            ContactStore::remove(db, key);
        });
    // Leaving the guarded body early also gives 0, so the mode is entered again after a "No" or
    // for a vanished contact too, not only after a deletion.
    if (status == 0) {
        m_ws.AnforderungsprofilDoIt(workspace::Mode::Contacts);
    }
}

void ContactsMode::flxSystemanbieter_DblClick(int selectedRow) {
    if (selectedRow <= 0 || selectedRow >= m_list.rows()) {
        return;
    }
    base::guarded(m_session.errors, "frmAnforderungsprofil.flxSystemanbieter_DblClick", [&] {
        // A row without a valid key is reported through the guard, while a key without a node in
        // the tree does nothing.
        if (TreeNode* node = m_ws.tree.find(nodeKeyOf(listKey(selectedRow)))) {
            m_ws.tree.select(node);
            m_ws.showNode(node);
        }
    });
}

} // namespace aw::contacts

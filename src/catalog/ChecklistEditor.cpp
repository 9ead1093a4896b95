/*
 * Edits a checklist held as a tree of chapters, features and values and stores it in the project
 * database. Each entry has a tree node and a management record, joined by the node's key: "K" plus
 * the row number once saved, "N" plus a running number before. Clicking a node makes it m_current
 * and loads the edit fields, and ChangeNode writes edits back to node and record. SaveDataKatalog
 * numbers the entries, writes the rows and then gives the tree its new keys. Inserts and edits
 * wait for that save, while deleting a saved entry removes its rows at once.
 */
#include "catalog/ChecklistEditor.h"

#include "base/Guard.h"
#include "catalog/LinkEditor.h"
#include "catalog/StructureChange.h"
#include "core/EntryCodes.h"
#include "core/Numbers.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "store/ProjectQueries.h"
#include "workspace/CatalogStore.h"
#include "workspace/CatalogText.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <vector>

namespace aw::catalog {

using workspace::Relation;
using workspace::TreeNode;

namespace {

// The sample texts become the texts of new entries and are saved with the checklist; unlike the
// messages they do not pass through translate().
const QString sampleChapter = QStringLiteral("Kapitel");
const QString sampleFeature = QStringLiteral("Beispiel Merkmal/Frage");
const QString sampleValue = QStringLiteral("Beispiel Merkmalsausprägung");

// For errors found by a check rather than thrown. guarded() sees nothing of them and still returns
// 0, so a procedure that has to report failure keeps a result of its own and leaves by itself.
void internalError(session::ProjectSession& session, const QString& text, const char* location) {
    session.errors.intShowError(0, text, QString::fromLatin1(location));
}

// A checklist row as SaveDataKatalog writes it.
struct CatalogWrite {
    TreeNode* node;
    // Index of the entry's management record. It holds only as long as no record is added or
    // removed between collecting and applying.
    int position;
    qint64 key;      // 0 for a new row
    // An index into the list of writes, not a key: a new parent has no key until its own row has
    // been inserted.
    int parentWrite; // -1 for a top-level chapter
    // Zero-based place among the siblings.
    int order;
    int typ;
    QString text;
    QString memo;
};

// Every row of the tree below root, parents before their children, with their new numbers; none
// after an internal error.
std::optional<std::vector<CatalogWrite>> collectCatalogWrites(session::ProjectSession& session,
                                                              workspace::Workspace& ws, TreeNode* root) {
    // This pass only reads the tree and the records, so leaving it early on an error changes
    // nothing.
    std::vector<CatalogWrite> writes;
    writes.reserve(static_cast<size_t>(ws.tree.count()));
    struct Level {
        TreeNode* parent;
        int parentWrite;
        QString prefix;
    };
    // An explicit stack takes the place of recursion. The root itself gets no row; its children
    // carry -1 as parent. A level is pushed only after the row of its parent entry was added,
    // which is what puts parents before their children.
    std::vector<Level> levels{{root, -1, QString()}};
    while (!levels.empty()) {
        // Copied, because pop_back destroys the element on the stack.
        const Level level = levels.back();
        levels.pop_back();
        int p = 0;
        for (TreeNode* child : level.parent->children) {
            const int position = ws.findVerwaltung(child->key);
            if (position < 0) {
                internalError(session,
                              QCoreApplication::translate("ChecklistEditor",
                                                          "Schlüssel in mstrVerwaltung nicht gefunden: %1")
                                  .arg(child->key),
                              "frmAnforderungsprofil.SaveDataKatalogNode");
                return std::nullopt;
            }
            const workspace::VerwaltungRecord& row = ws.verwaltung(position);
            CatalogWrite w{child, position, 0, level.parentWrite, p, row.typ.toInt(), child->text, row.memo};
            // Values keep their text as typed; chapters and features get a number made from the
            // prefix of their parent and their place p.
            if (!core::isValueCode(w.typ)) {
                w.text = workspace::strSetNumber(level.prefix, child->text, p);
            }
            // "K12" gives key 12, so the row will be updated. An "N" key leaves 0, which marks the
            // row for inserting. Other keys stop the save before anything is written.
            if (child->key.startsWith(QLatin1Char('K'))) {
                w.key = child->key.mid(1).toLongLong();
            } else if (!child->key.startsWith(QLatin1Char('N'))) {
                internalError(
                    session,
                    QCoreApplication::translate("ChecklistEditor", "Ungültiger Schlüssel, K oder N fehlt: %1")
                        .arg(child->key),
                    "frmAnforderungsprofil.SaveDataKatalogNode");
                return std::nullopt;
            }
            writes.push_back(std::move(w));
            if (child->hasChildren()) {
                // w has been moved from, so its text is read back from the list. It already holds
                // the new number, and what strExtractHier takes from it becomes the prefix for the
                // children.
                QString text = writes.back().text;
                levels.push_back(
                    {child, static_cast<int>(writes.size()) - 1, workspace::strExtractHier(text)});
            }
            ++p;
        }
    }
    return writes;
}

// Inserts the new rows and updates the others in one transaction; new rows get their keys. False
// after an internal error, with nothing written.
bool writeCatalogRows(session::ProjectSession& session, std::vector<CatalogWrite>& writes) {
    store::Database& db = session.projectDb();
    // Leaving the function without commit() drops all the rows written so far, including those
    // already inserted.
    store::Transaction t(db);
    workspace::CatalogStore::Writer writer(db);
    long done = 0;
    for (CatalogWrite& w : writes) {
        // Works only because parents come first in the list: if a new chapter at index 0 was just
        // inserted with key 41, its feature with parentWrite 0 finds 41 here.
        const qint64 parentKey = w.parentWrite < 0 ? 0 : writes[static_cast<size_t>(w.parentWrite)].key;
        const workspace::KatalogRow row{w.key, parentKey, w.order, w.typ, w.text, w.memo};
        if (w.key == 0) {
            // The new key is kept in the list, both for the children's rows that follow and for
            // applyCatalogWrites.
            w.key = writer.insert(row);
        } else if (!writer.update(row)) {
            internalError(session,
                          QCoreApplication::translate("ChecklistEditor",
                                                      "Satz in Katalog nicht gefunden, Schlüssel: %1")
                              .arg(w.key),
                          "frmAnforderungsprofil.SaveDataKatalogNode");
            return false;
        }
        session.progress.WaitProgress(++done);
    }
    t.commit();
    return true;
}

// The tree takes the saved keys and numbers.
void applyCatalogWrites(workspace::Workspace& ws, const std::vector<CatalogWrite>& writes) {
    ws.tree.beginUpdate();
    for (const CatalogWrite& w : writes) {
        // Runs only after the commit, so a failed save leaves the "N" keys in place and the next
        // save inserts those entries again.
        if (!w.node->key.startsWith(QLatin1Char('K'))) {
            const QString key = QLatin1Char('K') + QString::number(w.key);
            // Node and record must change their key together, since findVerwaltung looks a record
            // up by the node's key.
            ws.tree.rekey(w.node, key);
            ws.rekeyVerwaltung(w.position, key);
        }
        w.node->text = w.text;
    }
    ws.tree.endUpdate();
}

} // namespace

// Registers the editor as the handler of the checklist mode; the destructor takes it out again.
// The workspace and the session are held by reference and must outlive the editor. undoSavePoint
// gets a default here that can be replaced later.
ChecklistEditor::ChecklistEditor(session::ProjectSession& session, workspace::Workspace& workspace)
    : m_session(session), m_ws(workspace) {
    m_ws.setHandler(workspace::Mode::Checklist, this);
    undoSavePoint = [this](const QString& label) { UndoSavePointVerwaltung(label); };
}

ChecklistEditor::~ChecklistEditor() {
    // Another handler may have been set in the meantime; that one must stay.
    if (m_ws.handler(workspace::Mode::Checklist) == this) {
        m_ws.setHandler(workspace::Mode::Checklist, nullptr);
    }
}

// Wires both directions: the link editor reports changes, typing and save points here, and this
// editor loads and composes memos there. The callbacks hold plain references to both objects, so
// neither may be used through them after the other is gone.
void ChecklistEditor::connectLinkEditor(LinkEditor& links) {
    links.changeNode = [this] { ChangeNode(); };
    // Box 0 is the entry text itself, so the link editor's boxes are shifted by one: its box 0
    // counts as 1 in the typing steps.
    links.typing = [this](int box) { typingStep(1 + box); };
    // Looks up the member at the time of the call, so a save point function set after connecting
    // is used too.
    links.undoSavePoint = [this](const QString& label) {
        if (undoSavePoint) {
            undoSavePoint(label);
        }
    };
    loadMemo = [&links](const QString& memo) { links.load(memo); };
    composeMemo = [&links](bool withExplanation, bool withLinks) {
        return links.memo(withExplanation, withLinks);
    };
}

// Takes the untranslated label. Callers mark it with QT_TRANSLATE_NOOP so that the translation
// tools find it, and the lookup happens here.
void ChecklistEditor::savePoint(const char* label) {
    if (undoSavePoint) {
        undoSavePoint(QCoreApplication::translate("ChecklistEditor", label));
    }
}

void ChecklistEditor::notify() {
    if (changed) {
        changed();
    }
}

// "T9" gives 9. Without a selected type the result is -1, which ChangeNode takes as no change of
// type.
int ChecklistEditor::currentCode() const {
    return m_selectedType.size() >= 2 ? m_selectedType.mid(1).toInt() : -1;
}

// Makes the node the current entry and loads its text, type list and memo. A null node or one
// without a management record clears the current entry instead and hides the edit fields;
// insertEntry then adds a top-level chapter. Other methods call this directly after they move the
// selection.
void ChecklistEditor::treAnf_NodeClickVerwaltung(TreeNode* node) {
    base::guarded(m_session.errors, "frmAnforderungsprofil.treAnf_NodeClickVerwaltung", [&] {
        const int position = node ? m_ws.findVerwaltung(node->key) : -1;
        m_actionCaption = QCoreApplication::translate("ChecklistEditor", "Kapitel");
        m_ws.activeFrame = 1;
        // Ends the running typing step, so that typing after a click is not merged with what was
        // typed before it.
        m_typing.end();
        if (position < 0) {
            m_current = nullptr;
            m_editVisible.fill(false);
            m_tabsVisible = false;
            m_ws.ShowPicFrame();
            notify();
        } else {
            m_current = node;
            // Needs m_current set to the new node, because it reads the code from that node's
            // record.
            VerwaltungTypSetzeEigenschaften();
            // While this is set, entryTextTyped only takes over the text. Filling the fields would
            // otherwise count as typing and mark the checklist as changed.
            m_suppress = true;
            m_text = node->text.left(1400);
            m_editVisible[0] = true;
            m_editVisible[1] = true;
            m_tabsVisible = true;
            m_selectedTab = 0;
            if (loadMemo) {
                loadMemo(m_ws.verwaltung(position).memo);
            }
            m_suppress = false;
            m_ws.ShowPicFrame();
            notify();
        }
        if (node && m_ws.viewTab[1] == 0 && showPreview) {
            showPreview(*node);
        }
    });
}

// Rebuilds everything that depends on the entry's type: the list of types, the caption and the
// visible boxes and tabs. It reads the stored record and not m_selectedType, so calling it after a
// refused change puts the old type back. Without a record code 0 is used.
void ChecklistEditor::VerwaltungTypSetzeEigenschaften() {
    const int position = m_current ? m_ws.findVerwaltung(m_current->key) : -1;
    const int code = position >= 0 ? m_ws.verwaltung(position).typ.toInt() : 0;
    const EntryClass entryClass = classOf(code);
    const EntryType* type = typeOf(code);
    m_typeInfo = type ? QCoreApplication::translate("EntryTypes", type->info)
                      : QCoreApplication::translate("ChecklistEditor", "Erläuterung: ");
    // Boxes 2 and 3 start hidden and are switched on by class below. ChangeNode passes both flags
    // to composeMemo, where they decide whether the explanation and the links go into the memo, so
    // they affect the saved data and not just the view.
    m_editVisible[2] = false;
    m_editVisible[3] = false;
    m_tabEnabled[1] = false;
    m_tabEnabled[2] = false;
    m_typeItems.clear();
    // The entry's own type is selected; a chapter code the list does not offer selects the first.
    int selected = 0;
    // The list offers only types of the entry's own class, so a chapter gets no feature or value
    // types to pick from.
    for (const EntryType& t : typesOf(entryClass)) {
        if (t.code == code) {
            selected = static_cast<int>(m_typeItems.size());
        }
        m_typeItems.push_back({QLatin1Char('T') + QString::number(t.code),
                               QCoreApplication::translate("EntryTypes", t.name), t.icon});
    }
    m_actionCaption = actionCaption(entryClass);
    switch (entryClass) {
    case EntryClass::Feature:
        m_editVisible[2] = true;
        m_editVisible[3] = true;
        m_tabEnabled[1] = true;
        m_tabEnabled[2] = true;
        break;
    case EntryClass::Value:
        break;
    case EntryClass::Chapter:
        // Only chapters of the lowest level keep links.
        if (m_current && m_ws.GetKapitelEbenenUnter(m_current) == 0) {
            m_editVisible[3] = true;
            m_tabEnabled[1] = true;
        }
        break;
    }
    m_selectedType = m_typeItems.at(static_cast<size_t>(selected)).key;
}

// Adds a node together with its management record and returns the node. The two belong together: a
// node without a record is handled as no entry by the click handler and stops a save with an
// error.
TreeNode* ChecklistEditor::addEntry(const QString& relativeKey, int relation, const QString& text, int code) {
    // The count is taken before the record is appended, so with 12 records the next entries become
    // N12, N13 and so on.
    const QString key = QLatin1Char('N') + QString::number(m_ws.managementCount());
    const int image = closedImageOf(code);
    TreeNode* node = m_ws.tree.add(relativeKey, static_cast<Relation>(relation), key, text, image, image);
    m_ws.appendVerwaltung({key, QString::number(code), QString()});
    m_ws.tree.setExpanded(node, true);
    return node;
}

// Adds an entry and fills the branch below it down to a sample value. Without a current entry this
// is a top-level chapter; otherwise the new entry goes before (index 0) or after the current one
// and takes over the type of the selected node. A new feature gets one value, and a new value gets
// nothing below it.
void ChecklistEditor::insertEntry(int index) {
    base::guarded(m_session.errors, "frmAnforderungsprofil.cmdEinfuegen_Click", [&] {
        // Taken before the first change, so that undo leads back to the tree without the new
        // entries.
        savePoint(QT_TRANSLATE_NOOP("ChecklistEditor", "Einfügen"));
        TreeNode* first = nullptr;
        int code = 0;
        if (!m_current) {
            // 0 means that the depth has not been chosen yet. Once set it is not asked for again,
            // because every branch is built to this depth.
            if (m_ws.chapterLevels == 0) {
                for (;;) {
                    const QString answer = m_session.ui.inputText(
                        QCoreApplication::translate(
                            "ChecklistEditor",
                            "Bitte geben Sie die Anzahl (1 bis 5) der Kapitelebenen ein. Diese Anzahl "
                            "wird durchgängig in der gesamten Checkliste verwendet und kann nachträglich "
                            "nicht geändert werden. Wir empfehlen mit Haupt- und Unterkapitel (=ein bis "
                            "zwei Ebenen) zu arbeiten."),
                        QCoreApplication::translate("ChecklistEditor", "Anzahl der Kapitelebenen"),
                        QStringLiteral("2"));
                    // An empty answer stands for cancel and leaves before anything was added.
                    if (answer.isEmpty()) {
                        return;
                    }
                    bool numeric = false;
                    const double value = core::toNumber(answer, &numeric);
                    // The range is checked before rounding, so 5.4 is refused and not rounded down
                    // to 5.
                    if (!numeric || value < 1 || value > 5) {
                        m_session.ui.message(
                            QCoreApplication::translate("ChecklistEditor", "Eingegebener Wert ist ungültig."),
                            base::MessageIcon::Warning);
                        continue;
                    }
                    // Halves go to the even neighbour.
                    m_ws.chapterLevels = static_cast<int>(std::nearbyint(value));
                    break;
                }
            }
            // "K0" is the key of the root node. code stays 0 in this branch, so the chapter case
            // below runs.
            first = addEntry(QStringLiteral("K0"), static_cast<int>(Relation::Child), sampleChapter, 0);
        } else {
            TreeNode* selected = m_ws.tree.selected();
            if (!selected) {
                m_session.ui.message(
                    QCoreApplication::translate("ChecklistEditor", "Bitte markieren Sie vorher ein Element."),
                    base::MessageIcon::Warning);
                return;
            }
            const int position = m_ws.findVerwaltung(selected->key);
            if (position < 0) {
                internalError(m_session,
                              QCoreApplication::translate("ChecklistEditor",
                                                          "Interner Fehler: mintVerwaltungPosition = -1"),
                              "frmAnforderungsprofil.cmdEinfuegen_Click");
                return;
            }
            code = m_ws.verwaltung(position).typ.toInt();
            first =
                addEntry(m_current->key, static_cast<int>(index == 0 ? Relation::Previous : Relation::Next),
                         QString(), code);
        }

        TreeNode* last = first;
        if (classOf(code) == EntryClass::Chapter) {
            // Number of chapter levels above the new entry. Valid are 0 to chapterLevels - 1; a
            // larger value would mean a chapter below the deepest allowed level.
            const int above = m_ws.GetKapitelEbenenUeber(first);
            if (above == -1 || above > m_ws.chapterLevels - 1) {
                internalError(m_session,
                              QCoreApplication::translate(
                                  "ChecklistEditor",
                                  "Interner Fehler: intEbenen=-1 oder >mintKapitelEbenen-1, intEbenen=%1")
                                  .arg(above),
                              "frmAnforderungsprofil.cmdEinfuegen_Click");
            } else {
                // Fills the missing chapter levels, each below the one before. With chapterLevels
                // 3 and above 0 this adds two chapters, with above 2 none; the feature then hangs
                // below the lowest chapter.
                for (int level = 0; level < m_ws.chapterLevels - above - 1; ++level) {
                    last = addEntry(last->key, static_cast<int>(Relation::Child), sampleChapter, code);
                }
                last = addEntry(last->key, static_cast<int>(Relation::Child), sampleFeature, 9);
            }
        }
        // Covers both the feature just added below a chapter and a feature inserted directly, so
        // each gets its first value here.
        const int lastPosition = m_ws.findVerwaltung(last->key);
        if (lastPosition >= 0 && classOf(m_ws.verwaltung(lastPosition).typ.toInt()) == EntryClass::Feature) {
            addEntry(last->key, static_cast<int>(Relation::Child), sampleValue, 11);
        }

        m_ws.tree.ensureVisible(first);
        m_ws.tree.select(first);
        m_ws.setDataChanged(true);
        // Called explicitly so that m_current and the edit fields move on to the new entry, not to
        // the last one added below it.
        treAnf_NodeClickVerwaltung(first);
    });
}

// Index 1 changes the structure of a level; any other index deletes the current entry with
// everything below it, after a question.
void ChecklistEditor::cmdSonst_Click(int index) {
    base::guarded(m_session.errors, "frmAnforderungsprofil.cmdSonst_Click", [&] {
        if (index == 1) {
            // A result of 0 from either check means that such profiles exist, and then the
            // structure must stay as it is.
            if (session::CheckLeistungExist(m_session) == 0 || session::CheckAnbieterExist(m_session) == 0) {
                m_session.ui.message(
                    QCoreApplication::translate(
                        "ChecklistEditor",
                        "Eine Strukturänderung ist nicht möglich: Es existieren bereits Leistungs- bzw. "
                        "Anforderungsprofile. Wenn Sie eine Strukturänderung durchführen möchten, müssen Sie "
                        "zuerst bestehende Leistungs- bzw. Anforderungsprofile löschen."),
                    base::MessageIcon::Warning);
                return;
            }
            savePoint(QT_TRANSLATE_NOOP("ChecklistEditor", "Struktur"));
            // The level to change is the one the current entry stands on, so its parent is passed;
            // without a current entry it is the top level below the root.
            TreeNode* parent = m_current ? m_current->parent : m_ws.tree.firstNode();
            if (!m_current && (!parent || !parent->hasChildren())) {
                m_session.ui.message(
                    QCoreApplication::translate("ChecklistEditor", "Es existieren noch keine Ebenen."),
                    base::MessageIcon::Warning);
                return;
            }
            // Removing the old level and saving the new one succeed or fail together: a failed save
            // must not leave the file without the level. Nor may it cost the edits made before the
            // change, which the save would have written with it: the tree goes back to how it was.
            const workspace::ManagementSnapshot before = managementSnapshot();
            const bool changedBefore = m_ws.dataChanged();
            bool applied = false;
            int result = 0;
            try {
                // Encloses the transactions that DeleteKatalog and SaveDataKatalog open on the
                // same database. It is committed only for result 0; otherwise it ends without
                // commit when the block is left.
                store::Transaction all(m_session.projectDb());
                result = KopierenDoIt(
                    m_session, m_ws, parent,
                    [&](StructureChange& state) {
                        // Remembers whether the dialog was confirmed. Without a dialog function
                        // the change counts as refused.
                        applied = showStructureChange && showStructureChange(state);
                        return applied;
                    },
                    [this](TreeNode* node) { DeleteKatalog(node); }, [this] { return SaveDataKatalog(); });
                if (result == 0) {
                    all.commit();
                }
            } catch (...) {
                // The transaction has already been closed by unwinding, but it covers only the
                // database. Tree and records live in memory and need the snapshot. The error is
                // then thrown on, so that guarded() shows it.
                if (applied) {
                    restoreManagement(before, changedBefore);
                }
                throw;
            }
            // The same for failures reported by result instead of by exception.
            if (applied && result != 0) {
                restoreManagement(before, changedBefore);
                return;
            }
            m_ws.setDataChanged(true);
            return;
        }
        savePoint(QT_TRANSLATE_NOOP("ChecklistEditor", "Entfernen"));
        if (!m_current) {
            m_session.ui.message(QCoreApplication::translate("ChecklistEditor",
                                                             "Die oberste Ebene kann nicht gelöscht werden."),
                                 base::MessageIcon::Warning);
            return;
        }
        // A level must keep at least one entry, so the last one can go only together with its
        // parent.
        if (!m_current->parent || m_current->parent->children.size() < 2) {
            m_session.ui.message(
                QCoreApplication::translate(
                    "ChecklistEditor",
                    "Der letzte Eintrag auf der Ebene kann nicht gelöscht werden. Sie müssen "
                    "die übergeordnete Ebene löschen."),
                base::MessageIcon::Warning);
            return;
        }
        if (m_session.ui.question(QCoreApplication::translate(
                "ChecklistEditor", "Möchten Sie den ausgewählten Eintrag und alle abhängigen Einträge "
                                   "wirklich löschen?"))) {
            DeleteKatalog(m_current);
            m_ws.setDataChanged(true);
        }
    });
}

// Removes the rows of a whole branch, or with withNode false only those below the node. Nodes with
// an "N" key have no row and are passed over. It opens no transaction: on -1 some rows may already
// be removed, so the caller has to hold one and leave it uncommitted.
int ChecklistEditor::deleteRows(TreeNode* node, bool withNode) {
    workspace::CatalogStore::Writer writer(m_session.projectDb());
    std::vector<TreeNode*> pending;
    if (withNode) {
        pending.push_back(node);
    } else {
        // Pushed in reverse, so that the stack hands the children out in tree order.
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    while (!pending.empty()) {
        TreeNode* n = pending.back();
        pending.pop_back();
        if (n->key.startsWith(QLatin1Char('K'))) {
            const qint64 key = n->key.mid(1).toLongLong();
            if (!writer.remove(key)) {
                internalError(m_session,
                              QCoreApplication::translate("ChecklistEditor",
                                                          "Satz in Katalog nicht gefunden, Schlüssel: %1")
                                  .arg(key),
                              "frmAnforderungsprofil.intDeleteKatalogNode");
                return -1;
            }
        } else if (!n->key.startsWith(QLatin1Char('N'))) {
            internalError(
                m_session,
                QCoreApplication::translate("ChecklistEditor", "Ungültiger Schlüssel, K oder N fehlt: %1")
                    .arg(n->key),
                "frmAnforderungsprofil.intDeleteKatalogNode");
            return -1;
        }
        pending.insert(pending.end(), n->children.rbegin(), n->children.rend());
    }
    return 0;
}

int ChecklistEditor::DeleteKatalog(TreeNode* node) {
    // Stays -1 on an early return and on an error caught by guarded(); only the last step sets 0.
    int result = -1;
    base::guarded(m_session.errors, "frmAnforderungsprofil.DeleteKatalog", [&] {
        if (node->key.startsWith(QLatin1Char('K'))) {
            // The rows go at once and together: a failure leaves the file as it was.
            store::Transaction t(m_session.projectDb());
            if (deleteRows(node, true) != 0) {
                return;
            }
            t.commit();
        } else if (!node->key.startsWith(QLatin1Char('N'))) {
            internalError(
                m_session,
                QCoreApplication::translate("ChecklistEditor", "Ungültiger Schlüssel, K oder N fehlt: %1")
                    .arg(node->key),
                "frmAnforderungsprofil.DeleteKatalog");
            return;
        }
        // m_current must not point into the branch that is about to go. The walk up the parents
        // finds the case where the current entry lies somewhere below the deleted node, and the
        // pointer is cleared before the nodes are removed.
        if (m_current && (m_current == node || [&] {
                for (TreeNode* p = m_current; p; p = p->parent) {
                    if (p == node) {
                        return true;
                    }
                }
                return false;
            }())) {
            m_current = nullptr;
        }
        // Comes after the commit, so a failure in the database leaves the tree complete.
        m_ws.tree.remove(node);
        TreeNode* root = m_ws.tree.firstNode();
        m_ws.tree.select(root);
        treAnf_NodeClickVerwaltung(root);
        result = 0;
    });
    return result;
}

// Returns false for a key the text field must not take. T0 and T1 are the chapter types. Breaks
// that arrive by another way than a key, such as pasted text, are replaced in ChangeNode.
bool ChecklistEditor::txtMerkmal_KeyPress(QChar key) {
    const bool chapter = m_selectedType == QLatin1String("T0") || m_selectedType == QLatin1String("T1");
    if (chapter && (key == QLatin1Char('\r') || key == QLatin1Char('\n'))) {
        m_session.ui.message(
            QCoreApplication::translate("ChecklistEditor",
                                        "Bei den Kapitelüberschriften ist keine Zeilenschaltung zugelassen."),
            base::MessageIcon::Warning);
        return false;
    }
    return true;
}

void ChecklistEditor::entryTextTyped(const QString& text) {
    // Must run before m_text and the node change, so that the save point still holds the old text.
    // A signal with the same text starts no step.
    if (!m_suppress && text != m_text) {
        typingStep(0);
    }
    m_text = text;
    if (!m_suppress) {
        ChangeNode();
    }
}

// Groups typing into undo steps: a save point is taken only when m_typing says that a new step
// starts for this entry and box, not for each character. Box 0 is the entry text, higher numbers
// are the link editor's boxes.
void ChecklistEditor::typingStep(int box) {
    if (!m_current) {
        return;
    }
    const int position = m_ws.findVerwaltung(m_current->key);
    if (m_typing.startsStep(m_ws.undo, position, box)) {
        savePoint(QT_TRANSLATE_NOOP("ChecklistEditor", "Eingabe"));
    }
    m_typing.typed(m_ws.undo, position, box);
}

// Carries the edited text, the selected type and the memo over to the current node and its record.
// The text field, the link editor and the type list all end here. The database is not touched; the
// data is only marked as changed.
void ChecklistEditor::ChangeNode() {
    base::guarded(m_session.errors, "frmAnforderungsprofil.ChangeNode", [&] {
        m_ws.setDataChanged(true);
        const bool chapter = m_selectedType == QLatin1String("T0") || m_selectedType == QLatin1String("T1");
        if (chapter) {
            bool replaced = false;
            for (;;) {
                // The pair is looked for first, so that "A\r\nB" becomes "A B" with one space and
                // not two. A single \r or \n is the fallback. Each turn replaces one break and
                // shows the message once.
                qsizetype at = m_text.indexOf(QLatin1String("\r\n"));
                qsizetype length = 2;
                if (at < 0) {
                    at = m_text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
                    length = 1;
                }
                if (at < 0) {
                    break;
                }
                m_text = m_text.left(at) + QLatin1Char(' ') + m_text.mid(at + length);
                replaced = true;
                m_session.ui.message(QCoreApplication::translate(
                                         "ChecklistEditor",
                                         "Bei den Kapitelüberschriften ist keine Zeilenschaltung zugelassen. "
                                         "Die eingegebene Zeilenschaltung wird durch Leerzeichen ersetzt."),
                                     base::MessageIcon::Warning);
            }
            if (replaced) {
                // m_text now differs from what the field shows, so the view has to fetch it again.
                notify();
            }
        }
        if (!m_current) {
            return;
        }
        const int position = m_ws.findVerwaltung(m_current->key);
        if (position < 0) {
            return;
        }
        workspace::VerwaltungRecord& row = m_ws.verwaltung(position);
        const int code = currentCode();
        // The save point comes before the record gets its new type, otherwise undo could not bring
        // back the old one.
        if (code >= 0 && QString::number(code) != row.typ) {
            savePoint(QT_TRANSLATE_NOOP("ChecklistEditor", "Typänderung"));
            row.typ = QString::number(code);
        }
        m_ws.tree.setText(m_current, m_text);
        // The memo is composed anew on each change. Parts whose box is hidden for this type are
        // left out, and without a connected link editor the memo becomes empty.
        row.memo = composeMemo ? composeMemo(m_editVisible[2], m_editVisible[3]) : QString();
        m_ws.TreKatBildAendern(m_current, closedImageOf(row.typ.toInt()));
    });
}

// Applies a type picked from the list. With more than one chapter level, a chapter type can be
// changed only at the top level and is then passed down to the chapters below, after a question;
// features and values change without these checks.
void ChecklistEditor::treKatTyp_NodeClick(const QString& typeKey) {
    base::guarded(m_session.errors, "frmAnforderungsprofil.treKatTyp_NodeClick", [&] {
        m_actionCaption = QCoreApplication::translate("ChecklistEditor", "Kapitel");
        bool apply = true;
        if (m_ws.chapterLevels > 1 && m_current) {
            if (typeKey.size() < 2) {
                internalError(
                    m_session,
                    QCoreApplication::translate("ChecklistEditor", "Interner Fehler: Typ ungültig: %1")
                        .arg(typeKey),
                    "frmAnforderungsprofil.treKatTyp_NodeClick");
            } else {
                const int code = typeKey.mid(1).toInt();
                if (code <= core::EntryCode::UnratedChapter) {
                    const int above = m_ws.GetKapitelEbenenUeber(m_current);
                    if (above == 0) {
                        if (m_session.ui.question(QCoreApplication::translate(
                                "ChecklistEditor", "Die Änderung des Kapiteltyps wird auch bei den "
                                                   "darunterliegenden Ebenen durchgeführt. Möchten Sie "
                                                   "fortfahren?"))) {
                            // Changes only the chapters below. The current entry itself follows
                            // through m_selectedType and ChangeNode.
                            ChangeKapitelTypUeberChildren(m_current, code);
                        } else {
                            apply = false;
                        }
                    } else if (above > 0) {
                        m_session.ui.message(
                            QCoreApplication::translate("ChecklistEditor",
                                                        "Hinweis: Änderungen des Kapiteltyps sind nur auf "
                                                        "oberster Ebene zugelassen."),
                            base::MessageIcon::Warning);
                        apply = false;
                    }
                }
            }
        }
        if (apply) {
            m_selectedType = typeKey;
            ChangeNode();
        }
        // Runs for a refused change as well: the list is rebuilt from the record and shows the
        // stored type again.
        VerwaltungTypSetzeEigenschaften();
        notify();
    });
}

void ChecklistEditor::ChangeKapitelTypUeberChildren(TreeNode* node, int code) {
    // Restored at the end, so that the lookups here and in the nested calls leave the caller's
    // position as it was. For that reason the loop is left with break and not with return.
    const int saved = m_ws.managementPosition;
    for (TreeNode* child : node->children) {
        const int position = m_ws.findVerwaltung(child->key);
        if (position < 0) {
            internalError(m_session,
                          QCoreApplication::translate("ChecklistEditor",
                                                      "Interner Fehler: mintVerwaltungPosition = -1"),
                          "frmAnforderungsprofil.ChangeKapitelTypUeberChildren");
            break;
        }
        workspace::VerwaltungRecord& row = m_ws.verwaltung(position);
        // Reaching a feature ends the loop: this level holds no more chapters to change.
        if (row.typ.toInt() > core::EntryCode::UnratedChapter) {
            break;
        }
        row.typ = QString::number(code);
        m_ws.TreKatBildAendern(child, closedImageOf(code));
        if (child->hasChildren()) {
            ChangeKapitelTypUeberChildren(child, code);
        }
    }
    m_ws.managementPosition = saved;
}

// Jumps from a feature number to its entry in the checklist. valuePosition counts the values from
// 1; 0 selects the feature itself. An unknown number or a position past the last value changes
// nothing.
void ChecklistEditor::grdAnf_ClickHelpVerwaltung(const QString& featureNumber, int valuePosition) {
    if (featureNumber.isEmpty()) {
        return;
    }
    // The first node in tree order whose text begins with the number.
    std::vector<TreeNode*> pending(m_ws.tree.topLevel().rbegin(), m_ws.tree.topLevel().rend());
    TreeNode* found = nullptr;
    while (!pending.empty() && !found) {
        TreeNode* n = pending.back();
        pending.pop_back();
        // Relies on saving, which writes the numbers into the node texts.
        if (n->text.startsWith(featureNumber)) {
            found = n;
            break;
        }
        pending.insert(pending.end(), n->children.rbegin(), n->children.rend());
    }
    if (!found) {
        return;
    }
    if (valuePosition > 0) {
        if (valuePosition > static_cast<int>(found->children.size())) {
            return;
        }
        // Position 1 is children[0]; the check above keeps the index in range.
        found = found->children[static_cast<size_t>(valuePosition - 1)];
    }
    m_ws.tree.ensureVisible(found);
    m_ws.tree.select(found);
    // While this is set, a save triggered by the change of view leaves the selection alone and
    // does not jump to the root.
    m_switchingViews = true;
    m_ws.viewTab[1] = 1;
    m_switchingViews = false;
    treAnf_NodeClickVerwaltung(found);
}

// Saves in three passes: collect and check all entries, write them in one transaction, then update
// the tree. Returns 0 only when all three went through, else -1. Afterwards the root is selected
// and there is no current entry, unless a change of view is under way.
int ChecklistEditor::SaveDataKatalog() {
    if (m_ws.clearUndo) {
        m_ws.clearUndo();
    }
    int result = -1;
    base::guarded(m_session.errors, "frmAnforderungsprofil.SaveDataKatalog", [&] {
        TreeNode* root = m_ws.tree.firstNode();
        if (!root) {
            return;
        }
        std::optional<std::vector<CatalogWrite>> writes = collectCatalogWrites(m_session, m_ws, root);
        if (!writes) {
            return;
        }
        // One more than the number of rows, so the last row does not reach the maximum: 9 rows end
        // at 9 of 10, which is 90 percent.
        m_session.progress.WaitDoIt(static_cast<long>(writes->size()) + 1);
        // Has to follow WaitDoIt, which switches cancelling on. The write runs as one transaction
        // and does not poll the cancel switch.
        m_session.progress.disableCancel();
        if (!writeCatalogRows(m_session, *writes)) {
            return;
        }
        // Only a saved checklist changes the tree: new keys and numbers.
        applyCatalogWrites(m_ws, *writes);
        result = 0;
    });
    // Outside guarded(), so the window also closes and the catalog is loaded again after a
    // reported failure.
    m_session.progress.hide();
    m_ws.catalog.intLadeKatalogInSpeicher();
    m_ws.managementPosition = -1;
    if (!m_switchingViews && m_ws.tree.firstNode()) {
        m_current = nullptr;
        m_ws.tree.select(m_ws.tree.firstNode());
        treAnf_NodeClickVerwaltung(m_ws.tree.firstNode());
    }
    return result;
}

} // namespace aw::catalog

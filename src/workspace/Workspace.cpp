/*
 * Runs the workspace window: it switches modes, fills the tree for the mode and passes node clicks
 * to the mode's registered ModeHandler. AnforderungsprofilDoIt saves what is pending, settles the
 * profile, loads its values, rebuilds the tree and shows the first node. Later clicks go through
 * showNode, which saves in most modes, calls the handler and falls back to a list of the node's
 * children when no frame is active. Events are processed in the middle of these steps, so running
 * flags turn away calls that arrive meanwhile. In checklist mode a list of management records with
 * an index by node key goes along with the tree.
 */
#include "workspace/Workspace.h"

#include "base/Error.h"
#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/ProfileTypes.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "workspace/CatalogStore.h"
#include "workspace/Mode.h"
#include "workspace/ModeHandler.h"

namespace aw::workspace {

namespace {

// One row per Mode value in the order of the enum, since the mode is the index; a new mode needs
// its row here.
const GridSettings settingsOfMode[6] = {{2, 6, 7}, {2, 0, 3}, {2, 0, 2}, {2, 0, 3}, {0, 0, 2}, {0, 0, 0}};

// Sets a switch for the length of a scope, also when the scope is left by an exception.
class SwitchOn {
public:
    explicit SwitchOn(bool& s) : m_switch(s) { m_switch = true; }
    // Sets the switch to false and not to its earlier value, so it must not be used on a switch
    // that is already on. The callers test the switch and return first.
    ~SwitchOn() { m_switch = false; }
    SwitchOn(const SwitchOn&) = delete;
    SwitchOn& operator=(const SwitchOn&) = delete;

private:
    bool& m_switch;
};

// Hooks are optional, and calling an empty std::function would throw.
void call(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

} // namespace

// Closed pictures have odd numbers and the open one follows directly: an unrated chapter is 3
// closed and 4 open. refreshLeafImages, treAnf_Collapse and TreKatBildAendern count on this
// pairing. Rated chapters take the default, 1.
int closedImageOf(int katTyp) {
    switch (katTyp) {
    case core::EntryCode::UnratedChapter:
        return 3;
    case core::EntryCode::StandardFeature:
        return 5;
    case core::EntryCode::TextValue:
        return 7;
    case core::EntryCode::RatedValue:
        return 9;
    case core::EntryCode::AlternativeFeature:
        return 11;
    case core::EntryCode::YesNoFeature:
        return 13;
    case core::EntryCode::IncrementalFeature:
        return 15;
    default:
        return 1;
    }
}

Workspace::Workspace(session::ProjectSession& session) : catalog(session), m_session(session) {
    clearUndo = [this] { undo.UndoClear(); };
    // Goes through the member at the time of the call, so a clearUndo that is replaced later also
    // serves the catalog.
    catalog.clearUndo = [this] { call(clearUndo); };
    // Opening a project loads its checklist here; ending the program saves what is pending.
    m_session.loadCatalog = [this] { return catalog.intLadeKatalogInSpeicher() == 0; };
    // m_listener is the context of both connections, so Qt drops them when it is destroyed.
    QObject::connect(&m_session, &session::ProjectSession::saveRequested, &m_listener,
                     [this] { SaveData(); });
    QObject::connect(&m_session, &session::ProjectSession::opening, &m_listener, [this] {
        visible = false;
        Q_EMIT windowShown(false);
    });
}

Workspace::~Workspace() {
    // The session outlives the workspace, and its hook holds `this`.
    m_session.loadCatalog = nullptr;
}

void Workspace::setHandler(int mode, ModeHandler* handler) {
    // Kept as a plain pointer and never deleted here, so a handler must live as long as it is
    // registered. An invalid mode throws, whereas handler() answers it with nullptr.
    m_handlers.at(static_cast<size_t>(mode)) = handler;
}

ModeHandler* Workspace::handler(int mode) const {
    return mode >= 0 && mode < Mode::Count ? m_handlers[static_cast<size_t>(mode)] : nullptr;
}

// Also moves managementPosition, to -1 when the key is unknown. Callers that only want to look
// something up save the position and put it back.
int Workspace::findVerwaltung(const QString& key) {
    managementPosition = m_verwaltungIndex.value(key, -1);
    return managementPosition;
}

void Workspace::appendVerwaltung(const VerwaltungRecord& record) {
    // With duplicate keys the first record stays the one that is found. The index is taken before
    // the record is appended, so the present size is its position.
    if (!m_verwaltungIndex.contains(record.key)) {
        m_verwaltungIndex.insert(record.key, static_cast<int>(m_verwaltung.size()));
    }
    m_verwaltung.push_back(record);
}

// Rebuilds the index from scratch by the same rule as appendVerwaltung: the first record of a key
// wins.
void Workspace::restoreVerwaltung(std::vector<VerwaltungRecord> records, int position) {
    m_verwaltung = std::move(records);
    m_verwaltungIndex.clear();
    for (int i = 0; i < static_cast<int>(m_verwaltung.size()); ++i) {
        if (!m_verwaltungIndex.contains(m_verwaltung[static_cast<size_t>(i)].key)) {
            m_verwaltungIndex.insert(m_verwaltung[static_cast<size_t>(i)].key, i);
        }
    }
    managementPosition = position;
}

void Workspace::undoOrRedo(int index) {
    // Relies on the order of the enum: the two entry modes and the checklist come first, and only
    // they pass undo and redo on.
    if (!visible || activeMode < 0 || activeMode > Mode::Checklist) {
        return;
    }
    if (ModeHandler* h = handler(activeMode)) {
        h->undoRedo(index);
    }
}

// Changes only the record and its index; the tree node gets its new key separately through
// NodeTree::rekey. A position outside the list throws.
void Workspace::rekeyVerwaltung(int position, const QString& key) {
    VerwaltungRecord& record = m_verwaltung.at(static_cast<size_t>(position));
    // When the index leads to another record with the same key, that entry has to stay.
    if (m_verwaltungIndex.value(record.key, -1) == position) {
        m_verwaltungIndex.remove(record.key);
    }
    record.key = key;
    if (!m_verwaltungIndex.contains(key)) {
        m_verwaltungIndex.insert(key, position);
    }
}

// True means that nothing is left pending: there were no changes, they were written, or the user
// declined and they were discarded. On false they stay pending, and callers should keep what is
// shown.
bool Workspace::SaveData() {
    bool saved = true;
    // Saving must not stop the command that asked for it.
    try {
        // The history ends at every call, even when there is nothing to write.
        call(clearUndo);
        Q_EMIT explanationOutdated();
        if (!m_dataChanged) {
            return true;
        }
        // Cleared before saving, so a call that arrives while the question is open finds nothing
        // to save. A failure sets it again below.
        m_dataChanged = false;
        // activeMode decides who saves, so a change of mode has to save before it sets the new
        // one.
        ModeHandler* h = handler(activeMode);
        const auto save = [h, &saved] {
            if (h) {
                saved = h->save();
            }
        };
        const auto askAndSave = [&](const QString& question) {
            if (m_session.ui.question(question)) {
                save();
            } else if (h) {
                // Declining leaves `saved` true, so the caller may go on.
                h->discard();
            }
        };
        switch (activeMode) {
        case Mode::RequirementEntry:
            save();
            // The catalog's copy in memory is read again, unless the handler has already put the
            // saved values there. After a failed save it is left alone.
            if (saved && (!h || !h->savedIntoMemory())) {
                catalog.intLadeAnforderungInSpeicher();
            }
            break;
        case Mode::PerformanceEntry:
            save();
            if (saved && (!h || !h->savedIntoMemory())) {
                catalog.intLadeAnbieterInSpeicher();
            }
            break;
        case Mode::Checklist:
            askAndSave(tr("Katalog speichern?"));
            break;
        case Mode::Contacts:
            askAndSave(tr("Kontakt speichern?"));
            break;
        default:
            break;
        }
        if (!saved) {
            m_dataChanged = true;
        }
    } catch (const ProgramEnded&) {
        // The end of the program must get through; all other standard exceptions become a false
        // result below.
        throw;
    } catch (const std::exception&) {
        m_dataChanged = true;
        saved = false;
    }
    return saved;
}

// True when the window may close. After a failed save the user has to agree to the loss
// explicitly, as No is the default answer.
bool Workspace::saveBeforeClosing(bool programEnds) {
    if (SaveData()) {
        return true;
    }
    const QString question =
        programEnds ? tr("Die Änderungen konnten nicht gespeichert werden. Programm trotzdem beenden? "
                         "Die Änderungen gehen dann verloren.")
                    : tr("Die Änderungen konnten nicht gespeichert werden. Fenster trotzdem schließen? "
                         "Die Änderungen gehen dann verloren.");
    if (!m_session.ui.questionDefaultNo(question, tr("Speichern"))) {
        return false;
    }
    // The handler forgets its changes as well as the flag being cleared; otherwise it would still
    // hold them at the next save.
    if (ModeHandler* h = handler(activeMode)) {
        h->discard();
    }
    m_dataChanged = false;
    return true;
}

// The key K0 matters to intLadeKatalog, which hangs rows with parent 0 below it. In the evaluation
// K0 is not the top node but sits below X0, so the rated chapters appear under the single
// evaluation.
void Workspace::addRoot() {
    // The names are the project's German, which reports print; the screen shows them translated.
    const auto add = [this](const QString& parent, const QString& key, const QString& text,
                            const QString& label, int image) {
        // Parents start with picture 2, the open form of 1, because the first node is shown
        // expanded.
        TreeNode* node =
            tree.add(parent, parent.isEmpty() ? Relation::Last : Relation::Child, key, text, image, image);
        node->label = label;
    };
    const QString root = QStringLiteral("K0");
    switch (activeMode) {
    case Mode::RequirementEntry:
        add({}, root, QStringLiteral("Anforderungsprofil - ") + profileName,
            tr("Anforderungsprofil - %1").arg(profileName), 2);
        break;
    case Mode::PerformanceEntry:
        if (profileType == core::VendorProfile) {
            add({}, root, QStringLiteral("Leistungsprofilverwaltung - ") + profileName,
                tr("Leistungsprofilverwaltung - %1").arg(profileName), 2);
        } else {
            // A profile name is not translated; with an empty label the screen shows the text
            // itself.
            add({}, root, profileName, {}, 2);
        }
        break;
    case Mode::Checklist:
        add({}, root, QStringLiteral("Checkliste"), tr("Checkliste"), 2);
        frameActionCaption = tr("Kapitel");
        break;
    case Mode::PerformanceView:
        add({}, root, QStringLiteral("Leistungsprofile"), tr("Leistungsprofile"), 2);
        break;
    case Mode::Evaluation: {
        const QString top = QStringLiteral("X0");
        add({}, top, QStringLiteral("Auswertung - ") + profileName, tr("Auswertung - %1").arg(profileName),
            2);
        add(top, QStringLiteral("X1"), QStringLiteral("Gesamtauswertung komprimiert"),
            tr("Gesamtauswertung komprimiert"), 1);
        add(top, QStringLiteral("X2"), QStringLiteral("Gesamtauswertung detailliert"),
            tr("Gesamtauswertung detailliert"), 1);
        add(top, root, QStringLiteral("Einzelauswertung"), tr("Einzelauswertung"), 1);
        break;
    }
    case Mode::Contacts:
        add({}, QStringLiteral("S0"), QStringLiteral("Kontakte"), tr("Kontakte"), 2);
        break;
    default:
        break;
    }
}

// Sets the catalog's key before loading, as the load functions take no key of their own. Returns 0
// on success, and a mode outside the enum is reported and gives -1.
int Workspace::loadValuesOfMode(const ProfileChoice& choice) {
    switch (activeMode) {
    case Mode::RequirementEntry:
        catalog.requirementKey = choice.key;
        return catalog.intLadeAnforderungInSpeicher();
    case Mode::PerformanceEntry:
        catalog.vendorKey = choice.key;
        return catalog.intLadeAnbieterInSpeicher();
    case Mode::Checklist:
        // Set directly and not through selectViewTab, which would save and click a node while the
        // mode is still being built.
        viewTab[1] = 0;
        return 0;
    case Mode::PerformanceView:
        catalog.vendorKey = 0;
        return 0;
    case Mode::Evaluation:
        catalog.requirementKey = choice.key;
        return catalog.intLadeAnforderungInSpeicher();
    case Mode::Contacts:
        return 0;
    default:
        m_session.errors.intShowError(0, tr("Ungültiger Wert in gintmodus"),
                                      QStringLiteral("frmAnforderungsprofil.AnforderungsprofilDoIt"));
        return -1;
    }
}

// Returns 0 only when the mode was built completely. A running node click, a failed save, a
// cancelled choice or a loading error gives -1.
int Workspace::AnforderungsprofilDoIt(int requestedMode) {
    Q_EMIT backgroundShown(false);
    if (m_nodeClickRunning) {
        return -1;
    }
    Q_EMIT busyChanged(true);
    // A return inside the lambda leaves only the lambda, so this value stands and
    // busyChanged(false) still follows.
    int result = -1;
    base::guarded(m_session.errors, "frmAnforderungsprofil.AnforderungsprofilDoIt", [&] {
        m_session.ui.processEvents();
        m_session.progress.clearCancel();
        // Changes that could not be written keep the mode and what it shows.
        if (!SaveData()) {
            return;
        }

        // Only now, because SaveData above had to work with the previous mode and its handler.
        activeMode = requestedMode;
        // -1 means that no frame is active, which is what lets ShowExplorer take over at the end.
        activeFrame = -1;
        m_explorer.clear();
        ShowPicFrame();
        visible = false;
        Q_EMIT windowShown(false);
        actualStateKeys = {-1, -1};

        ProfileChoice choice{0, {}};
        chosenProfile = {};
        if (requestedMode == Mode::RequirementEntry || requestedMode == Mode::PerformanceEntry ||
            requestedMode == Mode::Evaluation) {
            if (m_session.profileImportRunning) {
                choice =
                    hooks.chooseProfile ? hooks.chooseProfile(ProfileRequest::ImportTarget) : ProfileChoice{};
            } else if (requestedMode == Mode::Evaluation) {
                choice = hooks.chooseProfile ? hooks.chooseProfile(ProfileRequest::EvaluationRequirement)
                                             : ProfileChoice{};
            } else {
                choice = presetProfile;
            }
            // The key -1 stands for a cancelled choice. By now the old mode has been left, so the
            // background is shown instead of the window.
            if (choice.key == -1) {
                Q_EMIT windowShown(false);
                Q_EMIT backgroundShown(true);
                return;
            }
            profileName = choice.name;
            chosenProfile = choice;
        }

        visible = true;
        // Remembers for which opening of a project the tree was built; refreshShownNode compares
        // it before it clicks again.
        m_treeProject = m_session.project.openCount;
        Q_EMIT windowShown(true);
        if (requestedMode >= 0 && requestedMode < Mode::Count) {
            gridSettings = settingsOfMode[requestedMode];
        }
        if (loadValuesOfMode(choice) != 0) {
            return;
        }

        // Told before the tree is cleared, so that handlers let go of their node pointers while
        // these are still valid.
        for (ModeHandler* h : m_handlers) {
            if (h) {
                h->treeCleared();
            }
        }
        // Clearing, root and rows form one update; the update inside intLadeKatalog nests in it,
        // so the observer sees a single reset.
        tree.beginUpdate();
        tree.clear();
        addRoot();
        int filled = 0;
        if (requestedMode == Mode::PerformanceView) {
            filled = intLadeAnbieterUebersicht();
        } else if (requestedMode == Mode::Contacts) {
            ModeHandler* h = handler(Mode::Contacts);
            filled = h ? h->fillTree() : 0;
        } else {
            filled = intLadeKatalog(0, QString());
        }
        TreeNode* first = tree.firstNode();
        if (first) {
            // Set directly, as the open reset covers it. The selection made here likewise sends no
            // selectionChanged.
            first->expanded = true;
            if (requestedMode != Mode::Evaluation) {
                tree.select(first);
            }
        }
        tree.endUpdate();
        if (filled != 0) {
            return;
        }
        if (first) {
            // Takes effect only in the modes up to the performance view; the evaluation and the
            // contacts get no explorer list.
            ShowExplorer(first);
        }
        result = 0;
    });
    Q_EMIT busyChanged(false);
    return result;
}

// Adds the catalog rows below an existing node. With flag 0 and no prefix, row 12 with parent 0
// becomes K12 below K0. With flag -1 and prefix A7 it becomes A7K12 below A7, and row 15 with
// parent 12 becomes A7K15 below A7K12. The prefix keeps keys unique when the same chapters appear
// once per profile.
int Workspace::intLadeKatalog(int flag, const QString& prefix) {
    call(clearUndo);
    // Emptied in every mode but refilled only for the checklist, so record lookups find nothing
    // elsewhere.
    m_verwaltung.clear();
    m_verwaltungIndex.clear();
    managementPosition = -1;

    const int status = base::guarded(m_session.errors, "frmAnforderungsprofil.intLadeKatalog", [&] {
        tree.beginUpdate();
        try {
            const QString k0 = QStringLiteral("K0");
            CatalogStore::forEachRow(m_session.projectDb(), [&](KatalogRow&& row) {
                const QString ownKey = QLatin1Char('K') + QString::number(row.key);
                const QString parentKey = QLatin1Char('K') + QString::number(row.parent);
                const int typ = row.typ;
                if (activeMode == Mode::Checklist) {
                    // Takes the memo out of the row; the text is still needed for the node below.
                    appendVerwaltung({ownKey, QString::number(typ), std::move(row.memo)});
                }
                bool shown = false;
                switch (activeMode) {
                case Mode::Checklist:
                    shown = true;
                    break;
                case Mode::RequirementEntry:
                case Mode::PerformanceEntry:
                case Mode::PerformanceView:
                    // The entry modes and the overview show chapters only; the features in them do
                    // not become nodes.
                    shown = core::isChapterCode(typ);
                    break;
                case Mode::Evaluation:
                    shown = typ == core::EntryCode::RatedChapter;
                    break;
                default:
                    break;
                }
                if (!shown) {
                    return;
                }
                QString parentNode;
                if (parentKey != k0) {
                    parentNode = prefix + parentKey;
                } else if (flag == -1) {
                    parentNode = prefix;
                } else {
                    parentNode = k0;
                }
                // Rows below a chapter that this mode does not show have no parent node here.
                if (!tree.contains(parentNode)) {
                    // A row is placed only when its parent is already in the tree, so rows must
                    // come with parents first. A hidden chapter also hides everything below it.
                    return;
                }
                const int image = closedImageOf(typ);
                tree.add(parentNode, Relation::Child, prefix + ownKey, row.text, image, image);
            });
        } catch (...) {
            // Closes the update before the error goes on to the guard; otherwise the tree would
            // stay silent from then on.
            tree.endUpdate();
            throw;
        }
        tree.endUpdate();
        TreeNode* first = tree.firstNode();
        // Needs the root and at least one row below it. Outside the checklist the result is 0.
        chapterLevels = tree.count() >= 2 && first ? GetKapitelEbenenUnter(first) : 0;
    });
    return status;
}

// Expects K0 from addRoot and gives each profile a node below it, with its own copy of the
// chapters. Profile 7 gets the key A7, which also serves as the prefix for its chapters.
int Workspace::intLadeAnbieterUebersicht() {
    call(clearUndo);
    int result = 0;
    const int status =
        base::guarded(m_session.errors, "frmAnforderungsprofil.intLadeAnbieterUebersicht", [&] {
            const std::vector<std::pair<qint64, QString>> profiles =
                CatalogStore::vendorProfiles(m_session.projectDb());
            for (const auto& [key, name] : profiles) {
                const QString prefix = QLatin1Char('A') + QString::number(key);
                tree.add(QStringLiteral("K0"), Relation::Child, prefix, name, 1, 1);
                // The first profile that fails ends the loop; those already added stay in the
                // tree.
                if (intLadeKatalog(-1, prefix) != 0) {
                    result = -1;
                    return;
                }
            }
        });
    // An error in this function shows in status, a failed load of one profile in result; either
    // gives -1.
    return status != 0 ? -1 : result;
}

// Works only for nodes with a management record, so the root or any node outside the checklist
// reports an error and gives -1. The management position is the same afterwards.
int Workspace::GetTyp(TreeNode* treeNode) {
    const int saved = managementPosition;
    const int position = treeNode ? findVerwaltung(treeNode->key) : -1;
    managementPosition = saved;
    if (position < 0) {
        m_session.errors.intShowError(0, tr("Interner Fehler: mintVerwaltungPosition = -1"),
                                      QStringLiteral("frmAnforderungsprofil.GetTyp"));
        return -1;
    }
    return m_verwaltung[static_cast<size_t>(position)].typ.toInt();
}

// Goes down the first child of each node and counts chapters until something else comes. Root,
// chapter, chapter, feature gives 2; the other branches are not looked at.
int Workspace::GetKapitelEbenenUnter(TreeNode* treeNode) {
    if (activeMode != Mode::Checklist || !treeNode) {
        return 0;
    }
    const int saved = managementPosition;
    int count = 0;
    for (TreeNode* n = treeNode->child(); n; n = n->child()) {
        const int position = findVerwaltung(n->key);
        if (position < 0) {
            m_session.errors.intShowError(0, tr("Interner Fehler: mintVerwaltungPosition = -1"),
                                          QStringLiteral("frmAnforderungsprofil.GetKapitelEbenenUnter"));
            break;
        }
        const int typ = m_verwaltung[static_cast<size_t>(position)].typ.toInt();
        if (typ != core::EntryCode::RatedChapter && typ != core::EntryCode::UnratedChapter) {
            break;
        }
        ++count;
    }
    managementPosition = saved;
    return count;
}

// Counts the ancestors between the node and the root, without either. For root/K1/K2/K3 the answer
// for K3 is 2 and for K1 it is 0. An ancestor whose type code lies above UnratedChapter makes it
// -1.
int Workspace::GetKapitelEbenenUeber(TreeNode* treeNode) {
    const int saved = managementPosition;
    TreeNode* first = tree.firstNode();
    int count = 0;
    // Stops before the root, which has no management record and would be reported as an error.
    for (TreeNode* n = treeNode; n && n->parent && n->parent != first;) {
        n = n->parent;
        const int position = findVerwaltung(n->key);
        if (position < 0) {
            m_session.errors.intShowError(0, tr("Interner Fehler: mintVerwaltungPosition = -1"),
                                          QStringLiteral("frmAnforderungsprofil.GetKapitelEbenenUeber"));
            break;
        }
        if (m_verwaltung[static_cast<size_t>(position)].typ.toInt() > core::EntryCode::UnratedChapter) {
            count = -1;
            break;
        }
        ++count;
    }
    managementPosition = saved;
    return count;
}

void Workspace::refreshLeafImages(TreeNode* node) {
    // Brings either picture of a pair to the open one: 3 and 4 both give 4. With children all
    // three pictures become 4; without them the node shows 3, and 4 only while selected.
    const int even = node->image % 2 == 1 ? node->image + 1 : node->image;
    if (node->hasChildren()) {
        tree.setImages(node, even, even, even);
    } else {
        tree.setImages(node, even - 1, even - 1, even);
    }
}

QString Workspace::caption() const {
    const QString dash = QStringLiteral(" – ");
    switch (activeMode) {
    case Mode::RequirementEntry:
        return tr("Anforderungsprofil") + dash + profileName;
    case Mode::PerformanceEntry:
        // Any other profile type is one of the two actual-state profiles.
        return (profileType == core::VendorProfile ? tr("Leistungsprofil") : tr("Ist-Profil")) + dash +
               profileName;
    case Mode::Checklist:
        return tr("Checkliste");
    case Mode::PerformanceView:
        return tr("Leistungsprofile");
    case Mode::Evaluation:
        return (profileType == core::VendorProfile ? tr("Vergleichsanalyse") : tr("GAP-Analyse")) + dash +
               profileName;
    case Mode::Contacts:
        return tr("Kontakte");
    // A mode outside the enum still gets a neutral title, while loadValuesOfMode reports it as an
    // error.
    default:
        return tr("Arbeitsbereich");
    }
}

void Workspace::refreshShownNode() {
    // A tree of another project would be clicked against the open file.
    if (visible && m_treeProject == m_session.project.openCount && tree.selected()) {
        // Counts as a full click, so pending changes are saved first in the modes where a click
        // saves.
        showNode(tree.selected());
    }
}

void Workspace::showNode(TreeNode* node) {
    // processEvents below can deliver another click, which must not start while this one is at
    // work.
    if (m_nodeClickRunning || !node) {
        return;
    }
    SwitchOn running(m_nodeClickRunning);
    m_session.progress.clearCancel();
    Q_EMIT busyChanged(true);
    m_session.ui.processEvents();
    gridColumnsResizable = false;
    base::guarded(m_session.errors, "frmAnforderungsprofil.treAnf_NodeClick", [&] {
        // The checklist and the evaluation do not save on a click; in the other modes a failed
        // save stops it.
        if (activeMode != Mode::Checklist && activeMode != Mode::Evaluation && !SaveData()) {
            // What could not be written stays shown; the tree goes back to it.
            if (TreeNode* shown = tree.find(m_shownKey)) {
                // m_nodeClickRunning is still on, so a click set off by this selection is ignored.
                tree.select(shown);
            }
            return;
        }
        ModeHandler* h = handler(activeMode);
        if (h) {
            h->resetClick();
        } else {
            // A mode without a handler shows the explorer list of every clicked node.
            activeFrame = -1;
        }
        if (activeMode == Mode::Evaluation) {
            // Set before the handler runs, so that it can already read the text.
            evaluationNodeText = node->text;
            gridColumnsResizable = true;
        }
        if (h) {
            // The handler must leave this node in the tree, because its children and key are read
            // again below.
            h->nodeClick(*node);
        }
        if (!node->hasChildren()) {
            refreshLeafImages(node);
        }
        Q_EMIT gridBuilt();
        // Does nothing when the handler has made a frame active; otherwise the node's children are
        // listed.
        ShowExplorer(node);
        // Set only after the click went through, so a failed save returns to the node that was
        // really shown.
        m_shownKey = node->key;
    });
    Q_EMIT busyChanged(false);
    m_session.progress.hide();
}

void Workspace::treAnf_Expand(TreeNode* node) {
    // Comes before the pictures; refreshLeafImages then gives a node with children its open
    // picture.
    tree.setExpanded(node, true);
    refreshLeafImages(node);
}

void Workspace::treAnf_Collapse(TreeNode* node) {
    tree.setExpanded(node, false);
    // Back to the closed picture of the pair: 4 becomes 3, and 3 stays.
    const int odd = node->image % 2 == 0 ? node->image - 1 : node->image;
    tree.setImages(node, odd, odd, odd);
    // The selection moves to the collapsed node, so it cannot stay on a node that is now hidden
    // below it.
    tree.select(node);
    showNode(node);
}

// Expects the closed, odd picture, as closedImageOf returns it. With 5, an expanded node shows 6
// and a collapsed one 5.
void Workspace::TreKatBildAendern(TreeNode* node, int image) {
    const int shown = node->expanded ? image + 1 : image;
    tree.setImages(node, shown, shown, shown);
}

void Workspace::selectViewTab(int strip, int tab) {
    if (m_tabClickRunning) {
        return;
    }
    SwitchOn running(m_tabClickRunning);
    viewTab.at(static_cast<size_t>(strip)) = tab;
    // Taken before saving, so that the same node is selected and shown afterwards.
    TreeNode* node = tree.selected();
    if (strip == 1 && tab == 0) {
        // showNode does not save in the checklist, so going to tab 0 of strip 1 does it here.
        SaveData();
        tree.select(node);
        m_session.ui.processEvents();
    }
    showNode(node);
}

// Only announces the change, so activeFrame has to be set before the call.
void Workspace::ShowPicFrame() {
    Q_EMIT framesChanged();
}

void Workspace::ShowExplorer(TreeNode* node) {
    // A frame that is already active wins, so callers reset activeFrame to -1 when the list may
    // appear.
    if (activeMode < 0 || activeMode > Mode::PerformanceView || activeFrame >= 0 || !node) {
        return;
    }
    activeFrame = 4;
    ShowPicFrame();
    m_explorer.clear();
    m_explorer.reserve(node->children.size());
    for (const TreeNode* child : node->children) {
        // Copies instead of node pointers: a click comes back with the key, and an entry whose
        // node is gone is simply not found.
        m_explorer.push_back({child->key, child->text, child->image, child->tag});
    }
    Q_EMIT explorerChanged();
}

// A single click only selects the node and opens its parent; unlike the double click it does not
// call showNode.
void Workspace::lvwExplorer_Click(const QString& key) {
    if (m_explorerRunning) {
        return;
    }
    // Selecting notifies the tree's observer, and a click on the list that results from it is
    // turned away.
    SwitchOn running(m_explorerRunning);
    TreeNode* node = tree.find(key);
    if (!node) {
        return;
    }
    tree.select(node);
    if (node->parent && !node->parent->expanded) {
        tree.setExpanded(node->parent, true);
    }
}

void Workspace::lvwExplorer_DblClick(const QString& key) {
    if (m_explorerRunning) {
        return;
    }
    SwitchOn running(m_explorerRunning);
    TreeNode* node = tree.find(key);
    if (!node) {
        return;
    }
    tree.select(node);
    if (node->hasChildren()) {
        tree.setExpanded(node, true);
    }
    // Called directly, so the node is shown whether or not the selection before it led to a click.
    showNode(node);
}

} // namespace aw::workspace

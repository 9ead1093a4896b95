/*
 * Drives the checklist editor against a project database and checks both sides of its work: the
 * tree with its management rows in memory, and the Katalog table on file. Checklist mode has to be
 * entered first, because that loads the tree; a test then usually clicks a node, acts through the
 * editor and compares nodes, stored rows and the dialogs the scripted ui recorded. Insertions,
 * texts and type changes stay in memory until SaveDataKatalog writes them, while removing a stored
 * entry reaches the file at once. The failure tests break the file on purpose and check that
 * neither side is left half changed.
 */
#include "catalog/ChecklistEditor.h"

#include "WorkspaceFixture.h"
#include "catalog/StructureChange.h"
#include "core/EntryCodes.h"
#include "workspace/Mode.h"

#include <QFile>

namespace aw::catalog {

namespace {

using workspace::TreeNode;

// The question is compared as a whole, so a reworded prompt in the editor has to be reworded here
// too. Its range of 1 to 5 is why 0 and 6 serve as the nearest wrong answers.
const QString levelPrompt = QStringLiteral("Bitte geben Sie die Anzahl (1 bis 5) der Kapitelebenen ein. "
                                           "Diese Anzahl wird durchgängig in der gesamten "
                                           "Checkliste verwendet und kann nachträglich nicht geändert "
                                           "werden. Wir empfehlen mit Haupt- und Unterkapitel "
                                           "(=ein bis zwei Ebenen) zu arbeiten.");

// The helpers node() and storedText() take the number of an entry already on file. An unsaved
// entry, whose key starts with N, is reached through editor.current() or its neighbours instead.
class ChecklistEditorTest : public test::WorkspaceFixture {
protected:
    // The callbacks capture this and write to the members below. For a save point only the label
    // is kept, in order of arrival, so tests can count the steps an action announced.
    ChecklistEditorTest() : editor(session, *workspace) {
        editor.undoSavePoint = [this](const QString& label) { savePoints << label; };
        // A frame the editor leaves out contributes a null string: (true, false) gives the
        // explanation alone and (false, false) an empty memo, whatever the two members hold.
        editor.composeMemo = [this](bool withExplanation, bool withLinks) {
            return (withExplanation ? explanation : QString()) + (withLinks ? links : QString());
        };
        workspace->viewTab[1] = 1;
    }

    // A failed ASSERT_EQ leaves only this function, not the calling test. The tab is set after the
    // mode change, so tests start on tab 1 whatever entering the mode leaves there.
    void enter() {
        ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist), 0);
        workspace->viewTab[1] = 1;
    }
    // The two calls together play a user's click: the node becomes the tree's selection and is
    // then shown, after which editor.current() and the text box belong to it.
    void click(TreeNode* node) {
        workspace->tree.select(node);
        workspace->showNode(node);
    }
    // Gives nullptr when the tree has no such key, which the removal test relies on. Look nodes up
    // again after enter(), since that builds a new tree.
    TreeNode* node(qint64 key) { return workspace->tree.find(k(key)); }
    QStringList textsBelow(TreeNode* n) {
        QStringList t;
        for (TreeNode* c : n->children) {
            t << c->text;
        }
        return t;
    }
    // The query must yield a row, because column 0 is read without looking at what step() returns.
    // A count(*) does so even on an empty table.
    long long count(const char* sql) {
        store::Statement st = session.project.db->prepare(sql);
        st.step();
        return st.toInt(0);
    }
    // Reads the file and not the tree, so it shows what a save really wrote. A missing row gives a
    // null string, which equals none of the titles expected here.
    QString storedText(qint64 key) {
        store::Statement st =
            session.project.db->prepare("SELECT KatBezeichnung FROM Katalog WHERE KeyKatalog=?1");
        st.bind(1, key);
        return st.step() ? st.text(0) : QString();
    }

    ChecklistEditor editor;
    QStringList savePoints;
    QString explanation;
    QString links;
};

// An empty checklist in a project of its own.
class EmptyChecklistTest : public ChecklistEditorTest {
protected:
    // The rows go before enter() loads the tree, so the root is the only node left to click.
    EmptyChecklistTest() {
        session.project.db->exec("DELETE FROM Katalog");
        enter();
        click(workspace->tree.firstNode());
    }
};

} // namespace

TEST_F(EmptyChecklistTest, levelQuestionBuildsTheChainOfSampleEntries) {
    // The answers are used up in order: 0 and 6 are out of range, drei is no number, and 3 ends
    // the questions. Hence four prompts but three messages.
    ui.inputs = {QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("drei"), QStringLiteral("3")};
    editor.insertEntry(1);
    EXPECT_EQ(ui.prompts.size(), 4);
    EXPECT_EQ(ui.prompts[0], levelPrompt);
    EXPECT_EQ(ui.titles[0], QStringLiteral("Anzahl der Kapitelebenen"));
    EXPECT_EQ(ui.messages, QStringList(3, QStringLiteral("Eingegebener Wert ist ungültig.")));
    EXPECT_EQ(workspace->chapterLevels, 3);

    QStringList chain;
    QList<int> types;
    // Steps to the first child each time and ends at the value, which has no child. Three levels
    // give three chapters, a feature and a value, five nodes in all.
    for (TreeNode* n = workspace->tree.firstNode()->child(); n; n = n->child()) {
        chain << n->text;
        types << workspace->verwaltung(workspace->findVerwaltung(n->key)).typ.toInt();
    }
    EXPECT_EQ(chain, (QStringList{QStringLiteral("Kapitel"), QStringLiteral("Kapitel"),
                                  QStringLiteral("Kapitel"), QStringLiteral("Beispiel Merkmal/Frage"),
                                  QStringLiteral("Beispiel Merkmalsausprägung")}));
    EXPECT_EQ(types, (QList<int>{0, 0, 0, 9, 11}));
    EXPECT_TRUE(workspace->dataChanged());
    // One save point covers the whole chain, and the rejected answers add none.
    EXPECT_EQ(savePoints, QStringList{QStringLiteral("Einfügen")});
    EXPECT_EQ(editor.current(), workspace->tree.firstNode()->child());
    // N marks an entry that has no row on file yet; saving gives it a key starting with K.
    EXPECT_TRUE(workspace->tree.firstNode()->child()->key.startsWith(QLatin1Char('N')));
}

TEST_F(EmptyChecklistTest, emptyLevelAnswerInsertsNothing) {
    ui.inputs = {QString()};
    editor.insertEntry(1);
    EXPECT_EQ(workspace->tree.count(), 1);
    EXPECT_EQ(workspace->chapterLevels, 0);
    EXPECT_FALSE(workspace->dataChanged());
}

TEST_F(EmptyChecklistTest, savedChecklistGetsNumbersAndKeys) {
    ui.inputs = {QStringLiteral("2")};
    editor.insertEntry(1);
    ASSERT_EQ(editor.SaveDataKatalog(), 0);
    // Two levels make two chapters, to which one feature and one value are added.
    EXPECT_EQ(count("SELECT count(*) FROM Katalog"), 4);
    TreeNode* chapter = workspace->tree.firstNode()->child();
    EXPECT_TRUE(chapter->key.startsWith(QLatin1Char('K')));
    // Each number is the parent's number plus the position within the level, so the first entries
    // get 1., 1.1. and 1.1.1. in turn. Values are not numbered.
    EXPECT_EQ(chapter->text, QStringLiteral("1. Kapitel"));
    EXPECT_EQ(chapter->child()->text, QStringLiteral("1.1. Kapitel"));
    EXPECT_EQ(chapter->child()->child()->text, QStringLiteral("1.1.1. Beispiel Merkmal/Frage"));
    EXPECT_EQ(chapter->child()->child()->child()->text, QStringLiteral("Beispiel Merkmalsausprägung"));
    EXPECT_EQ(workspace->catalog.catalogCount(), 4);
    EXPECT_EQ(workspace->findVerwaltung(chapter->key) >= 0, true);
}

TEST_F(ChecklistEditorTest, insertingNextToEntriesOfEachClass) {
    enter();
    ASSERT_EQ(workspace->chapterLevels, 2);
    // Next to a second-level chapter: one chapter, no further sub-chapter, a sample feature and value.
    click(node(server));
    // The argument 1 places the new entry behind the selected one, 0 places it before.
    editor.insertEntry(1);
    TreeNode* added = editor.current();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent, node(hardware));
    EXPECT_EQ(added->row, node(server)->row + 1);
    // Here the new chapter starts without text, unlike the chapters built into an empty checklist,
    // which are all named Kapitel.
    EXPECT_EQ(added->text, QString());
    ASSERT_EQ(added->children.size(), 1u);
    EXPECT_EQ(added->child()->text, QStringLiteral("Beispiel Merkmal/Frage"));
    EXPECT_EQ(added->child()->child()->text, QStringLiteral("Beispiel Merkmalsausprägung"));
    EXPECT_EQ(added->child()->child()->children.size(), 0u);

    // Before a feature: the feature and one value; the new feature keeps the type of its neighbour.
    click(node(gehaeuse));
    editor.insertEntry(0);
    added = editor.current();
    // Gehäuse stood at row 1, as its number 1.1.2. shows; the new feature takes over that row.
    EXPECT_EQ(added->row, 1);
    EXPECT_EQ(workspace->verwaltung(workspace->findVerwaltung(added->key)).typ,
              typeText(core::EntryCode::YesNoFeature));
    ASSERT_EQ(added->children.size(), 1u);

    // Next to a value: the value alone.
    click(node(intel));
    editor.insertEntry(1);
    EXPECT_EQ(editor.current()->children.size(), 0u);
    EXPECT_EQ(textsBelow(node(prozessor)).size(), 3);
}

TEST_F(ChecklistEditorTest, removalsAreRefusedOrReachTheFileAtOnce) {
    enter();
    click(workspace->tree.firstNode());
    // The save point comes before the check whether removal is allowed. Two refusals, one declined
    // question and one real removal therefore make the four labels counted at the end.
    editor.cmdSonst_Click(0);
    EXPECT_EQ(ui.messages.last(), QStringLiteral("Die oberste Ebene kann nicht gelöscht werden."));

    click(node(vorhanden));
    editor.cmdSonst_Click(0);
    EXPECT_EQ(ui.messages.last(),
              QStringLiteral("Der letzte Eintrag auf der Ebene kann nicht gelöscht werden. Sie "
                             "müssen die übergeordnete Ebene löschen."));

    click(node(prozessor));
    ui.answers = {false};
    editor.cmdSonst_Click(0);
    EXPECT_NE(node(prozessor), nullptr);

    // Removing a stored feature removes its values and their profile values, and stays removed when
    // the checklist is then not saved.
    ui.answers = {true, false};
    // Prozessor is still selected from the declined attempt. The first answer confirms the
    // removal, the second declines the save question that entering the mode brings up.
    editor.cmdSonst_Click(0);
    EXPECT_EQ(node(prozessor), nullptr);
    EXPECT_EQ(count("SELECT count(*) FROM Katalog WHERE KeyKatalog IN (5, 7, 8)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Anforderung"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Anbieter"), 0);
    // The removed node cannot stay selected, so the selection falls back to the root.
    EXPECT_EQ(workspace->tree.selected(), workspace->tree.firstNode());
    workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Checklist);
    EXPECT_EQ(ui.questions.last(), QStringLiteral("Katalog speichern?"));
    EXPECT_EQ(node(prozessor), nullptr);
    EXPECT_EQ(savePoints.count(QStringLiteral("Entfernen")), 4);
}

TEST_F(ChecklistEditorTest, savingRenumbersAReorderedLevelInOneTransaction) {
    enter();
    // Hardware and Software change places.
    TreeNode* root = workspace->tree.firstNode();
    std::swap(root->children[0], root->children[1]);
    // A node carries its row apart from its place in children. Both are changed, so that they
    // agree whichever of them the save reads.
    root->children[0]->row = 0;
    root->children[1]->row = 1;
    ASSERT_EQ(editor.SaveDataKatalog(), 0);
    EXPECT_EQ(storedText(software), QStringLiteral("1. Software"));
    EXPECT_EQ(storedText(hardware), QStringLiteral("2. Hardware"));
    EXPECT_EQ(storedText(lizenzen), QStringLiteral("1.1. Lizenzen"));
    EXPECT_EQ(storedText(server), QStringLiteral("2.1. Server"));
    // Hardware is now second, Server first below it and Gehäuse second below that, which gives
    // 2.1.2. The old number is replaced and not kept behind the new one.
    EXPECT_EQ(storedText(gehaeuse), QStringLiteral("2.1.2. Gehäuse"));
    EXPECT_EQ(storedText(intel), QStringLiteral("Intel"));
    // The stored order counts from 0 within the level: key 2 is Software, now first, and key 1 is
    // Hardware.
    EXPECT_EQ(count("SELECT KatReihenfolge FROM Katalog WHERE KeyKatalog=2"), 0);
    EXPECT_EQ(count("SELECT KatReihenfolge FROM Katalog WHERE KeyKatalog=1"), 1);

    // A row that vanished from the file stops the save; nothing of it is written.
    click(node(server));
    // Puts unsaved entries into the tree, which a save stopped halfway could leave behind on file.
    editor.insertEntry(1);
    const QString before = storedText(hardware);
    // With foreign keys enforced, the delete could be refused or take other rows along. Switched
    // off, it removes row 13 alone, while the tree still holds that entry.
    session.project.db->exec(
        "PRAGMA foreign_keys=OFF; DELETE FROM Katalog WHERE KeyKatalog=13; PRAGMA foreign_keys=ON");
    EXPECT_EQ(editor.SaveDataKatalog(), -1);
    ASSERT_FALSE(ui.errors.empty());
    EXPECT_EQ(ui.errors.back().description, QStringLiteral("Satz in Katalog nicht gefunden, Schlüssel: 13"));
    // A saved feature has its number in front of the text, so the LIKE pattern is needed to find
    // one such as 1.1.1. Beispiel Merkmal/Frage.
    EXPECT_EQ(count("SELECT count(*) FROM Katalog WHERE KatBezeichnung='Beispiel Merkmal/Frage' OR "
                    "KatBezeichnung LIKE '%Beispiel Merkmal/Frage'"),
              0);
    EXPECT_EQ(storedText(hardware), before);
}

TEST_F(ChecklistEditorTest, chapterHeadingsTakeNoLineBreaks) {
    enter();
    click(node(server));
    EXPECT_EQ(editor.selectedTypeKey(), typeKey(core::EntryCode::RatedChapter));
    // False rejects the key and true lets it through. This covers single keys; entryTextTyped
    // deals with breaks that arrive inside a whole text.
    EXPECT_FALSE(editor.txtMerkmal_KeyPress(QLatin1Char('\r')));
    EXPECT_EQ(ui.messages.last(),
              QStringLiteral("Bei den Kapitelüberschriften ist keine Zeilenschaltung zugelassen."));
    ui.messages.clear();
    // The pair \r\n counts as one break and becomes one space, not two.
    editor.entryTextTyped(QStringLiteral("Rechen\r\nzentrum"));
    EXPECT_EQ(editor.txtMerkmal(), QStringLiteral("Rechen zentrum"));
    EXPECT_EQ(node(server)->text, QStringLiteral("Rechen zentrum"));
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Bei den Kapitelüberschriften ist keine Zeilenschaltung "
                                         "zugelassen. Die eingegebene Zeilenschaltung wird durch "
                                         "Leerzeichen ersetzt.")});
    // Features may have line breaks.
    click(node(prozessor));
    EXPECT_TRUE(editor.txtMerkmal_KeyPress(QLatin1Char('\r')));
    editor.entryTextTyped(QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(node(prozessor)->text, QStringLiteral("Zeile 1\nZeile 2"));
}

TEST_F(ChecklistEditorTest, typeDisplayFollowsTheEntryClass) {
    enter();
    click(node(sw));
    // Only types of the entry's own class are offered, four for a feature and two for a value.
    EXPECT_EQ(editor.typeItems().size(), 4u);
    EXPECT_EQ(editor.selectedTypeKey(), typeKey(core::EntryCode::AlternativeFeature));
    EXPECT_EQ(editor.frmAktionCaption(), QStringLiteral("Merkmal/Frage"));
    EXPECT_TRUE(editor.tabEnabled(1));
    EXPECT_TRUE(editor.tabEnabled(2));
    EXPECT_EQ(editor.lblTypInfo(),
              QStringLiteral("Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt "
                             "(=Merkmal/Antwort). Es darf nur eine Antwort mit 'Ja' "
                             "beantwortet werden."));
    click(node(text));
    EXPECT_EQ(editor.typeItems().size(), 2u);
    EXPECT_EQ(editor.selectedTypeKey(), typeKey(core::EntryCode::TextValue));
    EXPECT_FALSE(editor.tabEnabled(1));
    click(node(hardware));
    // Hardware and Server are both chapters, yet only Server has tab 1, so the class alone does
    // not decide which tabs are enabled.
    EXPECT_FALSE(editor.tabEnabled(1));
    click(node(server));
    EXPECT_TRUE(editor.tabEnabled(1));
    EXPECT_FALSE(editor.tabEnabled(2));
}

TEST_F(ChecklistEditorTest, chapterTypesChangeOnlyFromTheTopLevel) {
    enter();
    click(node(server));
    // A refused change must leave the management row alone and also set the type list back to the
    // old type.
    editor.treKatTyp_NodeClick(typeKey(core::EntryCode::UnratedChapter));
    EXPECT_EQ(ui.messages.last(),
              QStringLiteral("Hinweis: Änderungen des Kapiteltyps sind nur auf oberster Ebene zugelassen."));
    EXPECT_EQ(workspace->verwaltung(workspace->findVerwaltung(k(server))).typ,
              typeText(core::EntryCode::RatedChapter));
    EXPECT_EQ(editor.selectedTypeKey(), typeKey(core::EntryCode::RatedChapter));

    click(node(hardware));
    ui.answers = {false};
    editor.treKatTyp_NodeClick(typeKey(core::EntryCode::UnratedChapter));
    EXPECT_EQ(workspace->verwaltung(workspace->findVerwaltung(k(hardware))).typ,
              typeText(core::EntryCode::RatedChapter));

    ui.answers = {true};
    editor.treKatTyp_NodeClick(typeKey(core::EntryCode::UnratedChapter));
    EXPECT_EQ(ui.questions.last(),
              QStringLiteral("Die Änderung des Kapiteltyps wird auch bei den darunterliegenden "
                             "Ebenen durchgeführt. Möchten Sie fortfahren?"));
    // The new type spreads to the chapters below but stops at features: Prozessor, which lies
    // under Server, keeps its own.
    for (qint64 key : {hardware, server, netz}) {
        EXPECT_EQ(workspace->verwaltung(workspace->findVerwaltung(k(key))).typ,
                  typeText(core::EntryCode::UnratedChapter))
            << key;
    }
    EXPECT_EQ(workspace->verwaltung(workspace->findVerwaltung(k(prozessor))).typ,
              typeText(core::EntryCode::StandardFeature));
    // The tree image has to follow the type: 3 is the unrated chapter's, and 13 below the yes/no
    // feature's.
    EXPECT_EQ(node(server)->image, 3);
    EXPECT_TRUE(savePoints.contains(QStringLiteral("Typänderung")));

    // Features change within their class.
    click(node(prozessor));
    editor.treKatTyp_NodeClick(typeKey(core::EntryCode::YesNoFeature));
    EXPECT_EQ(workspace->verwaltung(workspace->findVerwaltung(k(prozessor))).typ,
              typeText(core::EntryCode::YesNoFeature));
    EXPECT_EQ(node(prozessor)->image, 13);
}

TEST_F(ChecklistEditorTest, memoFollowsTheFramesOfTheEntry) {
    enter();
    click(node(prozessor));
    // The texts are set first, because composeMemo reads them at the moment ChangeNode calls it.
    explanation = QStringLiteral("Erklärung");
    links = QStringLiteral("[<TR>][<TR>]Handbuch[<TR>]h.pdf");
    editor.ChangeNode();
    EXPECT_EQ(workspace->verwaltung(workspace->findVerwaltung(k(prozessor))).memo,
              QStringLiteral("Erklärung[<TR>][<TR>]Handbuch[<TR>]h.pdf"));
    // A feature value keeps neither: editing its text empties its memo.
    workspace->verwaltung(workspace->findVerwaltung(k(intel))).memo = QStringLiteral("alt");
    // Both members still hold the texts from above, so the memo can only become empty through the
    // flags the editor passes to composeMemo.
    click(node(intel));
    editor.entryTextTyped(QStringLiteral("Intel Xeon"));
    EXPECT_EQ(workspace->verwaltung(workspace->findVerwaltung(k(intel))).memo, QString());
}

TEST_F(ChecklistEditorTest, structureChangeIsRefusedWhileProfilesExist) {
    enter();
    int opened = 0;
    // Takes the place of the dialog. The item check runs only when the dialog is opened, so the
    // counter is needed to prove that it was, or was not.
    editor.showStructureChange = [&](StructureChange& state) {
        EXPECT_EQ(state.items(0).size(), 2u);
        ++opened;
        return false;
    };
    click(node(server));
    editor.cmdSonst_Click(1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ui.messages.last(),
              QStringLiteral("Eine Strukturänderung ist nicht möglich: Es existieren bereits "
                             "Leistungs- bzw. Anforderungsprofile. Wenn Sie eine "
                             "Strukturänderung durchführen möchten, müssen Sie zuerst bestehende "
                             "Leistungs- bzw. Anforderungsprofile löschen."));
    // The profiles are looked for at each click, so deleting them on file is enough and the mode
    // need not be entered again.
    session.project.db->exec("DELETE FROM AnforderungBezeichnung; DELETE FROM AnbieterBezeichnung");
    editor.cmdSonst_Click(1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(savePoints.contains(QStringLiteral("Struktur")));
    EXPECT_TRUE(workspace->dataChanged());
}

TEST_F(ChecklistEditorTest, failedStructureChangeKeepsTheOldLevelInTheFile) {
    session.project.db->exec("DELETE FROM AnforderungBezeichnung; DELETE FROM AnbieterBezeichnung");
    enter();
    // A row that vanished behind the program's back makes the save fail.
    session.project.db->exec(
        "PRAGMA foreign_keys=OFF; DELETE FROM Katalog WHERE KeyKatalog=14; PRAGMA foreign_keys=ON");
    // Confirms without moving anything, so the failure can only come from writing the level.
    editor.showStructureChange = [](StructureChange& state) {
        state.confirm();
        return true;
    };
    click(workspace->tree.firstNode());
    editor.cmdSonst_Click(1);
    ASSERT_FALSE(ui.errors.empty());
    EXPECT_EQ(ui.errors.back().description, QStringLiteral("Satz in Katalog nicht gefunden, Schlüssel: 14"));
    // Fifteen rows less the one deleted above: the failed change itself has neither added nor
    // removed any.
    EXPECT_EQ(count("SELECT count(*) FROM Katalog"), 14);
    EXPECT_EQ(storedText(hardware), QStringLiteral("1. Hardware"));
    EXPECT_NE(node(hardware), nullptr);
    EXPECT_EQ(workspace->catalog.catalogCount(), 14);
}

TEST_F(ChecklistEditorTest, failedStructureChangeKeepsTheUnsavedEditsMadeBeforeIt) {
    session.project.db->exec("DELETE FROM AnforderungBezeichnung; DELETE FROM AnbieterBezeichnung");
    enter();
    // Text, explanation, type and an insertion, none of them saved yet.
    click(node(gehaeuse));
    editor.entryTextTyped(QStringLiteral("1.1.2. Gehäuse neu"));
    click(node(prozessor));
    explanation = QStringLiteral("Neue Erklärung");
    editor.ChangeNode();
    editor.treKatTyp_NodeClick(typeKey(core::EntryCode::AlternativeFeature));
    click(node(intel));
    // Adds a value without a row on file. It is the difference between the 15 rows after the
    // failure and the 16 after the final save.
    editor.insertEntry(1);
    ASSERT_TRUE(workspace->dataChanged());
    click(node(server));

    // Everything the tree and the management rows hold, entry by entry.
    const auto describe = [this] {
        QStringList lines;
        // Walks the tree depth first with a stack. The last element is taken first, so children
        // are pushed in reverse to come out in tree order.
        std::vector<TreeNode*> pending{workspace->tree.firstNode()};
        while (!pending.empty()) {
            TreeNode* n = pending.back();
            pending.pop_back();
            const int position = workspace->findVerwaltung(n->key);
            // A position below 0 means the node has no management row; its line then holds just
            // key and text.
            lines << n->key + QLatin1Char(' ') + n->text +
                         (position < 0 ? QString()
                                       : QLatin1Char(' ') + workspace->verwaltung(position).typ +
                                             QLatin1Char(' ') + workspace->verwaltung(position).memo);
            pending.insert(pending.end(), n->children.rbegin(), n->children.rend());
        }
        return lines;
    };
    const QStringList before = describe();
    ASSERT_TRUE(before.join(QLatin1Char('\n')).contains(QStringLiteral("Gehäuse neu")));

    // Writing new entries fails while the level is being rebuilt.
    session.project.db->exec(
        "CREATE TRIGGER block BEFORE INSERT ON Katalog BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    // Drags the second item of the right-hand list to position 0, so the level really changes and
    // has to be written anew.
    editor.showStructureChange = [](StructureChange& state) {
        state.clickItem(StructureChange::Right, 1);
        state.dropOnRight(StructureChange::Right, state.dragData(), 0);
        state.confirm();
        return true;
    };
    editor.cmdSonst_Click(1);
    ASSERT_FALSE(ui.errors.empty());
    // The recovery must not ask the user anything; a question without a prepared answer would be
    // listed here.
    EXPECT_EQ(ui.unscriptedQuestions, QStringList());

    // The file keeps the old level and the old texts ...
    EXPECT_EQ(count("SELECT count(*) FROM Katalog"), 15);
    EXPECT_EQ(storedText(hardware), QStringLiteral("1. Hardware"));
    EXPECT_EQ(storedText(gehaeuse), QStringLiteral("1.1.2. Gehäuse"));
    EXPECT_EQ(workspace->catalog.catalogCount(), 15);
    // ... and the tree the edits, still to be saved, with the entry that was selected.
    EXPECT_EQ(describe(), before);
    EXPECT_TRUE(workspace->dataChanged());
    EXPECT_EQ(workspace->tree.selected(), node(server));
    EXPECT_EQ(editor.current(), node(server));

    // Once the file takes rows again, saving writes the kept edits.
    session.project.db->exec("DROP TRIGGER block");
    ASSERT_EQ(editor.SaveDataKatalog(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Katalog"), 16);
    EXPECT_EQ(storedText(gehaeuse), QStringLiteral("1.1.2. Gehäuse neu"));
    // 8 is the stored code of AlternativeFeature, the type picked before the failure.
    EXPECT_EQ(count("SELECT KatTyp FROM Katalog WHERE KatBezeichnung = '1.1.1. Prozessor'"), 8);
    store::Statement memo = session.project.db->prepare("SELECT KatMemo FROM Katalog WHERE KeyKatalog=?1");
    memo.bind(1, prozessor);
    ASSERT_TRUE(memo.step());
    EXPECT_EQ(memo.text(0), QStringLiteral("Neue Erklärung"));
}

TEST_F(ChecklistEditorTest, reenteringTheModeForgetsTheCurrentEntry) {
    enter();
    click(node(prozessor));
    ASSERT_NE(editor.current(), nullptr);
    enter();
    // The old tree's nodes are gone, so a pointer kept from before would lead nowhere; there is no
    // current entry until the next click.
    EXPECT_EQ(editor.current(), nullptr);
    // The next edit works on the new tree.
    click(node(gehaeuse));
    editor.entryTextTyped(QStringLiteral("1.1.2. Gehäuse neu"));
    EXPECT_EQ(node(gehaeuse)->text, QStringLiteral("1.1.2. Gehäuse neu"));
}

TEST_F(ChecklistEditorTest, tableRowsLeadToTheirNodes) {
    enter();
    // The first argument is the number in front of a title. The second picks the entry: 0 the
    // feature itself, 2 its second value.
    editor.grdAnf_ClickHelpVerwaltung(QStringLiteral("1.1.2."), 0);
    EXPECT_EQ(editor.current(), node(gehaeuse));
    editor.grdAnf_ClickHelpVerwaltung(QStringLiteral("1.1.1."), 2);
    EXPECT_EQ(editor.current(), node(amd));
    EXPECT_EQ(workspace->viewTab[1], 1);
}

} // namespace aw::catalog

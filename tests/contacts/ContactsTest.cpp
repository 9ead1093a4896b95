/*
 * Drives ContactsMode without its widgets and compares the places where a contact appears: table
 * row, tree node, list row and current fields. Contacts inserted directly show up once
 * AnforderungsprofilDoIt has loaded Mode::Contacts. From there showNode loads a contact, setField
 * changes it in memory, and SaveData or moving to another node asks whether to write it. Tests put
 * the replies into ui.answers beforehand and read ui.questions and ui.errors afterwards, which
 * tells a silent outcome from a reported one.
 */
#include "contacts/Contacts.h"

#include "WorkspaceFixture.h"
#include "profiles/EntryGrid.h"
#include "workspace/Mode.h"

#include <QVariant>

#include <algorithm>
#include <memory>
#include <optional>

namespace aw::contacts {

namespace {

using workspace::TreeNode;

// Keeps the order of the children, so comparing the result checks sorting as well as content.
QStringList childTexts(const TreeNode* node) {
    QStringList t;
    for (const TreeNode* n : node->children) {
        t << n->text;
    }
    return t;
}

class ContactsTest : public test::WorkspaceFixture {
protected:
    ContactsTest() : contacts(session, *workspace) {}

    store::Database& db() { return session.projectDb(); }

    // Adds a contact; a null company stays Null in the file.
    qint64 addContact(const QString& company, const QString& person = QString(),
                      const QString& phone = QString()) {
        store::Statement st =
            db().prepare("INSERT INTO Systemanbieter (SystemanbieterFirma, "
                         "SystemanbieterAnsprechpartner, SystemanbieterTelefon) VALUES (?1, ?2, ?3)");
        company.isNull() ? st.bindNull(1) : st.bind(1, company);
        person.isNull() ? st.bindNull(2) : st.bind(2, person);
        phone.isNull() ? st.bindNull(3) : st.bind(3, phone);
        st.exec();
        return db().lastInsertId();
    }

    // The nine fields of a contact as stored; a Null field reads as a null QString.
    std::optional<QStringList> stored(qint64 key) {
        // The columns must stay in the order of the field constants, because tests index the
        // result with Firma, Fax and the others.
        store::Statement st = db().prepare(
            "SELECT SystemanbieterFirma, SystemanbieterSystem, SystemanbieterAnschrift, "
            "SystemanbieterAnsprechpartner, "
            "SystemanbieterTelefon, SystemanbieterFax, SystemanbieterEMail, SystemanbieterWebseite, "
            "SystemanbieterBemerkungen FROM Systemanbieter WHERE KeySystemanbieter = ?1");
        st.bind(1, key);
        if (!st.step()) {
            return std::nullopt;
        }
        QStringList fields;
        for (int i = 0; i < FieldCount; ++i) {
            fields << (st.isNull(i) ? QString() : st.text(i));
        }
        return fields;
    }

    int contactCount() {
        store::Statement st = db().prepare("SELECT count(*) FROM Systemanbieter");
        // count(*) yields one row even for an empty table, so the result of step() needs no check.
        st.step();
        return static_cast<int>(st.toInt(0));
    }

    // The root uses key 0. Contact keys come from an automatic row key, which starts at 1, so S0
    // cannot clash with a contact.
    TreeNode* root() { return workspace->tree.find(QStringLiteral("S0")); }
    TreeNode* node(qint64 key) { return workspace->tree.find(QLatin1Char('S') + QString::number(key)); }

    int listRowOf(qint64 key) {
        // Starts at 1 because row 0 is the header, whose key column holds the word "Key". Without
        // a match the result is -1, which the delete method treats as no row.
        for (int row = 1; row < contacts.list().rows(); ++row) {
            if (contacts.list().text(row, ContactsMode::ListKeyColumn) == QString::number(key)) {
                return row;
            }
        }
        return -1;
    }

    // The contact created by the button; it is the one shown afterwards.
    qint64 createContact() {
        contacts.cmdSystemAnbieterErstellen_Click();
        return contacts.txtKeySystemanbieter().toLongLong();
    }

    ContactsMode contacts;
};

} // namespace

TEST_F(ContactsTest, treeAndListShowTheContactsInCompanyOrder) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    ASSERT_NE(root(), nullptr);
    EXPECT_TRUE(root()->children.empty());
    EXPECT_EQ(workspace->activeFrame, 3);
    // Without contacts the list has its header row only.
    EXPECT_EQ(contacts.list().rows(), 1);
    EXPECT_EQ(contacts.list().fixedRows(), 1);

    // Inserted out of order on purpose, so the sorted result cannot come from the order of the
    // keys.
    const qint64 zeta =
        addContact(QStringLiteral("Zeta GmbH"), QStringLiteral("Frau Zander"), QStringLiteral("040 1"));
    const qint64 aerger = addContact(QStringLiteral("Ärger KG"));
    const qint64 nameless = addContact(QString(), QStringLiteral("Herr Niemand"));
    const qint64 apfel = addContact(QStringLiteral("apfel AG"));
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);

    EXPECT_EQ(root()->text, QStringLiteral("Kontakte"));
    EXPECT_EQ(workspace->tree.selected(), root());
    EXPECT_TRUE(root()->expanded);
    // Null comes first, case is ignored and Ä sorts like A: "apfel" precedes "Ärger" because p
    // comes before r. A plain comparison by character code would put "apfel" after "Zeta" and
    // "Ärger" last.
    EXPECT_EQ(childTexts(root()), (QStringList{QString(), QStringLiteral("apfel AG"),
                                               QStringLiteral("Ärger KG"), QStringLiteral("Zeta GmbH")}));
    EXPECT_EQ(root()->children[0]->key, QLatin1Char('S') + QString::number(nameless));
    EXPECT_EQ(root()->children[3]->key, QLatin1Char('S') + QString::number(zeta));
    EXPECT_EQ(node(apfel)->image, 1);
    EXPECT_EQ(workspace->activeFrame, 3);
    EXPECT_FALSE(contacts.hasContact());

    const workspace::GridModel& list = contacts.list();
    // Four contacts and the header row.
    ASSERT_EQ(list.rows(), 5);
    ASSERT_EQ(list.cols(), 8);
    EXPECT_EQ(list.fixedRows(), 1);
    EXPECT_EQ(list.fixedCols(), 0);
    const QStringList headers{QStringLiteral("Firma"),
                              QStringLiteral("Angebot/Produkt"),
                              QStringLiteral("Ansprechpartner"),
                              QStringLiteral("Telefon"),
                              QStringLiteral("Fax"),
                              QStringLiteral("E-Mail"),
                              QStringLiteral("Webseite"),
                              QStringLiteral("Key")};
    // The widths used when no entry needs more room. The key column has width 0 and is hidden, but
    // its text stays readable for finding the contact of a row.
    const int widths[] = {2580, 2085, 1815, 1380, 1230, 1455, 1680, 0};
    for (int col = 0; col < 8; ++col) {
        EXPECT_EQ(list.text(0, col), headers[col]);
        EXPECT_EQ(list.colWidth(col), widths[col]);
    }
    EXPECT_TRUE(list.isColHidden(7));
    const qint64 order[] = {nameless, apfel, aerger, zeta};
    for (int row = 1; row <= 4; ++row) {
        // order starts at 0 and the list rows at 1 after the header, hence row - 1.
        EXPECT_EQ(list.text(row, 7), QString::number(order[row - 1]));
    }
    EXPECT_EQ(list.text(1, 0), QString());
    EXPECT_EQ(list.text(1, 2), QStringLiteral("Herr Niemand"));
    EXPECT_EQ(list.text(4, 0), QStringLiteral("Zeta GmbH"));
    EXPECT_EQ(list.text(4, 2), QStringLiteral("Frau Zander"));
    EXPECT_EQ(list.text(4, 3), QStringLiteral("040 1"));
    EXPECT_EQ(list.text(4, 4), QString());

    // The detail of the contact without a company is empty, not an error.
    workspace->tree.select(node(nameless));
    workspace->showNode(node(nameless));
    EXPECT_EQ(workspace->activeFrame, 2);
    // Qt treats a null and an empty QString as equal, so this check passes for either.
    EXPECT_EQ(contacts.field(Firma), QString());
    EXPECT_EQ(contacts.field(Ansprechpartner), QStringLiteral("Herr Niemand"));
    EXPECT_TRUE(ui.errors.empty());

    // The root shows the list again.
    workspace->showNode(root());
    EXPECT_EQ(workspace->activeFrame, 3);
}

TEST_F(ContactsTest, listColumnsAreWidenedToTheirLongestEntry) {
    const QString company =
        QStringLiteral("Vereinigte Kundenbeziehungssysteme und Beratungsgesellschaft mbH");
    const QString person = QStringLiteral("Frau Dr. Annemarie Zimmermann-Hohenstein");
    addContact(company, person, QStringLiteral("040 1"));
    addContact(QStringLiteral("Kurz AG"));
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    const std::shared_ptr<const profiles::TextMeasure> measure = profiles::defaultTextMeasure();
    const workspace::GridModel& list = contacts.list();
    // A widened column measures its longest text plus two blanks as a margin.
    EXPECT_EQ(list.colWidth(0), measure->textWidth(company + QStringLiteral("  ")));
    // The measured width depends on the font, so the name may turn out narrower than the usual
    // 1815, which then stays as the minimum.
    EXPECT_EQ(list.colWidth(2), std::max(1815, measure->textWidth(person + QStringLiteral("  "))));
    // Makes sure that the company really is wider than the usual width; otherwise the test would
    // not show any widening.
    EXPECT_GT(list.colWidth(0), 2580);
    // Short entries keep the usual widths; the key stays hidden.
    EXPECT_EQ(list.colWidth(3), 1380);
    EXPECT_EQ(list.colWidth(4), 1230);
    EXPECT_EQ(list.colWidth(7), 0);
}

TEST_F(ContactsTest, creatingShowsNeueFirmaAndTypingRenamesTheNode) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    const qint64 key = createContact();
    ASSERT_GT(key, 0);
    EXPECT_EQ(contactCount(), 1);
    // The button writes the row at once under a placeholder name, so the contact has a key before
    // anything is typed.
    EXPECT_EQ(stored(key)->at(Firma), QStringLiteral("Neue Firma"));

    ASSERT_NE(node(key), nullptr);
    EXPECT_EQ(node(key)->text, QStringLiteral("Neue Firma"));
    EXPECT_EQ(workspace->tree.selected(), node(key));
    EXPECT_EQ(workspace->activeFrame, 2);
    EXPECT_EQ(contacts.field(Firma), QStringLiteral("Neue Firma"));
    EXPECT_EQ(contacts.field(System), QString());
    // storedCompany is the name last known to be in the table. It stands apart from the field,
    // which follows the typing, and is what a declined save has to bring back.
    EXPECT_EQ(contacts.storedCompany(), QStringLiteral("Neue Firma"));
    EXPECT_FALSE(contacts.contactChanged());
    EXPECT_FALSE(workspace->dataChanged());

    // Every keystroke in the company renames the node at once; other fields leave it alone.
    contacts.setField(Firma, QStringLiteral("A"));
    EXPECT_EQ(node(key)->text, QStringLiteral("A"));
    contacts.setField(Firma, QStringLiteral("Acme"));
    EXPECT_EQ(node(key)->text, QStringLiteral("Acme"));
    contacts.setField(Telefon, QStringLiteral("0711"));
    EXPECT_EQ(node(key)->text, QStringLiteral("Acme"));
    EXPECT_TRUE(contacts.contactChanged());
    EXPECT_TRUE(workspace->dataChanged());
    // Nothing is written while typing.
    EXPECT_EQ(stored(key)->at(Firma), QStringLiteral("Neue Firma"));
    EXPECT_TRUE(ui.questions.isEmpty());
}

TEST_F(ContactsTest, declinedSaveRestoresTheTreeTextAndKeepsTheTable) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    const qint64 key = createContact();
    // A copy of the row before the edits, to prove that declining writes none of the fields.
    const QStringList before = *stored(key);
    contacts.setField(Firma, QStringLiteral("Acme"));
    contacts.setField(Telefon, QStringLiteral("0711 123"));

    ui.answers = {false};
    workspace->tree.select(root());
    // Going to another node with unsaved edits is what raises the question; SaveData is not called
    // by the test here.
    workspace->showNode(root());
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Kontakt speichern?")});
    EXPECT_EQ(node(key)->text, QStringLiteral("Neue Firma"));
    EXPECT_EQ(*stored(key), before);
    EXPECT_FALSE(contacts.contactChanged());
    EXPECT_FALSE(workspace->dataChanged());
    EXPECT_EQ(workspace->activeFrame, 3);
    // The list must show the name from the table, not the declined one.
    EXPECT_EQ(contacts.list().text(listRowOf(key), 0), QStringLiteral("Neue Firma"));

    // Declining shows the stored contact again: a later "Yes" cannot write the declined text.
    workspace->showNode(node(key));
    contacts.setField(Firma, QStringLiteral("Acme"));
    ui.answers = {false};
    workspace->SaveData();
    EXPECT_EQ(node(key)->text, QStringLiteral("Neue Firma"));
    // This time the contact stays on screen after the No, so the field itself has to be reset
    // along with the node.
    EXPECT_EQ(contacts.field(Firma), QStringLiteral("Neue Firma"));
    contacts.setField(Fax, QStringLiteral("0711 9"));
    ui.answers = {true};
    workspace->SaveData();
    // Only the fax was edited after the No. Had the field kept "Acme", this accepted save would
    // have written it together with the fax number.
    EXPECT_EQ(stored(key)->at(Firma), QStringLiteral("Neue Firma"));
    EXPECT_EQ(stored(key)->at(Fax), QStringLiteral("0711 9"));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ContactsTest, acceptedSaveWritesAllNineFieldsAsTyped) {
    int undoCleared = 0;
    workspace->clearUndo = [&undoCleared] { ++undoCleared; };
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    const qint64 key = createContact();

    // In the order of the field constants. Quotes, line breaks, SQL text and umlauts must arrive
    // in the table exactly as typed, which fails if a value is pasted into the statement
    // unescaped.
    const QStringList typed{
        QStringLiteral("Müller & Söhne \"Büro\" GmbH"),
        QStringLiteral("Auswahl 'Pro' 3.1"),
        QStringLiteral("Hauptstraße 5\n12345 Köln"),
        QStringLiteral("Jürgen O'Neill"),
        QStringLiteral("+49 (221) 12-34"),
        QStringLiteral("0221 99"),
        QStringLiteral("jürgen@müller.example"),
        QStringLiteral("https://müller.example/?a=1&b=\"2\""),
        QStringLiteral("Bemerkung; DROP TABLE Systemanbieter; --\n\"zitiert\" ä ö ü ß €")};
    for (int i = 0; i < FieldCount; ++i) {
        contacts.setField(i, typed[i]);
    }
    EXPECT_EQ(node(key)->text, typed[Firma]);

    ui.answers = {true};
    // Creating the contact may have called the hook as well, so counting starts again right before
    // the save.
    undoCleared = 0;
    workspace->SaveData();
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Kontakt speichern?")});
    EXPECT_EQ(*stored(key), typed);
    EXPECT_FALSE(contacts.contactChanged());
    // The test asks for at least one call and leaves the exact number open.
    EXPECT_GE(undoCleared, 1);
    EXPECT_TRUE(ui.errors.empty());

    // Read back through the tree and the list.
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    EXPECT_EQ(childTexts(root()), QStringList{typed[Firma]});
    const int row = listRowOf(key);
    ASSERT_EQ(row, 1);
    // List columns and field numbers differ after column 1, because the list leaves out Anschrift
    // and Bemerkungen: Webseite is list column 6 but field 7.
    EXPECT_EQ(contacts.list().text(row, 1), typed[System]);
    EXPECT_EQ(contacts.list().text(row, 6), typed[Webseite]);
    workspace->showNode(node(key));
    for (int i = 0; i < FieldCount; ++i) {
        EXPECT_EQ(contacts.field(i), typed[i]) << i;
    }

    // Texts longer than their field are cut to its length; the remarks have no limit.
    contacts.setField(Telefon, QString(60, QLatin1Char('1')));
    contacts.setField(Anschrift, QString(300, QLatin1Char('a')));
    contacts.setField(Bemerkungen, QString(5000, QLatin1Char('b')));
    // 60 characters are cut to 50 and 300 to 250 already in setField, before any save.
    EXPECT_EQ(contacts.field(Telefon).size(), 50);
    EXPECT_EQ(contacts.field(Anschrift).size(), 250);
    EXPECT_EQ(contacts.field(Bemerkungen).size(), 5000);
    ui.answers = {true};
    workspace->SaveData();
    EXPECT_EQ(stored(key)->at(Bemerkungen).size(), 5000);

    // A saved company is what a later "No" goes back to.
    contacts.setField(Firma, QStringLiteral("Erst"));
    ui.answers = {true};
    workspace->SaveData();
    contacts.setField(Firma, QStringLiteral("Dann"));
    ui.answers = {false};
    workspace->SaveData();
    // The fallback moves with each accepted save: declining "Dann" leads to "Erst", not to the
    // name the contact had when it was loaded.
    EXPECT_EQ(node(key)->text, QStringLiteral("Erst"));
    EXPECT_EQ(stored(key)->at(Firma), QStringLiteral("Erst"));
}

TEST_F(ContactsTest, emptyFieldsAreStoredEmptyUnlessTheTableRefusesThem) {
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    qint64 key = createContact();
    // Setting and then clearing the phone leaves an empty text and an unsaved change, so that
    // SaveData has something to ask about.
    contacts.setField(Telefon, QStringLiteral("1"));
    contacts.setField(Telefon, QString());
    ui.answers = {true};
    workspace->SaveData();
    EXPECT_EQ(stored(key)->at(Telefon), QLatin1String(""));
    // The comparison above would also accept Null, since Qt treats null and empty strings as
    // equal. This check proves that an empty text was stored.
    EXPECT_FALSE(stored(key)->at(Telefon).isNull());
    EXPECT_TRUE(ui.errors.empty());

    // A file whose table was changed to refuse empty texts gets a blank in every empty field.
    db().exec(
        "DROP TABLE Systemanbieter;"
        "CREATE TABLE Systemanbieter (KeySystemanbieter INTEGER PRIMARY KEY AUTOINCREMENT, "
        "SystemanbieterFirma VARCHAR(100), SystemanbieterSystem VARCHAR(100), "
        "SystemanbieterAnschrift VARCHAR(250), SystemanbieterAnsprechpartner VARCHAR(250), "
        "SystemanbieterTelefon VARCHAR(50), SystemanbieterFax VARCHAR(50) CHECK (SystemanbieterFax <> ''), "
        "SystemanbieterEMail VARCHAR(100), SystemanbieterWebseite VARCHAR(100), SystemanbieterBemerkungen "
        "TEXT);");
    // Loads the new, empty table; until then tree and list still show the contact of the old one.
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    key = createContact();
    contacts.setField(Firma, QStringLiteral("Strikt AG"));
    ui.answers = {true};
    workspace->SaveData();
    EXPECT_TRUE(ui.errors.empty());
    const QStringList fields = *stored(key);
    EXPECT_EQ(fields.at(Firma), QStringLiteral("Strikt AG"));
    EXPECT_EQ(fields.at(Fax), QStringLiteral(" "));
    // Only the fax column refuses empty texts, yet the remarks get a blank too: the replacement
    // covers the empty fields together and does not look for the one at fault.
    EXPECT_EQ(fields.at(Bemerkungen), QStringLiteral(" "));
    // The blank is taken over into the field as well, so the mode and the table agree after the
    // save.
    EXPECT_EQ(contacts.field(Fax), QStringLiteral(" "));

    // A refusal that blanks do not cure is reported; the typed texts stay as they were.
    db().exec("DROP TABLE Systemanbieter;"
              "CREATE TABLE Systemanbieter (KeySystemanbieter INTEGER PRIMARY KEY AUTOINCREMENT, "
              "SystemanbieterFirma VARCHAR(100), SystemanbieterSystem VARCHAR(100), "
              "SystemanbieterAnschrift VARCHAR(250), SystemanbieterAnsprechpartner VARCHAR(250), "
              "SystemanbieterTelefon VARCHAR(50), SystemanbieterFax VARCHAR(50) "
              "CHECK (length(trim(SystemanbieterFax)) > 0), "
              "SystemanbieterEMail VARCHAR(100), SystemanbieterWebseite VARCHAR(100), "
              "SystemanbieterBemerkungen TEXT);");
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    // This insert succeeds although the table now refuses blanks, because the fax starts as Null.
    // SQLite rejects a row only if a CHECK is false, and length(trim(NULL)) > 0 gives Null.
    key = createContact();
    contacts.setField(Firma, QStringLiteral("Streng AG"));
    ui.answers = {true};
    workspace->SaveData();
    // trim() reduces a blank to length 0, so neither '' nor ' ' passes the CHECK. The failed save
    // must be reported once, not once per try.
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread frmAnforderungsprofil.SaveDataSystemanbieter"));
    // The field is still empty and not a blank, so a failed save leaves no replaced values behind.
    EXPECT_EQ(contacts.field(Fax), QString());
    // The new company was acceptable by itself, but nothing of a refused save may reach the row.
    EXPECT_EQ(stored(key)->at(Firma), QStringLiteral("Neue Firma"));
}

TEST_F(ContactsTest, deletingAsksWithTheCompanyAndDefaultsToKeeping) {
    const qint64 alpha = addContact(QStringLiteral("Alpha"));
    const qint64 beta = addContact(QStringLiteral("Beta \"B\""));
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);

    // The header row or no row at all: nothing happens.
    contacts.cmdSystemAnbieterLoeschen_Click(0);
    contacts.cmdSystemAnbieterLoeschen_Click(-1);
    // With a header and two contacts the last row is 2, so 17 lies past the end and must be
    // ignored like 0 and -1.
    contacts.cmdSystemAnbieterLoeschen_Click(17);
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(contactCount(), 2);

    const int row = listRowOf(beta);
    // Row 1 is Alpha, because the list is sorted by company.
    ASSERT_EQ(row, 2);
    ui.answers = {false};
    contacts.cmdSystemAnbieterLoeschen_Click(row);
    EXPECT_EQ(ui.questions,
              QStringList{QStringLiteral("Möchten Sie die Firma Beta \"B\" wirklich löschen?")});
    EXPECT_EQ(ui.titles, QStringList{QStringLiteral("Systemanbieter löschen")});
    EXPECT_EQ(contactCount(), 2);
    EXPECT_NE(node(beta), nullptr);

    ui.answers = {true};
    // The row is looked up again by key, so the test does not depend on the list staying unchanged
    // after the declined question.
    contacts.cmdSystemAnbieterLoeschen_Click(listRowOf(beta));
    // ui.questions keeps growing over the test: one entry from the declined attempt and one from
    // this one.
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_FALSE(stored(beta).has_value());
    EXPECT_TRUE(stored(alpha).has_value());
    EXPECT_EQ(node(beta), nullptr);
    EXPECT_EQ(childTexts(root()), QStringList{QStringLiteral("Alpha")});
    // The header and Alpha remain, so the list was brought up to date without loading the mode
    // again.
    EXPECT_EQ(contacts.list().rows(), 2);
    EXPECT_EQ(workspace->activeFrame, 3);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ContactsTest, doubleClickInTheListShowsTheContact) {
    addContact(QStringLiteral("Alpha"));
    const qint64 beta = addContact(QStringLiteral("Beta"), QStringLiteral("Bernd"));
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);

    // Row 0 is the header, which belongs to no contact, so the list stays in front and the root
    // stays selected.
    contacts.flxSystemanbieter_DblClick(0);
    EXPECT_EQ(workspace->activeFrame, 3);
    EXPECT_EQ(workspace->tree.selected(), root());

    contacts.flxSystemanbieter_DblClick(listRowOf(beta));
    // Opening from the list also moves the tree selection, as if the node itself had been chosen.
    EXPECT_EQ(workspace->tree.selected(), node(beta));
    EXPECT_EQ(workspace->activeFrame, 2);
    EXPECT_EQ(contacts.txtKeySystemanbieter(), QString::number(beta));
    EXPECT_EQ(contacts.field(Firma), QStringLiteral("Beta"));
    EXPECT_EQ(contacts.field(Ansprechpartner), QStringLiteral("Bernd"));
    EXPECT_EQ(contacts.storedCompany(), QStringLiteral("Beta"));
}

TEST_F(ContactsTest, failuresAreReportedWithTheirLocation) {
    const qint64 alpha = addContact(QStringLiteral("Alpha"));
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);

    // A contact that disappeared behind the tree's back.
    store::Statement del = db().prepare("DELETE FROM Systemanbieter WHERE KeySystemanbieter = ?1");
    // The mode is not told about this, so the tree still has a node whose row is gone when
    // showNode tries to load it.
    del.bind(1, alpha).exec();
    workspace->showNode(node(alpha));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].location,
              QStringLiteral("*Thread frmAnforderungsprofil.FillDetailSystemanbieter"));
    // A failed load leaves no contact current, so later edits cannot end up in a row that does not
    // exist.
    EXPECT_FALSE(contacts.hasContact());
    // Edits without a contact go nowhere.
    contacts.setField(Firma, QStringLiteral("X"));
    EXPECT_FALSE(workspace->dataChanged());
    // Typing normally renames the node at once; without a current contact the node must keep its
    // text.
    EXPECT_EQ(node(alpha)->text, QStringLiteral("Alpha"));

    db().exec("DROP TABLE Systemanbieter");
    // Cleared so that ui.errors[0] is the first error of the next step and not the one checked
    // above.
    ui.errors.clear();
    EXPECT_NE(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    // Further errors may follow when the load fails, so the test demands at least one and looks
    // only at the first.
    ASSERT_FALSE(ui.errors.empty());
    EXPECT_EQ(ui.errors[0].location, QStringLiteral("*Thread frmAnforderungsprofil.LadeSystemanbieter"));
    EXPECT_EQ(ui.errors[0].number, errnum::TableNotFound);

    ui.errors.clear();
    contacts.cmdSystemAnbieterErstellen_Click();
    // Creating a contact fails on its insert because the table is gone. The error must carry the
    // button's own location and be reported exactly once.
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].location,
              QStringLiteral("*Thread frmAnforderungsprofil.cmdSystemAnbieterErstellen_Click"));
}

} // namespace aw::contacts

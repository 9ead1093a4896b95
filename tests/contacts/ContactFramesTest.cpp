/*
 * Checks the contact widgets inside a real WorkspaceWindow, where frame 3 holds the list and frame
 * 2 the detail boxes. The tests click buttons, send key events and raise view signals, then check
 * that ContactsMode, the tree and the visible frame have followed. The other direction is tested
 * too: loading a contact must fill the boxes without counting as an edit. Contacts inserted
 * straight into the table appear after the workspace enters Mode::Contacts. Questions are answered
 * from ui.answers and recorded in ui.questions.
 */
#include "contacts/ui/ContactFrames.h"

#include "WorkspaceFixture.h"
#include "contacts/Contacts.h"
#include "workspace/Mode.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

namespace aw::ui {

namespace {

using contacts::ContactsMode;

// Types the text into the widget key by key, as the user would.
void typeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        // The key code is 0 because the inserted character comes from the event's text. sendEvent
        // delivers at once, so the effects can be checked as soon as this returns.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Members are built in the order they are declared, so contacts and window both exist when the
// constructor body connects them, and window is destroyed before contacts.
class ContactFramesTest : public test::WorkspaceFixture {
protected:
    ContactFramesTest() : contacts(session, *workspace), window(session, *workspace) {
        frames = installContactFrames(window, contacts);
        // A child widget reports isVisible() as true only while its window is shown, so the frame
        // checks depend on show(). The size gives the layout room for the geometry checks.
        window.resize(1000, 600);
        window.show();
    }

    // Writes past the mode, so the new contact has no tree node or list row until the contacts are
    // loaded again.
    qint64 addContact(const QString& company) {
        store::Statement st =
            session.projectDb().prepare("INSERT INTO Systemanbieter (SystemanbieterFirma) VALUES (?1)");
        st.bind(1, company).exec();
        return session.projectDb().lastInsertId();
    }

    // Tree keys are the letter S followed by the table key, so contact 7 is found as S7. Look
    // nodes up again after a reload instead of keeping the pointer.
    workspace::TreeNode* node(qint64 key) {
        return workspace->tree.find(QLatin1Char('S') + QString::number(key));
    }

    ContactsMode contacts;
    WorkspaceWindow window;
    ContactFrames* frames = nullptr;
};

} // namespace

TEST_F(ContactFramesTest, listFrameShowsTheContactsAndItsButtonsCallTheMode) {
    const qint64 alpha = addContact(QStringLiteral("Alpha"));
    const qint64 beta = addContact(QStringLiteral("Beta"));
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);

    EXPECT_TRUE(window.frame(3)->isVisible());
    EXPECT_FALSE(window.frame(2)->isVisible());
    EXPECT_EQ(frames->listTitle()->text(), QStringLiteral("Kontaktdaten zu Leistungsprofilen"));
    EXPECT_EQ(frames->functions()->title(), QStringLiteral("Funktionen"));
    EXPECT_EQ(frames->createButton()->text(), QStringLiteral("Kontakt e&rstellen"));
    EXPECT_EQ(frames->deleteButton()->text(), QStringLiteral("Kontakt &löschen"));
    EXPECT_TRUE(window.frame(3)->isAncestorOf(frames->list()));
    EXPECT_EQ(window.frame(3)->findChild<QTableView*>(QStringLiteral("flxSystemanbieter")), frames->list());

    QAbstractItemModel* model = frames->list()->model();
    // The header is row 0 of the model itself, so two contacts make three rows, with Alpha in row
    // 1 and Beta in row 2.
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 8);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Firma"));
    EXPECT_EQ(model->index(2, 0).data().toString(), QStringLiteral("Beta"));
    EXPECT_TRUE(frames->list()->isColumnHidden(7));

    // The list ends 110 twips before the frame's right and bottom edges.
    const QRect listRect = frames->list()->geometry();
    // 110 twips are about 7.3 pixels at 96 dots per inch, hence 7 with a tolerance of 1.
    // QRect::right() is left + width - 1, which the extra - 1 makes up for.
    EXPECT_NEAR(window.frame(3)->width() - listRect.right() - 1, 7, 1);
    EXPECT_NEAR(window.frame(3)->height() - listRect.bottom() - 1, 7, 1);

    // Delete asks for the chosen row; nothing chosen asks nothing.
    frames->deleteButton()->click();
    EXPECT_TRUE(ui.questions.isEmpty());
    frames->list()->setCurrentIndex(model->index(2, 0));
    ui.answers = {false};
    frames->deleteButton()->click();
    EXPECT_EQ(ui.questions, QStringList{QStringLiteral("Möchten Sie die Firma Beta wirklich löschen?")});

    // A double click opens the contact.
    frames->list()->doubleClicked(model->index(1, 3));
    // The signal is raised directly and with column 3, which shows that the row picks the contact,
    // whichever cell was hit.
    EXPECT_EQ(workspace->tree.selected(), node(alpha));
    EXPECT_TRUE(window.frame(2)->isVisible());
    EXPECT_FALSE(window.frame(3)->isVisible());
    EXPECT_EQ(frames->lineEdit(contacts::Firma)->text(), QStringLiteral("Alpha"));
    // Beta is still in the tree because the delete question above was answered with No.
    EXPECT_NE(node(beta), nullptr);

    // Create adds a contact and shows it.
    window.treeView()->setCurrentIndex(window.treeView()->model()->index(0, 0));
    // The first top-level index is the root node, and selecting it in the view is enough to bring
    // the list frame back.
    EXPECT_TRUE(window.frame(3)->isVisible());
    frames->createButton()->click();
    EXPECT_TRUE(window.frame(2)->isVisible());
    EXPECT_EQ(frames->lineEdit(contacts::Firma)->text(), QStringLiteral("Neue Firma"));
    EXPECT_EQ(workspace->tree.selected()->text, QStringLiteral("Neue Firma"));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ContactFramesTest, detailFrameHasItsBoxesAndFeedsTheMode) {
    addContact(QStringLiteral("Alpha"));
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    EXPECT_EQ(frames->detailTitle()->text(), QStringLiteral("Kontakt erstellen"));

    const QStringList labels{
        QStringLiteral("Firma"),           QStringLiteral("Angebot/Produkt"), QStringLiteral("Anschrift"),
        QStringLiteral("Ansprechpartner"), QStringLiteral("Telefon"),         QStringLiteral("Fax"),
        QStringLiteral("E-Mail"),          QStringLiteral("Webseite"),        QStringLiteral("Bemerkungen")};
    // Indexed like the labels by field number. The last 0 is a filler: Bemerkungen takes the other
    // branch below, so it is not compared.
    const int maxLengths[] = {100, 100, 250, 250, 50, 50, 100, 100, 0};
    for (int i = 0; i < contacts::FieldCount; ++i) {
        EXPECT_EQ(frames->label(i)->text(), labels[i]);
        // The buddy is what moves the focus to the editor when the label's shortcut is used.
        EXPECT_EQ(frames->label(i)->buddy(), frames->editor(i));
        EXPECT_TRUE(window.frame(2)->isAncestorOf(frames->editor(i)));
        // These two fields take several lines. QPlainTextEdit has no maxLength property, so the
        // address limit is tested further down by inserting text.
        if (i == contacts::Anschrift || i == contacts::Bemerkungen) {
            EXPECT_NE(frames->textEdit(i), nullptr) << i;
        } else {
            ASSERT_NE(frames->lineEdit(i), nullptr) << i;
            EXPECT_EQ(frames->lineEdit(i)->maxLength(), maxLengths[i]) << i;
        }
    }
    EXPECT_EQ(window.frame(2)->findChild<QLineEdit*>(QStringLiteral("txtFirma")),
              frames->lineEdit(contacts::Firma));
    // No contact shown: the boxes take no input.
    EXPECT_FALSE(frames->editor(contacts::Firma)->isEnabled());

    frames->createButton()->click();
    const qint64 key = contacts.txtKeySystemanbieter().toLongLong();
    QLineEdit* firma = frames->lineEdit(contacts::Firma);
    ASSERT_TRUE(firma->isEnabled());
    // Filling the boxes with the new contact must not look like typing.
    EXPECT_FALSE(contacts.contactChanged());
    // With the text selected, the first key replaces "Neue Firma" instead of adding to it.
    firma->selectAll();
    typeInto(firma, QStringLiteral("Zett"));
    EXPECT_EQ(contacts.field(contacts::Firma), QStringLiteral("Zett"));
    EXPECT_EQ(node(key)->text, QStringLiteral("Zett"));
    EXPECT_TRUE(workspace->dataChanged());

    QPlainTextEdit* address = frames->textEdit(contacts::Anschrift);
    typeInto(address, QStringLiteral("Weg 1"));
    EXPECT_EQ(contacts.field(contacts::Anschrift), QStringLiteral("Weg 1"));
    // The address box holds 250 characters however they arrive.
    address->insertPlainText(QString(300, QLatin1Char('x')));
    // "Weg 1" takes 5 places, so 245 of the 300 characters fit and the rest is dropped.
    EXPECT_EQ(address->toPlainText().size(), 250);
    EXPECT_TRUE(address->toPlainText().startsWith(QStringLiteral("Weg 1x")));
    EXPECT_EQ(contacts.field(contacts::Anschrift), address->toPlainText());
    // The box is full now, so one more key must change nothing.
    typeInto(address, QStringLiteral("y"));
    EXPECT_EQ(address->toPlainText().size(), 250);

    QPlainTextEdit* remarks = frames->textEdit(contacts::Bemerkungen);
    remarks->setPlainText(QString(400, QLatin1Char('r')));
    EXPECT_EQ(contacts.field(contacts::Bemerkungen).size(), 400);

    // Saving from the workspace, then loading another contact refills the boxes without marking
    // anything as changed.
    ui.answers = {true};
    workspace->SaveData();
    EXPECT_FALSE(contacts.contactChanged());
    ASSERT_EQ(workspace->AnforderungsprofilDoIt(aw::workspace::Mode::Contacts), 0);
    // Entering the mode again goes back to the root, where no contact is shown, so the boxes are
    // emptied and disabled.
    EXPECT_FALSE(frames->editor(contacts::Firma)->isEnabled());
    EXPECT_EQ(firma->text(), QString());
    workspace->showNode(node(key));
    EXPECT_EQ(firma->text(), QStringLiteral("Zett"));
    EXPECT_EQ(address->toPlainText().size(), 250);
    EXPECT_EQ(remarks->toPlainText().size(), 400);
    // Setting an editor's text emits the same change signals as typing, so this fails if loading
    // lets them through to the mode as edits.
    EXPECT_FALSE(contacts.contactChanged());
    EXPECT_FALSE(workspace->dataChanged());
    EXPECT_TRUE(ui.errors.empty());
}

} // namespace aw::ui

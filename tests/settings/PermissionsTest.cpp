/*
 * Tests the password functions of the settings and the command that edits a project's permissions.
 * The PasswordHash cases call the functions directly, while the fixture cases run
 * ChangeProjektSicherheit on an opened project with a callback in place of the dialog. A run asks
 * for the password first if the project requires one, then hands the form to the callback, then
 * stores the result. The checks read the project database, the recorded prompts and messages, and
 * session.project.permissions. One session serves a whole test, so later runs in a test build on
 * what earlier ones stored.
 */
#include "settings/Permissions.h"

#include "AppFixture.h"
#include "core/ParameterKeys.h"
#include "session/ProjectOpener.h"
#include "store/Parameters.h"

namespace aw::test {
namespace {

namespace Key = core::ProjectParameter;

using settings::PermissionsForm;
using settings::ProjectSecurity;

// Compared in full with the recorded messages, so a new wording in the program has to be repeated
// here.
const QString WrongPassword = QStringLiteral(
    "Das Kennwort ist falsch. Bitte beachten Sie ggf., dass Groß- und Kleinschreibung unterschieden "
    "werden.");

// Covers new hashes: recognised as such, free of the plain text, and matched by the exact entry
// only.
TEST(PasswordHash, matchesOnlyTheSamePassword) {
    const QString stored = settings::hashPassword(QStringLiteral("Geheim ä1"));
    EXPECT_TRUE(settings::isPasswordHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("Geheim")));
    EXPECT_TRUE(settings::passwordMatches(QStringLiteral("Geheim ä1"), stored));
    // Near misses: other case, last character missing, nothing at all, and a trailing blank.
    // Matching must therefore neither fold case nor trim the entry.
    for (const QString& other :
         {QStringLiteral("geheim ä1"), QStringLiteral("Geheim ä"), QString(), QStringLiteral("Geheim ä1 ")}) {
        EXPECT_FALSE(settings::passwordMatches(other, stored)) << other.toStdString();
    }
    // Salted: the same password gives another text each time.
    EXPECT_NE(settings::hashPassword(QStringLiteral("Geheim ä1")), stored);
    // No password is kept as empty text and not as the hash of an empty string. Hence an empty
    // entry matches an empty store, while "x" does not.
    EXPECT_TRUE(settings::hashPassword(QString()).isEmpty());
    EXPECT_TRUE(settings::passwordMatches(QString(), QString()));
    EXPECT_FALSE(settings::passwordMatches(QStringLiteral("x"), QString()));
    // A stored text that begins like a hash but has no usable rest counts as no match.
    EXPECT_FALSE(settings::passwordMatches(QStringLiteral("x"), QStringLiteral("pbkdf2-sha256$kaputt")));
}

TEST(PasswordHash, readsThePasswordsOfOlderFiles) {
    // Older files kept "Abc" as "feD": reversed, every character shifted by the same constant.
    EXPECT_TRUE(settings::passwordMatches(QStringLiteral("Abc"), QStringLiteral("feD")));
    // The case survives the shift: "abc" would have to be stored as "fed", and "feD" differs from
    // that in its last character.
    EXPECT_FALSE(settings::passwordMatches(QStringLiteral("abc"), QStringLiteral("feD")));
    // One extra character at the end of the stored text is enough to refuse it; a partial match
    // does not count.
    EXPECT_FALSE(settings::passwordMatches(QStringLiteral("Abc"), QStringLiteral("feDx")));
}

// Fixes the range of shifts that are tried when an older text is read: 1 to 64, both included.
TEST(PasswordHash, olderFormsAreReadFromTheSmallestToTheLargestShift) {
    // The older form of an entry: reversed, every character moved by `shift`.
    const auto olderForm = [](const QString& entry, int shift) {
        QString stored;
        // Runs from the last character to the first. With shift 3, "Abc" gives c to f, b to e and
        // A to D, so "feD". The index is signed, so the loop ends at -1, and an empty entry yields
        // an empty text.
        for (qsizetype i = entry.size() - 1; i >= 0; --i) {
            stored += QChar(entry.at(i).unicode() + shift);
        }
        return stored;
    };
    // Both borders are tested from each side. Shift 0, the entry merely reversed, must be refused
    // just like 65.
    const struct {
        int shift;
        bool accepted;
    } cases[] = {{0, false}, {1, true}, {3, true}, {64, true}, {65, false}};
    // The second entry adds a blank and a digit, so the shift has to work for more than letters.
    for (const QString& entry : {QStringLiteral("Abc"), QStringLiteral("Sesam 7")}) {
        for (const auto& c : cases) {
            const QString stored = olderForm(entry, c.shift);
            EXPECT_EQ(settings::passwordMatches(entry, stored), c.accepted)
                << entry.toStdString() << " shifted by " << c.shift;
            // Upper and lower case still differ at every shift.
            EXPECT_FALSE(settings::passwordMatches(entry.toLower(), stored))
                << entry.toStdString() << " " << c.shift;
        }
    }
    // Checks the helper itself against the literal used in the test above, so that both tests
    // speak of the same older form.
    EXPECT_EQ(olderForm(QStringLiteral("Abc"), 3), QStringLiteral("feD"));
}

// Opens a project for each test and runs the permissions command on it, recording how often the
// dialog opened, what it showed at first and how often permissions were announced as changed.
class PermissionsTest : public AppFixture {
protected:
    // The order matters: the parameter database is opened first, the path is set before
    // KatalogOeffnen uses it, and the signal is connected last so that `applied` starts at 0 after
    // opening. EXPECT is used because the ASSERT macros cannot be used in a constructor.
    PermissionsTest() {
        openParameters();
        session.project.path = env.makeProject(QStringLiteral("rechte.awx"));
        EXPECT_EQ(session::KatalogOeffnen(session), 0);
        QObject::connect(&session, &session::ProjectSession::permissionsChanged, [this] { ++applied; });
    }

    // Reads the database on each call, so a check sees what was really stored and not what a form
    // holds.
    QString stored(long key) { return store::readParameter(session.projectDb(), false, key); }

    // Runs "&Berechtigungen"; edit changes the dialog's boxes and returns whether "&OK" is pressed.
    int change(const std::function<bool(PermissionsForm&)>& edit) {
        // A new object for each run: only the session and the database carry anything from one run
        // to the next.
        ProjectSecurity security(session);
        security.show = [&](PermissionsForm& form) {
            ++shown;
            // Copied before the edit, so `seen` is the form as the dialog opened with it and not
            // as the test left it.
            seen = form;
            // accept() is called only if the edit presses OK, and a message from it makes the run
            // count as cancelled.
            return edit(form) && form.accept().isEmpty();
        };
        return security.ChangeProjektSicherheit();
    }

    // Counts opened dialogs, not calls of change(): a run that ends at the password prompt leaves
    // it as it is.
    int shown = 0;
    int applied = 0;
    PermissionsForm seen;
};

TEST_F(PermissionsTest, passwordGuardsTheDialog) {
    ASSERT_EQ(change([](PermissionsForm& f) {
                  f.passwordRequired = true;
                  f.password = f.repetition = QStringLiteral("Sesam");
                  return true;
              }),
              0);
    EXPECT_EQ(stored(Key::PasswordRequired), QStringLiteral("1"));
    EXPECT_TRUE(settings::isPasswordHash(stored(Key::Password)));
    EXPECT_TRUE(seen.password.isEmpty());

    // Wrong case first, then the right password; the dialog opens with empty password boxes.
    ui.passwords = {QStringLiteral("sesam"), QStringLiteral("Sesam")};
    // Both entries are needed: "sesam" is refused with a message and asked for again, then "Sesam"
    // opens the dialog. The edit returns false, so nothing new is stored.
    change([](PermissionsForm&) { return false; });
    EXPECT_EQ(ui.messages, QStringList{WrongPassword});
    ASSERT_EQ(ui.passwordPrompts.size(), 2);
    EXPECT_EQ(ui.passwordPrompts[0],
              QStringLiteral("Bitte geben Sie das Kennwort zum Ändern der Berechtigungen ein:"));
    ASSERT_GE(ui.titles.size(), 1);
    EXPECT_EQ(ui.titles.last(), QStringLiteral("Kennwort erforderlich"));
    // Two openings so far: the run that set the password and the one behind the prompt. The
    // refused entry opened none.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(seen.passwordRequired);
    EXPECT_TRUE(seen.password.isEmpty());

    // Cancelled at the password: no dialog.
    EXPECT_EQ(change([](PermissionsForm&) { return true; }), -1);
    EXPECT_EQ(shown, 2);
}

// Four runs in a row: set the password, untick it, tick it again, then prove that it still guards
// the dialog.
TEST_F(PermissionsTest, untickingKeepsThePasswordAndEmptyBoxesKeepIt) {
    change([](PermissionsForm& f) {
        f.passwordRequired = true;
        f.password = f.repetition = QStringLiteral("Sesam");
        return true;
    });
    const QString hash = stored(Key::Password);
    ui.passwords = {QStringLiteral("Sesam")};
    change([](PermissionsForm& f) {
        // Only the flag goes to "0"; the hash stays in the database, which is what lets a later
        // tick restore it.
        f.passwordRequired = false;
        return true;
    });
    EXPECT_EQ(stored(Key::PasswordRequired), QStringLiteral("0"));
    EXPECT_EQ(stored(Key::Password), hash);
    // No longer asked; ticking again brings the old password back.
    change([](PermissionsForm& f) {
        // The boxes stay empty here. That is accepted because a stored password exists, and it
        // must not overwrite the hash.
        f.passwordRequired = true;
        return true;
    });
    // Only the second run asked. The third found the flag at "0", so the count stays at 1 until
    // the fourth.
    EXPECT_EQ(ui.passwordPrompts.size(), 1);
    EXPECT_EQ(stored(Key::Password), hash);
    ui.passwords = {QStringLiteral("Sesam")};
    change([](PermissionsForm&) { return false; });
    EXPECT_EQ(ui.passwordPrompts.size(), 2);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Tests accept() on the form alone; it returns the message to show, or empty text if the entries
// may be stored. Boxes that differ are refused even if no password is required. Two empty boxes
// are refused only if a password is required and none is stored yet.
TEST_F(PermissionsTest, passwordBoxesMustAgree) {
    const struct {
        bool required;
        QString password;
        QString repetition;
        QString stored;
        QString message;
    } cases[] = {
        {true, QStringLiteral("a"), QStringLiteral("A"), QString(),
         QStringLiteral(
             "Das Kennwort muss mit der Kennwortwiederholung identisch sein. Bitte wiederholen Sie Ihre "
             "Eingabe.")},
        {false, QStringLiteral("a"), QString(), QStringLiteral("x"),
         QStringLiteral(
             "Das Kennwort muss mit der Kennwortwiederholung identisch sein. Bitte wiederholen Sie Ihre "
             "Eingabe.")},
        {true, QString(), QString(), QString(),
         QStringLiteral("Bitte geben Sie ein Kennwort ein und wiederholen Sie es.")},
        {true, QString(), QString(), QStringLiteral("x"), QString()},
        {false, QString(), QString(), QString(), QString()},
        {true, QStringLiteral("b"), QStringLiteral("b"), QString(), QString()},
    };
    for (const auto& c : cases) {
        PermissionsForm f;
        f.passwordRequired = c.required;
        f.password = c.password;
        f.repetition = c.repetition;
        f.storedPassword = c.stored;
        EXPECT_EQ(f.accept(), c.message) << c.password.toStdString();
    }
}

// "feD" is the older form of "Abc" with shift 3. The boxes of the form stay empty, so pressing OK
// after the prompt is enough to replace the older text by a hash of the same password.
TEST_F(PermissionsTest, olderPasswordIsRenewedAsHash) {
    store::saveParameter(session.projectDb(), false, Key::PasswordRequired, QStringLiteral("1"));
    store::saveParameter(session.projectDb(), false, Key::Password, QStringLiteral("feD"));
    ui.passwords = {QStringLiteral("Abc")};
    EXPECT_EQ(change([](PermissionsForm&) { return true; }), 0);
    EXPECT_TRUE(settings::isPasswordHash(stored(Key::Password)));
    EXPECT_TRUE(settings::passwordMatches(QStringLiteral("Abc"), stored(Key::Password)));
}

TEST_F(PermissionsTest, restrictionsApplyAtOnceAndAfterReopening) {
    EXPECT_EQ(change([](PermissionsForm& f) {
                  // The flags stand in the order of the keys from NameLocked on: false at index 0
                  // and 2 comes back as "0" for NameLocked and SubtitleLocked, the rest as "1".
                  f.restrictions = {false, true, false, true, true, true};
                  return true;
              }),
              0);
    for (long key = Key::NameLocked; key <= Key::PicturesBarred; ++key) {
        EXPECT_EQ(stored(key), key == Key::NameLocked || key == Key::SubtitleLocked ? QStringLiteral("0")
                                                                                    : QStringLiteral("1"))
            << key;
    }
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(session.project.permissions.performanceProfilesBarred);
    EXPECT_TRUE(session.project.permissions.checklistBarred);
    EXPECT_TRUE(session.project.permissions.picturesHidden);

    // Cancelled: applied all the same, nothing stored.
    change([](PermissionsForm& f) {
        f.restrictions = {};
        return false;
    });
    EXPECT_EQ(applied, 2);
    // The cancelled run opened with the restrictions stored by the first one, so they were read
    // back.
    EXPECT_EQ(seen.restrictions, (std::array<bool, 6>{false, true, false, true, true, true}));

    // Cleared by hand so that only the reopening can fill the permissions again. It must bring
    // back the first run's values, not the empty ones of the cancelled run.
    session.project.permissions = {};
    EXPECT_EQ(session::KatalogOeffnen(session), 0);
    EXPECT_TRUE(session.project.permissions.performanceProfilesBarred);
    EXPECT_TRUE(session.project.permissions.checklistBarred);
    EXPECT_TRUE(session.project.permissions.picturesHidden);

    change([](PermissionsForm& f) {
        // Index 4 is the checklist. The other flags keep the values the form was loaded with, so
        // the pictures stay hidden.
        f.restrictions[4] = false;
        return true;
    });
    EXPECT_FALSE(session.project.permissions.checklistBarred);
    EXPECT_TRUE(session.project.permissions.picturesHidden);
}

} // namespace
} // namespace aw::test

/*
 * Guards and edits the project's permissions: a password, the flag that demands it and six
 * restrictions. ChangeProjektSicherheit loads the stored values into a PermissionsForm, asks for
 * the password if one is required, shows the dialog and saves after acceptance. The form carries
 * the stored password text through all these steps, so empty password boxes can keep it. New
 * passwords are hashed on saving, and texts in the older form are still recognised and renewed
 * after a correct entry. Finally the permissions are read again from the database into the session
 * and a signal announces them.
 */
#include "settings/Permissions.h"

#include "base/Guard.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Parameters.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace aw::settings {

namespace {

const QString HashScheme = QStringLiteral("pbkdf2-sha256");
// The count is written into each hash, so raising it leaves existing hashes usable. The upper
// limit for reading follows it: 10 times 120000 is 1200000.
constexpr int HashIterations = 120000;
constexpr int MaxHashIterations = 10 * HashIterations;
constexpr int SaltBytes = 16;
// The key length is not part of the stored text. Changing it would make existing hashes fail on
// the length comparison in sameBytes.
constexpr int KeyBytes = 32;
// Older files shifted every character by a small constant; the constant was not kept with them.
constexpr int LargestOldShift = 64;

QByteArray deriveKey(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              KeyBytes);
}

// Both texts are compared in full, so that the time taken tells nothing about the stored hash.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Differing bits are collected over the whole length instead of leaving at the first
    // difference; the result is 0 only if all bytes agree.
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference = static_cast<char>(difference | (a.at(i) ^ b.at(i)));
    }
    return difference == 0;
}

// Tries each shift from 1 to 64, reading the entry backwards. With shift 1 the entry "ab" matches
// the stored text "cb": b becomes c, then a becomes b. Shifted codes above 255 never match.
bool matchesOldForm(const QString& entry, const QString& stored) {
    if (entry.size() != stored.size()) {
        return false;
    }
    for (int shift = 1; shift <= LargestOldShift; ++shift) {
        bool same = true;
        for (qsizetype i = 0; i < entry.size() && same; ++i) {
            const int code = entry.at(entry.size() - 1 - i).unicode() + shift;
            same = code <= 0xFF && stored.at(i).unicode() == code;
        }
        if (same) {
            return true;
        }
    }
    return false;
}

bool isSet(const QString& value) {
    return core::toNumber(value) != 0;
}

} // namespace

QString hashPassword(const QString& password) {
    // An empty password must stay an empty text, because passwordMatches and accept take an empty
    // stored text to mean that no password is set.
    if (password.isEmpty()) {
        return {};
    }
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    // The generator fills whole 32-bit words, here four for 16 bytes, so SaltBytes has to stay a
    // multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SaltBytes / 4);
    return QStringList{HashScheme, QString::number(HashIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(deriveKey(password, salt, HashIterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool isPasswordHash(const QString& stored) {
    return stored.startsWith(HashScheme + QLatin1Char('$'));
}

bool passwordMatches(const QString& entry, const QString& stored) {
    if (stored.isEmpty()) {
        return entry.isEmpty();
    }
    if (!isPasswordHash(stored)) {
        return matchesOldForm(entry, stored);
    }
    // Base64 does not use the dollar sign, so a well-formed hash splits into exactly four parts:
    // scheme, iterations, salt and key.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4) {
        return false;
    }
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // A damaged or crafted file must not stall the program at the password question.
    if (!ok || iterations < 1 || iterations > MaxHashIterations) {
        return false;
    }
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    // The key is derived with the salt and count from the stored text, not with the current
    // constants, so hashes made with another count still match.
    return sameBytes(deriveKey(entry, salt, iterations), expected);
}

QString PermissionsForm::restrictionCaption(int index) {
    // The captions are only marked for translation here and translated at each call. If
    // RestrictionCount grows without a new caption, the last element is a null pointer.
    static constexpr std::array<const char*, RestrictionCount> captions{
        QT_TRANSLATE_NOOP("PermissionsForm", "Änderung des &Projektnamens nicht zulässig"),
        QT_TRANSLATE_NOOP("PermissionsForm", "Änderung der &Kurzbezeichnung nicht zulässig"),
        QT_TRANSLATE_NOOP("PermissionsForm", "Änderung des &Untertitels nicht zulässig"),
        QT_TRANSLATE_NOOP("PermissionsForm", "Verwalten von &Leistungsprofilen nicht zulässig"),
        QT_TRANSLATE_NOOP("PermissionsForm", "Verwalten der &Checkliste nicht zulässig"),
        QT_TRANSLATE_NOOP("PermissionsForm", "Änderung der &Bilder nicht zulässig"),
    };
    return index >= 0 && index < RestrictionCount
               ? QCoreApplication::translate("PermissionsForm", captions[static_cast<size_t>(index)])
               : QString();
}

QString PermissionsForm::accept() const {
    if (password != repetition) {
        return QCoreApplication::translate(
            "PermissionsForm",
            "Das Kennwort muss mit der Kennwortwiederholung identisch sein. Bitte wiederholen Sie "
            "Ihre Eingabe.");
    }
    // A required password may be left blank in the dialog as long as one is already stored; only
    // when both are empty is the form turned down.
    if (passwordRequired && password.isEmpty() && storedPassword.isEmpty()) {
        return QCoreApplication::translate("PermissionsForm",
                                           "Bitte geben Sie ein Kennwort ein und wiederholen Sie es.");
    }
    return {};
}

ProjectSecurity::ProjectSecurity(session::ProjectSession& session) : m_session(session) {}

int ProjectSecurity::LadeProjektEigenschaften(PermissionsForm& form) {
    return base::guarded(m_session.errors, "frmProjektSicherheit.LadeProjektEigenschaften", [&] {
        store::Database& db = m_session.projectDb();
        form.passwordRequired =
            isSet(store::readParameter(db, false, core::ProjectParameter::PasswordRequired));
        form.storedPassword = store::readParameter(db, false, core::ProjectParameter::Password);
        // The boxes must start empty, since any text in them would be saved as a new password.
        form.password.clear();
        form.repetition.clear();
        for (int i = 0; i < PermissionsForm::RestrictionCount; ++i) {
            form.restrictions[static_cast<size_t>(i)] =
                isSet(store::readParameter(db, false, core::ProjectParameter::FirstRestriction + i));
        }
    });
}

int ProjectSecurity::SpeichereProjektEigenschaften(const PermissionsForm& form) {
    return base::guarded(m_session.errors, "frmProjektSicherheit.SpeichereProjektEigenschaften", [&] {
        store::Database& db = m_session.projectDb();
        // The flag, the password and the six restrictions are committed together, so the
        // transaction has to span all the writes.
        store::Transaction transaction(db);
        store::saveParameter(db, false, core::ProjectParameter::PasswordRequired,
                             form.passwordRequired ? QStringLiteral("1") : QStringLiteral("0"));
        // Empty boxes keep the stored password, also when no password is required any more.
        store::saveParameter(db, false, core::ProjectParameter::Password,
                             form.password.isEmpty() ? form.storedPassword : hashPassword(form.password));
        for (int i = 0; i < PermissionsForm::RestrictionCount; ++i) {
            store::saveParameter(db, false, core::ProjectParameter::FirstRestriction + i,
                                 form.restrictions[static_cast<size_t>(i)] ? QStringLiteral("1")
                                                                           : QStringLiteral("0"));
        }
        transaction.commit();
    });
}

int ProjectSecurity::checkKennwort(PermissionsForm& form) {
    for (;;) {
        const std::optional<QString> entry = m_session.ui.passwordInput(
            QCoreApplication::translate("ProjectSecurity",
                                        "Bitte geben Sie das Kennwort zum Ändern der Berechtigungen ein:"),
            QCoreApplication::translate("ProjectSecurity", "Kennwort erforderlich"));
        // No value means that the user cancelled. An empty entry is still an entry and goes
        // through the comparison.
        if (!entry) {
            return -1;
        }
        if (passwordMatches(*entry, form.storedPassword)) {
            if (!form.storedPassword.isEmpty() && !isPasswordHash(form.storedPassword)) {
                // The plain password is known only at this moment, so the older form is replaced
                // here. The new hash lives in the form and reaches the database only if the dialog
                // is accepted and saved.
                form.storedPassword = hashPassword(*entry);
            }
            return 0;
        }
        m_session.ui.message(
            QCoreApplication::translate("ProjectSecurity",
                                        "Das Kennwort ist falsch. Bitte beachten Sie ggf., dass Groß- und "
                                        "Kleinschreibung unterschieden werden."),
            base::MessageIcon::Warning);
    }
}

int ProjectSecurity::ChangeProjektSicherheit() {
    // Stays -1 on each early return and on cancel; only a completed save sets 0.
    int result = -1;
    base::guarded(m_session.errors, "frmProjektSicherheit.ChangeProjektEigenschaften", [&] {
        PermissionsForm form;
        if (LadeProjektEigenschaften(form) != 0) {
            return;
        }
        if (form.passwordRequired && checkKennwort(form) != 0) {
            return;
        }
        // Without a show callback the dialog counts as cancelled.
        const bool accepted = show && show(form);
        if (accepted && SpeichereProjektEigenschaften(form) == 0) {
            result = 0;
        }
        // Runs after cancel or a failed save too, but not when loading failed or the password
        // question was cancelled.
        applyProjectPermissions(m_session);
    });
    return result;
}

void applyProjectPermissions(session::ProjectSession& session) {
    base::guarded(session.errors, "frmProjektSicherheit.ChangeProjektEigenschaften",
                  [&] { session.project.permissions = session::readPermissions(session.projectDb()); });
    // The signal is sent outside the guarded block, so listeners are told even when reading
    // failed; the session then still holds its earlier permissions.
    Q_EMIT session.permissionsChanged();
}

} // namespace aw::settings

#pragma once

#include <QString>

#include <array>
#include <functional>

namespace aw::session {
class ProjectSession;
}

namespace aw::settings {

// Passwords are stored as a salted PBKDF2-SHA256 hash ("pbkdf2-sha256$iterations$salt$hash", salt
// and hash in Base64). An empty password is stored as an empty text.
QString hashPassword(const QString& password);
// True when the entry is the stored password. Upper and lower case differ. A stored text that is
// no hash comes from older files, which kept the password shifted by a small constant and
// reversed; such a text is compared in that form.
bool passwordMatches(const QString& entry, const QString& stored);
bool isPasswordHash(const QString& stored);

// The permissions dialog "Berechtigungen verwalten": whether a password guards the dialog, the
// password boxes and the six restrictions 510..515.
class PermissionsForm final {
public:
    static constexpr int RestrictionCount = 6;

    static QString restrictionCaption(int index);

    bool passwordRequired = false; // 500
    // The two boxes start empty: left empty they keep the stored password, filled they set a new one.
    QString password;
    QString repetition;
    std::array<bool, RestrictionCount> restrictions{}; // 510..515
    // The stored password (parameter 501) as read, or as renewed after a correct entry.
    QString storedPassword;

    // "&OK": empty when accepted, else the message to show while the dialog stays open.
    QString accept() const;
};

// The project's permissions: reading them into session.project.permissions and the menus.
class ProjectSecurity final {
public:
    explicit ProjectSecurity(session::ProjectSession& session);

    // Shows the permissions dialog; true for "&OK" (after form.accept()).
    std::function<bool(PermissionsForm&)> show;

    // "&Berechtigungen": asks for the password when one is required, shows the dialog, saves after
    // "&OK" and applies 513..515 to the main window in any case. 0, or -1 when cancelled or failed.
    int ChangeProjektSicherheit();

    // Reads 500, 501 and 510..515; 0, or -1 after the error dialog.
    int LadeProjektEigenschaften(PermissionsForm& form);
    // Writes them back; 0, or -1 after the error dialog.
    int SpeichereProjektEigenschaften(const PermissionsForm& form);

    // "Kennwort erforderlich": asks until the entry matches or the user cancels; 0 or -1.
    // A correct entry for a password stored by an older version renews it as a hash in form.
    int checkKennwort(PermissionsForm& form);

private:
    session::ProjectSession& m_session;
};

// Reads 513..515 of the open project into session.project.permissions and lets the main window apply
// them.
void applyProjectPermissions(session::ProjectSession& session);

} // namespace aw::settings

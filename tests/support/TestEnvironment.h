#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral("\", \"")).toStdString() << ']';
}

namespace aw::test {

// The SHA-256 of a file's bytes, to tell whether a file was changed.
inline QByteArray fileDigest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A temporary home for one test: HOME, the XDG folders and the program's own folder overrides
// point into it, and the installation data of the build is used.
class TestEnvironment final {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    QString documentsFolder() const;
    QString dataFolder() const;

    // A copy of the build's template project at the given path (created folders included).
    QString makeProject(const QString& relativePath) const;
    // The parameter database put in place where the program expects it.
    QString installParameterDatabase() const;

    static QString shareFolder();

private:
    QTemporaryDir m_dir;
};

} // namespace aw::test

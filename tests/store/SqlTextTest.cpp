#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// What may stand next to an SQL text joined with "+": the identifiers of the program's own schema,
// taken from fixed tables, and SQL texts kept in constants. Everything else (a name, a key, a text
// from the user or from a file) has to be bound as a value.
const QString fixedParts =
    QStringLiteral(R"((str\(t\.\w+\))"         // profiles: a name from the fixed table of profile tables
                   R"(|whereKey\(t, source\))" // profiles: " WHERE <fixed key>=?1 ..."
                   R"(|std::string\(selectContacts\))" // contacts: the constant column list
                   // a selective copy: a table name of the copied file, quoted as an identifier,
                   // and the file's version numbers, read as integers
                   R"(|quoted\(o\.name\)|QString::number\((version|application)\)))");

// The source with comments blanked out, so that the offsets of the code stay.
QString withoutComments(const QString& text) {
    QString out = text;
    qsizetype i = 0;
    while (i < out.size()) {
        const QChar c = out.at(i);
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < out.size() && out.at(j) != c && out.at(j) != u'\n') {
                j += out.at(j) == u'\\' ? 2 : 1;
            }
            i = j + 1;
        } else if (out.mid(i, 2) == u"//") {
            while (i < out.size() && out.at(i) != u'\n') {
                out[i++] = u' ';
            }
        } else if (out.mid(i, 2) == u"/*") {
            while (i < out.size() && out.mid(i, 2) != u"*/") {
                if (out.at(i) != u'\n') {
                    out[i] = u' ';
                }
                ++i;
            }
            if (i < out.size()) {
                out[i] = u' ';
                out[i + 1] = u' ';
                i += 2;
            }
        } else {
            ++i;
        }
    }
    return out;
}

// A text or a fixed part at the start of what follows a "+", or at the end of what precedes it.
bool fixedAfter(const QString& code) {
    static const QRegularExpression pattern(QStringLiteral("^(\"|") + fixedParts + QStringLiteral(")"));
    return pattern.match(code).hasMatch();
}
bool fixedBefore(const QString& code) {
    static const QRegularExpression pattern(QStringLiteral("(\"|") + fixedParts + QStringLiteral(")$"));
    return pattern.match(code).hasMatch();
}

// Each SQL text in the source that is joined with something that is neither another text nor a
// fixed part, or filled in with .arg(): "file:line: text".
QStringList splicedSql(const QString& path, const QString& source) {
    static const QRegularExpression literal(QStringLiteral(R"("(?:[^"\\\n]|\\.)*")"));
    static const QRegularExpression keyword(QStringLiteral(
        R"(\b(SELECT|INSERT\s+INTO|UPDATE|DELETE\s+FROM|WHERE|VALUES|PRAGMA|CREATE\s+(TABLE|INDEX)|DROP\s+TABLE|ALTER\s+TABLE|FROM|SET|ORDER\s+BY)\b)"));
    static const QRegularExpression after(QStringLiteral(R"(^[\s)]*(\+|\.arg\s*\()\s*)"));
    static const QRegularExpression before(
        QStringLiteral(R"(\+\s*(QStringLiteral\(|QLatin1String\(|std::string\()?\s*$)"));
    const QString code = withoutComments(source);
    QStringList found;
    QRegularExpressionMatchIterator it = literal.globalMatch(code);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (!keyword.match(m.captured()).hasMatch()) {
            continue;
        }
        bool spliced = false;
        const QString rest = code.mid(m.capturedEnd(), 200);
        const QRegularExpressionMatch a = after.match(rest);
        if (a.hasMatch()) {
            spliced = a.captured(1) != u"+" || !fixedAfter(rest.mid(a.capturedEnd()));
        }
        const QString head = code.left(m.capturedStart()).right(200);
        const QRegularExpressionMatch b = before.match(head);
        if (b.hasMatch()) {
            spliced = spliced || !fixedBefore(head.left(b.capturedStart()).trimmed());
        }
        if (spliced) {
            found << QStringLiteral("%1:%2: %3")
                         .arg(path)
                         .arg(code.left(m.capturedStart()).count(u'\n') + 1)
                         .arg(m.captured());
        }
    }
    return found;
}

} // namespace

TEST(SqlText, theScanFindsValuesJoinedIntoSql) {
    struct Case {
        const char* code;
        bool spliced;
    };
    const std::vector<Case> cases = {
        {R"(db.prepare("DELETE FROM AnbieterBezeichnung WHERE KeyAnbieterBez<>" + QString::number(key));)",
         true},
        {R"(db.exec(QStringLiteral("SELECT * FROM Katalog WHERE KatBezeichnung='%1'").arg(name).toStdString());)",
         true},
        {R"(sql = "UPDATE " + table + " SET x=?1";)", true},
        {R"(db.prepare(name + " WHERE KeyKatalog=?1");)", true},
        {R"(db.prepare("SELECT KeyKatalog FROM Katalog " "WHERE ToKeyKatalog=?1");)", false},
        {R"(db.prepare("SELECT 1 FROM " + str(t.names) + whereKey(t, source));)", false},
        {R"(message("Bitte wählen Sie " + name);)", false},
        {R"(// "DELETE FROM x WHERE y=" + key)", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!splicedSql(QStringLiteral("x.cpp"), QString::fromUtf8(c.code)).isEmpty(), c.spliced)
            << c.code;
    }
}

// No SQL text of the program is joined with a value: values are bound, identifiers come from the
// program's own fixed tables.
TEST(SqlText, noValueIsJoinedIntoSqlInTheSources) {
    QStringList found;
    int files = 0;
    QDirIterator it(QStringLiteral(AW_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        found << splicedSql(path.mid(QStringLiteral(AW_SOURCE_DIR).size() + 1),
                            QString::fromUtf8(file.readAll()));
        ++files;
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

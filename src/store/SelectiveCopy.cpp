#include "store/SelectiveCopy.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <QFileInfo>

#include <vector>

namespace aw::store {

namespace {

struct SchemaObject {
    QString type;
    QString name;
    QString sql;
};

QString quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The rows of a table that the copy keeps, as a condition with the selection's keys bound to ?1
// (performance) and ?2 (requirement); an empty condition keeps every row.
QString keptRows(const QString& table, const CopySelection& s) {
    const QString t = table.toLower();
    const QString none = QStringLiteral(" WHERE 0");
    if (t == QLatin1String("anbieterbezeichnung")) {
        return QStringLiteral(" WHERE KeyAnbieterBez=?1");
    }
    if (t == QLatin1String("anforderungbezeichnung")) {
        return QStringLiteral(" WHERE KeyAnforderungBez=?2");
    }
    // The values of an emptied checklist go with it, as its relations take them.
    if (t == QLatin1String("anbieter")) {
        return s.emptyChecklist ? none : QStringLiteral(" WHERE ToKeyAnbieterBez=?1");
    }
    if (t == QLatin1String("anforderung")) {
        return s.emptyChecklist ? none : QStringLiteral(" WHERE ToKeyAnforderungBez=?2");
    }
    if (t == QLatin1String("katalog") && s.emptyChecklist) {
        return none;
    }
    if (t == QLatin1String("systemanbieter") && !s.keepContacts) {
        return none;
    }
    return {};
}

bool usesParameter(const QString& condition, const char* parameter) {
    return condition.contains(QLatin1String(parameter));
}

} // namespace

void copySelected(const QString& source, const QString& target, const CopySelection& selection,
                  const std::function<void()>& poll) {
    std::unique_ptr<Database> copy = Database::create(target);
    // The rows arrive table by table; the relations hold in what is copied. A file that is new
    // needs no journal: a copy that fails is removed whole.
    copy->exec("PRAGMA foreign_keys=OFF; PRAGMA journal_mode=OFF");
    copy->prepare("ATTACH DATABASE ?1 AS source").bind(1, QFileInfo(source).absoluteFilePath()).exec();

    std::vector<SchemaObject> objects;
    {
        Statement st = copy->prepare("SELECT type, name, sql FROM source.sqlite_master "
                                     "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                     "ORDER BY rowid");
        while (st.step()) {
            objects.push_back({st.text(0), st.text(1), st.text(2)});
        }
    }
    bool sequences = false;
    {
        Statement st =
            copy->prepare("SELECT count(*) FROM source.sqlite_master WHERE name='sqlite_sequence'");
        sequences = st.step() && st.toInt(0) > 0;
    }
    long long version = 0;
    long long application = 0;
    {
        Statement st = copy->prepare("PRAGMA source.user_version");
        version = st.step() ? st.toInt(0) : 0;
    }
    {
        Statement st = copy->prepare("PRAGMA source.application_id");
        application = st.step() ? st.toInt(0) : 0;
    }

    copy->exec("BEGIN");
    // Tables first, each filled at once; indexes, triggers and views once the rows are in.
    for (const SchemaObject& o : objects) {
        if (o.type != QLatin1String("table")) {
            continue;
        }
        copy->prepare(o.sql.toStdString()).exec();
        // The name comes from the source's schema and stands quoted as an identifier.
        const QString condition = keptRows(o.name, selection);
        const QString sql = QStringLiteral("INSERT INTO main.") + quoted(o.name) +
                            QStringLiteral(" SELECT * FROM source.") + quoted(o.name) + condition;
        Statement insert = copy->prepare(sql.toStdString());
        if (usesParameter(condition, "?1")) {
            insert.bind(1, selection.performanceKey);
        }
        if (usesParameter(condition, "?2")) {
            insert.bind(2, selection.requirementKey);
        }
        insert.exec();
        if (poll) {
            poll();
        }
    }
    if (sequences) {
        copy->exec("DELETE FROM main.sqlite_sequence; "
                   "INSERT INTO main.sqlite_sequence SELECT * FROM source.sqlite_sequence");
    }
    for (const SchemaObject& o : objects) {
        if (o.type != QLatin1String("table")) {
            copy->prepare(o.sql.toStdString()).exec();
        }
    }
    // A pragma takes no bound value; both are numbers read as such.
    copy->exec((QStringLiteral("PRAGMA main.user_version=") + QString::number(version)).toStdString());
    copy->exec((QStringLiteral("PRAGMA main.application_id=") + QString::number(application)).toStdString());
    copy->exec("COMMIT");
    copy->exec("DETACH DATABASE source");
}

} // namespace aw::store

#include "store/ProjectQueries.h"

#include "base/Error.h"
#include "base/ErrorService.h"
#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/ProfileTypes.h"
#include "store/Database.h"

#include <QHash>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace aw::store {

namespace {

int checkAnyRow(base::ErrorService& errors, Database& db, const char* location, const char* sql) {
    bool any = false;
    if (base::guarded(errors, location, [&] { any = db.prepare(sql).step(); }) != 0) {
        return -1;
    }
    return any ? 0 : -1;
}

} // namespace

int CheckLeistungExist(base::ErrorService& errors, Database& db) {
    return checkAnyRow(errors, db, "mdlIO.CheckLeistungExist",
                       "SELECT 1 FROM AnforderungBezeichnung LIMIT 1");
}

int CheckAnbieterExist(base::ErrorService& errors, Database& db) {
    return checkAnyRow(errors, db, "mdlIO.CheckAnbieterExist", "SELECT 1 FROM AnbieterBezeichnung LIMIT 1");
}

std::array<long long, 4> catalogChecksum(Database& db) {
    Statement st = db.prepare("SELECT ifnull(sum(KeyKatalog), 0), ifnull(sum(ToKeyKatalog), 0), "
                              "ifnull(sum(KatReihenfolge), 0), ifnull(sum(KatTyp), 0) FROM Katalog");
    std::array<long long, 4> sums{};
    if (st.step()) {
        for (int i = 0; i < 4; ++i) {
            sums[static_cast<size_t>(i)] = st.toInt(i);
        }
    }
    return sums;
}

void keepOnlyProfiles(Database& db, long long performanceKey, long long requirementKey) {
    Statement performance = db.prepare("DELETE FROM AnbieterBezeichnung WHERE KeyAnbieterBez<>?1");
    performance.bind(1, performanceKey).exec();
    Statement requirement = db.prepare("DELETE FROM AnforderungBezeichnung WHERE KeyAnforderungBez<>?1");
    requirement.bind(1, requirementKey).exec();
}

void clearChecklist(Database& db) {
    db.exec("DELETE FROM Katalog");
}

std::optional<QString> performanceProfileName(Database& db, long long key) {
    Statement st = db.prepare("SELECT AnbBezeichnung FROM AnbieterBezeichnung WHERE KeyAnbieterBez=?1");
    st.bind(1, key);
    if (!st.step()) {
        return std::nullopt;
    }
    return st.text(0);
}

ProfileCopy copyPerformanceProfile(Database& source, long long sourceKey, Database& target,
                                   const QString& name) {
    ProfileCopy result;
    Statement profile = target.prepare("INSERT INTO AnbieterBezeichnung (AnbBezeichnung) VALUES (?1)");
    profile.bind(1, name).exec();
    result.key = target.lastInsertId();

    Statement rows = source.prepare("SELECT * FROM Anbieter WHERE ToKeyAnbieterBez=?1");
    rows.bind(1, sourceKey);
    // The columns are named by the target's own schema; a source column that the target lacks is
    // left out, and so are the row's own key and its profile.
    QHash<QString, QString> targetColumns;
    for (const FieldInfo& f : target.fields(QStringLiteral("Anbieter"))) {
        targetColumns.insert(f.name.toLower(), f.name);
    }
    std::vector<int> sourceColumns;
    QStringList names{QStringLiteral("\"ToKeyAnbieterBez\"")};
    QStringList places{QStringLiteral("?1")};
    int entryColumn = -1;
    for (int c = 0; c < rows.columnCount(); ++c) {
        const QString column = rows.columnName(c).toLower();
        if (column == u"keyanbieter" || column == u"tokeyanbieterbez" || !targetColumns.contains(column)) {
            continue;
        }
        if (column == u"tokeykatalog") {
            entryColumn = c;
        }
        sourceColumns.push_back(c);
        names << QLatin1Char('"') + targetColumns.value(column) + QLatin1Char('"');
        places << QStringLiteral("?%1").arg(places.size() + 1);
    }
    if (entryColumn < 0) {
        throw aw::Error(errnum::EngineOther,
                        QStringLiteral("Die Tabelle Anbieter der Datei '%1' hat keine Spalte ToKeyKatalog.")
                            .arg(source.path()));
    }
    const QString sql = QStringLiteral("INSERT INTO Anbieter (%1) VALUES (%2)")
                            .arg(names.join(QLatin1Char(',')), places.join(QLatin1Char(',')));
    Statement insert = target.prepare(sql.toStdString());
    Statement entry = target.prepare("SELECT 1 FROM Katalog WHERE KeyKatalog=?1");
    while (rows.step()) {
        entry.reset();
        entry.bindValueOf(1, rows, entryColumn);
        if (!entry.step()) {
            ++result.skipped;
            continue;
        }
        insert.reset();
        insert.bind(1, result.key);
        for (size_t i = 0; i < sourceColumns.size(); ++i) {
            insert.bindValueOf(static_cast<int>(i) + 2, rows, sourceColumns[i]);
        }
        try {
            insert.exec();
            ++result.copied;
        } catch (const aw::Error& e) {
            if (e.number() != errnum::RelatedRecordMissing) {
                throw;
            }
            ++result.skipped;
        }
    }
    return result;
}

ProjectFigures countProjectRows(Database& db) {
    const auto count = [&db](const char* sql, std::initializer_list<int> bound = {}) -> long long {
        Statement st = db.prepare(sql);
        int position = 0;
        for (int value : bound) {
            st.bind(++position, value);
        }
        return st.step() ? st.toInt(0) : 0;
    };
    namespace EntryCode = core::EntryCode;
    ProjectFigures figures;
    figures.entries = count("SELECT count(*) FROM Katalog");
    figures.chapters =
        count("SELECT count(*) FROM Katalog WHERE KatTyp < ?1", {EntryCode::IncrementalFeature});
    figures.features = count("SELECT count(*) FROM Katalog WHERE KatTyp BETWEEN ?1 AND ?2",
                             {EntryCode::IncrementalFeature, EntryCode::StandardFeature});
    figures.featureValues = count("SELECT count(*) FROM Katalog WHERE KatTyp IN (?1, ?2)",
                                  {EntryCode::TextValue, EntryCode::RatedValue});
    figures.requirementProfiles = count("SELECT count(*) FROM AnforderungBezeichnung");
    const std::array<int, 3> types{core::VendorProfile, core::ActualStateSystem,
                                   core::ActualStateOrganisation};
    for (size_t i = 0; i < types.size(); ++i) {
        figures.performanceProfiles[i] =
            count("SELECT count(*) FROM AnbieterBezeichnung WHERE AnbTyp=?1", {types[i]});
    }
    if (db.tableExists(QStringLiteral("Systemanbieter"))) {
        figures.contacts = count("SELECT count(*) FROM Systemanbieter");
    }
    return figures;
}

} // namespace aw::store

/*
 * Holds queries and edits on an open project database: existence checks, checklist sums, emptying
 * tables, copying a profile between two files and counting rows. The functions keep no state and
 * work through the Database passed in. Only the existence checks run under base::guarded;
 * elsewhere errors reach the caller, apart from the related-record error that
 * copyPerformanceProfile counts as a skipped row. No transaction is started here, so a caller that
 * needs several changes to stand or fall together has to hold one.
 */
#include "store/ProjectQueries.h"

#include "base/Error.h"
#include "base/ErrorService.h"
#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/ProfileTypes.h"
#include "store/Database.h"

#include <QCoreApplication>

#include <initializer_list>
#include <vector>

namespace aw::store {

namespace {

// One step is enough, as only the existence of a row matters. A failed query and an empty table
// give the same -1, so callers cannot tell them apart by the result.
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
    // sum() over no rows is NULL, hence the ifnull: an empty checklist gives four zeros. Two rows
    // with key, parent, position and type 1, 0, 1, 2 and 2, 1, 1, 3 give the sums 3, 1, 2 and 5.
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

// A key that matches no row removes every profile of its kind, because the condition is only "not
// equal".
void keepOnlyProfiles(Database& db, long long performanceKey, long long requirementKey) {
    Statement performance = db.prepare("DELETE FROM AnbieterBezeichnung WHERE KeyAnbieterBez<>?1");
    performance.bind(1, performanceKey).exec();
    Statement requirement = db.prepare("DELETE FROM AnforderungBezeichnung WHERE KeyAnforderungBez<>?1");
    requirement.bind(1, requirementKey).exec();
}

void clearChecklist(Database& db) {
    db.exec("DELETE FROM Katalog");
}

void clearContacts(Database& db) {
    db.exec("DELETE FROM Systemanbieter");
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
    // Read before the value rows are inserted, since an insert into Anbieter can replace the
    // connection's last id.
    result.key = target.lastInsertId();

    Statement rows = source.prepare("SELECT * FROM Anbieter WHERE ToKeyAnbieterBez=?1");
    rows.bind(1, sourceKey);
    // The value columns of the program's schema, found in the source by name wherever they stand;
    // one that the source lacks stays empty.
    const std::array<QString, 3> copied{QStringLiteral("tokeykatalog"), QStringLiteral("anbbewertung"),
                                        QStringLiteral("anbbemerkung")};
    // Indexes follow copied, and -1 marks a column the source lacks. Names are compared in lower
    // case because SQLite column names ignore case.
    std::array<int, 3> sourceColumn{-1, -1, -1};
    for (int c = 0; c < rows.columnCount(); ++c) {
        const QString column = rows.columnName(c).toLower();
        for (size_t i = 0; i < copied.size(); ++i) {
            if (column == copied[i]) {
                sourceColumn[i] = c;
            }
        }
    }
    const int entryColumn = sourceColumn[0];
    // Without this column no row can be matched to target's checklist. The new profile row already
    // exists at this point, so it goes away only if the caller rolls its transaction back.
    if (entryColumn < 0) {
        throw aw::Error(
            errnum::EngineOther,
            QCoreApplication::translate("ProjectQueries",
                                        "Die Tabelle Anbieter der Datei '%1' hat keine Spalte ToKeyKatalog.")
                .arg(source.path()));
    }
    Statement insert = target.prepare("INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung, "
                                      "AnbBemerkung) VALUES (?1, ?2, ?3, ?4)");
    Statement entry = target.prepare("SELECT 1 FROM Katalog WHERE KeyKatalog=?1");
    while (rows.step()) {
        // SQLite refuses new bindings on a statement that was stepped and not reset.
        entry.reset();
        entry.bindValueOf(1, rows, entryColumn);
        if (!entry.step()) {
            ++result.skipped;
            continue;
        }
        insert.reset();
        insert.bind(1, result.key);
        for (size_t i = 0; i < sourceColumn.size(); ++i) {
            const int position = static_cast<int>(i) + 2;
            if (sourceColumn[i] < 0) {
                insert.bindNull(position);
            } else {
                insert.bindValueOf(position, rows, sourceColumn[i]);
            }
        }
        try {
            insert.exec();
            ++result.copied;
        } catch (const aw::Error& e) {
            // Counted like a missing entry, so copied plus skipped comes to the number of source
            // rows read.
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
    // This limit and the range below depend on the numeric order of the EntryCode constants;
    // BETWEEN includes both ends.
    figures.chapters =
        count("SELECT count(*) FROM Katalog WHERE KatTyp < ?1", {EntryCode::IncrementalFeature});
    figures.features = count("SELECT count(*) FROM Katalog WHERE KatTyp BETWEEN ?1 AND ?2",
                             {EntryCode::IncrementalFeature, EntryCode::StandardFeature});
    figures.featureValues = count("SELECT count(*) FROM Katalog WHERE KatTyp IN (?1, ?2)",
                                  {EntryCode::TextValue, EntryCode::RatedValue});
    figures.requirementProfiles = count("SELECT count(*) FROM AnforderungBezeichnung");
    // The order here fixes the index in performanceProfiles; rows with another AnbTyp are not
    // counted.
    const std::array<int, 3> types{core::VendorProfile, core::ActualStateSystem,
                                   core::ActualStateOrganisation};
    for (size_t i = 0; i < types.size(); ++i) {
        figures.performanceProfiles[i] =
            count("SELECT count(*) FROM AnbieterBezeichnung WHERE AnbTyp=?1", {types[i]});
    }
    // Preparing a query on a missing table is an error, so the table is looked for first and the
    // figure otherwise keeps its 0.
    if (db.tableExists(QStringLiteral("Systemanbieter"))) {
        figures.contacts = count("SELECT count(*) FROM Systemanbieter");
    }
    return figures;
}

} // namespace aw::store

#include "store/ProjectQueries.h"

#include "base/ErrorService.h"
#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/ProfileTypes.h"
#include "store/Database.h"

#include <initializer_list>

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

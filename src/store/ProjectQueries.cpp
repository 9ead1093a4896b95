#include "store/ProjectQueries.h"

#include "session/ProjectSession.h"
#include "base/Guard.h"
#include "store/Database.h"

namespace aw::store {

namespace {

int checkAnyRow(session::ProjectSession& session, const char* location, const char* sql) {
    bool any = false;
    if (base::guarded(session.errors, location, [&] { any = session.projectDb().prepare(sql).step(); }) != 0) {
        return -1;
    }
    return any ? 0 : -1;
}

} // namespace

int CheckLeistungExist(session::ProjectSession& session) {
    return checkAnyRow(session, "mdlIO.CheckLeistungExist", "SELECT 1 FROM AnforderungBezeichnung LIMIT 1");
}

int CheckAnbieterExist(session::ProjectSession& session) {
    return checkAnyRow(session, "mdlIO.CheckAnbieterExist", "SELECT 1 FROM AnbieterBezeichnung LIMIT 1");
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

} // namespace aw::store

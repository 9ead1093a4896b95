/*
 * Prepares the statements for profiles and answers once and reads the profiles into plain rows.
 */
#include "evaluation/EvaluationStore.h"

#include "store/Database.h"

namespace aw::evaluation {

EvaluationStore::EvaluationStore(store::Database& db)
    : m_profiles(db.prepare("SELECT KeyAnbieterBez, AnbTyp, AnbBezeichnung FROM AnbieterBezeichnung "
                            "ORDER BY KeyAnbieterBez")),
      m_allAnswers(db, "SELECT ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung FROM Anbieter"),
      m_answersOf(db, "SELECT ToKeyKatalog, AnbBewertung FROM Anbieter WHERE ToKeyAnbieterBez=?1") {}

std::vector<EvaluationStore::ProfileRow> EvaluationStore::profiles() {
    ++m_reads;
    std::vector<ProfileRow> rows;
    // The same statement serves every call, so it is reset first; otherwise a repeated call would
    // go on from where the last one ended.
    m_profiles.reset();
    while (m_profiles.step()) {
        rows.push_back({static_cast<qint64>(m_profiles.toInt(0)), static_cast<int>(m_profiles.toInt(1)),
                        m_profiles.text(2)});
    }
    return rows;
}

} // namespace aw::evaluation

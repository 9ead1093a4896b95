#pragma once

#include "store/Scan.h"
#include "store/Statement.h"

#include <QString>

#include <string_view>
#include <vector>

namespace aw::store {
class Database;
}

namespace aw::evaluation {

// Everything the comparison reads from the project: the profiles and their answers, as plain rows.
// The statements are prepared once per store.
class EvaluationStore final {
public:
    struct ProfileRow {
        qint64 key = 0;
        int type = 0;
        QString name;
    };

    explicit EvaluationStore(store::Database& db);
    EvaluationStore(const EvaluationStore&) = delete;
    EvaluationStore& operator=(const EvaluationStore&) = delete;

    // Every performance profile in key order.
    std::vector<ProfileRow> profiles();

    // Hands every stored answer of every profile to take(profile, entry, text) until take returns
    // false; the text is valid during the call only. False when stopped.
    template <class Take> bool forEachAnswer(Take&& take) {
        ++m_reads;
        m_allAnswers.reset();
        while (m_allAnswers.step()) {
            if (!take(static_cast<qint64>(m_allAnswers.integer(0)),
                      static_cast<qint64>(m_allAnswers.integer(1)), m_allAnswers.text(2))) {
                return false;
            }
        }
        return true;
    }

    // The same for the answers of one profile: take(entry, text).
    template <class Take> bool forEachAnswerOf(qint64 profile, Take&& take) {
        ++m_reads;
        m_answersOf.reset();
        m_answersOf.bind(1, static_cast<std::int64_t>(profile));
        while (m_answersOf.step()) {
            if (!take(static_cast<qint64>(m_answersOf.integer(0)), m_answersOf.text(1))) {
                return false;
            }
        }
        return true;
    }

    // How often profiles or answers were read.
    int reads() const { return m_reads; }

private:
    store::Statement m_profiles;
    // Millions of answers: read without the checks per column.
    store::Scan m_allAnswers;
    store::Scan m_answersOf;
    int m_reads = 0;
};

} // namespace aw::evaluation

#pragma once

#include "workspace/CatalogStore.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace aw::session {
class ProjectSession;
}

namespace aw::workspace {

// A feature row (KatTyp 6 to 9) with the row of its first feature value.
struct MerkmalEntry {
    qint64 key = 0;
    qint64 chapter = 0;
    int row = 0;
    int firstValueRow = -1;
};

struct ProfileValue {
    QString rating;
    QString remark;
};

// The open project's checklist and the values of one requirement and one performance profile,
// held in memory in the order "ORDER BY ToKeyKatalog, KatReihenfolge": the children of one entry
// form one contiguous run of rows.
class CatalogModel final {
public:
    explicit CatalogModel(session::ProjectSession& session) : m_session(session) {}

    // Loaders: 0 on success, -1 after a database error (reported).
    int intLadeKatalogInSpeicher();
    int intLadeAnforderungInSpeicher();
    int intLadeAnbieterInSpeicher();

    // The first feature entry of a chapter, or -1.
    int intSearchKatalog(qint64 chapterKey);

    const std::vector<KatalogRow>& catalogText() const { return m_rows; }
    int catalogCount() const { return static_cast<int>(m_rows.size()); }
    const std::vector<MerkmalEntry>& featureValues() const { return m_features; }
    int featureCount() const { return static_cast<int>(m_features.size()); }
    // Puts a value that was just written into memory, as reading the profile again would give it.
    void keepValue(bool requirement, qint64 entry, const QString& rating, const QString& remark);

    // Row of a checklist key, or -1.
    int rowOfKey(qint64 key) const { return m_rowOfKey.value(key, -1); }

    std::vector<ProfileValue> requirementText;
    std::vector<ProfileValue> vendorText;
    qint64 requirementKey = 0;
    qint64 vendorKey = 0;

    // Clears the undo history; every load does.
    std::function<void()> clearUndo;

private:
    int loadValues(bool requirement);

    session::ProjectSession& m_session;
    std::vector<KatalogRow> m_rows;
    std::vector<MerkmalEntry> m_features;
    QHash<qint64, int> m_rowOfKey;
    QHash<qint64, int> m_firstFeatureOfChapter;
};

} // namespace aw::workspace

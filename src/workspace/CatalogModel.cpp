/*
 * Loads the checklist and the values of the two chosen profiles from the project database into
 * memory and keeps the lookups between keys and rows. The checklist has to be loaded first: the
 * value vectors run parallel to its rows, so index j means the same entry in all of them. After
 * the checklist is loaded again, both profiles must be loaded again too, because their indexes
 * refer to the former rows. Database work runs inside base::guarded, whose result the loaders
 * return as their status.
 */
#include "workspace/CatalogModel.h"

#include "base/Error.h"
#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "session/ProjectSession.h"
#include "store/Database.h"

#include <QCoreApplication>

namespace aw::workspace {

int CatalogModel::intLadeKatalogInSpeicher() {
    // An empty std::function throws when called, so the model also works before a callback has
    // been set.
    if (clearUndo) {
        clearUndo();
    }
    m_rows.clear();
    m_features.clear();
    m_rowOfKey.clear();
    m_firstFeatureOfChapter.clear();

    const int status = base::guarded(m_session.errors, "frmAnforderungsprofil.intLadeKatalogInSpeicher", [&] {
        store::Database& db = m_session.projectDb();
        const long long count = CatalogStore::count(db);
        // An empty checklist is no error: the containers stay empty and no progress display is
        // started.
        if (count == 0) {
            return;
        }
        m_session.progress.WaitDoIt(static_cast<long>(count));
        m_session.progress.disableCancel();
        m_rows.reserve(static_cast<size_t>(count));
        m_rowOfKey.reserve(static_cast<qsizetype>(count));

        // The rows come sorted by parent: the first row seen for a parent is its first child.
        QHash<qint64, int> firstChildRow;
        firstChildRow.reserve(static_cast<qsizetype>(count));
        CatalogStore::forEachRow(db, [&](KatalogRow&& row) {
            // A damaged file can list an entry twice, or an entry with the key of the checklist's
            // root (0); its children would then be its ancestors as well, and every walk down the
            // checklist would go round for ever.
            if (row.key == 0 || m_rowOfKey.contains(row.key)) {
                throw Error(errnum::NotADatabase,
                            QCoreApplication::translate(
                                "CatalogModel",
                                "Die Checkliste der Datei ist beschädigt: Der Eintrag %1 kommt mehrfach "
                                "vor.")
                                .arg(row.key));
            }
            const int j = static_cast<int>(m_rows.size());
            if (core::isFeatureCode(row.typ)) {
                // The row of the first value stays -1 for now: rows are sorted by the parent's
                // key, so a feature's children may not have been read yet. The loop after the
                // reading fills it in.
                m_features.push_back({row.key, row.parent, j, -1});
                if (!m_firstFeatureOfChapter.contains(row.parent)) {
                    // Stores the index in m_features, not the checklist row: if the third feature
                    // read is the first one of its chapter, the chapter gets 2.
                    m_firstFeatureOfChapter.insert(row.parent, static_cast<int>(m_features.size()) - 1);
                }
            }
            m_rowOfKey.insert(row.key, j);
            if (!firstChildRow.contains(row.parent)) {
                firstChildRow.insert(row.parent, j);
            }
            m_rows.push_back(std::move(row));
            // Progress is reported at every sixth row only, and the call after the loop reports
            // the rest: with 20 rows the steps are 6, 12, 18 and 20.
            if ((j + 1) % 6 == 0) {
                m_session.progress.WaitProgress(j + 1);
            }
        });
        m_session.progress.WaitProgress(static_cast<long>(m_rows.size()));

        for (MerkmalEntry& f : m_features) {
            // If the children of a feature lie in rows 12 to 15, this gives 12. A feature without
            // children keeps -1 and is reported, but it stays in the list and the load goes on, so
            // users of firstValueRow must check for -1.
            f.firstValueRow = firstChildRow.value(f.key, -1);
            if (f.firstValueRow < 0) {
                m_session.errors.intShowError(
                    0,
                    QCoreApplication::translate(
                        "CatalogModel",
                        "Zeiger Merkmal zu Merkmalstyp konnte nicht aufgelöst werden. ToKeyKatalog=%1")
                        .arg(f.key),
                    QStringLiteral("frmAnforderungsprofil.intLadeKatalogInSpeicher"));
            }
        }
    });
    // Stands outside the guarded block so that the progress display also goes away when the load
    // has failed.
    m_session.progress.hide();
    return status;
}

int CatalogModel::intLadeAnforderungInSpeicher() {
    return loadValues(true);
}

int CatalogModel::intLadeAnbieterInSpeicher() {
    return loadValues(false);
}

// Reads the profile whose key is in requirementKey or vendorKey, so the caller sets that key
// first.
int CatalogModel::loadValues(bool requirement) {
    if (clearUndo) {
        clearUndo();
    }
    std::vector<ProfileValue>& values = requirement ? requirementText : vendorText;
    const char* location = requirement ? "frmAnforderungsprofil.intLadeAnforderungInSpeicher"
                                       : "frmAnforderungsprofil.intLadeAnbieterInSpeicher";
    // Every checklist row gets a default, since the query returns only entries that have a stored
    // value: weight "0" for a requirement, an empty rating for a vendor.
    values.assign(m_rows.size(), ProfileValue{requirement ? QStringLiteral("0") : QString(), QString()});

    return base::guarded(m_session.errors, location, [&] {
        // Both sides share one order, so each value lies at or after the row of the one before.
        int start = 0;
        CatalogStore::forEachValue(
            m_session.projectDb(), requirement, requirement ? requirementKey : vendorKey,
            [&](ValueRow&& value) {
                const int j = rowOfKey(value.entry);
                // Catches an unknown entry (-1) as well as one that lies before the expected row.
                // After a value in row 7 start is 8, so a second value for the same entry is
                // reported and skipped, and the first one stays. The return leaves only the
                // callback; reading continues with the next value.
                if (j < start) {
                    m_session.errors.intShowError(
                        0,
                        QCoreApplication::translate("CatalogModel",
                                                    "Katalogeintrag nicht gefunden, KeyKatalog=%1")
                            .arg(value.entry),
                        QString::fromLatin1(location));
                    return;
                }
                // A missing weight counts as "unwichtig", as for entries without a value row.
                QString rating =
                    requirement && value.ratingMissing ? QStringLiteral("0") : std::move(value.rating);
                values[static_cast<size_t>(j)] = ProfileValue{std::move(rating), std::move(value.remark)};
                start = j + 1;
            });
    });
}

// Changes memory only. An unknown entry, or a profile whose values are not loaded yet, is passed
// over silently.
void CatalogModel::keepValue(bool requirement, qint64 entry, const QString& rating, const QString& remark) {
    std::vector<ProfileValue>& values = requirement ? requirementText : vendorText;
    const int row = rowOfKey(entry);
    if (row >= 0 && row < static_cast<int>(values.size())) {
        values[static_cast<size_t>(row)] = ProfileValue{rating, remark};
    }
}

// The result is an index into featureValues(), not a checklist row. A checklist without features
// gives -1 silently, while a chapter that has no feature is reported as well.
int CatalogModel::intSearchKatalog(qint64 chapterKey) {
    if (m_features.empty()) {
        return -1;
    }
    const int entry = m_firstFeatureOfChapter.value(chapterKey, -1);
    if (entry < 0) {
        m_session.errors.intShowError(
            0,
            QCoreApplication::translate("CatalogModel", "ToKeyKatalog im Speicher nicht gefunden: %1")
                .arg(chapterKey),
            QStringLiteral("frmAnforderungsprofil.intSearchKatalog"));
    }
    return entry;
}

} // namespace aw::workspace

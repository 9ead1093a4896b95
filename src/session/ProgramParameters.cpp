/*
 * Reads numbered program settings from the parameter database into the fields of ProgramParameters
 * and writes the tree width back. The range a key falls into picks the array, and its distance
 * from the first key of that range picks the slot. LadeProgrammEigenschaften runs the load inside
 * the error guard and then warns about symbol files that were not found.
 */
#include "session/ProgramParameters.h"

#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "store/Parameters.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <limits>

namespace aw::session {

// Only the thresholds, symbol paths and missing files are reset. Other fields keep their value
// when a key is absent, so a second load on the same object doesn't bring back their defaults.
void ProgramParameters::load(store::Database& paramDb) {
    thresholds.fill(-1);
    symbolPaths.fill(QString());
    missingSymbols.clear();
    const QString folder = base::SystemFolders::shareFolder();
    namespace Key = core::ProgramParameter;
    // The settings from key 100 on; the keys below belong to the start-up.
    for (const auto& [id, value] :
         store::readProgramParameters(paramDb, 100, std::numeric_limits<long>::max())) {
        const QString text = value.trimmed();
        if (id >= Key::FirstColour && id <= Key::LastColour) {
            bool ok = false;
            const qint64 colour = text.toLongLong(&ok);
            if (ok) {
                // For example, the key FirstColour + 2 fills slot 2. A text that is no whole
                // number leaves the colour as it was.
                defaultColours[id - Key::FirstColour] = colour;
            }
        } else if (id >= Key::FirstThreshold && id <= Key::LastThreshold) {
            if (!text.isEmpty()) {
                // Stored as a percentage and kept as a fraction: 75 becomes 0.75. An empty text
                // leaves the -1 from above, which can't be confused with a threshold of 0.
                thresholds[id - Key::FirstThreshold] = core::toNumber(text) / 100.0;
            }
        } else if (id >= Key::FirstSymbol && id <= Key::KnockOutSymbol) {
            symbolFiles[id - Key::FirstSymbol] = text;
            if (!text.isEmpty()) {
                const QString path = folder + QLatin1Char('/') + text;
                // A file that isn't there leaves its path empty and is noted for the warning.
                if (QFileInfo(path).isFile()) {
                    symbolPaths[id - Key::FirstSymbol] = path;
                } else {
                    missingSymbols << path;
                }
            }
        } else if (id >= Key::FirstPoints && id <= Key::LastPoints) {
            defaultPoints[id - Key::FirstPoints] = text;
        } else if (id >= Key::FirstLabels && id <= Key::LastLabels) {
            menuLabels[id - Key::FirstLabels] = text;
            // The menu text keeps the "&" that marks its shortcut letter; the plain label loses
            // it.
            labels[id - Key::FirstLabels] = QString(text).remove(QLatin1Char('&'));
        } else if (id >= Key::FirstFurtherList && id <= Key::LastFurtherList) {
            furtherLists[id - Key::FirstFurtherList] = text;
        } else if (id == TreeWidthKey) {
            bool ok = false;
            const int twips = text.toInt(&ok);
            if (ok && twips > 0) {
                treeWidth = twips;
            }
        }
    }
}

// The result is empty for an index out of range as well as for a symbol without a file.
QString ProgramParameters::symbolPath(int index) const {
    if (index < 0 || index >= static_cast<int>(symbolPaths.size())) {
        return {};
    }
    return symbolPaths[static_cast<size_t>(index)];
}

void saveTreeWidth(session::ProjectSession& session, int twips) {
    // Set before the database is tried, so the width holds for this run even without one.
    session.programParameters.treeWidth = twips;
    if (!session.paramDb) {
        return;
    }
    try {
        store::saveParameter(*session.paramDb, true, ProgramParameters::TreeWidthKey, QString::number(twips));
    } catch (const Error&) {
        // A read-only parameter database keeps the width of this run only.
    }
}

int LadeProgrammEigenschaften(session::ProjectSession& session) {
    return base::guarded(session.errors, "frmPrgParameter.LadeProgrammEigenschaften", [&] {
        ProgramParameters& parameters = session.programParameters;
        parameters.load(session.parameterDb());
        for (const QString& path : std::as_const(parameters.missingSymbols)) {
            // The symbols are read again whenever the program parameters are; say it once.
            if (!parameters.reportedMissingSymbols.contains(path)) {
                // load() empties missingSymbols but not this set, which is how it remembers across
                // reloads.
                parameters.reportedMissingSymbols.insert(path);
                session.ui.message(
                    QCoreApplication::translate("ProgramParameters", "Fehlende Symboldatei: %1").arg(path),
                    base::MessageIcon::Warning);
            }
        }
    });
}

} // namespace aw::session

#include "session/ProgramParameters.h"

#include "session/ProjectSession.h"
#include "base/Guard.h"
#include "base/SystemFolders.h"
#include "core/Numbers.h"
#include "store/Database.h"
#include "store/Parameters.h"

#include <QFileInfo>

namespace aw::settings {

void ProgramParameters::load(store::Database& paramDb) {
    thresholds.fill(-1);
    symbolPaths.fill(QString());
    missingSymbols.clear();
    const QString folder = base::SystemFolders::shareFolder();
    store::Statement st =
        paramDb.prepare("SELECT ParaID, ParaText FROM Para WHERE ParaID>=100 ORDER BY ParaID");
    while (st.step()) {
        const qint64 id = st.toInt(0);
        if (st.isNull(1)) {
            continue;
        }
        const QString text = st.text(1).trimmed();
        if (id >= 200 && id <= 204) {
            bool ok = false;
            const qint64 colour = text.toLongLong(&ok);
            if (ok) {
                defaultColours[id - 200] = colour;
            }
        } else if (id >= 300 && id <= 309) {
            if (!text.isEmpty()) {
                thresholds[id - 300] = core::toNumber(text) / 100.0;
            }
        } else if (id >= 310 && id <= 320) {
            symbolFiles[id - 310] = text;
            if (!text.isEmpty()) {
                const QString path = folder + QLatin1Char('/') + text;
                if (QFileInfo(path).isFile()) {
                    symbolPaths[id - 310] = path;
                } else {
                    missingSymbols << path;
                }
            }
        } else if (id >= 400 && id <= 405) {
            defaultPoints[id - 400] = text;
        } else if (id >= 450 && id <= 455) {
            menuLabels[id - 450] = text;
            labels[id - 450] = QString(text).remove(QLatin1Char('&'));
        } else if (id >= 500 && id <= 505) {
            furtherLists[id - 500] = text;
        } else if (id == TreeWidthKey) {
            bool ok = false;
            const int twips = text.toInt(&ok);
            if (ok && twips > 0) {
                treeWidth = twips;
            }
        }
    }
}

QString ProgramParameters::symbolPath(int index) const {
    if (index < 0 || index >= static_cast<int>(symbolPaths.size())) {
        return {};
    }
    return symbolPaths[static_cast<size_t>(index)];
}

void saveTreeWidth(session::ProjectSession& session, int twips) {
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
                parameters.reportedMissingSymbols.insert(path);
                session.ui.message(QStringLiteral("Fehlende Symboldatei: ") + path, base::MessageIcon::Warning);
            }
        }
    });
}

} // namespace aw::settings

#include "cli/ImportCommand.h"

#include "app/Startup.h"
#include "base/Error.h"
#include "cli/ConsoleUi.h"
#include "exchange/ExcelImport.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileSelection.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace aw::cli {

namespace {

struct Options {
    QString file;
    QString workbook;
    std::optional<QString> name;
};

std::optional<Options> parse(const QStringList& arguments, QTextStream& err) {
    Options o;
    QStringList positional;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--name") && i + 1 < arguments.size()) {
            o.name = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "Unbekannte oder unvollständige Angabe: " << a << '\n';
            return std::nullopt;
        } else {
            positional << a;
        }
    }
    if (positional.size() != 2) {
        err << "Bitte geben Sie die Projektdatei und die Excel-Datei an.\n";
        return std::nullopt;
    }
    if (o.name && o.name->trimmed().isEmpty()) {
        err << "Sie müssen eine Bezeichnung angeben.\n";
        return std::nullopt;
    }
    o.file = positional[0];
    o.workbook = positional[1];
    return o;
}

} // namespace

int importQuestionnaire(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const std::optional<Options> parsed = parse(arguments, err);
    if (!parsed) {
        return 2;
    }
    const Options& o = *parsed;
    ConsoleUi ui(err);
    session::ProjectSession session(ui);
    session.terminate = [] { throw ProgramEnded(); };
    try {
        if (app::openParameterDatabase(session) != 0) {
            return 1;
        }
        session.programParameters.load(*session.paramDb);
        const QString path = QFileInfo(o.file).absoluteFilePath();
        if (session::checkProjectFile(session, path, 0) != 0) {
            return 1;
        }
        workspace::Workspace ws(session);
        profiles::EntryGrid entryGrid(session, ws, std::make_shared<profiles::FixedTextMeasure>());
        entryGrid.setGridWidth(15000);
        ws.setHandler(workspace::Mode::PerformanceEntry, &entryGrid);
        session.project.path = path;
        if (session::KatalogOeffnen(session, false) != 0) {
            return 1;
        }

        // The profile selection answers with the given name: the performance profile of that name,
        // or a new one.
        QString chosenName;
        qint64 chosenKey = -1;
        ws.profileType = profiles::VendorProfile;
        ws.hooks.chooseProfile = [&](workspace::ProfileRequest) {
            profiles::ProfileSelection selection(session);
            selection.anbTyp = profiles::VendorProfile;
            selection.show = [&o](profiles::ProfileSelection& s) {
                const QString name = o.name.value_or(s.name());
                const std::vector<profiles::SelectionEntry>& entries = s.entries();
                for (size_t i = 0; i < entries.size(); ++i) {
                    if (entries[i].name == name) {
                        s.doubleClick(static_cast<int>(i));
                        return;
                    }
                }
                s.setName(name);
                s.create();
            };
            workspace::ProfileChoice choice;
            choice.key = selection.lngBezeichnungDoIt(session.projectDb(),
                                                      profiles::SelectionMode::ImportTarget, choice.name);
            chosenKey = choice.key;
            chosenName = choice.name;
            return choice;
        };

        exchange::ExcelImport importer(session, ws, entryGrid);
        importer.showSummary = [](const QString&, const QString&) {};
        const exchange::ExcelImport::Outcome outcome =
            importer.importWorkbook(QFileInfo(o.workbook).absoluteFilePath());
        if (outcome == exchange::ExcelImport::Outcome::Unreadable) {
            for (const QString& m : importer.messages()) {
                err << m << '\n';
            }
            return 2;
        }
        if (outcome != exchange::ExcelImport::Outcome::Imported) {
            return 1;
        }
        out << "Leistungsprofil: " << chosenName << " (" << chosenKey << ")\n";
        for (const QString& m : importer.messages()) {
            QString line = m;
            out << line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << '\n';
        }
        out.flush();
        return importer.messages().isEmpty() ? 0 : 1;
    } catch (const ProgramEnded&) {
        return 1;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}

} // namespace aw::cli

/*
 * Moves data between a project and the files sent to and from vendors: reads a filled
 * questionnaire, writes a vendor file and reads one back. Each command parses its arguments, then
 * passes a function to onProject, which opens the project and turns failures into exit codes.
 * Where the importers expect a user to pick a profile, callbacks set beforehand make the choice
 * from the options. They have to be in place before the import starts.
 */
#include "cli/ImportCommand.h"

#include "app/Startup.h"
#include "base/Error.h"
#include "cli/CommandOptions.h"
#include "cli/ConsoleUi.h"
#include "exchange/ExcelImport.h"
#include "exchange/VendorFiles.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileSelection.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "workspace/Mode.h"
#include "workspace/Workspace.h"

#include <QFileInfo>

#include <functional>
#include <memory>
#include <optional>

namespace aw::cli {

namespace {

struct Options {
    QString file;
    QString workbook;
    // Absent and blank differ: without a name the one proposed by the profile selection is used,
    // while a blank one is refused in parse.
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
            // Bare words are collected first and counted after the loop, so --name may stand
            // before, between or after the two files.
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
    // The order is fixed: the project comes first, the workbook second.
    o.file = positional[0];
    o.workbook = positional[1];
    return o;
}

} // namespace

namespace {

// The options of the vendor-file commands: two files, keys and switches.
struct VendorOptions {
    QStringList files;
    std::optional<qint64> requirement;
    std::optional<qint64> vendor;
    // Used when importing; the requirement and vendor keys above belong to writing.
    // parseVendorOptions keeps the two groups apart.
    std::optional<qint64> profile;
    QString out;
    bool yes = false;
};

// Serves both vendor-file commands. The importing flag decides which options are known: an option
// of the other command, such as --yes when writing, is reported like an unknown one.
std::optional<VendorOptions> parseVendorOptions(const QStringList& arguments, QTextStream& err,
                                                bool importing) {
    VendorOptions o;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        // Reads the value of an option and moves i past it. A missing value and an invalid key
        // both leave the target empty and return false, so "--vendor 0" and a final "--vendor"
        // give the same message.
        const auto key = [&](std::optional<qint64>& target) {
            target = hasValue ? keyOf(arguments.at(++i)) : std::nullopt;
            return target.has_value();
        };
        bool ok = true;
        if (a == QLatin1String("--yes") && importing) {
            o.yes = true;
        } else if (a == QLatin1String("--profile") && importing) {
            ok = key(o.profile);
        } else if (a == QLatin1String("--requirement") && !importing) {
            ok = key(o.requirement);
        } else if (a == QLatin1String("--vendor") && !importing) {
            ok = key(o.vendor);
        } else if (a == QLatin1String("--out") && !importing && hasValue) {
            o.out = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--"))) {
            ok = false;
        } else {
            o.files << a;
        }
        if (!ok) {
            // Still names the option, even when the helper has moved i on to its value.
            err << "Unbekannte oder unvollständige Angabe: " << a << '\n';
            return std::nullopt;
        }
    }
    // Importing needs two files and no --out; writing needs one file plus --out, so that the
    // target cannot be mistaken for the project.
    if (o.files.size() != (importing ? 2 : 1) || (!importing && o.out.isEmpty())) {
        err << (importing ? "Bitte geben Sie die Projektdatei und die Anbieterdatei an.\n"
                          : "Bitte geben Sie die Projektdatei und mit --out die Anbieterdatei an.\n");
        return std::nullopt;
    }
    return o;
}

// Runs a command on the opened project; the command's exit code, or 1 when the project cannot be
// opened.
int onProject(const QString& file, ConsoleUi& ui,
              const std::function<int(session::ProjectSession&, workspace::Workspace&)>& command) {
    // The user interface comes from the caller because its answer to questions may have to be set
    // before the project is opened.
    session::ProjectSession session(ui);
    // A request to end the program is thrown as an exception and caught below, so it ends as exit
    // code 1 with the local objects destroyed in order.
    session.terminate = [] { throw ProgramEnded(); };
    try {
        if (app::openParameterDatabase(session) != 0) {
            return 1;
        }
        session.programParameters.load(*session.paramDb);
        const QString path = QFileInfo(file).absoluteFilePath();
        if (session::checkProjectFile(session, path, 0) != 0) {
            return 1;
        }
        workspace::Workspace ws(session);
        // Set before KatalogOeffnen, which receives the session but no path.
        session.project.path = path;
        if (session::KatalogOeffnen(session, false) != 0) {
            return 1;
        }
        // Runs inside the try block, so exceptions thrown by the command are turned into exit code
        // 1 as well. Session and workspace end with this function, so the command must not keep
        // them.
        return command(session, ws);
    } catch (const ProgramEnded&) {
        return 1;
    } catch (const std::exception& e) {
        ui.message(QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace

int importQuestionnaire(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const std::optional<Options> parsed = parse(arguments, err);
    if (!parsed) {
        return wrongArguments(err);
    }
    const Options& o = *parsed;
    ConsoleUi ui(err);
    return onProject(o.file, ui, [&](session::ProjectSession& session, workspace::Workspace& ws) {
        profiles::EntryGrid entryGrid(session, ws, std::make_shared<profiles::FixedTextMeasure>());
        entryGrid.setGridWidth(15000);
        // Registered before the import so that the workspace has a handler when performance entry
        // is started.
        ws.setHandler(workspace::Mode::PerformanceEntry, &entryGrid);

        // The profile selection answers with the given name: the performance profile of that name,
        // or a new one.
        QString chosenName;
        // Filled by the hook below and printed after the import, since the choice itself is made
        // inside the importer.
        qint64 chosenKey = -1;
        ws.profileType = profiles::VendorProfile;
        // The hook captures local variables by reference. It may be called only while this
        // function is running, which holds because the import is finished before it returns.
        ws.hooks.chooseProfile = [&](workspace::ProfileRequest) {
            profiles::ProfileSelection selection(session);
            // Takes the place of the dialog. With the entries Alpha and Beta, the name Beta picks
            // index 1 and the name Gamma creates a new profile. The comparison is exact, so a
            // difference in case also leads to a new profile.
            selection.show = [&o](profiles::ProfileSelection& s) {
                const QString name = o.name.value_or(s.name());
                const std::vector<profiles::SelectionEntry>& entries = s.entries();
                for (size_t i = 0; i < entries.size(); ++i) {
                    if (entries[i].name == name) {
                        s.doubleClick(static_cast<int>(i));
                        // Leaving here keeps the code below from creating a second profile after
                        // an existing one was picked.
                        return;
                    }
                }
                s.setName(name);
                s.create();
            };
            workspace::ProfileChoice choice;
            choice.key = selection.chooseProfile(session.projectDb(), profiles::SelectionMode::ImportTarget,
                                                 choice.name);
            // Read before the selection goes out of scope at the end of the hook.
            choice.takenName = selection.takenName();
            chosenKey = choice.key;
            chosenName = choice.name;
            return choice;
        };

        exchange::ExcelImport importer(session, ws, entryGrid);
        // No summary is shown; its messages are printed from the importer further down.
        importer.showSummary = [](const QString&, const QString&) {};
        const exchange::ExcelImport::Outcome outcome =
            importer.importWorkbook(QFileInfo(o.workbook).absoluteFilePath());
        // An unreadable workbook counts as a bad argument and returns 2 with the reasons. Any
        // other outcome short of a finished import returns 1.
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
        if (!importer.note().isEmpty()) {
            out << importer.note() << '\n';
        }
        for (const QString& m : importer.messages()) {
            // Works on a copy because the message is constant, and turns Windows line ends into
            // plain ones to match the rest of the output.
            QString line = m;
            out << line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << '\n';
        }
        out.flush();
        return importer.messages().isEmpty() ? 0 : 1;
    });
}

int vendorFile(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const std::optional<VendorOptions> parsed = parseVendorOptions(arguments, err, false);
    if (!parsed) {
        return wrongArguments(err);
    }
    const VendorOptions& o = *parsed;
    ConsoleUi ui(err);
    return onProject(o.files[0], ui, [&](session::ProjectSession& session, workspace::Workspace& ws) {
        store::Database& db = session.projectDb();
        // Both keys are optional and are checked only when given, so that a mistyped key ends with
        // 2 before a file is written.
        if (o.requirement &&
            !profiles::ProfileStore::exists(db, profiles::ProfileSource::requirements(), *o.requirement)) {
            err << "Unbekanntes Anforderungsprofil: " << *o.requirement << '\n';
            return 2;
        }
        if (o.vendor && !profiles::ProfileStore::exists(
                            db, profiles::ProfileSource::performance(profiles::VendorProfile), *o.vendor)) {
            err << "Unbekanntes Leistungsprofil: " << *o.vendor << '\n';
            return 2;
        }
        profiles::ProfileSelection selection(session);
        exchange::VendorFiles files(session, ws, selection);
        const QString target = QFileInfo(o.out).absoluteFilePath();
        // -1 tells the writer that no profile was named. It cannot stand for a key from the
        // command line, since those are above 0.
        if (files.saveVendorFile(target, o.vendor.value_or(-1), o.requirement.value_or(-1)) != 0) {
            err << "Fehler beim Speichern aufgetreten.\n";
            return 1;
        }
        out << "Anbieterversion wurde unter " << target << " gespeichert.\n";
        out.flush();
        return 0;
    });
}

int importVendorFile(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const std::optional<VendorOptions> parsed = parseVendorOptions(arguments, err, true);
    if (!parsed) {
        return wrongArguments(err);
    }
    const VendorOptions& o = *parsed;
    ConsoleUi ui(err);
    // Must be set before onProject: it then applies to questions asked while opening the project
    // as well as to those of the import.
    ui.answerYes = o.yes;
    return onProject(o.files[0], ui, [&](session::ProjectSession& session, workspace::Workspace& ws) {
        // Without a key the vendor's file must hold exactly one performance profile.
        profiles::ProfileSelection selection(session);
        // Answers the profile selection without a user. One entry is taken at index 0; with none,
        // or with two or more, the choice would be a guess, so it is cancelled and the count is
        // reported.
        selection.show = [&err](profiles::ProfileSelection& s) {
            if (s.entries().size() == 1) {
                s.doubleClick(0);
                return;
            }
            err << "Die Anbieterdatei enthält " << s.entries().size()
                << " Leistungsprofile; bitte wählen Sie eines mit --profile.\n";
            s.cancel();
        };
        exchange::VendorFiles files(session, ws, selection);
        // The second file is the vendor's. Without --profile the key is -1.
        if (files.InsertAnbieter(QFileInfo(o.files[1]).absoluteFilePath(), o.profile.value_or(-1)) != 0) {
            err << "Es wurden keine Daten importiert.\n";
            return 1;
        }
        // Name, key and skipped rows are read after the import has succeeded.
        out << "Leistungsprofil: " << files.importedName() << " (" << files.importedKey() << ")\n";
        out << "Übersprungene Zeilen: " << files.skippedRows() << '\n';
        out.flush();
        return 0;
    });
}

} // namespace aw::cli

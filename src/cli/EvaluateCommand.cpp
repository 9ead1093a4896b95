/*
 * Runs the comparison analysis without a window and writes its grid, its stability table or the
 * explanation of one vendor's points as text. Both commands parse into the same options and hand
 * them to runAnalysis, which opens the project, checks the keys and the node, runs the analysis
 * and then calls back to print. The callback's return value becomes the exit code. Results go to
 * the output stream and messages to the error stream, so the output can be piped on.
 */
#include "cli/EvaluateCommand.h"

#include "app/Startup.h"
#include "base/Error.h"
#include "cli/CommandOptions.h"
#include "cli/ConsoleUi.h"
#include "evaluation/ComparisonAnalysis.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "workspace/Workspace.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace aw::cli {

namespace {

// An empty file name marks options that could not be parsed, so parse returns a fresh object on
// failure rather than a half-filled one.
struct Options {
    QString file;
    qint64 requirement = -1;
    QString vendors = QStringLiteral("all");
    bool gap = false;
    bool sensitivity = false;
    // The default suits evaluate; parse clears it for explain, where empty stands for the whole
    // requirement.
    QString node = QStringLiteral("X1");
    // explain: the vendor whose points are explained; the node is then a chapter or empty (the
    // whole requirement).
    bool explain = false;
    // -1 means not given; keyOf accepts numbers above 0 only, so the two cannot be confused.
    qint64 vendor = -1;
};

// The stability table of the compressed comparison: per top-level chapter its number and text, the
// multiplier range in which the winner stays, and who wins just beyond it.
void printSensitivity(const evaluation::ComparisonResult& result,
                      const std::vector<evaluation::SensitivityChapter>& chapters, QTextStream& out) {
    // Takes the same chapter list as the loop below, so index c means the same chapter in range(c)
    // and in chapters[c].
    const evaluation::Sensitivity sensitivity(result, chapters);
    // A negative index stands for no winner and gives an empty cell, which keeps the number of
    // columns the same in each line.
    const auto nameOf = [&result](int profile) {
        return profile < 0 ? QString() : result.columns[static_cast<size_t>(profile)].profile.name;
    };
    for (int c = 0; c < static_cast<int>(chapters.size()); ++c) {
        const evaluation::Sensitivity::Range range = sensitivity.range(c);
        // The winner below the range goes first, and the one above it is named only when there is
        // none below. With lowerWinner 2 and upperWinner 0 the name is that of column 2, with -1
        // and 0 that of column 0, with -1 and -1 the cell is empty.
        const int beyond = range.lowerWinner >= 0 ? range.lowerWinner : range.upperWinner;
        out << chapters[static_cast<size_t>(c)].number << '\t' << chapters[static_cast<size_t>(c)].text
            << '\t' << evaluation::multiplierText(range.lower) << '\t'
            << evaluation::multiplierText(range.upper) << '\t' << nameOf(beyond) << '\n';
    }
}

// Writes bytes of UTF-8 text to the stream: straight to its file where it has one.
void writeUtf8(QTextStream& out, const std::string& bytes) {
    // Text still held by the stream must reach the device before the raw bytes do, or the output
    // would come out of order.
    out.flush();
    if (QIODevice* device = out.device()) {
        device->write(bytes.data(), static_cast<qint64>(bytes.size()));
    } else {
        // A stream on a string has no device, so the bytes are decoded instead. That works piece
        // by piece because printGrid hands over whole rows and so never splits a multi-byte
        // character.
        out << QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
}

// The shown rows of the grid, a line each with its cells separated by tabs. A detailed comparison
// has millions of cells: they are written in UTF-8 a megabyte at a time.
void printGrid(const workspace::GridModel& grid, QTextStream& out) {
    std::string buffer;
    constexpr size_t Chunk = 1 << 20;
    // The size is tested after a row is complete, so the buffer may grow past the chunk by up to
    // one row. The extra 4096 bytes take up that overhang without a new allocation for rows up to
    // that length.
    buffer.reserve(Chunk + 4096);
    for (int r = 0; r < grid.rows(); ++r) {
        if (grid.rowHeight(r) == 0) {
            continue;
        }
        for (int c = 0; c < grid.cols(); ++c) {
            if (c > 0) {
                buffer.push_back('\t');
            }
            grid.appendText(r, c, buffer);
        }
        buffer.push_back('\n');
        if (buffer.size() >= Chunk) {
            writeUtf8(out, buffer);
            buffer.clear();
        }
    }
    // Writes the rows left since the last full chunk; for a small grid this is the whole output.
    writeUtf8(out, buffer);
    out.flush();
}

// The options, or an empty file name after a message.
Options parse(const QStringList& arguments, QTextStream& err, bool explain) {
    Options o;
    o.explain = explain;
    if (explain) {
        o.node.clear();
    }
    bool requirementGiven = false;
    // Starts at 1, so the list must carry one leading element that is neither an option nor the
    // file.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // An option that needs a value but stands last matches none of the value branches and ends
        // in the message at the bottom of the chain. The same happens to options of the other
        // command, such as --gap with explain.
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--gap") && !explain) {
            o.gap = true;
        } else if (a == QLatin1String("--sensitivity") && !explain) {
            o.sensitivity = true;
        } else if (a == QLatin1String("--requirement") && hasValue) {
            // Moves i on to the value, so arguments.at(i) in the message is the rejected text
            // while a still names the option.
            const auto key = keyOf(arguments.at(++i));
            if (!key) {
                err << "Ungültiger Schlüssel des Anforderungsprofils: " << arguments.at(i) << '\n';
                return {};
            }
            o.requirement = *key;
            requirementGiven = true;
        } else if (a == QLatin1String("--vendors") && hasValue && !explain) {
            o.vendors = arguments.at(++i);
        } else if (a == QLatin1String("--vendor") && hasValue && explain) {
            const auto key = keyOf(arguments.at(++i));
            if (!key) {
                err << "Ungültiger Schlüssel des Leistungsprofils: " << arguments.at(i) << '\n';
                return {};
            }
            o.vendor = *key;
        } else if (a == QLatin1String("--node") && hasValue) {
            o.node = arguments.at(++i);
        } else if (!a.startsWith(QLatin1String("--")) && o.file.isEmpty()) {
            o.file = a;
        } else {
            err << "Unbekannte oder unvollständige Angabe: " << a << '\n';
            return {};
        }
    }
    if (o.file.isEmpty()) {
        err << "Keine Projektdatei angegeben.\n";
        return {};
    }
    if (!requirementGiven) {
        err << "Das Anforderungsprofil fehlt (--requirement SCHLÜSSEL).\n";
        return {};
    }
    if (explain && o.vendor < 0) {
        err << "Das Leistungsprofil fehlt (--vendor SCHLÜSSEL).\n";
        return {};
    }
    // Checked after the loop because the options may come in any order. Giving --node X1
    // explicitly is accepted, since it equals the default.
    if (o.sensitivity && (o.gap || o.node != QLatin1String("X1"))) {
        err << "--sensitivity gilt für die komprimierte Vergleichsanalyse (ohne --gap, Knoten X1).\n";
        return {};
    }
    return o;
}

} // namespace

namespace {

// Opens the project, runs the analysis the options ask for and hands it to print. 0 on success,
// 1 when the project cannot be evaluated, 2 for bad arguments or unknown keys.
int runAnalysis(
    const Options& o, QTextStream& err,
    const std::function<int(const evaluation::ComparisonAnalysis&, const workspace::GridModel&)>& print) {
    ConsoleUi ui(err);
    session::ProjectSession session(ui);
    // Ending the program from within the session becomes an exception here, so that the local
    // objects are destroyed and the command can still return an exit code.
    session.terminate = [] { throw ProgramEnded(); };
    try {
        // The parameter database comes first because the program parameters are read from it right
        // after.
        if (app::openParameterDatabase(session) != 0) {
            return 1;
        }
        session.programParameters.load(*session.paramDb);
        const QString path = QFileInfo(o.file).absoluteFilePath();
        if (session::checkProjectFile(session, path, 0) != 0) {
            return 1;
        }
        workspace::Workspace ws(session);
        evaluation::ComparisonAnalysis analysis(session, ws, std::make_shared<profiles::FixedTextMeasure>());
        // KatalogOeffnen gets no path of its own, so the session must know it before the call.
        session.project.path = path;
        if (session::KatalogOeffnen(session, false) != 0) {
            return 1;
        }
        store::Database& db = session.projectDb();

        bool requirementFound = false;
        for (const profiles::ProfileEntry& e :
             profiles::ProfileStore::list(db, profiles::ProfileSource::requirements())) {
            requirementFound = requirementFound || e.key == o.requirement;
        }
        if (!requirementFound) {
            err << "Unbekanntes Anforderungsprofil: " << o.requirement << '\n';
            return 2;
        }
        // For explain the single vendor key goes through the same check as a --vendors list, and
        // the comparison then runs with that vendor alone.
        const std::optional<QSet<qint64>> chosen =
            vendorsOf(db, o.explain ? QString::number(o.vendor) : o.vendors, err);
        if (!chosen) {
            return 2;
        }
        const QSet<qint64>& vendors = *chosen;
        // The load below takes no key, so it has to be set in the catalogue first.
        ws.catalog.requirementKey = o.requirement;
        if (ws.catalog.intLadeAnforderungInSpeicher() != 0) {
            return 1;
        }
        // An explanation runs the detailed comparison, which has a row for every chapter.
        const QString node = o.explain ? QStringLiteral("X2") : o.node;
        // Tests the node the user named, not the one that is run. With explain and --node K12 this
        // checks K12 while X2 is run; with explain and no node it checks X2 itself.
        if (!analysis.hasNode(o.explain && !o.node.isEmpty() ? o.node : node)) {
            err << "Unbekannter Knoten: " << o.node << '\n';
            return 2;
        }
        // The filter refers to the vendor set by reference, which works because the set lives
        // until this function returns.
        const evaluation::ComparisonRequest request{node, o.gap,
                                                    [&vendors](qint64 key) { return vendors.contains(key); }};
        if (analysis.run(request) != 0) {
            return 1;
        }
        // The callback runs while the workspace and the analysis still exist, so it must not keep
        // references to them.
        return print(analysis, ws.grid);
    } catch (const ProgramEnded&) {
        return 1;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}

} // namespace

int evaluate(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const Options o = parse(arguments, err, false);
    if (o.file.isEmpty()) {
        return wrongArguments(err);
    }
    return runAnalysis(o, err,
                       [&](const evaluation::ComparisonAnalysis& analysis, const workspace::GridModel& grid) {
                           if (o.sensitivity) {
                               // Without a result nothing is printed and the exit code is still 0.
                               if (const auto result = analysis.result()) {
                                   printSensitivity(*result, analysis.sensitivityChapters(), out);
                               }
                               out.flush();
                               return 0;
                           }
                           printGrid(grid, out);
                           return 0;
                       });
}

int explain(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const Options o = parse(arguments, err, true);
    if (o.file.isEmpty()) {
        return wrongArguments(err);
    }
    return runAnalysis(
        o, err, [&](const evaluation::ComparisonAnalysis& analysis, const workspace::GridModel&) {
            // An empty node asks for the whole requirement. A node that exists but has no row in
            // the evaluation gives no explanation, which counts as a bad argument and returns 2.
            const std::optional<evaluation::Explanation> e = analysis.explainProfile(o.vendor, o.node);
            if (!e) {
                err << "Der Knoten " << o.node << " hat keine Zeile in der Auswertung.\n";
                return 2;
            }
            out << e->text();
            out.flush();
            return 0;
        });
}

} // namespace aw::cli

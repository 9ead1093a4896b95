/*
 * Rebuilds the state of the workspace for a chosen mode and node, then turns it into a PDF report,
 * a workbook of the shown table or a questionnaire. The three commands differ in one Output value
 * and share the parser and the run function. The parser derives the mode from the options; run
 * then opens the project, starts the mode, fills the grid and passes it to the printer or
 * exporter. Filling must come first, because both read what the workspace currently shows.
 */
#include "cli/PrintCommand.h"

#include "app/Startup.h"
#include "base/Error.h"
#include "catalog/ChecklistEditor.h"
#include "cli/CommandOptions.h"
#include "cli/ConsoleUi.h"
#include "contacts/Contacts.h"
#include "evaluation/ComparisonAnalysis.h"
#include "exchange/ExcelExport.h"
#include "printing/PdfExport.h"
#include "printing/ReportPrinter.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QFileInfo>
#include <QSet>

#include <memory>
#include <optional>

namespace aw::cli {

namespace {

namespace Mode = workspace::Mode;

// Set by the called command, not by an option. It decides which options parse accepts and which
// writer is used at the end.
enum class Output { Report, Table, Questionnaire };

struct Options {
    Output output = Output::Report;
    bool contacts = false;
    QString file;
    QString out;
    std::optional<qint64> requirement;
    std::optional<qint64> vendor;
    bool checklist = false;
    // Kept optional because its mere presence matters: given together with --requirement it asks
    // for the evaluation instead of the requirement profile.
    std::optional<QString> vendors;
    bool gap = false;
    std::optional<QString> node;
    // Worked out by parse from the other options; -1 until then.
    int mode = -1;
};

// The options, or none after a message.
std::optional<Options> parse(const QStringList& arguments, QTextStream& err, Output output) {
    Options o;
    o.output = output;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--gap")) {
            o.gap = true;
        } else if (a == QLatin1String("--checklist") && output != Output::Questionnaire) {
            o.checklist = true;
        } else if (a == QLatin1String("--contacts") && output == Output::Table) {
            o.contacts = true;
        } else if ((a == QLatin1String("--requirement") || a == QLatin1String("--vendor")) && hasValue) {
            const auto key = keyOf(arguments.at(++i));
            if (!key) {
                err << (a == QLatin1String("--vendor") ? "Ungültiger Schlüssel des Leistungsprofils: "
                                                       : "Ungültiger Schlüssel des Anforderungsprofils: ")
                    << arguments.at(i) << '\n';
                return std::nullopt;
            }
            (a == QLatin1String("--vendor") ? o.vendor : o.requirement) = key;
        } else if (a == QLatin1String("--vendors") && hasValue) {
            o.vendors = arguments.at(++i);
        } else if (a == QLatin1String("--node") && hasValue) {
            o.node = arguments.at(++i);
        } else if (a == QLatin1String("--out") && hasValue) {
            o.out = arguments.at(++i);
        } else if (!a.startsWith(QLatin1String("--")) && o.file.isEmpty()) {
            o.file = a;
        } else {
            err << "Unbekannte oder unvollständige Angabe: " << a << '\n';
            return std::nullopt;
        }
    }
    if (o.file.isEmpty()) {
        err << "Keine Projektdatei angegeben.\n";
        return std::nullopt;
    }
    if (o.out.isEmpty()) {
        err << (output == Output::Report ? "Die Ausgabedatei fehlt (--out BERICHT.pdf).\n"
                                         : "Die Ausgabedatei fehlt (--out DATEI.xlsx).\n");
        return std::nullopt;
    }
    // Returns before the test for exactly one subject below, which a questionnaire could not pass
    // as it names none. --checklist and --contacts were already turned away in the loop.
    if (output == Output::Questionnaire) {
        if (o.requirement || o.vendor || o.vendors || o.gap || o.node) {
            err << "Der Fragebogen enthält immer die ganze Checkliste; weitere Angaben sind nicht möglich.\n";
            return std::nullopt;
        }
        o.mode = Mode::PerformanceEntry;
        return o;
    }
    // A requirement alone shows the profile itself, and evaluation options turn it into an
    // analysis. "--requirement 4 --node K7" is the requirement profile at chapter K7;
    // "--requirement 4 --node X2" and "--requirement 4 --gap" are evaluations.
    const bool evaluation =
        o.requirement && (o.vendors || o.gap || (o.node && o.node->startsWith(QLatin1Char('X'))));
    // Counts the subjects named. "--checklist --vendor 3" gives 2 and no subject gives 0; both are
    // refused, so the mode below follows from a single one.
    const int chosen =
        int(o.checklist) + int(o.contacts) + int(o.vendor.has_value()) + int(o.requirement.has_value());
    if (chosen != 1) {
        err << (output == Output::Table
                    ? "Bitte genau eines angeben: --requirement, --vendor, --checklist oder --contacts.\n"
                    : "Bitte genau eines angeben: --requirement, --vendor oder --checklist.\n");
        return std::nullopt;
    }
    o.mode = o.contacts    ? Mode::Contacts
             : o.checklist ? Mode::Checklist
             : o.vendor    ? Mode::PerformanceEntry
             : evaluation  ? Mode::Evaluation
                           : Mode::RequirementEntry;
    // Outside the evaluation a node must be a chapter, which can be told from its first letter
    // without the project. Evaluation nodes are checked later, when the analysis exists.
    if (o.mode != Mode::Evaluation && o.node && !o.node->startsWith(QLatin1Char('K'))) {
        err << "Unbekannter Knoten: " << *o.node << '\n';
        return std::nullopt;
    }
    return o;
}

// Returns the whole entry rather than a yes or no, because the name is needed along with the key
// when the mode is started.
std::optional<profiles::ProfileEntry> profileOf(store::Database& db, const profiles::ProfileSource& source,
                                                qint64 key) {
    for (const profiles::ProfileEntry& e : profiles::ProfileStore::list(db, source)) {
        if (e.key == key) {
            return e;
        }
    }
    return std::nullopt;
}

// Writes the workbook and tells its sheets; 0, or 1 with the message.
int writeWorkbook(const exchange::Workbook& book, const QString& target, QTextStream& out, QTextStream& err) {
    QString error;
    if (!exchange::writeXlsx(book, QFileInfo(target).absoluteFilePath(), &error)) {
        err << error << '\n';
        return 1;
    }
    out << "Tabellenblätter: " << book.sheets.size() << '\n';
    out.flush();
    return 0;
}

// Exit codes follow the other commands: 2 for arguments, keys or nodes that are not known, 1 when
// opening, evaluating or writing fails. The objects built here refer to each other through
// callbacks, so they are kept as locals that live until the output is written.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err, Output output) {
    const std::optional<Options> parsed = parse(arguments, err, output);
    if (!parsed) {
        return wrongArguments(err);
    }
    const Options& o = *parsed;
    ConsoleUi ui(err);
    session::ProjectSession session(ui);
    // Lets the session end the command through an exception instead of ending the process; the
    // handler at the bottom returns 1.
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
        profiles::EntryGrid entryGrid(session, ws);
        // One grid serves these three modes, so what the exporter and the printer read from it is
        // the same object the workspace filled.
        for (int mode : {Mode::RequirementEntry, Mode::PerformanceEntry, Mode::PerformanceView}) {
            ws.setHandler(mode, &entryGrid);
        }
        // Checklist management shows the preview of a clicked chapter.
        catalog::ChecklistEditor editor(session, ws);
        editor.showPreview = [&entryGrid](workspace::TreeNode& node) {
            entryGrid.inttreAnf_NodeClickErfassung(node, 0);
        };
        entryGrid.setGridWidth(15000);
        evaluation::ComparisonAnalysis analysis(session, ws, std::make_shared<profiles::FixedTextMeasure>());
        contacts::ContactsMode contactsMode(session, ws);
        // The path has to be in the session before KatalogOeffnen, which is not given one.
        session.project.path = path;
        if (session::KatalogOeffnen(session, false) != 0) {
            return 1;
        }
        store::Database& db = session.projectDb();

        // Stays empty for the checklist, the contacts and the questionnaire, which need no
        // profile.
        std::optional<profiles::ProfileEntry> profile;
        if (o.requirement) {
            profile = profileOf(db, profiles::ProfileSource::requirements(), *o.requirement);
            if (!profile) {
                err << "Unbekanntes Anforderungsprofil: " << *o.requirement << '\n';
                return 2;
            }
        } else if (o.vendor) {
            profile = profileOf(db, profiles::ProfileSource::performance(profiles::VendorProfile), *o.vendor);
            if (!profile) {
                err << "Unbekanntes Leistungsprofil: " << *o.vendor << '\n';
                return 2;
            }
        }
        // The questionnaire is built from the opened project and returns here; no mode is started
        // and no node is selected for it.
        if (o.output == Output::Questionnaire) {
            exchange::ExcelExport exporter(session, ws, entryGrid);
            const std::optional<exchange::Workbook> book = exporter.questionnaireWorkbook();
            return book ? writeWorkbook(*book, o.out, out, err) : 1;
        }
        // Key 0 with an empty name stands for no profile. Keys from the command line start at 1,
        // so it cannot be taken for one of them.
        const workspace::ProfileChoice choice =
            profile ? workspace::ProfileChoice{profile->key, profile->name} : workspace::ProfileChoice{0, {}};
        ws.presetProfile = choice;
        // Answers a request for a profile with the one already chosen, so no selection is needed.
        // The choice is captured by value and does not depend on the local variable.
        ws.hooks.chooseProfile = [choice](workspace::ProfileRequest) { return choice; };
        if (ws.AnforderungsprofilDoIt(o.mode) != 0) {
            return 1;
        }

        if (o.mode == Mode::Evaluation) {
            // Without --vendors the evaluation takes in the known vendor profiles, as with "all".
            const std::optional<QSet<qint64>> chosen =
                vendorsOf(db, o.vendors.value_or(QStringLiteral("all")), err);
            if (!chosen) {
                return 2;
            }
            const QSet<qint64>& vendors = *chosen;
            const QString node = o.node.value_or(QStringLiteral("X1"));
            if (!analysis.hasNode(node)) {
                err << "Unbekannter Knoten: " << node << '\n';
                return 2;
            }
            // The node is selected where the tree has it. A missing tree node is no error here,
            // since hasNode has already accepted the name.
            if (workspace::TreeNode* shown = ws.tree.find(node)) {
                ws.tree.select(shown);
            }
            ws.viewTab[0] = 2;
            const evaluation::ComparisonRequest request{
                node, o.gap, [&vendors](qint64 key) { return vendors.contains(key); }};
            if (analysis.run(request) != 0) {
                return 1;
            }
        } else if (o.mode != Mode::Contacts) {
            // Without --node the first node of the tree is shown. The pointer is also null when
            // the tree is empty, and the message then names K0.
            workspace::TreeNode* node = o.node ? ws.tree.find(*o.node) : ws.tree.firstNode();
            if (!node) {
                err << "Unbekannter Knoten: " << o.node.value_or(QStringLiteral("K0")) << '\n';
                return 2;
            }
            // Selected before it is shown, so that the tree and the grid agree on the current node
            // when the output is made.
            ws.tree.select(node);
            ws.showNode(node);
        }

        if (o.output == Output::Table) {
            exchange::ExcelExport exporter(session, ws, entryGrid);
            // Hands out the address of the list held by contactsMode, read through its constant
            // overload. No copy is made, so contactsMode must outlive the exporter, which it does
            // as the earlier local.
            exporter.contactList = [&contactsMode] { return &std::as_const(contactsMode).list(); };
            const std::optional<exchange::Workbook> book = exporter.tableWorkbook();
            return book ? writeWorkbook(*book, o.out, out, err) : 1;
        }
        printing::ReportPrinter printer(session, ws);
        // Both callbacks are set before TabelleDrucken is called and return data held by objects
        // above, which still exist while the report is built.
        printer.explanations = [&entryGrid] { return &entryGrid.rowExplanations(); };
        printer.columnTitle = [&analysis](int column) { return analysis.columnTitle(column); };
        // The parts are joined by " - ": a project named P with the workspace caption C gives
        // "Auswahlwerk - P - C", and without a project name "Auswahlwerk - C".
        QString caption = QStringLiteral("Auswahlwerk");
        if (!session.project.name.isEmpty()) {
            caption += QStringLiteral(" - ") + session.project.name;
        }
        caption += QStringLiteral(" - ") + ws.caption();
        const std::unique_ptr<printing::ReportDocument> report = printer.TabelleDrucken(caption);
        // No report means there is nothing to write, so the target file is left untouched.
        if (!report) {
            return 1;
        }
        QString error;
        if (!printing::writePdf(*report, QFileInfo(o.out).absoluteFilePath(), session.project.name, &error)) {
            err << error << '\n';
            return 1;
        }
        // Told only after the file was written, so a page count on the output stream means the PDF
        // exists.
        out << "Seiten: " << report->pageCount() << '\n';
        out.flush();
        return 0;
    } catch (const ProgramEnded&) {
        // Adds no message, unlike the handler below, which prints the text of the exception.
        return 1;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}

} // namespace

int print(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    return run(arguments, out, err, Output::Report);
}

int exportTable(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    return run(arguments, out, err, Output::Table);
}

int exportQuestionnaire(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    return run(arguments, out, err, Output::Questionnaire);
}

} // namespace aw::cli

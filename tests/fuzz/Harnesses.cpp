/*
 * Feeds arbitrary bytes to the project, workbook, memo and number code and aborts the process as
 * soon as a stated property does not hold, which the fuzzer records as a crash. initialize must
 * run first, because it builds the temporary folder tree behind the shared folders pointer that
 * the project and workbook harnesses write into. The memo and number harnesses work on text in
 * memory. Both workbook harnesses end in the same checks on the reader's result, one taking the
 * bytes as the whole file, the other cutting them into the parts of an archive. A refused input is
 * a normal outcome and returns 0, just like an accepted one.
 */
#include "Harnesses.h"

#include "base/Error.h"
#include "catalog/Memo.h"
#include "cli/ConsoleUi.h"
#include "core/Numbers.h"
#include "evaluation/ComparisonAnalysis.h"
#include "exchange/WorkbookReader.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace aw::fuzz {

namespace {

// The strings are paths below root, so they are valid only as long as root exists. parameters
// names a file, the others name folders.
struct Folders {
    QTemporaryDir root;
    QString home;
    QString files;
    QString parameters;
};

// Null until initialize has run; writeInput and the harnesses that need files dereference it
// without a check.
Folders* folders = nullptr;

// Aborts instead of throwing, so no catch block on the way can swallow a failure, and unlike
// assert it also works in builds with NDEBUG.
void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "Broken promise: %s\n", what);
        std::abort();
    }
}

// Each input reuses the same path, so whatever the previous one left must go first. The empty
// suffix removes the file itself, the others the side files of SQLite, which would otherwise be
// applied to the new database.
QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size) {
    const QString path = folders->files + QLatin1Char('/') + name;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        QFile::remove(path + QLatin1String(suffix));
    }
    QFile f(path);
    require(f.open(QIODevice::WriteOnly), "the input can be written to a file");
    // The destructor of f closes the file on return, which flushes the bytes before the caller
    // opens the path.
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

// Bytes that are not valid UTF-8 become replacement characters, so any input gives a usable
// string. The explicit size keeps embedded null bytes.
QString textOf(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

void readWorkbookAt(const QString& path) {
    QString error;
    const std::optional<exchange::ReadWorkbook> book = exchange::readWorkbook(path, &error);
    // Holds only if exactly one of the two is there: a book with a message fails, and so does a
    // refusal without one.
    require(book.has_value() != !error.isEmpty(), "a workbook comes with no message, a refusal with one");
    if (!book) {
        return;
    }
    for (const exchange::ReadSheet& sheet : book->sheets) {
        // Starting at -1 lets a first cell at row 0, column 0 pass the order check.
        int lastRow = -1;
        int lastColumn = -1;
        for (const exchange::ReadCell& cell : sheet.cells) {
            require(cell.row >= 0 && cell.column >= 0, "cells have no negative position");
            // After a cell at row 2, column 5, the positions (2, 6) and (3, 0) pass, while a
            // second (2, 5) or a (2, 4) fails.
            require(cell.row > lastRow || (cell.row == lastRow && cell.column > lastColumn),
                    "cells are sorted by row and column, none twice");
            require(!cell.text.isEmpty(), "no cell is empty");
            require(sheet.text(cell.row, cell.column) == cell.text, "a cell can be looked up");
            lastRow = cell.row;
            lastColumn = cell.column;
        }
        // Since the cells are sorted, the last one has the highest row: if it lies in row 4, the
        // count must be 5.
        require(sheet.rowCount() == (sheet.cells.empty() ? 0 : lastRow + 1), "the row count");
        require(book->sheet(sheet.name) != nullptr, "a sheet can be found by its name");
    }
}

} // namespace

void initialize(int* argc, char*** argv) {
    // QCoreApplication keeps a reference to argc, so the caller's variables must outlive it.
    if (!QCoreApplication::instance()) {
        // Lives as long as the process.
        new QCoreApplication(*argc, *argv);
    }
    if (folders) {
        return;
    }
    folders = new Folders;
    require(folders->root.isValid(), "a temporary folder");
    const QString r = folders->root.path();
    folders->home = r + QStringLiteral("/home");
    folders->files = r + QStringLiteral("/files");
    for (const QString& sub :
         {QStringLiteral("home/.local/share"), QStringLiteral("home/.config"), QStringLiteral("Dokumente"),
          QStringLiteral("Daten"), QStringLiteral("tmp"), QStringLiteral("files")}) {
        QDir(r).mkpath(sub);
    }
    // The environment is set before any harness runs, so code that looks up these folders lands in
    // the temporary tree and not in the user's own home.
    qputenv("HOME", folders->home.toUtf8());
    qputenv("XDG_DATA_HOME", (folders->home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (folders->home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (folders->home + QStringLiteral("/.cache")).toUtf8());
    qputenv("AUSWAHLWERK_DOCUMENTS_DIR", (r + QStringLiteral("/Dokumente")).toUtf8());
    qputenv("AUSWAHLWERK_DATA_DIR", (r + QStringLiteral("/Daten")).toUtf8());
    qputenv("AUSWAHLWERK_SHARE_DIR", QByteArrayLiteral(AW_FUZZ_SHARE_DIR));
    qputenv("AWTEMP", (r + QStringLiteral("/tmp")).toUtf8());
    // The harness opens a private copy, so the database of the build stays as it is.
    folders->parameters = r + QStringLiteral("/Auswahlwerk.par");
    require(QFile::copy(QStringLiteral(AW_FUZZ_SHARE_DIR "/Auswahlwerk.par"), folders->parameters),
            "the parameter database of the build");
    // QFile::copy takes over the permissions of the source, so a copy of a read-only file would be
    // read-only too.
    QFile(folders->parameters).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// Follows the steps of opening a project up to the comparison and stops at the first step that
// refuses the file. ProgramEnded and Error are accepted ends; another type of exception leaves the
// function and counts as a crash.
int projectFile(const std::uint8_t* data, std::size_t size) {
    const QString path = writeInput(QStringLiteral("projekt.awx"), data, size);
    QString messages;
    QTextStream err(&messages);
    cli::ConsoleUi ui(err);
    session::ProjectSession session(ui);
    // A request to end the program becomes an exception, which unwinds to the catch below and
    // keeps the fuzzer's process alive for the next input.
    session.terminate = [] { throw ProgramEnded(); };
    try {
        session.paramDb = store::Database::open(folders->parameters, false, false);
        session.programParameters.load(*session.paramDb);
        if (session::checkProjectFile(session, path, 1) != 0) {
            return 0;
        }
        workspace::Workspace ws(session);
        evaluation::ComparisonAnalysis analysis(session, ws, std::make_shared<profiles::FixedTextMeasure>());
        session.project.path = path;
        if (session::KatalogOeffnen(session, false) != 0) {
            return 0;
        }
        store::Database& db = session.projectDb();
        const auto requirements = profiles::ProfileStore::list(db, profiles::ProfileSource::requirements());
        if (requirements.empty()) {
            return 0;
        }
        // front() is valid only because an empty list has returned above.
        ws.catalog.requirementKey = requirements.front().key;
        if (ws.catalog.intLadeAnforderungInSpeicher() != 0) {
            return 0;
        }
        // Both runs share one workspace, so the second also meets the state that the first left
        // behind.
        for (const bool gap : {false, true}) {
            const evaluation::ComparisonRequest request{QStringLiteral("X1"), gap,
                                                        [](qint64) { return true; }};
            analysis.run(request);
            ws.grid.rows();
        }
    } catch (const ProgramEnded&) {
    } catch (const Error&) {
    }
    return 0;
}

int workbookFile(const std::uint8_t* data, std::size_t size) {
    readWorkbookAt(writeInput(QStringLiteral("mappe.xlsx"), data, size));
    return 0;
}

// The position decides which piece of the input becomes which part. Reordering the names would
// change the meaning of inputs already collected.
const std::vector<const char*>& workbookPartNames() {
    static const std::vector<const char*> names{"[Content_Types].xml",
                                                "_rels/.rels",
                                                "xl/workbook.xml",
                                                "xl/_rels/workbook.xml.rels",
                                                "xl/styles.xml",
                                                "xl/sharedStrings.xml",
                                                "xl/worksheets/sheet1.xml",
                                                "xl/worksheets/sheet2.xml"};
    return names;
}

int workbookParts(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QList<QByteArray> pieces;
    qsizetype from = 0;
    const QByteArray separator(PartSeparator);
    // Stops at one piece fewer than there are names, as the rest is appended after the loop. Eight
    // names allow seven cuts; further separators stay inside the last piece. Two separators give
    // three pieces, which fill only the first three names.
    while (pieces.size() + 1 < static_cast<qsizetype>(workbookPartNames().size())) {
        const qsizetype at = input.indexOf(separator, from);
        if (at < 0) {
            break;
        }
        pieces.append(input.mid(from, at - from));
        from = at + separator.size();
    }
    pieces.append(input.mid(from));

    const QString path = folders->files + QStringLiteral("/teile.xlsx");
    QFile::remove(path);
    int zipError = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
    require(archive != nullptr, "an archive can be made");
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
        // zip_close. pieces must therefore stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, pieces.at(i).constData(),
                                                 static_cast<zip_uint64_t>(pieces.at(i).size()), 0);
        require(source != nullptr, "a part can be added");
        const zip_int64_t index =
            zip_file_add(archive, workbookPartNames().at(static_cast<size_t>(i)), source, ZIP_FL_OVERWRITE);
        require(index >= 0, "a part can be added");
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // The file is written only here, so the reader must not be called earlier.
    require(zip_close(archive) == 0, "the archive can be written");
    readWorkbookAt(path);
    return 0;
}

int memoText(const std::uint8_t* data, std::size_t size) {
    const QString memo = textOf(data, size);
    const QString explanation = catalog::memoExplanation(memo);
    const QList<catalog::Link> links = catalog::memoLinks(memo);
    const QStringList lines = catalog::memoLinkLines(memo);
    require(lines.size() == links.size(), "one line per link");
    require(!explanation.contains(catalog::MemoMarker), "the explanation holds no marker");
    require(memo.startsWith(explanation), "the explanation is where the memo starts");

    const QString again = catalog::composeMemo(explanation, true, lines, true);
    require(catalog::memoExplanation(again) == explanation, "the explanation survives storing");
    // An arrow inside a description could make the stored line split at a different place when
    // read again, so the links are compared only if no description holds one.
    bool arrowInDescription = false;
    for (const catalog::Link& link : links) {
        arrowInDescription = arrowInDescription || link.description.contains(catalog::LinkArrow);
    }
    if (!arrowInDescription) {
        require(catalog::memoLinks(again) == links, "the links survive storing");
    }
    require(catalog::composeMemo(explanation, false, lines, false).isEmpty(), "nothing kept, nothing stored");

    const QStringList sorted = catalog::sortedLinkLines(lines);
    require(sorted.size() == lines.size(), "sorting keeps every line");
    // Comparing neighbours is enough for the order; equal lines may stand side by side.
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        require(catalog::compareLinkLines(sorted.at(i - 1), sorted.at(i)) <= 0, "sorted lines are in order");
    }

    const QString folder = QStringLiteral("/home/nutzer/Projekte/Auswahl/");
    // The path begins with the folder even if the explanation is empty, so the placeholder is
    // expected for every input.
    const QString inside = folder + explanation;
    const QString stored = catalog::withProjectPlaceholder(inside, folder);
    require(stored.startsWith(catalog::ProjectPlaceholder),
            "a path in the project folder gets the placeholder");
    require(catalog::expandProjectFolder(stored, folder) == inside,
            "the placeholder comes back as the folder");
    require(catalog::expandProjectFolder(explanation, QString()) == explanation, "no folder, no change");
    // Here the text need not lie in the folder, so no result is checked; the calls only have to
    // return.
    catalog::expandProjectFolder(explanation, folder);
    catalog::withProjectPlaceholder(explanation, folder);
    return 0;
}

int numberText(const std::uint8_t* data, std::size_t size) {
    const QString input = textOf(data, size);
    // The first line break separates number from format code: "1,5", a line break and "0.00" give
    // the text "1,5" and the code "0.00". Without a break the whole input is the number and the
    // code is empty.
    const qsizetype split = input.indexOf(QLatin1Char('\n'));
    const QString text = split < 0 ? input : input.left(split);
    const QString formatCode = split < 0 ? QString() : input.mid(split + 1);

    bool ok = false;
    const double value = core::toNumber(text, &ok);
    require(std::isfinite(value), "a number read is finite");
    require(ok || value == 0, "a text that is no number reads as 0");
    require(core::toNumber(text) == value, "the result does not depend on asking for ok");

    const QString written = core::numberText(value);
    require(!written.contains(QLatin1Char('.')), "numbers are written with a decimal comma");
    bool back = false;
    const double reread = core::toNumber(written, &back);
    require(back, "a written number reads back");
    // The tolerance is relative: 1000 may come back off by about 1e-11, while 0 must come back as
    // exactly 0.
    require(reread == value || std::fabs(reread - value) <= 1e-14 * std::fabs(value),
            "a written number reads back as itself");
    for (int decimals = 0; decimals <= 3; ++decimals) {
        const QString fixed = core::numberText(value, decimals);
        require(!fixed.isEmpty(), "a number with fixed decimals is written");
        const qsizetype comma = fixed.indexOf(QLatin1Char(','));
        // For "3,25" the comma is at 1 and the size is 4, so 4 - 1 - 1 gives 2 decimals. With 0
        // decimals there must be no comma at all.
        require(decimals == 0 ? comma < 0 : fixed.size() - comma - 1 == decimals, "the number of decimals");
    }

    // The code from the input comes first, then fixed ones, so each number meets the usual formats
    // whatever the input holds. For "@" an empty result is accepted, also when the input itself
    // supplies that code.
    for (const QString& code : {formatCode, QStringLiteral("General"), QStringLiteral("0.00"),
                                QStringLiteral("#,##0.0"), QStringLiteral("0%"), QStringLiteral("@")}) {
        const QString shown = exchange::displayNumber(value, code, text);
        require(code == QLatin1String("@") || !shown.isEmpty(), "a number shows as some text");
    }
    return 0;
}

// Pairs each name with its function. The table is built on the first call and lives until the
// process ends, so the reference stays valid.
const std::vector<Harness>& harnesses() {
    static const std::vector<Harness> all{{"project", projectFile},
                                          {"workbook", workbookFile},
                                          {"workbook-parts", workbookParts},
                                          {"memo", memoText},
                                          {"numbers", numberText}};
    return all;
}

} // namespace aw::fuzz

/*
 * Turns an Excel 97-2003 workbook into a ReadWorkbook with FreeXL, normally in a forked child
 * process. The child reads the file, serialises the sheets and sends the bytes through a pipe; the
 * parent collects them until end of file, waits for the child and rebuilds the workbook. An
 * exception cannot cross the process boundary, so the reason of a ReadFailure is sent as text and
 * thrown anew by the parent. The writing and the reading half of this byte format must change
 * together, field by field.
 */
#include "exchange/WorkbookReading.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>

#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace aw::exchange::reading {

namespace {

// Closes the FreeXL handle on every way out of readHere, including the throws in the middle of a
// sheet.
struct XlsCloser {
    const void* handle = nullptr;
    ~XlsCloser() {
        if (handle != nullptr) {
            freexl_close(handle);
        }
    }
};

// Returns the failure instead of throwing it, so that unpacked can also take just its reason.
ReadFailure damaged() {
    return ReadFailure{
        QCoreApplication::translate("XlsReading", "Die Arbeitsmappe im Format Excel 97-2003 ist beschädigt")};
}

QString cellText(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return formatNumber(value.value.double_value, NumberStyle{});
    // FreeXL hands over dates and times as text already, so they share the string branch. Cells of
    // other types give an empty text, which readHere drops.
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return value.value.text_value != nullptr ? QString::fromUtf8(value.value.text_value) : QString();
    default:
        return {};
    }
}

// Reads the workbook in this process.
ReadWorkbook readHere(const QString& path) {
    XlsCloser xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.handle) != FREEXL_OK) {
        throw damaged();
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
        throw damaged();
    }
    ReadWorkbook workbook;
    for (unsigned int index = 0; index < sheetCount; ++index) {
        const auto sheetIndex = static_cast<unsigned short>(index);
        const char* name = nullptr;
        // The dimensions and cell values below refer to the active worksheet, so the sheet must be
        // selected before they are asked for.
        if (freexl_get_worksheet_name(xls.handle, sheetIndex, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(xls.handle, sheetIndex) != FREEXL_OK) {
            throw damaged();
        }
        ReadSheet sheet;
        sheet.name = name != nullptr ? QString::fromUtf8(name) : QString();
        sheet.position = static_cast<int>(index);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK) {
            throw damaged();
        }
        // Checked before the loop, so that a sheet that is too large is refused before any cell is
        // read. An empty sheet is left out because rows - 1 would wrap around.
        if (rows > 0 && columns > 0) {
            // The cap keeps the cast from going negative: 4294967295 rows would give index -2. The
            // capped 1048576 is still one past the last valid index 1048575, so the check refuses
            // it.
            checkCell(sheet.name, static_cast<int>(std::min<unsigned int>(rows - 1, maxRows)), columns - 1);
        }
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.handle, row, column, &value) != FREEXL_OK) {
                    throw damaged();
                }
                QString text = cellText(value);
                checkText(text.size());
                if (!text.isEmpty()) {
                    sheet.cells.push_back(ReadCell{static_cast<int>(row), column, std::move(text)});
                }
            }
        }
        finishSheet(sheet);
        workbook.sheets.push_back(std::move(sheet));
    }
    if (workbook.sheets.empty()) {
        throw ReadFailure{
            QCoreApplication::translate("XlsReading", "Die Arbeitsmappe enthält kein Tabellenblatt")};
    }
    return workbook;
}

// What the reading process hands back: 1 and the workbook, or 0 and the reason it failed.
QByteArray packed(const QString& path) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    try {
        // The whole workbook is read before the first byte is written, so a failure leaves only
        // the 0 and its reason in the stream.
        const ReadWorkbook workbook = readHere(path);
        out << quint8(1) << quint32(workbook.sheets.size());
        for (const ReadSheet& sheet : workbook.sheets) {
            out << sheet.name << qint32(sheet.position) << quint32(sheet.cells.size());
            for (const ReadCell& cell : sheet.cells) {
                out << qint32(cell.row) << qint32(cell.column) << cell.text;
            }
        }
    } catch (const ReadFailure& failure) {
        out << quint8(0) << failure.reason;
    }
    return bytes;
}

ReadWorkbook unpacked(const QByteArray& bytes) {
    QDataStream in(bytes);
    quint8 ok = 0;
    in >> ok;
    if (ok == 0) {
        QString reason;
        in >> reason;
        // If the reason itself arrives incomplete, the general message replaces it.
        throw ReadFailure{in.status() == QDataStream::Ok ? reason : damaged().reason};
    }
    ReadWorkbook workbook;
    quint32 sheets = 0;
    in >> sheets;
    // The counts come from the stream, so the status is tested as well: a cut-off stream ends the
    // loop at the first failed read instead of running to the stated count.
    for (quint32 i = 0; i < sheets && in.status() == QDataStream::Ok; ++i) {
        ReadSheet sheet;
        qint32 position = 0;
        quint32 cells = 0;
        in >> sheet.name >> position >> cells;
        sheet.position = position;
        for (quint32 c = 0; c < cells && in.status() == QDataStream::Ok; ++c) {
            qint32 row = 0;
            qint32 column = 0;
            ReadCell cell;
            in >> row >> column >> cell.text;
            cell.row = row;
            cell.column = column;
            sheet.cells.push_back(std::move(cell));
        }
        workbook.sheets.push_back(std::move(sheet));
    }
    // Bytes left over are as wrong as missing ones; both mean that the two sides disagree about
    // the format.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        throw damaged();
    }
    return workbook;
}

void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A pipe may take only part of the data, so each round continues behind what has been
        // written.
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Giving up leaves the parent with too few bytes, which it reports as a damaged
            // workbook.
            return;
        }
        done += n;
    }
}

} // namespace

// The library trusts the lengths that the file states: a damaged or hostile workbook can make it
// read past its buffers. It therefore reads in a process of its own that hands back the cells;
// whatever happens to that process's memory stays there, and a reader that dies or takes too long
// gives the message of a damaged workbook.
ReadWorkbook readXls(const QString& path) {
    constexpr int TimeLimitMs = 60000;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return readHere(path);
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return readHere(path);
    }
    // The child leaves with _exit, so that exit handlers and static destructors inherited from the
    // parent do not run in it.
    if (child == 0) {
        ::close(pipeEnds[0]);
        writeAll(pipeEnds[1], packed(path));
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own write end by now; while that stayed open, read would not
    // report end of file after the child is done.
    QByteArray bytes;
    bool finished = false;
    const QDeadlineTimer deadline(TimeLimitMs);
    char buffer[65536];
    while (!deadline.hasExpired()) {
        pollfd p{pipeEnds[0], POLLIN, 0};
        // The time left may reach 0 after the loop's test, hence at least one millisecond. The
        // deadline covers the whole transfer, not each wait.
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Only end of file counts as finished; a read error, a failed poll and a timeout leave
            // it false.
            finished = n == 0;
            break;
        }
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
    ::close(pipeEnds[0]);
    // An unfinished child may still be computing or blocked on a full pipe, and waitpid would then
    // wait for it without limit.
    if (!finished) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file also comes when the child dies, so its exit status must confirm that it ended
    // normally.
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.isEmpty()) {
        throw damaged();
    }
    return unpacked(bytes);
}

} // namespace aw::exchange::reading

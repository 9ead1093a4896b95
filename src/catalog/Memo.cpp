/*
 * Converts between the three forms of an entry's links: the stored memo text, Link pairs and
 * one-line list texts. composeMemo writes the item layout that memoExplanation and memoLinks read
 * back, so these must change together. The same holds for linkLine and splitLinkLine, and for the
 * two functions that put the project placeholder into a path and take it out.
 */
#include "catalog/Memo.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace aw::catalog {

namespace {

// "[PROJEKTDIR]" without its separator; the separator after it may be either slash.
constexpr qsizetype placeholderNameLength = 12;

QString withTrailingSeparator(const QString& folder) {
    // An empty folder stays empty instead of becoming "/", because withProjectPlaceholder tests
    // the result for empty to detect a missing project folder.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) {
        return folder;
    }
    return folder + QLatin1Char('/');
}

bool startsWithPlaceholder(const QString& target) {
    // The size check also guarantees that a character follows the closing bracket, so the at()
    // below stays in range.
    if (target.size() <= placeholderNameLength ||
        !target.startsWith(ProjectPlaceholder.left(placeholderNameLength), Qt::CaseInsensitive)) {
        return false;
    }
    const QChar separator = target.at(placeholderNameLength);
    return separator == QLatin1Char('\\') || separator == QLatin1Char('/');
}

const QCollator& lineOrder() {
    // Built on the first call and reused, since a sort calls the comparison many times.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

QString memoExplanation(const QString& memo) {
    const qsizetype end = memo.indexOf(MemoMarker);
    return end < 0 ? memo : memo.left(end);
}

QList<Link> memoLinks(const QString& memo) {
    const QStringList items = memo.split(MemoMarker);
    QList<Link> links;
    // "E[<TR>][<TR>]D[<TR>]T" splits into "E", "", "D" and "T", so the first link starts at index
    // 2.
    for (qsizetype i = 2; i < items.size(); i += 2) {
        links.append({items.at(i), i + 1 < items.size() ? items.at(i + 1) : QString()});
    }
    return links;
}

QStringList memoLinkLines(const QString& memo) {
    QStringList lines;
    for (const Link& link : memoLinks(memo)) {
        lines << linkLine(link);
    }
    return lines;
}

QString composeMemo(const QString& explanation, bool withExplanation, const QStringList& linkLines,
                    bool withLinks) {
    QString memo = withExplanation ? explanation : QString();
    if (withLinks && !linkLines.isEmpty()) {
        // This marker closes the explanation and leaves item 1 empty, because each link begins
        // with a marker of its own.
        memo += MemoMarker;
        for (const QString& line : linkLines) {
            const Link link = splitLinkLine(line);
            memo += MemoMarker + link.description + MemoMarker + link.target;
        }
    }
    return memo;
}

QString linkLine(const Link& link) {
    return link.description + LinkArrow + link.target;
}

Link splitLinkLine(const QString& line) {
    const qsizetype arrow = line.indexOf(LinkArrow);
    if (arrow < 0) {
        return {line, QString()};
    }
    return {line.left(arrow), line.mid(arrow + LinkArrow.size())};
}

int compareLinkLines(const QString& a, const QString& b) {
    return lineOrder().compare(a, b);
}

QStringList sortedLinkLines(const QStringList& lines) {
    QStringList sorted = lines;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return compareLinkLines(a, b) < 0; });
    return sorted;
}

QString expandProjectFolder(const QString& target, const QString& projectFolder) {
    if (projectFolder.isEmpty() || !startsWithPlaceholder(target)) {
        return target;
    }
    // Skips 13 characters, the name and its separator, as withTrailingSeparator has already
    // supplied one.
    return withTrailingSeparator(projectFolder) + target.mid(ProjectPlaceholder.size());
}

QString withProjectPlaceholder(const QString& path, const QString& projectFolder) {
    // The separator keeps sibling folders apart: with the folder "C:/Proj", the path
    // "C:/Proj2/a.pdf" must not match.
    const QString folder = withTrailingSeparator(projectFolder);
    if (folder.isEmpty() || !path.startsWith(folder, Qt::CaseInsensitive)) {
        return path;
    }
    return ProjectPlaceholder + path.mid(folder.size());
}

} // namespace aw::catalog

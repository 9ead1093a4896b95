#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace aw::catalog {

// The memo column of a checklist entry (`KatMemo`) holds the explanation and the links as items
// separated by a marker: item 0 is the explanation; with links, item 1 is empty and every link
// follows as two items, description then target. An entry without links stores the explanation
// alone.
inline constexpr QLatin1String MemoMarker{"[<TR>]"};
// A link line of the link lists joins description and target with this arrow.
inline constexpr QLatin1String LinkArrow{"-->"};
// A target that starts with this placeholder lies below the folder of the open project.
inline constexpr QLatin1String ProjectPlaceholder{"[PROJEKTDIR]\\"};

struct Link {
    QString description;
    QString target;

    friend bool operator==(const Link&, const Link&) = default;
};

// Item 0 of the memo (may contain line breaks; empty for an empty memo).
QString memoExplanation(const QString& memo);

// The links of the memo in stored order: items 2 and 3, 4 and 5, ... A description without its
// target at the end of the memo gives a link with an empty target, so that it is not lost.
QList<Link> memoLinks(const QString& memo);

// The link lines of the memo (description + "-->" + target), in stored order.
QStringList memoLinkLines(const QString& memo);

// The memo of an entry: the explanation when it is kept, else empty; when links are kept and there
// is at least one line, the marker and then marker + description + marker + target per line.
QString composeMemo(const QString& explanation, bool withExplanation, const QStringList& linkLines,
                    bool withLinks);

// description + "-->" + target.
QString linkLine(const Link& link);

// Splits a link line at its first "-->": the description before, the target after it (a target may
// contain the arrow itself). Missing parts are empty.
Link splitLinkLine(const QString& line);

// The order of the link lists, like a sorted list box: the whole line text in German collation
// (umlauts beside their base letters) without regard to letter case. <0, 0 or >0.
int compareLinkLines(const QString& a, const QString& b);
// The lines in that order; equal lines keep their order.
QStringList sortedLinkLines(const QStringList& lines);

// Replaces a leading "[PROJEKTDIR]\" (any letter case, "\" or "/" after it) by the project folder
// (which ends in a separator). Without a project folder the target is returned unchanged.
QString expandProjectFolder(const QString& target, const QString& projectFolder);

// A path below the project folder (compared without regard to letter case) is stored relative to
// it: the folder part becomes "[PROJEKTDIR]\"; any other path is returned unchanged.
QString withProjectPlaceholder(const QString& path, const QString& projectFolder);

} // namespace aw::catalog

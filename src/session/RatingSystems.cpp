/*
 * Turns the bar-separated lists of the program parameters and the open project into six tables of
 * labels and points, and converts stored performance values into points. load has to run first: it
 * settles the project's system and decimals, fills the tables in index order and derives each
 * maximum and zero level from the points. performancePoints then works only on these tables and
 * the chosen system.
 */
#include "session/RatingSystems.h"

#include "core/Numbers.h"
#include "session/ProgramParameters.h"

#include <QCoreApplication>

#include <algorithm>

namespace aw::session {

// split alone would turn an empty text into one empty item and so into one level, hence the
// separate case. Empty items between bars are kept: "3||0" gives three items.
QStringList RatingSystems::items(const QString& list) {
    if (list.isEmpty()) {
        return {};
    }
    return list.split(QLatin1Char('|'));
}

bool RatingSystems::load(const session::ProgramParameters& program,
                         const std::function<QString(long)>& projectParameter,
                         const std::function<void(const QString&)>& report) {
    const QString systemText = projectParameter(114);
    m_projectSystem = systemText.isEmpty() ? 2 : static_cast<int>(core::toNumber(systemText));
    if (m_projectSystem < 0 || m_projectSystem >= Count) {
        // A damaged parameter would leave every answer without a system.
        report(QCoreApplication::translate("RatingSystems",
                                           "Unbekanntes Bewertungssystem %1 (Standard wird verwendet).")
                   .arg(systemText));
        m_projectSystem = 2;
    }
    m_decimals = static_cast<int>(core::toNumber(projectParameter(115)));

    for (int k = 0; k < Count; ++k) {
        RatingSystem& s = m_systems[static_cast<size_t>(k)];
        s.menuLabels = items(program.menuLabels[static_cast<size_t>(k)]);
        s.labels = items(program.labels[static_cast<size_t>(k)]);
        QStringList reference;
        // System 5 takes its level count, labels and reference points from the same project list,
        // 505. Without that list it has 0 levels.
        if (k == 5) {
            const QString own = projectParameter(505);
            s.levelCount = static_cast<int>(items(own).size());
            if (!own.isEmpty()) {
                s.labels = items(own);
                s.menuLabels = s.labels;
            }
            reference = items(own);
        } else {
            s.levelCount = k == 0 ? 1 : static_cast<int>(s.labels.size());
            reference = items(program.defaultPoints[static_cast<size_t>(k)]);
        }
        QStringList points = reference;
        const QString projectPoints = projectParameter(400 + k).trimmed();
        if (!projectPoints.isEmpty()) {
            points = items(projectPoints);
        }

        // Counts are compared only when neither this system nor the project's system is 5. Where
        // the check is skipped, levels without a points entry get 0 below.
        if (k != 5 && m_projectSystem != 5) {
            if (reference.size() != points.size()) {
                report(QCoreApplication::translate(
                           "RatingSystems",
                           "Ungleiche Anzahl an Punktdefinitionen (Standard wird verwendet), "
                           "Bewertungssystem: %1")
                           .arg(k));
                points = reference;
            }
            if (s.levelCount != reference.size()) {
                report(QCoreApplication::translate(
                           "RatingSystems",
                           "Ungleiche Anzahl an Punktdefinitionen und Texten. Projekt kann nicht "
                           "geladen werden, Bewertungssystem: %1")
                           .arg(k));
                return false;
            }
        }

        s.points.assign(static_cast<size_t>(std::max(s.levelCount, 0)), 0.0);
        // Points "10|5|0" give maximum 10 and zeroLevel 2. Of several levels with 0 points the
        // last one wins; with none, zeroLevel stays 0. The maximum never drops below 0.
        s.maximum = 0;
        s.zeroLevel = 0;
        for (int j = 0; j < s.levelCount; ++j) {
            const double p = j < points.size() ? core::toNumber(points.at(j)) : 0.0;
            s.points[static_cast<size_t>(j)] = p;
            s.maximum = std::max(s.maximum, p);
            if (p == 0) {
                s.zeroLevel = j;
            }
        }
    }
    return true;
}

double RatingSystems::performancePoints(int rowSystem, double value) const {
    const RatingSystem& project = system(m_projectSystem);
    if (rowSystem == 1) {
        return value == 0 ? project.maximum : 0.0;
    }
    if (m_projectSystem == 0) {
        return std::min(value, project.maximum);
    }
    // The value becomes an index, so it must be whole and inside the table: with 3 levels, 2 is
    // looked up, while 3 and 1.5 earn 0.
    if (value < 0 || value >= project.levelCount || value != static_cast<double>(static_cast<int>(value))) {
        return 0.0;
    }
    return project.points[static_cast<size_t>(value)];
}

} // namespace aw::session

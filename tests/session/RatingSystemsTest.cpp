#include "session/RatingSystems.h"

#include "session/ProgramParameters.h"

#include <QHash>

#include <gtest/gtest.h>

namespace aw::profiles {

namespace {

// The installed defaults of the six systems.
session::ProgramParameters defaults() {
    session::ProgramParameters p;
    p.defaultPoints = {QStringLiteral("10"),      QStringLiteral("1|0"),         QStringLiteral("2|1|0"),
                       QStringLiteral("2|1|0|0"), QStringLiteral("5|4|3|2|1|0"), QStringLiteral("6|4|3|2|1")};
    p.menuLabels = {
        QStringLiteral("&Punkte"),
        QStringLiteral("&ja|&nein"),
        QStringLiteral("&ja|ja, &mit Einschränkung|&nein"),
        QStringLiteral("&++|&+|&-|-&-"),
        QStringLiteral("&1 sehr gut|&2 gut|&3 befriedigend|&4 ausreichend|&5 mangelhaft|&6 ungenügend"),
        QString()};
    for (size_t k = 0; k < p.menuLabels.size(); ++k) {
        p.labels[k] = QString(p.menuLabels[k]).remove(QLatin1Char('&'));
    }
    return p;
}

RatingSystems load(const QHash<long, QString>& project, QStringList* reported = nullptr) {
    RatingSystems r;
    EXPECT_TRUE(r.load(
        defaults(), [&](long key) { return project.value(key); },
        [&](const QString& text) {
            if (reported) {
                reported->append(text);
            }
        }));
    return r;
}

} // namespace

TEST(RatingSystemsTest, performanceValuesEarnThePointsOfTheProjectSystem) {
    struct Case {
        const char* system;
        int rowSystem;
        double value;
        double points;
    } cases[] = {
        // A "ja" of a yes/no row earns the maximum of every project system, a "nein" nothing.
        {"0", 1, 0, 10},
        {"1", 1, 0, 1},
        {"2", 1, 0, 2},
        {"3", 1, 0, 2},
        {"4", 1, 0, 5},
        {"4", 1, 1, 0},
        {"2", 1, 1, 0},
        // Typed points are capped at the maximum.
        {"0", 0, 7.5, 7.5},
        {"0", 0, 12, 10},
        // Levels earn their points; levels that do not exist earn nothing.
        {"2", 2, 1, 1},
        {"4", 4, 0, 5},
        {"4", 4, 5, 0},
        {"4", 4, 6, 0},
        {"3", 3, -1, 0},
        {"3", 3, 1.5, 0},
    };
    for (const Case& c : cases) {
        const RatingSystems r = load({{114, QString::fromUtf8(c.system)}});
        EXPECT_DOUBLE_EQ(r.performancePoints(c.rowSystem, c.value), c.points)
            << "system " << c.system << " row " << c.rowSystem << " value " << c.value;
    }
}

TEST(RatingSystemsTest, levelsTheirZeroLevelAndTheProjectSystem) {
    const RatingSystems r = load({});
    EXPECT_EQ(r.projectSystem(), 2);
    EXPECT_EQ(r.system(2).labels, (QStringList{QStringLiteral("ja"), QStringLiteral("ja, mit Einschränkung"),
                                               QStringLiteral("nein")}));
    EXPECT_EQ(r.system(2).menuLabels.at(1), QStringLiteral("ja, &mit Einschränkung"));
    // The last level without points is the zero level.
    EXPECT_EQ(r.system(3).zeroLevel, 3);
    EXPECT_EQ(r.system(0).levelCount, 1);
    EXPECT_DOUBLE_EQ(r.system(0).maximum, 10);

    // Own points of the project replace the defaults; the own system takes the project's labels.
    const RatingSystems own = load({{114, QStringLiteral("5")},
                                    {403, QStringLiteral("3|2|1|0")},
                                    {505, QStringLiteral("gut|schlecht")}});
    EXPECT_DOUBLE_EQ(own.system(3).maximum, 3);
    EXPECT_EQ(own.system(5).labels, (QStringList{QStringLiteral("gut"), QStringLiteral("schlecht")}));
    EXPECT_EQ(own.system(5).levelCount, 2);

    // A damaged system number falls back to the default with a message.
    QStringList reported;
    const RatingSystems damaged = load({{114, QStringLiteral("9")}}, &reported);
    EXPECT_EQ(damaged.projectSystem(), 2);
    EXPECT_EQ(reported,
              QStringList{QStringLiteral("Unbekanntes Bewertungssystem 9 (Standard wird verwendet).")});
}

TEST(RatingSystemsTest, inconsistentListsWarnOrStopTheOpening) {
    QStringList reported;
    const RatingSystems r = load({{114, QStringLiteral("4")}, {402, QStringLiteral("3|2")}}, &reported);
    EXPECT_EQ(reported,
              QStringList{QStringLiteral(
                  "Ungleiche Anzahl an Punktdefinitionen (Standard wird verwendet), Bewertungssystem: 2")});
    EXPECT_DOUBLE_EQ(r.system(2).maximum, 2);

    // With the own system as project system no list is checked.
    reported.clear();
    load({{114, QStringLiteral("5")}, {402, QStringLiteral("3|2")}, {505, QStringLiteral("a|b")}}, &reported);
    EXPECT_TRUE(reported.isEmpty());

    session::ProgramParameters broken = defaults();
    broken.defaultPoints[3] = QStringLiteral("2|1|0");
    RatingSystems stopped;
    reported.clear();
    EXPECT_FALSE(stopped.load(
        broken, [](long key) { return key == 114 ? QStringLiteral("3") : QString(); },
        [&](const QString& text) { reported.append(text); }));
    EXPECT_EQ(
        reported.back(),
        QStringLiteral("Ungleiche Anzahl an Punktdefinitionen und Texten. Projekt kann nicht geladen werden, "
                       "Bewertungssystem: 3"));
}

} // namespace aw::profiles

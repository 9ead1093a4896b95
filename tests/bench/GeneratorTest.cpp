/*
 * Generates whole project files from a set of shape options and a seed, then opens them as
 * databases and checks their content with SQL. The expected numbers come from catalogSize and
 * catalogRowCount, which are themselves checked first against sums worked out by hand. Catalog
 * rows form a tree through ToKeyKatalog: chapters hold chapters or features, and features hold
 * values. Requirement and performance rows refer to the values of that tree, so many queries join
 * from an answer up to its feature or chapter. Each test writes its projects into the fixture's
 * own directory, under a new name per project, because an existing target is refused.
 */
#include "AppFixture.h"
#include "core/EntryCodes.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "core/ProfileTypes.h"
#include "generator/ProjectGenerator.h"
#include "session/ProjectOpener.h"
#include "store/Parameters.h"
#include "store/ProjectQueries.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <initializer_list>
#include <map>
#include <stdexcept>

namespace aw::bench {

namespace {

using namespace core::EntryCode;

// Small enough to generate many times: 3 + 9 + 27 = 39 chapters, 27 * 4 = 108 features and 108 * 3
// = 324 values, 471 catalog rows in all. The seed is the one thing callers vary here; they change
// other options on the returned copy.
GeneratorOptions smallOptions(quint32 seed = 1) {
    GeneratorOptions o;
    o.chapterLevels = 3;
    o.chaptersPerLevel = 3;
    o.featuresPerChapter = 4;
    o.valuesPerFeature = 3;
    o.vendorProfiles = 3;
    o.requirementProfiles = 2;
    o.seed = seed;
    return o;
}

// The count a query gives; the values are bound to ?1, ?2, ... in order.
long long count(store::Database& db, const char* sql, std::initializer_list<int> values = {}) {
    store::Statement st = db.prepare(sql);
    int position = 0;
    for (int value : values) {
        // Incremented before use, because SQL parameters are numbered from 1.
        st.bind(++position, value);
    }
    // A missing row gives -1, which no real count can equal, so the comparison fails instead of
    // passing as 0.
    return st.step() ? st.toInt(0) : -1;
}

long long profileCount(store::Database& db, int profileType) {
    store::Statement st = db.prepare("SELECT count(*) FROM AnbieterBezeichnung WHERE AnbTyp=?1");
    st.bind(1, profileType);
    return st.step() ? st.toInt(0) : -1;
}

// A digest of every column of every row of a table, in key order.
QByteArray tableDigest(store::Database& db, const char* sql) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    store::Statement st = db.prepare(sql);
    while (st.step()) {
        for (int c = 0; c < st.columnCount(); ++c) {
            // NULL gets a text of its own, so that it does not hash like an empty string.
            hash.addData((st.isNull(c) ? QStringLiteral("<null>") : st.text(c)).toUtf8());
            // Without a mark after each column, "ab" next to "c" would give the same digest as "a"
            // next to "bc". The mark after each row does the same for row ends.
            hash.addData(QByteArrayView("\x1f"));
        }
        hash.addData(QByteArrayView("\x1e"));
    }
    return hash.result().toHex();
}

// One digest per area of the project, so that a failing comparison tells which area differs.
struct ProjectDigest {
    std::array<long long, 4> checksum{};
    QByteArray catalog;
    QByteArray requirements;
    QByteArray performance;
    QByteArray parameters;
};

// Each query sorts by key, since the digest depends on row order and SQL promises none without
// ORDER BY. Areas made of two tables simply join the two hex digests.
ProjectDigest digestOf(const QString& path) {
    auto db = store::Database::open(path, false, true);
    ProjectDigest d;
    d.checksum = store::catalogChecksum(*db);
    d.catalog = tableDigest(*db, "SELECT * FROM Katalog ORDER BY KeyKatalog");
    d.requirements = tableDigest(*db, "SELECT * FROM AnforderungBezeichnung ORDER BY 1") +
                     tableDigest(*db, "SELECT * FROM Anforderung ORDER BY 1");
    d.performance = tableDigest(*db, "SELECT * FROM AnbieterBezeichnung ORDER BY 1") +
                    tableDigest(*db, "SELECT * FROM Anbieter ORDER BY 1");
    d.parameters = tableDigest(*db, "SELECT * FROM ProjektParameter ORDER BY 1");
    return d;
}

// One catalog row without its key. A parent of 0 means the entry is at the top, and positions
// count from 0 among siblings.
struct Entry {
    qint64 parent = 0;
    int position = 0;
    int type = 0;
    QString text;
};

// Loads the whole catalog by key, so that a test can climb from an entry to its parents without a
// query per step.
std::map<qint64, Entry> entriesOf(store::Database& db) {
    std::map<qint64, Entry> entries;
    store::Statement st =
        db.prepare("SELECT KeyKatalog, ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung FROM Katalog");
    while (st.step()) {
        entries[st.toInt(0)] = {st.toInt(1), static_cast<int>(st.toInt(2)), static_cast<int>(st.toInt(3)),
                                st.text(4)};
    }
    return entries;
}

class GeneratorTest : public test::AppFixture {
protected:
    QString generate(const QString& name, const GeneratorOptions& options) {
        return generateProject(env.path(QStringLiteral("Projekte")), name, options);
    }
};

} // namespace

TEST_F(GeneratorTest, countsRowsOfTheShape) {
    GeneratorOptions o;
    o.chapterLevels = 3;
    o.chaptersPerLevel = 10;
    o.featuresPerChapter = 12;
    o.valuesPerFeature = 3;
    // Ten chapters per level over three levels make 10 + 100 + 1000 = 1110. Only the 1000 lowest
    // hold features, 12 each, and every feature has 3 values: 1110 + 12000 + 36000 = 49110 rows.
    const CatalogSize size = catalogSize(o);
    EXPECT_EQ(size.chapters, 1110);
    EXPECT_EQ(size.features, 12000);
    EXPECT_EQ(size.values, 36000);
    EXPECT_EQ(catalogRowCount(o), 49110);

    // The target is met approximately: whole chapters and features cannot hit every number, and
    // 50268 is 268 away. The number of levels stays at its default while the fit changes the other
    // sizes.
    const GeneratorOptions fitted = optionsForRowTarget(50000);
    EXPECT_EQ(fitted.chapterLevels, GeneratorOptions().chapterLevels);
    EXPECT_LT(std::abs(catalogRowCount(fitted) - 50000), 1000);
    EXPECT_GE(fitted.featuresPerChapter, 5);
    EXPECT_LE(fitted.featuresPerChapter, 20);
    EXPECT_EQ(catalogRowCount(fitted), 50268);
    // A target below the smallest shape still gives a complete tree, here 7 rows.
    EXPECT_EQ(catalogRowCount(optionsForRowTarget(1)), 3 + 1 + 3);
}

TEST_F(GeneratorTest, writesTheRowsItCounts) {
    const GeneratorOptions o = smallOptions();
    const QString path = generate(QStringLiteral("a.awx"), o);
    EXPECT_EQ(path, env.path(QStringLiteral("Projekte/a.awx")));
    auto db = store::Database::open(path, false, true);
    const CatalogSize size = catalogSize(o);
    // Relies on the order of the type codes: chapters lie below IncrementalFeature, and the
    // feature types fill the range from there to StandardFeature.
    EXPECT_EQ(count(*db, "SELECT count(*) FROM Katalog WHERE KatTyp<?1", {IncrementalFeature}),
              size.chapters);
    EXPECT_EQ(count(*db, "SELECT count(*) FROM Katalog WHERE KatTyp BETWEEN ?1 AND ?2",
                    {IncrementalFeature, StandardFeature}),
              size.features);
    EXPECT_EQ(count(*db, "SELECT count(*) FROM Katalog WHERE KatTyp IN (?1, ?2)", {TextValue, RatedValue}),
              size.values);
    // Equals the sum of the three counts above, so no row of another type can hide in the catalog.
    EXPECT_EQ(count(*db, "SELECT count(*) FROM Katalog"), catalogRowCount(o));
    EXPECT_EQ(count(*db, "SELECT count(*) FROM AnforderungBezeichnung"), 2);
    // Three vendors and two actual states make 5 performance profiles, the factor used for the
    // Anbieter rows below: 5 * 324 = 1620.
    EXPECT_EQ(profileCount(*db, core::VendorProfile), 3);
    EXPECT_EQ(profileCount(*db, core::ActualStateSystem), 1);
    EXPECT_EQ(profileCount(*db, core::ActualStateOrganisation), 1);
    // Every performance profile answers every value once.
    EXPECT_EQ(count(*db, "SELECT count(*) FROM Anbieter"), 5 * size.values);
    // The options leave the rating system alone, so this is the default written into the project.
    EXPECT_EQ(store::readParameter(*db, false, core::ProjectParameter::RatingSystem), QStringLiteral("2"));
    EXPECT_EQ(store::readParameter(*db, false, core::ProjectParameter::ProjectMark), QStringLiteral("1"));
}

// Compares rows and not file bytes, so file layout does not matter. Anything taken from the clock,
// the file name or an unseeded random source and stored in these tables would break the equality.
TEST_F(GeneratorTest, sameSeedGivesTheSameProject) {
    const ProjectDigest a = digestOf(generate(QStringLiteral("a.awx"), smallOptions(7)));
    const ProjectDigest b = digestOf(generate(QStringLiteral("b.awx"), smallOptions(7)));
    EXPECT_EQ(a.checksum, b.checksum);
    EXPECT_EQ(a.catalog, b.catalog);
    EXPECT_EQ(a.requirements, b.requirements);
    EXPECT_EQ(a.performance, b.performance);
    EXPECT_EQ(a.parameters, b.parameters);
}

// Both projects have the same shape, so the differences must come from the generated content. The
// parameters are left out because the seed need not show there.
TEST_F(GeneratorTest, otherSeedGivesOtherValues) {
    const ProjectDigest a = digestOf(generate(QStringLiteral("a.awx"), smallOptions(1)));
    const ProjectDigest b = digestOf(generate(QStringLiteral("b.awx"), smallOptions(2)));
    EXPECT_NE(a.catalog, b.catalog);
    EXPECT_NE(a.requirements, b.requirements);
    EXPECT_NE(a.performance, b.performance);
}

TEST_F(GeneratorTest, everyFeatureHasValuesAndValuesHaveNoChildren) {
    for (int values : {1, 2, 4}) {
        GeneratorOptions o = smallOptions();
        // With 1 value per feature, that single value is also the first one, so the last check of
        // this loop then demands that all values are rated.
        o.valuesPerFeature = values;
        auto db = store::Database::open(generate(QStringLiteral("v%1.awx").arg(values), o), false, true);
        // Counts features for which no value row exists. The expected 0 means that none is left
        // empty.
        EXPECT_EQ(
            count(*db,
                  "SELECT count(*) FROM Katalog f WHERE f.KatTyp BETWEEN ?1 AND ?2 AND NOT EXISTS "
                  "(SELECT 1 FROM Katalog v WHERE v.ToKeyKatalog=f.KeyKatalog AND v.KatTyp IN (?3, ?4))",
                  {IncrementalFeature, StandardFeature, TextValue, RatedValue}),
            0);
        EXPECT_EQ(count(*db,
                        "SELECT count(*) FROM Katalog c JOIN Katalog p ON c.ToKeyKatalog=p.KeyKatalog "
                        "WHERE p.KatTyp IN (?1, ?2)",
                        {TextValue, RatedValue}),
                  0);
        // A feature's children are values only.
        EXPECT_EQ(count(*db,
                        "SELECT count(*) FROM Katalog c JOIN Katalog p ON c.ToKeyKatalog=p.KeyKatalog "
                        "WHERE p.KatTyp BETWEEN ?1 AND ?2 AND c.KatTyp NOT IN (?3, ?4)",
                        {IncrementalFeature, StandardFeature, TextValue, RatedValue}),
                  0);
        // The first value of every feature is rated.
        EXPECT_EQ(
            count(*db, "SELECT count(*) FROM Katalog WHERE KatTyp=?1 AND KatReihenfolge=0", {TextValue}), 0);
    }
}

TEST_F(GeneratorTest, chapterDepthAndNumbersFollowTheOptions) {
    // With 2 chapters per level, a depth of 2 gives 2 + 4 = 6 chapters, 4 * 3 = 12 features and 12
    // values; a depth of 5 gives 62, 96 and 96.
    for (int levels = 1; levels <= 5; ++levels) {
        GeneratorOptions o;
        o.chapterLevels = levels;
        o.chaptersPerLevel = 2;
        o.featuresPerChapter = 3;
        o.valuesPerFeature = 1;
        // Profiles play no part in this test, so none are written and the five projects hold
        // little beyond the catalog.
        o.vendorProfiles = 0;
        o.requirementProfiles = 0;
        o.actualStateProfiles = false;
        auto db = store::Database::open(generate(QStringLiteral("e%1.awx").arg(levels), o), false, true);
        const std::map<qint64, Entry> entries = entriesOf(*db);
        ASSERT_EQ(static_cast<qint64>(entries.size()), catalogRowCount(o));
        int features = 0;
        for (const auto& [key, e] : entries) {
            // Values carry no number, so having a text is all that is asked of them.
            if (core::isValueCode(e.type)) {
                EXPECT_FALSE(e.text.isEmpty());
                continue;
            }
            // The number the entry's path gives, e.g. "2.1.3. ".
            QString number;
            int chapterLevels = 0;
            bool underChapterTypeChange = false;
            // Climbs from the entry to the top and puts each position in front of what is there.
            // For positions 1, 0, 2 from the top down, the steps give "3.", "1.3." and "2.1.3.". A
            // parent key that does not exist makes at() throw and the test fail.
            for (qint64 k = key; k != 0;) {
                const Entry& step = entries.at(k);
                number = QString::number(step.position + 1) + QLatin1Char('.') + number;
                if (core::isChapterCode(step.type)) {
                    ++chapterLevels;
                    // Looks at ancestors only, hence k != key, and only when the entry is itself a
                    // chapter. A rated chapter somewhere below an unrated one, or the reverse,
                    // sets the flag.
                    underChapterTypeChange |= k != key && core::isChapterCode(e.type) && step.type != e.type;
                }
                k = step.parent;
            }
            EXPECT_TRUE(e.text.startsWith(number + QLatin1Char(' '))) << qPrintable(e.text);
            EXPECT_FALSE(underChapterTypeChange) << "chapter type differs from its parent's";
            if (core::isFeatureCode(e.type)) {
                ++features;
                // The climb counts the chapters above the feature, so equality means that features
                // hang at the deepest level and nowhere higher.
                EXPECT_EQ(chapterLevels, levels) << qPrintable(e.text);
                EXPECT_LT(entries.at(e.parent).type, IncrementalFeature);
            } else if (e.parent == 0) {
                EXPECT_EQ(chapterLevels, 1);
            }
        }
        EXPECT_EQ(features, catalogSize(o).features);
        // Upper chapters hold chapters, the lowest ones features.
        EXPECT_EQ(count(*db, "SELECT count(*) FROM Katalog WHERE ToKeyKatalog=0 AND KatTyp>=?1",
                        {IncrementalFeature}),
                  0);
    }
}

TEST_F(GeneratorTest, typeCountsArePlausible) {
    GeneratorOptions o = smallOptions();
    o.chaptersPerLevel = 4;
    o.featuresPerChapter = 6;
    auto db = store::Database::open(generate(QStringLiteral("t.awx"), o), false, true);
    std::map<int, long long> types;
    store::Statement st = db->prepare("SELECT KatTyp, count(*) FROM Katalog GROUP BY KatTyp");
    while (st.step()) {
        types[static_cast<int>(st.toInt(0))] = st.toInt(1);
    }
    const CatalogSize size = catalogSize(o);
    // Two chapter, four feature and two value types. The size must be read before the lookups
    // below, because operator[] adds a zero entry for a type that is missing.
    EXPECT_EQ(types.size(), 8u);
    EXPECT_EQ(types[RatedChapter] + types[UnratedChapter], size.chapters);
    // These are proportions and not exact counts, which leaves room for the random draw. The shape
    // is larger than in the other tests, 84 chapters and 384 features, so that each type has
    // enough chances to occur.
    EXPECT_GT(types[RatedChapter], types[UnratedChapter]);
    EXPECT_GT(types[UnratedChapter], 0);
    for (int t : {IncrementalFeature, YesNoFeature, AlternativeFeature, StandardFeature}) {
        EXPECT_GT(types[t], 0) << t;
    }
    EXPECT_GT(types[StandardFeature], types[IncrementalFeature]);
    EXPECT_GT(types[RatedValue], 2 * types[TextValue]);
    EXPECT_GT(types[TextValue], 0);

    // Requirement weights 0..4 on rated values; text values and non-evaluated chapters stay out.
    store::Statement w =
        db->prepare("SELECT AnfBewertung, count(*) FROM Anforderung a JOIN Katalog k "
                    "ON a.ToKeyKatalog=k.KeyKatalog WHERE k.KatTyp=?1 GROUP BY AnfBewertung");
    w.bind(1, RatedValue);
    std::map<QString, long long> weights;
    while (w.step()) {
        weights[w.text(0)] = w.toInt(1);
    }
    // Read before the lookups for the same reason as the type count. The keys are the stored texts
    // "0" to "4".
    EXPECT_EQ(weights.size(), 5u);
    EXPECT_GT(weights[QStringLiteral("4")], 0);
    EXPECT_LT(weights[QStringLiteral("4")], weights[QStringLiteral("2")]);
    EXPECT_EQ(count(*db,
                    "SELECT count(*) FROM Anforderung a JOIN Katalog k ON a.ToKeyKatalog=k.KeyKatalog "
                    "WHERE k.KatTyp=?1 AND a.AnfBewertung<>'0'",
                    {TextValue}),
              0);
    // Each of the two requirement profiles has one row per value, text values included, as long as
    // the value's feature sits in a rated chapter. The two joins climb from value to feature to
    // chapter to find that out.
    EXPECT_EQ(
        count(*db, "SELECT count(*) FROM Anforderung"),
        2 * count(*db,
                  "SELECT count(*) FROM Katalog v JOIN Katalog f ON v.ToKeyKatalog=f.KeyKatalog "
                  "JOIN Katalog c ON f.ToKeyKatalog=c.KeyKatalog WHERE v.KatTyp IN (?1, ?2) AND c.KatTyp=?3",
                  {TextValue, RatedValue, RatedChapter}));

    // Some explanations carry links in the memo format: explanation, an empty item, then pairs.
    store::Statement m = db->prepare("SELECT KatMemo FROM Katalog WHERE KatMemo<>''");
    int memos = 0;
    int withLinks = 0;
    while (m.step()) {
        ++memos;
        const QStringList items = m.text(0).split(QStringLiteral("[<TR>]"));
        if (items.size() > 1) {
            ++withLinks;
            EXPECT_TRUE(items[1].isEmpty());
            // One link gives explanation, empty item and a pair, 4 items; two links give 6. An odd
            // count would mean half a pair.
            EXPECT_EQ(items.size() % 2, 0);
            EXPECT_FALSE(items.last().isEmpty());
        }
    }
    EXPECT_GT(memos, 0);
    EXPECT_GT(withLinks, 0);
}

TEST_F(GeneratorTest, performanceValuesFitTheRowRatingSystem) {
    // The number of levels per rating system, indexed by its number: system 4 allows 0 to 5,
    // system 5 allows 0 to 4. System 0 is rated in points and takes its own branch below.
    static constexpr int levels[] = {1, 2, 3, 4, 6, 5};
    for (int system = 0; system <= 5; ++system) {
        GeneratorOptions o = smallOptions(static_cast<quint32>(10 + system));
        o.ratingSystem = system;
        const QString path = generate(QStringLiteral("s%1.awx").arg(system), o);
        auto db = store::Database::open(path, false, true);
        EXPECT_EQ(store::readParameter(*db, false, core::ProjectParameter::RatingSystem),
                  QString::number(system));
        // One row per answer, with the type of the feature, the type of the value and the answer
        // itself. What is allowed depends on all three and on the rating system.
        store::Statement st = db->prepare("SELECT f.KatTyp, v.KatTyp, a.AnbBewertung FROM Anbieter a "
                                          "JOIN Katalog v ON a.ToKeyKatalog=v.KeyKatalog "
                                          "JOIN Katalog f ON v.ToKeyKatalog=f.KeyKatalog");
        std::map<QString, int> yesNo;
        int rows = 0;
        while (st.step()) {
            ++rows;
            const int featureType = static_cast<int>(st.toInt(0));
            const QString value = st.text(2);
            if (st.toInt(1) == TextValue) {
                EXPECT_EQ(value, QStringLiteral("0"));
            } else if (featureType != StandardFeature) {
                // Features other than the standard ones are answered by yes or no under every
                // rating system. "0" is the yes, as the last query of this loop also assumes.
                EXPECT_TRUE(value == QLatin1String("0") || value == QLatin1String("1")) << qPrintable(value);
                ++yesNo[value];
            } else if (system == 0) {
                bool ok = false;
                // Points are read with core::toNumber because the stored text must not contain a
                // decimal point.
                const double points = core::toNumber(value, &ok);
                EXPECT_TRUE(ok) << qPrintable(value);
                EXPECT_FALSE(value.contains(QLatin1Char('.'))) << qPrintable(value);
                EXPECT_GE(points, 0);
                EXPECT_LE(points, 10);
            } else {
                bool ok = false;
                const int level = value.toInt(&ok);
                EXPECT_TRUE(ok) << qPrintable(value);
                EXPECT_GE(level, 0);
                EXPECT_LT(level, levels[system]) << system;
            }
        }
        EXPECT_EQ(rows, 5 * catalogSize(o).values);
        // Guards against a generator that gives the same answer everywhere, which the range checks
        // above would accept.
        EXPECT_GT(yesNo[QStringLiteral("0")], 0);
        EXPECT_GT(yesNo[QStringLiteral("1")], 0);
        // An alternative feature has at most one "Ja" per profile.
        EXPECT_EQ(count(*db,
                        "SELECT count(*) FROM (SELECT a.ToKeyAnbieterBez, f.KeyKatalog FROM Anbieter a "
                        "JOIN Katalog v ON a.ToKeyKatalog=v.KeyKatalog JOIN Katalog f ON "
                        "v.ToKeyKatalog=f.KeyKatalog WHERE f.KatTyp=?1 AND v.KatTyp=?2 AND "
                        "a.AnbBewertung='0' GROUP BY 1, 2 HAVING count(*)>1)",
                        {AlternativeFeature, RatedValue}),
                  0);
    }
}

TEST_F(GeneratorTest, smallProjectOpensWithoutMessage) {
    openParameters();
    GeneratorOptions o;
    o.chapterLevels = 2;
    o.chaptersPerLevel = 2;
    o.featuresPerChapter = 3;
    o.valuesPerFeature = 2;
    // The project is opened the way the program does it, through the session, so that any message
    // or error dialog would be recorded by the fixture.
    session.project.path = generate(QStringLiteral("klein.awx"), o);
    EXPECT_EQ(session::KatalogOeffnen(session), 0);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(session.project.ratingSystem, 2);
    // 2 + 4 = 6 chapters, 4 * 3 = 12 features and 12 * 2 = 24 values.
    EXPECT_EQ(count(session.projectDb(), "SELECT count(*) FROM Katalog"), 6 + 12 + 24);
}

TEST_F(GeneratorTest, refusesAnExistingFileAndBadOptions) {
    const QString path = generate(QStringLiteral("a.awx"), smallOptions());
    const qint64 sizeBefore = QFileInfo(path).size();
    try {
        // Uses another seed, so that overwriting the file would really change its content. The
        // exception is caught by hand because its number is checked too.
        generate(QStringLiteral("a.awx"), smallOptions(3));
        FAIL() << "an existing project was replaced";
    } catch (const aw::Error& e) {
        EXPECT_EQ(e.number(), errnum::TargetExists);
    }
    EXPECT_EQ(QFileInfo(path).size(), sizeBefore);

    GeneratorOptions deep = smallOptions();
    // One more than the deepest shape, 5, that the depth test generates.
    deep.chapterLevels = 6;
    EXPECT_THROW(generate(QStringLiteral("b.awx"), deep), std::invalid_argument);
    GeneratorOptions empty = smallOptions();
    empty.valuesPerFeature = 0;
    EXPECT_THROW(generate(QStringLiteral("b.awx"), empty), std::invalid_argument);
    // Neither refusal may leave a file behind, or a later attempt under that name would fail
    // because the target exists.
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("Projekte/b.awx"))));

    GeneratorOptions noTemplate = smallOptions();
    // Unlike bad options, a missing template is reported as aw::Error, and again no target file
    // may remain.
    noTemplate.templatePath = env.path(QStringLiteral("fehlt.awx"));
    EXPECT_THROW(generate(QStringLiteral("c.awx"), noTemplate), aw::Error);
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("Projekte/c.awx"))));
}

} // namespace aw::bench

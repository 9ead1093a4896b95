/*
 * Copies the installed demo project into the test folder, opens it, and checks that its data keeps
 * the rules the program relies on. The fixture constructor does the copying and opening, and the
 * tests check opened before they look at the data. Two views of the project are compared: the
 * catalogue rows held by the workspace, and profile values read from the project database by SQL.
 * The catalogue key joins them, so a value row is looked up in a profile's hash by its key. Parent
 * links between rows give an entry's depth, its top chapter and the rating system of its answers.
 */
#include "AppFixture.h"
#include "catalog/Memo.h"
#include "core/EntryCodes.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "core/ProfileTypes.h"
#include "session/ProjectOpener.h"
#include "store/Parameters.h"
#include "store/Pictures.h"
#include "workspace/CatalogText.h"
#include "workspace/Workspace.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>

#include <map>
#include <memory>

namespace aw::store {

namespace {

using namespace core::EntryCode;

// One heading row of a requirement or performance profile. The requirement query selects a
// constant 0 for typ, so typ tells profiles apart only among the performance profiles.
struct Profile {
    qint64 key = 0;
    QString name;
    int typ = 0;
};

// The demo project of the installation data, copied and opened as the first start opens it.
class DemoProjectTest : public test::AppFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so each one copies and opens the
    // project again. An ASSERT cannot be used in a constructor, so the result is kept in opened
    // and checked at the start of the tests.
    DemoProjectTest() {
        openParameters();
        const QString folder = env.path(QStringLiteral("Dokumente/Auswahlwerk"));
        QDir().mkpath(folder);
        path = folder + QStringLiteral("/Demo-Auswahl.awx");
        QFile::copy(test::TestEnvironment::shareFolder() + QStringLiteral("/Demo-Auswahl.awx"), path);
        // QFile::copy carries over the permissions of the source, so a read-only installed file
        // would give a read-only copy. Setting the owner's write bit makes the project writable in
        // any case.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                   QFile::ReadOther);
        // The workspace is built on the session before the opening call, which is given only the
        // session. The rows indexed below are read from this workspace.
        workspace = std::make_unique<workspace::Workspace>(session);
        session.project.path = path;
        opened = KatalogOeffnen(session);
        // After a failed opening the index stays empty and parent lookups would find nothing,
        // which is why the tests stop when opened is not 0.
        if (opened == 0) {
            for (const workspace::KatalogRow& row : workspace->catalog.catalogText()) {
                rows.insert(row.key, row);
            }
        }
    }

    const std::vector<workspace::KatalogRow>& catalog() const { return workspace->catalog.catalogText(); }

    // Chapters above an entry: 0 for a top-level chapter.
    int depth(const workspace::KatalogRow& row) const {
        int d = 0;
        // Follows the parent keys until 0. For a feature in a sub-chapter, the first pass counts
        // the sub-chapter, the second its chapter, and the chapter's parent 0 ends the loop with
        // 2. The links must end at 0, because a cycle would never leave the loop.
        for (qint64 parent = row.parent; parent != 0; parent = rows.value(parent).parent) {
            ++d;
        }
        return d;
    }

    // Only the type of the topmost chapter decides, so the row's own type matters just when the
    // row has no parent.
    bool evaluated(const workspace::KatalogRow& row) const {
        workspace::KatalogRow top = row;
        while (top.parent != 0) {
            top = rows.value(top.parent);
        }
        return top.typ == RatedChapter;
    }

    // The query must deliver key, name and type in this column order, because the columns are read
    // by position.
    QList<Profile> profiles(const char* sql) {
        QList<Profile> result;
        Statement st = session.projectDb().prepare(sql);
        while (st.step()) {
            result << Profile{st.toInt(0), st.text(1), static_cast<int>(st.toInt(2))};
        }
        return result;
    }

    // Stored values of one profile by checklist key.
    QHash<qint64, QString> values(const char* table, const char* profileColumn, const char* valueColumn,
                                  qint64 profile) {
        // SQL parameters can stand for values but not for table or column names, so the names are
        // joined into the text. They come from the literals in the two wrappers below, while the
        // profile key is bound.
        const std::string sql = std::string("SELECT ToKeyKatalog, ") + valueColumn + " FROM " + table +
                                " WHERE " + profileColumn + "=?1";
        Statement st = session.projectDb().prepare(sql);
        st.bind(1, profile);
        QHash<qint64, QString> result;
        while (st.step()) {
            // Should a checklist key occur twice for a profile, the later row replaces the earlier
            // one.
            result.insert(st.toInt(0), st.text(1));
        }
        return result;
    }

    QHash<qint64, QString> requirementValues(qint64 profile) {
        return values("Anforderung", "ToKeyAnforderungBez", "AnfBewertung", profile);
    }
    QHash<qint64, QString> performanceValues(qint64 profile) {
        return values("Anbieter", "ToKeyAnbieterBez", "AnbBewertung", profile);
    }

    // The order by key matters: the knock-out test takes the front of this list as the first
    // requirement profile.
    QList<Profile> requirementProfiles() {
        return profiles("SELECT KeyAnforderungBez, AnfBezeichnung, 0 FROM AnforderungBezeichnung "
                        "ORDER BY KeyAnforderungBez");
    }
    QList<Profile> performanceProfiles() {
        return profiles("SELECT KeyAnbieterBez, AnbBezeichnung, AnbTyp FROM AnbieterBezeichnung "
                        "ORDER BY KeyAnbieterBez");
    }

    // The rating system a value is answered in: ja / nein below incremental, yes/no and
    // alternative features, else the project's.
    int rowSystem(const workspace::KatalogRow& value) const {
        // Expects a value row, whose parent is the feature. A value under a yes/no feature gives
        // system 1, one under a standard feature the project's system, which is 4 in the demo.
        // Passing a feature would look at its chapter's type instead.
        const int feature = rows.value(value.parent).typ;
        return feature == IncrementalFeature || feature == YesNoFeature || feature == AlternativeFeature
                   ? 1
                   : session.ratings.projectSystem();
    }

    QString path;
    // Shares its name with the namespace. This works because the lookup of a name before ::
    // ignores variables. As a member of the derived class it is destroyed before the session in
    // the base class, which it was built on.
    std::unique_ptr<workspace::Workspace> workspace;
    // 0 after a successful opening; -1 until KatalogOeffnen has returned.
    int opened = -1;
    // Copies of the catalogue rows by key, taken once after opening, so that parent links can be
    // followed without searching the list.
    QHash<qint64, workspace::KatalogRow> rows;
};

} // namespace

TEST_F(DemoProjectTest, opensWithoutAnyMessage) {
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(ui.shown.isEmpty()) << ui.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(session.ratings.projectSystem(), 4);
    EXPECT_FALSE(ReadProjektParameter(session, core::ProjectParameter::ProjectName).trimmed().isEmpty());
    EXPECT_FALSE(ReadProjektParameter(session, core::ProjectParameter::Title).trimmed().isEmpty());
    EXPECT_FALSE(ReadProjektParameter(session, core::ProjectParameter::Subtitle).trimmed().isEmpty());
    // The contact keys form one unbroken range with both ends included, so each key in it must
    // have a text that is more than blanks.
    for (long key = core::ProjectParameter::FirstContact; key <= core::ProjectParameter::LastContact; ++key) {
        EXPECT_FALSE(ReadProjektParameter(session, key).trimmed().isEmpty()) << key;
    }
}

TEST_F(DemoProjectTest, checklistHasTwoChapterLevelsAndEveryEntryType) {
    ASSERT_EQ(opened, 0);
    std::map<int, int> types;
    int topChapters = 0;
    int features = 0;
    for (const workspace::KatalogRow& row : catalog()) {
        ++types[row.typ];
        // The range checks rest on the order of the type constants: chapters up to UnratedChapter,
        // then IncrementalFeature to StandardFeature, then the values. A new type placed between
        // them would change which branch a row takes.
        if (row.typ <= UnratedChapter) {
            EXPECT_LE(depth(row), 1) << row.text.toStdString();
            topChapters += row.parent == 0 ? 1 : 0;
            if (depth(row) == 1) {
                EXPECT_EQ(row.typ, rows.value(row.parent).typ) << "sub-chapter keeps its chapter's type";
            }
        } else if (row.typ >= IncrementalFeature && row.typ <= StandardFeature) {
            ++features;
            // Depth 2 means that a feature sits in a sub-chapter and not directly in a top-level
            // chapter.
            EXPECT_EQ(depth(row), 2) << row.text.toStdString();
        } else {
            EXPECT_TRUE(row.typ == TextValue || row.typ == RatedValue) << row.typ;
            const int parentType = rows.value(row.parent).typ;
            EXPECT_TRUE(parentType >= IncrementalFeature && parentType <= StandardFeature)
                << row.text.toStdString();
        }
    }
    EXPECT_GE(topChapters, 8);
    EXPECT_GE(features, 60);
    for (int typ : {RatedChapter, IncrementalFeature, YesNoFeature, AlternativeFeature, StandardFeature,
                    TextValue, RatedValue}) {
        // Indexing the map with a type that never occurred creates a count of 0, so a missing type
        // fails here.
        EXPECT_GT(types[typ], 0) << typ;
    }
    EXPECT_GE(types[TextValue], 5);
    EXPECT_EQ(workspace->catalog.featureCount(), features);
}

TEST_F(DemoProjectTest, chaptersAndFeaturesCarryTheirHierarchicalNumbers) {
    ASSERT_EQ(opened, 0);
    for (const workspace::KatalogRow& row : catalog()) {
        // Value rows carry no hierarchical number, so only chapters and features are compared.
        if (row.typ >= TextValue) {
            continue;
        }
        QString parentNumber;
        if (row.parent != 0) {
            QString parentText = rows.value(row.parent).text;
            parentNumber = workspace::strExtractHier(parentText);
        }
        // Setting the number again must leave the text unchanged. This holds only if the number
        // already in the text matches the parent's number and the row's order.
        EXPECT_EQ(row.text, workspace::strSetNumber(parentNumber, row.text, static_cast<long>(row.order)));
    }
    EXPECT_EQ(catalog().front().text, QStringLiteral("1. Kontaktverwaltung"));
}

TEST_F(DemoProjectTest, explanationsAndLinksSitWhereTheProgramKeepsThem) {
    ASSERT_EQ(opened, 0);
    int explanations = 0;
    int links = 0;
    for (const workspace::KatalogRow& row : catalog()) {
        const QString explanation = catalog::memoExplanation(row.memo);
        const QList<catalog::Link> rowLinks = catalog::memoLinks(row.memo);
        const bool feature = row.typ >= IncrementalFeature && row.typ <= StandardFeature;
        // Links may sit on features and on second-level chapters, explanations on features alone.
        // Top-level chapters and values must have neither.
        const bool lowestChapter = row.typ <= UnratedChapter && depth(row) == 1;
        if (!feature) {
            EXPECT_TRUE(explanation.isEmpty()) << row.text.toStdString();
        }
        if (!feature && !lowestChapter) {
            EXPECT_TRUE(rowLinks.isEmpty()) << row.text.toStdString();
        }
        for (const catalog::Link& link : rowLinks) {
            EXPECT_FALSE(link.description.isEmpty());
            EXPECT_FALSE(link.target.isEmpty());
        }
        explanations += explanation.isEmpty() ? 0 : 1;
        links += static_cast<int>(rowLinks.size());
    }
    EXPECT_GE(explanations, 5);
    EXPECT_GE(links, 3);
}

TEST_F(DemoProjectTest, requirementProfilesWeighEveryRatedValueOfEvaluatedChapters) {
    ASSERT_EQ(opened, 0);
    const QList<Profile> profiles = requirementProfiles();
    ASSERT_EQ(profiles.size(), 2);
    for (const Profile& profile : profiles) {
        const QHash<qint64, QString> weights = requirementValues(profile.key);
        QSet<QString> used;
        for (const workspace::KatalogRow& row : catalog()) {
            if (row.typ != RatedValue) {
                continue;
            }
            // Values under unrated chapters must have no stored weight at all; even a stored "0"
            // would fail.
            if (!evaluated(row)) {
                EXPECT_FALSE(weights.contains(row.key)) << row.text.toStdString();
                continue;
            }
            ASSERT_TRUE(weights.contains(row.key))
                << profile.name.toStdString() << ": " << row.text.toStdString();
            const QString weight = weights.value(row.key);
            // The comparison is by text, so the length check is needed: "10" also sorts between
            // "0" and "4" and would pass without it.
            EXPECT_TRUE(weight.size() == 1 && weight >= QLatin1String("0") && weight <= QLatin1String("4"))
                << weight.toStdString();
            used << weight;
        }
        // Weight "4" marks a knock-out criterion, and the knock-out test below needs some in the
        // first profile.
        EXPECT_TRUE(used.contains(QStringLiteral("4"))) << profile.name.toStdString();
    }
}

TEST_F(DemoProjectTest, everyPerformanceProfileAnswersEveryRatedValue) {
    ASSERT_EQ(opened, 0);
    const QList<Profile> profiles = performanceProfiles();
    int vendors = 0;
    QSet<int> actualStates;
    for (const Profile& profile : profiles) {
        if (profile.typ == core::VendorProfile) {
            ++vendors;
        } else {
            actualStates << profile.typ;
        }
        const QHash<qint64, QString> answers = performanceValues(profile.key);
        // Unlike the weights, answers are required under unrated chapters too, so evaluated() is
        // not asked here.
        for (const workspace::KatalogRow& row : catalog()) {
            if (row.typ != RatedValue) {
                continue;
            }
            ASSERT_TRUE(answers.contains(row.key))
                << profile.name.toStdString() << ": " << row.text.toStdString();
            // toInt returns 0 for text that is not a number, and 0 is also a valid level. The flag
            // tells the two apart.
            bool number = false;
            const int level = answers.value(row.key).toInt(&number);
            EXPECT_TRUE(number);
            EXPECT_GE(level, 0);
            // Levels count from 0, so the highest valid one is levelCount - 1 of the system that
            // applies to this row.
            EXPECT_LT(level, session.ratings.system(rowSystem(row)).levelCount) << row.text.toStdString();
        }
    }
    EXPECT_EQ(vendors, 5);
    // With seven profiles and five vendors, two are left. As the set must hold both actual-state
    // types, each occurs exactly once.
    EXPECT_EQ(actualStates, (QSet<int>{core::ActualStateOrganisation, core::ActualStateSystem}));
    EXPECT_EQ(profiles.size(), 7);
}

TEST_F(DemoProjectTest, answersKeepTheRulesOfIncrementalAndAlternativeFeatures) {
    ASSERT_EQ(opened, 0);
    for (const Profile& profile : performanceProfiles()) {
        const QHash<qint64, QString> answers = performanceValues(profile.key);
        for (const workspace::KatalogRow& feature : catalog()) {
            if (feature.typ != IncrementalFeature && feature.typ != AlternativeFeature) {
                continue;
            }
            int yes = 0;
            bool noSeen = false;
            // Relies on the catalogue listing the values of a feature in their order, because the
            // incremental rule depends on which value comes first.
            for (const workspace::KatalogRow& value : catalog()) {
                if (value.parent != feature.key || value.typ != RatedValue) {
                    continue;
                }
                // Level 0 is the yes of the yes/no system. A value without a stored answer reads
                // as empty text and counts as no.
                const bool isYes = answers.value(value.key) == QLatin1String("0");
                if (feature.typ == IncrementalFeature) {
                    // The yes answers must form an unbroken run from the first value: yes, yes, no
                    // passes, while yes, no, yes fails at the third. noSeen is updated only
                    // afterwards, so it speaks of earlier values.
                    EXPECT_FALSE(isYes && noSeen)
                        << profile.name.toStdString() << ": " << value.text.toStdString();
                }
                noSeen = noSeen || !isYes;
                yes += isYes ? 1 : 0;
            }
            if (feature.typ == AlternativeFeature) {
                // One yes at most; an alternative feature with no yes at all is also accepted.
                EXPECT_LE(yes, 1) << profile.name.toStdString() << ": " << feature.text.toStdString();
            }
        }
    }
}

TEST_F(DemoProjectTest, someVendorsFailAKnockOutCriterionOfTheFirstRequirementProfile) {
    ASSERT_EQ(opened, 0);
    const QList<Profile> requirements = requirementProfiles();
    ASSERT_FALSE(requirements.isEmpty());
    const QHash<qint64, QString> weights = requirementValues(requirements.front().key);
    QStringList failed;
    int vendors = 0;
    for (const Profile& profile : performanceProfiles()) {
        if (profile.typ != core::VendorProfile) {
            continue;
        }
        ++vendors;
        const QHash<qint64, QString> answers = performanceValues(profile.key);
        for (const workspace::KatalogRow& row : catalog()) {
            // A value without a weight in this profile reads as empty text and is skipped like one
            // with a lower weight.
            if (row.typ != RatedValue || weights.value(row.key) != QLatin1String("4")) {
                continue;
            }
            if (session.ratings.performancePoints(rowSystem(row), core::toNumber(answers.value(row.key))) ==
                0) {
                failed << profile.name;
                // One failed criterion is enough. Going on would add the same vendor again and
                // spoil the comparison of failed with vendors below.
                break;
            }
        }
    }
    EXPECT_EQ(vendors, 5);
    EXPECT_GE(failed.size(), 1);
    EXPECT_LT(failed.size(), vendors) << "a comparison needs vendors that pass";
}

TEST_F(DemoProjectTest, storesContactsAndAStartPicture) {
    ASSERT_EQ(opened, 0);
    // In SQL a comparison with NULL is not true, so contacts with a NULL company or contact person
    // are left out like those with empty text.
    Statement contacts =
        session.projectDb().prepare("SELECT count(*) FROM Systemanbieter WHERE SystemanbieterFirma<>'' AND "
                                    "SystemanbieterAnsprechpartner<>''");
    ASSERT_TRUE(contacts.step());
    EXPECT_GE(contacts.toInt(0), 5);

    QString picture;
    ASSERT_EQ(BildObjektLoad(session, 1, picture), 0);
    const QImage image(picture);
    // The QImage has already read the file into memory, so the temporary file can go before the
    // checks and is removed even if they fail.
    QFile::remove(picture);
    EXPECT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 400);
    EXPECT_TRUE(ui.shown.isEmpty());
}

} // namespace aw::store

/*
 * Fills a copy of the project template with an artificial checklist and with profiles that answer
 * it. generateProject checks the options, copies the template and runs a Generator inside one
 * transaction. The Generator writes chapters, features and values depth first and remembers
 * features and values in two vectors; the profile writers loop over these vectors, so the
 * checklist has to be written before any profile. The size functions compute the row counts from
 * the same options without a database, which serves to refuse oversized projects, to reserve
 * memory and to fit options to a wanted row count. Random choices share one seeded sequence, so an
 * added or moved draw changes what is drawn after it.
 */
#include "generator/ProjectGenerator.h"

#include "base/Error.h"
#include "base/SystemFolders.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "core/ProfileTypes.h"
#include "store/Database.h"
#include "store/Parameters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace aw::bench {

namespace {

constexpr int MaxChapterLevels = 5;
// Limits the checklist entries only. Profile rows come on top, one per value and performance
// profile: size M has 8,000 values, so its 20 vendors and two actual-state profiles add 176,000
// rows.
constexpr qint64 MaxRows = 20'000'000;
// Levels of the rating systems 0..5 with the installation's default lists; system 0 has one
// "level", its maximum of points.
constexpr std::array<int, 6> LevelCount = {1, 2, 3, 4, 6, 5};
// Maximum of points of system 0 (default points list of the parameter database).
constexpr int MaximumPoints = 10;

// The standard fixes the output of mt19937 but not the algorithms of its distributions, so every
// draw is made here from the raw output: one seed gives one project with every standard library.
class Random final {
public:
    explicit Random(quint32 seed) : m_engine(seed) {}

    // 0 .. n-1
    int below(int n) {
        // Scales the 32-bit output to the range by multiplying and keeping the upper half: for n =
        // 100 an output of 2^31 gives 50. The product needs 64 bits. With n = 0 the result is 0,
        // which is not below n, so callers pass at least 1.
        return static_cast<int>((static_cast<quint64>(m_engine()) * static_cast<quint64>(n)) >> 32);
    }
    // Draws even when the outcome is certain: 0 is never true and 100 always is, yet both move the
    // sequence on by one.
    bool percent(int p) { return below(100) < p; }
    // The array is taken by reference so that its length is deduced; a list can grow or shrink
    // without a count to maintain, though this changes which text a given draw picks.
    template <std::size_t N> QString pick(const char* const (&list)[N]) {
        return QString::fromUtf8(list[below(static_cast<int>(N))]);
    }

private:
    std::mt19937 m_engine;
};

// Words the texts are made of.
// clang-format off
const char* const ChapterTopics[] = {
    "Stammdaten", "Auftragsbearbeitung", "Einkauf", "Lagerverwaltung", "Finanzbuchhaltung", "Kostenrechnung",
    "Personalwesen", "Produktion", "Vertrieb", "Berichtswesen", "Schnittstellen", "Datenschutz",
    "Benutzerverwaltung", "Archivierung", "Dokumentenverwaltung", "Qualitätssicherung", "Kundendienst",
    "Projektverwaltung", "Controlling", "Versand", "Mahnwesen", "Zahlungsverkehr", "Anlagenbuchhaltung",
    "Arbeitsabläufe", "Mandantenfähigkeit", "Systemtechnik", "Betrieb und Wartung", "Schulung",
    "Vertragsbedingungen", "Anbieterangaben"};

const char* const ChapterKinds[] = {
    "Allgemein", "Erfassung", "Auswertung", "Verwaltung", "Sonderfälle", "Grundlagen", "Abläufe", "Rechte",
    "Planung", "Abschluss"};

// Each question needs the placeholder %1, which writeFeatures replaces with an entry of
// FeatureObjects.
const char* const FeatureQuestions[] = {
    "Unterstützt das System %1?", "Können %1 erfasst werden?", "Sind %1 vorgesehen?",
    "Wie werden %1 behandelt?", "Gibt es %1?", "Lassen sich %1 anpassen?"};

const char* const FeatureObjects[] = {
    "Fremdwährungen", "Seriennummern", "Chargen", "Staffelpreise", "Rahmenverträge", "Variantenartikel",
    "Sammelrechnungen", "Gutschriften", "Skontoabzüge", "Freigabeprozesse", "Änderungsprotokolle",
    "Feldberechtigungen", "Importe aus Tabellen", "PDF-Ausgaben", "elektronische Rechnungen",
    "Dublettenprüfungen", "Mehrsprachigkeit", "Stapelbuchungen", "Wiedervorlagen", "Kennzahlen",
    "Ausnahmeregeln", "Pflichtfelder", "Sicherungen", "Verknüpfungen zu Dokumenten"};

const char* const ValueTexts[] = {
    "Standardfunktion", "Anpassung durch den Anbieter", "über Zusatzmodul", "eigene Bildschirmmaske",
    "als Auswertung", "über eine Schnittstelle", "mit Protokoll", "in der Stapelverarbeitung",
    "je Mandant einstellbar", "für alle Benutzer", "mit Rückfrage", "ohne Programmierung"};

const char* const Remarks[] = {
    "Siehe Angebot, Abschnitt 4", "Mit dem nächsten Versionsstand", "Nur in der Ausbaustufe",
    "Vorführung erbeten", "Laut Referenzkunde bewährt", "Kosten gesondert",
    "Abstimmung mit der Fachabteilung"};

const char* const Explanations[] = {
    "Gemeint ist die Funktion im Standardumfang, ohne Anpassungen.",
    "Die Angabe bezieht sich auf alle Mandanten.\r\nAbweichungen bitte in der Bemerkung nennen.",
    "Bitte die Ausprägungen vollständig beantworten.",
    "Maßgeblich ist der Stand der angebotenen Version."};

const char* const LinkTargets[] = {
    "[PROJEKTDIR]\\Unterlagen\\Fachkonzept.pdf", "[PROJEKTDIR]\\Unterlagen\\Prozessbeschreibung.docx",
    "https://www.beispiel.de/auswahl/merkmale", "/srv/projekte/auswahl/Lastenheft.odt"};
// clang-format on

const QString Separator = QStringLiteral("[<TR>]");

// Multiplies counts that are not negative and stops at the largest qint64 instead of overflowing.
// The test for zero also protects the division.
qint64 multiplied(qint64 a, qint64 b) {
    if (a != 0 && b > std::numeric_limits<qint64>::max() / a) {
        return std::numeric_limits<qint64>::max();
    }
    return a * b;
}

// Compares before adding, since a signed overflow would be undefined behaviour. Like multiplied,
// it expects values that are not negative.
qint64 added(qint64 a, qint64 b) {
    return a > std::numeric_limits<qint64>::max() - b ? std::numeric_limits<qint64>::max() : a + b;
}

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::invalid_argument(what);
    }
}

// Throws std::invalid_argument for the first rule that is broken. generateProject calls it before
// touching the file system, so bad options leave no file behind.
void validate(const GeneratorOptions& o) {
    check(o.chapterLevels >= 1 && o.chapterLevels <= MaxChapterLevels, "Kapitelebenen: 1 bis 5");
    check(o.chaptersPerLevel >= 1, "Kapitel je Ebene: mindestens 1");
    check(o.topChapters >= 0, "Kapitel der obersten Ebene: nicht negativ");
    check(o.featuresPerChapter >= 1, "Merkmale je Kapitel: mindestens 1");
    check(o.valuesPerFeature >= 1, "Ausprägungen je Merkmal: mindestens 1");
    check(o.vendorProfiles >= 0 && o.requirementProfiles >= 0, "Profilanzahl: nicht negativ");
    // The rating system is used as an index into LevelCount, so its upper bound follows the length
    // of that array.
    check(o.ratingSystem >= 0 && o.ratingSystem < static_cast<int>(LevelCount.size()),
          "Bewertungssystem: 0 bis 5");
    // Sums that are too large for qint64 stop at its maximum and therefore fail this test too. The
    // limit also keeps the value indexes of FeatureRow within int.
    check(catalogRowCount(o) <= MaxRows, "Checkliste zu groß (höchstens 20.000.000 Einträge)");
}

// Entry types of the checklist (KatTyp).
enum KatTyp {
    // These numbers are written to Katalog.KatTyp as they stand, so changing one changes the
    // content of the generated files.
    ChapterEvaluated = 0,
    ChapterNotEvaluated = 1,
    Incremental = 6,
    YesNo = 7,
    Alternative = 8,
    Standard = 9,
    TextValue = 10,
    RatedValue = 11
};

// What the profile writers need to know about a feature once it is in the database. Its values are
// the valueCount entries of m_values from firstValue on, which works because the values of a
// feature are appended without a gap.
struct FeatureRow {
    int type = Standard;
    bool evaluated = true; // below a chapter of KatTyp 0
    int firstValue = 0;    // into the value list
    int valueCount = 0;
};

// One value of a feature: the key its answers refer to, and whether it is rated or a text value.
struct ValueRow {
    qint64 key = 0;
    bool rated = true;
};

// How well a performance profile answers.
enum class Quality { Strong, Average, Weak };

// Writes one project through prepared statements that are reused for each row. It keeps references
// to the options and the database, so both must outlive it. run is meant for a single call, as the
// vectors and m_notEvaluatedChapter are not cleared.
class Generator final {
public:
    Generator(store::Database& db, const GeneratorOptions& options)
        : m_o(options), m_random(options.seed),
          m_katalog(db.prepare(
              "INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung, KatMemo) "
              "VALUES (?1, ?2, ?3, ?4, ?5)")),
          m_requirementHead(
              db.prepare("INSERT INTO AnforderungBezeichnung (AnfBezeichnung, AnfZusatz) VALUES (?1, 0)")),
          m_requirement(
              db.prepare("INSERT INTO Anforderung (ToKeyAnforderungBez, ToKeyKatalog, AnfBewertung, "
                         "AnfBemerkung) VALUES (?1, ?2, ?3, ?4)")),
          m_performanceHead(
              db.prepare("INSERT INTO AnbieterBezeichnung (AnbBezeichnung, AnbTyp) VALUES (?1, ?2)")),
          m_performance(db.prepare("INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung, "
                                   "AnbBemerkung) VALUES (?1, ?2, ?3, ?4)")),
          m_db(db) {
        const CatalogSize size = catalogSize(options);
        // The sizes are known in advance, so the vectors need not move their content while they
        // fill. validate has limited them by now.
        m_features.reserve(static_cast<std::size_t>(size.features));
        m_values.reserve(static_cast<std::size_t>(size.values));
    }

    void run() {
        // Fills m_features and m_values, which all profiles below read.
        writeChapters(0, QString(), 1, true);
        for (int i = 0; i < m_o.requirementProfiles; ++i) {
            writeRequirementProfile(QStringLiteral("Anforderungsprofil %1").arg(i + 1));
        }
        for (int i = 0; i < m_o.vendorProfiles; ++i) {
            // The qualities take turns: vendors 1, 4 and 7 are strong, 2, 5 and 8 average, 3, 6
            // and 9 weak.
            static constexpr std::array<Quality, 3> Qualities = {Quality::Strong, Quality::Average,
                                                                 Quality::Weak};
            writePerformanceProfile(QStringLiteral("Anbieter %1").arg(i + 1), core::VendorProfile,
                                    Qualities[static_cast<std::size_t>(i % 3)]);
        }
        if (m_o.actualStateProfiles) {
            writePerformanceProfile(QStringLiteral("Ist-Profil Organisation"), core::ActualStateSystem,
                                    Quality::Average);
            writePerformanceProfile(QStringLiteral("Ist-Profil System"), core::ActualStateOrganisation,
                                    Quality::Weak);
        }
        store::saveParameter(m_db, false, core::ProjectParameter::ProjectName,
                             QStringLiteral("Generiertes Projekt (%1 Einträge, Startwert %2)")
                                 .arg(catalogRowCount(m_o))
                                 .arg(m_o.seed));
        store::saveParameter(m_db, false, core::ProjectParameter::RatingSystem,
                             QString::number(m_o.ratingSystem));
    }

private:
    // Inserts one checklist entry and returns its key, which becomes the parent of the entries
    // below it. The key must be read before another insert takes place. The reset makes the
    // statement ready for the next row.
    qint64 insertEntry(qint64 parent, int position, int type, const QString& text, const QString& memo) {
        m_katalog.bind(1, parent).bind(2, position).bind(3, type).bind(4, text).bind(5, memo);
        m_katalog.exec();
        m_katalog.reset();
        return m_db.lastInsertId();
    }

    // Builds the link part of a memo: one separator, then a separator, a title, a separator and a
    // target per link. One link gives [<TR>][<TR>]Unterlage 1[<TR>] followed by the target.
    QString links(int count) {
        QString memo;
        memo += Separator;
        for (int i = 0; i < count; ++i) {
            memo += Separator + QStringLiteral("Unterlage %1").arg(i + 1) + Separator +
                    m_random.pick(LinkTargets);
        }
        return memo;
    }

    // A top-level chapter fixes the type of every chapter below it, as checklist management does.
    void writeChapters(qint64 parent, const QString& number, int level, bool evaluated) {
        // Recurses down to the lowest level. The position is stored from 0, while the number in
        // the text counts from 1 and grows with the level: the third chapter below "1.2." gets
        // position 2 and the number "1.2.3.".
        const int chapters = chaptersAtLevel(m_o, level);
        for (int c = 0; c < chapters; ++c) {
            bool chapterEvaluated = evaluated;
            if (level == 1) {
                // The first top-level chapter is evaluated, the last of three or more is not when no
                // other one was left out of the evaluation yet.
                chapterEvaluated = c == 0 || !m_random.percent(20);
                // With three chapters of which the second was drawn as not evaluated, the last
                // keeps its own draw; had both others been evaluated, it is forced out. Projects
                // with one or two top-level chapters may have none that is left out.
                if (chapters >= 3 && c == chapters - 1 && !m_notEvaluatedChapter) {
                    chapterEvaluated = false;
                }
                m_notEvaluatedChapter = m_notEvaluatedChapter || !chapterEvaluated;
            }
            const QString own = number + QString::number(c + 1) + QLatin1Char('.');
            const QString title =
                level == 1 ? m_random.pick(ChapterTopics)
                           : m_random.pick(ChapterKinds) + QLatin1Char(' ') + m_random.pick(ChapterTopics);
            // Only chapters of the lowest level get features, and only they can carry links in
            // their memo.
            const bool lowest = level == m_o.chapterLevels;
            const QString memo = lowest && m_random.percent(10) ? links(1 + m_random.below(2)) : QString();
            const qint64 key =
                insertEntry(parent, c, chapterEvaluated ? ChapterEvaluated : ChapterNotEvaluated,
                            own + QLatin1Char(' ') + title, memo);
            if (lowest) {
                writeFeatures(key, own, chapterEvaluated);
            } else {
                writeChapters(key, own, level + 1, chapterEvaluated);
            }
        }
    }

    int nextFeatureType() {
        // The first four features show every type; then standard features are the most common.
        static constexpr std::array<int, 4> First = {Standard, YesNo, Alternative, Incremental};
        // Counts the features of the whole project, not of the chapter. writeFeatures appends a
        // feature after its values, so this is the index of the feature being made.
        const std::size_t n = m_features.size();
        if (n < First.size()) {
            return First[n];
        }
        const int r = m_random.below(100);
        // The limits add up: 55 percent standard, 20 yes/no, 15 alternative and 10 incremental.
        return r < 55 ? Standard : r < 75 ? YesNo : r < 90 ? Alternative : Incremental;
    }

    void writeFeatures(qint64 chapter, const QString& number, bool evaluated) {
        for (int f = 0; f < m_o.featuresPerChapter; ++f) {
            FeatureRow feature;
            feature.type = nextFeatureType();
            feature.evaluated = evaluated;
            // Has to be taken before the values below are appended.
            feature.firstValue = static_cast<int>(m_values.size());
            feature.valueCount = m_o.valuesPerFeature;
            // Remembered here because the list stays empty until the end of the pass.
            const bool firstFeature = m_features.empty();

            QString question = m_random.pick(FeatureQuestions).arg(m_random.pick(FeatureObjects));
            QString memo;
            if (m_random.percent(12)) {
                memo = m_random.pick(Explanations);
                // Links only follow an explanation, so about 4 percent of all features have them
                // (35 percent of 12).
                if (m_random.percent(35)) {
                    memo += links(1 + m_random.below(3));
                }
            }
            const qint64 key =
                insertEntry(chapter, f, feature.type,
                            number + QString::number(f + 1) + QStringLiteral(". ") + question, memo);
            for (int v = 0; v < m_o.valuesPerFeature; ++v) {
                // The first value of a feature is always rated; the first feature ends with a text value.
                bool rated = v == 0 || !m_random.percent(15);
                // The test v > 0 keeps the only value of a one-value feature rated. Each feature
                // thus has at least one rated value, on which answers relies.
                if (firstFeature && v > 0 && v == m_o.valuesPerFeature - 1) {
                    rated = false;
                }
                QString text = m_random.pick(ValueTexts);
                if (feature.type == Incremental) {
                    text = QStringLiteral("Stufe %1: ").arg(v + 1) + text;
                }
                m_values.push_back(
                    {insertEntry(key, v, rated ? RatedValue : TextValue, text, QString()), rated});
            }
            m_features.push_back(feature);
        }
    }

    // An empty text when the draw fails; the remark itself takes a second draw only when there is
    // one.
    QString remark(int percent) { return m_random.percent(percent) ? m_random.pick(Remarks) : QString(); }

    QString weight() {
        const int r = m_random.below(100);
        // Gives the weights 0 to 4 with chances of 15, 25, 30, 22 and 8 percent.
        return QString::number(r < 15 ? 0 : r < 40 ? 1 : r < 70 ? 2 : r < 92 ? 3 : 4);
    }

    // Values of non-evaluated chapters do not appear in requirement profiles.
    void writeRequirementProfile(const QString& name) {
        // The head row comes first, since its key goes into every row of the profile.
        m_requirementHead.bind(1, name).exec();
        m_requirementHead.reset();
        const qint64 profile = m_db.lastInsertId();
        for (const FeatureRow& feature : m_features) {
            if (!feature.evaluated) {
                continue;
            }
            for (int v = 0; v < feature.valueCount; ++v) {
                const ValueRow& value = m_values[static_cast<std::size_t>(feature.firstValue + v)];
                m_requirement.bind(1, profile)
                    .bind(2, value.key)
                    .bind(3, value.rated ? weight() : QStringLiteral("0"))
                    .bind(4, remark(5));
                m_requirement.exec();
                m_requirement.reset();
            }
        }
    }

    // A number below n: the higher of two draws for a strong profile, the lower for a weak one.
    int drawn(int n, Quality quality) {
        // For n = 6 and the draws 1 and 4, a strong profile gets 4 and a weak one 1. An average
        // profile returns after one draw, so the quality also decides how far the random sequence
        // moves.
        const int a = m_random.below(n);
        if (quality == Quality::Average) {
            return a;
        }
        const int b = m_random.below(n);
        return quality == Quality::Strong ? std::max(a, b) : std::min(a, b);
    }

    // A level index of a system with the given levels; 0 is the best level.
    int level(int levels, Quality quality) { return levels - 1 - drawn(levels, quality); }

    bool yes(Quality quality) {
        return m_random.percent(quality == Quality::Strong ? 80 : quality == Quality::Average ? 60 : 40);
    }

    // Draws 0 to 20 half points and halves them, so 15 becomes 7.5 and the range is 0 to 10 in
    // steps of 0.5.
    QString points(Quality quality) { return core::numberText(drawn(2 * MaximumPoints + 1, quality) / 2.0); }

    // Answers of one feature's rated values; ja/nein rows store level 0 for yes, 1 for no.
    std::vector<QString> answers(const FeatureRow& feature, Quality quality) {
        // Counts the rated values first, because the result holds exactly one answer for each of
        // them, in their order, and none for text values. writePerformanceProfile depends on this.
        int rated = 0;
        for (int v = 0; v < feature.valueCount; ++v) {
            rated += m_values[static_cast<std::size_t>(feature.firstValue + v)].rated ? 1 : 0;
        }
        std::vector<QString> result;
        result.reserve(static_cast<std::size_t>(rated));
        const QString yesText = QStringLiteral("0");
        const QString noText = QStringLiteral("1");
        switch (feature.type) {
        case Incremental: {
            // A "Ja" makes every value above it "Ja" as well: the answers are a run of "Ja" first.
            const int yesCount = drawn(rated + 1, quality);
            for (int r = 0; r < rated; ++r) {
                result.push_back(r < yesCount ? yesText : noText);
            }
            break;
        }
        case Alternative: {
            // At most one value is answered "Ja".
            const int chosen = yes(quality) ? m_random.below(rated) : -1;
            for (int r = 0; r < rated; ++r) {
                result.push_back(r == chosen ? yesText : noText);
            }
            break;
        }
        case YesNo:
            for (int r = 0; r < rated; ++r) {
                // Each value draws on its own, so any mix of answers can occur.
                result.push_back(yes(quality) ? yesText : noText);
            }
            break;
        default:
            for (int r = 0; r < rated; ++r) {
                // Standard features are the ones that depend on the rating system: system 0 stores
                // points, the others a level index.
                result.push_back(m_o.ratingSystem == 0
                                     ? points(quality)
                                     : QString::number(level(
                                           LevelCount[static_cast<std::size_t>(m_o.ratingSystem)], quality)));
            }
            break;
        }
        return result;
    }

    void writePerformanceProfile(const QString& name, int anbTyp, Quality quality) {
        m_performanceHead.bind(1, name).bind(2, anbTyp).exec();
        m_performanceHead.reset();
        const qint64 profile = m_db.lastInsertId();
        // Unlike requirement profiles, performance profiles also answer the features of chapters
        // that are not evaluated.
        for (const FeatureRow& feature : m_features) {
            const std::vector<QString> given = answers(feature, quality);
            std::size_t next = 0;
            for (int v = 0; v < feature.valueCount; ++v) {
                const ValueRow& value = m_values[static_cast<std::size_t>(feature.firstValue + v)];
                // Text values carry their answer in the remark; saving stores "0" as their value.
                const QString rating = value.rated ? given[next++] : QStringLiteral("0");
                const QString note =
                    value.rated ? remark(8) : QStringLiteral("Angabe: ") + m_random.pick(ValueTexts);
                m_performance.bind(1, profile).bind(2, value.key).bind(3, rating).bind(4, note);
                m_performance.exec();
                m_performance.reset();
            }
        }
    }

    const GeneratorOptions& m_o;
    Random m_random;
    store::Statement m_katalog;
    store::Statement m_requirementHead;
    store::Statement m_requirement;
    store::Statement m_performanceHead;
    store::Statement m_performance;
    store::Database& m_db;
    std::vector<FeatureRow> m_features;
    std::vector<ValueRow> m_values;
    // Set once a top-level chapter has been left out of the evaluation; writeChapters then no
    // longer forces the last one out.
    bool m_notEvaluatedChapter = false;
};

} // namespace

// Multiplies the chapters level by level and adds them up. With 2 top chapters, 5 below each and
// three levels, that is 2 + 10 + 50 = 62 chapters; 40 features in each of the lowest 50 give 2,000
// features, and 4 values each give 8,000. Negative counts are taken as 0, so it can run on options
// that are not validated.
CatalogSize catalogSize(const GeneratorOptions& options) {
    CatalogSize size;
    qint64 perLevel = 1;
    for (int level = 1; level <= options.chapterLevels; ++level) {
        perLevel = multiplied(perLevel, std::max(chaptersAtLevel(options, level), 0));
        size.chapters = added(size.chapters, perLevel);
    }
    // After the loop perLevel is the number of lowest chapters, the only ones with features.
    size.features = multiplied(perLevel, std::max(options.featuresPerChapter, 0));
    size.values = multiplied(size.features, std::max(options.valuesPerFeature, 0));
    return size;
}

// A topChapters of 0 means that the top level has as many chapters as the others. writeChapters
// and catalogSize both ask here, so the computed size matches what is written.
int chaptersAtLevel(const GeneratorOptions& options, int level) {
    return level == 1 && options.topChapters > 0 ? options.topChapters : options.chaptersPerLevel;
}

// M comes to 10,062 checklist entries and L to 50,062. The two differ in features per chapter and
// in the number of profiles, not in the chapter tree. Any other name throws.
GeneratorOptions namedProjectSize(const QString& name) {
    GeneratorOptions o;
    o.chapterLevels = 3;
    o.chaptersPerLevel = 5;
    o.valuesPerFeature = 4;
    o.actualStateProfiles = true;
    if (name == QLatin1String("M")) {
        o.topChapters = 2;
        o.featuresPerChapter = 40;
        o.vendorProfiles = 20;
        o.requirementProfiles = 3;
    } else if (name == QLatin1String("L")) {
        o.topChapters = 2;
        o.featuresPerChapter = 200;
        o.vendorProfiles = 100;
        o.requirementProfiles = 10;
    } else {
        throw std::invalid_argument("Projektgröße: M oder L");
    }
    return o;
}

qint64 catalogRowCount(const GeneratorOptions& options) {
    const CatalogSize size = catalogSize(options);
    return added(added(size.chapters, size.features), size.values);
}

// Searches for the chapters per level and features per chapter whose entry count comes closest to
// the target; all other options stay as in base. The result may miss the target and is not
// validated here.
GeneratorOptions optionsForRowTarget(qint64 rows, GeneratorOptions base) {
    // Features per chapter stay within half to twice the base's count when that can reach the
    // target, so that a large project keeps the look of a real checklist.
    const int lowFeatures = std::max(1, (base.featuresPerChapter + 1) / 2);
    const int highFeatures = std::max(lowFeatures, 2 * base.featuresPerChapter);
    GeneratorOptions best = base;
    qint64 bestError = std::numeric_limits<qint64>::max();
    bool bestInBand = false;
    GeneratorOptions o = base;
    for (o.chaptersPerLevel = 1;; ++o.chaptersPerLevel) {
        o.featuresPerChapter = 1;
        // With one feature per chapter the count is the smallest for this tree, so once it exceeds
        // the target more features cannot help. The first pass is exempt, so that a very small
        // target still gets a result.
        if (o.chaptersPerLevel > 1 && catalogRowCount(o) > rows) {
            break;
        }
        const CatalogSize one = catalogSize(o);
        // The entries gained when every lowest chapter gets one more feature, including that
        // feature's values.
        const qint64 perFeature = one.features + one.values;
        // Adding half of perFeature rounds to the nearest count. For 10,062 rows, 62 chapters and
        // 250 entries per step, (10,000 + 125) / 250 gives 40. A target smaller than the chapters
        // alone ends at 1.
        const qint64 wanted = std::max<qint64>(1, (rows - one.chapters + perFeature / 2) / perFeature);
        for (qint64 f : {wanted - 1, wanted, wanted + 1}) {
            if (f < 1 || f > std::numeric_limits<int>::max()) {
                continue;
            }
            o.featuresPerChapter = static_cast<int>(f);
            const qint64 count = catalogRowCount(o);
            const qint64 error = count > rows ? count - rows : rows - count;
            const bool inBand = f >= lowFeatures && f <= highFeatures;
            // A count within the band replaces any outside it, even one closer to the target, and
            // is never replaced by one outside. Among equals the smaller error wins, and a tie
            // keeps the earlier candidate with fewer chapters per level.
            if ((inBand && !bestInBand) || (inBand == bestInBand && error < bestError)) {
                bestError = error;
                bestInBand = inBand;
                best = o;
            }
        }
    }
    return best;
}

QString defaultTemplatePath() {
    return base::SystemFolders::shareFolder() + QLatin1Char('/') +
           QLatin1String(base::SystemFolders::TemplateName);
}

QString generateProject(const QString& folder, const QString& fileName, const GeneratorOptions& options) {
    return generateProject(folder, fileName, options,
                           options.templatePath.isEmpty() ? defaultTemplatePath() : options.templatePath);
}

QString generateProject(const QString& folder, const QString& fileName, const GeneratorOptions& options,
                        const QString& templatePath) {
    validate(options);
    if (!QFileInfo(templatePath).isFile()) {
        throw aw::Error(errnum::DbFileNotFound,
                        QStringLiteral("Die Projektvorlage '%1' wurde nicht gefunden.").arg(templatePath));
    }
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(fileName);
    // An existing file is never replaced. This also means that the removal after a failure below
    // can only hit the copy made by this call.
    if (QFileInfo::exists(path)) {
        throw aw::Error(errnum::TargetExists,
                        QStringLiteral("Die Datei '%1' ist bereits vorhanden.").arg(path));
    }
    if (!QFile::copy(templatePath, path)) {
        throw aw::Error(
            errnum::PathFileAccess,
            QStringLiteral("Die Projektvorlage konnte nicht nach '%1' kopiert werden.").arg(path));
    }
    // The copy takes over the permissions of the template, which may be read-only where it is
    // installed; the database has to be writable.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    try {
        std::unique_ptr<store::Database> db = store::Database::open(path, true, false);
        store::Transaction transaction(*db);
        {
            // The inner block ends the generator, and with it its prepared statements, before the
            // commit.
            Generator generator(*db, options);
            generator.run();
        }
        transaction.commit();
    } catch (...) {
        // When this runs, the transaction and the database of the try block are already destroyed,
        // so the file is removed after its owner is gone. The exception then goes on to the
        // caller, who finds no half-written project.
        QFile::remove(path);
        throw;
    }
    return path;
}

} // namespace aw::bench

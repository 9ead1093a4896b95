/*
 * Builds a demo project database from two SQL scripts, a text outline and a start picture. The
 * scripts run first because the outline's columns are checked against the profiles and the rating
 * system found in the database. The outline is then parsed into a tree, checked as a whole and
 * written depth-first as catalogue rows, whose new keys tie the requirement and performance rows
 * to their values. The work runs in one transaction; an exception on the way ends the run with a
 * message, the removal of the target and the return value 1.
 */
#include "DemoProject.h"

#include "core/EntryCodes.h"
#include "core/ParameterKeys.h"
#include "core/ProfileTypes.h"
#include "store/Database.h"
#include "store/Pictures.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace aw::tools {

namespace {

using namespace core::EntryCode;

const QString MemoMarker = QStringLiteral("[<TR>]");

// Carries a finished message up to makeDemoProject, which prints it. The QString constructor turns
// the text into UTF-8 for what().
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit Failure(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// ---- Reading the outline ---------------------------------------------------------------------

struct Link {
    QString description;
    QString target;
};

struct Node {
    int typ = RatedChapter;
    QString text;
    // Line in the outline, kept because checkStructure runs after reading and still has to name
    // the place.
    int line = 0;
    QStringList explanation;
    QList<Link> links;
    std::vector<Node> children;
    // Feature values only: one weight per requirement profile, one answer per performance profile
    // (as stored), remarks by column name ("A1", "3", "G2").
    QStringList weights;
    // Vendors first, then actual states: index 0 is the first vendor, index vendors.size() the
    // first actual state.
    QStringList answers;
    QMap<QString, QString> remarks;
};

// The profile columns of the outline: requirement profiles, then vendors, then actual state.
struct Profiles {
    // Keys in ascending order; a key's position in its list is its column number in the outline
    // less one.
    QList<qint64> requirements;
    QList<qint64> vendors;
    QList<qint64> actualStates;
    int ratingSystem = 2;
    int levels = 3; // of the project's rating system

    // Number of answers a rated value carries, and so the upper bound for an index into
    // Node::answers.
    int performanceCount() const { return static_cast<int>(vendors.size() + actualStates.size()); }
};

// Turns the outline into a tree, line by line. The node pointers mark the place reached: the open
// chapter, sub-chapter, feature and value, and the node that takes links. They point into vectors
// that may move their elements when they grow. This holds because adding a sibling also resets the
// pointer of that level and clears those below it; a new keyword must do the same. A reader serves
// one read, since line count and position are not set back.
class OutlineReader final {
public:
    OutlineReader(const QString& fileName, const Profiles& profiles)
        : m_file(fileName), m_profiles(profiles) {}

    std::vector<Node> read() {
        QFile in(m_file);
        if (!in.open(QIODevice::ReadOnly)) {
            throw Failure(QStringLiteral("cannot read ") + m_file);
        }
        // Splitting at line feeds also serves files with Windows line ends, as trimmed drops the
        // carriage return.
        const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        for (const QString& raw : lines) {
            // Counted before blank and comment lines are skipped, so messages give the line in the
            // file, from 1.
            ++m_line;
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
                continue;
            }
            // Only the first colon divides keyword and text; later ones, as in a link target, stay
            // in the text.
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon < 0) {
                fail(QStringLiteral("line without keyword"));
            }
            readLine(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
        if (m_root.empty()) {
            fail(QStringLiteral("no chapter"));
        }
        return std::move(m_root);
    }

private:
    [[noreturn]] void fail(const QString& text) const {
        throw Failure(m_file + QLatin1Char(':') + QString::number(m_line) + QStringLiteral(": ") + text);
    }

    // The returned reference points into siblings and ends with the next add to the same vector.
    Node& add(std::vector<Node>& siblings, int typ, const QString& text) {
        if (text.isEmpty()) {
            fail(QStringLiteral("empty text"));
        }
        Node node;
        node.typ = typ;
        node.text = text;
        node.line = m_line;
        siblings.push_back(std::move(node));
        return siblings.back();
    }

    void readLine(const QString& keyword, const QString& rest) {
        if (keyword == QLatin1String("Kapitel 0") || keyword == QLatin1String("Kapitel 1")) {
            m_chapter =
                &add(m_root, keyword.endsWith(QLatin1Char('0')) ? RatedChapter : UnratedChapter, rest);
            // A new chapter closes everything that was open, so a feature or a link directly after
            // it, without a sub-chapter, is refused.
            m_subChapter = m_feature = m_value = m_memoOwner = nullptr;
        } else if (keyword == QLatin1String("Unterkapitel")) {
            if (!m_chapter) {
                fail(QStringLiteral("sub-chapter outside a chapter"));
            }
            // The outline gives no type for a sub-chapter; it takes over that of its chapter.
            m_subChapter = &add(m_chapter->children, m_chapter->typ, rest);
            m_memoOwner = m_subChapter;
            m_feature = m_value = nullptr;
        } else if (keyword.startsWith(QLatin1String("Merkmal "))) {
            // 8 is the length of the keyword with its blank. A text that is no number gives 0 and
            // fails the range check.
            const int typ = keyword.mid(8).toInt();
            if (typ < IncrementalFeature || typ > StandardFeature) {
                fail(QStringLiteral("feature type must be 6 to 9"));
            }
            if (!m_subChapter) {
                fail(QStringLiteral("feature outside a sub-chapter"));
            }
            m_feature = &add(m_subChapter->children, typ, rest);
            // Values do not take over this pointer, so a link that follows a value still goes to
            // the feature.
            m_memoOwner = m_feature;
            m_value = nullptr;
        } else if (keyword == QStringLiteral("Erläuterung")) {
            // Explanations belong to features only: the program keeps none for chapters.
            if (!m_feature) {
                fail(QStringLiteral("explanation outside a feature"));
            }
            m_feature->explanation << rest;
        } else if (keyword == QLatin1String("Link")) {
            if (!m_memoOwner) {
                fail(QStringLiteral("link outside a feature or a sub-chapter"));
            }
            const qsizetype arrow = rest.indexOf(QLatin1String("-->"));
            // A missing arrow gives -1 and one with nothing before it gives 0; both are refused.
            // In "Manual --> file" it stands at 7, which yields "Manual" and "file".
            if (arrow <= 0) {
                fail(QStringLiteral("link without description or \"-->\""));
            }
            m_memoOwner->links << Link{rest.left(arrow).trimmed(), rest.mid(arrow + 3).trimmed()};
        } else if (keyword == QLatin1String("Wert")) {
            readRatedValue(rest);
        } else if (keyword == QLatin1String("Text")) {
            readTextValue(rest);
        } else if (keyword.startsWith(QLatin1String("Bemerkung "))) {
            readRemark(keyword.mid(10).trimmed(), rest);
        } else {
            fail(QStringLiteral("unknown keyword ") + keyword);
        }
    }

    Node& addValue(int typ, const QString& text) {
        // An open feature implies an open chapter, which readRatedValue relies on when it asks for
        // the chapter's type.
        if (!m_feature) {
            fail(QStringLiteral("value outside a feature"));
        }
        m_value = &add(m_feature->children, typ, text);
        return *m_value;
    }

    static QStringList tokens(const QString& field) {
        return field.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }

    // With two requirement profiles, two vendors and one actual state, "Text | 4 0 | j n | j" in
    // an incremental feature of a rated chapter gives the weights 4 and 0 and the stored answers
    // 0, 1 and 0.
    void readRatedValue(const QString& rest) {
        const QStringList fields = rest.split(QLatin1Char('|'));
        if (fields.size() != 4) {
            fail(QStringLiteral("a value needs text | weights | vendors | actual state"));
        }
        Node& value = addValue(RatedValue, fields[0].trimmed());
        const bool evaluated = m_chapter->typ == RatedChapter;
        value.weights = tokens(fields[1]);
        // In a chapter that is not evaluated the weights field is still there, since four fields
        // are required, but it must be blank.
        const qsizetype wanted = evaluated ? m_profiles.requirements.size() : 0;
        if (value.weights.size() != wanted) {
            fail(QStringLiteral("%1 weights expected").arg(wanted));
        }
        for (const QString& w : value.weights) {
            if (w.size() != 1 || w[0] < QLatin1Char('0') || w[0] > QLatin1Char('4')) {
                fail(QStringLiteral("weight must be 0 to 4: ") + w);
            }
        }
        const QStringList vendors = tokens(fields[2]);
        const QStringList actual = tokens(fields[3]);
        if (vendors.size() != m_profiles.vendors.size() || actual.size() != m_profiles.actualStates.size()) {
            fail(QStringLiteral("%1 vendor and %2 actual-state answers expected")
                     .arg(m_profiles.vendors.size())
                     .arg(m_profiles.actualStates.size()));
        }
        // Vendors before actual states, the order in which writePerformance walks the profiles.
        for (const QString& answer : vendors + actual) {
            value.answers << storedAnswer(answer);
        }
    }

    // Features of types 6 to 8 are answered ja / nein (level 0 / 1); standard features with a
    // level of the project's rating system, counted from 1 in the outline.
    QString storedAnswer(const QString& answer) const {
        if (m_feature->typ != StandardFeature) {
            if (answer == QLatin1String("j")) {
                return QStringLiteral("0");
            }
            if (answer == QLatin1String("n")) {
                return QStringLiteral("1");
            }
            fail(QStringLiteral("answer j or n expected: ") + answer);
        }
        bool number = false;
        const int level = answer.toInt(&number);
        if (!number || level < 1 || level > m_profiles.levels) {
            fail(QStringLiteral("answer 1 to %1 expected: ").arg(m_profiles.levels) + answer);
        }
        // With three levels, the answers 1 to 3 are stored as 0 to 2; 0 and 4 have been refused
        // above.
        return QString::number(level - 1);
    }

    // Answers to a text value become remarks under the profile's column name. With two vendors and
    // one actual state, "Name | x | | y" stores x under "1", nothing under "2" and y under "G1".
    // Fields at the end may be left off.
    void readTextValue(const QString& rest) {
        const QStringList fields = rest.split(QLatin1Char('|'));
        Node& value = addValue(TextValue, fields[0].trimmed());
        if (fields.size() - 1 > m_profiles.performanceCount()) {
            fail(QStringLiteral("more answers than performance profiles"));
        }
        for (int i = 1; i < fields.size(); ++i) {
            const QString remark = fields[i].trimmed();
            if (!remark.isEmpty()) {
                value.remarks.insert(performanceColumn(i - 1), remark);
            }
        }
    }

    // The names must match those that readRemark accepts and writePerformance looks up; in another
    // form a remark would be lost without an error.
    QString performanceColumn(int index) const {
        const int vendors = static_cast<int>(m_profiles.vendors.size());
        return index < vendors ? QString::number(index + 1) : QStringLiteral("G%1").arg(index - vendors + 1);
    }

    void readRemark(const QString& column, const QString& text) {
        if (!m_value) {
            fail(QStringLiteral("remark outside a value"));
        }
        static const QRegularExpression name(QStringLiteral("^(A|G)?([1-9][0-9]*)$"));
        const QRegularExpressionMatch m = name.match(column);
        if (!m.hasMatch()) {
            fail(QStringLiteral("remark column must be A<n>, <n> or G<n>: ") + column);
        }
        const int n = m.captured(2).toInt();
        const QString kind = m.captured(1);
        // The letter picks the list of profiles; a number without a letter counts vendors.
        const qsizetype count = kind == QLatin1String("A")   ? m_profiles.requirements.size()
                                : kind == QLatin1String("G") ? m_profiles.actualStates.size()
                                                             : m_profiles.vendors.size();
        if (n > count) {
            fail(QStringLiteral("no profile for remark column ") + column);
        }
        // writeRequirements leaves such chapters out, so the remark would vanish without a
        // message.
        if (kind == QLatin1String("A") && m_chapter->typ != RatedChapter) {
            fail(QStringLiteral("requirement remark in a chapter that is not evaluated"));
        }
        // An answer from a Text line already fills its column, so a Bemerkung line for that column
        // is refused as well.
        if (m_value->remarks.contains(column)) {
            fail(QStringLiteral("second remark for column ") + column);
        }
        m_value->remarks.insert(column, text);
    }

    QString m_file;
    // Held by reference, so the profiles must outlive the reader.
    const Profiles& m_profiles;
    int m_line = 0;
    std::vector<Node> m_root;
    Node* m_chapter = nullptr;
    Node* m_subChapter = nullptr;
    Node* m_feature = nullptr;
    Node* m_value = nullptr;
    Node* m_memoOwner = nullptr;
};

// What the program asks of a checklist and its answers: chapters hold features, features hold
// values, an incremental feature is answered "ja" from its first value on, an alternative feature
// has at most one "ja".
void checkStructure(const std::vector<Node>& chapters, const Profiles& profiles, const QString& file) {
    const auto fail = [&](const Node& node, const QString& text) {
        throw Failure(file + QLatin1Char(':') + QString::number(node.line) + QStringLiteral(": ") + text);
    };
    for (const Node& chapter : chapters) {
        if (chapter.children.empty()) {
            fail(chapter, QStringLiteral("chapter without sub-chapters"));
        }
        for (const Node& sub : chapter.children) {
            if (sub.children.empty()) {
                fail(sub, QStringLiteral("sub-chapter without features"));
            }
            for (const Node& feature : sub.children) {
                if (feature.children.empty()) {
                    fail(feature, QStringLiteral("feature without values"));
                }
                if (feature.typ != IncrementalFeature && feature.typ != AlternativeFeature) {
                    continue;
                }
                const QString yes = QStringLiteral("0");
                const auto& values = feature.children;
                // Each profile is judged by itself, so both counters start anew per column. From
                // top to bottom, the stored answers 0, 0, 1 pass in an incremental feature, while
                // 0, 1, 0 fail at the third value. In an alternative feature 0, 1, 0 fail because
                // they hold two "ja".
                for (int c = 0; c < profiles.performanceCount(); ++c) {
                    int yesCount = 0;
                    bool noSeen = false;
                    for (const Node& value : values) {
                        // Text values have no answers, so the index below would run past their
                        // list.
                        if (value.typ != RatedValue) {
                            continue;
                        }
                        // The index c holds because the reader refuses a rated value whose answers
                        // do not match the number of profiles.
                        const bool isYes = value.answers[c] == yes;
                        if (isYes && noSeen && feature.typ == IncrementalFeature) {
                            fail(value, QStringLiteral("\"ja\" below a \"nein\" in an incremental feature"));
                        }
                        noSeen = noSeen || !isYes;
                        yesCount += isYes ? 1 : 0;
                    }
                    if (feature.typ == AlternativeFeature && yesCount > 1) {
                        fail(feature, QStringLiteral("more than one \"ja\" in an alternative feature"));
                    }
                }
            }
        }
    }
}

// ---- Writing the database --------------------------------------------------------------------

void execScript(store::Database& db, const QByteArray& sql, const QString& name) {
    // The name serves the message alone: it tells which script an engine error came from.
    try {
        db.exec(std::string_view(sql.constData(), static_cast<size_t>(sql.size())));
    } catch (const std::exception& e) {
        throw Failure(name + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}
QByteArray readFile(const QString& name) {
    QFile in(name);
    if (!in.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("cannot read ") + name);
    }
    return in.readAll();
}

// The keys a query lists; a profile type is bound to ?1.
QList<qint64> keys(store::Database& db, const char* sql, std::optional<int> profileType = {}) {
    QList<qint64> result;
    store::Statement st = db.prepare(sql);
    // Without a type nothing is bound; SQLite would treat a ?1 left in such a query as null, and
    // the comparison would match no row.
    if (profileType) {
        st.bind(1, *profileType);
    }
    while (st.step()) {
        result << st.toInt(0);
    }
    return result;
}

// Reads what the outline is held against, so both scripts must have run. The order by key decides
// which column belongs to which profile: with the vendor keys 3 and 7, column 1 is key 3 and
// column 2 is key 7.
Profiles readProfiles(store::Database& db) {
    Profiles p;
    p.requirements =
        keys(db, "SELECT KeyAnforderungBez FROM AnforderungBezeichnung ORDER BY KeyAnforderungBez");
    p.vendors =
        keys(db, "SELECT KeyAnbieterBez FROM AnbieterBezeichnung WHERE AnbTyp=?1 ORDER BY KeyAnbieterBez",
             core::VendorProfile);
    p.actualStates =
        keys(db, "SELECT KeyAnbieterBez FROM AnbieterBezeichnung WHERE AnbTyp<>?1 ORDER BY KeyAnbieterBez",
             core::VendorProfile);
    store::Statement system = db.prepare("SELECT ParameterWert FROM ProjektParameter WHERE KeyParameter=?1");
    system.bind(1, core::ProjectParameter::RatingSystem);
    // Without a stored row system 2 applies; a text that is no number becomes 0 and ends in the
    // default case.
    p.ratingSystem = system.step() ? system.text(0).trimmed().toInt() : 2;
    // Levels of the installation's rating systems 1..4; the own system has as many as its labels.
    switch (p.ratingSystem) {
    case 1:
        p.levels = 2;
        break;
    case 2:
        p.levels = 3;
        break;
    case 3:
        p.levels = 4;
        break;
    case 4:
        p.levels = 6;
        break;
    case 5: {
        store::Statement labels =
            db.prepare("SELECT ParameterWert FROM ProjektParameter WHERE KeyParameter=?1");
        labels.bind(1, core::ProjectParameter::OwnLabels);
        // One level per label, so "a|b|c" gives three. Without the row there are 0 levels, and
        // storedAnswer then refuses any answer to a standard feature.
        p.levels = labels.step() ? static_cast<int>(labels.text(0).split(QLatin1Char('|')).size()) : 0;
        break;
    }
    default:
        throw Failure(QStringLiteral("the outline answers in levels: rating system 1 to 5 needed"));
    }
    return p;
}

// Explanation paragraphs, then the links: the memo format of the checklist.
QString memoOf(const Node& node) {
    QString memo = node.explanation.join(QStringLiteral("\r\n"));
    if (!node.links.isEmpty()) {
        // This marker comes on top of the one that precedes each link. With M for the marker,
        // explanation E and the links A to B and C to D give E M M A M B M C M D. A memo without
        // links holds no marker of its own.
        memo += MemoMarker;
        for (const Link& link : node.links) {
            memo += MemoMarker + link.description + MemoMarker + link.target;
        }
    }
    return memo;
}

// A value with its new catalogue key, kept until its profile rows are written. node points into
// the chapter tree, which must stay unchanged until Writer::write returns.
struct WrittenValue {
    qint64 key = 0;
    const Node* node = nullptr;
    bool evaluated = true;
};

// Writes the tree in two stages: writeLevel inserts the catalogue and collects each value with its
// key, then the two profile methods walk that list. The order matters, as the keys exist only once
// the catalogue rows are in. The list is not emptied afterwards, so a Writer serves one write.
class Writer final {
public:
    Writer(store::Database& db, const Profiles& profiles)
        : m_db(db), m_profiles(profiles),
          m_katalog(db, "INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung, KatMemo) "
                        "VALUES (?1, ?2, ?3, ?4, ?5)") {}

    void write(const std::vector<Node>& chapters) {
        // Parent 0 marks the top level. The true passed here has no effect, since a chapter there
        // decides by its own type.
        writeLevel(chapters, 0, QString(), true);
        writeRequirements();
        writePerformance();
    }

private:
    // Chapters and features carry their hierarchical number ("1.2.3. Text"), values none; the
    // siblings' order counts from 0, as checklist management saves it.
    void writeLevel(const std::vector<Node>& nodes, qint64 parent, const QString& number, bool evaluated) {
        int position = 0;
        for (const Node& node : nodes) {
            // The second sub-chapter of the first chapter is built from "1.", "2" and ".", and is
            // stored as "1.2. Text" with the order 1.
            const QString own = number + QString::number(position + 1) + QLatin1Char('.');
            // Relies on the type codes: those of chapters and features must lie below TextValue,
            // that of a rated value must not.
            const bool numbered = node.typ < TextValue;
            m_katalog.bind(1, parent)
                .bind(2, position)
                .bind(3, node.typ)
                .bind(4, numbered ? own + QLatin1Char(' ') + node.text : node.text)
                .bind(5, memoOf(node));
            m_katalog.exec();
            // Must come before the recursion, which binds and runs this same statement for the
            // children.
            m_katalog.reset();
            // Read before the next insert on this connection, which may be the first child's and
            // would replace the key.
            const qint64 key = m_db.lastInsertId();
            const bool chapterEvaluated = parent == 0 ? node.typ == RatedChapter : evaluated;
            if (numbered) {
                writeLevel(node.children, key, own, chapterEvaluated);
            } else {
                m_values.push_back({key, &node, chapterEvaluated});
            }
            ++position;
        }
    }

    // Chapters that are not evaluated do not appear in requirement profiles.
    void writeRequirements() {
        store::Statement insert =
            m_db.prepare("INSERT INTO Anforderung (ToKeyAnforderungBez, ToKeyKatalog, AnfBewertung, "
                         "AnfBemerkung) VALUES (?1, ?2, ?3, ?4)");
        for (qsizetype p = 0; p < m_profiles.requirements.size(); ++p) {
            // The same name as in the outline: p = 0 looks up the remarks under "A1". A value
            // without a remark gets an empty text, not null.
            const QString column = QStringLiteral("A%1").arg(p + 1);
            for (const WrittenValue& v : m_values) {
                // Besides keeping them out of the profile, this guards weights[p]: rated values in
                // such chapters have an empty weights list.
                if (!v.evaluated) {
                    continue;
                }
                const bool rated = v.node->typ == RatedValue;
                insert.bind(1, m_profiles.requirements[p])
                    .bind(2, v.key)
                    .bind(3, rated ? v.node->weights[p] : QStringLiteral("0"))
                    .bind(4, v.node->remarks.value(column));
                insert.exec();
                insert.reset();
            }
        }
    }

    // Text values are answered in the remark; their stored value is "0", as saving writes it.
    void writePerformance() {
        store::Statement insert =
            m_db.prepare("INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung, "
                         "AnbBemerkung) VALUES (?1, ?2, ?3, ?4)");
        const QList<qint64> profiles = m_profiles.vendors + m_profiles.actualStates;
        const qsizetype vendors = m_profiles.vendors.size();
        for (qsizetype p = 0; p < profiles.size(); ++p) {
            // p runs through the vendors first, so with two vendors p = 2 gives "G1". The same p
            // indexes Node::answers, which the reader filled in this order.
            const QString column =
                p < vendors ? QString::number(p + 1) : QStringLiteral("G%1").arg(p - vendors + 1);
            // Unlike in the requirement profiles, values of chapters that are not evaluated get
            // their rows here too.
            for (const WrittenValue& v : m_values) {
                const bool rated = v.node->typ == RatedValue;
                insert.bind(1, profiles[p])
                    .bind(2, v.key)
                    .bind(3, rated ? v.node->answers[p] : QStringLiteral("0"))
                    .bind(4, v.node->remarks.value(column));
                insert.exec();
                insert.reset();
            }
        }
    }

    store::Database& m_db;
    const Profiles& m_profiles;
    store::Statement m_katalog;
    std::vector<WrittenValue> m_values;
};

// Picture 1 is the start picture: a header row, then the bytes in parts, as the program stores a
// picture file.
void storeStartPicture(store::Database& db, const QByteArray& png) {
    store::Statement insert =
        db.prepare("INSERT INTO BildObjekte (KeyBildObjekt, Teil, Daten) VALUES (1, ?1, ?2)");
    insert.bind(1, 0).bind(2, QStringLiteral("png,%1,Demo-Startbild.png").arg(png.size()));
    insert.exec();
    insert.reset();
    int part = 0;
    // Part 0 is the header, so the bytes start at part 1. mid cuts the last piece short: a picture
    // of two and a half part sizes gives the parts 1 to 3, an empty one the header alone.
    for (qsizetype at = 0; at < png.size(); at += store::PicturePartSize) {
        insert.bind(1, ++part).bindBlob(2, png.mid(at, store::PicturePartSize));
        insert.exec();
        insert.reset();
    }
}

void build(const QString& templateSql, const QString& projectSql, const QString& outline,
           const QString& target, const QByteArray& startPicture) {
    std::unique_ptr<store::Database> db;
    try {
        db = store::Database::create(target);
    } catch (const std::exception&) {
        throw Failure(QStringLiteral("cannot create ") + target);
    }
    store::Database& c = *db;
    // SQLite does not nest transactions, so a script that brings its own BEGIN would fail here.
    execScript(c, "BEGIN;", target);
    execScript(c, readFile(templateSql), templateSql);
    execScript(c, readFile(projectSql), projectSql);
    const Profiles profiles = readProfiles(c);
    const std::vector<Node> chapters = OutlineReader(outline, profiles).read();
    checkStructure(chapters, profiles, outline);
    Writer(c, profiles).write(chapters);
    storeStartPicture(c, startPicture);
    // VACUUM cannot run inside a transaction, so it follows the COMMIT.
    execScript(c, "COMMIT; VACUUM;", target);
}

} // namespace

// Returns 0 on success and 1 after a message on stderr. A file already at target is removed before
// the inputs are read, so a failed run does not keep the earlier one.
int makeDemoProject(const QString& templateSql, const QString& projectSql, const QString& outline,
                    const QString& target, const QByteArray& startPicture) {
    QFile::remove(target);
    try {
        build(templateSql, projectSql, outline, target, startPicture);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // By now build has been unwound and its connection closed; Windows would not normally
        // delete a file that is still open.
        QFile::remove(target);
        return 1;
    }
    return 0;
}

} // namespace aw::tools

#include "evaluation/ComparisonAnalysis.h"

#include "session/ProjectSession.h"
#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/Numbers.h"
#include "evaluation/EvaluationViews.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "store/Database.h"
#include "workspace/CatalogText.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace aw::evaluation {

using workspace::CellAlignment;
using workspace::TreeNode;

namespace {

const char* const RunLocation = "frmAnforderungsprofil.treAnf_NodeClickAuswertung";

// "0%": the ratio as a whole percentage.
QString percentText(double ratio) {
    const double p = ratio * 100.0;
    return QString::number(static_cast<qint64>(p < 0 ? std::ceil(p - 0.5) : std::floor(p + 0.5))) +
           QLatin1Char('%');
}

// The number a cell of format "0.0" shows.
double shownValue(double value) {
    return ComparisonAnalysis::dblConvertString(core::numberText(value, 1));
}

qint64 chapterKeyOf(const TreeNode& node) {
    return node.key.mid(1).toLongLong();
}

} // namespace

double weightFactor(int weight) {
    if (weight == 4) {
        return 6;
    }
    return weight >= 0 && weight < 4 ? weight : 0;
}

QString weightLabel(int weight) {
    static const QStringList labels{QStringLiteral("unwichtig"), QStringLiteral("nice to have"),
                                    QStringLiteral("wichtig"), QStringLiteral("sehr wichtig"),
                                    QStringLiteral("muss (KO)")};
    return weight >= 0 && weight < labels.size() ? labels.at(weight) : QString();
}

// A feature value of the evaluated part of the checklist, in line order.
struct ComparisonAnalysis::Value {
    qint64 key = 0;
    int gridRow = -1;
    int system = 0;
    int weight = 0;
    double factor = 0;
    double maximum = 0;
    bool rated = false;
};

struct ComparisonAnalysis::Feature {
    int gridRow = -1;
    int valueBegin = 0;
    int valueEnd = 0;
    double maximum = 0;
};

// A chapter row: the features (and so the lines) of its subtree.
struct ComparisonAnalysis::Section {
    int gridRow = -1;
    int featureBegin = 0;
    int featureEnd = 0;
};

struct ComparisonAnalysis::Profile {
    qint64 key = 0;
    int type = 0;
    QString name;
};

// One profile's points per grid row (rating points and weighted points) and in total.
struct ComparisonAnalysis::Result {
    std::vector<double> points;
    std::vector<double> weighted;
    double total = 0;
    double weightedTotal = 0;
    bool ko = false;
};

ComparisonAnalysis::ComparisonAnalysis(session::ProjectSession& session, workspace::Workspace& ws,
                                       std::shared_ptr<const profiles::TextMeasure> measure)
    : m_session(session), m_ws(ws), m_grid(ws.grid),
      m_measure(measure ? std::move(measure) : profiles::defaultTextMeasure()) {
    m_ws.setHandler(4, this);
}

ComparisonAnalysis::~ComparisonAnalysis() {
    if (m_ws.handler(4) == this) {
        m_ws.setHandler(4, nullptr);
    }
}

double ComparisonAnalysis::dblConvertString(const QString& value) {
    bool ok = false;
    const double number = core::toNumber(value.trimmed(), &ok);
    return ok ? number : 0.0;
}

double ComparisonAnalysis::CalcEGrad(const QString& text) {
    if (text.isEmpty()) {
        return 0;
    }
    QString rest = text.left(text.size() - 1);
    if (rest.size() > 4 && rest.startsWith(QLatin1String("[KO]"))) {
        rest = rest.mid(4).trimmed();
    }
    if (rest == QLatin1String("[KO]")) {
        return 0;
    }
    return dblConvertString(rest);
}

bool ComparisonAnalysis::isKnockOutRow(int row) const {
    return weightLabelOfRow(row) == weightLabel(KnockOutWeight);
}

QString ComparisonAnalysis::weightLabelOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(m_weightLabels.size())
               ? m_weightLabels[static_cast<size_t>(row)]
               : QString();
}

void ComparisonAnalysis::reset() {
    m_values.clear();
    m_features.clear();
    m_sections.clear();
    m_lineMax.clear();
    m_valueOfKey.clear();
    m_weightLabels.clear();
    m_gapColumns = {-1, -1};
    firstChartColumn = 0;
    m_detailed = false;
    m_firstKoColumn = 0;
    m_totalRow = -1;
    m_fulfilmentRow = -1;
    m_complete = true;
    m_profileCount = 0;
}

int ComparisonAnalysis::treAnf_NodeClickAuswertung(TreeNode* node) {
    reset();
    m_ws.activeFrame = -1;
    m_ws.ShowPicFrame();
    if (!node || node->key == QLatin1String("X0")) {
        return -1;
    }
    int result = -1;
    base::guarded(m_session.errors, RunLocation, [&] {
        TreeNode* target = node;
        const std::vector<TreeNode*>& siblings = m_ws.tree.siblingsOf(node);
        const auto at = [&](int offset) -> TreeNode* {
            const int i = node->row + offset;
            return i >= 0 && i < static_cast<int>(siblings.size()) ? siblings[static_cast<size_t>(i)]
                                                                   : nullptr;
        };
        if (node->key == QLatin1String("X1")) {
            target = at(2);
        } else if (node->key == QLatin1String("X2")) {
            m_detailed = true;
            target = at(1);
        }
        if (!target) {
            return;
        }

        // The profiles in name order, and which of them take part.
        std::vector<Profile> profiles;
        {
            store::Statement st =
                m_session.projectDb().prepare("SELECT KeyAnbieterBez, AnbTyp, AnbBezeichnung FROM "
                                          "AnbieterBezeichnung ORDER BY KeyAnbieterBez");
            while (st.step()) {
                profiles.push_back({st.toInt(0), static_cast<int>(st.toInt(1)), st.text(2)});
            }
        }
        std::stable_sort(profiles.begin(), profiles.end(), [](const Profile& a, const Profile& b) {
            return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
        });
        const bool gap = m_ws.gintAnbTyp == profiles::ActualStateOrganisation;
        std::vector<Profile> included;
        for (const Profile& p : profiles) {
            const bool actualState =
                p.type == profiles::ActualStateOrganisation || p.type == profiles::ActualStateSystem;
            const bool selected = isSelected && isSelected(p.key);
            if (gap ? (actualState || selected) : (!actualState && selected)) {
                included.push_back(p);
            }
        }

        workspace::GridModel::Batch batch(m_grid);
        m_grid.clear();
        m_grid.setCols(3);
        m_grid.setRows(HeaderRows);
        m_grid.setMergeCells(true);
        m_grid.setMergeRow(0, true);
        m_grid.setFixedCols(0);
        m_grid.setColWidth(0, 500);
        m_grid.setColWidth(1, 4500);
        m_grid.setColWidth(MaxColumn, 550);
        m_grid.setColAlignment(0, CellAlignment::RightTop);
        m_grid.setColAlignment(1, CellAlignment::LeftTop);
        const QString header = QStringLiteral("Leistungsprofil");
        const QStringList secondRow{QStringLiteral("Nr."), QStringLiteral("Ebene/Merkmal/Frage"),
                                    QStringLiteral("Max.")};
        for (int c = 0; c < 3; ++c) {
            m_grid.setText(0, c, header);
            m_grid.setText(1, c, secondRow.at(c));
        }

        if (included.empty()) {
            m_grid.setCols(5);
            m_grid.setText(0, 3, QStringLiteral("Keinen passenden Anbieter gefunden"));
            m_grid.setText(0, 4, QStringLiteral("Keinen passenden Anbieter gefunden"));
            formatTable();
            result = 0;
            return;
        }

        if (!plan(target)) {
            return;
        }

        // Reading the answers takes as long as computing the profiles: each is half of the bar.
        const long steps = static_cast<long>(included.size());
        m_session.progress.WaitDoIt(2 * steps);
        std::vector<double> answers;
        std::vector<char> given;
        if (!loadAnswers(included, static_cast<int>(profiles.size()), answers, given)) {
            return;
        }
        std::vector<Result> results;
        std::vector<Profile> computed;
        std::vector<int> order;
        std::vector<double> placedValues;
        int firstKo = -1;
        const size_t n = m_values.size();
        long done = steps;
        for (size_t i = 0; i < included.size(); ++i) {
            if (m_session.progress.cancelled()) {
                break;
            }
            results.push_back(compute(&answers[i * n], &given[i * n]));
            computed.push_back(included[i]);
            place(order, placedValues, firstKo, results.back().weightedTotal, results.back().ko);
            m_session.progress.WaitProgress(++done);
        }
        writeGrid(computed, results, order);
        formatTable();
        m_complete = computed.size() == included.size();
        if (m_complete && m_ws.viewTab[0] == 1) {
            AuswertungSymboleStattZahlen(*this, m_grid, m_session.programParameters);
        }
        result = 0;
    });
    m_session.progress.hide();
    if (result == 0) {
        m_ws.activeFrame = 0;
        m_ws.ShowPicFrame();
        if (shown) {
            shown();
        }
        if (!m_complete) {
            m_session.ui.message(
                QStringLiteral("Die Auswertung wurde abgebrochen; die Tabelle ist unvollständig."),
                base::MessageIcon::Warning);
        }
    }
    return result;
}

int ComparisonAnalysis::addRow(const QString& number, const QString& text) {
    const int row = m_grid.addRow({number, text});
    if (static_cast<int>(m_weightLabels.size()) <= row) {
        m_weightLabels.resize(static_cast<size_t>(row) + 1);
    }
    return row;
}

bool ComparisonAnalysis::plan(TreeNode* node) {
    if (!node->hasChildren()) {
        planLeaf(chapterKeyOf(*node), true);
    } else {
        for (TreeNode* child : node->children) {
            QString text = child->text;
            const QString number = workspace::strExtractHier(text);
            Section section{addRow(number, text), static_cast<int>(m_features.size()), 0};
            planLevel(child);
            section.featureEnd = static_cast<int>(m_features.size());
            m_sections.push_back(section);
        }
    }
    m_totalRow = m_grid.addRow({QString(), QStringLiteral("Gesamtsumme ")});
    m_fulfilmentRow = m_grid.addRow({QString(), QStringLiteral("Erfüllungsgrad "), QStringLiteral("100%")});
    m_grid.setAlignment(m_totalRow, 1, CellAlignment::RightCenter);
    m_grid.setAlignment(m_fulfilmentRow, 1, CellAlignment::RightCenter);
    m_grid.setFixedRows(HeaderRows);
    m_weightLabels.resize(static_cast<size_t>(m_grid.rows()));
    return true;
}

void ComparisonAnalysis::planLevel(TreeNode* chapter) {
    if (!chapter->hasChildren()) {
        planLeaf(chapterKeyOf(*chapter), m_detailed);
        return;
    }
    for (TreeNode* child : chapter->children) {
        Section section;
        if (m_detailed) {
            QString text = child->text;
            const QString number = workspace::strExtractHier(text);
            section = {addRow(number, text), static_cast<int>(m_features.size()), 0};
        }
        planLevel(child);
        if (m_detailed) {
            section.featureEnd = static_cast<int>(m_features.size());
            m_sections.push_back(section);
        }
    }
}

void ComparisonAnalysis::planLeaf(qint64 chapterKey, bool showRows) {
    workspace::CatalogModel& catalog = m_ws.catalog;
    const std::vector<workspace::KatalogRow>& rows = catalog.mstrKatalog();
    const std::vector<workspace::MerkmalEntry>& features = catalog.mdblMerkmal();
    int f = catalog.intSearchKatalog(chapterKey);
    if (f < 0) {
        return;
    }
    const int projectSystem = m_session.ratings.projectSystem();
    const double projectMaximum = m_session.ratings.system(projectSystem).maximum;
    const int textWidth = m_grid.colWidth(1);
    int featureCount = 0;
    for (; f < static_cast<int>(features.size()) && features[static_cast<size_t>(f)].chapter == chapterKey;
         ++f) {
        const workspace::MerkmalEntry& entry = features[static_cast<size_t>(f)];
        const workspace::KatalogRow& featureRow = rows[static_cast<size_t>(entry.row)];
        const int typ = featureRow.typ;
        const int system = core::answeredYesNo(typ) ? 1 : projectSystem;
        ++featureCount;

        Feature feature;
        feature.valueBegin = static_cast<int>(m_values.size());
        if (showRows) {
            QString text = featureRow.text;
            QString number = workspace::strExtractHier(text);
            if (number.isEmpty()) {
                number = QString::number(featureCount);
            }
            feature.gridRow = addRow(number, text);
            m_grid.setRowHeight(feature.gridRow, m_measure->rowHeight(m_measure->lineCount(textWidth, text)));
        }

        bool rated = false;
        double largest = 0;
        double sum = 0;
        int valueCount = 0;
        for (int j = entry.firstValueRow;
             j >= 0 && j < static_cast<int>(rows.size()) && rows[static_cast<size_t>(j)].parent == entry.key;
             ++j) {
            const workspace::KatalogRow& valueRow = rows[static_cast<size_t>(j)];
            Value v;
            v.key = valueRow.key;
            v.system = system;
            v.rated = valueRow.typ == core::EntryCode::RatedValue;
            const size_t jj = static_cast<size_t>(j);
            v.weight = jj < catalog.mstrAnforderung.size()
                           ? static_cast<int>(dblConvertString(catalog.mstrAnforderung[jj].rating))
                           : 0;
            v.factor = weightFactor(v.weight);
            v.maximum = v.rated ? v.factor * projectMaximum : 0;
            rated = rated || v.rated;
            largest = std::max(largest, v.maximum);
            sum += v.maximum;
            ++valueCount;
            if (showRows) {
                v.gridRow = addRow(QString::number(valueCount) + QLatin1Char(')'), valueRow.text);
                if (v.rated) {
                    m_weightLabels[static_cast<size_t>(v.gridRow)] = weightLabel(v.weight);
                    if (v.weight >= 0 && v.weight < static_cast<int>(m_session.project.optionColours.size())) {
                        m_grid.setForeColor(v.gridRow, 1,
                                            m_session.project.optionColours[static_cast<size_t>(v.weight)]);
                    }
                    m_grid.setRowHeight(v.gridRow,
                                        m_measure->rowHeight(m_measure->lineCount(textWidth, valueRow.text)));
                } else {
                    m_grid.setRowHeight(v.gridRow, 0);
                }
            }
            m_valueOfKey.insert(v.key, static_cast<int>(m_values.size()));
            m_values.push_back(v);
            m_lineMax.push_back(v.maximum);
        }
        feature.valueEnd = static_cast<int>(m_values.size());
        if (typ == core::EntryCode::AlternativeFeature) {
            // An alternative counts once: its largest maximum, on the last line of the feature.
            feature.maximum = largest;
            for (int line = feature.valueBegin; line < feature.valueEnd; ++line) {
                m_lineMax[static_cast<size_t>(line)] = 0;
            }
            if (feature.valueEnd > feature.valueBegin) {
                m_lineMax[static_cast<size_t>(feature.valueEnd - 1)] = largest;
            }
        } else {
            feature.maximum = sum;
        }
        if (showRows && !rated) {
            m_grid.setRowHeight(feature.gridRow, 0);
        }
        m_features.push_back(feature);
    }
}

namespace {

// An answer as stored: false for an empty one, else its number (0 for a text that is no number).
bool parseAnswer(std::string_view text, double& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return false;
    }
    // Levels and whole points are the common case and need no conversion through QString.
    if (text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int number = 0;
        for (char c : text) {
            number = number * 10 + (c - '0');
        }
        value = number;
        return true;
    }
    value = ComparisonAnalysis::dblConvertString(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return true;
}

} // namespace

bool ComparisonAnalysis::loadAnswers(const std::vector<Profile>& included, int allProfiles,
                                     std::vector<double>& answers, std::vector<char>& given) {
    const size_t n = m_values.size();
    answers.assign(included.size() * n, 0.0);
    given.assign(included.size() * n, 0);
    // 4 million answers are looked up by profile and entry: plain arrays where the keys allow it.
    qint64 minKey = 0;
    qint64 maxKey = 0;
    for (const Value& v : m_values) {
        minKey = std::min(minKey, v.key);
        maxKey = std::max(maxKey, v.key);
    }
    const bool denseKeys = minKey >= 0 && maxKey <= 8 * static_cast<qint64>(n) + 1000000;
    std::vector<int> valueOfKey;
    if (denseKeys) {
        valueOfKey.assign(static_cast<size_t>(maxKey) + 1, -1);
        for (size_t i = 0; i < n; ++i) {
            valueOfKey[static_cast<size_t>(m_values[i].key)] = static_cast<int>(i);
        }
    }
    const auto valueIndex = [&](qint64 entry) {
        if (denseKeys) {
            return entry >= 0 && entry <= maxKey ? valueOfKey[static_cast<size_t>(entry)] : -1;
        }
        const auto it = m_valueOfKey.constFind(entry);
        return it == m_valueOfKey.constEnd() ? -1 : *it;
    };
    QHash<qint64, int> slotOfProfile;
    for (size_t i = 0; i < included.size(); ++i) {
        slotOfProfile.insert(included[i].key, static_cast<int>(i));
    }
    // The answers of one profile mostly follow each other.
    qint64 lastProfile = std::numeric_limits<qint64>::min();
    int lastSlot = -1;
    const auto slotOf = [&](qint64 profile) {
        if (profile != lastProfile) {
            lastProfile = profile;
            lastSlot = slotOfProfile.value(profile, -1);
        }
        return lastSlot;
    };
    bool ok = false;
    // The bar moves with the rows read (about one answer per value and profile); pending events run
    // now and then, so that the window can be closed to cancel.
    const bool onePass = included.size() * 4 >= static_cast<size_t>(allProfiles);
    const double expectedRows =
        static_cast<double>(onePass ? allProfiles : included.size()) * static_cast<double>(n);
    const long steps = static_cast<long>(included.size());
    qint64 rowsRead = 0;
    const auto readOn = [&] {
        if ((++rowsRead & 0x3FFF) != 0) {
            return true;
        }
        const double part =
            expectedRows > 0 ? std::min(1.0, static_cast<double>(rowsRead) / expectedRows) : 1.0;
        m_session.progress.WaitProgress(static_cast<long>(part * static_cast<double>(steps)));
        return !m_session.progress.cancelled();
    };
    base::guarded(m_session.errors, "mdlIO.intLadeAnbieterInSpeicher", [&] {
        const auto take = [&](int slot, qint64 entry, std::string_view text) {
            const int value = valueIndex(entry);
            if (value < 0) {
                return;
            }
            const size_t at = static_cast<size_t>(slot) * n + static_cast<size_t>(value);
            given[at] = parseAnswer(text, answers[at]) ? 1 : 0;
        };
        // Most analyses compare most profiles: one pass over all answers is then the cheapest read.
        if (onePass) {
            store::Statement st = m_session.projectDb().prepare(
                "SELECT ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung FROM Anbieter");
            while (readOn() && st.step()) {
                const int slot = slotOf(st.toInt(0));
                if (slot >= 0) {
                    take(slot, st.toInt(1), st.textView(2));
                }
            }
        } else {
            store::Statement st = m_session.projectDb().prepare(
                "SELECT ToKeyKatalog, AnbBewertung FROM Anbieter WHERE ToKeyAnbieterBez=?1");
            for (size_t i = 0; i < included.size() && !m_session.progress.cancelled(); ++i) {
                st.reset();
                st.bind(1, static_cast<long long>(included[i].key));
                while (readOn() && st.step()) {
                    take(static_cast<int>(i), st.toInt(0), st.textView(1));
                }
            }
        }
        ok = true;
    });
    return ok;
}

double ComparisonAnalysis::ratingPoints(const Value& v, double answer, bool isGiven) const {
    const double a = isGiven ? answer : m_session.ratings.system(v.system).zeroLevel;
    return m_session.ratings.performancePoints(v.system, a);
}

ComparisonAnalysis::Result ComparisonAnalysis::compute(const double* answers, const char* given) const {
    Result r;
    const size_t rows = static_cast<size_t>(m_grid.rows());
    r.points.assign(rows, 0.0);
    r.weighted.assign(rows, 0.0);
    std::vector<double> featurePoints(m_features.size());
    std::vector<double> featureWeighted(m_features.size());
    for (size_t f = 0; f < m_features.size(); ++f) {
        const Feature& feature = m_features[f];
        double u = 0;
        double w = 0;
        for (int i = feature.valueBegin; i < feature.valueEnd; ++i) {
            const Value& v = m_values[static_cast<size_t>(i)];
            double points = 0;
            double weighted = 0;
            if (v.rated) {
                points = ratingPoints(v, answers[i], given[i] != 0);
                weighted = points * v.factor;
                if (points == 0 && v.weight == 4) {
                    r.ko = true;
                }
            }
            u += points;
            w += weighted;
            if (v.gridRow >= 0) {
                r.points[static_cast<size_t>(v.gridRow)] = points;
                r.weighted[static_cast<size_t>(v.gridRow)] = weighted;
            }
        }
        featurePoints[f] = u;
        featureWeighted[f] = w;
        if (feature.gridRow >= 0) {
            r.points[static_cast<size_t>(feature.gridRow)] = u;
            r.weighted[static_cast<size_t>(feature.gridRow)] = w;
        }
        r.total += u;
        r.weightedTotal += w;
    }
    for (const Section& s : m_sections) {
        double u = 0;
        double w = 0;
        for (int f = s.featureBegin; f < s.featureEnd; ++f) {
            u += featurePoints[static_cast<size_t>(f)];
            w += featureWeighted[static_cast<size_t>(f)];
        }
        r.points[static_cast<size_t>(s.gridRow)] = u;
        r.weighted[static_cast<size_t>(s.gridRow)] = w;
    }
    return r;
}

int ComparisonAnalysis::place(std::vector<int>& order, std::vector<double>& placedValues, int& firstKo,
                              double total, bool ko) const {
    const int index = static_cast<int>(order.size());
    const int count = static_cast<int>(order.size());
    int position = count;
    if (ko) {
        if (firstKo >= 0) {
            for (int i = firstKo; i < count; ++i) {
                if (placedValues[static_cast<size_t>(i)] < total) {
                    position = i;
                    break;
                }
            }
        }
    } else {
        const int end = firstKo >= 0 ? firstKo : count;
        for (int i = 0; i < end; ++i) {
            if (placedValues[static_cast<size_t>(i)] < total) {
                position = i;
                break;
            }
        }
        if (position == count && firstKo >= 0) {
            position = firstKo;
        }
    }
    order.insert(order.begin() + position, index);
    placedValues.insert(placedValues.begin() + position, shownValue(total));
    if (ko) {
        if (firstKo < 0) {
            firstKo = position;
        }
    } else if (firstKo >= 0 && firstKo >= position) {
        ++firstKo;
    }
    return position;
}

void ComparisonAnalysis::writeGrid(const std::vector<Profile>& profiles, const std::vector<Result>& results,
                                   const std::vector<int>& order) {
    const int total = m_totalRow;
    const int fulfilment = m_fulfilmentRow;
    const int columns = 3 + 2 * static_cast<int>(order.size());
    m_grid.setCols(columns);
    m_profileCount = static_cast<int>(order.size());

    // The maximum column: values, features, chapters, then the requirement total.
    for (const Value& v : m_values) {
        if (v.gridRow >= 0) {
            m_grid.setNumber(v.gridRow, MaxColumn, v.maximum, 1);
        }
    }
    bool anyFeatureRow = false;
    for (const Feature& f : m_features) {
        if (f.gridRow >= 0) {
            m_grid.setNumber(f.gridRow, MaxColumn, f.maximum, 1);
            anyFeatureRow = true;
        }
    }
    for (const Section& s : m_sections) {
        double sum = 0;
        if (s.featureEnd > s.featureBegin) {
            const int first = m_features[static_cast<size_t>(s.featureBegin)].valueBegin;
            const int last = m_features[static_cast<size_t>(s.featureEnd - 1)].valueEnd;
            for (int line = first; line < last; ++line) {
                sum += m_lineMax[static_cast<size_t>(line)];
            }
        }
        m_grid.setNumber(s.gridRow, MaxColumn, sum, 1);
    }
    double requirementTotal = 0;
    if (anyFeatureRow) {
        for (const Feature& f : m_features) {
            if (f.gridRow >= 0) {
                requirementTotal += shownValue(f.maximum);
            }
        }
    } else {
        for (int row = HeaderRows; row < total; ++row) {
            requirementTotal += dblConvertString(m_grid.text(row, MaxColumn));
        }
    }
    m_grid.setNumber(total, MaxColumn, requirementTotal, 1);

    // Feature rows are grey across every profile, so that they read as one band.
    for (const Feature& f : m_features) {
        if (f.gridRow >= 0) {
            m_grid.setCellColors(f.gridRow, 0, columns - 1, FeatureBackColor, Black);
        }
    }

    const double maximum = dblConvertString(m_grid.text(total, MaxColumn));
    for (int position = 0; position < static_cast<int>(order.size()); ++position) {
        const int index = order[static_cast<size_t>(position)];
        const Profile& p = profiles[static_cast<size_t>(index)];
        const Result& r = results[static_cast<size_t>(index)];
        const int std = 3 + 2 * position;
        const int points = std + 1;
        const QString name = r.ko ? p.name + QStringLiteral(" [KO]") : p.name;
        m_grid.setText(0, std, name);
        m_grid.setText(0, points, name);
        m_grid.setText(1, std, QStringLiteral("Std."));
        m_grid.setText(1, points, QStringLiteral("Punktzahl"));
        m_grid.setColData(std, p.type);
        m_grid.setColData(points, p.type);
        for (int row = HeaderRows; row < total; ++row) {
            m_grid.setNumber(row, std, r.points[static_cast<size_t>(row)], 1);
            m_grid.setNumber(row, points, r.weighted[static_cast<size_t>(row)], 1);
        }
        m_grid.setNumber(total, std, r.total, 1);
        m_grid.setNumber(total, points, r.weightedTotal, 1);
        if (maximum > 0) {
            m_grid.setText(fulfilment, std, percentText(dblConvertString(m_grid.text(total, std)) / maximum));
            m_grid.setText(fulfilment, points,
                           percentText(dblConvertString(m_grid.text(total, points)) / maximum));
        }
        if (r.ko && m_firstKoColumn == 0) {
            m_firstKoColumn = points;
        }
    }
    m_grid.setFixedCols(order.empty() ? 0 : 3);
}

} // namespace aw::evaluation

namespace aw::evaluation {

void ComparisonAnalysis::formatTable() {
    const int columns = m_grid.cols();
    const int rows = m_grid.rows();
    for (int c = MaxColumn; c < columns; ++c) {
        const bool points = c % 2 == 0;
        m_grid.setForeColor(1, c, points ? Black : White);
        m_grid.setColWidth(c, c == MaxColumn ? 550 : points ? 1100 : 0);
        m_grid.setAlignment(1, c, CellAlignment::CenterCenter);
        // Numbers sit at the top like the texts of a row that takes two lines.
        m_grid.setColAlignment(c, CellAlignment::RightTop);
    }
    // The maximum column is as wide as the original's, or as its widest number needs in the font
    // used here: a cut number is of no use.
    // The number column likewise takes the widest number, as the entry grid does.
    int maxWidth = 550;
    int numberWidth = 500;
    for (int row = HeaderRows; row < rows; ++row) {
        maxWidth =
            std::max(maxWidth, m_measure->textWidth(m_grid.text(row, MaxColumn) + QStringLiteral("  ")));
        numberWidth = std::max(numberWidth, m_measure->textWidth(m_grid.text(row, 0) + QStringLiteral("  ")));
    }
    if (columns > MaxColumn) {
        m_grid.setColWidth(MaxColumn, maxWidth);
        m_grid.setColWidth(0, numberWidth);
    }
    const int last = rows - 1;
    int headerHeight = m_grid.rowHeight(0);
    for (int c = 0; c < columns; ++c) {
        m_grid.setAlignment(0, c, CellAlignment::CenterCenter);
        const QString name = m_grid.text(0, c);
        if (name.contains(QLatin1String("[KO]")) && last >= HeaderRows) {
            m_grid.setText(last, c, QStringLiteral("[KO] ") + m_grid.text(last, c));
            m_grid.setAlignment(last, c, CellAlignment::RightCenter);
        }
        const QString cut = CheckAnbieterText(*m_measure, name, 4000);
        if (cut != name) {
            m_grid.setText(0, c, cut);
        }
        headerHeight =
            std::max(headerHeight, m_measure->rowHeight(m_measure->lineCount(m_grid.colWidth(c), cut)));
    }
    m_grid.setRowHeight(0, headerHeight);
    for (int c = 0; c < columns; ++c) {
        const qint64 type = m_grid.colData(c);
        if (type == profiles::ActualStateOrganisation) {
            m_grid.setCellColors(0, c, c, ChapterBackColor, White);
            m_gapColumns[0] = c;
        } else if (type == profiles::ActualStateSystem) {
            m_grid.setCellColors(0, c, c, RedHeader, Black);
            m_gapColumns[1] = c;
        }
    }
    const int lastFixed = std::min(MaxColumn, columns - 1);
    for (int row = HeaderRows; row < rows; ++row) {
        const bool value = m_grid.text(row, 0).contains(QLatin1Char(')'));
        if (value) {
            for (int c = 0; c <= lastFixed; ++c) {
                m_grid.setBackColor(row, c, ValueBackColor);
                if (c != 1) {
                    m_grid.setForeColor(row, c, Black);
                }
            }
        } else if (m_grid.backColor(row, 0) != FeatureBackColor) {
            m_grid.setCellColors(row, 0, lastFixed, ChapterBackColor, White);
        }
    }
}

} // namespace aw::evaluation

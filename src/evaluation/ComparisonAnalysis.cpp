/*
 * Compares profiles with the weighted requirements of the checklist and shows their points in the
 * grid. A run chooses the profiles, plans the rows, loads the answers, computes the result and
 * then shows it; each step uses what the one before left in the Run. The plan flattens the chapter
 * tree into lists of rows, sections, features and values that refer to each other by index. The
 * finished Run is kept, so another view can be drawn without reading the store again, and
 * explanations and the transfer of weights work from it. The members cleared by reset describe
 * only the table shown at the moment.
 */
#include "evaluation/ComparisonAnalysis.h"

#include "base/Guard.h"
#include "core/EntryCodes.h"
#include "core/Numbers.h"
#include "core/Weights.h"
#include "evaluation/EvaluationCells.h"
#include "evaluation/EvaluationStore.h"
#include "evaluation/EvaluationViews.h"
#include "profiles/EntryGrid.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectSession.h"
#include "store/Database.h"
#include "workspace/CatalogText.h"
#include "workspace/Workspace.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace aw::evaluation {

using workspace::CellAlignment;
using workspace::TreeNode;

namespace {

const char* const RunLocation = "frmAnforderungsprofil.treAnf_NodeClickAuswertung";
// The width of the text column, in which long texts wrap.
constexpr int TextColumnWidth = 4500;

} // namespace

// Weights 0 to 3 count as their own number and 4 counts as 6, twice as much as 3. Any other number
// gives 0, so a stored rating outside the range adds nothing to a maximum.
double weightFactor(int weight) {
    if (weight == 4) {
        return 6;
    }
    return weight >= 0 && weight < 4 ? weight : 0;
}

QString weightLabel(int weight) {
    return core::weightLabel(weight);
}

// A row of the grid below the header, as planned.
struct ComparisonAnalysis::PlanRow {
    QString number;
    QString text;
    // -1 leaves the grid's own row height. 0 collapses the row, which is used for unrated values
    // and for features without a rated value; the row still exists, so the row indexes of the plan
    // stay valid.
    int height = -1;
    qint64 textColor = workspace::DefaultColor;
    QString weightLabel;
    bool feature = false;
};

// What a run computed: kept to show it again in another view.
struct ComparisonAnalysis::Run {
    // Compared with the next click: only the same node with the same gap setting can reuse this
    // run.
    ComparisonRequest request;
    bool detailed = false;
    std::vector<ComparedProfile> included;
    // The rated sub-chapters of each chapter, as rows of the checklist.
    QHash<qint64, std::vector<int>> children;
    std::vector<PlanRow> rows;
    // Its row numbers are indexes into rows above, so the two must come from the same planning
    // pass.
    ComparisonPlan plan;
    // The answers the result was computed from, for explaining its cells.
    AnswerTable answers;
    // Stays null when no profile was included, so readers must test it as well as m_run.
    std::shared_ptr<const ComparisonResult> result;
    bool symbols = false;
    // The view tab that the workspace showed it in.
    int view = -1;
    // The widths of the maximum and the number column, measured when first shown (-1 before): the
    // texts are the same in every view of the result.
    int maxWidth = -1;
    int numberWidth = -1;
};

ComparisonAnalysis::ComparisonAnalysis(session::ProjectSession& session, workspace::Workspace& ws,
                                       std::shared_ptr<const profiles::TextMeasure> measure)
    : m_session(session), m_ws(ws), m_grid(ws.grid),
      m_measure(measure ? std::move(measure) : profiles::defaultTextMeasure()) {
    // From here on the workspace holds a plain pointer to this object, which the destructor has to
    // take back.
    m_ws.setHandler(4, this);
}

ComparisonAnalysis::~ComparisonAnalysis() {
    // Another handler may have been registered in the meantime; it must not be removed.
    if (m_ws.handler(4) == this) {
        m_ws.setHandler(4, nullptr);
    }
}

// Text that is no number gives 0, so a caller cannot tell it from a real zero.
double ComparisonAnalysis::dblConvertString(const QString& value) {
    bool ok = false;
    const double number = core::toNumber(value.trimmed(), &ok);
    return ok ? number : 0.0;
}

// Reads a fulfilment cell back into a number. The last character, the percent sign, is dropped
// first: "80%" gives 80, and "[KO] 80%" loses its mark as well and also gives 80. "[KO] ", which
// formatTable writes over an empty cell, shrinks to "[KO]" and gives 0.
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

// Goes by the label that writeRows stored for the grid row, so it can be asked only after that.
// Chapters, features, unrated values and rows out of range have an empty label.
bool ComparisonAnalysis::isKnockOutRow(int row) const {
    return weightLabelOfRow(row) == weightLabel(KnockOutWeight);
}

QString ComparisonAnalysis::weightLabelOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(m_weightLabels.size())
               ? m_weightLabels[static_cast<size_t>(row)]
               : QString();
}

// Leaves m_run and m_cells alone, because show calls this while it still needs the kept run.
// Callers that want a fresh start drop those two themselves.
void ComparisonAnalysis::reset() {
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

void ComparisonAnalysis::treeCleared() {
    // The grid must not keep the numbers alive once the analysis is left.
    if (m_cells && m_grid.cellSource() == m_cells.get()) {
        m_grid.clear();
    }
#if defined(__GLIBC__)
    // The answers and points of a large comparison are tens of megabytes that the allocator would
    // otherwise keep for itself: hand them back to the system.
    const bool trim = m_run != nullptr;
#endif
    // The cells were built from the same shared result, so both pointers have to go before its
    // memory can be freed.
    m_run.reset();
    m_cells.reset();
#if defined(__GLIBC__)
    // The flag was taken before the reset, as m_run is null by now. Without a dropped run there is
    // nothing worth handing back.
    if (trim) {
        malloc_trim(0);
    }
#endif
}

// For "K12" the row with key 12 must be a rated chapter, then its parent, and so on until the
// parent is 0. A chapter that is missing or of another type on the way up gives false, as does a
// key without a number behind the K.
bool ComparisonAnalysis::hasNode(const QString& key) const {
    if (key == QLatin1String("X1") || key == QLatin1String("X2") || key == QLatin1String("K0")) {
        return true;
    }
    bool ok = false;
    qint64 chapter = key.startsWith(QLatin1Char('K')) ? key.mid(1).toLongLong(&ok) : 0;
    const std::vector<workspace::KatalogRow>& rows = m_ws.catalog.catalogText();
    // Up the chapters to the top: each must be evaluated to be in the tree.
    while (ok && chapter != 0) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [chapter](const workspace::KatalogRow& r) { return r.key == chapter; });
        ok = row != rows.end() && row->typ == core::EntryCode::RatedChapter;
        chapter = ok ? row->parent : 0;
    }
    return ok;
}

// The caller shares the ownership, so the numbers it holds stay valid when the next run or
// treeCleared drops them here.
std::shared_ptr<const ComparisonResult> ComparisonAnalysis::result() const {
    return m_run ? m_run->result : nullptr;
}

// Limited to the two nodes that cover the whole checklist in compressed form. There each section
// is one rated chapter directly below the top and no two overlap, so each feature gets the
// multiplier of just one chapter. In the detailed run the sections of chapters and sub-chapters
// nest. The list is empty when the top has no rated chapters.
std::vector<SensitivityChapter> ComparisonAnalysis::sensitivityChapters() const {
    std::vector<SensitivityChapter> chapters;
    const bool compressed =
        m_run && (m_run->request.node == QLatin1String("X1") || m_run->request.node == QLatin1String("K0"));
    if (!compressed || !m_run->result) {
        return chapters;
    }
    for (const ComparisonPlan::Section& section : m_run->plan.sections) {
        const PlanRow& row = m_run->rows[static_cast<size_t>(section.row)];
        chapters.push_back({row.number, row.text, section.row, section.key});
    }
    return chapters;
}

std::optional<std::pair<int, int>> ComparisonAnalysis::explainedCell(int gridRow, int gridColumn) const {
    // The column test has to come before the division below: integer division rounds towards zero,
    // so the column just before the first profile would otherwise be taken for position 0.
    if (!m_run || !m_run->result || gridColumn < EvaluationCells::FirstProfileColumn) {
        return std::nullopt;
    }
    const ComparisonResult& result = *m_run->result;
    // Two neighbouring columns belong to one profile: with the first profile column at 3, columns
    // 5 and 6 both give position 1.
    const auto position = static_cast<size_t>((gridColumn - EvaluationCells::FirstProfileColumn) / 2);
    const int row = gridRow - HeaderRows;
    if (position >= result.order.size() || row < 0 || row >= result.rowCount) {
        return std::nullopt;
    }
    // The position on the screen is translated through order into the index of the profile's
    // column in the result, which is what explainRow expects. The two total rows were ruled out
    // above.
    return std::pair{result.order[position], row};
}

std::optional<Explanation> ComparisonAnalysis::explain(int gridRow, int gridColumn) const {
    const std::optional<std::pair<int, int>> cell = explainedCell(gridRow, gridColumn);
    if (!cell) {
        return std::nullopt;
    }
    return explainRow(cell->first, cell->second);
}

// Finds the profile by its key, independent of the order shown. An empty node explains the total;
// otherwise the node must be a chapter with a section of its own in this run. A compressed run has
// sections only for the direct sub-chapters of its node, so a deeper chapter gives no explanation.
std::optional<Explanation> ComparisonAnalysis::explainProfile(qint64 profileKey, const QString& node) const {
    if (!m_run || !m_run->result) {
        return std::nullopt;
    }
    const std::vector<ComparisonResult::Column>& columns = m_run->result->columns;
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [profileKey](const auto& c) { return c.profile.key == profileKey; });
    if (column == columns.end()) {
        return std::nullopt;
    }
    const int profile = static_cast<int>(column - columns.begin());
    if (node.isEmpty()) {
        return explainRow(profile, -1);
    }
    bool ok = false;
    const qint64 chapter = node.startsWith(QLatin1Char('K')) ? node.mid(1).toLongLong(&ok) : 0;
    for (const ComparisonPlan::Section& section : m_run->plan.sections) {
        if (ok && section.key == chapter && section.row >= 0) {
            return explainRow(profile, section.row);
        }
    }
    return std::nullopt;
}

// Needs a run with a result, which both callers test. The row counts from 0 below the header, and
// -1 stands for the total.
Explanation ComparisonAnalysis::explainRow(int profile, int row) const {
    // Entry texts by key, from the checklist in memory.
    const std::vector<workspace::KatalogRow>& catalog = m_ws.catalog.catalogText();
    QHash<qint64, int> rowOfKey;
    rowOfKey.reserve(static_cast<qsizetype>(catalog.size()));
    for (size_t i = 0; i < catalog.size(); ++i) {
        rowOfKey.insert(catalog[i].key, static_cast<int>(i));
    }
    Explanation e = explainCell(m_run->plan, m_run->answers, *m_run->result, profile, row, m_session.ratings,
                                [&](qint64 key) {
                                    const int at = rowOfKey.value(key, -1);
                                    // An entry that is no longer in the checklist gets an empty
                                    // text.
                                    return at < 0 ? QString() : catalog[static_cast<size_t>(at)].text;
                                });
    if (row >= 0) {
        const PlanRow& planned = m_run->rows[static_cast<size_t>(row)];
        e.rowNumber = planned.number;
        e.rowText = planned.text;
    } else {
        e.rowText = QStringLiteral("Gesamtsumme");
    }
    return e;
}

int ComparisonAnalysis::scaledWeight(int weight, double multiplier) {
    if (weight == KnockOutWeight || weight < 0 || weight > KnockOutWeight) {
        return weight;
    }
    const double target = weightFactor(weight) * multiplier;
    int best = 0;
    for (int w = 1; w < KnockOutWeight; ++w) {
        if (std::abs(weightFactor(w) - target) < std::abs(weightFactor(best) - target)) {
            best = w;
        }
    }
    return best;
}

// Returns the key of the new profile, or -1 when there is no suitable run, no requirement profile
// is chosen or the user declines. The names already taken are collected in the same pass that
// finds the profile's own name.
qint64
ComparisonAnalysis::transferMultipliers(const std::vector<std::pair<qint64, double>>& chapterMultipliers) {
    const qint64 requirement = m_ws.catalog.requirementKey;
    if (!m_run || sensitivityChapters().empty() || requirement <= 0) {
        return -1;
    }
    store::Database& db = m_session.projectDb();
    const profiles::ProfileSource source = profiles::ProfileSource::requirements();
    QString name;
    QSet<QString> taken;
    for (const profiles::ProfileEntry& e : profiles::ProfileStore::list(db, source)) {
        taken.insert(e.name);
        if (e.key == requirement) {
            name = e.name;
        }
    }
    if (!m_session.ui.question(
            QCoreApplication::translate(
                "ComparisonAnalysis",
                "Die Gewichte werden in eine Kopie des Anforderungsprofils \"%1\" übertragen: Jede "
                "Gewichtung "
                "eines Kapitels wird mit seinem Faktor multipliziert und auf die nächste Gewichtung "
                "gerundet; "
                "KO-Kriterien bleiben. Das Anforderungsprofil selbst bleibt, wie es ist. Fortfahren?")
                .arg(name))) {
        return -1;
    }
    // The name is stored in the project: German, as the project's other texts.
    QString copyName = QStringLiteral("%1 (Sensitivität)").arg(name);
    // If "A (Sensitivität)" is taken, the next tries are "A (Sensitivität 2)" and "A (Sensitivität
    // 3)", until a name is free.
    for (int n = 2; taken.contains(copyName); ++n) {
        copyName = QStringLiteral("%1 (Sensitivität %2)").arg(name).arg(n);
    }
    QHash<qint64, double> multiplierOf;
    for (const auto& [key, multiplier] : chapterMultipliers) {
        multiplierOf.insert(key, multiplier);
    }
    const std::vector<workspace::KatalogRow>& catalog = m_ws.catalog.catalogText();
    QHash<qint64, size_t> rowOfKey;
    for (size_t i = 0; i < catalog.size(); ++i) {
        rowOfKey.insert(catalog[i].key, i);
    }
    qint64 copy = -1;
    base::guarded(m_session.errors, "frmAnforderungsprofil.SensitivitaetUebertragen", [&] {
        store::Transaction transaction(db);
        // The copy comes first because the writer below works on its key. Afterwards only rated
        // values whose weight really changes are written.
        copy = profiles::ProfileStore::copy(db, source, requirement, copyName);
        profiles::ProfileStore::ValueWriter writer(db, source, copy);
        for (const ComparisonPlan::Section& section : m_run->plan.sections) {
            // A chapter that is not in the list gets the multiplier 1, which leaves its weights as
            // they are.
            const double multiplier = multiplierOf.value(section.key, 1.0);
            for (int f = section.featureBegin; f < section.featureEnd; ++f) {
                const ComparisonPlan::Feature& feature = m_run->plan.features[static_cast<size_t>(f)];
                for (int v = feature.valueBegin; v < feature.valueEnd; ++v) {
                    const ComparisonPlan::Value& value = m_run->plan.values[static_cast<size_t>(v)];
                    const int weight = scaledWeight(value.weight, multiplier);
                    const auto row = rowOfKey.constFind(value.key);
                    if (!value.rated || weight == value.weight || row == rowOfKey.constEnd() ||
                        *row >= m_ws.catalog.requirementText.size()) {
                        continue;
                    }
                    // The remark is passed along unchanged, because write takes the rating and the
                    // remark together.
                    writer.write(value.key, QString::number(weight),
                                 m_ws.catalog.requirementText[*row].remark);
                }
            }
        }
        transaction.commit();
    });
    if (copy > 0) {
        m_session.ui.message(
            QCoreApplication::translate("ComparisonAnalysis", "Das Anforderungsprofil \"%1\" wurde angelegt.")
                .arg(copyName));
    }
    return copy;
}

// When only the view tab differs from the kept run, the table is drawn again from the numbers in
// memory. A cancelled run is not reused, since its numbers are incomplete, and a click in the same
// tab always computes anew. Returns 0 when a table is shown, otherwise -1.
int ComparisonAnalysis::treAnf_NodeClickAuswertung(TreeNode* node) {
    const int view = m_ws.viewTab[0];
    const bool symbols = view == 1;
    const bool gap = m_ws.profileType == profiles::ActualStateOrganisation;
    // Another view of the same analysis shows the numbers computed already.
    const bool viewChanged = node && m_run && m_run->request.node == node->key && m_run->request.gap == gap &&
                             m_run->view != view && (!m_run->result || m_run->result->complete);
    if (!viewChanged) {
        const int result = run({node ? node->key : QString(), gap, isSelected}, symbols);
        if (m_run) {
            m_run->view = view;
        }
        return result;
    }
    m_run->view = view;
    reset();
    m_ws.activeFrame = -1;
    m_ws.ShowPicFrame();
    int result = -1;
    base::guarded(m_session.errors, RunLocation, [&] {
        workspace::GridModel::Batch batch(m_grid);
        show(symbols);
        result = 0;
    });
    finishRun(result);
    return result;
}

int ComparisonAnalysis::run(const ComparisonRequest& request, bool symbols) {
    reset();
    // Dropped before the new run is built, so that the answers of two runs are not in memory
    // together. The new one is moved into m_run only when its computation is done; after an
    // earlier error m_run stays null and the query methods return nothing.
    m_run.reset();
    m_cells.reset();
    m_ws.activeFrame = -1;
    m_ws.ShowPicFrame();
    if (request.node.isEmpty() || request.node == QLatin1String("X0")) {
        return -1;
    }
    int result = -1;
    base::guarded(m_session.errors, RunLocation, [&] {
        auto run = std::make_unique<Run>();
        run->request = request;
        run->detailed = request.node == QLatin1String("X2");
        const bool top = run->detailed || request.node == QLatin1String("X1");
        // "K12" gives chapter 12. "K0" gives 0 like the two X nodes, which is the parent key of
        // the topmost chapters.
        const qint64 chapter = top ? 0 : request.node.mid(1).toLongLong();
        workspace::GridModel::Batch batch(m_grid);
        writeHeader();
        EvaluationStore store(m_session.projectDb());
        int allProfiles = 0;
        run->included = includedProfiles(store, request, allProfiles);
        if (!run->included.empty()) {
            plan(*run, chapter);
            // Reading the answers takes as long as computing the profiles: each is half of the bar.
            m_session.progress.WaitDoIt(2 * static_cast<long>(run->included.size()));
            AnswerTable answers;
            const bool loaded = loadAnswers(store, *run, allProfiles, answers);
            m_storeReads += store.reads();
            // loadAnswers has a guard of its own, so a failed read arrives as false and not as an
            // exception. The result then stays -1 and finishRun leaves the table frame inactive.
            if (!loaded) {
                return;
            }
            compute(*run, answers);
            // Moved only after compute has read them; explainRow needs them later.
            run->answers = std::move(answers);
        } else {
            m_storeReads += store.reads();
        }
        m_run = std::move(run);
        show(symbols);
        result = 0;
    });
    finishRun(result);
    return result;
}

// Both ways of showing a table end here. The frame was set to -1 at the start and becomes 0 only
// on success. The message about a cancelled run comes last, so the unfinished table is already in
// place when it appears.
void ComparisonAnalysis::finishRun(int result) {
    m_session.progress.hide();
    if (result != 0) {
        return;
    }
    m_ws.activeFrame = 0;
    m_ws.ShowPicFrame();
    if (shown) {
        shown();
    }
    if (!m_complete) {
        m_session.ui.message(
            QCoreApplication::translate("ComparisonAnalysis",
                                        "Die Auswertung wurde abgebrochen; die Tabelle ist unvollständig."),
            base::MessageIcon::Warning);
    }
}

// Also reports through allProfiles how many profiles the project has, included or not; loadAnswers
// needs that number to choose its way of reading.
std::vector<ComparedProfile> ComparisonAnalysis::includedProfiles(EvaluationStore& store,
                                                                  const ComparisonRequest& request,
                                                                  int& allProfiles) {
    std::vector<ComparedProfile> profiles;
    for (EvaluationStore::ProfileRow& row : store.profiles()) {
        profiles.push_back({row.key, row.type, std::move(row.name)});
    }
    // Stable, so names that differ only in case keep the order in which the store returned them.
    std::stable_sort(profiles.begin(), profiles.end(),
                     [](const ComparedProfile& a, const ComparedProfile& b) {
                         return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
                     });
    allProfiles = static_cast<int>(profiles.size());
    std::vector<ComparedProfile> included;
    for (const ComparedProfile& p : profiles) {
        const bool actualState =
            p.type == profiles::ActualStateOrganisation || p.type == profiles::ActualStateSystem;
        const bool selected = request.isSelected && request.isSelected(p.key);
        // A gap analysis takes both kinds of actual state whether selected or not, plus the
        // selected profiles. Any other run takes only selected profiles and never an actual state.
        // Without a selection function, a gap run is left with the actual states and any other run
        // with nothing.
        if (request.gap ? (actualState || selected) : (!actualState && selected)) {
            included.push_back(p);
        }
    }
    return included;
}

// Draws the kept run, which must be set. The order matters: writeGrid needs the total rows and
// weight labels from writeRows, and formatTable reads the texts and colours that both have put
// into the grid. Symbols replace the numbers only at the end, and only for a complete result.
void ComparisonAnalysis::show(bool symbols) {
    reset();
    m_cells.reset();
    m_run->symbols = symbols;
    m_detailed = m_run->detailed;
    writeHeader();
    if (m_run->included.empty()) {
        m_grid.setCols(5);
        // Both columns get the text, because equal neighbours in the header row are merged.
        m_grid.setText(0, 3, QStringLiteral("Keinen passenden Anbieter gefunden"));
        m_grid.setText(0, 4, QStringLiteral("Keinen passenden Anbieter gefunden"));
        formatTable();
        return;
    }
    writeRows();
    writeGrid();
    formatTable();
    m_complete = m_run->result->complete;
    if (m_complete && symbols) {
        AuswertungSymboleStattZahlen(*this, m_grid, m_session.programParameters);
    }
}

// Builds the title from the result rather than from the grid, where formatTable may have shortened
// it. Columns 3 and 4 belong to position 0, columns 5 and 6 to position 1.
QString ComparisonAnalysis::columnTitle(int column) const {
    const std::shared_ptr<const ComparisonResult> shown = result();
    const int position = (column - 3) / 2;
    if (!shown || column < 3 || position >= static_cast<int>(shown->order.size())) {
        return {};
    }
    const ComparisonResult::Column& r = shown->placed(position);
    return r.knockedOut ? r.profile.name + QStringLiteral(" [KO]") : r.profile.name;
}

void ComparisonAnalysis::writeHeader() {
    m_grid.setRows(HeaderRows);
    m_grid.setCols(3);
    m_grid.clear();
    m_grid.setMergeCells(true);
    m_grid.setMergeRow(0, true);
    m_grid.setFixedCols(0);
    m_grid.setColWidth(0, 500);
    m_grid.setColWidth(1, TextColumnWidth);
    m_grid.setColWidth(MaxColumn, 550);
    m_grid.setColAlignment(0, CellAlignment::RightTop);
    m_grid.setColAlignment(1, CellAlignment::LeftTop);
    const QString header = QStringLiteral("Leistungsprofil");
    const QStringList secondRow{QStringLiteral("Nr."), QStringLiteral("Ebene/Merkmal/Frage"),
                                QStringLiteral("Max.")};
    for (int c = 0; c < 3; ++c) {
        // The same text in all three columns lets the merged first row show it as one heading.
        m_grid.setText(0, c, header);
        m_grid.setText(1, c, secondRow.at(c));
    }
}

void ComparisonAnalysis::writeRows() {
    for (const PlanRow& planned : m_run->rows) {
        const int row = m_grid.addRow({planned.number, planned.text});
        if (planned.height >= 0) {
            m_grid.setRowHeight(row, planned.height);
        }
        if (planned.textColor != workspace::DefaultColor) {
            m_grid.setForeColor(row, 1, planned.textColor);
        }
        // Resizing to row + 1 keeps the labels indexed by grid row: the header rows in front get
        // empty labels, and so do the two total rows after the loop.
        m_weightLabels.resize(static_cast<size_t>(row) + 1);
        m_weightLabels.back() = planned.weightLabel;
    }
    m_totalRow = m_grid.addRow({QString(), QStringLiteral("Gesamtsumme ")});
    m_fulfilmentRow = m_grid.addRow({QString(), QStringLiteral("Erfüllungsgrad "), QStringLiteral("100%")});
    m_grid.setAlignment(m_totalRow, 1, CellAlignment::RightCenter);
    m_grid.setAlignment(m_fulfilmentRow, 1, CellAlignment::RightCenter);
    m_grid.setFixedRows(HeaderRows);
    m_weightLabels.resize(static_cast<size_t>(m_grid.rows()));
}

// Returns the index in run.rows, which the plan stores as its row number. The grid row is
// HeaderRows higher. References into run.rows may become invalid with the next call, so callers
// keep the index.
int ComparisonAnalysis::addRow(Run& run, const QString& number, const QString& text) {
    PlanRow row;
    row.number = number;
    row.text = text;
    run.rows.push_back(std::move(row));
    return static_cast<int>(run.rows.size()) - 1;
}

// Only rated chapters are collected as children, so a chapter of another type drops out together
// with everything below it. A node without rated sub-chapters shows its features itself, even in a
// compressed run; otherwise each direct sub-chapter gets a row and a section.
void ComparisonAnalysis::plan(Run& run, qint64 chapterKey) {
    const std::vector<workspace::KatalogRow>& catalog = m_ws.catalog.catalogText();
    for (size_t i = 0; i < catalog.size(); ++i) {
        if (catalog[i].typ == core::EntryCode::RatedChapter) {
            run.children[catalog[i].parent].push_back(static_cast<int>(i));
        }
    }
    const auto it = run.children.constFind(chapterKey);
    if (it == run.children.constEnd()) {
        planLeaf(run, chapterKey, true);
    } else {
        for (const int child : *it) {
            QString text = catalog[static_cast<size_t>(child)].text;
            const QString number = workspace::strExtractHier(text);
            // The section starts at the number of features planned so far, and its end is filled
            // in after the descent. With 5 features before it and 3 anywhere below the chapter, it
            // covers 5 up to but not including 8.
            ComparisonPlan::Section section{addRow(run, number, text),
                                            static_cast<int>(run.plan.features.size()), 0,
                                            catalog[static_cast<size_t>(child)].key};
            planLevel(run, catalog[static_cast<size_t>(child)].key);
            section.featureEnd = static_cast<int>(run.plan.features.size());
            run.plan.sections.push_back(section);
        }
    }
    run.plan.rowCount = static_cast<int>(run.rows.size());
}

// Descends to the chapters without rated sub-chapters, where the features are. A detailed run adds
// a row and a section at each level, inner sections before the outer ones. A compressed run adds
// neither, but its features still fall into the section opened by plan.
void ComparisonAnalysis::planLevel(Run& run, qint64 chapterKey) {
    const auto it = run.children.constFind(chapterKey);
    if (it == run.children.constEnd()) {
        planLeaf(run, chapterKey, run.detailed);
        return;
    }
    const std::vector<workspace::KatalogRow>& catalog = m_ws.catalog.catalogText();
    for (const int child : *it) {
        ComparisonPlan::Section section;
        if (run.detailed) {
            QString text = catalog[static_cast<size_t>(child)].text;
            const QString number = workspace::strExtractHier(text);
            section = {addRow(run, number, text), static_cast<int>(run.plan.features.size()), 0,
                       catalog[static_cast<size_t>(child)].key};
        }
        planLevel(run, catalog[static_cast<size_t>(child)].key);
        if (run.detailed) {
            section.featureEnd = static_cast<int>(run.plan.features.size());
            run.plan.sections.push_back(section);
        }
    }
}

void ComparisonAnalysis::planLeaf(Run& run, qint64 chapterKey, bool showRows) {
    workspace::CatalogModel& catalog = m_ws.catalog;
    const std::vector<workspace::MerkmalEntry>& features = catalog.featureValues();
    // Gives the position of the chapter's first feature, negative when it has none. The loop below
    // relies on the features of a chapter standing next to each other and stops at the first one
    // of another chapter.
    int f = catalog.intSearchKatalog(chapterKey);
    if (f < 0) {
        return;
    }
    int featureCount = 0;
    for (; f < static_cast<int>(features.size()) && features[static_cast<size_t>(f)].chapter == chapterKey;
         ++f) {
        // The count starts at 1 in each chapter and serves as the number of features whose text
        // carries none.
        planFeature(run, f, ++featureCount, showRows);
    }
}

// Appends one value to the plan. The returned reference points into plan.values and may become
// invalid with the next call, so the caller has to use it at once.
const ComparisonPlan::Value& ComparisonAnalysis::planValue(Run& run, int catalogRow, int system,
                                                           int valueCount, bool showRows) {
    const workspace::CatalogModel& catalog = m_ws.catalog;
    const workspace::KatalogRow& valueRow = catalog.catalogText()[static_cast<size_t>(catalogRow)];
    ComparisonPlan::Value v;
    v.key = valueRow.key;
    v.system = system;
    v.rated = valueRow.typ == core::EntryCode::RatedValue;
    const auto at = static_cast<size_t>(catalogRow);
    // The requirement texts run parallel to the checklist rows. A row beyond their end, or a
    // rating that is no number, gets weight 0.
    v.weight = at < catalog.requirementText.size()
                   ? static_cast<int>(dblConvertString(catalog.requirementText[at].rating))
                   : 0;
    v.factor = weightFactor(v.weight);
    // The maximum uses the project's rating system even where the answer itself is read in another
    // one. If that system's maximum is 4, weight 3 gives 12 and weight 4 gives 24. An unrated
    // value gives 0.
    v.maximum = v.rated ? v.factor * m_session.ratings.system(m_session.ratings.projectSystem()).maximum : 0;
    if (showRows) {
        v.row = addRow(run, QString::number(valueCount) + QLatin1Char(')'), valueRow.text);
        PlanRow& planned = run.rows.back();
        planned.height = 0;
        if (v.rated) {
            planned.weightLabel = weightLabel(v.weight);
            if (v.weight >= 0 && v.weight < static_cast<int>(m_session.project.optionColours.size())) {
                planned.textColor = m_session.project.optionColours[static_cast<size_t>(v.weight)];
            }
            planned.height = m_measure->rowHeight(m_measure->lineCount(TextColumnWidth, valueRow.text));
        }
    }
    run.plan.values.push_back(v);
    // One entry for each value, at the same index; planFeature relies on this when it moves the
    // maximum of an alternative.
    run.plan.lineMax.push_back(v.maximum);
    return run.plan.values.back();
}

void ComparisonAnalysis::planFeature(Run& run, int f, int featureCount, bool showRows) {
    // Measuring the rows of thousands of features takes a moment: the windows keep painting.
    m_session.progress.keepAlive();
    const workspace::CatalogModel& catalog = m_ws.catalog;
    const std::vector<workspace::KatalogRow>& rows = catalog.catalogText();
    const workspace::MerkmalEntry& entry = catalog.featureValues()[static_cast<size_t>(f)];
    const workspace::KatalogRow& featureRow = rows[static_cast<size_t>(entry.row)];
    const int typ = featureRow.typ;
    // Yes/no answers are read in rating system 1, whatever system the project uses.
    const int system = core::answeredYesNo(typ) ? 1 : m_session.ratings.projectSystem();
    ComparisonPlan& plan = run.plan;

    ComparisonPlan::Feature feature;
    feature.key = entry.key;
    feature.alternative = typ == core::EntryCode::AlternativeFeature;
    feature.valueBegin = static_cast<int>(plan.values.size());
    if (showRows) {
        QString text = featureRow.text;
        QString number = workspace::strExtractHier(text);
        if (number.isEmpty()) {
            number = QString::number(featureCount);
        }
        feature.row = addRow(run, number, text);
        run.rows.back().feature = true;
        run.rows.back().height = m_measure->rowHeight(m_measure->lineCount(TextColumnWidth, text));
    }
    bool rated = false;
    double largest = 0;
    double sum = 0;
    int valueCount = 0;
    // The values of a feature are the checklist rows that follow each other with the feature as
    // parent. A negative first row means that it has no values.
    for (int j = entry.firstValueRow;
         j >= 0 && j < static_cast<int>(rows.size()) && rows[static_cast<size_t>(j)].parent == entry.key;
         ++j) {
        const ComparisonPlan::Value& v = planValue(run, j, system, ++valueCount, showRows);
        rated = rated || v.rated;
        largest = std::max(largest, v.maximum);
        sum += v.maximum;
    }
    feature.valueEnd = static_cast<int>(plan.values.size());
    if (typ == core::EntryCode::AlternativeFeature) {
        // An alternative counts once: its largest maximum, on the last line of the feature.
        feature.maximum = largest;
        // With maxima of 4, 12 and 8 the lines become 0, 0 and 12 and the feature counts 12; a
        // feature of another type would keep its lines and count 24.
        for (int line = feature.valueBegin; line < feature.valueEnd; ++line) {
            plan.lineMax[static_cast<size_t>(line)] = 0;
        }
        if (feature.valueEnd > feature.valueBegin) {
            plan.lineMax[static_cast<size_t>(feature.valueEnd - 1)] = largest;
        }
    } else {
        feature.maximum = sum;
    }
    if (showRows && !rated) {
        // Reached by index, as the rows of the values were added after the feature's own row.
        run.rows[static_cast<size_t>(feature.row)].height = 0;
    }
    plan.features.push_back(feature);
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
        // The value is left untouched, so the caller has to go by the returned flag.
        return false;
    }
    // Levels and whole points are the common case and need no conversion through QString.
    if (text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // At most nine digits get here, and 999999999 still fits an int. Signs, decimals and
        // longer numbers take the slower way below.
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

// The value of an entry key, -1 for entries outside the evaluated part. 4 million answers are looked
// up: a plain array where the keys allow it.
class ValueIndex final {
public:
    explicit ValueIndex(const std::vector<ComparisonPlan::Value>& values) {
        const size_t n = values.size();
        qint64 minKey = 0;
        for (const ComparisonPlan::Value& v : values) {
            minKey = std::min(minKey, v.key);
            m_maxKey = std::max(m_maxKey, v.key);
        }
        // The array is used only without negative keys and while its size stays in proportion to
        // the values: 1000 values allow keys up to 1008000, about 4 MB of ints. Otherwise the hash
        // takes over.
        m_dense = minKey >= 0 && m_maxKey <= 8 * static_cast<qint64>(n) + 1000000;
        if (m_dense) {
            m_valueOfKey.assign(static_cast<size_t>(m_maxKey) + 1, -1);
        }
        for (size_t i = 0; i < n; ++i) {
            if (m_dense) {
                m_valueOfKey[static_cast<size_t>(values[i].key)] = static_cast<int>(i);
            } else {
                m_valueOfSparseKey.insert(values[i].key, static_cast<int>(i));
            }
        }
    }

    int operator()(qint64 entry) const {
        if (m_dense) {
            // The store also holds answers to entries outside the plan, so a key beyond the array
            // is a normal case and not an error.
            return entry >= 0 && entry <= m_maxKey ? m_valueOfKey[static_cast<size_t>(entry)] : -1;
        }
        return m_valueOfSparseKey.value(entry, -1);
    }

private:
    qint64 m_maxKey = 0;
    bool m_dense = false;
    std::vector<int> m_valueOfKey;
    QHash<qint64, int> m_valueOfSparseKey;
};

} // namespace

// Fills one flat table with a block of n values for each included profile: with n = 100, value 5
// of the profile in slot 2 is at 205. The slots follow the order of run.included, which compute is
// given as well.
bool ComparisonAnalysis::loadAnswers(EvaluationStore& store, const Run& run, int allProfiles,
                                     AnswerTable& table) {
    const std::vector<ComparisonPlan::Value>& values = run.plan.values;
    const std::vector<ComparedProfile>& included = run.included;
    const size_t n = values.size();
    table.valueCount = n;
    table.reset(included.size() * n);
    const ValueIndex valueIndex(values);
    QHash<qint64, int> slotOfProfile;
    for (size_t i = 0; i < included.size(); ++i) {
        slotOfProfile.insert(included[i].key, static_cast<int>(i));
    }
    // The answers of one profile mostly follow each other.
    qint64 lastProfile = std::numeric_limits<qint64>::min();
    // -1 is remembered too, so the rows of a profile that is not compared are skipped without
    // asking the hash for each one.
    int lastSlot = -1;
    const auto slotOf = [&](qint64 profile) {
        if (profile != lastProfile) {
            lastProfile = profile;
            lastSlot = slotOfProfile.value(profile, -1);
        }
        return lastSlot;
    };
    // The bar moves with the rows read (about one answer per value and profile); pending events run
    // now and then, so that the window can be closed to cancel.
    const bool onePass = included.size() * 4 >= static_cast<size_t>(allProfiles);
    // One pass over everything is chosen once a quarter of the profiles is compared, such as 25 of
    // 100. It then also reads the rows of the other profiles, so the estimate has to count all of
    // them.
    const double expectedRows =
        static_cast<double>(onePass ? allProfiles : included.size()) * static_cast<double>(n);
    const long steps = static_cast<long>(included.size());
    qint64 rowsRead = 0;
    const auto readOn = [&] {
        // Only each 16384th row goes further, since updating the bar for every answer would slow
        // the reading down. Returning false ends the read.
        if ((++rowsRead & 0x3FFF) != 0) {
            return true;
        }
        // Limited to 1, as the number of rows is only an estimate. Reading therefore never moves
        // the bar beyond its first half.
        const double part =
            expectedRows > 0 ? std::min(1.0, static_cast<double>(rowsRead) / expectedRows) : 1.0;
        m_session.progress.WaitProgress(static_cast<long>(part * static_cast<double>(steps)));
        return !m_session.progress.cancelled();
    };
    const auto take = [&](int slot, qint64 entry, std::string_view text) {
        const int value = valueIndex(entry);
        if (value >= 0) {
            const size_t at = static_cast<size_t>(slot) * n + static_cast<size_t>(value);
            // The flag keeps an empty answer apart from an answer of 0.
            table.given[at] = parseAnswer(text, table.answers[at]) ? 1 : 0;
        }
    };
    bool ok = false;
    base::guarded(m_session.errors, "mdlIO.intLadeAnbieterInSpeicher", [&] {
        // Most analyses compare most profiles: one pass over all answers is then the cheapest read.
        if (onePass) {
            store.forEachAnswer([&](qint64 profile, qint64 entry, std::string_view text) {
                if (!readOn()) {
                    return false;
                }
                const int slot = slotOf(profile);
                if (slot >= 0) {
                    take(slot, entry, text);
                }
                return true;
            });
        } else {
            for (size_t i = 0; i < included.size() && !m_session.progress.cancelled(); ++i) {
                store.forEachAnswerOf(included[i].key, [&](qint64 entry, std::string_view text) {
                    if (!readOn()) {
                        return false;
                    }
                    take(static_cast<int>(i), entry, text);
                    return true;
                });
            }
        }
        // Also reached after a cancel, so false means only that reading failed. compute then
        // learns of the cancel through its own callback.
        ok = true;
    });
    return ok;
}

void ComparisonAnalysis::compute(Run& run, const AnswerTable& answers) {
    const long steps = static_cast<long>(run.included.size());
    auto result = std::make_shared<ComparisonResult>(
        computeComparison(run.plan, run.included, answers, m_session.ratings, [&](int done) {
            if (done > 0) {
                // Continues in the second half of the bar: with 3 profiles, reading covers 0 to 3
                // and computing goes on from 4 to 6.
                m_session.progress.WaitProgress(steps + done);
            }
            return !m_session.progress.cancelled();
        }));
    if (result->complete && steps > 0) {
        m_session.progress.WaitProgress(2 * steps);
    }
    run.result = std::move(result);
}

// Writes the headers, the maximum column and the totals. The points of the planned rows are not
// copied into the grid but come from m_cells as its cell source. The total rows and weight labels
// must already have been set by writeRows.
void ComparisonAnalysis::writeGrid() {
    const std::shared_ptr<const ComparisonResult>& result = m_run->result;
    const int total = m_totalRow;
    const int fulfilment = m_fulfilmentRow;
    const int profileCount = static_cast<int>(result->order.size());
    const int columns = 3 + 2 * profileCount;
    if (profileCount > 0) {
        std::vector<char> featureRows;
        std::vector<char> knockOutRows;
        for (int row = 0; row < result->rowCount; ++row) {
            featureRows.push_back(m_run->rows[static_cast<size_t>(row)].feature ? 1 : 0);
            // isKnockOutRow counts grid rows, while the result counts from 0 below the header.
            knockOutRows.push_back(isKnockOutRow(HeaderRows + row) ? 1 : 0);
        }
        m_cells = std::make_shared<EvaluationCells>(result, HeaderRows, std::move(featureRows),
                                                    std::move(knockOutRows));
        m_grid.setCellSource(m_cells, m_cells->block());
    }
    m_grid.setCols(columns);
    m_profileCount = profileCount;

    // The maximum column: values, features, chapters, then the requirement total.
    for (int row = 0; row < result->rowCount; ++row) {
        m_grid.setNumber(HeaderRows + row, MaxColumn, result->maximum[static_cast<size_t>(row)], 1);
        // Feature rows are grey across every profile (the profile columns are the cells').
        if (m_run->rows[static_cast<size_t>(row)].feature) {
            m_grid.setCellColors(HeaderRows + row, 0, std::min(MaxColumn, columns - 1), FeatureBackColor,
                                 Black);
        }
    }
    m_grid.setNumber(total, MaxColumn, result->requirementTotal, 1);

    for (int position = 0; position < profileCount; ++position) {
        const ComparisonResult::Column& r = result->placed(position);
        // Position 2 has its "Std." column at 7 and its points column at 8.
        const int std = 3 + 2 * position;
        const int points = std + 1;
        const QString name = r.knockedOut ? r.profile.name + QStringLiteral(" [KO]") : r.profile.name;
        m_grid.setText(0, std, name);
        m_grid.setText(0, points, name);
        m_grid.setText(1, std, QStringLiteral("Std."));
        m_grid.setText(1, points, QStringLiteral("Punktzahl"));
        // formatTable recognises the two kinds of actual state by this type when it colours the
        // headers.
        m_grid.setColData(std, r.profile.type);
        m_grid.setColData(points, r.profile.type);
        // Each profile's name stands over its own two columns, also beside one of the same name.
        m_grid.setOpensMerge(std, true);
        m_grid.setNumber(total, std, r.total, 1);
        m_grid.setNumber(total, points, r.weightedTotal, 1);
        // Without a degree of fulfilment both cells stay empty.
        if (const auto degree = result->fulfilment(r.total)) {
            m_grid.setText(fulfilment, std, percentText(*degree));
            m_grid.setText(fulfilment, points, percentText(*result->fulfilment(r.weightedTotal)));
        }
        // 0 can stand for no knocked-out profile, as the first points column is 4. Only the
        // leftmost one in the shown order is kept.
        if (r.knockedOut && m_firstKoColumn == 0) {
            m_firstKoColumn = points;
        }
    }
    m_grid.setFixedCols(profileCount == 0 ? 0 : 3);
}

} // namespace aw::evaluation

namespace aw::evaluation {

void ComparisonAnalysis::formatTable() {
    const int columns = m_grid.cols();
    const int rows = m_grid.rows();
    for (int c = MaxColumn; c < columns; ++c) {
        const bool points = c % 2 == 0;
        m_grid.setForeColor(1, c, points ? Black : White);
        // From column 3 on, the odd "Std." columns get width 0 and stay in the grid unseen, while
        // the even points columns are visible.
        m_grid.setColWidth(c, c == MaxColumn ? 550 : points ? 1100 : 0);
        m_grid.setAlignment(1, c, CellAlignment::CenterCenter);
        // Numbers sit at the top like the texts of a row that takes two lines.
        m_grid.setColAlignment(c, CellAlignment::RightTop);
    }
    // The maximum column is as wide as the original's, or as its widest number needs in the font
    // used here: a cut number is of no use.
    // The number column likewise takes the widest number, as the entry grid does.
    int maxWidth = m_run ? m_run->maxWidth : -1;
    int numberWidth = m_run ? m_run->numberWidth : -1;
    if (maxWidth < 0 || numberWidth < 0) {
        maxWidth = 550;
        numberWidth = 500;
        // Most rows repeat a few texts ("1)", "4,0"): each is measured once.
        QHash<QString, int> widths;
        const auto widthOf = [&](const QString& text) {
            auto it = widths.find(text);
            if (it == widths.end()) {
                // The two added spaces leave some room beside the number.
                it = widths.insert(text, m_measure->textWidth(text + QStringLiteral("  ")));
            }
            return *it;
        };
        for (int row = HeaderRows; row < rows; ++row) {
            maxWidth = std::max(maxWidth, widthOf(m_grid.text(row, MaxColumn)));
            numberWidth = std::max(numberWidth, widthOf(m_grid.text(row, 0)));
        }
        if (m_run) {
            m_run->maxWidth = maxWidth;
            m_run->numberWidth = numberWidth;
        }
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
        // The mark is looked for in the full name, before the name may be shortened. The last row
        // is then the fulfilment row, where "80%" becomes "[KO] 80%"; CalcEGrad takes the mark off
        // again. The row test protects the header when the table has no other rows.
        if (name.contains(QLatin1String("[KO]")) && last >= HeaderRows) {
            m_grid.setText(last, c, QStringLiteral("[KO] ") + m_grid.text(last, c));
            m_grid.setAlignment(last, c, CellAlignment::RightCenter);
        }
        const QString cut = CheckAnbieterText(*m_measure, name, 4000);
        if (cut != name) {
            m_grid.setText(0, c, cut);
        }
        // The header row grows to the tallest wrapped name, so the column widths must be set
        // before this loop.
        headerHeight =
            std::max(headerHeight, m_measure->rowHeight(m_measure->lineCount(m_grid.colWidth(c), cut)));
    }
    m_grid.setRowHeight(0, headerHeight);
    for (int c = 0; c < columns; ++c) {
        const qint64 type = m_grid.colData(c);
        if (type == profiles::ActualStateOrganisation) {
            m_grid.setCellColors(0, c, c, ChapterBackColor, White);
            // Both columns of a profile carry its type and the last match wins, so this ends up as
            // the points column.
            m_gapColumns[0] = c;
        } else if (type == profiles::ActualStateSystem) {
            m_grid.setCellColors(0, c, c, RedHeader, Black);
            m_gapColumns[1] = c;
        }
    }
    const int lastFixed = std::min(MaxColumn, columns - 1);
    for (int row = HeaderRows; row < rows; ++row) {
        // Value rows are recognised by the bracket that planValue puts behind their number, as in
        // "3)".
        const bool value = m_grid.text(row, 0).contains(QLatin1Char(')'));
        if (value) {
            for (int c = 0; c <= lastFixed; ++c) {
                m_grid.setBackColor(row, c, ValueBackColor);
                // The text column keeps the colour of its weight, set in writeRows.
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

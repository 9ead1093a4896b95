/*
 * Keeps the editing state of a points dialog as box texts and checks it on "&OK". PointsForm
 * splits the "|"-separated lists of a request into rows when built, and accept() joins the visible
 * rows again, so the result lists are set only once accept() has returned an empty text.
 * BewertungPunkteAendern() passes the form to the show callback and changes the caller's request
 * only after that returned true. For the own system it also reads the number of levels from the
 * project and stores the chosen one.
 */
#include "settings/RatingPoints.h"

#include "base/Guard.h"
#include "core/Numbers.h"
#include "core/ParameterKeys.h"
#include "profiles/ProfileStore.h"
#include "session/ProjectSession.h"
#include "store/Parameters.h"

#include <QCoreApplication>

#include <algorithm>

namespace aw::settings {

namespace {

QStringList splitList(const QString& list) {
    return list.isEmpty() ? QStringList() : list.split(QLatin1Char('|'));
}

QString ownDefaultLabels() {
    QStringList labels;
    for (int i = 1; i <= PointsForm::OwnRows; ++i) {
        labels << QStringLiteral("Bezeichnung %1").arg(i);
    }
    return labels.join(QLatin1Char('|'));
}

// Points are numbers from 0 on; an empty box counts as 0.
bool readPoints(const QString& text, double& value) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = core::toNumber(trimmed, &ok);
    return ok && value >= 0;
}

} // namespace

QString ownSystemDefaultPoints(int levels) {
    levels = std::clamp(levels, PointsForm::MinLevels, PointsForm::OwnRows);
    // The rule below would give "2|0" for two levels, so this case is written out.
    if (levels == 2) {
        return QStringLiteral("1|0");
    }
    // n, then n-2 down to 0: "3|1|0", "4|2|1|0", …
    QStringList points{QString::number(levels)};
    // Leaving out n-1 keeps the list at exactly n entries, which setLevelIndex() relies on when it
    // reads one per level.
    for (int p = levels - 2; p >= 0; --p) {
        points << QString::number(p);
    }
    return points.join(QLatin1Char('|'));
}

// The vectors get their full size first because fill() writes by index. The level index keeps its
// default of 8 here, however many rows fill() shows.
PointsForm::PointsForm(const PointsRequest& request, bool own) : m_request(request), m_own(own) {
    m_points.assign(static_cast<size_t>(boxCount()), QString());
    m_labels.assign(static_cast<size_t>(boxCount()), QString());
    fill(splitList(request.points), splitList(request.labels));
}

// The labels decide how many rows are shown: no labels still give one row, and labels beyond the
// box count are dropped. With labels "a|b|c" and points "2|1" the third box is formatted as zero;
// a fourth point would be ignored.
void PointsForm::fill(const QStringList& points, const QStringList& labels) {
    QStringList shownLabels = labels;
    if (shownLabels.isEmpty()) {
        shownLabels << QString();
    }
    const int rows = std::min(static_cast<int>(shownLabels.size()), boxCount());
    for (int i = 0; i < boxCount(); ++i) {
        const bool shown = i < rows;
        m_labels[static_cast<size_t>(i)] =
            shown ? shownLabels.at(i).left(own() ? LabelLength : -1) : QString();
        const QString p = shown && i < points.size() ? points.at(i).trimmed() : QString();
        m_points[static_cast<size_t>(i)] = shown ? p : QString();
        if (shown) {
            formatPoint(i);
        }
    }
    m_visible = rows;
}

QString PointsForm::pointText(int row) const {
    return row >= 0 && row < boxCount() ? m_points[static_cast<size_t>(row)] : QString();
}

void PointsForm::setPointText(int row, const QString& text) {
    if (row >= 0 && row < boxCount()) {
        m_points[static_cast<size_t>(row)] = text;
    }
}

void PointsForm::formatPoint(int row) {
    if (row < 0 || row >= boxCount()) {
        return;
    }
    QString& text = m_points[static_cast<size_t>(row)];
    double value = 0;
    // Text that is no number stays as typed, so that "&OK" can name it.
    if (readPoints(text, value)) {
        text = formatNumber(value);
    }
}

QString PointsForm::label(int row) const {
    return row >= 0 && row < boxCount() ? m_labels[static_cast<size_t>(row)] : QString();
}

void PointsForm::setLabel(int row, const QString& text) {
    if (row >= 0 && row < boxCount()) {
        m_labels[static_cast<size_t>(row)] = own() ? text.left(LabelLength) : text;
    }
}

// Replaces all points, typed ones included, and makes the visible rows match the index: index 2
// means 4 levels, so rows 0 to 3 get 4, 2, 1 and 0 and the others are emptied.
void PointsForm::setLevelIndex(int index) {
    if (!own()) {
        return;
    }
    m_levelIndex = std::clamp(index, 0, OwnRows - MinLevels);
    const int levels = m_levelIndex + MinLevels;
    const QStringList points = splitList(ownSystemDefaultPoints(levels));
    for (int i = 0; i < OwnRows; ++i) {
        m_points[static_cast<size_t>(i)] = i < levels ? points.at(i) : QString();
        if (i < levels) {
            formatPoint(i);
        }
    }
    m_visible = levels;
}

QString PointsForm::formatNumber(double value) const {
    return core::numberText(value, std::max(m_request.decimals, 0));
}

// Both checks run before the results are set, so a refused "&OK" leaves earlier result lists as
// they were. Hidden rows are neither checked nor returned, and an empty box satisfies the zero
// rule.
QString PointsForm::accept() {
    bool hasZero = false;
    for (int i = 0; i < m_visible; ++i) {
        double value = 0;
        if (!readPoints(m_points[static_cast<size_t>(i)], value)) {
            return QCoreApplication::translate("PointsForm",
                                               "Bitte geben Sie als Punkte nur Zahlen ab 0 ein: \"%1\"")
                .arg(m_points[static_cast<size_t>(i)].trimmed());
        }
        hasZero = hasZero || value == 0;
    }
    // A system of one level (the points system) only names its maximum.
    if (!hasZero && m_visible > 1) {
        return QCoreApplication::translate("PointsForm",
                                           "Es muss mindestens ein Wert mit 0 vorbelegt werden.");
    }
    QStringList points;
    QStringList labels;
    for (int i = 0; i < m_visible; ++i) {
        points << m_points[static_cast<size_t>(i)].trimmed();
        labels << m_labels[static_cast<size_t>(i)].trimmed();
    }
    m_resultPoints = points.join(QLatin1Char('|'));
    m_resultLabels = labels.join(QLatin1Char('|'));
    return {};
}

int BewertungPunkteAendern(session::ProjectSession& session, PointsRequest& request, bool own,
                           const std::function<bool(PointsForm&)>& show) {
    // Here only the points are given back, and nothing is written to the project.
    if (!own) {
        PointsForm form(request, false);
        if (!show || !show(form)) {
            return 1;
        }
        request.points = form.resultPoints();
        return 0;
    }

    // A failed query returns before newProject is cleared, so the defaults are still offered on
    // the next call.
    bool hasPerformanceProfile = false;
    if (base::guarded(session.errors, "frmBewertungPunkteEigenePunkte.BewertungPunkteAendern", [&] {
            hasPerformanceProfile = profiles::ProfileStore::hasPerformanceProfile(session.projectDb());
        }) != 0) {
        return 1;
    }
    // Defaults go into a copy, so that cancelling leaves the caller's lists alone.
    PointsRequest shown = request;
    if (session.newProject) {
        shown.points = ownSystemDefaultPoints(PointsForm::OwnRows);
        shown.labels = ownDefaultLabels();
    }
    // The defaults of a new project are offered once.
    session.newProject = false;
    PointsForm form(shown, true);
    const QString levels =
        session::ReadProjektParameter(session, core::ProjectParameter::OwnLevels).trimmed();
    // The parameter holds the index, not the number of levels: "3" means five levels, empty means
    // ten, and "12" is limited to 8.
    int levelIndex = levels.isEmpty() ? PointsForm::OwnRows - PointsForm::MinLevels
                                      : static_cast<int>(std::clamp(core::toNumber(levels), 0.0, 8.0));
    // Read before setLevelIndex(), which sets the visible rows anew and overwrites the points.
    const int visible = form.visibleRows();
    // Once performance profiles exist, the number of levels is the one their answers were given in.
    if (hasPerformanceProfile && visible >= PointsForm::MinLevels) {
        levelIndex = visible - PointsForm::MinLevels;
    }
    form.setLevelIndex(levelIndex);
    // What the dialog shows is what "&OK" keeps: the rows of the chosen number of levels, with the
    // given points when the list has exactly that many, the default points otherwise.
    if (visible == form.levelIndex() + PointsForm::MinLevels) {
        // setLevelIndex() has just put in default points, so the given ones are written again.
        // Five labels with index 3 come here; with index 1 the form keeps three rows holding 3, 1
        // and 0.
        const QStringList points = splitList(shown.points);
        for (int i = 0; i < visible; ++i) {
            form.setPointText(i, i < points.size() ? points.at(i).trimmed() : QString());
            form.formatPoint(i);
        }
    }
    form.setLevelChoiceVisible(!hasPerformanceProfile);

    if (!show || !show(form)) {
        return 1;
    }
    // The project is written first: when that fails, 1 is returned and the request keeps its old
    // lists.
    const int saved = base::guarded(session.errors, "frmBewertungPunkteEigenePunkte.cmdOK_Click", [&] {
        store::Database& db = session.projectDb();
        store::saveParameter(db, false, core::ProjectParameter::OwnLevels,
                             QString::number(form.levelIndex()));
        store::saveParameter(db, false, core::ProjectParameter::OwnConfirmed, QStringLiteral("True"));
    });
    if (saved != 0) {
        return 1;
    }
    request.points = form.resultPoints();
    request.labels = form.resultLabels();
    return 0;
}

} // namespace aw::settings

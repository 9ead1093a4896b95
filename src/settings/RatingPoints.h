#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace aw::session {
class ProjectSession;
}

namespace aw::settings {

// The points list of the own rating system for 2..10 levels ("1|0" .. "10|8|7|6|5|4|3|2|1|0").
QString ownSystemDefaultPoints(int levels);

// What a points dialog shows and, after "&OK", gives back.
struct PointsRequest {
    QString title;
    QString hint;
    QString explanation;
    QString points; // "|"-separated
    QString labels; // "|"-separated
    int decimals = 0;
};

// The working state of the two points dialogs: the one of the systems 0..4 (six boxes with a
// label under each) and the one of the own system (ten rows of points and label boxes, and the
// number of levels while no performance profile exists).
class PointsForm final {
public:
    static constexpr int FixedBoxes = 6;
    static constexpr int OwnRows = 10;
    static constexpr int MinLevels = 2;
    static constexpr int LabelLength = 20;

    PointsForm(const PointsRequest& request, bool own);

    bool own() const { return m_own; }
    const PointsRequest& request() const { return m_request; }
    // Boxes the dialog has (6 or 10) and how many of them are shown.
    int boxCount() const { return own() ? OwnRows : FixedBoxes; }
    int visibleRows() const { return m_visible; }
    bool isVisible(int row) const { return row >= 0 && row < m_visible; }

    QString pointText(int row) const;
    void setPointText(int row, const QString& text);
    // A box that loses the focus shows its number in the number format again.
    void formatPoint(int row);
    // The label under a box; in the own system's dialog an editable box of at most 20 characters.
    QString label(int row) const;
    void setLabel(int row, const QString& text);

    // The number of levels of the own system: the choice "2" .. "10" as index 0..8.
    int levelIndex() const { return m_levelIndex; }
    // Shows the first levels with the default points of that many levels; labels stay.
    void setLevelIndex(int index);
    // The level choice is offered only while the project has no performance profile.
    bool levelChoiceVisible() const { return m_levelChoiceVisible; }
    void setLevelChoiceVisible(bool visible) { m_levelChoiceVisible = visible; }

    QString formatNumber(double value) const;

    // "&OK": empty when accepted (the result lists are then set), else the message to show while
    // the dialog stays open.
    QString accept();
    QString resultPoints() const { return m_resultPoints; }
    QString resultLabels() const { return m_resultLabels; }

private:
    void fill(const QStringList& points, const QStringList& labels);

    PointsRequest m_request;
    bool m_own = false;
    int m_visible = 0;
    int m_levelIndex = OwnRows - MinLevels;
    bool m_levelChoiceVisible = true;
    std::vector<QString> m_points;
    std::vector<QString> m_labels;
    QString m_resultPoints;
    QString m_resultLabels;
};

// Shows a points dialog (show returns true for "&OK" after the form accepted) and returns 0 on
// "&OK" with request.points (and, for the own system, request.labels) replaced, else 1. For the
// own system: a new project starts from ten levels "Bezeichnung 1" .. "Bezeichnung 10"; the level
// choice follows project parameter 600 and is hidden once a performance profile exists; "&OK"
// writes 600 and 601 ("True") to the project at once.
int BewertungPunkteAendern(session::ProjectSession& session, PointsRequest& request, bool own,
                           const std::function<bool(PointsForm&)>& show);

} // namespace aw::settings

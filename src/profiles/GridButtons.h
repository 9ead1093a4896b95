#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace aw::base {
class UserInterface;
}

namespace aw::profiles {

// A row of the grid as it is shown: its top edge relative to the visible area and its height,
// both in twips.
struct VisibleRow {
    int row = 0;
    int top = 0;
    int height = 0;
};

// What part of the grid is on screen: the visible rows from top to bottom and the left edge of
// every column relative to the visible area (twips; a column scrolled out to the left is negative).
struct GridViewGeometry {
    std::vector<VisibleRow> rows;
    std::vector<int> columnLefts;
};

// One explanation or link button laid over the grid.
struct GridButton {
    QString tag;     // "E" + row for an explanation, "L" + row for links
    QString picture; // icon key: "explanation" or "link"
    QString toolTip;
    int left = 0; // twips, relative to the visible area
    int top = 0;
};

// What a click on a button opens.
struct GridButtonAction {
    enum class Kind { None, Explanation, Links };
    Kind kind = Kind::None;
    int row = -1;
    QString text;      // the explanation
    QStringList links; // "description-->target", one per link
};

// The explanation and link buttons of the grid rows. A row's explanation entry is a list of items
// separated by "[<TR>]": item 0 the explanation, from item 2 on pairs of link description and
// target.
class GridButtons final {
public:
    static constexpr int Count = 50;
    static constexpr int ButtonSize = 255; // twips, square
    // Checklist management lays its buttons a little further right.
    static constexpr int ChecklistOffset = 50;

    explicit GridButtons(base::UserInterface& ui) : m_ui(ui) {}

    // Lays out the buttons of the visible rows at the start of the remark column: the header row
    // first, then the other rows from the top. Modes 4 and 5 have none; modes 1 and 3 show no
    // links. More than Count buttons give a message and the rows below stay without buttons.
    std::vector<GridButton> PositionAllcmdButton(const std::vector<QString>& explanations, int mode,
                                                 int remarkColumn, const GridViewGeometry& view) const;

    // What the button with the given tag opens; Kind::None for an unknown tag or a row without
    // content.
    static GridButtonAction cmdButtom_Click(const std::vector<QString>& explanations, const QString& tag);

    // The printable explanation of a row: status 1 explanation only, 2 links only, 3 both; for a
    // row without content cellContent is empty and state stays as it was. Returns state.
    static int intGetErlauterungen(const std::vector<QString>& explanations, int clickedRow,
                                   QString& cellContent, int& state);

    static QStringList items(const QString& entry);

private:
    // -1 when the layout stops (row beyond the table, no button left), else 0.
    int PositionAllCmdButtonProZeile(const std::vector<QString>& explanations, int mode,
                                     const VisibleRow& row, int x, std::vector<GridButton>& buttons) const;

    base::UserInterface& m_ui;
};

} // namespace aw::profiles

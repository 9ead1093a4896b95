#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace aw::session {
class ProjectSession;
}

namespace aw::catalog {

// The link tab and the explanation tab of the checklist editor without their widgets: the sorted
// link list (`lstLinks`) with its selected line, the description and target boxes (`txtLink(0)`,
// `txtLink(1)`) and the explanation box (`txtErlaeuterung`). The handlers are the editor's event
// procedures; the widgets forward the user's actions to them and show the state after `changed`.
//
// The list keeps its lines sorted like a sorted list box: by the whole line text, case-insensitive
// and in German collation (umlauts beside their base letters); equal lines keep the order in which
// they were added. A line whose text is edited moves to its sorted place and stays selected.
class LinkEditor final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkEditor)

public:
    enum Box { Description = 0, Target = 1, ExplanationBox = 2 };
    // Where a handler puts the keyboard focus.
    enum class Focus { DescriptionBox, LinkList };

    explicit LinkEditor(session::ProjectSession& session, QObject* parent = nullptr);
    ~LinkEditor() override;

    // The checklist editor's ChangeNode: composes the memo of the current entry (with `memo()` or
    // `composeMemo(explanation(), …, lines(), …)`) and stores it.
    std::function<void()> changeNode;
    // Records an undo snapshot of checklist management with the description.
    std::function<void(const QString& label)> undoSavePoint;
    // A box (Description, Target or ExplanationBox) is about to change the entry by typing; the
    // checklist editor joins the keystrokes of one box into one undo step.
    std::function<void(int box)> typing;

    // Fills both tabs from an entry's memo with change handling suppressed: the explanation, one
    // line per link, the first line selected and loaded into the boxes. Calls neither callback.
    void load(const QString& memo);

    // The memo as ChangeNode composes it from this state and the frames the entry's type shows.
    QString memo(bool withExplanation, bool withLinks) const;

    // While set, the change handlers keep the texts they are given and do nothing else.
    void setSuppressed(bool suppressed) { m_suppressed = suppressed; }
    bool suppressed() const { return m_suppressed; }

    // A line of the list was clicked: selects it and loads description and target into the boxes.
    void lstLinks_Click(int index);
    // A box's text changed: the first line is created from the boxes when the list is empty,
    // otherwise the selected line gets the boxes' text; then ChangeNode.
    void txtLink_Change(int which, const QString& text);
    // 0 "Ne&u": a new empty line, selected. 1 "Entfe&rnen": removes the selected line.
    void cmdLinkAktion_Click(int index);
    // "...": lets the user choose a file for the target, starting from the current target; a file
    // below the project folder is stored as "[PROJEKTDIR]\" + its relative path.
    void cmdLink_Click();
    // The explanation box changed: ChangeNode.
    void explanationChanged(const QString& text);

    const QStringList& lines() const { return m_lines; }
    // The selected line, -1 for none.
    int selected() const { return m_selected; }
    const QString& description() const { return m_boxes[Description]; }
    const QString& target() const { return m_boxes[Target]; }
    const QString& explanation() const { return m_explanation; }

Q_SIGNALS:
    // Lines, selection, boxes or explanation were changed by a handler; the widgets show them anew.
    void changed();
    void focusRequested(aw::catalog::LinkEditor::Focus focus);

private:
    int insertSorted(const QString& line);
    void select(int index);
    void loadSelectedIntoBoxes();
    void applyBoxesToList();
    void callChangeNode();
    void newLink();
    void removeLink();

    session::ProjectSession& m_session;
    QStringList m_lines;
    int m_selected = -1;
    std::array<QString, 2> m_boxes;
    QString m_explanation;
    bool m_suppressed = false;
};

} // namespace aw::catalog

#pragma once

#include "printing/ReportDocument.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace aw::session {
class ProjectSession;
}

namespace aw::workspace {
class GridModel;
class Workspace;
struct TreeNode;
} // namespace aw::workspace

namespace aw::printing {

// The print command: turns what the workspace shows into a report with page headers, footers
// and, when a tree of chapters is printed, a table of contents. The grids are the workspace's grid
// (profile entry, checklist preview, evaluation) and the contact list; every chapter of a printed
// subtree is shown by its node click first, so the report holds exactly what the window would
// show for it.
class ReportPrinter final {
public:
    // Paragraph styles of every report.
    static const QString Heading; // "Ueberschrift"
    static const QString Data;    // "Daten"
    static const QString TocMain; // "InhaltsverzeichnisHaupt"
    static const QString TocSub;  // "InhaltsverzeichnisUnter"
    static const QString Footer;  // "Fusszeile"
    static constexpr int MaxBlockProfiles = 8;
    static constexpr int ProfileColumnWidth = 1215;

    ReportPrinter(session::ProjectSession& session, workspace::Workspace& ws);

    // The explanations of the entry grid's rows (row 0 the header), for the explanation and link
    // pictures; none when not set.
    std::function<const std::vector<QString>*()> explanations;
    // The contact list of the contacts mode; none when not set.
    std::function<const workspace::GridModel*()> contactList;
    // The whole name of the profile of an evaluation grid's column, which the grid may show cut;
    // empty (or unset) takes the grid's text.
    std::function<QString(int column)> columnTitle;

    // The print command. windowCaption is the main window's caption for the page headers. The
    // report, or none after a refusal message, a cancel or an error.
    std::unique_ptr<ReportDocument> TabelleDrucken(const QString& windowCaption);

    // A file name for the report without extension: the project and the printed node.
    QString reportName() const { return m_reportName; }

private:
    struct Job;

    void Drucken(Job& job);
    void DruckenBeginn(Job& job);
    bool DruckenTabelle(Job& job);
    bool TabelleDruckenUntergeordnete(Job& job, workspace::TreeNode* node);
    bool printChild(Job& job, workspace::TreeNode* child);
    bool VorbereitungDatenANDDummyFormat(Job& job);
    bool KopfzeileDef(Job& job);
    bool SchreibeGridAnfInArray(Job& job);
    void DruckenEnde(Job& job);
    void AddToTOC(Job& job, const TagPosition& tag, int page, int level);
    void drawCaptionBands(Job& job);

    // The grid that the current mode prints.
    const workspace::GridModel* printedGrid() const;
    QString nodePath(const workspace::TreeNode* node) const;
    bool hasSubChapters(workspace::TreeNode* node) const;
    bool isChapterNode(workspace::TreeNode* node) const;
    bool clickNode(Job& job, workspace::TreeNode* node);

    session::ProjectSession& m_session;
    workspace::Workspace& m_ws;
    QString m_reportName;
};

} // namespace aw::printing

#include "catalog/LinkOpener.h"

#include "app/AppContext.h"
#include "app/Guard.h"
#include "catalog/Memo.h"

namespace aw::catalog {

LinkOpener::LinkOpener(app::AppContext& ctx) : m_ctx(ctx) {}

void LinkOpener::LinkOeffnen(const QStringList& lines) {
    app::guarded(m_ctx.errors, "frmLink.LinkOeffnen", [this, &lines] {
        if (lines.isEmpty()) {
            return;
        }
        if (lines.size() == 1) {
            openLine(lines.first());
            return;
        }
        const QStringList offered = sortedLinkLines(lines);
        const int chosen = chooseLine ? chooseLine(offered) : -1;
        if (chosen >= 0 && chosen < offered.size()) {
            openLine(offered.at(chosen));
        }
    });
}

void LinkOpener::openMemoLinks(const QString& memo) {
    LinkOeffnen(memoLinkLines(memo));
}

int LinkOpener::openLine(const QString& line) {
    const QString target = splitLinkLine(line).target;
    if (target.isEmpty()) {
        m_ctx.ui.message(QStringLiteral("Kein Link angegeben."), app::MessageIcon::Warning);
        return -1;
    }
    const QString expanded = expandProjectFolder(target, m_ctx.project.folder);
    // The window comes up restored, as the desktop's program chooses.
    return hasProgram ? app::openDocument(m_ctx, expanded, false, hasProgram)
                      : app::openDocument(m_ctx, expanded, false);
}

} // namespace aw::catalog

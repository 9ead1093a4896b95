/*
 * Takes the running program from view to view on the event loop and writes one PNG for each. The
 * constructor fills m_steps with closures that show a view and report success; start() prepares
 * the folder, the dialog answers and the window size. From then on runStep() shows a step and
 * hands over to pictureWindow() or pictureDialog(), which save the picture and call runStep() with
 * the next index. The order of the steps matters: symbols, chart and sensitivity only switch tabs
 * in the evaluation that the table step has opened. A failure goes through fail() and breaks the
 * chain.
 */
#include "app/ui/ScreenshotTour.h"

#include "app/ui/Application.h"
#include "profiles/ProfileManager.h"
#include "profiles/ProfileSelection.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace aw::ui {

namespace {

// Time for the window to lay out and paint after a view changed.
constexpr int SettleMs = 400;
// pictureDialog() looks first after 100 ms and then up to 50 more times, so a dialog that never
// opens is given up after about 5.1 seconds.
constexpr int DialogPollMs = 100;
constexpr int DialogAttempts = 50;

// The evaluation's view tabs, in the order the tab strip shows them.
enum EvaluationView { Chart = 0, Symbols = 1, Table = 2, Sensitivity = 3 };

// The evaluation's node with the compressed overall result of every vendor.
const QString OverallEvaluation = QStringLiteral("X1");

} // namespace

ScreenshotTour::ScreenshotTour(Application& application, const QString& folder)
    : m_app(application), m_folder(folder) {
    MainWindow& window = m_app.window();
    workspace::Workspace& ws = m_app.workspace();
    // The closures kept in m_steps outlive this constructor and hold the window and the workspace
    // by reference, so the application must outlive the tour. A missing or disabled action counts
    // as a failure, because triggering a disabled action would silently do nothing.
    const auto trigger = [&window](const char* action) {
        QAction* a = window.action(QString::fromLatin1(action));
        if (!a || !a->isEnabled()) {
            return false;
        }
        a->trigger();
        return true;
    };
    const auto shows = [&ws](int mode) { return ws.visible && ws.activeMode == mode; };
    // A click on a node of the tree: the given one, or the first section of the first chapter,
    // whose features fill the view.
    const auto click = [&ws](const QString& key) {
        workspace::TreeNode* node = key.isEmpty() ? ws.tree.firstNode() : ws.tree.find(key);
        // Only an empty key descends: from the first node to its child and grandchild, stopping
        // early at a node without children. A node found by its key is taken as it is.
        for (int level = 0; key.isEmpty() && node && level < 2 && node->hasChildren(); ++level) {
            node = node->child();
        }
        if (!node) {
            return false;
        }
        ws.tree.select(node);
        ws.showNode(node);
        return true;
    };
    // The checks stop at the first failure, so no node is clicked unless the action has really
    // brought up the expected mode.
    const auto entry = [trigger, shows, click](const char* action, int mode) {
        return [trigger, shows, click, action, mode] { return trigger(action) && shows(mode) && click({}); };
    };
    const auto evaluationView = [&ws, shows](int view) {
        return [&ws, shows, view] {
            ws.selectViewTab(0, view);
            return shows(workspace::Mode::Evaluation);
        };
    };

    namespace Mode = workspace::Mode;
    m_steps = {
        {QStringLiteral("anforderungsprofil"), entry("mnuMenuAnforderungsprofile", Mode::RequirementEntry)},
        {QStringLiteral("leistungsprofil"),
         entry("mnuMenuLeistungsprofilverwaltung", Mode::PerformanceEntry)},
        {QStringLiteral("checkliste"), entry("mnuMerkmalskatalogVerwalten", Mode::Checklist)},
        {QStringLiteral("vergleichstabelle"),
         [trigger, shows, click, &ws] {
             // The comma drops whatever selectViewTab() yields and makes the last operand true;
             // the step's success rests on the three checks before it.
             return trigger("mnuMenuAuswertung") && shows(Mode::Evaluation) && click(OverallEvaluation) &&
                    (ws.selectViewTab(0, Table), true);
         }},
        {QStringLiteral("symbole"), evaluationView(Symbols)},
        {QStringLiteral("grafik"), evaluationView(Chart)},
        {QStringLiteral("sensitivitaet"), evaluationView(Sensitivity)},
        {QStringLiteral("gap-analyse"),
         [trigger, shows, click, &ws] {
             return trigger("mnuMenuBenchAuswertung") && shows(Mode::Evaluation) &&
                    click(OverallEvaluation) && (ws.selectViewTab(0, Table), true);
         }},
        {QStringLiteral("optionen"), [trigger] { return trigger("mnuProjektEigenschaften"); }, true},
    };
}

void ScreenshotTour::start() {
    // An existing folder is fine for mkpath(). It comes first so that no view is opened when the
    // pictures could not be stored.
    if (!QDir().mkpath(m_folder)) {
        fail(QStringLiteral("cannot create the folder %1").arg(m_folder));
        return;
    }
    // The dialogs on the way are answered as a user would: the first profile, every vendor.
    app::MainCommands& commands = m_app.window().commands();
    commands.profileManager.show = [](profiles::ProfileManager& manager) { manager.edit(); };
    commands.profileSelection.show = [](profiles::ProfileSelection& selection) {
        if (selection.multiple()) {
            selection.setAllTicked(true);
        }
        selection.ok();
    };
    m_app.window().resize(1280, 800);
    // The first step runs from a timer, hence only once main() has entered the event loop and the
    // new window size has had time to take effect.
    QTimer::singleShot(SettleMs, this, [this] { runStep(0); });
}

void ScreenshotTour::runStep(size_t index) {
    // An index one past the last step means that all pictures are saved. The exit follows in a
    // later turn of the event loop, whatever close() answered.
    if (index == m_steps.size()) {
        m_app.window().close();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return;
    }
    const Step& step = m_steps[index];
    if (step.dialog) {
        // The dialog runs its own event loop; it is pictured and closed from inside it.
        QTimer::singleShot(DialogPollMs, this, [this, index] { pictureDialog(index, DialogAttempts); });
        // Returns only after pictureDialog() has closed the dialog, which is why the timer is set
        // before. The result is not needed: pictureDialog() itself reports a dialog that did not
        // open and starts the next step.
        step.show();
        return;
    }
    if (!step.show()) {
        fail(QStringLiteral("the view \"%1\" could not be shown").arg(step.name));
        return;
    }
    QTimer::singleShot(SettleMs, this, [this, index] { pictureWindow(index); });
}

void ScreenshotTour::pictureWindow(size_t index) {
    // When save() fails it has already called fail(), so the chain just ends here.
    if (save(m_app.window().grab(), m_steps[index].name)) {
        runStep(index + 1);
    }
}

void ScreenshotTour::pictureDialog(size_t index, int attempts) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
        if (attempts == 0) {
            fail(QStringLiteral("the dialog \"%1\" did not open").arg(m_steps[index].name));
            return;
        }
        QTimer::singleShot(DialogPollMs, this,
                           [this, index, attempts] { pictureDialog(index, attempts - 1); });
        return;
    }
    // The dialog gets time to paint before it is pictured. It is rejected even when saving failed,
    // because runStep() is still waiting inside step.show() for it to close.
    QTimer::singleShot(SettleMs, this, [this, index, dialog] {
        const bool saved = save(dialog->grab(), m_steps[index].name);
        dialog->reject();
        if (saved) {
            // The delay lets the dialog's own event loop and the waiting step.show() return before
            // the next view is opened.
            QTimer::singleShot(SettleMs, this, [this, index] { runStep(index + 1); });
        }
    });
}

// The folder "shots" and the name "optionen" give "shots/optionen.png"; a file already there is
// overwritten. On failure fail() has been called by the time false is returned.
bool ScreenshotTour::save(const QPixmap& picture, const QString& name) {
    const QString path = m_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (picture.isNull() || !picture.save(path, "PNG")) {
        fail(QStringLiteral("cannot save %1").arg(path));
        return false;
    }
    return true;
}

// Returns to its caller, which must not start another step. Visible dialogs are rejected so that
// their nested event loops end. The exit is left to a timer because start() can fail before main()
// has entered exec(), when a direct exit() would have no effect.
void ScreenshotTour::fail(const QString& reason) {
    std::fprintf(stderr, "auswahlwerk: screenshots: %s\n", qPrintable(reason));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}

} // namespace aw::ui

// Times the real window on a project as a user meets it: the detailed comparison X2 of every
// vendor, the switches between its views and leaving it for requirement entry. Each step is timed
// from the command to the settled window (the paint and layout events it posted are done), beside
// the longest stall of the event loop meanwhile (a timer that records how late it comes) and the
// resident memory afterwards. Needs a display: bench/run starts it under xvfb-run.
//
//     bench_window PROJECT.awx      prints one JSON object per step, then exits
#include "app/ui/Application.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtUserInterface.h"
#include "profiles/ProfileManager.h"
#include "profiles/ProfileSelection.h"
#include "session/ProjectSession.h"
#include "workspace/Mode.h"
#include "workspace/NodeTree.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The evaluation's view tabs, in the order the tab strip shows them.
enum EvaluationView { Chart = 0, Symbols = 1, Table = 2, Sensitivity = 3 };

double residentMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

class WindowBench final : public QObject {
public:
    struct Step {
        const char* name;
        std::function<bool()> run; // false when the step could not be taken
    };

    explicit WindowBench(aw::ui::Application& app) : m_app(app) {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(TickMs);
        QObject::connect(&m_tick, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestStallNs = std::max(m_longestStallNs, now - m_lastTickNs);
            m_lastTickNs = now;
        });
    }

    void start(std::vector<Step> steps) {
        m_steps = std::move(steps);
        // The dialogs on the way are answered as a user would: the first profile, every vendor.
        aw::app::MainCommands& commands = m_app.window().commands();
        commands.profileManager.show = [](aw::profiles::ProfileManager& manager) { manager.edit(); };
        commands.profileSelection.show = [](aw::profiles::ProfileSelection& selection) {
            if (selection.multiple()) {
                selection.setAllTicked(true);
            }
            selection.ok();
        };
        m_app.window().resize(1280, 800);
        m_clock.start();
        QTimer::singleShot(SettleMs, this, [this] { runStep(0); });
    }

private:
    static constexpr int TickMs = 2;
    static constexpr int SettleMs = 500;

    void runStep(size_t index) {
        if (index == m_steps.size()) {
            m_app.window().close();
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return;
        }
        m_lastTickNs = m_clock.nsecsElapsed();
        m_longestStallNs = 0;
        m_tick.start();
        const qint64 begin = m_clock.nsecsElapsed();
        if (!m_steps[index].run()) {
            std::fprintf(stderr, "bench_window: the step \"%s\" could not be taken\n", m_steps[index].name);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
            return;
        }
        // Settled when the events the step posted (layout, paint) have run: two rounds of the loop.
        QTimer::singleShot(0, this, [this, index, begin] {
            QTimer::singleShot(0, this, [this, index, begin] {
                const qint64 end = m_clock.nsecsElapsed();
                m_tick.stop();
                const qint64 stall = std::max(m_longestStallNs, end - m_lastTickNs);
                std::printf("{\"step\": \"%s\", \"ms\": %.1f, \"stall_ms\": %.1f, \"rss_mb\": %.1f}\n",
                            m_steps[index].name, static_cast<double>(end - begin) / 1e6,
                            static_cast<double>(stall) / 1e6, residentMb());
                std::fflush(stdout);
                QTimer::singleShot(SettleMs, this, [this, index] { runStep(index + 1); });
            });
        });
    }

    aw::ui::Application& m_app;
    std::vector<Step> m_steps;
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_lastTickNs = 0;
    qint64 m_longestStallNs = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: bench_window PROJECT.awx\n");
        return 2;
    }
    aw::ui::Application::prepareQt(QStringLiteral("de"));
    aw::ui::QtUserInterface ui;
    aw::session::ProjectSession session(ui);
    aw::ui::Application application(session, ui);
    application.start({arguments.at(1)}, QCoreApplication::applicationFilePath());

    aw::ui::MainWindow& window = application.window();
    aw::workspace::Workspace& ws = application.workspace();
    const auto trigger = [&window](const char* name) {
        QAction* action = window.action(QString::fromLatin1(name));
        if (!action || !action->isEnabled()) {
            return false;
        }
        action->trigger();
        return true;
    };
    const auto shows = [&ws](int mode) { return ws.visible && ws.activeMode == mode; };
    const auto click = [&ws](const char* key) {
        aw::workspace::TreeNode* node = ws.tree.find(QString::fromLatin1(key));
        if (!node) {
            return false;
        }
        ws.tree.select(node);
        ws.showNode(node);
        return true;
    };
    const auto view = [&ws, shows](int tab) {
        return [&ws, shows, tab] {
            ws.selectViewTab(0, tab);
            return shows(aw::workspace::Mode::Evaluation);
        };
    };
    namespace Mode = aw::workspace::Mode;
    WindowBench bench(application);
    bench.start({
        {"requirement entry (before)",
         [&] { return trigger("mnuMenuAnforderungsprofile") && shows(Mode::RequirementEntry); }},
        {"open the evaluation",
         [&] {
             return trigger("mnuMenuAuswertung") && shows(Mode::Evaluation) &&
                    (ws.selectViewTab(0, Table), true);
         }},
        {"compressed comparison X1", [&] { return click("X1"); }},
        {"detailed comparison X2", [&] { return click("X2"); }},
        {"switch to Symbole", view(Symbols)},
        {"switch to Grafik", view(Chart)},
        {"switch to Sensitivitaet", view(Sensitivity)},
        {"switch to Tabelle", view(Table)},
        {"leave for requirement entry",
         [&] { return trigger("mnuMenuAnforderungsprofile") && shows(Mode::RequirementEntry); }},
    });
    return QApplication::exec();
}

#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace aw::ui {

class Application;

// Drives the started program through its main views and saves a picture of each into a folder:
// requirement entry, vendor entry, checklist management, the comparison as table, symbols and
// chart, the sensitivity, the GAP analysis and the options dialog; then closes the program. The README's
// screenshots come from it, and it is the smoke test of the real user interface
// (scripts/screenshots.sh). Every dialog on the way is answered as a user would: the first
// profile, all vendors.
class ScreenshotTour final : public QObject {
    Q_OBJECT

public:
    ScreenshotTour(Application& application, const QString& folder);

    // Starts the tour once the event loop runs; the program ends when it is done. A view that
    // cannot be shown or saved ends the program with exit code 1.
    void start();

private:
    struct Step {
        QString name;
        std::function<bool()> show; // false when the view could not be shown
        bool dialog = false;        // the view is a modal dialog, pictured while it is open
    };

    void runStep(size_t index);
    void pictureWindow(size_t index);
    void pictureDialog(size_t index, int attempts);
    void fail(const QString& reason);
    bool save(const QPixmap& picture, const QString& name);

    Application& m_app;
    QString m_folder;
    std::vector<Step> m_steps;
};

} // namespace aw::ui

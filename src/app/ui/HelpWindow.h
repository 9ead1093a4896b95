#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace aw::ui {

// The program's own help window: the help page in a text browser with its links and a search box.
// Places on the page and further pages of the installation data are shown here; other links go to
// `openExternal` (the desktop's programs).
class HelpWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpWindow)

public:
    explicit HelpWindow(std::function<void(const QString&)> openExternal, QWidget* parent = nullptr);

    // Shows the page (a local HTML file), raises the window and gives the search box the focus.
    void showPage(const QString& page);

    // Finds the next (or previous) place of the text, going on at the other end of the page; false
    // when the page does not contain it.
    bool find(const QString& text, bool backward = false);

    QTextBrowser* browser() const { return m_browser; }
    QLineEdit* searchBox() const { return m_search; }
    QLabel* searchResult() const { return m_result; }

private:
    void followLink(const QUrl& link);
    void findFromBox(bool backward);

    std::function<void(const QString&)> m_openExternal;
    QString m_page;
    QTextBrowser* m_browser = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    QLabel* m_result = nullptr;
};

} // namespace aw::ui

#pragma once

#include <QWidget>

class QLabel;

namespace aw::session {
class ProjectSession;
}

namespace aw::ui {

// The project's start picture inside the main window, with its title and subtitle on top.
class BackgroundWindow final : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundWindow(session::ProjectSession& session, QWidget* parent = nullptr);

    // Chooses the start picture of the open project (the last candidate that loads wins).
    void loadStartPicture();
    // Sizes the window to the picture and places the texts.
    void Optimize();

    QLabel* titleLabel() const { return m_title; }
    QLabel* wrappedTitleLabel() const { return m_wrapped; }
    QLabel* subtitleLabel() const { return m_subtitle; }

private:
    session::ProjectSession& m_session;
    QLabel* m_image = nullptr;
    QLabel* m_subtitle = nullptr; // lblText(0)
    QLabel* m_title = nullptr;    // lblText(1)
    QLabel* m_wrapped = nullptr;  // lblText(2)
};

} // namespace aw::ui

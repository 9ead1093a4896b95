#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace aw::catalog {
class LinkOpener;
}

namespace aw::ui {

// The link window `frmLink`: caption "Links", fixed size, centred on its owner, the sorted list of
// link lines, "&Öffnen" (default button, also a double click on a line) and "&Abbruch".
class LinkWindow final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkWindow)

public:
    explicit LinkWindow(QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QPushButton* openButton() const { return m_open; }
    QPushButton* cancelButton() const { return m_cancel; }

    // Fills the list with the lines in sorted order, selects the first and shows the window
    // modally. The index of the confirmed line in that order, -1 when cancelled.
    int chooseLine(const QStringList& lines);

    // Lets the opener ask this window when an entry has several links.
    void attach(catalog::LinkOpener& opener);

private:
    QListWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace aw::ui

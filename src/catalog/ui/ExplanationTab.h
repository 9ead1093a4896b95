#pragma once

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QPlainTextEdit;

namespace aw::catalog {
class LinkEditor;
}

namespace aw::ui {

// The explanation tab of the checklist editor: frame `fraEdit(2)` with the multi-line box
// `txtErlaeuterung`, bound to the link editor's explanation.
class ExplanationTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExplanationTab)

public:
    explicit ExplanationTab(catalog::LinkEditor& editor, QWidget* parent = nullptr);

    QGroupBox* frame() const { return m_frame; }
    QPlainTextEdit* textBox() const { return m_text; }

    // Shows the editor's explanation.
    void refresh();

private:
    QPointer<catalog::LinkEditor> m_editor;
    QGroupBox* m_frame = nullptr;
    QPlainTextEdit* m_text = nullptr;
    bool m_refreshing = false;
};

} // namespace aw::ui

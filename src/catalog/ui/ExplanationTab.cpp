/*
 * Carries text both ways between one multi-line box and the link editor. Typing reaches the editor
 * through explanationChanged(), and the editor's changed() signal leads to refresh(), which fills
 * the box. While refresh() sets the text, m_refreshing keeps textChanged from sending it back.
 * m_editor becomes null when the editor is destroyed, and both directions then do nothing.
 */
#include "catalog/ui/ExplanationTab.h"

#include "catalog/LinkEditor.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace aw::ui {

namespace {

// The box gives line breaks as "\n"; memos written elsewhere may hold "\r\n".
QString withPlainLineBreaks(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

ExplanationTab::ExplanationTab(catalog::LinkEditor& editor, QWidget* parent)
    : QWidget(parent), m_editor(&editor) {
    auto* outer = new QVBoxLayout(this);
    m_frame = new QGroupBox(tr("Erläuterungen (erscheinen in einem separaten Fenster)"), this);
    m_frame->setObjectName(QStringLiteral("fraEdit2"));
    outer->addWidget(m_frame);
    auto* layout = new QVBoxLayout(m_frame);
    m_text = new QPlainTextEdit(m_frame);
    m_text->setObjectName(QStringLiteral("txtErlaeuterung"));
    m_text->setTabChangesFocus(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_text);

    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_refreshing && m_editor) {
            m_editor->explanationChanged(m_text->toPlainText());
        }
    });
    connect(&editor, &catalog::LinkEditor::changed, this, &ExplanationTab::refresh);
    refresh();
}

void ExplanationTab::refresh() {
    if (!m_editor || m_refreshing) {
        return;
    }
    const QString text = m_editor->explanation();
    // Replacing equal text would throw the cursor back to the start while the user types. A stored
    // "a\r\nb" counts as equal to the box's "a\nb".
    if (m_text->toPlainText() == withPlainLineBreaks(text)) {
        return;
    }
    m_refreshing = true;
    m_text->setPlainText(text);
    m_refreshing = false;
}

} // namespace aw::ui

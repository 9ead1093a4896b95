#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;

namespace aw::ui {

// The start assistant frmAssistent: a borderless window of the size of its picture with five
// choices. "Auswahlwerk starten", the small closing picture and the Enter key close it; the
// three guides open the documents Assistent1.pdf … Assistent3.pdf of the installation data
// through `openDocument` (the assistant stays open); "Checklisten downloaden" closes it and calls
// `openDownloadPage`.
class StartAssistant final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StartAssistant)

public:
    StartAssistant(std::function<void(const QString&)> openDocument, std::function<void()> openDownloadPage,
                   QWidget* parent = nullptr);

    // Shows the assistant modally, centred over `over`.
    void showOver(QWidget* over);

    // The choice `lblAssistent`(index), 0..4, and the closing picture `Picture1`.
    QLabel* choice(int index) const { return m_choices[index]; }
    QLabel* closePicture() const { return m_close; }
    // What a click on choice `index` does.
    void choose(int index);

    // The guide document of choice 1..3.
    static QString documentPath(int index);

    // The box "Beim Start nicht mehr anzeigen".
    QCheckBox* hideAtStartBox() const { return m_hideAtStart; }
    bool hiddenAtStart() const;
    void setHiddenAtStart(bool hidden);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void(const QString&)> m_openDocument;
    std::function<void()> m_openDownloadPage;
    QLabel* m_choices[5] = {};
    QLabel* m_close = nullptr;
    QCheckBox* m_hideAtStart = nullptr;
};

} // namespace aw::ui

#pragma once

#include "widgets/DialogParts.h"
#include "settings/ProjectOptions.h"

#include <QDialog>

#include <map>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace aw::session {
class ProjectSession;
}

namespace aw::ui {

// The project options dialog "Optionen": general settings, rating system, contact data, text
// colours and the pictures stored in the project. Every box edits the options object and every
// button forwards to it; the dialog only shows what the options decide.
class ProjectOptionsDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectOptionsDialog)

public:
    explicit ProjectOptionsDialog(settings::ProjectOptions& options, QWidget* parent = nullptr);
    ~ProjectOptionsDialog() override;

    // Shows the dialog modally on the options' current tab; true when it was closed with "&OK".
    static bool run(settings::ProjectOptions& options, QWidget* parent);

    QTabWidget* tabs() const { return m_tabs; }
    // The box of a parameter key (2, 100..104, 112, 113, 115, 200..204), nullptr for others.
    QLineEdit* box(int key) const;
    QLabel* example(int key) const;
    // The swatch that shows the colour a colour box stands for.
    QLabel* swatch(int key) const;
    QListWidget* ratingList() const { return m_ratingList; }
    QListWidget* pictureList() const { return m_pictureList; }
    QLabel* preview() const { return m_preview; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeGeneralTab();
    QWidget* makeRatingTab();
    QWidget* makeContactTab();
    QWidget* makeColourTab();
    QWidget* makePictureTab();
    QLineEdit* makeBox(int key, QWidget* parent);
    void boxChanged(int key, const QString& text);
    void decimalsLeft();
    void colourButtonClicked(int key);
    void pointsButtonClicked();
    void showSelectedSystem();
    void showPreview();

    settings::ProjectOptions& m_options;
    // Set when the dialog put its own colour chooser into the options; taken out again on close.
    bool m_ownChooser = false;
    QTabWidget* m_tabs = nullptr;
    std::map<int, QLineEdit*> m_boxes;
    std::map<int, ColourRow> m_colourRows;
    QLineEdit* m_fileName = nullptr;
    QListWidget* m_ratingList = nullptr;
    QPushButton* m_pointsButton = nullptr;
    QListWidget* m_pictureList = nullptr;
    QLabel* m_preview = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The command of "&Optionen", "&Bewertungssystem", "&Kontaktdaten" and "&Bildverwaltung": the
// dialog opened on the given tab (4 shows the picture tab alone), with the points dialogs.
void ChangeProjektEigenschaften(session::ProjectSession& session, int tab, QWidget* parent);

} // namespace aw::ui

/*
 * Builds the modal five-tab dialog over a ProjectOptions object and keeps widgets and object in
 * step. Typed text goes through boxChanged into the options, while buttons and lists call the
 * options' handlers, after which the affected widgets are read afresh from the options. The
 * constructor first settles the colour chooser, then builds the tabs, fills the boxes and connects
 * them last. The options are held by reference and must outlive the dialog, since its destructor
 * may still write to them. ChangeProjektEigenschaften supplies the callbacks that open this dialog
 * and the points dialog.
 */
#include "settings/ui/ProjectOptionsDialog.h"

#include "core/ParameterKeys.h"
#include "settings/ui/RatingPointsDialog.h"
#include "widgets/DialogParts.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace aw::ui {

using settings::ProjectOptions;

namespace {

constexpr int BoxWidth = 360;

QString indexed(const char* name, int key) {
    return QString::fromLatin1(name) + QString::number(key);
}

// An unknown key gives nullptr and leaves the map unchanged, so box() can be asked for keys that
// have no box.
template <typename Widget> Widget* widgetOf(const std::map<int, Widget*>& widgets, int key) {
    const auto it = widgets.find(key);
    return it == widgets.end() ? nullptr : it->second;
}

QGroupBox* addFrame(QVBoxLayout* layout, const QString& title, QWidget* page) {
    auto* frame = new QGroupBox(title, page);
    layout->addWidget(frame);
    return frame;
}

} // namespace

ProjectOptionsDialog::ProjectOptionsDialog(ProjectOptions& options, QWidget* parent)
    : QDialog(parent), m_options(options) {
    setObjectName(QStringLiteral("frmProjektEigenschaften"));
    setWindowTitle(tr("Optionen"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    // A chooser the caller has already set is kept. The default one captures this dialog, so the
    // flag makes the destructor remove it again.
    if (!m_options.chooseColour) {
        m_options.chooseColour = [this](const QColor& preset) {
            return QColorDialog::getColor(preset, this, QString());
        };
        m_ownChooser = true;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The order of these calls fixes the tab indexes that currentTab(), isTabVisible() and
    // SSTab1_Click() are used with: general settings are 0, pictures 4. A page inserted in between
    // would shift the later ones.
    m_tabs->addTab(makeGeneralTab(), tr("All&gemeines"));
    m_tabs->addTab(makeRatingTab(), tr("&Bewertungssystem"));
    m_tabs->addTab(makeContactTab(), tr("&Kontakt"));
    m_tabs->addTab(makeColourTab(), tr("&Farben"));
    m_tabs->addTab(makePictureTab(), tr("Bild&verwaltung"));
    layout->addWidget(m_tabs);

    const DialogButtons buttons = addDialogButtons(this, layout);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The boxes show the options' texts; connected afterwards so that filling them changes nothing.
    for (const auto& [key, edit] : m_boxes) {
        edit->setText(m_options.text(key));
        // Read-only blocks typing but still lets the text be selected and copied, and setText()
        // from code keeps working.
        if (m_options.isLocked(key)) {
            edit->setReadOnly(true);
            setBoxBackground(edit, false);
        }
        // Colour boxes alone have an example. It is drawn by a direct call because textChanged is
        // not connected yet; the text just read from the options is simply stored again.
        if (example(key)) {
            boxChanged(key, edit->text());
        }
        connect(edit, &QLineEdit::textChanged, this,
                [this, key](const QString& text) { boxChanged(key, text); });
    }
    QLineEdit* decimals = box(core::ProjectParameter::Decimals);
    // Return fires editingFinished while the focus stays in the box, and the filter catches the
    // loss of focus. Leaving the box may run decimalsLeft through both; the second run then starts
    // from the text already formatted.
    decimals->installEventFilter(this);
    connect(decimals, &QLineEdit::editingFinished, this, &ProjectOptionsDialog::decimalsLeft);

    {
        const QSignalBlocker blocker(m_tabs);
        // The wanted tab is chosen before the others are hidden. The tab bar moves to another tab
        // when its current one is hidden, so a visible current tab keeps its place through the
        // loop.
        m_tabs->setCurrentIndex(m_options.currentTab());
        for (int tab = 0; tab < ProjectOptions::TabCount; ++tab) {
            m_tabs->setTabVisible(tab, m_options.isTabVisible(tab));
        }
    }
    // Connected after the opening tab is set, so that the options do not take it for a click by
    // the user.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { m_options.SSTab1_Click(tab); });

    if (m_options.isTabVisible(ProjectOptions::Pictures) && m_pictureList->count() > 0) {
        // A negative index means that no picture is chosen yet; the first one is then chosen in
        // the options before the list and the preview read the selection. An earlier choice is
        // kept.
        if (m_options.selectedPicture() < 0) {
            m_options.lstBilder_Click(0);
        }
        const QSignalBlocker blocker(m_pictureList);
        m_pictureList->setCurrentRow(m_options.selectedPicture());
    }
    showPreview();
    connect(m_pictureList, &QListWidget::currentRowChanged, this, [this](int row) {
        // The list reports row -1 when no row is current. Ignoring it keeps the last picture
        // chosen in the options.
        if (row >= 0) {
            m_options.lstBilder_Click(row);
            showPreview();
        }
    });
}

ProjectOptionsDialog::~ProjectOptionsDialog() {
    // The options outlive the dialog, so the default chooser would be left holding a pointer to a
    // destroyed dialog. A chooser supplied by the caller stays in place.
    if (m_ownChooser) {
        m_options.chooseColour = nullptr;
    }
}

bool ProjectOptionsDialog::run(ProjectOptions& options, QWidget* parent) {
    ProjectOptionsDialog dialog(options, parent);
    return dialog.exec() == QDialog::Accepted;
}

QLineEdit* ProjectOptionsDialog::box(int key) const {
    return widgetOf(m_boxes, key);
}

QLabel* ProjectOptionsDialog::swatch(int key) const {
    const auto it = m_colourRows.find(key);
    return it == m_colourRows.end() ? nullptr : it->second.swatch;
}

QLabel* ProjectOptionsDialog::example(int key) const {
    const auto it = m_colourRows.find(key);
    return it == m_colourRows.end() ? nullptr : it->second.example;
}

QWidget* ProjectOptionsDialog::makeGeneralTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);

    auto* fileFrame = addFrame(pageLayout, tr("&Dateiname"), page);
    // Created without makeBox and so absent from m_boxes: the constructor's loop does not connect
    // it, and the file name is for display only.
    m_fileName = new QLineEdit(m_options.fileNameText(), fileFrame);
    m_fileName->setObjectName(QStringLiteral("txtProjektDatenbank"));
    m_fileName->setReadOnly(true);
    m_fileName->setMinimumWidth(BoxWidth);
    setBoxBackground(m_fileName, false);
    (new QVBoxLayout(fileFrame))->addWidget(m_fileName);

    const std::array<std::pair<int, QString>, 3> rows{{
        {core::ProjectParameter::ProjectName, tr("Projekt&name (erscheint in der Taskleiste)")},
        {core::ProjectParameter::Title, tr("Titel (erscheint im Startbild)")},
        {core::ProjectParameter::Subtitle, tr("Untertitel, z.B. Firma, Ersteller (erscheint im Startbild)")},
    }};
    for (const auto& [key, title] : rows) {
        auto* frame = addFrame(pageLayout, title, page);
        QLineEdit* edit = makeBox(key, frame);
        edit->setMinimumWidth(BoxWidth);
        (new QVBoxLayout(frame))->addWidget(edit);
    }
    // Replaces the name makeBox formed from the key, so a lookup by object name has to use this
    // one.
    box(core::ProjectParameter::ProjectName)->setObjectName(QStringLiteral("txtProjektName"));
    pageLayout->addStretch(1);
    return page;
}

QWidget* ProjectOptionsDialog::makeRatingTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = addFrame(pageLayout, tr("Bewertungssystem"), page);
    auto* frameLayout = new QVBoxLayout(frame);

    m_ratingList = new QListWidget(frame);
    m_ratingList->setObjectName(QStringLiteral("lstBewertungssystem"));
    m_ratingList->addItems(ProjectOptions::ratingSystemNames());
    // A disabled list takes no clicks or double clicks, but setCurrentRow() still marks the row,
    // so the current system stays visible.
    m_ratingList->setEnabled(m_options.ratingListEnabled());
    frameLayout->addWidget(m_ratingList);
    showSelectedSystem();
    connect(m_ratingList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            m_options.setSelectedSystem(row);
        }
    });
    // The first press of a double click already makes the row current and stores it through the
    // handler above. The options may settle on another system afterwards, so the list is set from
    // them again.
    connect(m_ratingList, &QListWidget::itemDoubleClicked, this, [this] {
        m_options.lstBewertungssystem_DblClick();
        showSelectedSystem();
    });

    m_pointsButton = new QPushButton(tr("&Punkte definieren"), frame);
    m_pointsButton->setObjectName(QStringLiteral("cmdBSEigenschaften"));
    connect(m_pointsButton, &QPushButton::clicked, this, &ProjectOptionsDialog::pointsButtonClicked);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_pointsButton);
    frameLayout->addLayout(buttonRow);

    auto* decimalsRow = new QHBoxLayout;
    auto* label = new QLabel(tr("Anzahl Nachkommastellen"), page);
    QLineEdit* decimals = makeBox(core::ProjectParameter::Decimals, page);
    decimals->setMaximumWidth(60);
    label->setBuddy(decimals);
    decimalsRow->addWidget(label);
    decimalsRow->addWidget(decimals);
    decimalsRow->addStretch(1);
    pageLayout->addLayout(decimalsRow);
    pageLayout->addStretch(1);
    return page;
}

QWidget* ProjectOptionsDialog::makeContactTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = addFrame(pageLayout, tr("Kontaktdaten des Checklistenerstellers"), page);
    auto* form = new QFormLayout(frame);
    const std::array<QString, 5> captions{tr("Firma"), tr("Anschrift"), tr("Ansprechpartner"), tr("Telefon"),
                                          tr("E-Mail")};
    for (int row = 0; row < 5; ++row) {
        // The captions must stay in the order of the keys: row 0 pairs FirstContact with "Firma",
        // row 4 pairs FirstContact + 4 with "E-Mail".
        QLineEdit* edit = makeBox(core::ProjectParameter::FirstContact + row, frame);
        edit->setMinimumWidth(BoxWidth - 80);
        form->addRow(captions[static_cast<size_t>(row)], edit);
    }
    pageLayout->addStretch(1);
    return page;
}

QWidget* ProjectOptionsDialog::makeColourTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = addFrame(pageLayout, tr("Textfarben der Anforderungsoptionen bei der Auswertung"), page);
    pageLayout->addStretch(1);

    auto* grid = new QGridLayout(frame);
    for (int weight = 0; weight < 5; ++weight) {
        const int key = core::ProjectParameter::FirstColour + weight;
        const ColourRow row = addColourRow(grid, weight, key, makeBox(key, frame), frame);
        // The box and its row share one key. boxChanged and the constructor tell colour boxes from
        // others by whether the key is found in this map.
        m_colourRows[key] = row;
        connect(row.button, &QPushButton::clicked, this, [this, key] { colourButtonClicked(key); });
    }
    return page;
}

QWidget* ProjectOptionsDialog::makePictureTab() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = addFrame(pageLayout, tr("Al&ternative Bilder und Vorschau"), page);
    auto* grid = new QGridLayout(frame);

    m_pictureList = new QListWidget(frame);
    m_pictureList->setObjectName(QStringLiteral("lstBilder"));
    // The list's row number is passed on as the picture's index, so the items must stay in the
    // order of pictureEntries(); sorting the list would select wrong pictures.
    for (const settings::PictureEntry& entry : ProjectOptions::pictureEntries()) {
        m_pictureList->addItem(entry.caption);
    }
    m_preview = new QLabel(frame);
    m_preview->setObjectName(QStringLiteral("imgVorschau"));
    // A fixed size keeps the dialog from growing or shrinking as pictures of different sizes are
    // shown.
    m_preview->setFixedSize(240, 180);
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setScaledContents(true);

    auto* load = new QPushButton(tr("Bild &laden / ändern"), frame);
    load->setObjectName(QStringLiteral("cmdBildLaden"));
    connect(load, &QPushButton::clicked, this, [this] {
        m_options.cmdBildLaden_Click();
        // Reads the picture back from the options whatever the outcome of loading was.
        showPreview();
    });

    grid->addWidget(m_pictureList, 0, 0);
    grid->addWidget(m_preview, 0, 1);
    grid->addWidget(load, 1, 1, Qt::AlignRight);
    pageLayout->addStretch(1);
    return page;
}

// The object name and the map entry both come from the key, so each key may be used for one box
// only; a second would displace the first in m_boxes.
QLineEdit* ProjectOptionsDialog::makeBox(int key, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(indexed("txtEMail", key));
    m_boxes[key] = edit;
    return edit;
}

// The filter sees the event before the box does and passes it on, so that the box still handles
// its own loss of focus.
bool ProjectOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == box(core::ProjectParameter::Decimals)) {
        decimalsLeft();
    }
    return QDialog::eventFilter(watched, event);
}

// The new text must be stored before colourExample() is asked, or the example would lag one
// keystroke behind. Keys without a colour row need nothing further.
void ProjectOptionsDialog::boxChanged(int key, const QString& text) {
    m_options.setText(key, text);
    const auto row = m_colourRows.find(key);
    if (row == m_colourRows.end()) {
        return;
    }
    const settings::ColourExample shown = m_options.colourExample(key);
    showColourExample(row->second, shown.text, shown.colour);
}

// Hands the raw text to the options, lets them correct it and shows the result. The comparison
// avoids a needless setText(), which would move the cursor and drop the undo history. When the
// text does differ, boxChanged stores the corrected text once more and the exchange ends there, as
// it does not write to this box.
void ProjectOptionsDialog::decimalsLeft() {
    QLineEdit* decimals = box(core::ProjectParameter::Decimals);
    m_options.setText(core::ProjectParameter::Decimals, decimals->text());
    m_options.decimalsLostFocus();
    const QString formatted = m_options.text(core::ProjectParameter::Decimals);
    if (decimals->text() != formatted) {
        decimals->setText(formatted);
    }
}

void ProjectOptionsDialog::colourButtonClicked(int key) {
    m_options.cmdFarbe_Click(key);
    // If the handler changed the text, textChanged leads to boxChanged, which redraws the example.
    // An unchanged text fires no signal and leaves the row as it is.
    box(key)->setText(m_options.text(key));
}

void ProjectOptionsDialog::pointsButtonClicked() {
    m_options.cmdBSEigenschaften_Click();
    // The options decide which system is selected after the points dialog, so the list follows
    // them instead of keeping its own row.
    showSelectedSystem();
    m_pointsButton->setFocus();
}

void ProjectOptionsDialog::showSelectedSystem() {
    // Without the blocker, setCurrentRow() would fire currentRowChanged and write the row back as
    // if the user had chosen it. The highlight still moves, and a negative row clears it.
    const QSignalBlocker blocker(m_ratingList);
    m_ratingList->setCurrentRow(m_options.selectedSystem());
}

void ProjectOptionsDialog::showPreview() {
    QPixmap picture;
    const QByteArray bytes = m_options.preview();
    // Empty data and data Qt cannot decode both clear the preview, so the picture shown before
    // does not remain under a new selection.
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
        m_preview->clear();
        return;
    }
    // The preview's scaled contents stretch it to the preview's size.
    m_preview->setPixmap(picture);
}

void ChangeProjektEigenschaften(session::ProjectSession& session, int tab, QWidget* parent) {
    // Lives for the whole command, and so longer than the dialogs opened from its callbacks. Both
    // callbacks must be set before the last call, which starts the work.
    ProjectOptions options(session);
    options.show = [parent](ProjectOptions& shown) { return ProjectOptionsDialog::run(shown, parent); };
    options.showPoints = [parent](settings::PointsForm& form) {
        // Over the options dialog when it is open.
        QWidget* owner = QApplication::activeModalWidget();
        // With no modal dialog open, activeModalWidget() is null and the command's parent is used.
        return RatingPointsDialog::run(form, owner ? owner : parent);
    };
    options.ChangeProjektEigenschaften(tab);
}

} // namespace aw::ui

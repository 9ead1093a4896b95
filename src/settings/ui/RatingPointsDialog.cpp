/*
 * Edits the points and labels of rating levels in a modal dialog over a PointsForm, which decides
 * on visible rows, formatting and validity. form.own() chooses between a fixed grid with plain
 * captions and rows with editable labels. Both builders append to m_points and m_labels in step,
 * so an index in either is the row number the form works with. Points go to the form when their
 * box is left, and "&OK" gathers the visible rows again before the form is asked to accept. The
 * form is held by reference and must outlive the dialog.
 */
#include "settings/ui/RatingPointsDialog.h"

#include "widgets/DialogParts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace aw::ui {

using settings::PointsForm;

namespace {

QString indexed(const char* name, int row) {
    return QString::fromLatin1(name) + QString::number(row);
}

} // namespace

RatingPointsDialog::RatingPointsDialog(PointsForm& form, QWidget* parent) : QDialog(parent), m_form(form) {
    setObjectName(form.own() ? QStringLiteral("frmBewertungssystemEigen")
                             : QStringLiteral("frmBewertungssystem"));
    setWindowTitle(form.request().title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    showMessage = [this](const QString& text) { showMessageBox(this, text); };

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* hint = new QLabel(form.request().hint, this);
    hint->setObjectName(QStringLiteral("lblHinweis"));
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* area = new QWidget(this);
    // One of the builders must run before showRows() and the loop that installs the filters, as
    // both walk m_points. The choice also settles whether m_labels holds QLabel or QLineEdit
    // widgets.
    if (form.own()) {
        buildOwn(area);
    } else {
        buildFixed(area);
    }
    layout->addWidget(area);

    layout->addSpacing(8);
    layout->addWidget(new QLabel(tr("Erläuterung:"), this));
    auto* explanation = new QLabel(form.request().explanation, this);
    explanation->setObjectName(QStringLiteral("lblErlaeuterung"));
    explanation->setWordWrap(true);
    explanation->setFixedWidth(420);
    layout->addWidget(explanation);

    const DialogButtons buttons = addDialogButtons(this, layout);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_ok, &QPushButton::clicked, this, &RatingPointsDialog::okClicked);

    showRows();
    for (int row = 0; row < static_cast<int>(m_points.size()); ++row) {
        // The filter handles focus entering and leaving; editingFinished adds the Return key,
        // which leaves the focus where it is.
        m_points[static_cast<size_t>(row)]->installEventFilter(this);
        connect(m_points[static_cast<size_t>(row)], &QLineEdit::editingFinished, this,
                [this, row] { pointLeft(row); });
    }
}

bool RatingPointsDialog::run(PointsForm& form, QWidget* parent) {
    RatingPointsDialog dialog(form, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Each level takes one column, with its points above its caption. The captions are QLabels, so
// okClicked has no label text to read back.
void RatingPointsDialog::buildFixed(QWidget* area) {
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < PointsForm::FixedBoxes; ++row) {
        auto* points = new QLineEdit(area);
        points->setObjectName(indexed("txtPunkte", row));
        points->setFixedWidth(64);
        auto* label = new QLabel(area);
        label->setObjectName(indexed("lblPunkte", row));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The column grows with a long level label ("3 befriedigend").
        label->setMinimumWidth(64);
        grid->addWidget(points, 0, row, Qt::AlignHCenter);
        grid->addWidget(label, 1, row, Qt::AlignHCenter | Qt::AlignTop);
        m_points.push_back(points);
        m_labels.push_back(label);
    }
}

void RatingPointsDialog::buildOwn(QWidget* area) {
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);

    auto* levelRow = new QHBoxLayout;
    m_levelCaption = new QLabel(tr("Anzahl der Bewertungsstufen:"), area);
    m_levelCaption->setObjectName(QStringLiteral("lblAuswahl"));
    m_levels = new QComboBox(area);
    m_levels->setObjectName(QStringLiteral("cboAuswahl"));
    // Entry 0 stands for MinLevels, so entry i means MinLevels + i levels and the last one
    // OwnRows. The form is given this index, not the number of levels.
    for (int levels = PointsForm::MinLevels; levels <= PointsForm::OwnRows; ++levels) {
        m_levels->addItem(QString::number(levels));
    }
    // Set before the signal is connected, so that the opening choice is not sent back to the form.
    m_levels->setCurrentIndex(m_form.levelIndex());
    m_levelCaption->setBuddy(m_levels);
    const bool choice = m_form.levelChoiceVisible();
    m_levelCaption->setVisible(choice);
    m_levels->setVisible(choice);
    levelRow->addWidget(m_levelCaption);
    levelRow->addWidget(m_levels);
    levelRow->addStretch(1);
    areaLayout->addLayout(levelRow);
    connect(m_levels, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            // The form has to know the new level first, because showRows() asks it which rows are
            // visible.
            m_form.setLevelIndex(index);
            showRows();
        }
    });

    auto* grid = new QGridLayout;
    // Rows are created up to the maximum at once; a smaller number of levels just hides the
    // surplus ones.
    for (int row = 0; row < PointsForm::OwnRows; ++row) {
        auto* points = new QLineEdit(area);
        points->setObjectName(indexed("txtpunkte", row));
        points->setFixedWidth(64);
        auto* label = new QLineEdit(area);
        label->setObjectName(indexed("txtBezeichnung", row));
        label->setMaxLength(PointsForm::LabelLength);
        label->setMinimumWidth(180);
        // textEdited fires for the user's typing but not for setText(), so filling the labels in
        // showRows() is not echoed to the form.
        connect(label, &QLineEdit::textEdited, this,
                [this, row](const QString& text) { m_form.setLabel(row, text); });
        grid->addWidget(points, row, 0);
        grid->addWidget(label, row, 1);
        m_points.push_back(points);
        m_labels.push_back(label);
    }
    areaLayout->addLayout(grid);
}

// Overwrites the boxes with the form's values, hidden rows included. Typed text must therefore
// have reached the form before: labels arrive with each edit, points when their box loses the
// focus.
void RatingPointsDialog::showRows() {
    for (int row = 0; row < static_cast<int>(m_points.size()); ++row) {
        const bool visible = m_form.isVisible(row);
        QLineEdit* points = m_points[static_cast<size_t>(row)];
        QWidget* label = m_labels[static_cast<size_t>(row)];
        points->setText(m_form.pointText(row));
        // The cast tells the two layouts apart: an editable label in the own system, a plain
        // caption in the fixed one.
        if (auto* box = qobject_cast<QLineEdit*>(label)) {
            box->setText(m_form.label(row));
        } else if (auto* caption = qobject_cast<QLabel*>(label)) {
            caption->setText(m_form.label(row));
        }
        points->setVisible(visible);
        label->setVisible(visible);
    }
}

bool RatingPointsDialog::eventFilter(QObject* watched, QEvent* event) {
    const auto it = std::find(m_points.begin(), m_points.end(), watched);
    if (it != m_points.end()) {
        QLineEdit* edit = *it;
        if (event->type() == QEvent::FocusIn) {
            // After the mouse click that brought the focus, which would place the cursor.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            // The position in m_points is the row: the third box gives 2.
            pointLeft(static_cast<int>(it - m_points.begin()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The form receives the raw text, formats it, and the box shows the outcome. setText() does not
// fire editingFinished, so this does not call itself again.
void RatingPointsDialog::pointLeft(int row) {
    QLineEdit* points = pointBox(row);
    m_form.setPointText(row, points->text());
    m_form.formatPoint(row);
    points->setText(m_form.pointText(row));
}

void RatingPointsDialog::okClicked() {
    for (int row = 0; row < static_cast<int>(m_points.size()); ++row) {
        // Hidden rows are skipped, so the form keeps what it holds for them.
        if (!m_form.isVisible(row)) {
            continue;
        }
        // Gathered again because "&OK" can be triggered from the keyboard while a point box still
        // has the focus and its text has not been handed over.
        m_form.setPointText(row, pointBox(row)->text());
        if (auto* box = qobject_cast<QLineEdit*>(labelWidget(row))) {
            m_form.setLabel(row, box->text());
        }
    }
    const QString objection = m_form.accept();
    // An objection leaves the dialog open with the entries in place, so that they can be
    // corrected. An empty text means the form has accepted, and the dialog may close.
    if (!objection.isEmpty()) {
        if (showMessage) {
            showMessage(objection);
        }
        return;
    }
    accept();
}

} // namespace aw::ui

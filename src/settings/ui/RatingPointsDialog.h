#pragma once

#include "settings/RatingPoints.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace aw::ui {

// The points dialog of a rating system. For the systems with fixed levels: six point boxes side
// by side with their labels under them. For the own system: the number of levels and a row of a
// points box and a label box per level. The boxes edit the form, which decides what is accepted.
class RatingPointsDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RatingPointsDialog)

public:
    explicit RatingPointsDialog(settings::PointsForm& form, QWidget* parent = nullptr);

    // Shows the dialog modally; true when it was closed with "&OK" and the form accepted.
    static bool run(settings::PointsForm& form, QWidget* parent);

    QLineEdit* pointBox(int row) const { return m_points.at(static_cast<size_t>(row)); }
    // The label box (own system) or label (fixed levels) of a row.
    QWidget* labelWidget(int row) const { return m_labels.at(static_cast<size_t>(row)); }
    QComboBox* levelChoice() const { return m_levels; }

    // Shows the form's objection to "&OK". Replaceable, so that tests need no modal message box.
    std::function<void(const QString&)> showMessage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFixed(QWidget* area);
    void buildOwn(QWidget* area);
    void showRows();
    void pointLeft(int row);
    void okClicked();

    settings::PointsForm& m_form;
    std::vector<QLineEdit*> m_points;
    std::vector<QWidget*> m_labels;
    QLabel* m_levelCaption = nullptr;
    QComboBox* m_levels = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace aw::ui

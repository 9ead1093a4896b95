/*
 * Holds the texts of the program parameter dialog, moves them between the parameter database and
 * the boxes, and interprets the colour boxes. ChangeProgrammParameter runs the sequence: request a
 * save of pending work, load, show the dialog, store, then refresh the open project's colours.
 * Texts are kept as typed, and a colour text is checked only when its number is needed.
 */
#include "settings/ProgramParameterForm.h"

#include "base/Guard.h"
#include "session/ProjectOpener.h"
#include "session/ProjectSession.h"
#include "settings/Colours.h"
#include "store/Database.h"
#include "store/Parameters.h"

#include <QCoreApplication>

namespace aw::settings {

namespace {
namespace Key = core::ProgramParameter;
}

bool ProgramParameterForm::hasBox(int id) {
    // The numbers between the colours and the first threshold have no box. Every access by number
    // relies on this check to stay inside the two arrays.
    return isColourBox(id) || (id >= Key::FirstThreshold && id <= Key::KnockOutSymbol);
}

void ProgramParameterForm::load(store::Database& paramDb) {
    // Emptied first, so that a parameter without a row does not keep the text of an earlier load.
    m_colours.fill(QString());
    m_ranges.fill(QString());
    for (const auto& [id, text] :
         store::readProgramParameters(paramDb, Key::FirstColour, Key::KnockOutSymbol)) {
        // The query covers one range from the first colour to the knock-out symbol, so rows from
        // the gap between the two groups can turn up and are skipped.
        if (hasBox(static_cast<int>(id))) {
            setText(static_cast<int>(id), text);
        }
    }
}

void ProgramParameterForm::save(store::Database& paramDb) const {
    store::Transaction transaction(paramDb);
    for (int id = Key::FirstColour; id <= Key::LastColour; ++id) {
        store::saveParameter(paramDb, true, id, text(id));
    }
    for (int id = Key::FirstThreshold; id <= Key::KnockOutSymbol; ++id) {
        store::saveParameter(paramDb, true, id, text(id));
    }
    transaction.commit();
}

QString ProgramParameterForm::text(int id) const {
    if (isColourBox(id)) {
        return m_colours[static_cast<size_t>(id - Key::FirstColour)];
    }
    if (hasBox(id)) {
        // The ranges start at 300, so number 310 is element 10 and number 320 is element 20, the
        // last one.
        return m_ranges[static_cast<size_t>(id - Key::FirstThreshold)];
    }
    return {};
}

void ProgramParameterForm::setText(int id, const QString& text) {
    if (isColourBox(id)) {
        m_colours[static_cast<size_t>(id - Key::FirstColour)] = text;
    } else if (hasBox(id)) {
        m_ranges[static_cast<size_t>(id - Key::FirstThreshold)] = text;
    }
}

std::optional<qint64> ProgramParameterForm::colourNumber(int id) const {
    if (!isColourBox(id)) {
        return std::nullopt;
    }
    return colourNumberOf(text(id));
}

ColourExample ProgramParameterForm::colourExample(int id) const {
    const std::optional<qint64> number = colourNumber(id);
    if (!number) {
        // An invalid text still yields a usable colour, black, which colour() passes on to the
        // chooser.
        return {QCoreApplication::translate("ProgramParameterForm", "Ungültig"), QColor(Qt::black)};
    }
    return {QCoreApplication::translate("ProgramParameterForm", "Beispiel"), colourFromNumber(*number)};
}

QColor ProgramParameterForm::colour(int id) const {
    return colourExample(id).colour;
}

void ProgramParameterForm::setColour(int id, const QColor& colour) {
    // An invalid colour leaves the box as it is. A valid one is stored as a number, pure red as
    // "255".
    if (!isColourBox(id) || !colour.isValid()) {
        return;
    }
    setText(id, QString::number(numberFromColour(colour)));
}

int SpeichereProgrammEigenschaften(session::ProjectSession& session, const ProgramParameterForm& form) {
    return base::guarded(session.errors, "frmPrgParameter.SpeichereProgrammEigenschaften", [&] {
        form.save(session.parameterDb());
        for (int id = Key::FirstColour; id <= Key::LastColour; ++id) {
            // The text of every box is saved, but a colour box without a valid number leaves the
            // default colour in memory unchanged.
            if (const std::optional<qint64> number = form.colourNumber(id)) {
                session.programParameters.defaultColours[static_cast<size_t>(id - Key::FirstColour)] =
                    *number;
            }
        }
    });
}

int ChangeProgrammParameter(session::ProjectSession& session,
                            const std::function<bool(ProgramParameterForm&)>& showDialog) {
    // Sent before the boxes are loaded, so pending changes are dealt with even if the dialog is
    // cancelled afterwards.
    Q_EMIT session.saveRequested();
    ProgramParameterForm form;
    // Only the boxes are read here: what is in memory stays as it was read at the start.
    if (base::guarded(session.errors, "frmPrgParameter.LadeProgrammEigenschaften",
                      [&] { form.load(session.parameterDb()); }) != 0) {
        return -1;
    }
    if (!showDialog || !showDialog(form)) {
        // Cancelling is not a failure: it gives 0, as does a missing dialog callback.
        return 0;
    }
    if (SpeichereProgrammEigenschaften(session, form) != 0) {
        return -1;
    }
    // The grids show the new colours at once where the project has none of its own.
    if (session.project.isOpen()) {
        // The boxes are already stored at this point; -1 here reports only that the project's
        // colours could not be read again.
        if (base::guarded(session.errors, "frmPrgParameter.SpeichereProgrammEigenschaften",
                          [&] { session.readOptionColours(); }) != 0) {
            return -1;
        }
        Q_EMIT session.settingsChanged();
    }
    return 0;
}

} // namespace aw::settings

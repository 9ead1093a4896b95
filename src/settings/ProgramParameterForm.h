#pragma once

#include "core/ParameterKeys.h"
#include "settings/Colours.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace aw::session {
class ProjectSession;
}

namespace aw::store {
class Database;
}

namespace aw::settings {

// The boxes of the program parameter dialog, addressed by their parameter number: the colours of
// the five requirement options (200..204), the thresholds of the value ranges (300..309), their
// symbol files (310..319) and the knock-out symbol (320).
class ProgramParameterForm final {
public:
    static bool hasBox(int id);
    static bool isColourBox(int id) {
        return id >= core::ProgramParameter::FirstColour && id <= core::ProgramParameter::LastColour;
    }

    // Fills the boxes with the texts stored in the parameter database; missing rows and null
    // values leave a box empty.
    void load(store::Database& paramDb);
    // Writes every box back, in one transaction.
    void save(store::Database& paramDb) const;

    QString text(int id) const;
    void setText(int id, const QString& text);

    // The colour number of a colour box (red in the low byte), none when the text is no number
    // from 0 to &HFFFFFF.
    std::optional<qint64> colourNumber(int id) const;
    ColourExample colourExample(int id) const;
    // The colour as the dialog's colour chooser shows it: black when the box holds no colour.
    QColor colour(int id) const;
    // A colour chosen in the colour chooser goes into the box as a decimal number.
    void setColour(int id, const QColor& colour);

private:
    std::array<QString, 5> m_colours;
    std::array<QString, 21> m_ranges; // 300..320
};

// Writes the boxes to the parameter database. The colours become the default colours at once;
// thresholds and symbol files take effect at the next start. 0, or -1 after the error dialog.
int SpeichereProgrammEigenschaften(session::ProjectSession& session, const ProgramParameterForm& form);

// Saves the workspace's pending changes, loads the boxes, runs the dialog (showDialog returns true
// for "&OK") and saves after "&OK"; then the open project's option colours are read again and
// projectSettingsChanged redraws what is shown. 0, or -1 when loading or saving failed.
int ChangeProgrammParameter(session::ProjectSession& session,
                            const std::function<bool(ProgramParameterForm&)>& showDialog);

} // namespace aw::settings

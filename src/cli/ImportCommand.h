#pragma once

#include <QStringList>
#include <QTextStream>

namespace aw::cli {

// import-questionnaire FILE QUESTIONNAIRE.xlsx [--name NAME]: reads a filled vendor questionnaire
// into the performance profile NAME, which is created unless a performance profile of that name
// exists (without --name: the workbook's name up to its first "."). Prints the profile and the
// messages of the summary. 0 when there were none, 1 when there were messages (the values are
// imported all the same) or the project cannot be opened, 2 for bad arguments or a file that is no
// readable workbook (nothing is written then).
int importQuestionnaire(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace aw::cli

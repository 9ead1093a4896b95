#pragma once

#include <QStringList>
#include <QTextStream>

namespace aw::cli {

// print FILE --out REPORT.pdf, with one of
//   --requirement KEY                     the requirement profile as entered
//   --vendor KEY                          a performance profile as entered
//   --checklist                           the checklist's preview
//   --requirement KEY --vendors ... [--gap] --node X1|X2|K0|K<key>   the evaluation (as evaluate)
// and for the first three an optional --node K<key>: the chapter whose tables are printed (the
// whole checklist when left out). Writes the report as PDF and prints its page count. 0 on
// success, 1 when the project cannot be printed, 2 for bad arguments or unknown keys.
int print(const QStringList& arguments, QTextStream& out, QTextStream& err);

// export FILE --out TABLE.xlsx with --requirement KEY, --vendor KEY, --checklist, --contacts or the
// evaluation options, and an optional --node K<key> as for print: the table export of what the
// workspace shows, written to the file. Prints the number of sheets.
int exportTable(const QStringList& arguments, QTextStream& out, QTextStream& err);
// export-questionnaire FILE --out QUESTIONNAIRE.xlsx: the vendor questionnaire of the whole
// checklist. Prints the number of sheets.
int exportQuestionnaire(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace aw::cli

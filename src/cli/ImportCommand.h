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

// vendorfile FILE --out VENDOR.awx [--requirement KEY] [--vendor KEY]: the vendor file with the
// checklist and the given profiles only. 0 on success, 1 when it could not be written, 2 for bad
// arguments or unknown keys.
int vendorFile(const QStringList& arguments, QTextStream& out, QTextStream& err);

// import-vendorfile FILE VENDOR.awx [--profile KEY] [--yes]: the performance profile KEY of the
// vendor's file (without KEY its only one) as a new profile of the project. A different checklist
// ends with the warning on standard error unless --yes is given. Prints the new profile and the
// rows left out. 0 on success, 1 when nothing was imported, 2 for bad arguments.
int importVendorFile(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace aw::cli

#pragma once

#include <QString>

namespace aw::printing {

class ReportDocument;

// Writes every page of the document to a PDF file at path, with title as the document title. The
// page links become links inside the document and the outline becomes its bookmarks, nested by
// level. False with a German message in error when the file cannot be written; a file that was
// begun is removed then.
bool writePdf(const ReportDocument& document, const QString& path, const QString& title, QString* error);

} // namespace aw::printing

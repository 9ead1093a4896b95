#pragma once

#include "core/PlainTable.h"
#include "printing/ReportDocument.h"

#include <memory>
#include <vector>

namespace aw::printing {

// A report of the tables one below the other: each title as a heading, the captions as the header
// row repeated on every page, the columns as wide as their texts need within the page. header is
// the page header in the three-part notation ("left|centre|right").
std::unique_ptr<ReportDocument> plainReport(const std::vector<core::PlainTable>& tables,
                                            const QString& header);

} // namespace aw::printing

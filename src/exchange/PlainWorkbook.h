#pragma once

#include "core/PlainTable.h"
#include "exchange/Workbook.h"

#include <vector>

namespace aw::exchange {

// The tables one below the other on one sheet: each with its title in bold, its captions in bold
// on grey, its rows, and an empty row before the next. Texts that are numbers with a decimal comma
// ("12,5") become numbers with one decimal.
Workbook plainWorkbook(const std::vector<core::PlainTable>& tables, const QString& sheetName);

} // namespace aw::exchange

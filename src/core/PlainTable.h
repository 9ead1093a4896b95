#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace aw::core {

// A table as a window shows it and the spreadsheet export and the report take it: a title,
// captions and rows of texts.
struct PlainTable {
    QString title;
    QStringList captions;
    std::vector<QStringList> rows;
};

} // namespace aw::core

#pragma once

#include <QString>

namespace aw::workspace {

// One record of checklist management per tree entry: node key, type, explanation.
struct VerwaltungRecord {
    QString key;
    QString typ;
    QString memo;
};

} // namespace aw::workspace

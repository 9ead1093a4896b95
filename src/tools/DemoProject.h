#pragma once

#include <QByteArray>
#include <QString>

namespace aw::tools {

// Makes the demo project at target: a new database from the template script and the project
// script (settings, profile heads, contacts), then the checklist outline with the weights and
// answers of every profile (format described at the top of the outline file), then startPicture
// (the bytes of a PNG file) as picture 1. Returns 0, or 1 after a message on standard error; a
// failed run leaves no target behind.
int makeDemoProject(const QString& templateSql, const QString& projectSql, const QString& outline,
                    const QString& target, const QByteArray& startPicture);

} // namespace aw::tools

#pragma once

#include <QIcon>

namespace aw::ui {

// The images of the checklist tree: odd numbers closed, the next even number open or selected
// (1/2 evaluated chapter, 3/4 chapter not evaluated, 5/6 standard feature, 7/8 text value,
// 9/10 rated value, 11/12 alternative, 13/14 yes/no, 15/16 incremental feature). They are read
// from the installation data (icons/tree01.png …); an empty icon when the picture is missing.
QIcon treeIcon(int image);

} // namespace aw::ui

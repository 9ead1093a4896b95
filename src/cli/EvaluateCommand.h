#pragma once

#include <QStringList>
#include <QTextStream>

namespace aw::cli {

// evaluate FILE --requirement KEY [--vendors all|none|KEY,KEY,...] [--gap] [--node X1|X2|K0|K<key>]
// Runs the comparison (or GAP) analysis as if the vendor profiles were ticked and the node clicked,
// and prints the evaluation grid as tab-separated lines (rows of height 0 left out). 0 on success,
// 1 when the project cannot be evaluated, 2 for bad arguments or unknown keys.
int evaluate(const QStringList& arguments, QTextStream& out, QTextStream& err);

// explain FILE --requirement KEY --vendor KEY [--node K<key>]
// How the vendor's weighted points came about, for a chapter or the whole requirement: every rated
// feature value with weight, factor, answer, points, weighted points and weighted maximum, then the
// sum, as tab-separated lines. Exit codes as for evaluate.
int explain(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace aw::cli

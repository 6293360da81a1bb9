#pragma once

#include "merge/MergeSummary.h"

#include <QString>
#include <QStringList>

// What a merge did, in words, for the window and the command line alike: the texts are
// English and marked for translation under "MergeSummary", so the window shows them in its
// language and the command line as they are.
namespace MergeSummaryText {

// The heading of one kind of change, such as "Taken from the other copy".
QString title(MergeSummary::Change change);
// One line per kind of change that happened, with its count: "Deleted: 2". Empty when the
// merge changed nothing.
QStringList counts(const MergeSummary& summary);
// Every kind of change that happened, each with its heading and the paths of its items.
QStringList details(const MergeSummary& summary);

} // namespace MergeSummaryText

#pragma once

#include <span>

namespace model {

struct actual;
struct element;
struct planned;
class RecomputedFields;

// Recompute every element's planned (actual) summary from the records that
// name it. Position k of each span is reference k + 1. With no records at all
// the old summaries are kept; an element without records gets the empty
// summary (minimum chainage and start 1,000,000, maximum and finish 0).
void RollUpPlanned(std::span<element> elements, std::span<const planned> tasks);
void RollUpActuals(std::span<element> elements, std::span<const actual> actuals);

// What each roll-up writes: every element's planned (actual) summary.
RecomputedFields plannedSummaryFields();
RecomputedFields actualSummaryFields();

} // namespace model

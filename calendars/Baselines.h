#pragma once

#include "model/StoredTextWidths.h"

#include <QString>

namespace model {
class ProjectStore;
}

namespace calendars {

inline constexpr int BaselineNameLength = static_cast<int>(model::BaselineNameWidth) - 1;
inline constexpr int BaselineDescriptionLength = static_cast<int>(model::BaselineDescriptionWidth) - 1;

// Name a new baseline in slot inUse + 1 is offered: "Baseline 1" .. "Baseline 3".
QString nextBaselineName(int inUse);

// Takes the next slot and copies every planned task into it whole (UniqueId
// included). The name (also the working layout's copy) and description are
// stored even when there is nothing to copy; longer texts are cut to their
// fields. Returns the slot, or 0 when three are already in use.
int createBaseline(model::ProjectStore& store, const QString& name, const QString& description);

// Removes baseline slot 1..BaselinesInUse: later slots move down whole, slot 3
// goes back to its defaults, and the free slots get their default colours and
// widths. false (nothing changed) when slot names no baseline in use.
bool deleteBaseline(model::ProjectStore& store, int slot);

// The working layout's copy of baseline slot's name.
QString layoutBaselineName(const model::ProjectStore& store, int slot);

} // namespace calendars

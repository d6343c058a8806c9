#pragma once

#include <QString>

#include <optional>

namespace model {
class ProjectStore;
struct ChartParams;
} // namespace model

// The time-grid lists offer the period kinds 0 (none) and 3 to 7 (day to
// year) as items 0 to 5; the kinds 1 and 2 show as day and week.
int timeGridItem(int kind);
int timeGridKind(int item);

struct ChartSetupError {
    const char* control;        // objectName of the edit to focus
    QString message;
};

// Spacings the chart can draw with: a time axis and time grid advance by at
// least one period, a chainage axis and grid by more than nothing.
std::optional<ChartSetupError> checkChartSetup(const model::ChartParams& next);

// The "Chart Setup" settings in one step: the working layout becomes next,
// and the drawing copies of the grids, axes, shading and colours follow it.
void applyChartSetup(model::ProjectStore& project, const model::ChartParams& next);

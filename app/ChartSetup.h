#pragma once

#include <QString>

#include <array>
#include <optional>

namespace model {
class ProjectStore;
struct ChartParams;
} // namespace model

// The time-grid lists offer the period kinds 0 (none) and 3 to 7 (day to
// year) as items 0 to 5; the kinds 1 and 2 show as day and week.
int timeGridItem(int kind);
int timeGridKind(int item);

// What "Chart Setup" keeps for the whole run: the width over height of the
// picture last imported into each chart image (1 until then).
struct ChartImageRatios {
    std::array<double, 3> ratio{1.0, 1.0, 1.0};
};

// Pixels per centimetre for an imported image's size: those of the last
// drawing target, where 1 (a screen redraw) counts as 250.
double imagePixelsPerCm(double lastTarget);

// A path as an image's label shows it: "..." and the last 30 characters of a
// longer one.
QString shortImageName(const QString& path);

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

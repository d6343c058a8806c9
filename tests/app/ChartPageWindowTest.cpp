#include "tests/app/AppFixture.h"

#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/RecordingCanvas.h"

namespace {

class ChartPageWindow : public AppFixture {};

// The window's page draws its open project at the scale the caller set, and
// leaves the project unmodified.
TEST_F(ChartPageWindow, DrawsTheOpenProjectsPage)
{
    model::ChartParams& layout = form->store().WorkingLayout;
    layout.TitlesShown = 1;
    model::writeField(layout.Titles[0], QStringLiteral("Window page"));
    layout.FooterShowsUnits = 1;
    form->store().Modified = 0;
    form->PixelsPerCmX = form->PixelsPerCmY = 600.0f / 2.54f;
    platform::RecordingCanvas canvas(QSize(9921, 7016), 600, 600);
    form->DrawChartPage(canvas, 0, 0, 9921, 7016);
    EXPECT_TRUE(canvas.texts().contains(QStringLiteral("Window page")));
    EXPECT_TRUE(canvas.texts().contains(QStringLiteral("linear metres")));
    EXPECT_EQ(form->store().Modified, 0);
}

} // namespace

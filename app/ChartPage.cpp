/*
 * Draws a whole chart page onto a canvas: the title, logo, schematic band, legend, revision box
 * and footer around a plot of tasks, actuals, baselines, labels and pictures. pageLegend decides
 * which legend rows exist. pageInputs gathers the drawing copies, chart range, legend and element
 * selection once, so several pages can reuse them. PageDrawer wraps one LVChart and must be driven
 * in order: setUp, then layOut, then the drawing steps. pageChart stops after layOut and hands
 * back a laid-out chart with nothing drawn; drawChartPage runs every step, each painting over the
 * one before.
 */
#include "app/ChartPage.h"

#include "chart/Baselines.h"
#include "chart/ChartBody.h"
#include "chart/ChartBodySteps.h"
#include "chart/ChartBodyTasks.h"
#include "chart/ChartLabels.h"
#include "chart/LVChart.h"
#include "model/DrawingCopies.h"
#include "model/FilterLegend.h"
#include "model/HeaderText.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>

// Counts the rows in the order drawLegend draws them: one per listed value, one for the critical
// row if it is on, and one per baseline with a row. LayoutPage sizes the legend from this count,
// so the two must agree.
int PageLegend::rowCount() const
{
    return static_cast<int>(values.size()) + (criticalRow ? 1 : 0)
        + static_cast<int>(std::count(baselineRows.begin(), baselineRows.end(), true));
}

namespace {

// Lengths in centimetres become device units by truncation toward zero.
int deviceLength(double cm, float pixelsPerCm)
{
    // For example, 0.2 cm at 37.8 pixels per cm is 7.56, which gives 7.
    return platform::deviceUnit(cm * static_cast<double>(pixelsPerCm));
}

// The line format as a list: 0 the elements, 1..3 that activity code. A
// format outside 0..3 styles by element, as the chart body does.
int legendCode(const model::ChartParams& layout)
{
    return layout.LineFormat >= 1 && layout.LineFormat <= model::ActivityCodeCount ? layout.LineFormat : 0;
}

// k runs from 1 to 3, matching the three baseline fields. Only a stored 1 counts as shown; any
// other byte hides the baseline.
bool baselineShown(const model::ChartParams& layout, int k)
{
    const std::uint8_t shown[] = {layout.Baseline1Shown, layout.Baseline2Shown, layout.Baseline3Shown};
    return shown[k - 1] == 1;
}

// k runs from 1 to 3 here too. pageLegend treats format 0 as needing a legend row of its own, and
// format 1 as counting with the planned records when the legend is filtered.
int baselineFormat(const model::ChartParams& layout, int k)
{
    const std::int32_t format[] = {layout.Baseline1Format, layout.Baseline2Format, layout.Baseline3Format};
    return format[k - 1];
}

// The sample styles of one legend row. They are copied out of either an element or an
// activity-code value, so drawLegend handles both the same way.
struct LegendValue {
    QString description;
    model::Colour plannedColour;
    int plannedStyle;
    int plannedWidth;
    model::Colour actualColour;
    int actualStyle;
    int actualWidth;
};

// v is a 1-based index. With code 0 it indexes Elements; otherwise it indexes that code's list of
// values.
LegendValue legendValue(const model::ProjectStore& store, int code, int v)
{
    if (code == 0) {
        const model::element& e = store.Elements[v];
        return {model::readField(e.Description), e.PlannedColour, e.PlannedLineStyle, e.PlannedWidth,
                e.ActualColour, e.ActualLineStyle, e.ActualWidth};
    }
    const model::ActivityCodeValue& a = store.ActivityCodeValues[code][v];
    return {model::readField(a.Description), a.PlannedColour, a.PlannedLineStyle, a.PlannedWidth,
            a.ActualColour, a.ActualLineStyle, a.ActualWidth};
}

} // namespace

// Returns an empty legend, with no rows, unless LegendShown is exactly 1. The value indexes are
// always listed in ascending order, whether they are all listed or only the filtered ones.
PageLegend pageLegend(const model::ProjectStore& store)
{
    const model::ChartParams& layout = store.WorkingLayout;
    PageLegend legend;
    if (layout.LegendShown != 1)
        return legend;
    const int code = legendCode(layout);
    // n can be 0. In that case neither branch adds any values, and only the critical and baseline
    // rows can remain.
    const int n = code == 0 ? store.ElementCount() : store.ActivityCodeValueCount(code);

    if (layout.LegendFilteredOnly != 1) {
        // With n = 3 this lists the values {1, 2, 3}.
        legend.values.resize(static_cast<std::size_t>(n));
        for (int v = 1; v <= n; ++v)
            legend.values[static_cast<std::size_t>(v - 1)] = v;
    } else if (n >= 1) {
        // Visibility comes from the chosen filters alone (never the values'
        // stored flags); one pass over the records that count marks the
        // values a passing record carries.
        model::LegendRecords records;
        // Baselines in format 1 count as planned records. So the filter still looks at planned
        // tasks when planned tasks are hidden but such a baseline is shown.
        records.planned = layout.ShowPlanned == 1;
        for (int k = 1; k <= model::BaselineCount; ++k)
            records.planned = records.planned || (baselineShown(layout, k) && baselineFormat(layout, k) == 1);
        // Actuals decide what is listed only when they are drawn and the legend also shows their
        // samples.
        records.actuals = layout.ShowActual == 1 && layout.LegendIncludesActuals == 1;
        const model::FilterLegend filtered = model::filterLegend(store, records);
        for (int v = 1; v <= n; ++v)
            if (code == 0 ? filtered.elementListed(v) : filtered.codeValueListed(code, v))
                legend.values.push_back(v);
    }
    // The critical and baseline rows do not depend on the filter. A baseline gets a row only when
    // it is shown and its format is 0.
    legend.criticalRow = layout.ShowCritical == 1;
    for (int k = 1; k <= model::BaselineCount; ++k)
        legend.baselineRows[static_cast<std::size_t>(k - 1)] =
            baselineShown(layout, k) && baselineFormat(layout, k) == 0;
    return legend;
}

namespace {

// Holds references only: the store, pictures, chart and copies must outlive it. Every drawing call
// goes through chart, which setUp points at the canvas. Call setUp before layOut, and layOut
// before any draw step.
struct PageDrawer {
    const model::ProjectStore& store;
    const model::ChartParams& layout;
    const PagePictures& pictures;
    PageScale scale;
    chart::LVChart& chart;
    const model::DrawingCopies& copies;

    // Example: a MilestoneSize of 9 gives (9 + 1) × 0.1 = 1.0 cm. The hatch step is 0.2 cm on each
    // axis, converted with that axis's own scale.
    void setUp(platform::Canvas& canvas, int left, int top, int width, int height)
    {
        // The symbol size in doubles: a size read from a file may lie near the int limit.
        const double milestoneCm = (static_cast<double>(layout.MilestoneSize) + 1.0) * 0.1;
        chart.Init(&canvas, {.left = left,
                             .top = top,
                             .width = width,
                             .height = height,
                             .hatchStepX = deviceLength(0.2, scale.pixelsPerCmX),
                             .hatchStepY = deviceLength(0.2, scale.pixelsPerCmY),
                             .timeRunsDown = layout.TimeRunsDown != 0,
                             .chainageLeftToRight = layout.ChainageLeftToRight != 0,
                             .valueAxisColour = 0xFF0000,
                             .axisColour = 0xFF0000,
                             .milestoneSize = static_cast<float>(milestoneCm)});
        // The scale is truncated to whole pixels per cm, so 37.8 becomes 37.
        chart.DeviceScale(static_cast<int>(scale.pixelsPerCmX), static_cast<int>(scale.pixelsPerCmY));
        // Passes a FontSetting's name, size, colour and style, in that order, to whichever LVChart
        // setter is given.
        auto font = [](const model::FontSetting& f, auto set) { set(f.name, f.size, f.colour, f.style); };
        font(copies.Title1Font, [&](auto... a) { chart.SetTitle1Font(a...); });
        font(copies.Title2Font, [&](auto... a) { chart.SetTitle2Font(a...); });
        font(copies.Title3Font, [&](auto... a) { chart.SetTitle3Font(a...); });
        font(copies.LeftAxisFont, [&](auto... a) { chart.SetLeftTimeAxisFont(a...); });
        font(copies.RightAxisFont, [&](auto... a) { chart.SetRightTimeAxisFont(a...); });
        font(copies.TopAxisFont, [&](auto... a) { chart.SetTopChainageAxisFont(a...); });
        font(copies.BottomAxisFont, [&](auto... a) { chart.SetBottomChainageAxisFont(a...); });
        chart.SetRevisionFont(model::readField(layout.VersionBoxFontName), layout.VersionBoxFontSize,
                              layout.VersionBoxFontColour, layout.VersionBoxFontStyle);
        chart.SetLineWidths(1, 1, 2, layout.DataDateLineWidth, 3, 2);
        chart.SetBlockColours(layout.HeaderFillColour, layout.SchematicBackColour, 0xFF0000, layout.HeaderFillColour,
                              layout.HeaderFillColour, layout.HeaderFillColour);
        chart.SetBorderPen(layout.HeaderBorderWidth, layout.HeaderBorderColour);
    }

    // The margins come from the axis font sizes. For example, a left font of size 10 at 40 pixels
    // per cm gives 10 × 40 × 7 / 25 = 112 units, and a top font of size 10 gives 10 × 40 / 20 +
    // 0.4 × 40 = 36. footerUnits reads chart.Canvas, which setUp must already have set.
    void layOut(const PageLegend& legend, const chart::ChartRange& range)
    {
        chart.SetAxisStyle(layout.ChartBorderWidth, layout.ChartBorderColour, layout.TickLength, layout.AxisLineWidth,
                           layout.AxisLineColour);
        chart.SetTickLengths(0.2, 0.2);
        const double x = scale.pixelsPerCmX;
        const double y = scale.pixelsPerCmY;
        chart.SetMargins(platform::deviceUnit(copies.LeftAxisFont.size * x * 7.0 / 25.0),
                         platform::deviceUnit(copies.RightAxisFont.size * x * 7.0 / 25.0),
                         platform::deviceUnit(copies.TopAxisFont.size * y / 20.0 + 0.4 * y),
                         platform::deviceUnit(copies.BottomAxisFont.size * y / 20.0 + 0.4 * y));
        chart.SetMinBlockHeight(platform::deviceUnit(layout.HeaderMinHeight * y));
        chart.LayoutPage({.bandShown = bandShown(),
                          .titleShown = layout.TitlesShown == 1,
                          .revisionShown = layout.VersionBoxShown == 1,
                          .legendShown = layout.LegendShown == 1,
                          .logoShown = layout.LogoShown == 1,
                          .bandHeightCm = layout.SchematicHeight,
                          .legendInHeaderRow = layout.LegendAtTop == 1,
                          .legendWidthCm = layout.LegendWidth,
                          .legendRows = legend.rowCount(),
                          .revisionColumn1Cm = static_cast<double>(layout.VersionBoxRefWidth),
                          .revisionColumn2Cm = static_cast<double>(layout.VersionBoxDescWidth),
                          .logoWidthCm = layout.LogoWidth,
                          .logoHeightCm = layout.LogoHeight,
                          .revisionRows = versionRows(),
                          .titleLines = titleLines(),
                          .footerShown = layout.FooterShowsUnits == 1,
                          .footerHeight = footerUnits()});
        // The ranges are set last, after the page is laid out, along with the project start date.
        chart.SetRanges(range.chainageMin, range.chainageMax, range.dateMin, range.dateMax, store.Project.StartDate);
    }

    // The footer strip is 25 units of the device the page is laid out for
    // (a preview draws that device smaller).
    double footerUnits() const { return 25.0 * (chart.Canvas ? chart.Canvas->penScale() : 1.0); }
    bool bandShown() const { return layout.SchematicShown == 1 || layout.SchematicPictureShown == 1; }
    // Keeps the revision table between 1 and 5 rows: a stored 0 becomes 1 and a stored 9 becomes
    // 5.
    int versionRows() const { return std::clamp(layout.VersionBoxRows, 1, 5); }
    // Keeps the title block between 1 and 3 lines, clamped the same way as the revision rows.
    int titleLines() const { return std::clamp(layout.TitleRows, 1, 3); }

    // Fills the whole page first, so every block drawn after it lies on top of the background. The
    // logo box is drawn only when the logo picture has actually loaded.
    void drawBlocks(const PageLegend& legend)
    {
        chart.FillPage(layout.AxisColour);
        if (layout.LogoShown == 1)
            if (const QImage* logo = pictures.loadedPicture(PictureSlot::Logo)) {
                chart.DrawLogoBox();
                chart.DrawLogo(*logo);
            }
        if (layout.TitlesShown == 1) {
            chart.FillTitleBlock();
            chart.DrawTitleBlock(layout.HeadersShown == 1, model::readField(layout.Titles[0]),
                                 model::readField(layout.Titles[1]), model::readField(layout.Titles[2]), titleLines(),
                                 model::HeaderText(store, layout.HeaderLeftSource),
                                 model::HeaderText(store, layout.HeaderCentreSource),
                                 model::HeaderText(store, layout.HeaderRightSource));
        }
        drawSchematicBand();
        if (layout.LegendShown == 1)
            drawLegend(legend);
        if (layout.VersionBoxShown == 1) {
            chart.FillRevisionBox();
            // All ten revision texts are passed, whatever the row count; versionRows tells the
            // table how many rows to use.
            std::array<QString, 10> texts;
            for (std::size_t i = 0; i < texts.size(); ++i)
                texts[i] = model::readField(layout.VersionBoxTexts[i]);
            chart.DrawRevisionTable(texts, versionRows());
        }
        if (layout.FooterShowsUnits == 1)
            chart.DrawFooter(model::readField(store.Project.ChainageUnit));
    }

    // The band is filled whenever either the schematic or its picture is shown. The picture goes
    // under the lines and shapes, and the texts go last, over both. When only the picture is
    // shown, the method returns right after it.
    void drawSchematicBand()
    {
        if (!bandShown())
            return;
        chart.FillSchematicBand();
        if (layout.SchematicPictureShown == 1)
            if (const QImage* picture = pictures.loadedPicture(PictureSlot::Schematic))
                chart.DrawSchematicPicture(*picture, layout.SchematicPictureStartChg, layout.SchematicPictureEndChg,
                                           layout.SchematicPictureKeepAspect != 0);
        if (layout.SchematicShown != 1)
            return;
        chart.SetSchematicScale(layout.SchematicScale);
        const double shift = layout.SchematicVerticalOffset;
        auto lines = [&] {
            if (store.SchemLineCount() >= 1)
                chart.DrawSchematicLines(store.SchemLines.records(), shift, 0);
        };
        auto shapes = [&] {
            if (store.SchemShapeCount() >= 1)
                chart.DrawSchematicShapes(store.SchemShapes.records(), shift, 0);
        };
        // In the order the schematic creator's preview shows.
        if (model::schematicShapesFirst(layout)) {
            shapes();
            lines();
        } else {
            lines();
            shapes();
        }
        if (store.SchemTextCount() >= 1)
            chart.DrawSchematicTexts(store.SchemTexts.records(), shift);
    }

    // Numbers the rows from 1 in the same order rowCount counts them: values, then critical, then
    // baselines.
    void drawLegend(const PageLegend& legend)
    {
        const bool actuals = layout.LegendIncludesActuals == 1;
        chart.DrawLegend(actuals);
        const int code = legendCode(layout);
        int row = 0;
        for (int v : legend.values) {
            const LegendValue value = legendValue(store, code, v);
            chart.DrawLegendEntry(
                ++row, {.text = value.description,
                        .planned = {.colour = value.plannedColour, .style = value.plannedStyle,
                                    .width = value.plannedWidth},
                        .actual = {.colour = value.actualColour, .style = value.actualStyle,
                                   .width = value.actualWidth},
                        .actualShown = actuals});
        }
        // Critical and baseline rows have no actual sample.
        if (legend.criticalRow)
            chart.DrawLegendEntry(++row, {.text = QStringLiteral("Critical"),
                                          .planned = {.colour = layout.CriticalColour, .style = 1,
                                                      .width = layout.CriticalWidth}});
        for (int k = 1; k <= model::BaselineCount; ++k)
            if (legend.baselineRows[static_cast<std::size_t>(k - 1)])
                chart.DrawLegendEntry(++row, {.text = store.BaselineNames[k],
                                              .planned = {.colour = store.BaselineColours[k], .style = 1,
                                                          .width = store.BaselineWidths[k]}});
    }

    // Draws the plot background: fill, background picture, the shading pass called with 1, grids
    // and axes. All of it lies under the tasks. The shading pass called with 0 comes later, in
    // drawOverlays.
    void drawBody(const chart::ChartRange& range)
    {
        chart.FillPlotArea(layout.ChartColour);
        if (layout.ChartPictureShown == 1)
            if (const QImage* picture = pictures.loadedPicture(PictureSlot::ChartBackground))
                chart.DrawBackgroundPicture(*picture);
        chart::DrawShading(store, copies, chart, range, 1);
        chart::DrawGrids(store, copies, chart, false);
        if (copies.TopAxisShown == 1)
            chart.DrawTopChainageAxis(copies.TopAxisSpacing, layout.TopAxisPosition);
        if (copies.BottomAxisShown == 1)
            chart.DrawBottomChainageAxis(copies.BottomAxisSpacing, layout.BottomAxisPosition);
        if (copies.LeftAxisType >= 1)
            chart.DrawDateAxis(0, copies.LeftAxisPosition, copies.LeftAxisSpacing, copies.LeftAxisType);
        if (copies.RightAxisType >= 1)
            chart.DrawDateAxis(1, copies.RightAxisPosition, copies.RightAxisSpacing, copies.RightAxisType);
    }

    // Baselines are drawn first, then planned tasks, then actuals, so that later kinds lie on top.
    // Every page starts its dash pattern at phase 0.
    void drawTasks(chart::TaskShapeKit& kit)
    {
        const int arrowSize = chart::linkArrowSize(store.Project.ArrowSize);
        chart::DrawBaselines(store, chart, false, arrowSize, kit);
        if (layout.ShowPlanned == 1 && store.PlannedCount() >= 1) {
            chart::TaskListDrawer drawer(store, chart, kit, arrowSize);
            chart::TaskStyleRules rules;
            rules.constrainWidths = false;
            double dashPhase = 0.0;
            drawer.draw(store.Planned, rules, dashPhase);
        }
        chart::DrawActuals(store, chart, false);
    }

    // Runs after every task shape, so labels, milestones and pictures lie above them. target keeps
    // a pointer to selection, which must outlive the label calls.
    void drawOverlays(const chart::ChartRange& range, const std::vector<char>& selection)
    {
        chart::DrawShading(store, copies, chart, range, 0);
        chart::DrawDataDate(store, copies, chart);
        chart::DrawMilestones(store, chart, false);
        chart.DrawPlotBorder();
        chart::DrawFreeTexts(store, copies, chart);

        const chart::LabelFormats formats = chart::labelFormatsOf(store.Project);
        chart::DrawBaselineLabels(store, chart, false, formats);
        chart::LabelTarget target;
        target.forScreen = false;
        target.selection = &selection;
        target.strictContents = true;
        chart::DrawPlannedLabels(store, chart, layout.ShowPlanned == 1, formats, target);
        chart::DrawActualLabels(store, chart, layout.ShowActual == 1, formats, target);

        struct Image {
            std::uint8_t shown;
            double chainage, date, width, height;
            PictureSlot slot;
        };
        const Image images[] = {
            {layout.Image1Shown, layout.Image1Chainage, layout.Image1Date, layout.Image1Width, layout.Image1Height,
             PictureSlot::Image1},
            {layout.Image2Shown, layout.Image2Chainage, layout.Image2Date, layout.Image2Width, layout.Image2Height,
             PictureSlot::Image2},
            {layout.Image3Shown, layout.Image3Chainage, layout.Image3Date, layout.Image3Width, layout.Image3Height,
             PictureSlot::Image3},
        };
        // An image is drawn only when its flag is exactly 1 and its picture has loaded; a shown
        // image whose picture is missing is skipped without any error.
        for (const Image& image : images)
            if (image.shown == 1)
                if (const QImage* picture = pictures.loadedPicture(image.slot))
                    chart.DrawPicture(image.chainage, image.date, image.width, image.height, *picture);
        if (layout.TextBoxShown == 1)
            chart.DrawTextBox({.chainage = layout.TextBoxChainage,
                               .date = layout.TextBoxDate,
                               .widthCm = layout.TextBoxWidth,
                               .heightCm = layout.TextBoxHeight,
                               .text = model::readField(layout.TextBoxText),
                               .pointSize = layout.TextBoxFontSize,
                               .colour = layout.TextBoxFontColour,
                               .style = layout.TextBoxFontStyle,
                               .fontName = model::readField(layout.TextBoxFontName)});
    }
};

} // namespace

namespace {

// The page draws with the working layout's own settings, not the window's
// copies of them; only the two label fonts live with the copies.
model::DrawingCopies pageCopies(const model::ProjectStore& store)
{
    model::DrawingCopies copies;
    // The label fonts are assigned after refreshFrom, so the DrawingSettings fonts win over
    // whatever refreshFrom set.
    copies.refreshFrom(store.WorkingLayout);
    copies.PlannedLabelFont = store.DrawingSettings.PlannedLabelFont;
    copies.ActualLabelFont = store.DrawingSettings.ActualLabelFont;
    return copies;
}

} // namespace

// Builds its own inputs with an empty selection and lays out the page without drawing anything.
// The returned chart keeps a pointer to canvas, so the canvas must outlive it.
chart::LVChart pageChart(const model::ProjectStore& store, const PageLegend& legend, PageScale scale,
                         platform::Canvas& canvas, int left, int top, int width, int height)
{
    const PageInputs inputs{
        .copies = pageCopies(store), .range = chart::chartRangeOf(store), .legend = legend, .selection = {}};
    return pageChart(store, inputs, scale, canvas, left, top, width, height);
}

chart::LVChart pageChart(const model::ProjectStore& store, const PageInputs& inputs, PageScale scale,
                         platform::Canvas& canvas, int left, int top, int width, int height)
{
    chart::LVChart chart(&canvas, left, top, width, height);
    // An empty picture set is enough here, because setting up and laying out load no pictures.
    const PagePictures pictures;
    PageDrawer page{store, store.WorkingLayout, pictures, scale, chart, inputs.copies};
    page.setUp(canvas, left, top, width, height);
    page.layOut(inputs.legend, inputs.range);
    return chart;
}

// threads is passed only to chartRangeOf. The legend and selection are worked out on the calling
// thread.
PageInputs pageInputs(const model::ProjectStore& store, int threads)
{
    return {.copies = pageCopies(store),
            .range = chart::chartRangeOf(store, threads),
            .legend = pageLegend(store),
            .selection = chart::elementSelection(store)};
}

// Builds fresh inputs on every call; callers drawing several pages can build them once with
// pageInputs and use the other overload.
void drawChartPage(const model::ProjectStore& store, const PagePictures& pictures, PageScale scale,
                   platform::Canvas& canvas, int left, int top, int width, int height)
{
    drawChartPage(store, pageInputs(store), pictures, scale, canvas, left, top, width, height);
}

// Steps run in a fixed order, each painting over the last: blocks, plot background, tasks, then
// overlays.
void drawChartPage(const model::ProjectStore& store, const PageInputs& inputs, const PagePictures& pictures,
                   PageScale scale, platform::Canvas& canvas, int left, int top, int width, int height)
{
    chart::LVChart chart(&canvas, left, top, width, height);
    PageDrawer page{store, store.WorkingLayout, pictures, scale, chart, inputs.copies};
    page.setUp(canvas, left, top, width, height);
    page.layOut(inputs.legend, inputs.range);
    page.drawBlocks(inputs.legend);
    page.drawBody(inputs.range);
    // One shape kit serves every kind of task drawn on the page: baselines, planned tasks and
    // actuals.
    chart::TaskShapeKit kit(store);
    page.drawTasks(kit);
    page.drawOverlays(inputs.range, inputs.selection);
}

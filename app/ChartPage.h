#pragma once

#include "app/ProjectCommands.h"
#include "chart/ChartBody.h"
#include "chart/LVChart.h"
#include "model/DrawingCopies.h"

#include <array>
#include <vector>

class QImage;

namespace model {
class ProjectStore;
}

// The six pictures of the working layout as the window holds them: a picture
// is drawn only when it is loaded.
struct PagePictures {
    std::array<const QImage*, PictureSlotCount> pictures{};
    std::array<bool, PictureSlotCount> loaded{};

    const QImage* loadedPicture(PictureSlot slot) const
    {
        const auto i = static_cast<std::size_t>(slot);
        return loaded[i] ? pictures[i] : nullptr;
    }
};

// Pixels per centimetre of the device the page is drawn for, across and down.
struct PageScale {
    float pixelsPerCmX = 1.0f;
    float pixelsPerCmY = 1.0f;
};

// The legend of a page: which values of its list get a row (in list order,
// 1-based value numbers), and the rows after them.
struct PageLegend {
    std::vector<int> values;
    bool criticalRow = false;
    std::array<bool, 3> baselineRows{};   // baselines 1..3 with their own row

    int rowCount() const;
};

// The legend rows by the working layout. The value list is the elements, or
// the values of the activity code the line format names; an activity code
// without values gives no value rows. With "only filtered items" a value gets
// a row when the layout's chosen filters alone show it (a value beyond a
// filter's entries passes; stored visible flags are not read) and some planned
// task (or shown actual) carrying it passes the legend's filter test; worked
// out in one pass over the records, writing nothing.
PageLegend pageLegend(const model::ProjectStore& store);

// The drawing class set up as a page of the working layout sets it up: device
// scale, fonts, pens, plot margins, the blocks laid out for the legend's rows
// and the page's chart range.
chart::LVChart pageChart(const model::ProjectStore& store, const PageLegend& legend, PageScale scale,
                         platform::Canvas& canvas, int left, int top, int width, int height);

// What a page is drawn from besides the canvas: the layout's own settings,
// the range, the legend and the elements selected. A page drawn in bands
// works it out once, by up to `threads` threads, for all of them.
struct PageInputs {
    model::DrawingCopies copies;
    chart::ChartRange range;
    PageLegend legend;
    std::vector<char> selection;
};
PageInputs pageInputs(const model::ProjectStore& store, int threads = 1);

// The drawing class set up as a page drawn from `inputs` sets it up.
chart::LVChart pageChart(const model::ProjectStore& store, const PageInputs& inputs, PageScale scale,
                         platform::Canvas& canvas, int left, int top, int width, int height);

// Draws one complete chart page of the working layout on the canvas, inside
// the page rectangle (device units, margins already taken off): page fill,
// logo, title block, schematic band, legend, version box, footer, then the
// chart body and what lies over it. Reads the project and writes nothing
// into it.
void drawChartPage(const model::ProjectStore& store, const PagePictures& pictures, PageScale scale,
                   platform::Canvas& canvas, int left, int top, int width, int height);
void drawChartPage(const model::ProjectStore& store, const PageInputs& inputs, const PagePictures& pictures,
                   PageScale scale, platform::Canvas& canvas, int left, int top, int width, int height);

/*
 * Builds, once per process, the project that the page, print and export benchmarks draw, plus a
 * logo picture for its page. pageProject takes the full-capacity project, turns on the page blocks
 * in its working layout, adds one group filter and keeps the result in a function-local static.
 * Every benchmark in a binary therefore shares one store and pays the build cost only on the first
 * call. Pictures owns the logo and points the page's logo slot at it, so it must outlive any
 * drawing that uses its page member.
 */
#pragma once

// The full-capacity project with every page block shown and the legend
// listing only filtered items, and a logo picture: what the page, print and
// export benchmarks draw.

#include "app/ChartPage.h"
#include "bench/CapacityProject.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QImage>

#include <memory>

namespace bench {

inline const model::ProjectStore& pageProject()
{
    // The lambda runs only on the first call, and the language makes that one-time start-up
    // thread-safe; later calls return the same store as a const reference.
    static std::unique_ptr<model::ProjectStore> store = [] {
        auto s = bench::fullProject();
        model::ChartParams& l = s->WorkingLayout;
        l.ShowHolidays = 1;
        l.TitlesShown = 1;
        l.TitleRows = 3;
        l.HeadersShown = 1;
        l.HeaderCentreSource = 1;
        for (int k = 0; k < 3; ++k)
            model::writeField(l.Titles[k], QStringLiteral("Title line %1").arg(k + 1));
        l.LegendShown = 1;
        l.LegendAtTop = 0;
        l.LegendWidth = 6.0;
        l.LegendIncludesActuals = 1;
        l.LegendFilteredOnly = 1;
        l.VersionBoxShown = 1;
        l.VersionBoxRows = 5;
        l.VersionBoxRefWidth = 2;
        l.VersionBoxDescWidth = 5;
        l.LogoShown = 1;
        l.LogoWidth = l.LogoHeight = 3.0;
        l.FooterShowsUnits = 1;
        l.SchematicShown = 1;
        l.SchematicHeight = 2.0;
        l.SchematicScale = 1.0;
        l.TopAxisShown = l.BottomAxisShown = 1;
        l.TopAxisSpacing = l.BottomAxisSpacing = 5000.0;
        l.LeftAxisType = l.RightAxisType = 1;
        l.LeftAxisSpacing = l.RightAxisSpacing = 30;
        l.TopAxisFontSize = l.BottomAxisFontSize = l.LeftAxisFontSize = l.RightAxisFontSize = 8;
        l.Title1FontSize = 16;
        l.Title2FontSize = l.Title3FontSize = 12;
        l.VersionBoxFontSize = 8;
        l.DataDateShown = 1;
        // The data date and the text box are placed as offsets from bench::Start, the same base
        // the project's tasks are built from.
        l.DataDate = bench::Start + 300;
        l.DataDateLineWidth = 3;
        l.ChartColour = l.AxisColour = l.HeaderFillColour = 0xFFFFFF;
        l.HeaderBorderWidth = 1;
        l.TextBoxShown = 1;
        l.TextBoxChainage = 5000;
        l.TextBoxDate = bench::Start + 100;
        l.TextBoxWidth = 5;
        l.TextBoxHeight = 2;
        l.TextBoxFontSize = 10;
        model::writeField(l.TextBoxText, QStringLiteral("Text box"));
        l.PlannedLabelFontSize = l.ActualLabelFontSize = 6;
        // The label size is set both in the layout and in the drawing settings' label fonts.
        s->DrawingSettings.PlannedLabelFont.size = s->DrawingSettings.ActualLabelFont.size = 6;
        model::GroupFilter filter;
        // Entries run from 1 to bench::Elements, and e % 2 shows odd elements and hides even ones:
        // element 3 gets 1 and element 4 gets 0, so about half the elements pass the filter.
        for (int e = 1; e <= bench::Elements; ++e) {
            filter.AddEntry();
            filter.entry(e)->ShowPlanned = filter.entry(e)->ShowActual = e % 2;
        }
        (void)s->GroupFilters.add(filter);
        l.ChosenGroupFilter = 1;
        return s;
    }();
    return *store;
}

struct Pictures {
    QImage logo{300, 200, QImage::Format_RGB32};
    PagePictures page;
    Pictures()
    {
        logo.fill(Qt::darkBlue);
        // The slot stores the address of this object's own logo, so a default copy or move of a
        // Pictures would still point at the source's logo.
        page.pictures[static_cast<std::size_t>(PictureSlot::Logo)] = &logo;
        page.loaded[static_cast<std::size_t>(PictureSlot::Logo)] = true;
    }
};

} // namespace bench

/*
 * Builds the fixture for the printed-page tests: a project store and a set of images with every
 * page block switched on. pageProject starts from the chart body fixture's project and overwrites
 * its working layout field by field. The minor grid settings are copied from the drawing copies.
 * FixturePictures owns three solid-colour images and registers their addresses, marked loaded, in
 * the logo, schematic and Image1 slots of a PagePictures. A test hands that PagePictures to the
 * page while the FixturePictures object stays alive.
 */
#pragma once

// The printed page's fixture: the chart body's fixture project with every
// page block shown, and the pictures the page draws.

#include "app/ChartPage.h"
#include "model/DrawingCopies.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/chart/ChartBodyFixture.h"

#include <QImage>

namespace pagefixture {

using chartbodyfixture::M;
using chartbodyfixture::ShadeColour;

// Five different colours, so a test reading pixels can tell the page, header fill, schematic band,
// plot and text box colours apart.
constexpr model::Colour PageColour = 0xF8F8F8;
constexpr model::Colour BlockColour = 0xE0FFFF;
constexpr model::Colour BandColour = 0xFFE0E0;
constexpr model::Colour PlotColour = 0xFEFEFE;
constexpr model::Colour TextBoxColour = 0x123456;

// The fixture project with every page block shown, the layout holding what
// the screen fixture keeps in the window's copies.
inline model::ProjectStore pageProject()
{
    // Returns the store by value, so each call gives a fresh copy the caller can change without
    // affecting others.
    model::ProjectStore s = chartbodyfixture::fixture();
    model::ChartParams& l = s.WorkingLayout;
    const model::DrawingCopies& c = s.DrawingSettings;
    l.MinorTimeGridType = c.MinorTimeGridType;
    l.MinorTimeGridSpacing = c.MinorTimeGridSpacing;
    l.MinorTimeGridColour = c.MinorTimeGridColour;
    l.MinorTimeGridWidth = 1;
    l.MajorChgGridShown = 1;
    l.MajorChgGridSpacing = 500.0;
    l.MajorChgGridColour = c.MajorChgGridColour;
    l.MajorChgGridWidth = 1;
    l.ShowHolidays = 1;
    l.HolidayColour = ShadeColour;
    l.DataDateShown = 1;
    l.DataDate = M + 12;
    l.DataDateCaptionShown = 1;
    model::writeField(l.DataDateCaption, QStringLiteral("Data date = "));
    l.DataDateTextShown = 0;
    l.DataDateFontSize = 10;
    l.AxisColour = PageColour;
    l.ChartColour = PlotColour;
    l.HeaderFillColour = BlockColour;
    l.SchematicBackColour = BandColour;
    l.HeaderBorderWidth = 1;
    l.HeaderMinHeight = 1.0;
    for (int k = 0; k < 3; ++k)
        model::writeField(l.Titles[k], QStringLiteral("Title line %1").arg(k + 1));
    l.TitlesShown = 1;
    l.TitleRows = 3;
    l.HeadersShown = 1;
    l.HeaderLeftSource = 1;
    l.HeaderCentreSource = 6;
    l.HeaderRightSource = 7;
    l.LegendShown = 1;
    l.LegendAtTop = 1;
    l.LegendWidth = 6.0;
    l.LegendIncludesActuals = 1;
    l.VersionBoxShown = 1;
    l.VersionBoxRows = 2;
    l.VersionBoxRefWidth = 1;
    l.VersionBoxDescWidth = 4;
    // Fills all ten VersionBoxTexts, "V1" to "V10", even though only two version box rows are
    // shown.
    for (int k = 0; k < 10; ++k)
        model::writeField(l.VersionBoxTexts[k], QStringLiteral("V%1").arg(k + 1));
    l.LogoShown = 1;
    l.LogoWidth = 2.0;
    l.LogoHeight = 1.5;
    l.FooterShowsUnits = 1;
    l.SchematicShown = 1;
    l.SchematicHeight = 1.5;
    l.SchematicScale = 1.0;
    l.SchematicPictureShown = 1;
    l.SchematicPictureStartChg = 0;
    l.SchematicPictureEndChg = 3000;
    l.TopAxisShown = 1;
    l.TopAxisSpacing = 500;
    l.LeftAxisType = 1;
    l.LeftAxisSpacing = 7;
    l.TopAxisFontSize = l.BottomAxisFontSize = l.LeftAxisFontSize = l.RightAxisFontSize = 8;
    l.Title1FontSize = 14;
    l.Title2FontSize = l.Title3FontSize = 10;
    l.VersionBoxFontSize = 8;
    l.TextBoxShown = 1;
    l.TextBoxChainage = 1800;
    l.TextBoxDate = M + 30;
    l.TextBoxWidth = 3;
    l.TextBoxHeight = 1;
    model::writeField(l.TextBoxText, QStringLiteral("Text box"));
    l.TextBoxFontSize = 9;
    l.TextBoxFontColour = TextBoxColour;
    l.Image1Shown = 1;
    l.Image1Chainage = 400;
    l.Image1Date = M + 35;
    l.Image1Width = 1.0;
    l.Image1Height = 1.0;
    // Writes through s.WorkingLayout, which is the same object that l refers to.
    model::writeField(s.WorkingLayout.Name, QStringLiteral("Site layout"));
    model::writeField(s.Project.ChainageUnit, QStringLiteral("linear metres"));
    // Only entries 1 to 3 are named, and entry 0 keeps the name it had in the chart body fixture.
    s.BaselineNames[1] = QStringLiteral("Tender");
    s.BaselineNames[2] = QStringLiteral("Interim");
    s.BaselineNames[3] = QStringLiteral("Revised");
    return s;
}

// page holds raw pointers to this object's own images. A copy or move would keep pointing at the
// source's images, so use each instance where it was built.
struct FixturePictures {
    QImage logo{40, 30, QImage::Format_RGB32};
    QImage schematic{60, 10, QImage::Format_RGB32};
    QImage image{20, 20, QImage::Format_RGB32};
    PagePictures page;

    // The images are created at fixed pixel sizes, and each is filled with one solid colour before
    // its slot is marked loaded.
    FixturePictures()
    {
        logo.fill(Qt::blue);
        schematic.fill(Qt::green);
        image.fill(Qt::red);
        page.pictures[static_cast<std::size_t>(PictureSlot::Logo)] = &logo;
        page.pictures[static_cast<std::size_t>(PictureSlot::Schematic)] = &schematic;
        page.pictures[static_cast<std::size_t>(PictureSlot::Image1)] = &image;
        page.loaded[static_cast<std::size_t>(PictureSlot::Logo)] = true;
        page.loaded[static_cast<std::size_t>(PictureSlot::Schematic)] = true;
        page.loaded[static_cast<std::size_t>(PictureSlot::Image1)] = true;
    }
};

} // namespace pagefixture

#pragma once

#include <QString>

#include "model/FontStyle.h"
#include "schematic/SchematicPreview.h"

namespace schematic {

// What the schematic creator keeps from one showing to the next for the
// whole run, also across the opening of another project; nothing of it is
// in the project. The main window holds it and hands it to each new window.
struct CreatorState {
    PreviewSettings view;
    bool autoSize = true;
    QString startText = QStringLiteral("0");
    QString endText = QStringLiteral("1");
    QString heightText = QStringLiteral("0");
    QString lineWidthText = QStringLiteral("1");
    QString fileName;                 // the schematic file last imported or exported
    model::Colour borderColour = 0;   // the tables' swatches
    model::Colour fillColour = 0;
    model::Colour lineColour = 0;
    model::Colour fontColour = 0;
};

} // namespace schematic

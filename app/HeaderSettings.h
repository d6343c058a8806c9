#pragma once

#include "platform/Canvas.h"

#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace model {
class ProjectStore;
struct ChartParams;
} // namespace model

// What the "Headers" dialog stores on OK: the printed page's version box,
// titles, header line, logo size, legend, schematic band, block border and
// footer. Sizes in cm, border width in pixels.
struct HeaderSettings {
    std::array<QString, 3> titles;
    bool showTitles = false;
    int titleRows = 3;                      // 1..3; 0 when no row count is chosen
    bool legendAtTop = true;
    bool showLegend = false;
    double legendWidth = 7.5;
    bool legendActuals = false;
    bool legendFilteredOnly = false;
    std::array<QString, 10> versionTexts;   // five rows of reference and description
    int versionRefWidth = 0;                // whole cm
    int versionDescWidth = 0;
    bool showVersionBox = false;
    int versionRows = 5;                    // 1..5; 0 when none chosen
    bool showLogo = false;
    std::optional<double> logoWidth;        // empty edit: the layout keeps its size
    std::optional<double> logoHeight;
    bool schematicKeepAspect = false;
    double schematicHeight = 0.0;
    double schematicScale = 1.0;
    bool showSchematic = false;
    bool showSchematicPicture = false;
    double schematicPictureFrom = 0.0;      // chainages
    double schematicPictureTo = 0.0;
    bool schematicDefaultRange = true;
    platform::Colour schematicColour = 0xFFFFFF;
    double schematicOffset = 0.0;
    int borderWidth = 1;
    platform::Colour borderColour = 0;
    platform::Colour fillColour = 0xFFFFFF;
    double minBlockHeight = 0.0;
    bool showChainageUnits = false;
    bool showHeaders = false;
    std::array<int, 3> headerSources{0, 1, 0};   // left, centre, right; -1 none chosen

    // The dialog's show: every field from the layout; the picture chainages
    // from the chart range when the default range is on.
    static HeaderSettings fromLayout(const model::ChartParams& layout, double rangeFrom, double rangeTo);

    // Writes every field into the working layout and its drawing copies, then
    // the project file name and the three header-line texts as they stand.
    void applyTo(model::ProjectStore& project) const;
};

// The numeric edits' texts, by the edits' names.
struct HeaderNumberTexts {
    QString IssueW1Edit, IssueW2Edit, LogoWEdit, LogoHEdit, LegendEdit, SchemHEdit, VScaleEdit, SchemSCEdit,
        SchemECEdit, VertOffsetEdit, LineThEdit, HeightEdit;
};

struct HeaderFieldError {
    const char* edit;                       // objectName of the edit to focus
    QString message;
};

// Converts every numeric edit into the settings; the first that does not
// convert is named and nothing is written. Widths in whole cm are truncated
// toward zero; empty logo sizes stay empty. The settings come in holding
// what the edits were filled with: an edit still showing its value's text
// keeps the value with all its digits.
std::optional<HeaderFieldError> readHeaderNumbers(const HeaderNumberTexts& texts, HeaderSettings& settings);

// The logo's width over its height; a zero or unusable height gives 1.
double logoAspect(double width, double height);

// A picture path as the dialog's labels show it: at most 40 characters,
// a longer one as "..." and its last 40.
QString shortPictureName(const QString& path);

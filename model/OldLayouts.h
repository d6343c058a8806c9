#pragma once

#include "model/ChartParams.h"
#include "model/RecordImage.h"

#include <QString>

#include <cstdint>

namespace model {

// Layout images of older project files, as read whole from the file: version 5
// (".LV5", ".LV6") and version 7 (".LV7"). They hold the current fields in the
// same order and encodings, shifted, with some fields absent.
struct ChartParamsV5 {
    std::uint8_t bytes[9040]{};
};
struct ChartParamsV7 {
    std::uint8_t bytes[8824]{};
};

static_assert(ImageRecord<ChartParamsV5> && sizeof(ChartParamsV5) == 9040);
static_assert(ImageRecord<ChartParamsV7> && sizeof(ChartParamsV7) == 8824);

// Fills a layout that already holds the defaults (SetLayoutDefaults) from an
// older layout image; fields the older image lacks keep their defaults, and
// FileName becomes the project file name. Whatever the image holds, the result
// is a sound layout: texts terminated, counts within their ranges.
void ConvertLayoutV5(ChartParams& layout, const ChartParamsV5& older, const QString& projectFileName);
void ConvertLayoutV7(ChartParams& layout, const ChartParamsV7& older, const QString& projectFileName);

} // namespace model

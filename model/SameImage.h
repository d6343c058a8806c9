#pragma once

#include "model/RecordImage.h"

#include <cstring>

namespace model {

// The two would be saved byte for byte alike.
template <ImageRecord Record>
bool sameImage(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

} // namespace model

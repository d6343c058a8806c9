#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace model {

static_assert(std::endian::native == std::endian::little,
              "record images are little-endian and are the records' memory");

// A record whose every byte is a named member (gaps included) is its own file
// image: copying the bytes keeps padding and reserved bytes exactly.
template <class Record>
concept ImageRecord = std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>;

template <ImageRecord Record>
void writeImage(const Record& record, unsigned char* out)
{
    std::memcpy(out, &record, sizeof(Record));
}

template <ImageRecord Record>
void readImage(Record& record, const unsigned char* in)
{
    std::memcpy(&record, in, sizeof(Record));
}

} // namespace model

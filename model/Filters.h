#pragma once

#include "model/RecordImage.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace model {

// Whether the planned and the actual records carrying one value are shown: 1 shown, 0 hidden.
struct FilterEntry {
    std::uint8_t ShowPlanned = 1;
    std::uint8_t ShowActual = 1;
};

static_assert(sizeof(FilterEntry) == 2);

// A filter's 4108-byte file image. The entry table is a relic of the old
// program's pointer slots: the entries follow the image in the file, so the
// table carries no meaning and is written as zeros.
struct FilterImage {
    char Name[100]{};
    std::uint8_t ShowNewValues = 1;
    std::uint8_t pad101[3]{};
    std::int32_t Count = 0;
    std::uint8_t EntryTable[4000]{};
};

static_assert(ImageRecord<FilterImage>);
static_assert(sizeof(FilterImage) == 4108);
static_assert(offsetof(FilterImage, ShowNewValues) == 100);
static_assert(offsetof(FilterImage, Count) == 104);
static_assert(offsetof(FilterImage, EntryTable) == 108);

// A named choice, for every value of one list, of whether its planned and
// actual records are shown. Entry k (1-based) governs value k of the list.
// GroupFilter, AC1Filter, AC2Filter, AC3Filter and WBSCFilter differ only in
// their default names.
class Filter {
public:
    // The file format allows 999 entries per filter, one fewer than a value
    // list holds: the 1,000th value has no entry and passes.
    static constexpr int MaxEntries = 999;

    // Appends an entry whose two flags follow ShowNewValues; a full filter stays as it is.
    void AddEntry();
    // Removes entry n, moving the later ones down; nothing for n outside 1..count.
    void DeleteEntry(std::int32_t n);
    // Exchanges entries a and b; nothing when either lies outside 1..count.
    void SwapEntries(std::int32_t a, std::int32_t b);
    // Puts an entry following ShowNewValues at position 1..count+1, later
    // entries moving up; a full filter drops its last entry to make room.
    // Nothing for a position outside that range or beyond MaxEntries.
    void InsertEntry(std::int32_t position);
    // Brings the filter to one entry per value of a list of valueCount values
    // (at most MaxEntries): pads with entries following ShowNewValues, drops
    // entries past the list.
    void FitToValues(std::int32_t valueCount);

    QString Name() const;
    std::uint8_t ShowNewValues() const { return m_image.ShowNewValues; }
    std::int32_t Count() const { return m_image.Count; }
    void SetName(const QString& name);   // cut to 99 characters
    void SetShowNewValues(std::uint8_t show) { m_image.ShowNewValues = show; }

    // Entry k for 1 <= k <= count, else nullptr.
    FilterEntry* entry(std::int32_t k);
    const FilterEntry* entry(std::int32_t k) const;

    // The file image: name, show-new-values byte and its padding as read,
    // the count, and a zero entry table.
    const FilterImage& image() const { return m_image; }
    // Takes name, flag and padding from an image read from a file and drops
    // every entry; the reader then adds the stored entries one by one.
    void setImage(const FilterImage& image);

protected:
    explicit Filter(const char* defaultName);

private:
    FilterImage m_image;
    std::array<FilterEntry, MaxEntries + 1> m_entries{};   // slot 0 unused
};

class GroupFilter : public Filter {
public:
    GroupFilter() : Filter("Filter one") {}
};

class AC1Filter : public Filter {
public:
    AC1Filter() : Filter("Filter one") {}
};

class AC2Filter : public Filter {
public:
    AC2Filter() : Filter("Filter one") {}
};

class AC3Filter : public Filter {
public:
    AC3Filter() : Filter("Filter three") {}
};

class WBSCFilter : public Filter {
public:
    WBSCFilter() : Filter("WBS Filter") {}
};

} // namespace model

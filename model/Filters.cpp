/*
 * Implements a filter as its file image plus a fixed array of entries indexed from 1, with the
 * image's Count as the number of live entries. Edits shift entries within the array. Slots beyond
 * Count are left as they are and are unreachable through entry.
 */
#include "model/Filters.h"

#include "model/Text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace model {

Filter::Filter(const char* defaultName)
{
    writeFieldBytes(m_image.Name, sizeof m_image.Name, defaultName, std::char_traits<char>::length(defaultName));
}

void Filter::AddEntry()
{
    if (m_image.Count >= MaxEntries)
        return;
    // Both flags of a new entry follow ShowNewValues, and any value there other than 1 makes the
    // entry hidden.
    const std::uint8_t show = m_image.ShowNewValues == 1 ? 1 : 0;
    ++m_image.Count;
    m_entries[static_cast<std::size_t>(m_image.Count)] = FilterEntry{show, show};
}

void Filter::DeleteEntry(std::int32_t n)
{
    if (n < 1 || n > m_image.Count)
        return;
    // Entries n+1..Count shift down one place. The old last slot keeps a stale copy, which falls
    // outside the lowered Count.
    const auto first = m_entries.begin() + n;
    const auto end = m_entries.begin() + m_image.Count + 1;
    std::move(first + 1, end, first);
    --m_image.Count;
}

void Filter::SwapEntries(std::int32_t a, std::int32_t b)
{
    if (a < 1 || b < 1 || a > m_image.Count || b > m_image.Count)
        return;
    std::swap(m_entries[static_cast<std::size_t>(a)], m_entries[static_cast<std::size_t>(b)]);
}

void Filter::InsertEntry(std::int32_t position)
{
    if (position < 1 || position > m_image.Count + 1 || position > MaxEntries)
        return;
    const std::uint8_t show = m_image.ShowNewValues == 1 ? 1 : 0;
    // On a full filter last is 998, so entry 999 is overwritten and lost. With Count 4 and
    // position 2, entries 2..4 move to 3..5, the new entry takes 2, and Count becomes 5.
    const int last = std::min<int>(m_image.Count, MaxEntries - 1);   // the entry kept last
    const auto first = m_entries.begin() + position;
    std::move_backward(first, m_entries.begin() + last + 1, m_entries.begin() + last + 2);
    *first = FilterEntry{show, show};
    m_image.Count = last + 1;
}

void Filter::FitToValues(std::int32_t valueCount)
{
    // A negative valueCount clamps to 0. Padding goes through AddEntry so new entries follow
    // ShowNewValues, while trimming only lowers Count.
    const int wanted = std::clamp<int>(valueCount, 0, MaxEntries);
    while (m_image.Count < wanted)
        AddEntry();
    m_image.Count = std::min(m_image.Count, wanted);
}

QString Filter::Name() const
{
    return readField(m_image.Name);
}

void Filter::SetName(const QString& name)
{
    writeField(m_image.Name, name);
}

FilterEntry* Filter::entry(std::int32_t k)
{
    if (k < 1 || k > m_image.Count)
        return nullptr;
    return &m_entries[static_cast<std::size_t>(k)];
}

const FilterEntry* Filter::entry(std::int32_t k) const
{
    // Reuses the non-const bounds check; nothing is written through the pointer.
    return const_cast<Filter*>(this)->entry(k);
}

void Filter::setImage(const FilterImage& image)
{
    std::copy(std::begin(image.Name), std::end(image.Name), std::begin(m_image.Name));
    terminateField(m_image.Name, sizeof m_image.Name);
    m_image.ShowNewValues = image.ShowNewValues;
    std::copy(std::begin(image.pad101), std::end(image.pad101), std::begin(m_image.pad101));
    m_image.Count = 0;
}

} // namespace model

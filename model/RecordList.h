#pragma once

#include "support/LargeBlocks.h"

#include <Qt>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace model {

// One record kind of the project: records by value in contiguous storage,
// addressed by 1-based position (position k is reference number k), with a
// fixed capacity that no operation ever exceeds. Every operation that would
// pass the capacity or use a position outside the list refuses and says so.
//
// Every change of the list's shape (add, insert, remove, clear, assignment)
// and every mutable access to the whole range advances version(), so a cache
// built over the list (an id index, say) can tell that it may be stale. Access
// to one record does not: a cache keyed on a field checks the record it finds,
// so that reading records one by one between look-ups stays cheap.
template <class T, int Capacity>
class RecordList {
public:
    static constexpr int capacity = Capacity;

    RecordList() = default;
    RecordList(const RecordList&) = default;
    RecordList(RecordList&& other) noexcept
        : m_records(std::move(other.m_records))
        , m_version(other.m_version)
    {
        ++other.m_version;
    }
    // Replacing the contents moves the version past both lists' own, so a
    // cache built over this list earlier can never match the new contents
    // (the other list's version may equal one this list had).
    RecordList& operator=(const RecordList& other)
    {
        if (this != &other) {
            m_records = other.m_records;
            m_version = std::max(m_version, other.m_version) + 1;
        }
        return *this;
    }
    RecordList& operator=(RecordList&& other) noexcept
    {
        if (this != &other) {
            m_records = std::move(other.m_records);
            m_version = std::max(m_version, other.m_version) + 1;
            ++other.m_version;
        }
        return *this;
    }

    int count() const { return static_cast<int>(m_records.size()); }
    bool empty() const { return m_records.empty(); }
    bool full() const { return count() >= Capacity; }
    bool contains(int position) const { return position >= 1 && position <= count(); }

    // Position 1..count(); anything else is a bug in the caller.
    T& operator[](int position)
    {
        Q_ASSERT(contains(position));
        return m_records[static_cast<std::size_t>(position - 1)];
    }
    const T& operator[](int position) const
    {
        Q_ASSERT(contains(position));
        return m_records[static_cast<std::size_t>(position - 1)];
    }

    // nullptr when the position is outside the list.
    T* find(int position)
    {
        if (!contains(position))
            return nullptr;
        return &m_records[static_cast<std::size_t>(position - 1)];
    }
    const T* find(int position) const
    {
        return contains(position) ? &m_records[static_cast<std::size_t>(position - 1)] : nullptr;
    }

    T& last() { return (*this)[count()]; }
    const T& last() const { return (*this)[count()]; }

    // Appends; the new record's position, or 0 when the list is full.
    [[nodiscard]] int add(const T& record = T())
    {
        if (full())
            return 0;
        ++m_version;
        m_records.push_back(record);
        return count();
    }

    // Inserts at position 1..count()+1; later records move up one place.
    // false (nothing changed) when full or the position is outside that range.
    [[nodiscard]] bool insert(int position, const T& record = T())
    {
        if (full() || position < 1 || position > count() + 1)
            return false;
        ++m_version;
        m_records.insert(m_records.begin() + (position - 1), record);
        return true;
    }

    // Removes position 1..count(); later records move down one place.
    bool remove(int position)
    {
        if (!contains(position))
            return false;
        ++m_version;
        m_records.erase(m_records.begin() + (position - 1));
        return true;
    }

    // Removes every record for which remove(record) is true, keeping the order
    // of the others, in one pass; remove is called once per record in order of
    // position. Returns how many were removed.
    template <class Predicate>
    int removeIf(Predicate remove)
    {
        ++m_version;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_records.size(); ++i) {
            if (remove(static_cast<const T&>(m_records[i])))
                continue;
            if (kept != i)
                m_records[kept] = m_records[i];
            ++kept;
        }
        const int removed = static_cast<int>(m_records.size() - kept);
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(kept), m_records.end());
        return removed;
    }

    // Keeps positions 1..n (n below count()); the rest are freed.
    void truncate(int n)
    {
        if (n < 0)
            n = 0;
        if (n >= count())
            return;
        ++m_version;
        m_records.erase(m_records.begin() + n, m_records.end());
    }

    void clear()
    {
        ++m_version;
        m_records.clear();
        m_records.shrink_to_fit();
    }

    // Reserves storage for n records (never beyond the capacity).
    void reserve(int n) { m_records.reserve(static_cast<std::size_t>(std::clamp(n, 0, Capacity))); }

    std::span<T> records()
    {
        ++m_version;
        return m_records;
    }
    std::span<const T> records() const { return m_records; }

    auto begin() { ++m_version; return m_records.begin(); }
    auto end() { return m_records.end(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

    std::uint64_t version() const { return m_version; }

private:
    std::vector<T, support::LargeBlockAllocator<T>> m_records;   // index = position - 1
    std::uint64_t m_version = 0;
};

// A small fixed set addressed 1..N, as the project numbers its baselines and
// activity codes.
template <class T, int N>
struct OneBased {
    std::array<T, N> items{};

    T& operator[](int k)
    {
        Q_ASSERT(k >= 1 && k <= N);
        return items[static_cast<std::size_t>(k - 1)];
    }
    const T& operator[](int k) const
    {
        Q_ASSERT(k >= 1 && k <= N);
        return items[static_cast<std::size_t>(k - 1)];
    }
    static constexpr int size() { return N; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

} // namespace model

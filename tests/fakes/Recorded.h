#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <ostream>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// What a scripted service recorded, in order. Reading a record that is not
// there (the last box when none was shown, the second of one) fails the test
// where it was read, saying so, and gives an empty record: the expectation on
// it fails with its message, and the cases after it still run.
template <class T>
class Recorded {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    // An index with the place it was written, so a record read past the end
    // is reported there.
    struct Index {
        template <std::integral I>
        Index(I i, std::source_location where = std::source_location::current())   // NOLINT: an index as written
            : i(static_cast<std::size_t>(i))
            , where(where)
        {
        }
        std::size_t i;
        std::source_location where;
    };
    const T& operator[](Index at) const { return this->at(at); }
    const T& at(Index at) const
    {
        return at.i < m_items.size() ? m_items[at.i] : missing(at.where, "record " + std::to_string(at.i));
    }
    const T& front(std::source_location where = std::source_location::current()) const
    {
        return m_items.empty() ? missing(where, "the first record") : m_items.front();
    }
    const T& back(std::source_location where = std::source_location::current()) const
    {
        return m_items.empty() ? missing(where, "the last record") : m_items.back();
    }

    void push_back(T item) { m_items.push_back(std::move(item)); }
    void clear() { m_items.clear(); }

    operator const std::vector<T>&() const { return m_items; }
    friend bool operator==(const Recorded& a, const std::vector<T>& b) { return a.m_items == b; }
    friend void PrintTo(const Recorded& r, std::ostream* os) { *os << ::testing::PrintToString(r.m_items); }

private:
    const T& missing(const std::source_location& where, const std::string& what) const
    {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << what << " was read; " << m_items.size() << " recorded";
        static const T none{};
        return none;
    }

    std::vector<T> m_items;
};

} // namespace platform

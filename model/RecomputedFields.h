#pragma once

#include "model/ProjectStore.h"

#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace model {

// The fields a window writes afresh from other values whenever it stores,
// typed in or not: a roll-up, the statistics, a choice every record of a
// list shares. The window declares them where it is made; the rest of the
// store a window left with nothing typed keeps as it was.
class RecomputedFields {
public:
    // Of the store as the window found it: whether the fields that follow
    // are recomputed over it.
    using Condition = bool (*)(const ProjectStore&);

    // The fields added from now on are recomputed only over a store of which
    // `holds` is true; null: over any store.
    RecomputedFields& when(Condition holds)
    {
        m_when = holds;
        return *this;
    }

    // The fields of every record of the list.
    template <class Record, int Capacity, class... Field>
    RecomputedFields& inEach(RecordList<Record, Capacity> ProjectStore::*list, Field Record::*... fields)
    {
        (add([list, fields](const ProjectStore& from, ProjectStore& to) {
             const RecordList<Record, Capacity>& source = from.*list;
             RecordList<Record, Capacity>& target = to.*list;
             for (int i = 1; i <= source.count() && i <= target.count(); ++i)
                 copyField(source[i].*fields, target[i].*fields);
         }),
         ...);
        return *this;
    }

    // Fields of one part of the store: the header, the working layout.
    template <class Part, class... Field>
    RecomputedFields& in(Part ProjectStore::*part, Field Part::*... fields)
    {
        (add([part, fields](const ProjectStore& from, ProjectStore& to) {
             copyField(from.*part.*fields, to.*part.*fields);
         }),
         ...);
        return *this;
    }

    // A value of the store itself.
    template <class Value>
    RecomputedFields& of(Value ProjectStore::*value)
    {
        add([value](const ProjectStore& from, ProjectStore& to) { to.*value = from.*value; });
        return *this;
    }

    // Another window's or service's fields as well, with their conditions.
    RecomputedFields& with(const RecomputedFields& other)
    {
        m_fields.insert(m_fields.end(), other.m_fields.begin(), other.m_fields.end());
        return *this;
    }

    // Copies the recomputed fields of `stored`, the store after the window
    // stored, into `found`, the store as the window found it: what still
    // differs was not recomputed.
    void copyInto(const ProjectStore& stored, ProjectStore& found) const
    {
        std::vector<bool> holds;
        for (const Field& f : m_fields)
            holds.push_back(!f.when || f.when(found));
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (holds[i])
                m_fields[i].copy(stored, found);
    }

private:
    struct Field {
        Condition when = nullptr;
        std::function<void(const ProjectStore&, ProjectStore&)> copy;
    };

    template <class Value>
    static void copyField(const Value& from, Value& to)
    {
        static_assert(std::is_trivially_copyable_v<Value>);
        std::memcpy(&to, &from, sizeof(Value));   // arrays of text and of baselines too
    }

    void add(std::function<void(const ProjectStore&, ProjectStore&)> copy)
    {
        m_fields.push_back({m_when, std::move(copy)});
    }

    Condition m_when = nullptr;
    std::vector<Field> m_fields;
};

} // namespace model

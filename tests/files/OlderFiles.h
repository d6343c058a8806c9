#pragma once

// Older project files built item by item from older record images, for the
// tests and the fuzz seeds.

#include <QByteArray>

#include <cstring>
#include <memory>
#include <vector>

#include "model/Calendar.h"
#include "model/OldLayouts.h"
#include "model/OldRecords.h"

namespace fixtures {

// Changes nothing: the sound older files.
struct NoDamage {
    template <class Header, class Tasks>
    void operator()(Header&, Tasks&, std::vector<model::Calendar>&) const
    {
    }
};

// Builds an older project file item by item, from zeroed older images.
class OlderFile {
public:
    explicit OlderFile(int version) : m_version(version) {}

    template <class T>
    void add(const T& value)
    {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void int32(std::int32_t v) { add(v); }
    void zeros(int n) { m_bytes.append(QByteArray(n, '\0')); }

    // A project with the given planned images and two saved layouts, and the
    // given calendars after calendar 1. `damage(header, tasks, calendars)`
    // may change the images before they are written.
    template <class Header, class Element, class Planned, class Actual, class Layout, class Damage = NoDamage>
    QByteArray build(std::vector<Planned> tasks, const Actual& act, std::int32_t nextTaskId, Damage damage = {})
    {
        int32(m_version);
        int32(nextTaskId);
        Header header{};
        std::strcpy(header.Name, "Old road");
        header.CriticalFloat = 2.5;
        std::vector<model::Calendar> calendars;
        damage(header, tasks, calendars);
        add(header);
        int32(800), int32(800), int32(1);
        int32(1);
        Element element{};
        element.Ref = 1;
        std::strcpy(element.Description, "Old element");
        // Calendar 1, colours, widths, then line and hatch styles 1: a sound element.
        const std::int32_t styles[9] = {1, 0xFF0000, 0x0000FF, 10, 10, 1, 1, 1, 1};
        std::memcpy(element.Styles, styles, sizeof styles);
        add(element);
        int32(static_cast<std::int32_t>(tasks.size()));
        for (const Planned& t : tasks)
            add(t);
        int32(2);                              // baselines in use
        zeros(100), text("Second", 100), zeros(100 + 600);
        for (std::int32_t v : {1, 2, 3, 4, 5, 6})
            int32(v);                          // colours 1 to 3, then widths 1 to 3
        int32(0), int32(1), add(tasks.at(1)), int32(0);   // baseline 2 holds the second task
        int32(1), add(act);
        int32(0), int32(0), int32(0);          // schematic
        int32(1 + static_cast<std::int32_t>(calendars.size()));   // calendar 1 is not written
        for (const model::Calendar& calendar : calendars)
            add(calendar);
        model::TextRecordV5 note{};
        std::strcpy(note.Text, "Old note");
        note.Chainage = 12.5;
        int32(1), add(note);
        auto layout = std::make_unique<Layout>();
        // The layout name: older offset 235 in version 5, 12 in version 7.
        const std::size_t nameAt = sizeof(Layout) == sizeof(model::ChartParamsV5) ? 235 : 12;
        std::memcpy(layout->bytes + nameAt, "Older layout", 13);
        // One version box row and one title row, as every layout holds.
        const std::size_t rowsAt = nameAt == 235 ? 6168 : 5952;
        const std::size_t titlesAt = nameAt == 235 ? 6624 : 6408;
        const std::int32_t one = 1;
        std::memcpy(layout->bytes + rowsAt, &one, sizeof one);
        std::memcpy(layout->bytes + titlesAt, &one, sizeof one);
        add(*layout);
        int32(2);
        for (int i = 0; i < 2; ++i)
            add(*layout);
        int32(0), int32(0);                    // milestones
        for (int f = 0; f < 5; ++f)
            int32(0);                          // filters
        for (int code = 1; code <= 3; ++code) {
            QByteArray title(100, '\0');
            title.replace(0, 6, "Code " + QByteArray::number(code));
            m_bytes.append(title);
            int32(code == 2 ? 2 : 0);
            if (code == 2)
                for (std::int32_t storedRef : {3, 7})
                    valueV5(storedRef);
        }
        int32(0);                              // WBS code values
        if (m_version == 7)
            int32(0), int32(0);                // resources, allocations
        return m_bytes;
    }

private:
    void text(const char* value, int width)
    {
        QByteArray field(width, '\0');
        field.replace(0, static_cast<qsizetype>(std::strlen(value)), value);
        m_bytes.append(field);
    }

    void valueV5(std::int32_t storedRef)
    {
        int32(storedRef);
        QByteArray text(100, '\0');
        text.replace(0, 5, "Value");
        m_bytes.append(text);
        int32(0x123456), int32(0x654321), int32(4), int32(5);
    }

    int m_version;
    QByteArray m_bytes;
};

template <class Planned>
inline std::vector<Planned> olderTasks()
{
    std::vector<Planned> tasks(3);
    for (int k = 0; k < 3; ++k) {
        tasks[k] = Planned{};
        tasks[k].Ref = k + 1;
        tasks[k].ElementRef = 1;
        tasks[k].CalendarNumber = 1;
        tasks[k].UniqueId = k == 1 ? 9 : 0;
        std::strcpy(tasks[k].Description, "Old task");
    }
    return tasks;
}

template <class Damage = NoDamage>
inline QByteArray olderFile7(Damage damage = {})
{
    OlderFile file(7);
    model::actualV7 act{};
    act.Ref = 1;
    act.ElementRef = 1;
    return file.build<model::ProjectHeaderV7, model::elementV7, model::plannedV7, model::actualV7,
                      model::ChartParamsV7>(olderTasks<model::plannedV7>(), act, 0, damage);
}

template <class Damage = NoDamage>
inline QByteArray olderFile5(Damage damage = {})
{
    OlderFile file(5);
    model::ActualRecordV5 act{};
    act.Ref = 1;
    act.ElementRef = 1;
    return file.build<model::ProjectRecordV5, model::ElementRecordV5, model::PlannedRecordV5,
                      model::ActualRecordV5, model::ChartParamsV5>(olderTasks<model::PlannedRecordV5>(), act, 0,
                                                                   damage);
}

} // namespace fixtures

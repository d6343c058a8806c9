/*
 * Builds in-memory projects and their written images for the file tests: an emptied store as a
 * reader receives it, a pattern project whose record bytes are all distinctive, and a sound
 * project whose values sit in range. The small helpers fill record bytes from a seed, add
 * patterned records or filters to RecordLists, and make cycling texts of a set length. imageOf
 * serialises a store through files::writeProject into memory, and writeNamedProject puts such an
 * image of a default project into a file.
 */
#pragma once

// Projects for the file tests, the fuzz corpus and the benchmark.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstring>
#include <memory>

#include "files/ProjectFile.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

namespace fixtures {

// The store as the open command leaves it for a reader.
inline std::unique_ptr<model::ProjectStore> emptiedStore()
{
    auto project = std::make_unique<model::ProjectStore>();
    project->ClearProject();
    project->Project.Reset();
    return project;
}

// Every byte of the record non-zero and different from its neighbours, so a
// byte lost or moved anywhere (padding included) shows.
template <class Record>
void fillPattern(Record& record, unsigned seed)
{
    // Writes the object representation directly, padding included, so Record is expected to be
    // plain data whose every byte may be overwritten.
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    // Each byte is 1 to 251, never zero, and neighbours differ because the step of 7 is never a
    // multiple of 251; seed 1 gives 132, 139, 146 for bytes 0, 1, 2.
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        bytes[i] = static_cast<unsigned char>(1 + (seed * 131 + i * 7) % 251);
}

template <class T, int Capacity>
void addPatterned(model::RecordList<T, Capacity>& list, int count, unsigned seed)
{
    // Seeds run seed, seed+1, … so the records of one list differ from each other as well.
    for (int i = 0; i < count; ++i) {
        T record;
        fillPattern(record, seed + static_cast<unsigned>(i));
        (void)list.add(record);
    }
}

// Cycles through ten characters from first; length 12 with 'a' gives "abcdefghijab".
inline QString textOfLength(int length, char first)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(static_cast<char>(first + i % 10));
    return text;
}

// The filter name's first letter is 'a' to 'e' by seed % 5, and the show-new-values flag is seed %
// 2.
template <class Filter>
void addFilter(model::RecordList<Filter, model::FilterCapacity>& filters, int entries, unsigned seed)
{
    Filter filter;
    filter.SetName(textOfLength(99, 'a' + static_cast<char>(seed % 5)));
    filter.SetShowNewValues(static_cast<std::uint8_t>(seed % 2));
    // Entries are 1-based, and AddEntry runs before entry(j) so that slot exists; with seed 1,
    // entry 3 becomes {0, 1}, since (3+1) % 2 is 0 and 3 is a multiple of 3.
    for (int j = 1; j <= entries; ++j) {
        filter.AddEntry();
        *filter.entry(j) = model::FilterEntry{static_cast<std::uint8_t>((j + seed) % 2), static_cast<std::uint8_t>(j % 3 == 0)};
    }
    (void)filters.add(filter);
}

// Every kind of record, with a pattern in every byte of every record image and
// the texts the store keeps as strings at their full widths. Not a sound
// project (references point anywhere): it tests the bytes, not the values.
inline std::unique_ptr<model::ProjectStore> patternProject()
{
    auto p = std::make_unique<model::ProjectStore>();
    p->NextTaskId = 4711;
    p->NextActualSeq = 815;
    fillPattern(p->Project, 1);
    p->ReservedInts[0] = 801;
    p->ReservedInts[1] = -802;
    p->CurrentLayout = 2;
    // Drops whatever elements a new store starts with, so the list holds just the three patterned
    // ones.
    p->Elements.clear();
    addPatterned(p->Elements, 3, 10);
    addPatterned(p->Planned, 4, 20);
    p->BaselinesInUse = 3;
    // Baselines are 1-based; baseline b gets b tasks and colour 0x102030 * b, e.g. 0x204060 for b
    // = 2.
    for (int b = 1; b <= model::BaselineCount; ++b) {
        p->BaselineNames[b] = textOfLength(99, static_cast<char>('A' + b));
        p->BaselineDescriptions[b] = textOfLength(199, static_cast<char>('a' + b));
        p->BaselineColours[b] = 0x102030 * b;
        p->BaselineWidths[b] = 3 + b;
        addPatterned(p->BaselineTasks[b], b, 30 + 10 * static_cast<unsigned>(b));
    }
    addPatterned(p->Actuals, 5, 70);
    addPatterned(p->SchemShapes, 2, 80);
    addPatterned(p->SchemLines, 2, 90);
    addPatterned(p->SchemTexts, 2, 100);
    addPatterned(p->Calendars, 2, 110);
    addPatterned(p->Annotations, 2, 120);
    fillPattern(p->WorkingLayout, 130);
    addPatterned(p->Layouts, 2, 140);
    addPatterned(p->ChgMilestones, 2, 150);
    addPatterned(p->DateMilestones, 3, 160);
    addFilter(p->GroupFilters, 4, 1);
    // A filter with no entries covers the empty case next to the filled ones.
    addFilter(p->GroupFilters, 0, 2);
    addFilter(p->AC1Filters, 3, 3);
    addFilter(p->AC2Filters, 999, 4);
    addFilter(p->AC3Filters, 1, 5);
    addFilter(p->WBSCFilters, 2, 6);
    for (int code = 1; code <= model::ActivityCodeCount; ++code) {
        p->ActivityCodeTitles[code] = textOfLength(99, static_cast<char>('k' + code));
        // Code c gets c + 1 values, seeded 170 + 10c, so each list has a different length.
        addPatterned(p->ActivityCodeValues[code], code + 1, 170 + 10 * static_cast<unsigned>(code));
    }
    addPatterned(p->WBSCodeValues, 2, 210);
    addPatterned(p->Resources, 2, 220);
    addPatterned(p->RAllocations, 3, 230);
    return p;
}

inline void setText(char* field, std::size_t width, const QString& text)
{
    // Zeroing the whole width first leaves every byte after the text zero, so the written image
    // does not depend on what the field held before.
    std::memset(field, 0, width);
    model::writeField(field, width, text);
}

// A sound project with every kind of record and values inside their ranges,
// which the validation after a read leaves as they are.
inline std::unique_ptr<model::ProjectStore> soundProject()
{
    auto p = std::make_unique<model::ProjectStore>();
    p->NextTaskId = 40;
    p->NextActualSeq = 9;
    setText(p->Project.Name, sizeof p->Project.Name, textOfLength(199, 'A'));
    p->Project.NonFullDayRule = 2;
    p->Project.CriticalFloat = 1.5;
    // Adds elements 2 and 3; the element references of the tasks and actuals below run 1 to 3.
    for (int e = 2; e <= 3; ++e) {
        model::element el;
        el.Ref = e;
        setText(el.Description, sizeof el.Description, textOfLength(99, 'e'));
        el.DefaultCalendar = 2;
        el.Direction = 0;
        el.ChainageBase = 1000.0 * e;
        (void)p->Elements.add(el);
    }
    model::Calendar cal;
    setText(cal.Name, sizeof cal.Name, textOfLength(39, 'c'));
    (void)cal.AddNonWorkRange(45000.0, 45010.0);
    (void)p->Calendars.add(cal);
    (void)p->Calendars.add(cal);
    for (int code = 1; code <= model::ActivityCodeCount; ++code)
        for (int v = 1; v <= 2; ++v) {
            model::ActivityCodeValue value;
            value.Ref = v;
            value.PlannedHatchStyle = 5;
            (void)p->ActivityCodeValues[code].add(value);
        }
    (void)p->WBSCodeValues.add(model::WBSCodeValue{});
    for (int k = 1; k <= 6; ++k) {
        model::planned t;
        t.Ref = k;
        t.UniqueId = 30 + k;
        t.SavedSequence = k;
        t.ElementRef = 1 + k % 3;
        t.CalendarNumber = 1 + k % 3;
        t.ChainageFrom = 10.0 * k;
        t.ChainageTo = 10.0 * k + 55.5;
        t.ActivityCode2 = k % 3;
        t.ConstraintType = k % 7;
        // Each task after the first takes the previous one as its single predecessor, with
        // relation 1 and lag -2, giving a chain 1 to 6; the three counts are set together to 1.
        if (k > 1) {
            t.PredecessorCount = t.LagCount = t.RelationCount = 1;
            t.PredecessorRefs[1] = k - 1;
            t.PredecessorRelations[1] = 1;
            t.PredecessorLags[1] = -2;
        }
        setText(t.Description, sizeof t.Description, textOfLength(99, 'p'));
        setText(t.UserField2, sizeof t.UserField2, textOfLength(99, 'u'));
        (void)p->Planned.add(t);
        // The first three tasks also become baseline 1, the one baseline marked in use below.
        if (k <= 3)
            (void)p->BaselineTasks[1].add(t);
    }
    p->BaselinesInUse = 1;
    for (int k = 1; k <= 4; ++k) {
        model::actual a;
        a.Ref = k;
        a.SavedSequence = k + 2;
        a.ElementRef = 1 + k % 3;
        a.Type = k % 3;
        a.LabelContent = 2 * k;
        a.ChainageFrom = 5.0 * k;
        (void)p->Actuals.add(a);
    }
    model::Annotate note;
    note.Ref = 1;
    note.Anchor = 3;
    (void)p->Annotations.add(note);
    (void)p->AddChgMilestone();
    (void)p->AddDateMilestone();
    // Starts from a copy of the working layout so every field not set here keeps the store's
    // value; the element list holds 3 then 1, indexed from 1.
    model::ChartParams layout = p->WorkingLayout;
    layout.ElementListCount = 2;
    layout.ElementList[1] = 3;
    layout.ElementList[2] = 1;
    layout.ShadingCalendar = 3;
    layout.ChosenGroupFilter = 1;
    (void)p->Layouts.add(layout);
    addFilter(p->GroupFilters, 3, 1);
    addFilter(p->AC2Filters, 2, 2);
    (void)p->Resources.add(model::Resource{});
    return p;
}

inline QByteArray imageOf(const model::ProjectStore& project)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // A true result from writeProject gives an empty array, which callers take as failure.
    if (files::writeProject(project, out))
        return {};
    return bytes;
}

// A project named `name` written to `path` in place, as a program that does
// not replace files writes it; false when it could not be written.
inline bool writeNamedProject(const QString& path, const QString& name)
{
    model::ProjectStore project;
    model::writeField(project.Project.Name, name);
    const QByteArray bytes = imageOf(project);
    QFile file(path);
    // Fails if the image is empty, the file cannot be opened, or fewer bytes than the image are
    // written.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace fixtures

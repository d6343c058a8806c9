#include "files/ProjectFile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include "model/OldLayouts.h"
#include "model/OldRecords.h"
#include "tests/files/ProjectFixtures.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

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

    // A project with the given planned images and two saved layouts.
    template <class Header, class Element, class Planned, class Actual, class Layout>
    QByteArray build(const std::vector<Planned>& tasks, const Actual& act, std::int32_t nextTaskId)
    {
        int32(m_version);
        int32(nextTaskId);
        Header header{};
        std::strcpy(header.Name, "Old road");
        header.CriticalFloat = 2.5;
        add(header);
        int32(800), int32(800), int32(1);
        int32(1);
        Element element{};
        element.Ref = 1;
        std::strcpy(element.Description, "Old element");
        add(element);
        int32(static_cast<std::int32_t>(tasks.size()));
        for (const Planned& t : tasks)
            add(t);
        int32(0), zeros(300 + 600 + 24);       // baselines in use, names, descriptions, colours, widths
        int32(0), int32(0), int32(0);          // three empty baselines
        int32(1), add(act);
        int32(0), int32(0), int32(0);          // schematic
        int32(1);                              // calendar 1 only
        int32(0);                              // annotations
        auto layout = std::make_unique<Layout>();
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
std::vector<Planned> olderTasks()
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

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

TEST(OlderProjectFile, Version7ConvertsLayoutsCodeValuesAndNumbersTasks)
{
    QTemporaryDir dir;
    OlderFile file(7);
    model::actualV7 act{};
    act.Ref = 1;
    act.ElementRef = 1;
    const QByteArray bytes =
        file.build<model::ProjectHeaderV7, model::elementV7, model::plannedV7, model::actualV7, model::ChartParamsV7>(
            olderTasks<model::plannedV7>(), act, 0);
    const QString path = writeFile(dir, "old.LV7", bytes);

    auto project = fixtures::emptiedStore();
    project->NextActualSeq = 55;   // left from the project before: must not count
    model::LayoutEnvironment environment;
    environment.chartBoxWidth = 640;
    const files::FileStatus status = files::readProjectFile(path, *project, environment);
    ASSERT_FALSE(status) << status->detail.toStdString();

    EXPECT_EQ(model::readField(project->Project.Name), QStringLiteral("Old road"));
    EXPECT_EQ(project->Project.CriticalFloat, 2.5);
    ASSERT_EQ(project->PlannedCount(), 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(project->Planned[k].SavedSequence, k);
    // New tasks take the raised counter: it must lie beyond every id in use.
    EXPECT_EQ(project->NextTaskId, 9);
    EXPECT_EQ(project->Actuals[1].SavedSequence, 1);
    EXPECT_EQ(project->NextActualSeq, 1);

    ASSERT_EQ(project->LayoutCount(), 2);
    model::ChartParams defaults;
    model::SetLayoutDefaults(defaults, environment);
    for (const model::ChartParams* layout : {&project->WorkingLayout, &project->Layouts[1], &project->Layouts[2]}) {
        EXPECT_EQ(model::readField(layout->FileName), path);
        EXPECT_EQ(layout->ChainageLeftToRight, defaults.ChainageLeftToRight);   // not held by version 7
        EXPECT_EQ(layout->ChartWidth, 0);                                       // converted from the zero image
    }

    ASSERT_EQ(project->ActivityCodeValueCount(2), 2);
    const model::ActivityCodeValue& value = project->ActivityCodeValues[2][2];
    EXPECT_EQ(value.Ref, 2);
    EXPECT_EQ(model::readField(value.Description), QStringLiteral("Value"));
    EXPECT_EQ(value.PlannedColour, 0x123456);
    EXPECT_EQ(value.ActualWidth, 5);
    EXPECT_EQ(value.PlannedHatchStyle, 1);
    EXPECT_EQ(value.ActualLineStyle, 1);
    EXPECT_EQ(value.Visible, 1);
    EXPECT_EQ(project->ActivityCodeTitles[3], QStringLiteral("Code 3"));
}

TEST(OlderProjectFile, Version5HasNoResourcesAndIsChosenByItsExtension)
{
    QTemporaryDir dir;
    OlderFile file(5);
    model::ActualRecordV5 act{};
    act.Ref = 4;
    const QByteArray bytes = file.build<model::ProjectRecordV5, model::ElementRecordV5, model::PlannedRecordV5,
                                        model::ActualRecordV5, model::ChartParamsV5>(
        olderTasks<model::PlannedRecordV5>(), act, 12);
    for (const char* name : {"old.LV5", "old.lv6", "old.Lv6"}) {
        const QString path = writeFile(dir, name, bytes);
        auto project = fixtures::emptiedStore();
        (void)project->Resources.add(model::Resource{});
        ASSERT_FALSE(files::readProjectFile(path, *project, {})) << name;
        EXPECT_EQ(project->ResourceCount(), 0);
        EXPECT_EQ(project->RAllocationCount(), 0);
        // A counter from the file: the stored sequences stay, the counter covers the ids.
        EXPECT_EQ(project->Planned[1].SavedSequence, 0);
        EXPECT_EQ(project->NextTaskId, 12);
        EXPECT_EQ(project->Actuals[1].SavedSequence, 1);
        EXPECT_EQ(model::readField(project->Elements[1].Description), QStringLiteral("Old element"));
    }

    // Cut short anywhere: refused with the read message.
    for (qsizetype cut : {qsizetype{3}, qsizetype{8}, qsizetype{1050}, bytes.size() / 2, bytes.size() - 1}) {
        const QString path = writeFile(dir, "cut.LV5", bytes.left(cut));
        auto project = fixtures::emptiedStore();
        const files::FileStatus status = files::readProjectFile(path, *project, {});
        ASSERT_TRUE(status) << cut;
        EXPECT_EQ(status->message, QStringLiteral("Could not open project file."));
    }
}

} // namespace

/*
 * Checks that project files in the older formats 5 and 7, built from the old record types by the
 * OlderFile fixture, are read into the current store through readProjectFile. Each test writes the
 * bytes to a temporary folder and reads them into an emptied store. It then checks the converted
 * header, tasks, actuals, baselines, annotations, layouts and activity code values. The version 5
 * test also shows that the extension alone picks the reader, in any letter case, and that a file
 * cut short is refused with the read message.
 */
#include "files/ProjectFile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include "model/OldLayouts.h"
#include "model/OldRecords.h"
#include "tests/files/OlderFiles.h"
#include "tests/files/ProjectFixtures.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// Writes the bytes under the given name in the temporary folder and returns the full path. QFile
// closes when f leaves scope, so the bytes are on disk before the path is used.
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
    fixtures::OlderFile file(7);
    // One actual record with Ref 1, tied to element 1, goes into the file with the three older
    // tasks. The last argument to build is 0 here and 12 in the version 5 test, where NextTaskId
    // comes out as 12.
    model::actualV7 act{};
    act.Ref = 1;
    act.ElementRef = 1;
    const QByteArray bytes =
        file.build<model::ProjectHeaderV7, model::elementV7, model::plannedV7, model::actualV7, model::ChartParamsV7>(
            fixtures::olderTasks<model::plannedV7>(), act, 0);
    const QString path = writeFile(dir, "old.LV7", bytes);

    auto project = fixtures::emptiedStore();
    project->NextActualSeq = 55;   // left from the project before: must not count
    // chartBoxWidth is set so that the layout defaults the reader fills in have a width to work
    // from. The same environment builds the expected defaults below.
    model::LayoutEnvironment environment;
    environment.chartBoxWidth = 640;
    const files::FileStatus status = files::readProjectFile(path, *project, environment);
    // A FileStatus that converts to false means success; on failure its detail is printed.
    ASSERT_FALSE(status) << status->detail.toStdString();

    EXPECT_EQ(model::readField(project->Project.Name), QStringLiteral("Old road"));
    EXPECT_EQ(project->Project.CriticalFloat, 2.5);
    ASSERT_EQ(project->PlannedCount(), 3);
    // Version 7 tasks get SavedSequence 1, 2, 3 in the order they are read.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(project->Planned[k].SavedSequence, k);
    // New tasks take the raised counter: it must lie beyond every id in use.
    EXPECT_EQ(project->NextTaskId, 9);
    EXPECT_EQ(project->Actuals[1].SavedSequence, 1);
    // The counter comes out as 1, not the 55 left in the store, so the read sets it rather than
    // keeping the earlier value.
    EXPECT_EQ(project->NextActualSeq, 1);

    EXPECT_EQ(project->BaselinesInUse, 2);
    EXPECT_EQ(project->BaselineNames[2], QStringLiteral("Second"));
    EXPECT_EQ(project->BaselineColours[3], 3);
    EXPECT_EQ(project->BaselineWidths[1], 4);
    EXPECT_EQ(project->BaselineTaskCount(1), 0);
    ASSERT_EQ(project->BaselineTaskCount(2), 1);
    EXPECT_EQ(project->BaselineTasks[2][1].UniqueId, 9);
    EXPECT_EQ(model::readField(project->BaselineTasks[2][1].Description), QStringLiteral("Old task"));
    ASSERT_EQ(project->AnnotationCount(), 1);
    EXPECT_EQ(model::readField(project->Annotations[1].Text), QStringLiteral("Old note"));
    EXPECT_EQ(project->Annotations[1].Chainage, 12.5);

    ASSERT_EQ(project->LayoutCount(), 2);
    model::ChartParams defaults;
    // Fields that version 7 does not hold are compared with whatever SetLayoutDefaults gives for
    // the same environment, not with fixed numbers.
    model::SetLayoutDefaults(defaults, environment);
    // The working layout and both stored layouts each take the opened file's path as FileName.
    for (const model::ChartParams* layout : {&project->WorkingLayout, &project->Layouts[1], &project->Layouts[2]}) {
        EXPECT_EQ(model::readField(layout->FileName), path);
        EXPECT_EQ(model::readField(layout->Name), QStringLiteral("Older layout"));
        EXPECT_EQ(layout->ChainageLeftToRight, defaults.ChainageLeftToRight);   // not held by version 7
        EXPECT_EQ(layout->ChartWidth, 0);                                       // converted from the zero image
    }

    // Activity code 2's second value keeps the colour, width and styles that were stored for it.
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
    fixtures::OlderFile file(5);
    model::ActualRecordV5 act{};
    act.Ref = 4;
    const QByteArray bytes = file.build<model::ProjectRecordV5, model::ElementRecordV5, model::PlannedRecordV5,
                                        model::ActualRecordV5, model::ChartParamsV5>(
        fixtures::olderTasks<model::PlannedRecordV5>(), act, 12);
    // .LV5 and .lv6 in either case all select the version 5 reader for the same bytes.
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
        ASSERT_EQ(project->BaselineTaskCount(2), 1);
        EXPECT_EQ(project->BaselineTasks[2][1].UniqueId, 9);
        ASSERT_EQ(project->AnnotationCount(), 1);
        EXPECT_EQ(model::readField(project->Annotations[1].Text), QStringLiteral("Old note"));
        EXPECT_EQ(project->Annotations[1].Chainage, 12.5);
        EXPECT_EQ(model::readField(project->Layouts[2].Name), QStringLiteral("Older layout"));
        EXPECT_EQ(model::readField(project->Layouts[2].FileName), path);
    }

    // Cut short anywhere: refused with the read message.
    for (qsizetype cut : {qsizetype{3}, qsizetype{8}, qsizetype{1050}, bytes.size() / 2, bytes.size() - 1}) {
        const QString path = writeFile(dir, "cut.LV5", bytes.left(cut));
        auto project = fixtures::emptiedStore();
        const files::FileStatus status = files::readProjectFile(path, *project, {});
        // Every cut length, from 3 bytes up to one short of the whole file, must give a failing
        // status.
        ASSERT_TRUE(status) << cut;
        EXPECT_EQ(status->message, QStringLiteral("Could not open project file."));
    }
}

} // namespace

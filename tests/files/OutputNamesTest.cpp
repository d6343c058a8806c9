#include "files/CalendarFile.h"
#include "files/OutputNames.h"
#include "files/ProjectFileNames.h"
#include "files/SchematicFile.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// The one rule every output names its file by: a dotted name gets the
// extension as Save As gives it, so the import that reads it back takes it;
// a name of the output's own type, or of another file of the program, is
// kept (it names that file, and the question before a replace guards it).
TEST(OutputNames, EveryOutputNamesItsFileAsSaveAsDoes)
{
    struct Case {
        const char* given;
        const char* calendar;
        const char* schematic;
    };
    for (const Case& c : {
             Case{"/w/Cal", "/w/Cal.LVC", "/w/Cal.LVS"},
             Case{"/w/Cal v2.1", "/w/Cal v2.1.LVC", "/w/Cal v2.1.LVS"},
             Case{"/w/Bypass v2.1 final", "/w/Bypass v2.1 final.LVC", "/w/Bypass v2.1 final.LVS"},
             Case{"/w/site.", "/w/site.LVC", "/w/site.LVS"},
             Case{"/w/site.lvc", "/w/site.lvc", "/w/site.lvc"},
             Case{"/w/route.Lvs", "/w/route.Lvs", "/w/route.Lvs"},
             Case{"/w/site.txt", "/w/site.txt.LVC", "/w/site.txt.LVS"},
             Case{"/w/a.b/site", "/w/a.b/site.LVC", "/w/a.b/site.LVS"},
             Case{"/w/project.LV8", "/w/project.LV8", "/w/project.LV8"},
             Case{"/w/old.lv5", "/w/old.lv5", "/w/old.lv5"},
             Case{"/w/chart.emf", "/w/chart.emf", "/w/chart.emf"},
             Case{"/w/chart.PDF", "/w/chart.PDF", "/w/chart.PDF"},
             Case{"/w/say \"hi\" now", "/w/say \"hi\" now.LVC", "/w/say \"hi\" now.LVS"},
         }) {
        EXPECT_EQ(files::calendarExportName(QString::fromUtf8(c.given)), QString::fromUtf8(c.calendar)) << c.given;
        EXPECT_EQ(files::schematicExportName(QString::fromUtf8(c.given)), QString::fromUtf8(c.schematic)) << c.given;
    }
    // Every name an export writes for a name without a program extension is
    // one its import takes, as Save As's name is one File > Open takes.
    for (const char* given : {"/w/Cal v2.1", "/w/x.", "/w/x.txt", "/w/x.1.2"}) {
        EXPECT_FALSE(files::checkCalendarFileName(files::calendarExportName(QString::fromUtf8(given)))) << given;
        EXPECT_FALSE(files::checkSchematicFileName(files::schematicExportName(QString::fromUtf8(given)))) << given;
        EXPECT_TRUE(files::formatOfExtension(files::currentFormatName(QString::fromUtf8(given)))) << given;
    }
    EXPECT_EQ(files::outputFileName(QStringLiteral("/w/Report v2.1"), {QStringLiteral("pdf")}),
              QStringLiteral("/w/Report v2.1.pdf"));
    EXPECT_EQ(files::outputFileName(QString(), {QStringLiteral("pdf")}), QString());
}

// An output proposes its file beside the project under the project's name
// (its file's when it has none); a project never saved proposes the bare
// name, and one without any name nothing.
TEST(OutputNames, AnOutputIsProposedBesideItsProject)
{
    struct Case {
        const char* title;
        const char* file;
        const char* path;
    };
    for (const Case& c : {
             Case{"Bypass", "/w/p/project.LV8", "/w/p/Bypass schematic.LVS"},
             Case{"", "/w/p/Ring road.LV8", "/w/p/Ring road schematic.LVS"},
             Case{"A1/M6", "/w/p/x.LV8", "/w/p/A1-M6 schematic.LVS"},
             Case{"Bypass", "", "Bypass schematic.LVS"},
             Case{"", "", ""},
         }) {
        model::ProjectStore project;
        model::writeField(project.Project.Name, QString::fromLatin1(c.title));
        project.FileName = QString::fromLatin1(c.file);
        EXPECT_EQ(files::proposedOutputPath(project, QStringLiteral(" schematic"), QStringLiteral("LVS")),
                  QString::fromLatin1(c.path))
            << c.title << " " << c.file;
    }
}

TEST(OutputNames, TheProgramsOwnExtensionsInAnyCase)
{
    for (const char* name : {"a.LV8", "a.lv7", "a.Lv6", "a.LV5", "a.lvc", "a.LVS", "a.Emf", "a.wmf", "a.pdf"})
        EXPECT_TRUE(files::hasProgramExtension(QString::fromLatin1(name))) << name;
    for (const char* name : {"a", "a.", "a.LV9", "a.png", "a.1", "a.LV8/b", "a.lvc.bak"})
        EXPECT_FALSE(files::hasProgramExtension(QString::fromLatin1(name))) << name;
}

} // namespace

/*
 * Checks how the extension of a project path decides two things: the name a save writes and the
 * reader an open selects. Each NameCase row gives a path, the save name expected from
 * currentFormatName, and the format expected from formatOfExtension, with nullopt where no reader
 * is chosen. The parameterized test also checks that every saved name maps back to the current
 * reader. A separate test shows that extensionOf takes the text from the last dot of the final
 * name and ignores dots in folder names.
 */
#include "files/ProjectFileNames.h"

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

using files::ProjectFormat;

struct NameCase {
    const char* name;
    const char* given;
    // A name already ending in an older extension is saved under .LV8 instead. A current extension
    // is kept in its own case, and any other name gets .LV8 appended.
    const char* saved;                    // the name a save writes
    std::optional<ProjectFormat> format;  // the reader an open selects
};

class ProjectFileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProjectFileNames, SaveNameAndReader)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(files::currentFormatName(QString::fromUtf8(c.given)), QString::fromUtf8(c.saved));
    EXPECT_EQ(files::formatOfExtension(QString::fromUtf8(c.given)), c.format);
    // Whatever is saved is opened again, by the current reader.
    EXPECT_EQ(files::formatOfExtension(files::currentFormatName(QString::fromUtf8(c.given))), ProjectFormat::Current);
}

// For example, Lower6's plan.lv6 opens with the version 5 reader but saves as plan.LV8, while
// Lower8 keeps its lower-case plan.lv8. The name field becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Extensions, ProjectFileNames,
    ::testing::Values(
        NameCase{"NoExtension", "/p/plan", "/p/plan.LV8", std::nullopt},
        NameCase{"DotInFolderOnly", "/p.v2/plan", "/p.v2/plan.LV8", std::nullopt},
        NameCase{"WindowsFolder", "C:\\p.v2\\plan", "C:\\p.v2\\plan.LV8", std::nullopt},
        NameCase{"Lower6", "/p/plan.lv6", "/p/plan.LV8", ProjectFormat::Version5},
        NameCase{"Upper5", "/p/plan.LV5", "/p/plan.LV8", ProjectFormat::Version5},
        NameCase{"Upper7", "/p/plan.LV7", "/p/plan.LV8", ProjectFormat::Version7},
        NameCase{"MixedCase7", "/p/plan.Lv7", "/p/plan.LV8", ProjectFormat::Version7},
        NameCase{"Lower8", "/p/plan.lv8", "/p/plan.lv8", ProjectFormat::Current},
        NameCase{"MixedCase8", "/p/plan.Lv8", "/p/plan.Lv8", ProjectFormat::Current},
        // Any other text after a dot is part of the name: the extension is added.
        NameCase{"DottedName", "/p/Bypass v2.1 final", "/p/Bypass v2.1 final.LV8", std::nullopt},
        NameCase{"Text", "/p/plan.txt", "/p/plan.txt.LV8", std::nullopt},
        NameCase{"LongerExtension", "/p/plan.LV7x", "/p/plan.LV7x.LV8", std::nullopt},
        NameCase{"TwoDots", "/p/plan.lv7.bak", "/p/plan.lv7.bak.LV8", std::nullopt},
        NameCase{"OlderAfterADot", "/p/v2.1.LV7", "/p/v2.1.LV8", ProjectFormat::Version7},
        NameCase{"TrailingDot", "/p/plan.", "/p/plan.LV8", std::nullopt},
        NameCase{"HiddenName", "/p/.plan", "/p/.plan.LV8", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectFileNames, ExtensionStartsAtTheLastDot)
{
    EXPECT_EQ(files::extensionOf(QStringLiteral("/a/b.c/plan.LV8")), QStringLiteral(".LV8"));
    EXPECT_EQ(files::extensionOf(QStringLiteral("/a/b.c/plan")), QString());
    // A trailing dot counts as an extension of just "." here. Yet TrailingDot above saves plan. as
    // plan.LV8, so currentFormatName handles it on its own terms.
    EXPECT_EQ(files::extensionOf(QStringLiteral("plan.")), QStringLiteral("."));
}

} // namespace

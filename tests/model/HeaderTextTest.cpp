/*
 * `HeaderText` turns a numeric header source into text read from the store. Sources 1 to 6 give
 * the project name, description, planner, file name, print date and working layout name. Source 7
 * gives a fixed product line. Source 0 and numbers outside 0..7 give an empty string. The file
 * name source shortens long paths to their tail.
 */
#include "model/HeaderText.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(HeaderText, TextOfEachSource)
{
    model::ProjectStore store;
    model::writeField(store.Project.Name, QStringLiteral("North Road"));
    model::writeField(store.Project.Description, QStringLiteral("Stage 2"));
    model::writeField(store.Project.Planner, QStringLiteral("J. Planner"));
    model::writeField(store.WorkingLayout.Name, QStringLiteral("Site layout"));
    // Source 5 is built from the startup date, so the expected text uses the same date and format
    // call rather than a fixed string.
    const struct {
        int source;
        QString text;
    } cases[] = {
        {0, QString()},
        {1, QStringLiteral("North Road")},
        {2, QStringLiteral("Stage 2")},
        {3, QStringLiteral("J. Planner")},
        {4, QString()},   // untitled
        {5, QStringLiteral("Print date: ") + model::formatShortDate(model::StartupDate())},
        {6, QStringLiteral("Site layout")},
        {7, QStringLiteral("Lumvora by Quenwick")},
        {-1, QString()},
        {8, QString()},
        {1 << 30, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model::HeaderText(store, c.source), c.text) << c.source;
}

TEST(HeaderText, LongFileNameKeepsItsLastFifty)
{
    model::ProjectStore store;
    store.FileName = QStringLiteral("/p/") + QString(50, QLatin1Char('x'));
    // This path is 53 characters long, so only its last 50 are shown, behind "..."; a name of
    // exactly 50 characters is shown whole.
    EXPECT_EQ(model::HeaderText(store, 4), QStringLiteral("...") + store.FileName.right(50));
    store.FileName = QString(50, QLatin1Char('y'));
    EXPECT_EQ(model::HeaderText(store, 4), store.FileName);
}

} // namespace

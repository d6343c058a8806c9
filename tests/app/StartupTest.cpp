/*
 * Opens the main form maximized, checks its title, minimum size and visibility, then closes and
 * destroys it, expecting the global GraphForm pointer to be cleared again.
 */
#include "app/TGraphForm.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(Startup, MainFormOpensAndCloses)
{
    auto form = std::make_unique<TGraphForm>();
    GraphForm = form.get();
    form->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumvora v8.4"));
    EXPECT_EQ(form->minimumSize(), QSize(600, 400));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->close());
    form.reset();
    EXPECT_EQ(GraphForm, nullptr);
}

} // namespace

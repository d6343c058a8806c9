// The actual editor driven as a planner drives it: clicks, Shift-clicks and
// keys on the real grid, then the records the store holds.
#include "actual/TActualForm.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/chart/ProgramDateReading.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace actuals;

// The scripted services turn any call they were not set up for into a test failure.
struct ActualByHand : ::testing::Test {
    void SetUp() override
    {
        // Day-first dates, reset in TearDown so later tests start without this format.
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    void TearDown() override
    {
        // The form is ended before the date format is reset.
        form.reset();
        model::setShortDateFormat(QString());
    }
    // Six records, "Line 1".."Line 6", and two values of each activity code.
    void open()
    {
        // A fresh store each time, since the delete test opens a form once per case.
        project = model::ProjectStore();
        for (int code = 1; code <= 3; ++code)
            for (int v = 1; v <= 2; ++v)
                ASSERT_TRUE(project.InsertActivityCodeValue(code, v));
        // Record i runs from May 1 plus i days to two days later, at chainages 100i to 100i + 50:
        // record 3 covers 300 to 350.
        const double may1 = model::dayNumber(2026, 5, 1);
        for (int i = 1; i <= 6; ++i) {
            model::actual r;
            r.Ref = r.SavedSequence = i;
            r.DateFrom = may1 + i;
            r.DateTo = may1 + i + 2;
            r.ChainageFrom = r.ChainageFrom2 = 100.0 * i;
            r.ChainageTo = r.ChainageTo2 = 100.0 * i + 50;
            model::writeField(r.Description, QStringLiteral("Line %1").arg(i));
            // The derived fields are computed so each record holds them like a stored one.
            model::ComputeDuration(r);
            model::ComputeLengths(r);
            model::ComputeRates(r);
            ASSERT_NE(project.Actuals.add(r), 0);
        }
        project.NextActualSeq = 6;
        form = std::make_unique<TActualForm>(project, scripted.services());
        form->show();
        // The window is made active so the key clicks are taken.
        QApplication::setActiveWindow(form.get());
        QApplication::processEvents();
        grid = form->findChild<platform::StringGrid*>(QStringLiteral("AGrid"));
        ASSERT_NE(grid, nullptr);
    }
    QModelIndex indexOf(int col, int row) const
    {
        // Table positions go through the model's own row and column mapping.
        return grid->tableModel().index(platform::TextTableModel::modelRow(row), grid->tableModel().modelCol(col));
    }
    void clickCell(int col, int row, Qt::KeyboardModifiers mods = {})
    {
        // The cell is scrolled into view first: the centre of an off-screen cell's rectangle would
        // miss the viewport.
        grid->scrollTo(indexOf(col, row));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, grid->visualRect(indexOf(col, row)).center());
    }
    QWidget* keyTarget() const
    {
        // An open cell editor takes the keys; otherwise the grid does.
        for (QLineEdit* edit : grid->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return grid;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(keyTarget(), k, mods); }
    void type(const QString& text)
    {
        // Each character is sent as a key click of its own.
        for (QChar c : text)
            QTest::keyClicks(keyTarget(), QString(c));
    }
    QStringList descriptions() const
    {
        QStringList out;
        for (int i = 1; i <= project.ActualCount(); ++i)
            out << model::readField(project.Actuals[i].Description);
        return out;
    }

    platform::ScriptedServices scripted;
    model::ProjectStore project;
    std::unique_ptr<TActualForm> form;
    platform::StringGrid* grid = nullptr;
};

// Mouse and keys set the row range; the delete button removes exactly it.
TEST_F(ActualByHand, DeleteRemovesTheRangeTheUserSelected)
{
    struct Case {
        const char* name;
        std::function<void(ActualByHand&)> select;
        QStringList left;
    };
    const Case cases[] = {
        {"click", [](ActualByHand& t) { t.clickCell(DescriptionCol, 3); }, {"Line 1", "Line 2", "Line 4", "Line 5", "Line 6"}},
        {"click, Shift-click",
         [](ActualByHand& t) {
             t.clickCell(DescriptionCol, 2);
             t.clickCell(DescriptionCol, 4, Qt::ShiftModifier);
         },
         {"Line 1", "Line 5", "Line 6"}},
        {"click, Shift+Up twice",
         [](ActualByHand& t) {
             t.clickCell(DescriptionCol, 5);
             t.key(Qt::Key_Up, Qt::ShiftModifier);
             t.key(Qt::Key_Up, Qt::ShiftModifier);
         },
         {"Line 1", "Line 2", "Line 6"}},
        {"a plain Up starts the range again",
         [](ActualByHand& t) {
             t.clickCell(DescriptionCol, 2);
             t.clickCell(DescriptionCol, 5, Qt::ShiftModifier);
             t.key(Qt::Key_Up);
         },
         {"Line 1", "Line 2", "Line 3", "Line 5", "Line 6"}},
    };
    for (const Case& c : cases) {
        open();
        c.select(*this);
        QTest::mouseClick(form->findChild<QToolButton*>(QStringLiteral("DeleteRow")), Qt::LeftButton);
        EXPECT_EQ(descriptions(), c.left) << c.name;
        // A successful delete shows no message.
        EXPECT_TRUE(scripted.messages.shown().empty()) << c.name;
        // The form is ended so the next case opens a new one on a fresh store.
        form.reset();
    }
}

// Enter stores and refills; the cell and the scroll stay, so the next click
// on the same spot lands in the same column.
TEST_F(ActualByHand, EnterKeepsTheCellAndTheScroll)
{
    open();
    // The form is made too narrow to show every column at once.
    form->resize(600, form->height());            // too narrow for every column
    QApplication::processEvents();
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());   // scrolled right
    const int scroll = grid->horizontalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    struct Step {
        const char* typed;
        int code;
    };
    // Two steps on the same cell, so the second click comes after the first Enter's refill.
    for (const Step step : {Step{"2", 2}, Step{"1", 1}}) {
        clickCell(Code1Col, 1);
        type(QString::fromLatin1(step.typed));
        key(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(project.Actuals[1].ActivityCode1, step.code) << step.typed;
        EXPECT_EQ(form->logic().table().col(), Code1Col) << step.typed;
        EXPECT_EQ(form->logic().table().row(), 1) << step.typed;
        EXPECT_EQ(grid->horizontalScrollBar()->value(), scroll) << step.typed;
    }
}

// The recomputed columns take no typing: no cell editor opens on them and
// no key changes what they show.
TEST_F(ActualByHand, RecomputedColumnsTakeNoTyping)
{
    open();
    auto editorOpen = [&] { return keyTarget() != grid; };
    // Backspace, typing, F2 and a double-click are each tried on every recomputed column.
    for (int col : {DurationCol, LengthCol, RateCol, Length2Col, Rate2Col}) {
        clickCell(col, 2);
        const QString before = form->logic().table().cell(col, 2);
        key(Qt::Key_Backspace);
        type(QStringLiteral("7"));
        key(Qt::Key_F2);
        EXPECT_FALSE(editorOpen()) << col;
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(indexOf(col, 2)).center());
        EXPECT_FALSE(editorOpen()) << col;
        EXPECT_EQ(form->logic().table().cell(col, 2), before) << col;
    }
    // An editable column opens an editor on one typed key, which shows that editorOpen can tell an
    // open editor from a closed one.
    clickCell(ChgFromCol, 2);
    type(QStringLiteral("4"));
    EXPECT_TRUE(editorOpen());
}

} // namespace

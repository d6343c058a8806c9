// The windows whose records change only at Apply or OK, open while another
// command of the main window changes or saves the project: what they hold
// is stored first, a cell being typed included, and the refill after drops
// none of it. A refused cell stops the command and puts the planner in it.
#include "tests/app/AppFixture.h"

#include "calendars/FreeTextTable.h"
#include "calendars/PlannedLabelTable.h"
#include "actual/ActualLabelTable.h"
#include "files/ProjectFile.h"
#include "model/DayNumber.h"
#include "model/Text.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/support/Keyboard.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using actuals::ActualLabelTable;
using calendars::FreeTextTable;
using calendars::PlannedLabelTable;

class UnappliedRows : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        model::setShortDateFormat(QStringLiteral("dd MMM yyyy"));
        messages->onUnexpected = boxes::unexpectedFails;
        model::ProjectStore& p = form->store();
        for (int i = 1; i <= 2; ++i) {
            model::planned t;
            t.UniqueId = t.SavedSequence = ++p.NextTaskId;
            (void)p.Planned.add(t);
            model::actual a;
            a.Ref = a.SavedSequence = i;
            a.DateFrom = model::dayNumber(2026, 4, i);
            a.DateTo = a.DateFrom + 2;
            (void)p.Actuals.add(a);
        }
        p.NextActualSeq = 2;
        p.FileName = path(QStringLiteral("kept.LV8"));
    }
    void TearDown() override
    {
        model::setShortDateFormat(QString());
        AppFixture::TearDown();
    }

    // The window the action opened, active as on a desktop, and its grid.
    platform::StringGrid* openWindow(const char* actionName, const char* gridName)
    {
        action(actionName)->trigger();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* grid = w->findChild<platform::StringGrid*>(QString::fromLatin1(gridName));
            if (w != form && w->isVisible() && grid) {
                QApplication::setActiveWindow(w);
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                return grid;
            }
        }
        ADD_FAILURE() << "no window with " << gridName;
        return nullptr;
    }

    static void clickCell(platform::StringGrid& grid, int col, int row)
    {
        const platform::TextTableModel& m = grid.tableModel();
        const QModelIndex at = m.index(platform::TextTableModel::modelRow(row), m.modelCol(col));
        grid.scrollTo(at);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
    }

    std::unique_ptr<model::ProjectStore> readBack() const
    {
        auto saved = std::make_unique<model::ProjectStore>();
        saved->ClearProject();
        EXPECT_FALSE(files::readProjectFile(form->store().FileName, *saved, model::LayoutEnvironment{}));
        return saved;
    }
};

// A window, what is typed in it (the last cell left open), and what the
// project holds once that is stored.
struct Typed {
    const char* name;
    const char* action;
    const char* grid;
    std::function<void(platform::StringGrid&)> type;
    std::function<void(const model::ProjectStore&)> stored;
    std::vector<std::string> shown;       // the grid's first typed column after the command
    int shownCol;
};

// Free Text as the planner typed it: a row applied by Enter, a row typed in
// full and one with only its text, still being typed.
void typeFreeTexts(platform::StringGrid& grid)
{
    QWidget* window = grid.window();
    grid.setFocus();
    ASSERT_TRUE(grid.setCurrentCell(FreeTextTable::TextCol, 1));
    keyboard::type(window, QStringLiteral("First text\t100\t05 May 2026"));
    keyboard::returnKey(window);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("AddBtn")), Qt::LeftButton);
    keyboard::type(window, QStringLiteral("Keep me\t150\t09 May 2026"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("AddBtn")), Qt::LeftButton);
    keyboard::type(window, QStringLiteral("Half"));
}

const Typed kTyped[] = {
    {"FreeTexts", "FreeText1", "TextGrid", typeFreeTexts,
     [](const model::ProjectStore& p) {
         ASSERT_EQ(p.AnnotationCount(), 2);
         EXPECT_EQ(model::readField(p.Annotations[2].Text), QStringLiteral("Keep me"));
         EXPECT_DOUBLE_EQ(p.Annotations[2].Chainage, 150.0);
         EXPECT_DOUBLE_EQ(p.Annotations[2].Date, model::dayNumber(2026, 5, 9));
     },
     {"First text", "Keep me", "Half"}, FreeTextTable::TextCol},
    {"PlannedLabels", "PlannedText1", "TGrid",
     [](platform::StringGrid& grid) {
         grid.setFocus();
         ASSERT_TRUE(grid.setCurrentCell(PlannedLabelTable::StartTimeCol, 2));
         keyboard::type(grid.window(), QStringLiteral("2.5"));
     },
     [](const model::ProjectStore& p) { EXPECT_DOUBLE_EQ(p.Planned[2].StartLabelTimeOffset, 2.5); },
     {"0", "2.5"}, PlannedLabelTable::StartTimeCol},
    {"ActualLabels", "ActualText1", "TGrid",
     [](platform::StringGrid& grid) {
         grid.setFocus();
         ASSERT_TRUE(grid.setCurrentCell(ActualLabelTable::ChgOffsetCol, 2));
         keyboard::type(grid.window(), QStringLiteral("7.25"));
     },
     [](const model::ProjectStore& p) { EXPECT_DOUBLE_EQ(p.Actuals[2].LabelChainageOffset, 7.25); },
     {"0", "7.25"}, ActualLabelTable::ChgOffsetCol},
};

// The main window's commands: one that saves, one that changes records the
// windows may show (the calendar list, closed at once), one that would close
// the project (its save question answered Cancel).
struct Command {
    const char* action;
    bool saves;
    bool asks;
};
const Command kCommands[] = {{"Save1", true, false}, {"Calendars1", false, false}, {"CloseProject1", false, true}};

class UnappliedRowsStored : public UnappliedRows, public ::testing::WithParamInterface<Typed> {};

TEST_P(UnappliedRowsStored, BeforeAnotherCommandAndKeptAfterIt)
{
    const Typed& c = GetParam();
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.action);
        // Each command starts from nothing typed and nothing stored.
        model::ProjectStore& p = form->store();
        p.Annotations.clear();
        for (int i = 1; i <= 2; ++i) {
            p.Planned[i].StartLabelTimeOffset = 0.0;
            p.Actuals[i].LabelChainageOffset = 0.0;
        }
        platform::StringGrid* grid = openWindow(c.action, c.grid);
        ASSERT_NE(grid, nullptr);
        c.type(*grid);
        messages->clear();
        if (command.asks)
            messages->expect(platform::Answer::Cancel);
        p.Modified = 0;
        const QPointer<platform::StringGrid> open = grid;
        action(command.action)->trigger();
        QApplication::processEvents();

        c.stored(p);
        if (command.saves)
            c.stored(*readBack());
        // The question is asked: the stored rows are a change to keep.
        // Cancelled, the command leaves every window as it was.
        EXPECT_EQ(messages->shown().size(), command.asks ? 1u : 0u);
        ASSERT_FALSE(open.isNull());
        ASSERT_TRUE(grid->isVisible());
        std::vector<std::string> shown;
        for (int row = 1; row < grid->table().rowCount(); ++row)
            shown.push_back(grid->table().cell(c.shownCol, row).toStdString());
        EXPECT_EQ(shown, c.shown);
        grid->window()->close();
        QApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, UnappliedRowsStored, ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell the store refuses, still being typed when File > Save comes: one
// message, nothing saved, and the planner is put in that cell of the window.
TEST_F(UnappliedRows, ARefusedCellStopsTheSaveAndThePlannerIsPutInIt)
{
    struct Case {
        const char* action;
        const char* grid;
        int col;
        int row;
        const char* typed;
        const char* message;
    };
    for (const Case& c : {Case{"FreeText1", "TextGrid", FreeTextTable::ChainageCol, 1, "12.3.4",
                               "'12.3.4' is not a valid floating point value"},
                          Case{"PlannedText1", "TGrid", PlannedLabelTable::EndChgCol, 2, "1.2.3",
                               "'1.2.3' is not a valid floating point value"},
                          Case{"ActualText1", "TGrid", ActualLabelTable::TimeOffsetCol, 2, "-",
                               "'-' is not a valid floating point value"}}) {
        SCOPED_TRACE(c.action);
        platform::StringGrid* grid = openWindow(c.action, c.grid);
        ASSERT_NE(grid, nullptr);
        QWidget* window = grid->window();
        if (c.col == FreeTextTable::ChainageCol) {
            grid->setFocus();
            ASSERT_TRUE(grid->setCurrentCell(FreeTextTable::TextCol, 1));
            // A cell is judged as its editing ends: the refused one is typed last.
            keyboard::type(window, QStringLiteral("Refused\t\t09 May 2026"));
            ASSERT_TRUE(grid->setCurrentCell(FreeTextTable::ChainageCol, 1));
            keyboard::type(window, QString::fromLatin1(c.typed));
        } else {
            grid->setFocus();
            ASSERT_TRUE(grid->setCurrentCell(c.col, c.row));
            keyboard::type(window, QString::fromLatin1(c.typed));
        }
        // The planner goes to the main window and saves from there.
        QApplication::setActiveWindow(form);
        messages->clear();
        messages->expect(platform::Answer::Ok);
        action("Save1")->trigger();
        QApplication::processEvents();

        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, QString::fromLatin1(c.message));
        EXPECT_FALSE(QFile::exists(form->store().FileName));
        EXPECT_EQ(grid->table().col(), c.col);
        EXPECT_EQ(grid->table().row(), c.row);
        EXPECT_EQ(grid->table().cell(c.col, c.row), QString::fromLatin1(c.typed));
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_TRUE(window->focusWidget() == grid || grid->isAncestorOf(window->focusWidget()));

        // Escape in the window gives the edits up, as Cancel does.
        window->close();
        QApplication::processEvents();
    }
}

} // namespace

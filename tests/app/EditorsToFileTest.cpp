// What the editors leave in the project and in the saved file, driven from
// the main window's menus as a planner drives them.
#include "tests/app/AppFixture.h"

#include "actual/TActualForm.h"
#include "files/ProjectFile.h"
#include "model/DayNumber.h"
#include "model/PlannedInput.h"
#include "model/RollUps.h"
#include "model/Text.h"
#include "planned/TPlannedForm.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace {

class EditorsToFile : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Every date string the cases type or compare is written dd/MM/yyyy, and formatShortDate
        // turns saved day numbers back into this format, so typed and saved text can be compared
        // as strings.
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        // Any message box the fixture did not expect fails the test in place of answering it.
        messages->onUnexpected = boxes::unexpectedFails;
        // With a file name already set, Save1 writes to this path in the test's folder.
        form->store().FileName = path(QStringLiteral("edited.LV8"));
    }
    void TearDown() override
    {
        // Clearing the format again keeps later tests from inheriting dd/MM/yyyy.
        model::setShortDateFormat(QString());
        AppFixture::TearDown();
    }

    // Saves through the menu, then reads the written file into a separate store, so a check on the
    // result sees only what reached the disk. The read is expected to return false, which this
    // code treats as a read without error. Callers still assert the pointer before using it.
    std::unique_ptr<model::ProjectStore> saveAndReadBack()
    {
        action("Save1")->trigger();
        QApplication::processEvents();
        auto saved = std::make_unique<model::ProjectStore>();
        // The fresh store is cleared before the reader fills it.
        saved->ClearProject();
        EXPECT_FALSE(files::readProjectFile(form->store().FileName, *saved, model::LayoutEnvironment{}));
        return saved;
    }

    // Actual 1: "Trial pit", 13 to 16 Apr 2026, chainage 0 to 50.
    static void addTrialPit(model::ProjectStore& p)
    {
        // The record's derived values are computed below from its dates and chainages, so the
        // editor opens on a record that is already consistent.
        model::actual a;
        a.Ref = a.SavedSequence = 1;
        a.DateFrom = model::dayNumber(2026, 4, 13);
        a.DateTo = a.DateFrom + 3;
        a.ChainageTo = a.ChainageTo2 = 50;
        model::writeField(a.Description, QStringLiteral("Trial pit"));
        model::ComputeDuration(a);
        model::ComputeLengths(a);
        model::ComputeRates(a);
        // add returns 0 when the record is not added.
        ASSERT_NE(p.Actuals.add(a), 0);
        // The next sequence matches the one record just added.
        p.NextActualSeq = 1;
    }

    // Row and col are in table coordinates; modelRow and modelCol map them to the view's model.
    // The cell is scrolled into view first, so its visual rectangle is on screen when the viewport
    // is clicked at its centre.
    static void clickCell(platform::StringGrid& grid, int col, int row)
    {
        const platform::TextTableModel& m = grid.tableModel();
        const QModelIndex at = m.index(platform::TextTableModel::modelRow(row), m.modelCol(col));
        grid.scrollTo(at);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
    }
};

// Escape in a cell editor gives the typing up, in every editor built on the
// one grid: the cell shows what it held before, the window stays open, and
// neither closing the window nor saving the project keeps what was typed.
TEST_F(EditorsToFile, EscapeInACellEditorKeepsNothingOfTheTyping)
{
    // Each editor's row 1 needs a record with known text, so one record of each kind is made at
    // index 1 before any window opens.
    model::ProjectStore& p = form->store();
    model::writeField(p.Elements[1].Description, QStringLiteral("Earthworks"));
    ASSERT_TRUE(p.InsertWBSCode(1));
    model::writeField(p.WBSCodeValues[1].Description, QStringLiteral("North"));
    ASSERT_TRUE(p.InsertActivityCodeValue(1, 1));
    model::writeField(p.ActivityCodeValues[1][1].Description, QStringLiteral("Crew A"));
    {
        model::planned t;
        model::PlannedRow row;
        row.ref = 1;
        row.description = QStringLiteral("Excavate");
        (void)model::SetAll(t, row, 0);
        // The id and the saved sequence both take the next task number, so the new task's id stays
        // distinct from those handed out before.
        t.UniqueId = t.SavedSequence = ++p.NextTaskId;
        ASSERT_NE(p.Planned.add(t), 0);
    }
    ASSERT_NO_FATAL_FAILURE(addTrialPit(p));
    ASSERT_EQ(p.AddDateMilestone(), 1);
    model::writeField(p.DateMilestones[1].Text, QStringLiteral("Handover"));

    // The col field is the column of the text cell. closeButton is each window's own close
    // control, and its name differs between editors.
    struct Case {
        const char* name;
        const char* command;
        const char* grid;
        int col;
        const char* closeButton;
        std::function<QString(const model::ProjectStore&)> text;   // the record the cell shows
        std::function<QWidget*(TGraphForm&)> modeless;             // null: a modal window
    };
    const Case cases[] = {
        {"WBS", "WBS1", "DGrid", 1, "CloseFormTB",
         [](const model::ProjectStore& s) { return model::readField(s.Elements[1].Description); },
         nullptr},
        {"WBS code", "WBSCode1", "IGrid", 1, "ToolButton10",
         [](const model::ProjectStore& s) { return model::readField(s.WBSCodeValues[1].Description); },
         nullptr},
        {"activity code 1", "ActivityCode1", "IGrid", 1, "ToolButton10",
         [](const model::ProjectStore& s) { return model::readField(s.ActivityCodeValues[1][1].Description); },
         nullptr},
        {"date milestones", "DateMilestones1", "Grid", 1, "BitBtn1",
         [](const model::ProjectStore& s) { return model::readField(s.DateMilestones[1].Text); },
         nullptr},
        {"planned", "Planned1", "PGrid", 2, "CloseFormBtn",
         [](const model::ProjectStore& s) { return model::readField(s.Planned[1].Description); },
         [](TGraphForm& f) -> QWidget* { return f.plannedForm(); }},
        {"actual", "Actuals1", "AGrid", actuals::DescriptionCol, "CloseForm",
         [](const model::ProjectStore& s) { return model::readField(s.Actuals[1].Description); },
         [](TGraphForm& f) -> QWidget* { return f.findChild<TActualForm*>(); }},
    };
    // The text is captured before any editor runs. The same values are then expected in the cell
    // after Escape, in the store after closing and in the file after saving.
    std::vector<QString> before;
    for (const Case& c : cases)
        before.push_back(c.text(p));

    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        // Set once the window is really driven, so a command that opened nothing cannot pass
        // silently.
        bool driven = false;
        const auto drive = [&](QWidget& window) {
            driven = true;
            // Keyboard events go to the active window, so this window is made active before
            // typing.
            QApplication::setActiveWindow(&window);
            auto* grid = window.findChild<platform::StringGrid*>(QString::fromLatin1(c.grid));
            ASSERT_NE(grid, nullptr);
            clickCell(*grid, c.col, 1);
            keyboard::type(grid, QStringLiteral("Qq"));
            // Asserting the typed text first makes the Escape check below mean something;
            // otherwise an untyped cell would pass.
            ASSERT_EQ(grid->table().cell(c.col, 1), QStringLiteral("Qq"));   // the typing reached the cell
            keyboard::escape(grid);
            EXPECT_EQ(grid->table().cell(c.col, 1), before[k]);
            EXPECT_TRUE(window.isVisible());
            auto* close = window.findChild<QAbstractButton*>(QString::fromLatin1(c.closeButton));
            ASSERT_NE(close, nullptr);
            // The QPointer turns null if the window is deleted, so the check after closing accepts
            // either a deleted window or a hidden one.
            const QPointer<QWidget> alive(&window);   // a modeless editor deletes itself on close
            QTest::mouseClick(close, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(alive.isNull() || !alive->isVisible());
        };
        // A modal editor reaches the test through onModal: it is shown, driven, and its result is
        // returned as the dialog's outcome.
        onModal = [&](QDialog& dialog) {
            dialog.show();
            drive(dialog);
            return dialog.result();
        };
        action(c.command)->trigger();
        QApplication::processEvents();
        // A modeless editor is still open after the command returns, so it is found and driven
        // here instead.
        if (c.modeless) {
            QWidget* window = c.modeless(*form);
            ASSERT_NE(window, nullptr);
            drive(*window);
        }
        EXPECT_TRUE(driven);
        // Closing must have left the record as it was before typing.
        EXPECT_EQ(c.text(p), before[k]);
        // Resetting the hook keeps a later case's dialog from being driven with this case's
        // settings.
        onModal = nullptr;
    }

    // All six editors are done before one save, so the file must hold every original text.
    const std::unique_ptr<model::ProjectStore> saved = saveAndReadBack();
    ASSERT_NE(saved, nullptr);
    for (size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(cases[k].text(*saved), before[k]) << cases[k].name;
}

// What an open editor shows reaches the file at File > Save, however far the
// typing got: a date typed whole in a picker and a cell still being typed,
// neither left by Tab or Enter. The save reads them, stores them into their
// records and leaves the project saved.
TEST_F(EditorsToFile, SaveStoresWhatTheOpenEditorsShow)
{
    model::ProjectStore& p = form->store();
    {
        model::planned t;
        model::PlannedRow row;
        row.ref = 1;
        row.description = QStringLiteral("Excavate");
        // The task gets a constraint type with a date, which the planned-constraint case then
        // types over.
        row.constraintType = static_cast<std::int32_t>(model::ConstraintType::StartOnOrAfter);
        row.constraintDate = model::dayNumber(2026, 4, 1);
        (void)model::SetAll(t, row, 0);
        t.UniqueId = t.SavedSequence = ++p.NextTaskId;
        ASSERT_NE(p.Planned.add(t), 0);
    }
    ASSERT_NO_FATAL_FAILURE(addTrialPit(p));
    const auto planned = [](TGraphForm& f) -> QWidget* { return f.plannedForm(); };
    const auto actual = [](TGraphForm& f) -> QWidget* { return f.findChild<TActualForm*>(); };
    // Exactly one of picker and grid is set. When picker is set, col is unused.
    struct Case {
        const char* name;
        const char* command;
        std::function<QWidget*(TGraphForm&)> window;
        const char* picker;       // a date typed whole here, or
        const char* grid;         // a cell typed here
        int col;
        QString typed;
        std::function<QString(const model::ProjectStore&)> saved;   // what the file holds of it
    };
    // The date-to case compares DateTo minus one day with the typed text: the picker shows the
    // last day worked, and the record keeps the day after it.
    const Case cases[] = {
        {"actual date from", "Actuals1", actual, "DateFromPicker", nullptr, 0, QStringLiteral("14/04/2026"),
         [](const model::ProjectStore& s) { return model::formatShortDate(s.Actuals[1].DateFrom); }},
        {"actual date to", "Actuals1", actual, "DateToPicker", nullptr, 0, QStringLiteral("20/04/2026"),
         // the last day worked
         [](const model::ProjectStore& s) { return model::formatShortDate(s.Actuals[1].DateTo - 1.0); }},
        {"actual description", "Actuals1", actual, nullptr, "AGrid", actuals::DescriptionCol,
         QStringLiteral("Trial pit North"),
         [](const model::ProjectStore& s) { return model::readField(s.Actuals[1].Description); }},
        {"planned constraint", "Planned1", planned, "ConstraintPicker", nullptr, 0, QStringLiteral("06/05/2026"),
         [](const model::ProjectStore& s) { return model::formatShortDate(s.Planned[1].ConstraintDate); }},
        {"planned description", "Planned1", planned, nullptr, "PGrid", 2, QStringLiteral("Excavate Cut"),
         [](const model::ProjectStore& s) { return model::readField(s.Planned[1].Description); }},
    };
    // Each case opens its window afresh through the command and closes it at the end, so one
    // case's typing cannot carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        action(c.command)->trigger();
        QApplication::processEvents();
        QWidget* window = c.window(*form);
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(window);
        if (c.picker) {
            auto* picker = window->findChild<QWidget*>(QString::fromLatin1(c.picker));
            ASSERT_NE(picker, nullptr);
            picker->setFocus();
            // The picker's text is replaced while it keeps focus. No Tab or Enter follows, so only
            // the save can commit the date.
            keyboard::typeOver(picker, c.typed);
        } else {
            auto* grid = window->findChild<platform::StringGrid*>(QString::fromLatin1(c.grid));
            ASSERT_NE(grid, nullptr);
            clickCell(*grid, c.col, 1);
            // The typing is left in the cell, not confirmed by Tab or Enter.
            keyboard::type(grid, c.typed);
        }
        const std::unique_ptr<model::ProjectStore> saved = saveAndReadBack();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(c.saved(*saved), c.typed);
        // The live store must hold the typed value too, not just the file.
        EXPECT_EQ(c.saved(p), c.typed);
        // Storing the editors' text during the save must not leave the project marked as changed.
        EXPECT_EQ(p.Modified, 0);
        EXPECT_TRUE(window->isVisible());     // the editor stays open, showing it
        // The two windows name their close buttons differently: CloseFormBtn for planned,
        // CloseForm for actual.
        QTest::mouseClick(window->findChild<QAbstractButton*>(
                              QString::fromLatin1(c.command == std::string_view("Planned1") ? "CloseFormBtn" : "CloseForm")),
                          Qt::LeftButton);
        QApplication::processEvents();
    }
}

// The element's seven actual totals are gathered into one array, so a single comparison checks
// them all and prints every value on a mismatch.
std::array<double, 7> actualSummary(const model::element& e)
{
    return {e.ActualMinChainage, e.ActualMaxChainage, e.ActualLength, e.ActualDuration,
            e.ActualRate,        e.ActualStart,       e.ActualFinish};
}

// "Add a task", Close, File > Save: the element's actual totals in the file
// are those of the records, the added one included.
TEST_F(EditorsToFile, ActualTotalsAfterAddReachTheFile)
{
    model::ProjectStore& p = form->store();
    p.Project.AutoScheduleActual = 1;
    // Two back-to-back records, each of 15 days and 300 of chainage. The first covers chainage 0
    // to 300 from 1 Apr; the second covers 300 to 600 from 16 Apr. Together they give a length of
    // 600 and a duration of 30.
    for (int i = 0; i < 2; ++i) {
        model::actual a;
        a.Ref = a.SavedSequence = i + 1;
        a.DateFrom = model::dayNumber(2026, 4, 1) + 15 * i;
        a.DateTo = a.DateFrom + 15;
        a.ChainageFrom = a.ChainageFrom2 = 300.0 * i;
        a.ChainageTo = a.ChainageTo2 = 300.0 * (i + 1);
        model::ComputeDuration(a);
        model::ComputeLengths(a);
        model::ComputeRates(a);
        ASSERT_NE(p.Actuals.add(a), 0);
    }
    p.NextActualSeq = 2;
    // The element totals are rolled up first, so the test starts from known values of 600 and 30.
    model::RollUpActuals(p.Elements.records(), p.Actuals.records());
    ASSERT_EQ(p.Elements[1].ActualLength, 600.0);
    ASSERT_EQ(p.Elements[1].ActualDuration, 30.0);

    action("Actuals1")->trigger();
    QApplication::processEvents();
    auto* editor = form->findChild<TActualForm*>();
    ASSERT_NE(editor, nullptr);
    // AddRow adds a third record, and Close ends the edit before saving.
    QTest::mouseClick(editor->findChild<QAbstractButton*>(QStringLiteral("AddRow")), Qt::LeftButton);
    QTest::mouseClick(editor->findChild<QAbstractButton*>(QStringLiteral("CloseForm")), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(p.ActualCount(), 3);

    const std::unique_ptr<model::ProjectStore> saved = saveAndReadBack();
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->ActualCount(), 3);
    // The saved elements are copied and rolled up again from the saved actuals. This recomputes
    // what the file's totals should be, independently of the totals the file holds.
    std::vector<model::element> fresh(std::as_const(*saved).Elements.begin(), std::as_const(*saved).Elements.end());
    model::RollUpActuals(fresh, std::as_const(*saved).Actuals.records());
    // The added record raised the length from 600 to 601 and the duration from 30 to 31.
    EXPECT_EQ(saved->Elements[1].ActualLength, 601.0);
    EXPECT_EQ(saved->Elements[1].ActualDuration, 31.0);
    // All seven saved totals must equal the ones recomputed from the saved records.
    EXPECT_EQ(actualSummary(saved->Elements[1]), actualSummary(fresh[0]));
}

} // namespace

#include "tests/calendars/CalendarTestSupport.h"
#include "tests/platform/KeyAnsweredBoxes.h"
#include "tests/support/Keyboard.h"

#include "calendars/TMilestoneForms.h"
#include "model/ProjectStore.h"
#include "model/Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

#include <cstring>
#include <memory>
#include <string>

namespace {

using calendars::MilestoneTable;

struct MilestoneForms : calendartest::DayMonthYear {
    model::ProjectStore store;

    static platform::StringGrid& grid(QWidget& form)
    {
        return *form.findChild<platform::StringGrid*>(QStringLiteral("Grid"));
    }
    // Where the keys go: the open cell editor, else the grid.
    static QWidget* keys(QWidget& form)
    {
        for (QLineEdit* edit : grid(form).findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return &grid(form);
    }
    // Typed as the user does: the first key opens the cell editor, the rest go into it.
    static void type(QWidget& form, const QString& text)
    {
        for (const QChar ch : text)
            QTest::keyClicks(keys(form), QString(ch));
    }
    void addChg(int n)
    {
        for (int i = 0; i < n; ++i) {
            const int at = store.AddChgMilestone();
            ASSERT_NE(at, 0);
            store.ChgMilestones[at].Position = 100.0 * at;
            model::writeField(store.ChgMilestones[at].FontName, QStringLiteral("Font%1").arg(at));
        }
    }
};

TEST_F(MilestoneForms, AFirstClickAndTheDownKeyCreateMilestoneOne)
{
    for (bool byKey : {false, true}) {
        model::ProjectStore fresh;
        TMilestoneChgForm form(fresh, scripted.services());
        form.show();
        EXPECT_EQ(grid(form).table().rowCount(), 2);
        if (byKey) {
            grid(form).setFocus();
            QTest::keyClick(&grid(form), Qt::Key_Down);
        } else {
            calendartest::clickCell(grid(form), 2, 1);
        }
        ASSERT_EQ(fresh.ChgMilestoneCount(), 1) << byKey;
        EXPECT_EQ(calendartest::rows(grid(form).table(), 0, 6)[0], "1||0|yes|1|32768|2") << byKey;
        EXPECT_TRUE(form.changes().modified);
    }
}

// Typed at once into an empty list, a description has a milestone to go to:
// Enter and OK store it, in both windows. A paste of nothing or a lone Ctrl
// makes none.
TEST_F(MilestoneForms, TypingIntoAnEmptyListMakesMilestoneOne)
{
    for (bool date : {false, true}) {
        SCOPED_TRACE(date ? "date" : "chainage");
        model::ProjectStore fresh;
        std::unique_ptr<QDialog> form;
        if (date)
            form = std::make_unique<TMilestoneDateForm>(fresh, scripted.services());
        else
            form = std::make_unique<TMilestoneChgForm>(fresh, scripted.services());
        form->show();
        grid(*form).setFocus();
        QTest::keyClick(&grid(*form), Qt::Key_Control);
        QTest::keyClick(&grid(*form), Qt::Key_V, Qt::ControlModifier);   // nothing on the clipboard
        EXPECT_EQ(date ? fresh.DateMilestoneCount() : fresh.ChgMilestoneCount(), 0);

        ASSERT_TRUE(grid(*form).setCurrentCell(MilestoneTable::DescriptionCol, 1));
        type(*form, QStringLiteral("Handover"));
        QTest::keyClick(keys(*form), Qt::Key_Return);
        calendartest::click(*form, date ? "BitBtn1" : "OKBtn");
        EXPECT_TRUE(scripted.messages.shown().empty());
        ASSERT_EQ(date ? fresh.DateMilestoneCount() : fresh.ChgMilestoneCount(), 1);
        const model::MilestoneFields& m = date ? static_cast<const model::MilestoneFields&>(fresh.DateMilestones[1])
                                               : fresh.ChgMilestones[1];
        EXPECT_EQ(model::readField(m.Text), QStringLiteral("Handover"));
    }
}

// Escape gives up what was typed at once into an empty list, and the first
// milestone that typing made goes with it.
TEST_F(MilestoneForms, EscapeAfterTypingIntoAnEmptyListLeavesItEmpty)
{
    model::ProjectStore fresh;
    TMilestoneChgForm form(fresh, scripted.services());
    form.show();
    grid(form).setFocus();
    type(form, QStringLiteral(" x"));
    ASSERT_EQ(fresh.ChgMilestoneCount(), 1);
    QTest::keyClick(keys(form), Qt::Key_Escape);   // out of the cell: the typing is given up
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(fresh.ChgMilestoneCount(), 0);
    EXPECT_FALSE(form.changes().modified);
    form.close();                                   // the frame's close stores what is left
    EXPECT_EQ(fresh.ChgMilestoneCount(), 0);
}

TEST_F(MilestoneForms, AddAtRowTwoInsertsARecordSoFontsFollowTheirMilestones)
{
    addChg(3);
    TMilestoneChgForm form(store, scripted.services());
    form.show();
    grid(form).setCurrentCell(1, 2);
    calendartest::click(form, "AddBtn");
    EXPECT_EQ(calendartest::rows(grid(form).table(), 0, 2),
              (std::vector<std::string>{"1||100", "2||0", "3||200", "4||300"}));
    calendartest::click(form, "OKBtn");
    ASSERT_EQ(store.ChgMilestoneCount(), 4);
    EXPECT_DOUBLE_EQ(store.ChgMilestones[2].Position, 0.0);
    EXPECT_EQ(model::readField(store.ChgMilestones[2].FontName), QStringLiteral("Arial"));
    EXPECT_EQ(model::readField(store.ChgMilestones[3].FontName), QStringLiteral("Font2"));
    EXPECT_EQ(model::readField(store.ChgMilestones[4].FontName), QStringLiteral("Font3"));
    EXPECT_EQ(store.ChgMilestones[4].Ref, 4);
    EXPECT_TRUE(form.changes().redraw);

    // Add on the last row appends; at 100 nothing more is added.
    TMilestoneChgForm again(store, scripted.services());
    again.show();
    grid(again).setCurrentCell(1, 4);
    calendartest::click(again, "AddBtn");
    EXPECT_EQ(store.ChgMilestoneCount(), 5);
    EXPECT_EQ(grid(again).table().row(), 5);
    addChg(95);
    TMilestoneChgForm full(store, scripted.services());
    full.show();
    calendartest::click(full, "AddBtn");
    grid(full).setCurrentCell(1, 100);
    grid(full).setFocus();
    QTest::keyClick(&grid(full), Qt::Key_Down);
    EXPECT_EQ(store.ChgMilestoneCount(), 100);
}

// "y" ticks the box while it is typed, yet changes no milestone: OK and the
// close refuse any show cell but yes or no once, the keyboard on it and
// every milestone as it was; never read as hidden.
TEST_F(MilestoneForms, TypingYTicksTheBoxAndOnlyYesOrNoIsStored)
{
    for (const char* typed : {"y", "x", "Yes"}) {
        for (const bool byClose : {false, true}) {
            SCOPED_TRACE(std::string(typed) + (byClose ? " close" : " OK"));
            model::ProjectStore project;
            for (int i = 1; i <= 2; ++i)
                ASSERT_NE(project.AddChgMilestone(), 0);
            project.ChgMilestones[1].Shown = 1;
            project.ChgMilestones[2].Shown = 0;
            const model::ProjectStore before = project;
            platform::ScriptedServices services;
            TMilestoneChgForm form(project, services.services());
            form.show();
            auto* show = form.findChild<QCheckBox*>(QStringLiteral("ShowCheck"));
            platform::TextTable& table = grid(form).table();
            table.setCell(MilestoneTable::ShowCol, 1, QString::fromLatin1(typed));
            table.setCell(MilestoneTable::ShowCol, 2, QStringLiteral("yes"));
            grid(form).setCurrentCell(MilestoneTable::ShowCol, 1);
            grid(form).setFocus();
            QTest::keyClick(&grid(form), Qt::Key_Shift);   // a key release applies the row
            EXPECT_EQ(show->isChecked(), std::string(typed) == "y");
            EXPECT_EQ(project.ChgMilestones[1].Shown, 1);
            services.messages.expect(byClose ? platform::Answer::No : platform::Answer::Ok);
            if (byClose)
                form.close();
            else
                calendartest::click(form, "OKBtn");
            QApplication::processEvents();
            ASSERT_EQ(services.messages.shown().size(), 1u);
            EXPECT_TRUE(services.messages.shown()[0].text.startsWith(
                QStringLiteral("'%1' is not a valid value. Enter yes or no.").arg(QString::fromLatin1(typed))));
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(table.row(), 1);
            EXPECT_EQ(table.col(), static_cast<int>(MilestoneTable::ShowCol));
            EXPECT_EQ(table.cell(MilestoneTable::ShowCol, 1), QString::fromLatin1(typed));
            for (int i = 1; i <= 2; ++i)
                EXPECT_EQ(std::memcmp(&project.ChgMilestones[i], &before.ChgMilestones[i], sizeof(model::ChgMilestone)), 0) << i;

            if (auto* open = qobject_cast<QLineEdit*>(keys(form)))
                keyboard::escape(open);   // the close went back into the cell's editor
            table.setCell(MilestoneTable::ShowCol, 1, QStringLiteral("no"));
            calendartest::click(form, "OKBtn");
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(project.ChgMilestones[1].Shown, 0);
            EXPECT_EQ(project.ChgMilestones[2].Shown, 1);
        }
    }
}

// A width typed key by key goes into its milestone as it reads (1000 on
// the way to 10001); refused whole, it gives the milestone back as it was
// before the typing: nothing the planner did not mean is stored, and a
// close that drops it shows the width the milestone held.
TEST_F(MilestoneForms, ARefusedWidthTypedKeyByKeyLeavesTheMilestoneAsItWas)
{
    for (const bool dropByClose : {false, true}) {
        SCOPED_TRACE(dropByClose ? "dropped by the close" : "OK");
        model::ProjectStore project;
        ASSERT_NE(project.AddChgMilestone(), 0);
        project.ChgMilestones[1].LineWidth = 7;
        const model::ChgMilestone before = project.ChgMilestones[1];
        platform::ScriptedServices services;
        TMilestoneChgForm form(project, services.services());
        form.show();
        ASSERT_TRUE(grid(form).setCurrentCell(MilestoneTable::WidthCol, 1));
        grid(form).setFocus();
        type(form, QStringLiteral("10001"));
        EXPECT_EQ(std::memcmp(&project.ChgMilestones[1], &before, sizeof before), 0);
        services.messages.expect(dropByClose ? platform::Answer::Yes : platform::Answer::Ok);
        if (dropByClose)
            form.close();
        else
            calendartest::click(form, "OKBtn");
        QApplication::processEvents();
        ASSERT_EQ(services.messages.shown().size(), 1u);
        EXPECT_EQ(std::memcmp(&project.ChgMilestones[1], &before, sizeof before), 0);
        EXPECT_NE(form.isVisible(), dropByClose);
    }
}

// After a Delete the row shows the next milestone: a width then refused
// gives that milestone back as it was, not the one deleted.
TEST_F(MilestoneForms, ARefusedWidthAfterADeleteGivesBackTheMilestoneNowInTheRow)
{
    addChg(3);
    TMilestoneChgForm form(store, scripted.services());
    form.show();
    ASSERT_TRUE(grid(form).setCurrentCell(MilestoneTable::WidthCol, 2));
    grid(form).setFocus();
    type(form, QStringLiteral("5"));
    if (auto* open = qobject_cast<QLineEdit*>(keys(form)))
        keyboard::returnKey(open);
    calendartest::click(form, "DeleteBtn");
    ASSERT_EQ(store.ChgMilestoneCount(), 2);
    const model::ChgMilestone next = store.ChgMilestones[2];
    EXPECT_DOUBLE_EQ(next.Position, 300.0);
    grid(form).setCurrentCell(MilestoneTable::WidthCol, 2);
    grid(form).setFocus();
    type(form, QStringLiteral("10001"));
    EXPECT_EQ(std::memcmp(&store.ChgMilestones[2], &next, sizeof next), 0);
}

// Typed into the show cell, a text other than yes or no is refused at its
// Enter, the keyboard back in the cell with it; Escape gives it up.
TEST_F(MilestoneForms, ATypedShowCellTakesYesOrNo)
{
    const struct {
        const char* typed;
        bool taken;
        int shown;
    } cases[] = {{"yes", true, 1}, {"no", true, 0}, {"y", false, 0}, {"abc", false, 0}, {"Yes", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        model::ProjectStore project;
        ASSERT_NE(project.AddChgMilestone(), 0);
        platform::ScriptedServices services;
        TMilestoneChgForm form(project, services.services());
        form.show();
        QApplication::setActiveWindow(&form);
        calendartest::clickCell(grid(form), MilestoneTable::ShowCol, 1);
        const QString before = grid(form).table().cell(MilestoneTable::ShowCol, 1);
        const int shownBefore = project.ChgMilestones[1].Shown;
        keyboard::type(&grid(form), QString::fromLatin1(c.typed));
        if (!c.taken)
            services.messages.expect(platform::Answer::Ok);
        keyboard::returnKey(&grid(form));
        QApplication::processEvents();
        ASSERT_EQ(services.messages.shown().size(), c.taken ? 0u : 1u);
        if (c.taken) {
            EXPECT_EQ(project.ChgMilestones[1].Shown, c.shown);
            continue;
        }
        EXPECT_EQ(services.messages.shown()[0].text,
                  QStringLiteral("'%1' is not a valid value. Enter yes or no.").arg(QString::fromLatin1(c.typed)));
        auto* cell = qobject_cast<QLineEdit*>(keys(form));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(), QString::fromLatin1(c.typed));
        keyboard::escape(cell);
        EXPECT_EQ(grid(form).table().cell(MilestoneTable::ShowCol, 1), before);
        calendartest::click(form, "OKBtn");
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(project.ChgMilestones[1].Shown, shownBefore);
    }
}

TEST_F(MilestoneForms, ABadCellOnOkStoresNothingAndKeepsTheDialogOpen)
{
    addChg(2);
    TMilestoneChgForm form(store, scripted.services());
    form.show();
    platform::TextTable& table = grid(form).table();
    table.setCell(MilestoneTable::DescriptionCol, 1, QStringLiteral("changed"));
    table.setCell(MilestoneTable::ColourCol, 1, QStringLiteral("255"));
    table.setCell(MilestoneTable::WidthCol, 2, QStringLiteral("thick"));
    scripted.messages.expect(platform::Answer::Ok);
    calendartest::click(form, "OKBtn");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("'thick' is not a valid integer value. Enter a whole number from 0 to 10000."));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(table.row(), 2);
    EXPECT_EQ(table.col(), static_cast<int>(MilestoneTable::WidthCol));
    EXPECT_TRUE(model::readField(store.ChgMilestones[1].Text).isEmpty());

    table.setCell(MilestoneTable::WidthCol, 2, QStringLiteral("3"));
    calendartest::click(form, "OKBtn");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(model::readField(store.ChgMilestones[1].Text), QStringLiteral("changed"));
    EXPECT_EQ(store.ChgMilestones[1].LineColour, 255);
    EXPECT_EQ(store.ChgMilestones[2].LineWidth, 3);
}

// A value typed into the panel and refused puts the planner back in that
// field, whether OK or a close met it: the correction typed at once is the
// one stored.
TEST_F(MilestoneForms, ARefusedPanelValueGoesBackToItsField)
{
    for (const bool byClose : {false, true}) {
        SCOPED_TRACE(byClose ? "close" : "OK");
        model::ProjectStore project;
        ASSERT_NE(project.AddChgMilestone(), 0);
        platform::ScriptedServices services;
        TMilestoneChgForm form(project, services.services());
        form.show();
        QApplication::setActiveWindow(&form);
        calendartest::clickCell(grid(form), MilestoneTable::DescriptionCol, 1);
        auto* width = form.findChild<QLineEdit*>(QStringLiteral("ThEdit"));
        ASSERT_NE(width, nullptr);
        QTest::mouseClick(width, Qt::LeftButton);
        keyboard::typeOver(width, QStringLiteral("1.5"));
        services.messages.expect(byClose ? platform::Answer::No : platform::Answer::Ok);
        if (byClose)
            form.close();
        else
            calendartest::click(form, "OKBtn");
        ASSERT_TRUE(form.isVisible());
        EXPECT_EQ(services.messages.shown().size(), 1u);
        EXPECT_EQ(form.focusWidget(), width);
        QTest::keyClicks(form.focusWidget(), QStringLiteral("3"));
        calendartest::click(form, "OKBtn");
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(project.ChgMilestones[1].LineWidth, 3);
    }
}

// A date typed key by key is read once, when the cell is left, on Enter or
// on OK: never half typed.
TEST_F(MilestoneForms, ADateTypedKeyByKeyIsStoredWhole)
{
    struct Case {
        const char* name;
        Qt::Key leaveBy;      // Qt::Key_unknown: the OK button
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : {Case{"Tab", Qt::Key_Tab, {}}, Case{"Enter", Qt::Key_Return, {}},
                          Case{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}, Case{"OK", Qt::Key_unknown, {}}}) {
        SCOPED_TRACE(c.name);
        model::ProjectStore project;
        project.DefaultDate = model::dayNumber(2024, 1, 10);
        ASSERT_NE(project.AddDateMilestone(), 0);
        TMilestoneDateForm form(project, scripted.services());
        form.show();
        calendartest::clickCell(grid(form), MilestoneTable::PositionCol, 1);
        const double before = project.DateMilestones[1].Position;
        type(form, QStringLiteral("25/06/2026"));
        EXPECT_DOUBLE_EQ(project.DateMilestones[1].Position, before);   // nothing read yet
        if (c.leaveBy == Qt::Key_unknown)
            calendartest::click(form, "BitBtn1");
        else
            QTest::keyClick(keys(form), c.leaveBy, c.modifiers);
        EXPECT_DOUBLE_EQ(project.DateMilestones[1].Position, model::dayNumber(2026, 6, 25));
        EXPECT_TRUE(scripted.messages.shown().empty());
        EXPECT_TRUE(form.changes().modified);
    }
}

// The picker beside the table reads a whole date typed over its text in the
// program's short date format, as the table shows it.
TEST_F(MilestoneForms, ADateTypedOverThePickerIsReadWhole)
{
    model::ProjectStore project;
    project.DefaultDate = model::dayNumber(2024, 1, 10);
    ASSERT_NE(project.AddDateMilestone(), 0);
    project.DateMilestones[1].Position = model::dayNumber(2026, 1, 13);
    TMilestoneDateForm form(project, scripted.services());
    form.show();
    calendartest::clickCell(grid(form), MilestoneTable::DescriptionCol, 1);
    auto* picker = form.findChild<QDateEdit*>(QStringLiteral("DateBox"));
    ASSERT_NE(picker, nullptr);
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(picker, QStringLiteral("02/03/2026"));
    QTest::keyClick(picker, Qt::Key_Tab);
    calendartest::click(form, "BitBtn1");
    EXPECT_DOUBLE_EQ(project.DateMilestones[1].Position, model::dayNumber(2026, 3, 2));
    EXPECT_TRUE(scripted.messages.shown().empty());
}

// A date that does not convert is reported and kept for correction: never
// replaced by the start-up date on leaving, a click, Delete or OK.
TEST_F(MilestoneForms, ABadDateKeepsItsCellAndText)
{
    store.DefaultDate = model::dayNumber(2024, 1, 10);
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(store.AddDateMilestone(), 0);
    store.DateMilestones[1].Position = model::dayNumber(2024, 2, 1);
    TMilestoneDateForm form(store, scripted.services());
    form.show();
    EXPECT_EQ(form.objectName(), QStringLiteral("TMilestoneDateForm"));
    platform::TextTable& table = grid(form).table();
    const QString dateError = QStringLiteral("Date entry error\nOne or more dates were incorrectly entered");
    calendartest::clickCell(grid(form), MilestoneTable::PositionCol, 1);
    type(form, QStringLiteral("31/02/2024"));
    const auto expectKept = [&](const char* after) {
        SCOPED_TRACE(after);
        ASSERT_FALSE(scripted.messages.shown().empty());
        EXPECT_EQ(scripted.messages.shown().back().text, dateError);
        EXPECT_TRUE(scripted.messages.shown().back().caption.isEmpty());
        EXPECT_EQ(table.cell(MilestoneTable::PositionCol, 1), QStringLiteral("31/02/2024"));
        EXPECT_EQ(table.col(), static_cast<int>(MilestoneTable::PositionCol));
        EXPECT_EQ(table.row(), 1);
        ASSERT_EQ(store.DateMilestoneCount(), 2);
        EXPECT_DOUBLE_EQ(store.DateMilestones[1].Position, model::dayNumber(2024, 2, 1));
        EXPECT_TRUE(form.isVisible());
    };
    scripted.messages.expect(platform::Answer::Ok);
    QTest::keyClick(keys(form), Qt::Key_Tab);
    expectKept("Tab");
    scripted.messages.expect(platform::Answer::Ok);
    calendartest::clickCell(grid(form), MilestoneTable::DescriptionCol, 2);
    expectKept("a click elsewhere");
    scripted.messages.expect(platform::Answer::Ok);
    calendartest::click(form, "DeleteBtn");
    expectKept("Delete");
    table.setCell(MilestoneTable::DescriptionCol, 2, QStringLiteral("kept"));
    scripted.messages.expect(platform::Answer::Ok);
    calendartest::click(form, "BitBtn1");
    expectKept("OK");
    EXPECT_TRUE(model::readField(store.DateMilestones[2].Text).isEmpty());   // OK stored nothing

    table.setCell(MilestoneTable::PositionCol, 1, QStringLiteral("05/03/2024"));
    calendartest::click(form, "BitBtn1");
    EXPECT_FALSE(form.isVisible());
    EXPECT_DOUBLE_EQ(store.DateMilestones[1].Position, model::dayNumber(2024, 3, 5));
    EXPECT_EQ(model::readField(store.DateMilestones[2].Text), QStringLiteral("kept"));
    EXPECT_TRUE(form.changes().redraw);
}

// After "Date entry error", however it came, the corrected date typed next
// goes whole into the cell the planner is in: not to the button that was
// pressed (Space would press it again and repeat the message), not cut.
TEST_F(MilestoneForms, AfterTheMessageTheNextKeysGoWholeToTheCell)
{
    enum class Leave { Tab, Enter, OkButton, DeleteButton, ClickElsewhere };
    struct Case {
        const char* name;
        Leave leave;
    };
    model::setShortDateFormat(QStringLiteral("dd MMM yyyy"));   // typed with Shift for the capital
    const QString dateError = QStringLiteral("Date entry error\nOne or more dates were incorrectly entered");
    for (const Case& c : {Case{"Tab", Leave::Tab}, Case{"Enter", Leave::Enter}, Case{"OK", Leave::OkButton},
                          Case{"Delete", Leave::DeleteButton}, Case{"a click on another cell", Leave::ClickElsewhere}}) {
        SCOPED_TRACE(c.name);
        model::ProjectStore project;
        project.DefaultDate = model::dayNumber(2024, 1, 10);
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(project.AddDateMilestone(), 0);
        platform::ScriptedServices services;
        TMilestoneDateForm form(project, services.services());
        form.show();
        QApplication::setActiveWindow(&form);
        calendartest::clickCell(grid(form), MilestoneTable::PositionCol, 2);
        keyboard::type(&grid(form), QStringLiteral("31 Feb 2027"));
        services.messages.expect(platform::Answer::Ok);
        switch (c.leave) {
        case Leave::Tab: keyboard::tab(&grid(form)); break;
        case Leave::Enter: keyboard::returnKey(&grid(form)); break;
        case Leave::OkButton: calendartest::click(form, "BitBtn1"); break;
        case Leave::DeleteButton: calendartest::click(form, "DeleteBtn"); break;
        case Leave::ClickElsewhere: calendartest::clickCell(grid(form), MilestoneTable::DescriptionCol, 3); break;
        }
        QApplication::processEvents();
        ASSERT_EQ(services.messages.shown().size(), 1u);
        EXPECT_EQ(services.messages.shown()[0].text, dateError);
        EXPECT_TRUE(services.messages.shown()[0].caption.isEmpty());
        EXPECT_EQ(grid(form).table().row(), 2);
        EXPECT_EQ(grid(form).table().col(), static_cast<int>(MilestoneTable::PositionCol));
        if (c.leave == Leave::Tab || c.leave == Leave::Enter || c.leave == Leave::ClickElsewhere) {
            // The end of the cell's typing refused it: its editor is open again on the text.
            auto* cell = qobject_cast<QLineEdit*>(keys(form));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(), QStringLiteral("31 Feb 2027"));
        }

        keyboard::type(&grid(form), QStringLiteral("01 Mar 2027"));
        EXPECT_EQ(grid(form).table().cell(MilestoneTable::PositionCol, 2), QStringLiteral("01 Mar 2027"));
        keyboard::returnKey(&grid(form));
        QApplication::processEvents();
        EXPECT_EQ(services.messages.shown().size(), 1u);
        EXPECT_DOUBLE_EQ(project.DateMilestones[2].Position, model::dayNumber(2027, 3, 1));
        EXPECT_EQ(project.DateMilestoneCount(), 3);
        EXPECT_TRUE(form.isVisible());
    }
}

// Closing the dialog by its frame (Alt+F4, the title bar: a QCloseEvent)
// keeps a date just typed, in the picker or in a cell, as OK does; a date
// that is no date is asked about once, and gone back to, the dialog stays open.
TEST_F(MilestoneForms, ClosingByTheFrameKeepsADateJustTyped)
{
    struct Case {
        const char* name;
        bool inPicker;
        const char* typed;
        bool stored;
    };
    for (const Case& c : {Case{"picker", true, "02/03/2027", true}, Case{"cell", false, "02/03/2027", true},
                          Case{"bad date in the picker", true, "31/02/2027", false},
                          Case{"bad date in a cell", false, "31/02/2027", false}}) {
        SCOPED_TRACE(c.name);
        model::ProjectStore project;
        project.DefaultDate = model::dayNumber(2024, 1, 10);
        for (int i = 0; i < 2; ++i)
            ASSERT_NE(project.AddDateMilestone(), 0);
        const double before = project.DateMilestones[2].Position;
        platform::ScriptedServices services;
        TMilestoneDateForm form(project, services.services());
        form.show();
        QApplication::setActiveWindow(&form);
        if (c.inPicker) {
            calendartest::clickCell(grid(form), MilestoneTable::DescriptionCol, 2);
            auto* picker = form.findChild<QDateEdit*>(QStringLiteral("DateBox"));
            ASSERT_NE(picker, nullptr);
            picker->setFocus();
            keyboard::typeOver(picker, QString::fromLatin1(c.typed));
        } else {
            calendartest::clickCell(grid(form), MilestoneTable::PositionCol, 2);
            keyboard::type(&grid(form), QString::fromLatin1(c.typed));
        }
        if (!c.stored)
            services.messages.expect(platform::Answer::No);
        form.close();
        EXPECT_EQ(form.isVisible(), !c.stored);
        EXPECT_DOUBLE_EQ(project.DateMilestones[2].Position, c.stored ? model::dayNumber(2027, 3, 2) : before);
        EXPECT_DOUBLE_EQ(project.DateMilestones[1].Position, before);
        EXPECT_EQ(form.changes().redraw, c.stored);
        ASSERT_EQ(services.messages.shown().size(), c.stored ? 0u : 1u);
        if (!c.stored) {
            EXPECT_TRUE(services.messages.shown()[0].text.startsWith(QStringLiteral("Date entry error")));
            EXPECT_EQ(services.messages.shown()[0].buttons, platform::Buttons::YesNo);
        }
    }
}

// After Tab and OK each refused a date with their one message, a click into
// the refused cell opens it for correction without a third: a box then would
// take the first keys of the correction. The date formats of en_GB and de_DE.
TEST_F(MilestoneForms, AClickIntoTheRefusedCellOpensItForCorrection)
{
    struct Case {
        const char* format;
        const char* bad;
        const char* good;
    };
    for (const Case& c : {Case{"d MMM yyyy", "31 Feb 2027", "1 Mar 2027"},
                          Case{"dd/MM/yyyy", "31/02/2027", "01/03/2027"},
                          Case{"dd.MM.yyyy", "31.02.2027", "01.03.2027"}}) {
        SCOPED_TRACE(c.format);
        model::setShortDateFormat(QString::fromLatin1(c.format));
        model::ProjectStore project;
        project.DefaultDate = model::dayNumber(2024, 1, 10);
        for (int i = 0; i < 2; ++i)
            ASSERT_NE(project.AddDateMilestone(), 0);
        platform::ScriptedServices services;
        TMilestoneDateForm form(project, services.services());
        form.show();
        QApplication::setActiveWindow(&form);
        calendartest::clickCell(grid(form), MilestoneTable::PositionCol, 1);
        keyboard::type(&grid(form), QString::fromLatin1(c.bad));
        services.messages.expect(platform::Answer::Ok);
        keyboard::tab(&grid(form));
        services.messages.expect(platform::Answer::Ok);
        calendartest::click(form, "BitBtn1");
        ASSERT_EQ(services.messages.shown().size(), 2u);
        ASSERT_TRUE(form.isVisible());

        calendartest::clickCell(grid(form), MilestoneTable::PositionCol, 1);
        EXPECT_EQ(services.messages.shown().size(), 2u) << "a message for the click";
        keyboard::type(&grid(form), QString::fromLatin1(c.good));
        EXPECT_EQ(grid(form).table().cell(MilestoneTable::PositionCol, 1), QString::fromLatin1(c.good));
        calendartest::click(form, "BitBtn1");
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(services.messages.shown().size(), 2u);
        EXPECT_DOUBLE_EQ(project.DateMilestones[1].Position, model::dayNumber(2027, 3, 1));
    }
}

// A text position that is no number, refused by OK: its message is answered
// by the key that closes it, once. The key's release comes after the box has
// gone and must not check the row again (the box came straight back, and only
// a click could leave it). The correction is typed where the keyboard is then,
// back in the field it was typed in, and OK stores it.
TEST_F(MilestoneForms, TheRefusalOfOkIsAnsweredByTheKeyThatClosesIt)
{
    for (const bool date : {false, true}) {
        for (const keyboard::AnsweringKey& key : keyboard::kAnsweringKeys) {
            SCOPED_TRACE(std::string(date ? "Date Milestones, " : "Chainage Milestones, ") + key.name);
            model::ProjectStore project;
            project.DefaultDate = model::dayNumber(2024, 1, 10);
            ASSERT_NE(date ? project.AddDateMilestone() : project.AddChgMilestone(), 0);
            keyboard::KeyAnsweredBoxes boxes(key);
            platform::Services services{boxes,           scripted.fileDialogs, scripted.dialogs, scripted.clipboard,
                                        scripted.printer, scripted.fonts,      scripted.colours, scripted.editors};
            std::unique_ptr<MilestoneForm> form;
            if (date)
                form = std::make_unique<TMilestoneDateForm>(project, services);
            else
                form = std::make_unique<TMilestoneChgForm>(project, services);
            form->show();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            auto* position = form->findChild<QLineEdit*>(QStringLiteral("PosEdit"));
            ASSERT_NE(position, nullptr);
            QTest::mouseClick(position, Qt::LeftButton);
            keyboard::typeOver(position, QStringLiteral("1x"));
            calendartest::click(*form, date ? "BitBtn1" : "OKBtn");
            boxes.releaseKeys(form.get());
            EXPECT_EQ(boxes.shown.join(QStringLiteral(" | ")).toStdString(), "'1x' is not a valid integer value");
            ASSERT_TRUE(form->isVisible());
            // Back in the field it was typed in, its text selected for the correction.
            EXPECT_EQ(QApplication::focusWidget(), position);
            EXPECT_EQ(grid(*form).table().col(), static_cast<int>(MilestoneTable::LabelCol));

            keyboard::type(position, QStringLiteral("35"));
            calendartest::click(*form, date ? "BitBtn1" : "OKBtn");
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(date ? project.DateMilestones[1].LabelPosition : project.ChgMilestones[1].LabelPosition, 35);
            form.reset();   // before the services it was handed
        }
    }
}

// A chainage is read when its cell is left too, so it may start with "-".
TEST_F(MilestoneForms, ANegativeChainageIsTypedFromItsSign)
{
    addChg(2);
    TMilestoneChgForm form(store, scripted.services());
    form.show();
    calendartest::clickCell(grid(form), MilestoneTable::PositionCol, 1);
    type(form, QStringLiteral("-12.5"));
    EXPECT_DOUBLE_EQ(store.ChgMilestones[1].Position, 100.0);
    QTest::keyClick(keys(form), Qt::Key_Down);
    EXPECT_DOUBLE_EQ(store.ChgMilestones[1].Position, -12.5);
    EXPECT_EQ(grid(form).table().row(), 2);
    EXPECT_TRUE(scripted.messages.shown().empty());

    type(form, QStringLiteral("-"));   // a lone sign is no chainage
    scripted.messages.expect(platform::Answer::Ok);
    QTest::keyClick(keys(form), Qt::Key_Return);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("'-' is not a valid floating point value"));
    EXPECT_DOUBLE_EQ(store.ChgMilestones[2].Position, 200.0);
    // Back in the cell, the sign still there for the digits that follow it.
    auto* cell = qobject_cast<QLineEdit*>(keys(form));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), QStringLiteral("-"));
    type(form, QStringLiteral("7"));
    QTest::keyClick(keys(form), Qt::Key_Return);
    EXPECT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_DOUBLE_EQ(store.ChgMilestones[2].Position, -7.0);
}

TEST_F(MilestoneForms, DeleteMovesTheLaterMilestoneWithItsFont)
{
    addChg(3);
    TMilestoneChgForm form(store, scripted.services());
    form.show();
    grid(form).setCurrentCell(1, 2);
    calendartest::click(form, "DeleteBtn");
    ASSERT_EQ(store.ChgMilestoneCount(), 2);
    EXPECT_DOUBLE_EQ(store.ChgMilestones[2].Position, 300.0);
    EXPECT_EQ(model::readField(store.ChgMilestones[2].FontName), QStringLiteral("Font3"));
    EXPECT_EQ(store.ChgMilestones[2].Ref, 2);
}

} // namespace

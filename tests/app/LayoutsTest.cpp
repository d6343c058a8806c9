/*
 * Drives the main window's layout controls: the tool bar's layout list and Save layout button, and
 * the modal layout dialog with its details dialog. Each test puts saved layouts straight into the
 * project store with addThree or Layouts.add. It then acts through widgets, emitted signals or the
 * onModal hook. Last, it checks the store's working layout, current layout number and Modified
 * flag, the messages shown and the chart draw count. Store layouts are numbered from 1 while the
 * list box counts from 0, so list index 1 applies layout 2.
 */
#include "tests/app/AppFixture.h"

#include "app/TLayoutForm.h"
#include "app/TNewLayoutForm.h"
#include "model/DayNumber.h"
#include "model/Text.h"
#include "tests/support/Keyboard.h"
#include "tests/support/PlannerDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace {

// Adds helpers to AppFixture that seed layouts, find the tool bar list, collect the texts of
// messages shown so far and press a dialog button by object name.
class Layouts : public AppFixture {
protected:
    // Three saved layouts "one", "two", "three", each with its own range end.
    void addThree()
    {
        model::ProjectStore& p = form->store();
        int k = 0;
        for (const char* n : {"one", "two", "three"}) {
            // Each layout starts as a copy of the working layout, so only its name, AutoRange and
            // range end differ; AutoRange 0 keeps the fixed range end that the tests read back.
            model::ChartParams layout = p.WorkingLayout;
            model::writeField(layout.Name, QString::fromLatin1(n));
            layout.AutoRange = 0;
            // ++k runs 1, 2, 3, giving range ends 100, 200 and 300, so the range end tells which
            // layout was applied.
            layout.RangeChainageTo = 100.0 * ++k;
            // add returns a positive number when the layout is stored; an ASSERT in this void
            // helper returns only from the helper, with the failure still recorded.
            ASSERT_GT(p.Layouts.add(layout), 0);
        }
        // Seeding counts as no edit, so later checks of Modified see only what the action under
        // test set.
        p.Modified = 0;
        // The list box is refilled from the store so it lists the three new names.
        form->FillLayoutList();
    }
    QComboBox* listBox() const { return form->findChild<QComboBox*>(QStringLiteral("LayoutListBox")); }
    QStringList shownTexts() const
    {
        QStringList texts;
        // messages records each message box shown through the fixture; only their texts are
        // compared.
        for (const platform::MessageBoxCall& call : messages->shown())
            texts << call.text;
        return texts;
    }
    static void click(QDialog& dialog, const char* name)
    {
        // A disabled button would ignore the click without a trace, so the button is asserted
        // present and enabled first.
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(Layouts, PickingFromTheToolBarAppliesWithOneRedraw)
{
    addThree();
    ASSERT_EQ(listBox()->count(), 3);
    EXPECT_FALSE(listBox()->isEditable());
    // Queued drawing is flushed before the count is taken, so the count excludes redraws left by
    // addThree.
    form->chartView().flushChartDrawing();
    const int draws = form->chartView().chartDrawCount();

    // A missing background picture is reported by its layout-switch message.
    model::writeField(form->store().Layouts[2].ChartPicturePath, path(QStringLiteral("gone.jpg")));
    form->store().Layouts[2].ChartPictureNone = 0;
    // The OK answers the one message the missing picture raises.
    messages->expect(platform::Answer::Ok);
    listBox()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which the list sends only for a user's pick, so the
    // signal is emitted by hand.
    emit listBox()->activated(1);
    form->chartView().flushChartDrawing();

    const model::ProjectStore& p = form->store();
    EXPECT_EQ(model::readField(p.WorkingLayout.Name), QStringLiteral("two"));
    // 200 is the range end addThree gave the second layout.
    EXPECT_EQ(p.WorkingLayout.RangeChainageTo, 200.0);
    // CurrentLayout counts from 1 and LayoutListIndex from 0, so layout 2 sits at list index 1.
    EXPECT_EQ(p.CurrentLayout, 2);
    EXPECT_EQ(p.WorkingLayout.LayoutListIndex, 1);
    EXPECT_EQ(p.Modified, 1);
    EXPECT_EQ(form->statusPanelText(2), QStringLiteral("two"));
    EXPECT_EQ(listBox()->currentIndex(), 1);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Chart graphic not loaded")});
    EXPECT_FALSE(form->pictureLoaded(PictureSlot::ChartBackground));
    // Applying the layout changes the range, picture and list, yet the chart is drawn exactly
    // once.
    EXPECT_EQ(form->chartView().chartDrawCount(), draws + 1);
    // The tool bar's end chainage edit shows the applied range end.
    EXPECT_TRUE(form->findChild<QLineEdit*>(QStringLiteral("EndChgEdit"))->text() == QStringLiteral("200"));

    // Nothing picked (index -1) applies nothing.
    form->store().Modified = 0;
    // -1 is the index activated carries when nothing is picked.
    emit listBox()->activated(-1);
    EXPECT_EQ(form->store().Modified, 0);
    EXPECT_EQ(form->store().CurrentLayout, 2);
}

TEST_F(Layouts, SaveButtonWritesTheCurrentLayoutOrSaysNoneExists)
{
    auto* save = form->findChild<QToolButton*>(QStringLiteral("SaveLayoutBtn"));
    ASSERT_TRUE(save->isEnabled());
    messages->expect(platform::Answer::Ok);
    QTest::mouseClick(save, Qt::LeftButton);   // a new project has no saved layout
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("No layout exists")});
    EXPECT_EQ(form->store().Modified, 0);

    addThree();
    // List index 2 applies layout 3, which Save then overwrites.
    emit listBox()->activated(2);
    // The working layout is changed directly and Modified cleared, so only the Save can set it
    // again.
    form->store().WorkingLayout.RangeChainageTo = 555;
    form->store().Modified = 0;
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(form->store().Layouts[3].RangeChainageTo, 555.0);
    EXPECT_EQ(form->store().Modified, 1);
}

// "Save layout" saves the range the tool bar shows: a chainage or a date
// typed whole, the edit not left yet, is read before the layout is saved.
TEST_F(Layouts, SaveButtonSavesTheRangeBeingTyped)
{
    addThree();
    emit listBox()->activated(0);
    ASSERT_EQ(form->store().WorkingLayout.AutoRange, 0);
    auto* save = form->findChild<QToolButton*>(QStringLiteral("SaveLayoutBtn"));
    auto* startDate = form->findChild<QDateEdit*>(QStringLiteral("StartDatePicker"));
    auto* endDate = form->findChild<QDateEdit*>(QStringLiteral("EndDatePicker"));
    struct Case {
        const char* control;
        QString typed;
        // Pointer to the ChartParams member this control is saved into, so one loop checks all
        // four controls in both the saved and the working layout.
        double model::ChartParams::*field;
        double saved;
    };
    // Each round types other values, so none is in the layout before it is read.
    const auto cases = [&](int round) {
        // Dates lie 40 days plus the round beyond the pickers' current dates, so round 1 differs
        // from round 0 by one day.
        const QDate from = startDate->date().addDays(-40 - round);
        const QDate to = endDate->date().addDays(40 + round);
        return std::vector<Case>{
            {"StartChgEdit", QString::number(25 + round), &model::ChartParams::RangeChainageFrom, 25.0 + round},
            {"EndChgEdit", QString::number(2500 + round), &model::ChartParams::RangeChainageTo, 2500.0 + round},
            {"StartDatePicker", from.toString(startDate->displayFormat()), &model::ChartParams::RangeDateFrom,
             model::dayNumber(from)},
            // The range ends the day after the last day shown.
            {"EndDatePicker", to.toString(endDate->displayFormat()), &model::ChartParams::RangeDateTo,
             model::dayNumber(to) + 1},
        };
    };
    // The button pressed with the mouse, and pressed as assistive tools press it, with no mouse event.
    const std::function<void()> presses[] = {[save] { QTest::mouseClick(save, Qt::LeftButton); },
                                             [save] { save->click(); }};
    // The window must be active for setFocus to take, so the typed keys reach the control.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases(round)) {
            SCOPED_TRACE(testing::Message() << c.control << " round " << round);
            auto* control = form->findChild<QWidget*>(QString::fromLatin1(c.control));
            ASSERT_TRUE(control->isEnabled());
            control->setFocus();
            keyboard::typeOver(control, c.typed);
            // Round 0 clicks with the mouse; round 1 calls click() with no mouse event.
            presses[round]();
            // Layout 1 is the applied one; it and the working layout must both hold the value
            // typed, unconfirmed.
            EXPECT_EQ(form->store().Layouts[1].*c.field, c.saved);
            EXPECT_EQ(form->store().WorkingLayout.*c.field, c.saved);
        }
    }
    // No message box, so each typed value was read as valid.
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(Layouts, DialogOpensTheSelectedLayout)
{
    addThree();
    // -1 marks no list entry as applied, so the dialog opens with nothing selected.
    form->store().WorkingLayout.LayoutListIndex = -1;
    // onModal is handed each modal dialog the command shows and returns an int result code for it.
    onModal = [](QDialog& dialog) {
        auto& layouts = dynamic_cast<TLayoutForm&>(dialog);
        // Nothing applied: nothing selected, so nothing to open, edit or delete.
        EXPECT_EQ(layouts.SelectedLayout(), 0);
        for (const char* name : {"OpenBtn", "EditBtn", "DeleteBtn"})
            EXPECT_FALSE(dialog.findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled()) << name;
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("StatusBar"))->text(),
                  QStringLiteral("Number of saved layouts=3"));
        // NameBox index 2 is the third layout, named three.
        dialog.findChild<QComboBox*>(QStringLiteral("NameBox"))->setCurrentIndex(2);
        click(dialog, "OpenBtn");
        return dialog.result();
    };
    action("Layout1")->trigger();
    // Only the layout dialog was shown modally.
    ASSERT_EQ(modalShown, std::vector<QString>{QStringLiteral("TLayoutForm")});
    EXPECT_EQ(model::readField(form->store().WorkingLayout.Name), QStringLiteral("three"));
    EXPECT_EQ(form->store().CurrentLayout, 3);
    EXPECT_EQ(listBox()->currentIndex(), 2);
}

TEST_F(Layouts, DialogAddsEditsAndDeletes)
{
    addThree();
    // List index 1 applies layout 2, which becomes the layout on screen.
    emit listBox()->activated(1);      // layout 2 on screen
    form->store().Modified = 0;
    onModal = [this](QDialog& dialog) {
        // Add shows the details dialog modally, so the same hook answers it: the name four, then
        // OK.
        if (auto* details = qobject_cast<TNewLayoutForm*>(&dialog)) {
            details->findChild<QLineEdit*>(QStringLiteral("NameEdit"))->setText(QStringLiteral("four"));
            click(*details, "BitBtn1");
            return details->result();
        }
        auto& layouts = dynamic_cast<TLayoutForm&>(dialog);
        // The dialog opens on the applied layout, 2.
        EXPECT_EQ(layouts.SelectedLayout(), 2);
        click(dialog, "AddBtn");
        // The added layout is number 4 and becomes the selection.
        EXPECT_EQ(layouts.SelectedLayout(), 4);
        // Delete layout 1: the layout on screen moves down to 1 with it.
        dialog.findChild<QComboBox*>(QStringLiteral("NameBox"))->setCurrentIndex(0);
        messages->expect(platform::Answer::Yes);
        click(dialog, "DeleteBtn");
        // Rejected closes the dialog without opening a layout; the add and the delete have already
        // reached the store.
        return static_cast<int>(QDialog::Rejected);
    };
    action("Layout1")->trigger();
    const model::ProjectStore& p = form->store();
    // Four after the add, three after the delete; the rest move down one, so two becomes 1 and
    // four becomes 3.
    ASSERT_EQ(p.LayoutCount(), 3);
    EXPECT_EQ(model::readField(p.Layouts[1].Name), QStringLiteral("two"));
    EXPECT_EQ(model::readField(p.Layouts[3].Name), QStringLiteral("four"));
    // The new layout copied the working layout of layout 2, whose range end is 200.
    EXPECT_EQ(p.Layouts[3].RangeChainageTo, 200.0);   // the working set under its new name
    EXPECT_EQ(p.CurrentLayout, 1);
    EXPECT_EQ(p.Modified, 1);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Do you want to delete this layout?")});
    // The Yes answer is tagged as the one that deletes.
    EXPECT_EQ(messages->shown().back().yesLoses, platform::YesLoses::Deletes);
    EXPECT_EQ(listBox()->count(), 3);
    EXPECT_EQ(listBox()->currentIndex(), 0);
}

TEST_F(Layouts, OnlyOneHundredLayouts)
{
    model::ProjectStore& p = form->store();
    // A new project has no saved layout, so 99 copies leave room for exactly one more.
    for (int k = 1; k <= 99; ++k)
        ASSERT_GT(p.Layouts.add(p.WorkingLayout), 0);
    onModal = [this](QDialog& dialog) {
        // Rejecting the details dialog, as its close box does, still leaves the 100th layout in
        // the store under the name New layout.
        if (qobject_cast<TNewLayoutForm*>(&dialog))
            return static_cast<int>(QDialog::Rejected);   // the close box
        click(dialog, "AddBtn");
        // The second Add meets the limit and shows a message, answered OK.
        messages->expect(platform::Answer::Ok);
        click(dialog, "AddBtn");
        return static_cast<int>(QDialog::Rejected);
    };
    action("Layout1")->trigger();
    ASSERT_EQ(p.LayoutCount(), 100);
    EXPECT_EQ(model::readField(p.Layouts[100].Name), QStringLiteral("New layout"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Only 100 layouts allowed")});
    EXPECT_EQ(p.Modified, 1);
}

// "Add new layout..." clicked with the mouse keeps no keyboard: what is typed
// once the new layout's details are OK'd adds no other layout (a space
// pressing it again, its details dialog taking the rest of the typing as
// the name).
TEST_F(Layouts, TypingRightAfterAddMakesNoOtherLayout)
{
    // Counts details dialogs; a second one would mean a typed key pressed Add again.
    int details = 0;
    onModal = [&details](QDialog& dialog) {
        return planner::answer(dialog, [&details](QDialog& d) {
            if (!qobject_cast<TNewLayoutForm*>(&d)) {
                click(d, "AddBtn");
                // The layout dialog receives these keys after the details dialog closes; the space
                // in them would press Add again if it held the keyboard.
                keyboard::type(&d, QStringLiteral("Mobilise the site"));
                EXPECT_TRUE(d.isVisible()) << "a key pressed a button that closes the window";
                return;
            }
            if (++details > 1) {
                ADD_FAILURE() << "a second Layout details";
                return;
            }
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("NameEdit"));
            // The name edit is clicked so the typing that follows goes into it.
            QTest::mouseClick(name, Qt::LeftButton);
            keyboard::typeOver(name, QStringLiteral("Lay 1"));
            click(d, "BitBtn1");
        });
    };
    action("Layout1")->trigger();
    const model::ProjectStore& p = form->store();
    QStringList names;
    for (int k = 1; k <= p.LayoutCount(); ++k)
        names << model::readField(p.Layouts[k].Name);
    // Exactly one layout, carrying the name typed in its details dialog.
    EXPECT_EQ(names.join(QStringLiteral(" | ")).toStdString(), "Lay 1");
}

} // namespace

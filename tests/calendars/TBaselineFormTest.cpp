/*
 * Drives the baseline window TBaselineForm over a ProjectStore whose planned list holds three
 * tasks with UniqueIds 7, 8 and 9. Tests click its buttons, type into its name, width and
 * description fields with the keyboard helpers, and answer its Create Baseline dialog, message
 * boxes and colour chooser through scripted services. Any request that was not expected is turned
 * into a test failure. The checks cover the store's baseline arrays, which are counted from 1 up
 * to a limit of three, the NameBox list, focus, visibility, and changes().modified. A width is
 * checked when its field is left, before each command and at each close; a refused width keeps its
 * typing and the keyboard.
 */
#include "tests/calendars/CalendarTestSupport.h"

#include "calendars/Baselines.h"
#include "calendars/TBaselineForm.h"
#include "model/ProjectStore.h"
#include "platform/ColourSwatch.h"
#include "tests/support/Keyboard.h"
#include "tests/support/PlannerDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>

namespace {

// Fixture holding the scripted services and one project, shared by the tests and by
// BaselineTyping.
struct BaselineForm : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore store;

    void SetUp() override
    {
        // Any dialog, message or colour request that the script was not told to expect fails the
        // test.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        // Three planned tasks, so a new baseline copies three tasks; a zero from add fails the
        // setup.
        for (int id : {7, 8, 9}) {
            model::planned task;
            task.UniqueId = id;
            ASSERT_NE(store.Planned.add(task), 0);
        }
    }

    // "Create Baseline" answered with the texts given (empty: as proposed).
    void answerCreate(const QString& name, const QString& description)
    {
        // The answer is captured by value because the dialog only opens later, when New is
        // clicked. An empty name keeps the proposed one, the description is always written, and
        // BitBtn1 is the dialog's OK.
        scripted.dialogs.setAnswer([=](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("TCreateBaselineForm"));
            if (!name.isEmpty())
                dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(name);
            dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"))->setText(description);
            calendartest::click(dialog, "BitBtn1");
            return dialog.result();
        });
    }

    // Finds a line edit by its object name.
    static QLineEdit* edit(QWidget& form, const char* name)
    {
        return form.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    // The form up and active, the width typed over as a planner types it
    // (not left yet).
    static QLineEdit* typeWidth(TBaselineForm& form, const QString& text)
    {
        // Typing over without leaving the field means editingFinished has not fired, so only the
        // command or close that follows checks the width.
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QLineEdit* width = edit(form, "WidthEdit");
        width->setFocus();
        keyboard::typeOver(width, text);
        return width;
    }
    // The texts of the NameBox list, in order.
    static QStringList items(QWidget& form)
    {
        QStringList out;
        auto* box = form.findChild<QComboBox*>(QStringLiteral("NameBox"));
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};

TEST_F(BaselineForm, WithNoBaselinesEditsStoreNothingAndDeleteAsksNothing)
{
    TBaselineForm form(store, scripted.services());
    form.show();
    EXPECT_TRUE(items(form).isEmpty());
    EXPECT_TRUE(edit(form, "NameEdit")->text().isEmpty());
    // Even with no baseline the width field shows 10, and both fields are disabled.
    EXPECT_EQ(edit(form, "WidthEdit")->text(), QStringLiteral("10"));
    EXPECT_FALSE(edit(form, "NameEdit")->isEnabled());
    EXPECT_FALSE(edit(form, "WidthEdit")->isEnabled());

    // editingFinished is emitted by hand because the disabled fields cannot take typing; with no
    // baseline, nothing is stored.
    edit(form, "WidthEdit")->setText(QStringLiteral("3"));
    emit edit(form, "WidthEdit")->editingFinished();
    edit(form, "NameEdit")->setText(QStringLiteral("x"));
    emit edit(form, "NameEdit")->editingFinished();
    // No message is expected, so a question from Delete would fail the test through
    // reportUnexpected.
    calendartest::click(form, "DeleteBtn");
    EXPECT_EQ(store.BaselineWidths[1], 10);
    EXPECT_EQ(store.BaselineNames[1], QStringLiteral("Baseline 1"));
    EXPECT_EQ(store.BaselinesInUse, 0);
    EXPECT_FALSE(form.changes().modified);
}

TEST_F(BaselineForm, NewProposesTheNextNameAndSelectsTheNewBaseline)
{
    TBaselineForm form(store, scripted.services());
    form.show();
    // An empty name keeps the proposed "Baseline 1".
    answerCreate({}, QStringLiteral("before the change"));
    calendartest::click(form, "NewBtn");
    answerCreate(QStringLiteral("Revised"), {});
    calendartest::click(form, "NewBtn");

    EXPECT_EQ(items(form), (QStringList{QStringLiteral("Baseline 1"), QStringLiteral("Revised")}));
    // The baseline just made becomes the selected one, at index 1.
    EXPECT_EQ(form.findChild<QComboBox*>(QStringLiteral("NameBox"))->currentIndex(), 1);
    EXPECT_EQ(edit(form, "NameEdit")->text(), QStringLiteral("Revised"));
    EXPECT_EQ(store.BaselineDescriptions[1], QStringLiteral("before the change"));
    // The new baseline copies the three planned tasks in order, so its third task is UniqueId 9.
    EXPECT_EQ(store.BaselineTaskCount(2), 3);
    EXPECT_EQ(store.BaselineTasks[2][3].UniqueId, 9);
    EXPECT_TRUE(form.changes().modified);

    answerCreate({}, {});
    calendartest::click(form, "NewBtn");
    // With three baselines in use, no dialog should open; an empty answer leaves none scripted.
    scripted.dialogs.setAnswer({});
    scripted.messages.expect(platform::Answer::Ok);
    calendartest::click(form, "NewBtn");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("Only 3 Baselines can be saved"));
    EXPECT_EQ(scripted.messages.shown()[0].caption, QStringLiteral("Baselines"));
    // The fourth New is refused with a message and adds nothing.
    EXPECT_EQ(store.BaselinesInUse, 3);
}

TEST_F(BaselineForm, EditsStoreIntoTheSelectedBaselineAsTheyAreLeft)
{
    (void)calendars::createBaseline(store, QStringLiteral("A"), {});
    (void)calendars::createBaseline(store, QStringLiteral("B"), {});
    TBaselineForm form(store, scripted.services());
    form.show();
    auto* box = form.findChild<QComboBox*>(QStringLiteral("NameBox"));
    // setCurrentIndex does not emit activated, so the pick a planner makes is emitted by hand.
    box->setCurrentIndex(1);
    emit box->activated(1);
    EXPECT_EQ(edit(form, "NameEdit")->text(), QStringLiteral("B"));

    // The colour chosen is stored at once in baseline 2, the selected one.
    scripted.colours.expect(0x0000FF);
    form.findChild<platform::ColourSwatch*>(QStringLiteral("ColourBox"))->chooseColour();
    EXPECT_EQ(store.BaselineColours[2], 0x0000FF);

    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* width = edit(form, "WidthEdit");
    width->setFocus();
    scripted.messages.expect(platform::Answer::Ok);
    // "wide" is refused as the field is left: the width stays 10 and the keyboard stays in the
    // field.
    keyboard::typeOver(width, QStringLiteral("wide"));
    keyboard::tab(width);
    EXPECT_EQ(scripted.messages.shown().back().text,
              QStringLiteral("'wide' is not a valid integer value. Enter a whole number from -10000 to 10000."));
    EXPECT_EQ(store.BaselineWidths[2], 10);
    EXPECT_EQ(QApplication::focusWidget(), width);
    // A whole number inside the range given by the message is stored when the field is left.
    keyboard::typeOver(width, QStringLiteral("25"));
    keyboard::tab(width);
    EXPECT_EQ(store.BaselineWidths[2], 25);

    // A rename replaces the list item in place and keeps the selection, while the layout's copy of
    // the name is left alone.
    edit(form, "NameEdit")->setText(QStringLiteral("Renamed"));
    emit edit(form, "NameEdit")->editingFinished();
    EXPECT_EQ(items(form).back(), QStringLiteral("Renamed"));
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(calendars::layoutBaselineName(store, 2), QStringLiteral("B"));   // the layout's copy stays
    EXPECT_TRUE(form.changes().modified);
    form.hide();   // as its OK ends it, before it goes
}

TEST_F(BaselineForm, DeleteAsksAndShowsTheFirstAfterwards)
{
    (void)calendars::createBaseline(store, QStringLiteral("A"), {});
    (void)calendars::createBaseline(store, QStringLiteral("B"), QStringLiteral("second"));
    TBaselineForm form(store, scripted.services());
    form.show();

    // No keeps both baselines and reports no change.
    scripted.messages.expect(platform::Answer::No);
    calendartest::click(form, "DeleteBtn");
    EXPECT_EQ(store.BaselinesInUse, 2);
    EXPECT_FALSE(form.changes().modified);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("Are you sure you want to delete a Baseline?"));
    EXPECT_EQ(scripted.messages.shown()[0].caption, QStringLiteral("Warning"));
    // The question marks Yes as the answer that deletes.
    EXPECT_EQ(scripted.messages.shown()[0].yesLoses, platform::YesLoses::Deletes);

    // With the first baseline selected, Yes deletes A, and the form then shows B, now first, with
    // its description.
    scripted.messages.expect(platform::Answer::Yes);
    calendartest::click(form, "DeleteBtn");
    EXPECT_EQ(items(form), QStringList{QStringLiteral("B")});
    EXPECT_EQ(edit(form, "DescriptionEdit")->text(), QStringLiteral("second"));
    EXPECT_TRUE(form.changes().modified);
}

// The frame's close stores as leaving a field does. A width typed that does
// not convert is met by one question: No goes back to the field, Yes drops
// the width and closes without a second word.
TEST_F(BaselineForm, TheCloseAsksOnceAboutAWidthThatDoesNotConvert)
{
    (void)calendars::createBaseline(store, QStringLiteral("A"), {});
    TBaselineForm form(store, scripted.services());
    // "1.5" is not an integer, so the close has something to refuse.
    QLineEdit* width = typeWidth(form, QStringLiteral("1.5"));
    scripted.messages.expect(platform::Answer::No);
    // Answered No, the close goes back: the window stays, with the typing and the focus kept in
    // the field.
    form.close();
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_TRUE(scripted.messages.shown()[0].text.startsWith(QStringLiteral("'1.5' is not a valid integer value")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), width);
    EXPECT_EQ(width->text(), QStringLiteral("1.5"));

    // Answered Yes, the width is dropped without storing, the window closes, and no second message
    // appears.
    scripted.messages.expect(platform::Answer::Yes);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(scripted.messages.shown().size(), 2u);
    EXPECT_EQ(store.BaselineWidths[1], 10);

    // A width that converts is stored by the close, without a word.
    typeWidth(form, QStringLiteral("3"));
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(store.BaselineWidths[1], 3);
    EXPECT_EQ(scripted.messages.shown().size(), 2u);
}

// A width that does not convert, or that the project reader would reduce,
// stops each command of the window with one message: the typing stays in the
// field with the keyboard, and a correction typed at once is what the same
// command then stores.
TEST_F(BaselineForm, ARefusedWidthStopsEveryCommandAndKeepsTheTyping)
{
    // A fraction, and numbers outside the range of -10000 to 10000 that the message gives.
    const char* const refused[] = {"1.5", "99999", "-10001", "4294967306"};
    // New, Delete and the window's OK (BitBtn1) each check the width first.
    const char* const commands[] = {"NewBtn", "DeleteBtn", "BitBtn1"};
    for (const char* command : commands) {
        for (const char* typed : refused) {
            SCOPED_TRACE(std::string(command) + " after " + typed);
            // A fresh project and form for each pair, so that a correction stored earlier does not
            // carry over.
            model::ProjectStore project;
            (void)calendars::createBaseline(project, QStringLiteral("A"), {});
            (void)calendars::createBaseline(project, QStringLiteral("B"), {});
            TBaselineForm form(project, scripted.services());
            QLineEdit* width = typeWidth(form, QString::fromLatin1(typed));
            scripted.messages.clear();
            scripted.messages.expect(platform::Answer::Ok);
            // The command is stopped: its own dialog or question never opens, and only the width
            // message is shown.
            calendartest::click(form, command);
            ASSERT_EQ(scripted.messages.shown().size(), 1u);
            EXPECT_EQ(scripted.messages.shown()[0].text,
                      QStringLiteral("'%1' is not a valid integer value. Enter a whole number from -10000 to 10000.")
                          .arg(QString::fromLatin1(typed)));
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(project.BaselinesInUse, 2);
            EXPECT_EQ(QApplication::focusWidget(), width);
            EXPECT_EQ(width->text(), QString::fromLatin1(typed));
            EXPECT_EQ(project.BaselineWidths[1], 10);

            // Corrected at once; the command then runs (its question answered No).
            keyboard::typeOver(QApplication::focusWidget(), QStringLiteral("-10000"));
            // Delete then asks its question, answered No so that both baselines stay.
            if (std::string(command) == "DeleteBtn")
                scripted.messages.expect(platform::Answer::No);
            calendartest::click(form, command);
            EXPECT_EQ(project.BaselineWidths[1], -10000);
            // Delete's question is the second message; New and OK add none.
            EXPECT_EQ(scripted.messages.shown().size(), std::string(command) == "DeleteBtn" ? 2u : 1u);
            form.hide();   // as its command ends it, before it goes
        }
    }
}

// Every way of closing meets a refused width with one word at most: Escape
// gives the stored width back first, the frame's close and Alt+F4 ask once.
TEST_F(BaselineForm, EveryCloseSaysOneThingAboutARefusedWidth)
{
    // A way of closing, and how many questions it should ask about the refused width.
    struct Close {
        const char* name;
        std::function<void(TBaselineForm&)> act;
        std::size_t boxes;
    };
    const Close closes[] = {
        {"Escape", [](TBaselineForm& f) { keyboard::escape(&f); keyboard::escape(&f); }, 0},
        {"frame", [](TBaselineForm& f) { f.close(); }, 1},
        {"Alt+F4", [](TBaselineForm& f) {
             // Stands in for the window system's Alt+F4 by sending a close event. A QEvent starts
             // accepted, so the window is hidden unless the form ignored the event.
             QCloseEvent close;
             QApplication::sendEvent(&f, &close);
             if (close.isAccepted())
                 f.hide();
         }, 1},
    };
    for (const Close& c : closes) {
        SCOPED_TRACE(c.name);
        model::ProjectStore project;
        (void)calendars::createBaseline(project, QStringLiteral("A"), {});
        TBaselineForm form(project, scripted.services());
        typeWidth(form, QStringLiteral("1.5"));
        scripted.messages.clear();
        for (std::size_t k = 0; k < c.boxes; ++k)
            scripted.messages.expect(platform::Answer::Yes);
        c.act(form);
        // Lets any close that the form queued run before the checks.
        QApplication::processEvents();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(scripted.messages.shown().size(), c.boxes);
        // However the window closed, the refused width was never stored.
        EXPECT_EQ(project.BaselineWidths[1], 10);
    }
}

// New..., Delete and the colour box clicked with the mouse keep no keyboard:
// what is typed at once never runs them again (a space pressing Delete and
// the next answering its question, New making a baseline no one asked for
// and its dialog taking the rest of the typing as its name, the colour
// dialog opening again).
struct BaselineTyping : BaselineForm {
    // Built in open(), on the fixture's store, after setup.
    std::unique_ptr<TBaselineForm> form;

    void open()
    {
        form = std::make_unique<TBaselineForm>(store, scripted.services());
        form->show();
        // The window is activated so that typed keys reach it.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // New..., "Create Baseline" given a name and OK'd.
    void newBaseline(const QString& name)
    {
        // The Create dialog is answered as a planner would: a click into the name field, typing,
        // then OK.
        scripted.dialogs.setAnswer([name](QDialog& d) {
            return planner::answer(d, [&name](QDialog& create) {
                QLineEdit* nameEdit = edit(create, "Edit1");
                QTest::mouseClick(nameEdit, Qt::LeftButton);
                keyboard::typeOver(nameEdit, name);
                calendartest::click(create, "BitBtn1");
            });
        });
        calendartest::click(*form, "NewBtn");
        // Any later dialog fails the test and is rejected, so typing that runs New again shows up.
        scripted.dialogs.setAnswer([](QDialog& d) {
            ADD_FAILURE() << "a second " << d.windowTitle().toStdString();
            return static_cast<int>(QDialog::Rejected);
        });
    }
    // Joined by " | ", as a failure shows them.
    std::string names() const
    {
        QStringList out;
        for (int k = 1; k <= store.BaselinesInUse; ++k)
            out << store.BaselineNames[k];
        return out.join(QStringLiteral(" | ")).toStdString();
    }
    void typeAndOk()
    {
        // The text contains spaces, each of which would press a button that still held the
        // keyboard.
        keyboard::type(form.get(), QStringLiteral("Mobilise the site"));
        ASSERT_TRUE(form->isVisible()) << "a space pressed a button that closes the window";
        calendartest::click(*form, "BitBtn1");
    }
};

TEST_F(BaselineTyping, DeleteThenTypingDeletesNoMore)
{
    open();
    newBaseline(QStringLiteral("Base one"));
    newBaseline(QStringLiteral("Base two"));
    ASSERT_EQ(names(), "Base one | Base two");
    scripted.messages.expect(platform::Answer::Yes);
    // Answered Yes, the question deletes "Base two", the selected one.
    calendartest::click(*form, "DeleteBtn");
    ASSERT_EQ(names(), "Base one");
    typeAndOk();
    EXPECT_EQ(names(), "Base one");
    // Only Delete's question was shown; the typing did not answer another.
    EXPECT_EQ(scripted.messages.shown().size(), 1u);
}

TEST_F(BaselineTyping, NewThenTypingMakesNoOtherBaseline)
{
    open();
    newBaseline(QStringLiteral("Base one"));
    typeAndOk();
    EXPECT_EQ(names(), "Base one");
}

TEST_F(BaselineTyping, AColourChosenThenASpaceOpensNoOtherDialog)
{
    (void)calendars::createBaseline(store, QStringLiteral("A"), {});
    open();
    scripted.colours.expect(0x0000FF);
    // Clicked with the mouse, the swatch stores the colour at once.
    QTest::mouseClick(form->findChild<platform::ColourSwatch*>(QStringLiteral("ColourBox")), Qt::LeftButton);
    ASSERT_EQ(store.BaselineColours[1], 0x0000FF);
    // A space after the click: the colour stays, and a second colour request would fail through
    // reportUnexpected.
    keyboard::type(form.get(), QStringLiteral(" "));
    EXPECT_EQ(store.BaselineColours[1], 0x0000FF);
}

} // namespace

namespace {

// A name left blank would be a blank item of the list: Create's OK and the
// name field refuse it with the name's message and keep what was there; the
// texts hold no more than their records (99 and 199 characters).
TEST_F(BaselineForm, ABlankNameIsRefusedAndTheTextsHoldWhatTheirRecordsDo)
{
    TBaselineForm form(store, scripted.services());
    form.show();
    int refusedCreates = 0;
    // The same dialog is first given a blank name and then "Site", so one New runs both attempts.
    scripted.dialogs.setAnswer([&](QDialog& dialog) {
        QLineEdit* name = dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QLineEdit* description = dialog.findChild<QLineEdit*>(QStringLiteral("Edit2"));
        EXPECT_EQ(name->maxLength(), 99);
        EXPECT_EQ(description->maxLength(), 199);
        // Two spaces count as blank.
        name->setText(QStringLiteral("  "));
        scripted.messages.expect(platform::Answer::Ok);
        calendartest::click(dialog, "BitBtn1");
        // Counted only if the dialog stayed open and the last message was the blank-name refusal.
        if (dialog.result() != QDialog::Accepted && !scripted.messages.shown().empty()
            && scripted.messages.shown().back().text == QStringLiteral("A name cannot be empty."))
            ++refusedCreates;
        name->setText(QStringLiteral("Site"));
        calendartest::click(dialog, "BitBtn1");
        return dialog.result();
    });
    calendartest::click(form, "NewBtn");
    EXPECT_EQ(refusedCreates, 1);
    // The second OK of the same dialog stores "Site" as baseline 1.
    EXPECT_EQ(store.BaselineNames[1], QStringLiteral("Site"));

    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* name = edit(form, "NameEdit");
    EXPECT_EQ(name->maxLength(), 99);
    EXPECT_EQ(edit(form, "DescriptionEdit")->maxLength(), 199);
    name->setFocus();
    // Selecting all and deleting leaves the name field empty.
    keyboard::selectAll(name);
    keyboard::chord(name, Qt::Key_Delete);
    scripted.messages.expect(platform::Answer::Ok);
    // Leaving the empty field is refused: the keyboard stays in it, and the stored name and the
    // list keep "Site".
    keyboard::tab(name);
    EXPECT_EQ(scripted.messages.shown().back().text, QStringLiteral("A name cannot be empty."));
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(store.BaselineNames[1], QStringLiteral("Site"));
    EXPECT_EQ(items(form), QStringList{QStringLiteral("Site")});
    // Escape gives back the stored name in the field.
    keyboard::escape(name);
    EXPECT_EQ(name->text(), QStringLiteral("Site"));
    // 120 characters are typed, but the field holds 99, so only 95 of them fit after "Site" (4 +
    // 95 = 99).
    keyboard::type(name, QString(120, u'k'));
    keyboard::tab(name);
    EXPECT_EQ(store.BaselineNames[1], QStringLiteral("Site") + QString(95, u'k'));
    form.hide();
}

} // namespace

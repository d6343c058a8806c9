// A value a window refuses (a number in a cell, a date in a date field)
// always leaves a way out, and every command meets it the same way in every
// window: File > Save saves nothing, says why once and puts the planner in
// it; Exit, the main window's close, Close Project and Open ask once, to drop
// it (everything else kept) or go back to it; a storing editor's Close button
// asks as its Alt+F4 does. Cancelled, a command leaves every window open.
#include "tests/app/AppFixture.h"

#include "actual/ActualLabelTable.h"
#include "actual/ActualTable.h"
#include "calendars/FreeTextTable.h"
#include "calendars/MilestoneTable.h"
#include "calendars/PlannedLabelTable.h"
#include "files/ProjectFile.h"
#include "model/Annotations.h"
#include "model/DayNumber.h"
#include "model/PlannedInput.h"
#include "model/Text.h"
#include "model/Reading.h"
#include "planned/PlannedTable.h"
#include "platform/DateEdit.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/support/Child.h"
#include "tests/support/Keyboard.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Answer;

class RefusedWays : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        messages->onUnexpected = boxes::unexpectedFails;
        fillProject();
    }
    void TearDown() override
    {
        model::setShortDateFormat(QString());
        AppFixture::TearDown();
    }

    // A program started again on the same project, nothing saved yet.
    void restart()
    {
        forms.reset();
        forms = std::make_unique<Forms>(&scripted.services());
        form = GraphForm;
        form->resize(1250, 724);
        form->show();
        QApplication::processEvents();
        fillProject();
        QFile::remove(form->store().FileName);
        messages->clear();
    }

    // Three tasks with a constraint date, two actual lines.
    void fillProject()
    {
        model::ProjectStore& p = form->store();
        for (int i = 1; i <= 3; ++i) {
            model::planned t;
            model::PlannedRow row;
            row.ref = i;
            row.description = QStringLiteral("Task %1").arg(i);
            row.chainageFrom = 100.0 * i;
            row.chainageTo = 100.0 * i + 50;
            (void)model::SetAll(t, row, 0);
            t.UniqueId = t.SavedSequence = ++p.NextTaskId;
            t.ConstraintType = 3;
            t.ConstraintDate = model::dayNumber(2026, 4, 20);
            (void)p.Planned.add(t);
        }
        for (int i = 1; i <= 2; ++i) {
            model::actual a;
            a.Ref = a.SavedSequence = i;
            a.DateFrom = model::dayNumber(2026, 4, i);
            a.DateTo = a.DateFrom + 2;
            a.ChainageFrom = a.ChainageFrom2 = 0.0;
            a.ChainageTo = a.ChainageTo2 = 100.0;
            model::writeField(a.Description, QStringLiteral("Line %1").arg(i));
            (void)p.Actuals.add(a);
        }
        p.NextActualSeq = 2;
        p.FileName = path(QStringLiteral("kept.LV8"));
    }

public:
    using AppFixture::action;
    using AppFixture::files;
    using AppFixture::form;
    using AppFixture::messages;

    // The window the action opened, active as on a desktop.
    QWidget* openWindow(const char* actionName, const char* gridName)
    {
        action(actionName)->trigger();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != form && w->isVisible() && w->findChild<platform::StringGrid*>(QString::fromLatin1(gridName))) {
                QApplication::setActiveWindow(w);
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                return w;
            }
        }
        ADD_FAILURE() << "no window with " << gridName;
        return nullptr;
    }

    static platform::StringGrid& grid(QWidget& window, const char* name)
    {
        auto* grid = testsupport::child<platform::StringGrid>(window, QString::fromLatin1(name));
        return *grid;
    }

    // A click on the cell, then the keys: the cell editor stays open.
    static void typeInCell(QWidget& window, const char* gridName, int col, int row, const QString& text)
    {
        platform::StringGrid& g = grid(window, gridName);
        const platform::TextTableModel& m = g.tableModel();
        const QModelIndex at = m.index(platform::TextTableModel::modelRow(row), m.modelCol(col));
        g.scrollTo(at);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(at).center());
        keyboard::type(&window, text);
        QApplication::processEvents();
    }

    // The whole date typed over the field reached by a click, not ended.
    static void typeDate(QWidget& window, const char* picker, const QString& typed)
    {
        auto* field = window.findChild<platform::DateEdit*>(QString::fromLatin1(picker));
        ASSERT_NE(field, nullptr);
        // A field on a page of its own is brought on screen, as the planner turns to it.
        for (QWidget* w = field; w->parentWidget(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                if (tabs->indexOf(w) >= 0)
                    tabs->setCurrentWidget(w);
        auto* text = field->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
        keyboard::typeOver(field, typed);
        ASSERT_TRUE(field->typingWhole());
    }

    static std::unique_ptr<model::ProjectStore> readBack(const QString& file)
    {
        auto saved = std::make_unique<model::ProjectStore>();
        saved->ClearProject();
        EXPECT_FALSE(files::readProjectFile(file, *saved, model::LayoutEnvironment{}));
        return saved;
    }
};

// How a window's own close treats what it holds: the editors store, a
// window with Apply and OK throws it away as Cancel does.
enum class Closing { Stores, Discards };

// A window, the typing kept (another cell) and the value refused, and where
// the planner is put back.
struct Window {
    const char* name;
    const char* action;
    const char* grid;
    Closing closing;
    const char* closeButton;     // Close, or OK where the close discards
    std::function<void(QWidget&)> typeKept;
    std::function<void(QWidget&)> typeRefused;
    QString refusal;             // the message, and the start of the question
    QString refused;             // what stays typed
    const char* field;           // the date field the planner is put back in; else the refused cell
    std::function<bool(const model::ProjectStore&)> keptStored;
    std::function<bool(const model::ProjectStore&)> refusedStored;
    std::vector<std::string> without = {};   // ways that do not meet the value as refused
};

const QString kNotANumber = QStringLiteral("'1.2.3' is not a valid floating point value");

const Window kWindows[] = {
    {"ActualCell", "Actuals1", "AGrid", Closing::Stores, "CloseForm",
     [](QWidget& w) { RefusedWays::typeInCell(w, "AGrid", actuals::DescriptionCol, 2, QStringLiteral("Kerbs")); },
     [](QWidget& w) { RefusedWays::typeInCell(w, "AGrid", actuals::ChgToCol, 1, QStringLiteral("1.2.3")); },
     QStringLiteral("Task 1: the \"Chainage to\" cell is not valid. Nothing was stored."), QStringLiteral("1.2.3"),
     nullptr, [](const model::ProjectStore& p) { return model::readField(p.Actuals[2].Description) == "Kerbs"; },
     [](const model::ProjectStore& p) { return p.Actuals[1].ChainageTo != 100.0; }},
    {"ActualDate", "Actuals1", "AGrid", Closing::Stores, "CloseForm",
     [](QWidget& w) { RefusedWays::typeInCell(w, "AGrid", actuals::DescriptionCol, 2, QStringLiteral("Kerbs")); },
     [](QWidget& w) {
         RefusedWays::typeInCell(w, "AGrid", actuals::DescriptionCol, 1, QString());
         RefusedWays::typeDate(w, "DateFromPicker", QStringLiteral("31/02/2026"));
     },
     model::dateRefusal(), QStringLiteral("31/02/2026"), "DateFromPicker",
     [](const model::ProjectStore& p) { return model::readField(p.Actuals[2].Description) == "Kerbs"; },
     [](const model::ProjectStore& p) { return p.Actuals[1].DateFrom != model::dayNumber(2026, 4, 1); }},
    {"ActualDateCell", "Actuals1", "AGrid", Closing::Stores, "CloseForm",
     [](QWidget& w) { RefusedWays::typeInCell(w, "AGrid", actuals::DescriptionCol, 2, QStringLiteral("Kerbs")); },
     [](QWidget& w) { RefusedWays::typeInCell(w, "AGrid", actuals::DateFromCol, 1, QStringLiteral("31/02/2026")); },
     QStringLiteral("Task 1: the \"Date from\" cell is not valid. Nothing was stored."), QStringLiteral("31/02/2026"),
     nullptr, [](const model::ProjectStore& p) { return model::readField(p.Actuals[2].Description) == "Kerbs"; },
     [](const model::ProjectStore& p) { return p.Actuals[1].DateFrom != model::dayNumber(2026, 4, 1); },
     // A store keeps the record's own date and says so (File > Save saves the rest).
     {"Save"}},
    {"PlannedCell", "Planned1", "PGrid", Closing::Stores, "CloseFormBtn",
     [](QWidget& w) { RefusedWays::typeInCell(w, "PGrid", plannedit::DescriptionCol, 1, QStringLiteral("Road base")); },
     [](QWidget& w) { RefusedWays::typeInCell(w, "PGrid", plannedit::ChainageFromCol, 2, QStringLiteral("1.2.3")); },
     QStringLiteral("Ref 2, column \"Chainage from\": ") + kNotANumber, QStringLiteral("1.2.3"), nullptr,
     [](const model::ProjectStore& p) { return model::readField(p.Planned[1].Description) == "Road base"; },
     [](const model::ProjectStore& p) { return p.Planned[2].ChainageFrom != 200.0; }},
    {"PlannedDate", "Planned1", "PGrid", Closing::Stores, "CloseFormBtn",
     [](QWidget& w) { RefusedWays::typeInCell(w, "PGrid", plannedit::DescriptionCol, 1, QStringLiteral("Road base")); },
     [](QWidget& w) {
         RefusedWays::typeInCell(w, "PGrid", plannedit::DescriptionCol, 2, QString());
         RefusedWays::typeDate(w, "ConstraintPicker", QStringLiteral("31/02/2026"));
     },
     model::dateRefusal(), QStringLiteral("31/02/2026"), "ConstraintPicker",
     [](const model::ProjectStore& p) { return model::readField(p.Planned[1].Description) == "Road base"; },
     [](const model::ProjectStore& p) { return p.Planned[2].ConstraintDate != model::dayNumber(2026, 4, 20); }},
    {"FreeText", "FreeText1", "TextGrid", Closing::Discards, "CloseBtn",
     [](QWidget& w) {
         RefusedWays::typeInCell(w, "TextGrid", calendars::FreeTextTable::TextCol, 1,
                                 QStringLiteral("Kept text\t100\t05/05/2026"));
         RefusedWays::typeInCell(w, "TextGrid", calendars::FreeTextTable::TextCol, 1, QString());
         QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("AddBtn")), Qt::LeftButton);
         keyboard::type(&w, QStringLiteral("Refused\t\t09/05/2026"));
     },
     [](QWidget& w) { RefusedWays::typeInCell(w, "TextGrid", calendars::FreeTextTable::ChainageCol, 2,
                                              QStringLiteral("1.2.3")); },
     kNotANumber, QStringLiteral("1.2.3"), nullptr,
     [](const model::ProjectStore& p) {
         return p.AnnotationCount() >= 1 && model::readField(p.Annotations[1].Text) == "Kept text";
     },
     [](const model::ProjectStore& p) { return p.AnnotationCount() > 1; }},
    {"PlannedLabels", "PlannedText1", "TGrid", Closing::Discards, "BitBtn1",
     [](QWidget& w) {
         RefusedWays::typeInCell(w, "TGrid", calendars::PlannedLabelTable::StartTimeCol, 1, QStringLiteral("2.5"));
     },
     [](QWidget& w) {
         RefusedWays::typeInCell(w, "TGrid", calendars::PlannedLabelTable::EndChgCol, 2, QStringLiteral("1.2.3"));
     },
     kNotANumber, QStringLiteral("1.2.3"), nullptr,
     [](const model::ProjectStore& p) { return p.Planned[1].StartLabelTimeOffset == 2.5; },
     [](const model::ProjectStore& p) { return p.Planned[2].EndLabelChainageOffset != 0.0; }},
    {"ActualLabels", "ActualText1", "TGrid", Closing::Discards, "BitBtn1",
     [](QWidget& w) {
         RefusedWays::typeInCell(w, "TGrid", actuals::ActualLabelTable::ChgOffsetCol, 1, QStringLiteral("7.25"));
     },
     [](QWidget& w) {
         RefusedWays::typeInCell(w, "TGrid", actuals::ActualLabelTable::TimeOffsetCol, 2, QStringLiteral("1.2.3"));
     },
     QStringLiteral("'1.2.3' is not a valid floating point value"),
     QStringLiteral("1.2.3"), nullptr,
     [](const model::ProjectStore& p) { return p.Actuals[1].LabelChainageOffset == 7.25; },
     [](const model::ProjectStore& p) { return p.Actuals[2].LabelTimeOffset != 0.0; }},
};

// What a way out leaves.
enum class Outcome {
    Back,         // nothing saved; the planner back in the field or cell, the typing kept
    Dropped,      // the value dropped and the rest saved
    DroppedKept,  // the value dropped and the rest stored; the command cancelled after, every window open
    Discarded,    // the window closed as Cancel: nothing of it stored
};

struct Way {
    const char* name;
    bool fromMain;          // the planner goes to the main window first
    std::function<void(RefusedWays&, QWidget&, const Window&)> act;
    std::vector<Answer> answers;
    Outcome outcome;
    std::vector<Closing> windows;   // the windows it applies to
    std::vector<std::string> only = {};   // and of those, only these (none: all)
};

const auto command = [](const char* name) {
    return [name](RefusedWays& t, QWidget&, const Window&) {
        t.action(name)->trigger();
        QApplication::processEvents();
    };
};
const auto closeMain = [](RefusedWays& t, QWidget&, const Window&) {
    t.form->close();
    QApplication::processEvents();
};
const auto openCancelled = [](RefusedWays& t, QWidget& w, const Window& c) {
    t.files->expectCancel();
    command("Open1")(t, w, c);
};
const auto closeButton = [](RefusedWays&, QWidget& w, const Window& c) {
    QTest::mouseClick(w.findChild<QAbstractButton*>(QString::fromLatin1(c.closeButton)), Qt::LeftButton);
    QApplication::processEvents();
};
const auto altF4 = [](RefusedWays&, QWidget& w, const Window&) {
    w.close();
    QApplication::processEvents();
};
const auto enter = [](RefusedWays&, QWidget& w, const Window&) {
    keyboard::returnKey(&w);
    QApplication::processEvents();
};

const std::vector<Closing> kAll = {Closing::Stores, Closing::Discards};
const std::vector<Closing> kStoring = {Closing::Stores};
const std::vector<Closing> kDiscarding = {Closing::Discards};

const Way kWays[] = {
    {"Save", true, command("Save1"), {Answer::Ok}, Outcome::Back, kAll},
    {"ExitGoBack", true, command("Exit1"), {Answer::No}, Outcome::Back, kAll},
    // Dropped, then "Do you want to save the changes you made": Yes.
    {"ExitDrop", true, command("Exit1"), {Answer::Yes, Answer::Yes}, Outcome::Dropped, kAll},
    {"MainCloseGoBack", true, closeMain, {Answer::No}, Outcome::Back, kAll},
    {"MainCloseDrop", true, closeMain, {Answer::Yes, Answer::Yes}, Outcome::Dropped, kAll},
    {"CloseProjectGoBack", true, command("CloseProject1"), {Answer::No}, Outcome::Back, kAll},
    {"CloseProjectDrop", true, command("CloseProject1"), {Answer::Yes, Answer::Yes}, Outcome::Dropped, kAll},
    {"CloseProjectDropThenCancel", true, command("CloseProject1"), {Answer::Yes, Answer::Cancel},
     Outcome::DroppedKept, kAll},
    {"OpenGoBack", true, openCancelled, {Answer::No}, Outcome::Back, kAll},
    {"OpenDrop", true, openCancelled, {Answer::Yes, Answer::Yes}, Outcome::Dropped, kAll},
    // The editor's own close, from the editor.
    {"ExitFromTheEditorGoBack", false, command("Exit1"), {Answer::No}, Outcome::Back, kAll},
    {"CloseButtonGoBack", false, closeButton, {Answer::No}, Outcome::Back, kStoring},
    {"CloseButtonDrop", false, closeButton, {Answer::Yes}, Outcome::Dropped, kStoring},
    {"AltF4GoBack", false, altF4, {Answer::No}, Outcome::Back, kStoring},
    {"AltF4Drop", false, altF4, {Answer::Yes}, Outcome::Dropped, kStoring},
    // A window whose OK stores and whose frame is its Cancel.
    {"OK", false, closeButton, {Answer::Ok}, Outcome::Back, kDiscarding},
    // Enter in the cell is the window's Apply.
    {"Enter", false, enter, {Answer::Ok}, Outcome::Back, kDiscarding, {"FreeText"}},
    {"AltF4Discards", false, altF4, {}, Outcome::Discarded, kDiscarding},
};

struct Case {
    const Window* window;
    const Way* way;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    const auto has = [](const auto& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (const Window& w : kWindows)
        for (const Way& way : kWays)
            if (std::find(way.windows.begin(), way.windows.end(), w.closing) != way.windows.end()
                && !has(w.without, way.name) && (way.only.empty() || has(way.only, w.name)))
                all.push_back({&w, &way});
    return all;
}

class RefusedWay : public RefusedWays, public ::testing::WithParamInterface<Case> {};

TEST_P(RefusedWay, LeavesAWayOut)
{
    const Window& c = *GetParam().window;
    const Way& way = *GetParam().way;
    QPointer<QWidget> window = openWindow(c.action, c.grid);
    ASSERT_FALSE(window.isNull());
    c.typeKept(*window);
    c.typeRefused(*window);
    if (way.fromMain)
        QApplication::setActiveWindow(form);
    for (const Answer a : way.answers)
        messages->expect(a);
    const QString file = form->store().FileName;
    way.act(*this, *window, c);

    const auto& shown = messages->shown();
    ASSERT_EQ(shown.size(), way.answers.size());
    if (!shown.empty()) {
        if (way.answers[0] == Answer::Ok) {
            EXPECT_EQ(shown[0].text, c.refusal);
            EXPECT_EQ(shown[0].buttons, platform::Buttons::Ok);
        } else {
            // The one question: drop it, or go back to it.
            EXPECT_TRUE(shown[0].text.startsWith(c.refusal)) << shown[0].text.toStdString();
            EXPECT_EQ(shown[0].buttons, platform::Buttons::YesNo);
        }
    }
    switch (way.outcome) {
    case Outcome::Back: {
        EXPECT_FALSE(QFile::exists(file)) << "saved with a refused value";
        EXPECT_TRUE(form->isVisible());
        ASSERT_FALSE(window.isNull());
        ASSERT_TRUE(window->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_FALSE(c.refusedStored(form->store()));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the keyboard";
        if (c.field) {
            auto* field = window->findChild<platform::DateEdit*>(QString::fromLatin1(c.field));
            EXPECT_TRUE(focus == field || field->isAncestorOf(focus)) << focus->objectName().toStdString();
            EXPECT_EQ(field->text(), c.refused);
        } else {
            auto* cellEditor = qobject_cast<QLineEdit*>(focus);
            ASSERT_NE(cellEditor, nullptr) << "no cell editor has the keyboard";
            EXPECT_TRUE(grid(*window, c.grid).isAncestorOf(cellEditor));
            EXPECT_EQ(cellEditor->text(), c.refused);
        }
        break;
    }
    case Outcome::Dropped: {
        if (!QFile::exists(file))   // the editor closed: the project is saved as it is now
            command("Save1")(*this, *form, c);
        const auto saved = readBack(file);
        EXPECT_TRUE(c.keptStored(*saved));
        EXPECT_FALSE(c.refusedStored(*saved));
        break;
    }
    case Outcome::DroppedKept:
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_TRUE(c.keptStored(form->store()));
        EXPECT_FALSE(c.refusedStored(form->store()));
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible()) << "a cancelled command closed the window";
        break;
    case Outcome::Discarded:
        EXPECT_FALSE(window->isVisible());
        command("Save1")(*this, *form, c);
        EXPECT_FALSE(c.keptStored(*readBack(file)));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, RefusedWay, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.window->name) + "_" + info.param.way->name;
                         });

// With "Auto Schedule at Actual Form close" off the editor's close leaves the
// records as they were, but rows typed never go without a word: the close,
// and a command that closes the project, ask whether to store them. Yes
// stores them, No goes on without them, Cancel keeps the editor open with
// the typing, the command not run.
TEST_F(RefusedWays, StoringOffAsksBeforeTypedRowsGo)
{
    struct Leave {
        const char* name;
        std::function<void(RefusedWays&, QWidget&)> act;
        bool command;   // of the main window: the save question follows a store
    };
    const Leave leaves[] = {
        {"Close", [](RefusedWays&, QWidget& w) {
             QTest::mouseClick(w.findChild<QAbstractButton*>(QStringLiteral("CloseForm")), Qt::LeftButton);
         }, false},
        {"Alt+F4", [](RefusedWays&, QWidget& w) { w.close(); }, false},
        {"Close Project", [](RefusedWays& t, QWidget&) { t.action("CloseProject1")->trigger(); }, true},
        {"Exit", [](RefusedWays& t, QWidget&) { t.action("Exit1")->trigger(); }, true},
    };
    const QString question = QStringLiteral("\"Auto Schedule at Actual Form close\" is off");
    for (const Leave& leave : leaves) {
        for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
            SCOPED_TRACE(testing::Message() << leave.name << ", answered " << static_cast<int>(answer));
            restart();
            form->store().Project.AutoScheduleActual = 0;
            const QString file = form->store().FileName;
            QPointer<QWidget> editor = openWindow("Actuals1", "AGrid");
            ASSERT_FALSE(editor.isNull());
            typeInCell(*editor, "AGrid", actuals::DescriptionCol, 2, QStringLiteral("Kerbs"));
            messages->clear();
            messages->expect(answer);
            if (answer == Answer::Yes && leave.command)
                messages->expect(Answer::Yes);   // "Do you want to save the changes you made"
            leave.act(*this, *editor);
            QApplication::processEvents();

            ASSERT_GE(messages->shown().size(), 1u);
            EXPECT_TRUE(messages->shown()[0].text.startsWith(question)) << messages->shown()[0].text.toStdString();
            EXPECT_EQ(messages->shown()[0].buttons, platform::Buttons::YesNoCancel);
            EXPECT_EQ(messages->pendingAnswers(), 0u);
            if (answer == Answer::Cancel) {
                ASSERT_FALSE(editor.isNull());
                EXPECT_TRUE(editor->isVisible());
                EXPECT_TRUE(form->isVisible());
                EXPECT_EQ(grid(*editor, "AGrid").table().cell(actuals::DescriptionCol, 2), QStringLiteral("Kerbs"));
                EXPECT_EQ(model::readField(form->store().Actuals[2].Description), QStringLiteral("Line 2"));
                EXPECT_FALSE(QFile::exists(file));
                continue;
            }
            // Exit ends the program with the editor in it.
            if (std::string(leave.name) == "Exit")
                EXPECT_FALSE(form->isVisible());
            else
                EXPECT_TRUE(editor.isNull() || !editor->isVisible());
            if (!leave.command) {
                EXPECT_EQ(model::readField(form->store().Actuals[2].Description),
                          answer == Answer::Yes ? QStringLiteral("Kerbs") : QStringLiteral("Line 2"));
            } else if (answer == Answer::Yes) {
                EXPECT_EQ(model::readField(readBack(file)->Actuals[2].Description), QStringLiteral("Kerbs"));
            } else {
                // Nothing stored, nothing to save: the command goes on without a second question.
                EXPECT_EQ(messages->shown().size(), 1u);
                EXPECT_FALSE(QFile::exists(file));
            }
        }
    }
}

// A command cancelled at the save question leaves every editor open as it
// was, with what was typed in it: the editors store before the question and
// close only once the project is gone.
TEST_F(RefusedWays, ACancelledCommandClosesNoEditor)
{
    const char* const commands[] = {"CloseProject1", "NewProject1", "Open1", "Exit1", "the main window's close"};
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        restart();
        form->store().Modified = 1;
        QPointer<QWidget> actual = openWindow("Actuals1", "AGrid");
        ASSERT_FALSE(actual.isNull());
        typeInCell(*actual, "AGrid", actuals::DescriptionCol, 2, QStringLiteral("Kerbs"));
        typeDate(*actual, "DateToPicker", QStringLiteral("20/04/2026"));
        QPointer<QWidget> planned = openWindow("Planned1", "PGrid");
        ASSERT_FALSE(planned.isNull());
        typeInCell(*planned, "PGrid", plannedit::DescriptionCol, 1, QStringLiteral("Road base"));
        QPointer<QWidget> labels = openWindow("ActualText1", "TGrid");
        ASSERT_FALSE(labels.isNull());
        typeInCell(*labels, "TGrid", actuals::ActualLabelTable::ChgOffsetCol, 1, QStringLiteral("7.25"));
        QApplication::setActiveWindow(form);
        messages->clear();
        messages->expect(Answer::Cancel);   // "Do you want to save the changes you made"
        if (std::string(name) == "the main window's close")
            form->close();
        else
            action(name)->trigger();
        QApplication::processEvents();

        EXPECT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(form->isVisible());
        for (QWidget* w : {actual.data(), planned.data(), labels.data()}) {
            ASSERT_NE(w, nullptr) << "an editor was closed and dropped";
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        }
        EXPECT_EQ(grid(*actual, "AGrid").table().cell(actuals::DescriptionCol, 2), QStringLiteral("Kerbs"));
        EXPECT_EQ(grid(*actual, "AGrid").table().cell(actuals::DateToCol, 2), QStringLiteral("20/04/2026"));
        EXPECT_EQ(grid(*planned, "PGrid").table().cell(plannedit::DescriptionCol, 1), QStringLiteral("Road base"));
        EXPECT_EQ(grid(*labels, "TGrid").table().cell(actuals::ActualLabelTable::ChgOffsetCol, 1),
                  QStringLiteral("7.25"));
    }
}


// Free Text left by OK, Apply or its close with nothing changed leaves
// nothing to save: Open, Close Project and Exit all go on without asking. A
// text changed there is asked about by each of them alike.
TEST_F(RefusedWays, FreeTextLeftWithNothingChangedLeavesNothingToSave)
{
    struct Leave {
        const char* name;
        std::function<void(QWidget&)> act;
    };
    const Leave leaves[] = {
        {"OK", [](QWidget& w) { QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CloseBtn")), Qt::LeftButton); }},
        {"Apply", [](QWidget& w) { QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("ApplyBtn")), Qt::LeftButton); }},
        {"Alt+F4", [](QWidget& w) { w.close(); }},
    };
    const char* commands[] = {"Open1", "CloseProject1", "Exit1"};
    for (const bool edited : {false, true}) {
        for (const Leave& leave : leaves) {
            for (const char* command : commands) {
                if (edited && std::string(leave.name) == "Alt+F4")
                    continue;   // the frame's close is Cancel: nothing stored
                SCOPED_TRACE(testing::Message() << leave.name << ", then " << command << (edited ? ", a text typed" : ""));
                restart();
                // In the layout's one font, which every store writes.
                const model::ChartParams& l = form->store().WorkingLayout;
                (void)form->store().Annotations.add(model::Annotate(1, QStringLiteral("Bridge"), 10.0,
                                                                    model::dayNumber(2026, 5, 1), 0,
                                                                    model::readField(l.FreeTextFontName),
                                                                    l.FreeTextFontSize, l.FreeTextFontColour,
                                                                    l.FreeTextFontStyle));
                form->store().Modified = 0;
                QPointer<QWidget> window = openWindow("FreeText1", "TextGrid");
                ASSERT_FALSE(window.isNull());
                if (edited)
                    grid(*window, "TextGrid").table().setCell(calendars::FreeTextTable::TextCol, 1,
                                                               QStringLiteral("Bridge 2"));
                leave.act(*window);
                QApplication::processEvents();
                EXPECT_EQ(form->store().Modified, edited ? 1 : 0);
                if (edited)
                    messages->expect(Answer::Cancel);   // "Do you want to save the changes you made"
                if (std::string(command) == "Open1" && !edited)
                    files->expectCancel();
                action(command)->trigger();
                QApplication::processEvents();
                EXPECT_EQ(messages->shown().size(), edited ? 1u : 0u);
                EXPECT_EQ(messages->pendingAnswers(), 0u);
                messages->clear();
                files->clear();
            }
        }
    }
}

// ---- A modal window in a state a store refuses, then each way out ----
// The frame's close and a Close button store as OK does: a refused or empty
// value is met by one question, and the planner goes back to it or it is
// dropped and the window closes. OK says why once and puts the planner back
// in it. Escape leaves without a word.

struct ModalState {
    const char* name;
    const char* action;
    std::function<void(model::ProjectStore&)> setUp;   // what the window shows
    // The value refused, left as a planner leaves it; the messages it gives on the way.
    std::function<void(RefusedWays&, QDialog&)> typeRefused;
    QString refusal;            // the message, and the start of the question
    QString refused;            // what stays typed
    const char* field;          // the field the planner is put back in; else the refused cell of grid
    const char* grid;
    const char* okButton;       // stores and says why; null when none
    const char* closeButton;    // closes as the frame does; null when none
    std::function<bool(const model::ProjectStore&)> refusedStored;
};

const ModalState kModalStates[] = {
    {"WbsEmptyWidth", "WBS1", [](model::ProjectStore& p) { p.Elements[1].ActualWidth = 7; },
     [](RefusedWays&, QDialog& d) {
         auto* width = d.findChild<QLineEdit*>(QStringLiteral("AThickEdit"));
         QTest::mouseClick(width, Qt::LeftButton);
         keyboard::selectAll(width);
         keyboard::chord(width, Qt::Key_Backspace);
         keyboard::tab(width);
     },
     QStringLiteral("WBS element 1, \"Actual line width\": '' is not a valid integer value"), QString(), "AThickEdit",
     "DGrid", nullptr, "CloseFormTB",
     [](const model::ProjectStore& p) { return p.Elements[1].ActualWidth != 7; }},
    {"ActivityCode1EmptyWidth", "ActivityCode1",
     [](model::ProjectStore& p) {
         ASSERT_TRUE(p.InsertActivityCodeValue(1, 1));
         p.ActivityCodeValues[1][1].PlannedWidth = 7;
     },
     [](RefusedWays&, QDialog& d) {
         auto* width = d.findChild<QLineEdit*>(QStringLiteral("LineEdit"));
         QTest::mouseClick(width, Qt::LeftButton);
         keyboard::selectAll(width);
         keyboard::chord(width, Qt::Key_Backspace);
         keyboard::tab(width);
     },
     QStringLiteral("'' is not a valid integer value"), QString(), "LineEdit", "IGrid", nullptr, "ToolButton10",
     [](const model::ProjectStore& p) { return p.ActivityCodeValues[1][1].PlannedWidth != 7; }},
    {"ActivityCode3ActualWidthTyped", "ActivityCode3",
     [](model::ProjectStore& p) {
         ASSERT_TRUE(p.InsertActivityCodeValue(3, 1));
         p.ActivityCodeValues[3][1].ActualWidth = 4;
     },
     [](RefusedWays&, QDialog& d) {
         auto* width = d.findChild<QLineEdit*>(QStringLiteral("ALineEdit"));
         QTest::mouseClick(width, Qt::LeftButton);
         keyboard::typeOver(width, QStringLiteral("4x"));
     },
     QStringLiteral("'4x' is not a valid integer value"), QStringLiteral("4x"), "ALineEdit", "IGrid", nullptr,
     "ToolButton10", [](const model::ProjectStore& p) { return p.ActivityCodeValues[3][1].ActualWidth != 4; }},
    {"ChgMilestoneRefusedByOk", "ChgMilestones1",
     [](model::ProjectStore& p) {
         model::ChgMilestone m;
         m.Ref = 1;
         m.Position = 250.0;
         (void)p.ChgMilestones.add(m);
     },
     [](RefusedWays& t, QDialog& d) {
         RefusedWays::typeInCell(d, "Grid", calendars::MilestoneTable::PositionCol, 1, QStringLiteral("1.2.3"));
         t.messages->expect(Answer::Ok);
         QTest::mouseClick(d.findChild<QAbstractButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
         QApplication::processEvents();
         t.messages->clear();
     },
     kNotANumber, QStringLiteral("1.2.3"), nullptr, "Grid", "OKBtn", nullptr,
     [](const model::ProjectStore& p) { return p.ChgMilestones[1].Position != 250.0; }},
    {"DateMilestoneTyped", "DateMilestones1",
     [](model::ProjectStore& p) {
         model::DateMilestone m;
         m.Ref = 1;
         m.Position = model::dayNumber(2026, 4, 10);
         (void)p.DateMilestones.add(m);
     },
     [](RefusedWays&, QDialog& d) {
         RefusedWays::typeInCell(d, "Grid", calendars::MilestoneTable::PositionCol, 1, QStringLiteral("31/02/2026"));
     },
     QStringLiteral("Date entry error\nOne or more dates were incorrectly entered"), QStringLiteral("31/02/2026"),
     nullptr, "Grid", "BitBtn1", nullptr,
     [](const model::ProjectStore& p) { return p.DateMilestones[1].Position != model::dayNumber(2026, 4, 10); }},
};

struct ModalWay {
    const char* name;
    std::function<void(QDialog&, const ModalState&)> act;
    std::vector<Answer> answers;
    Outcome outcome;   // Back, Dropped (closed, the value not stored) or Discarded (closed without a word)
};

const auto clickNamed = [](QDialog& d, const char* name) {
    QTest::mouseClick(d.findChild<QAbstractButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    QApplication::processEvents();
};
const auto modalAltF4 = [](QDialog& d, const ModalState&) {
    d.close();
    QApplication::processEvents();
};
// Escape until the window goes: the first may give a cell's value back.
const auto modalEscape = [](QDialog& d, const ModalState&) {
    for (int i = 0; i < 3 && d.isVisible(); ++i) {
        keyboard::escape(&d);
        QApplication::processEvents();
    }
};

const ModalWay kModalWays[] = {
    {"AltF4GoBack", modalAltF4, {Answer::No}, Outcome::Back},
    {"AltF4Drop", modalAltF4, {Answer::Yes}, Outcome::Dropped},
    {"CloseGoBack", [](QDialog& d, const ModalState& s) { clickNamed(d, s.closeButton); }, {Answer::No}, Outcome::Back},
    {"CloseDrop", [](QDialog& d, const ModalState& s) { clickNamed(d, s.closeButton); }, {Answer::Yes},
     Outcome::Dropped},
    {"OK", [](QDialog& d, const ModalState& s) { clickNamed(d, s.okButton); }, {Answer::Ok}, Outcome::Back},
    {"Escape", modalEscape, {}, Outcome::Discarded},
};

struct ModalCase {
    const ModalState* state;
    const ModalWay* way;
};

std::vector<ModalCase> modalCases()
{
    std::vector<ModalCase> all;
    for (const ModalState& s : kModalStates)
        for (const ModalWay& way : kModalWays) {
            const std::string name = way.name;
            if ((name.starts_with("Close") && !s.closeButton) || (name == "OK" && !s.okButton))
                continue;
            all.push_back({&s, &way});
        }
    return all;
}

class ModalWayOut : public RefusedWays, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalWayOut, LeavesTheWindow)
{
    const ModalState& s = *GetParam().state;
    const ModalWay& way = *GetParam().way;
    s.setUp(form->store());
    bool reached = false;
    onModal = [&](QDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        s.typeRefused(*this, d);
        EXPECT_TRUE(d.isVisible());
        for (const Answer a : way.answers)
            messages->expect(a);
        way.act(d, s);
        reached = true;

        const auto& shown = messages->shown();
        EXPECT_EQ(shown.size(), way.answers.size());
        EXPECT_EQ(messages->pendingAnswers(), 0u);
        if (!shown.empty() && !way.answers.empty()) {
            if (way.answers[0] == Answer::Ok) {
                EXPECT_EQ(shown[0].text, s.refusal);
                EXPECT_EQ(shown[0].buttons, platform::Buttons::Ok);
            } else {
                // The one question, with its caption.
                EXPECT_TRUE(shown[0].text.startsWith(s.refusal)) << shown[0].text.toStdString();
                EXPECT_EQ(shown[0].buttons, platform::Buttons::YesNo);
                EXPECT_FALSE(shown[0].caption.isEmpty());
            }
        }
        if (way.outcome != Outcome::Back) {
            EXPECT_FALSE(d.isVisible()) << "the window stayed";
            return d.result();
        }
        EXPECT_TRUE(d.isVisible()) << "the window went";
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr) << "nothing has the keyboard";
        if (focus && s.field) {
            auto* field = d.findChild<QLineEdit*>(QString::fromLatin1(s.field));
            EXPECT_EQ(focus, field) << focus->objectName().toStdString();
            EXPECT_EQ(field->text(), s.refused);
        } else if (focus) {
            // In the refused cell: its editor open on the text, or the table
            // on the cell, where what is typed replaces it.
            platform::StringGrid& g = grid(d, s.grid);
            if (auto* cellEditor = qobject_cast<QLineEdit*>(focus)) {
                EXPECT_TRUE(g.isAncestorOf(cellEditor));
                EXPECT_EQ(cellEditor->text(), s.refused);
            } else {
                EXPECT_EQ(focus, &g) << focus->objectName().toStdString();
                EXPECT_EQ(g.table().cell(g.table().col(), g.table().row()), s.refused);
            }
        }
        EXPECT_FALSE(s.refusedStored(form->store()));
        // Still a way out: Escape, without a word.
        modalEscape(d, s);
        EXPECT_FALSE(d.isVisible()) << "Escape left the window open";
        EXPECT_EQ(messages->shown().size(), way.answers.size());
        return d.result();
    };
    action(s.action)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(reached);
    EXPECT_FALSE(s.refusedStored(form->store()));
}

INSTANTIATE_TEST_SUITE_P(Ways, ModalWayOut, ::testing::ValuesIn(modalCases()),
                         [](const ::testing::TestParamInfo<ModalCase>& info) {
                             return std::string(info.param.state->name) + "_" + info.param.way->name;
                         });

// ---- The main window's range tool bar ----
// One date typed there, refused, gets one answer however a command is
// reached: a menu opened by its key or by a click opens, and every command
// that closes the project asks once to drop it or go back to it.
TEST_F(RefusedWays, ARangeDateTypedGetsOneAnswerFromEveryWayToACommand)
{
    struct Reach {
        const char* name;
        std::function<void(RefusedWays&)> act;
        bool asks;   // else the menu opens, nothing asked
    };
    const auto fileMenu = [](RefusedWays& t) {
        auto* bar = t.form->menuBar();
        return bar->actions().at(0);
    };
    const Reach reaches[] = {
        {"Alt+F", [](RefusedWays& t) { keyboard::chord(t.form, Qt::Key_F, Qt::AltModifier); }, false},
        {"a click on File",
         [fileMenu](RefusedWays& t) {
             QMenuBar* bar = t.form->menuBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu(t)).center());
         },
         false},
        {"Alt+F, C", [](RefusedWays& t) {
             keyboard::chord(t.form, Qt::Key_F, Qt::AltModifier);
             QApplication::processEvents();
             QWidget* menu = QApplication::activePopupWidget();
             ASSERT_NE(menu, nullptr);
             keyboard::chord(menu, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
         }, true},
        {"Close Project", [](RefusedWays& t) { t.action("CloseProject1")->trigger(); }, true},
        {"New", [](RefusedWays& t) { t.action("NewProject1")->trigger(); }, true},
        {"Open", [](RefusedWays& t) {
             t.files->expectCancel();
             t.action("Open1")->trigger();
         }, true},
        {"Exit", [](RefusedWays& t) { t.action("Exit1")->trigger(); }, true},
        {"Alt+F4", [](RefusedWays& t) { t.form->close(); }, true},
    };
    for (const Reach& reach : reaches) {
        SCOPED_TRACE(reach.name);
        restart();
        auto* autobox = form->findChild<QCheckBox*>(QStringLiteral("Autobox"));
        QTest::mouseClick(autobox, Qt::LeftButton);
        auto* picker = form->findChild<platform::DateEdit*>(QStringLiteral("StartDatePicker"));
        ASSERT_TRUE(picker->isEnabled());
        picker->setDisplayFormat(model::shortDateFormat());
        const QDate before = picker->date();
        form->store().Modified = 0;
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        typeDate(*form, "StartDatePicker", QStringLiteral("31/02/2027"));
        messages->clear();
        if (reach.asks)
            messages->expect(Answer::No);   // go back to it
        reach.act(*this);
        QApplication::processEvents();

        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(messages->pendingAnswers(), 0u);
        if (!reach.asks) {
            EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text.toStdString();
            QWidget* menu = QApplication::activePopupWidget();
            EXPECT_NE(menu, nullptr) << "no menu opened";
            if (menu)
                menu->close();
            QApplication::processEvents();
            EXPECT_EQ(picker->text(), QStringLiteral("31/02/2027")) << "the typing went";
            continue;
        }
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->shown()[0].text.startsWith(QStringLiteral("Date entry error")))
            << messages->shown()[0].text.toStdString();
        EXPECT_EQ(messages->shown()[0].buttons, platform::Buttons::YesNo);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == picker || picker->isAncestorOf(focus));
        EXPECT_EQ(picker->text(), QStringLiteral("31/02/2027"));
        EXPECT_EQ(picker->date(), before);
        // Dropped, the command goes on (nothing to save: no second question).
        messages->clear();
        messages->expect(Answer::Yes);
        if (std::string(reach.name) == "Open")
            files->expectCancel();
        if (std::string(reach.name).starts_with("Alt+F, C"))
            action("CloseProject1")->trigger();
        else
            reach.act(*this);
        QApplication::processEvents();
        EXPECT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->pendingAnswers(), 0u);
    }
}

} // namespace

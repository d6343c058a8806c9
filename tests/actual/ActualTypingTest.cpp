// What a planner types in the actual editor reaches the record it was typed
// for, however the typing ends: a tool button, another window, the close
// button or the window's close (Alt+F4, the title bar). Keys typed after a
// row command go into the row it made, Escape never closes the editor, and a
// message box of the editor opens over it.
#include "actual/TActualForm.h"
#include "tests/actual/GivenRows.h"

#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/RollUps.h"
#include "model/Text.h"
#include "model/Reading.h"
#include "platform/DateEdit.h"
#include "platform/MessageBoxes.h"
#include "platform/StoreChange.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"
#include "tests/fakes/ScriptedServices.h"
#include "tests/chart/ProgramDateReading.h"
#include "tests/support/Child.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace actuals;
using Record = model::actual;

struct ActualTyping : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore project;
    std::unique_ptr<TActualForm> form;
    platform::StringGrid* grid = nullptr;

    void SetUp() override
    {
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    void TearDown() override
    {
        form.reset();
        model::setShortDateFormat(QString());
    }
    // "Line 1".."Line 5" in element 1 of two, a record a day from 2 May 2026;
    // record i runs from chainage 100 i, which names it whatever moves it.
    void fill(int records = 5)
    {
        form.reset();
        project = model::ProjectStore();
        ASSERT_TRUE(project.InsertElement(2));
        const double may1 = model::dayNumber(2026, 5, 1);
        for (int i = 1; i <= records; ++i) {
            Record r;
            r.Ref = r.SavedSequence = i;
            r.DateFrom = may1 + i;
            r.DateTo = may1 + i + 2;
            r.ChainageFrom = r.ChainageFrom2 = 100.0 * i;
            r.ChainageTo = r.ChainageTo2 = 100.0 * i + 50;
            model::writeField(r.Description, QStringLiteral("Line %1").arg(i));
            model::ComputeDuration(r);
            model::ComputeLengths(r);
            model::ComputeRates(r);
            ASSERT_NE(project.Actuals.add(r), 0);
        }
        project.NextActualSeq = records;
        model::RollUpActuals(project.Elements.records(), project.Actuals.records());
    }
    void open(platform::Services& services, QWidget* parent = nullptr)
    {
        form = std::make_unique<TActualForm>(project, services, parent);
        form->show();
        QApplication::processEvents();   // the activation a show queues
        QApplication::setActiveWindow(form.get());
        ASSERT_EQ(QApplication::activeWindow(), form.get());
        grid = form->findChild<platform::StringGrid*>(QStringLiteral("AGrid"));
        ASSERT_NE(grid, nullptr);
    }
    void open() { open(scripted.services()); }

    template <class W>
    W* child(const char* name)
    {
        W* w = testsupport::child<W>(*form, QString::fromLatin1(name));
        return w;
    }
    platform::DateEdit* picker(const char* name) { return child<platform::DateEdit>(name); }
    void press(const char* button) { QTest::mouseClick(child<QToolButton>(button), Qt::LeftButton); }
    void clickCell(int col, int row)
    {
        const QModelIndex index = grid->tableModel().index(platform::TextTableModel::modelRow(row),
                                                           grid->tableModel().modelCol(col));
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    // A click into a picker's text, clear of its arrows.
    static void clickText(platform::DateEdit* p)
    {
        auto* text = p->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
    }
    // Where the keyboard's keys go now.
    QWidget* focus() const { return QApplication::focusWidget() ? QApplication::focusWidget() : form.get(); }
    void type(const QString& text) { keyboard::type(focus(), text); }
    // The whole date typed over a picker reached by a click, as a planner replaces it.
    void typeDate(const char* name, const QString& text)
    {
        platform::DateEdit* p = picker(name);
        clickText(p);
        ASSERT_TRUE(p->hasFocus()) << name;
        keyboard::typeOver(p, text);
        ASSERT_TRUE(p->typingWhole()) << name;
    }
    const Record* byChainage(double from) const
    {
        for (const Record& r : std::as_const(project.Actuals).records())
            if (r.ChainageFrom == from)
                return &r;
        return nullptr;
    }
};

double day(int y, int m, int d)
{
    return model::dayNumber(y, m, d);
}

// Typed for row 2 ("Line 2", chainage 200), then ended by a command or a
// close that takes no focus from the field: the value is in row 2 before the
// command runs, and no other record ever takes it.
TEST_F(ActualTyping, WhatIsTypedReachesItsRowBeforeTheNextCommand)
{
    struct Typed {
        const char* name;
        std::function<void(ActualTyping&)> type;
        std::function<bool(const Record&)> holds;   // the record holds the typed value
        QString copied;                             // the text the table shows for it
    };
    const Typed typed[] = {
        {"date from", [](ActualTyping& t) { t.typeDate("DateFromPicker", QStringLiteral("28/04/2026")); },
         [](const Record& r) { return r.DateFrom == day(2026, 4, 28); }, QStringLiteral("28/04/2026")},
        {"date to", [](ActualTyping& t) { t.typeDate("DateToPicker", QStringLiteral("20/05/2026")); },
         [](const Record& r) { return r.DateTo == day(2026, 5, 21); }, QStringLiteral("20/05/2026")},
        {"chainage to field",
         [](ActualTyping& t) {
             auto* field = t.child<QLineEdit>("ChgToEdit");
             QTest::mouseClick(field, Qt::LeftButton);
             keyboard::typeOver(field, QStringLiteral("275"));
         },
         [](const Record& r) { return r.ChainageTo == 275.0; }, QStringLiteral("\"275\"")},
        {"description cell",
         [](ActualTyping& t) {
             t.clickCell(DescriptionCol, 2);
             t.type(QStringLiteral("Kerb Line"));
         },
         [](const Record& r) { return model::readField(r.Description) == QLatin1String("Kerb Line"); },
         QStringLiteral("Kerb Line")},
    };
    struct Ending {
        const char* name;
        std::function<void(ActualTyping&)> act;
        bool kept;       // row 2's record is still there, holding the value
        bool stored;     // the ending stores by itself; otherwise a store follows
    };
    QWidget elsewhere;   // another window of the program
    elsewhere.resize(200, 100);
    elsewhere.show();
    const Ending endings[] = {
        {"Add row", [](ActualTyping& t) { t.press("AddRow"); }, true, true},
        {"Delete", [](ActualTyping& t) { t.press("DeleteRow"); }, false, true},
        {"Move up", [](ActualTyping& t) { t.press("MoveUp"); }, true, true},
        {"Move down", [](ActualTyping& t) { t.press("MoveDown"); }, true, true},
        {"Sort up", [](ActualTyping& t) { t.press("SortUp"); }, true, true},
        {"Sort down", [](ActualTyping& t) { t.press("SortDown"); }, true, true},
        {"Reschedule", [](ActualTyping& t) { t.press("Schedule"); }, true, true},
        {"Copy", [](ActualTyping& t) { t.press("Copy"); }, true, false},
        {"Paste",   // replaces every record: the typed value goes with row 2
         [](ActualTyping& t) {
             t.scripted.clipboard.setText(actualtest::givenRows(QStringLiteral("\t\t\t\t\t\tone\n\t\t\t\t\t\ttwo")));
             t.scripted.messages.answerQuestions = platform::Answer::Yes;   // asked first: the rows replace the actuals
             t.press("Paste");
             t.scripted.messages.answerQuestions.reset();
             if (t.scripted.messages.shown().size() == 1 && t.scripted.messages.shown()[0].caption == QStringLiteral("Paste"))
                 t.scripted.messages.clear();
         },
         false, false},
        {"another window", [&](ActualTyping&) { QTest::mouseClick(&elsewhere, Qt::LeftButton); }, true, false},
        {"Close", [](ActualTyping& t) { t.press("CloseForm"); }, true, true},
        {"Alt+F4", [](ActualTyping& t) { t.form->close(); }, true, true},
    };
    for (const Typed& what : typed) {
        for (const Ending& ending : endings) {
            SCOPED_TRACE(testing::Message() << what.name << ", then " << ending.name);
            fill();
            open();
            clickCell(DescriptionCol, 2);
            what.type(*this);
            scripted.clipboard.setText(QString());
            ending.act(*this);
            if (QString(ending.name) == QLatin1String("Copy")) {
                const QStringList lines = scripted.clipboard.text().split(QLatin1Char('\n'));
                const auto row2 = std::find_if(lines.begin(), lines.end(),
                                               [](const QString& l) { return l.startsWith(QLatin1String("\"2\"\t")); });
                ASSERT_NE(row2, lines.end());
                EXPECT_TRUE(row2->contains(what.copied)) << row2->toStdString();
            }
            if (!ending.stored && form->isVisible()) {
                // The next click and Enter: a value left in its field would land on row 1 now.
                clickCell(DescriptionCol, 1);
                keyboard::returnKey(focus());
            }
            EXPECT_TRUE(scripted.messages.shown().empty());
            const Record* line2 = byChainage(200);
            EXPECT_EQ(line2 != nullptr && what.holds(*line2), ending.kept);
            for (const Record& r : std::as_const(project.Actuals).records())
                if (&r != line2) {
                    EXPECT_FALSE(what.holds(r)) << "record " << r.Ref;
                }
            scripted.messages.clear();
        }
    }
}

// Add puts the cell editor's keys into the row it made; Copy and Paste leave
// them in the row that is current, the one the details pane shows.
TEST_F(ActualTyping, TheKeysAfterARowCommandGoIntoItsRow)
{
    struct Case {
        const char* name;
        int records;
        int clicked;                        // the row the planner was on (0: none)
        std::function<void(ActualTyping&)> command;
        int row;                            // the row the keys must reach
    };
    const Case cases[] = {
        {"Add after row 1", 5, 1, [](ActualTyping& t) { t.press("AddRow"); }, 2},
        {"Add after the last row", 5, 5, [](ActualTyping& t) { t.press("AddRow"); }, 6},
        {"Add to an empty table", 0, 0, [](ActualTyping& t) { t.press("AddRow"); }, 1},
        {"Copy", 5, 3, [](ActualTyping& t) { t.press("Copy"); }, 3},
        {"Paste", 5, 2,
         [](ActualTyping& t) {
             t.scripted.clipboard.setText(   // whole rows
                 actualtest::givenRows(QStringLiteral("\t\t\t\t\t\tone\n\t\t\t\t\t\ttwo\n\t\t\t\t\t\tthree")));
             t.scripted.messages.answerQuestions = platform::Answer::Yes;   // asked first: the rows replace the actuals
             t.press("Paste");
             t.scripted.messages.answerQuestions.reset();
             if (t.scripted.messages.shown().size() == 1 && t.scripted.messages.shown()[0].caption == QStringLiteral("Paste"))
                 t.scripted.messages.clear();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.records);
        open();
        if (c.clicked > 0)
            clickCell(WbsCol, c.clicked);
        c.command(*this);
        type(QStringLiteral("2\n"));   // WBS 2, then Enter stores
        EXPECT_TRUE(scripted.messages.shown().empty());
        const platform::TextTable& table = form->logic().table();
        const int ref = form->logic().refOfRow(c.row);
        ASSERT_GE(ref, 1);
        EXPECT_EQ(project.Actuals[ref].ElementRef, 2);
        for (int p = 1; p <= project.ActualCount(); ++p)
            if (p != ref) {
                EXPECT_EQ(project.Actuals[p].ElementRef, 1) << "record " << p;
            }
        EXPECT_EQ(table.row(), c.row);
        scripted.messages.clear();
    }
}

// Escape gives up the edit where one is open and does nothing more: the
// editor stays open, with what it held before the edit.
TEST_F(ActualTyping, EscapeCancelsAnEditAndNeverClosesTheEditor)
{
    struct Case {
        const char* name;
        std::function<void(ActualTyping&)> before;
        int escapes;
    };
    const Case cases[] = {
        {"the grid, nothing edited", [](ActualTyping& t) { t.clickCell(DescriptionCol, 2); }, 1},
        {"a cell being typed, twice",
         [](ActualTyping& t) {
             t.clickCell(DescriptionCol, 2);
             t.type(QStringLiteral("Kerb"));
         },
         2},
        {"a number cell being typed, three times",
         [](ActualTyping& t) {
             t.clickCell(ChgToCol, 2);
             t.type(QStringLiteral("999"));
         },
         3},
        {"a date picker", [](ActualTyping& t) { clickText(t.picker("DateFromPicker")); }, 1},
        {"a date typed whole, twice",
         [](ActualTyping& t) { t.typeDate("DateToPicker", QStringLiteral("20/05/2026")); }, 2},
        {"the description field",
         [](ActualTyping& t) {
             t.clickCell(DescriptionCol, 2);
             QTest::mouseClick(t.child<QLineEdit>("DescriptionEdit"), Qt::LeftButton);
             t.type(QStringLiteral("x"));
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        open();
        c.before(*this);
        for (int i = 0; i < c.escapes; ++i) {
            keyboard::escape(focus());
            EXPECT_TRUE(form->isVisible()) << "Escape " << i + 1;
        }
        // What the editor holds now is what the close button stores.
        press("CloseForm");
        EXPECT_FALSE(form->isVisible());
        const Record* line2 = byChainage(200);
        ASSERT_NE(line2, nullptr);
        EXPECT_EQ(model::readField(line2->Description),
                  QString(c.name) == QLatin1String("the description field") ? QStringLiteral("Line 2x")
                                                                              : QStringLiteral("Line 2"));
        EXPECT_EQ(line2->ChainageTo, 250.0);
        EXPECT_EQ(line2->DateTo, day(2026, 5, 5));
        EXPECT_TRUE(scripted.messages.shown().empty());
    }
}

// A value the store refuses ("Chainage to" 12.3.4 in row 2) is refused once
// as its typing ends (Tab), the planner kept in the cell, and always leaves a
// way out. Escape gives the record's value back; a close asks once, to drop
// the value (the rest stored) or go back to it; another window's command
// (File > Save) stops with the store's message and puts the planner in the
// cell, as going back does: its editor open on what was typed.
TEST_F(ActualTyping, ARefusedValueLeavesAWayOut)
{
    using platform::Answer;
    const QString refusal = QStringLiteral("Task 2: the \"Chainage to\" cell is not valid. Nothing was stored.");
    const auto closeButton = [](ActualTyping& t) { t.press("CloseForm"); };
    const auto altF4 = [](ActualTyping& t) { t.form->close(); };
    struct Case {
        const char* name;
        std::function<void(ActualTyping&)> leave;
        std::vector<Answer> answers;
        bool closes;   // else back in the cell, nothing stored
    };
    const Case cases[] = {
        {"Escape, then Close",
         [](ActualTyping& t) {
             t.clickCell(ChgToCol, 2);
             keyboard::escape(t.focus());
             EXPECT_TRUE(t.form->isVisible()) << "Escape closed the editor";
             EXPECT_TRUE(t.scripted.messages.shown().empty());
             t.press("CloseForm");
         },
         {}, true},
        {"Close, dropped", closeButton, {Answer::Yes}, true},
        {"Alt+F4, dropped", altF4, {Answer::Yes}, true},
        {"Close, gone back", closeButton, {Answer::No}, false},
        {"Alt+F4, gone back", altF4, {Answer::No}, false},
        {"another window's command",
         [](ActualTyping& t) {
             bool ran = false;
             EXPECT_FALSE(platform::changeStore(t.scripted.editors, [&] { ran = true; }));
             EXPECT_FALSE(ran);
         },
         {Answer::Ok}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        open();
        clickCell(DescriptionCol, 3);
        type(QStringLiteral("Kerb"));
        clickCell(ChgToCol, 2);
        scripted.messages.expect(Answer::Ok);
        type(QStringLiteral("12.3.4\t"));
        ASSERT_EQ(scripted.messages.shown().size(), 1u) << "the Tab did not judge the cell once";
        EXPECT_TRUE(scripted.messages.shown()[0].text.startsWith(refusal));
        EXPECT_EQ(form->logic().table().col(), ChgToCol) << "the refusal moved the planner on";
        scripted.messages.clear();
        for (const Answer a : c.answers)
            scripted.messages.expect(a);
        c.leave(*this);
        QApplication::processEvents();

        const auto& shown = scripted.messages.shown();
        ASSERT_EQ(shown.size(), c.answers.size());
        if (!shown.empty()) {
            EXPECT_TRUE(shown[0].text.startsWith(refusal)) << shown[0].text.toStdString();
        }
        EXPECT_EQ(byChainage(200)->ChainageTo, 250.0);
        if (c.closes) {
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(model::readField(byChainage(300)->Description), QStringLiteral("Kerb"));
        } else {
            ASSERT_TRUE(form->isVisible());
            EXPECT_EQ(form->logic().table().col(), ChgToCol);
            EXPECT_EQ(form->logic().table().row(), 2);
            auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(cellEditor, nullptr) << "no cell editor has the keyboard";
            EXPECT_TRUE(grid->isAncestorOf(cellEditor));
            EXPECT_EQ(cellEditor->text(), QStringLiteral("12.3.4"));
            // Corrected, the close goes through.
            keyboard::typeOver(focus(), QStringLiteral("275"));
            press("CloseForm");
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(byChainage(200)->ChainageTo, 275.0);
        }
        scripted.messages.clear();
    }
}

// The editor stays above the main window, so a box parented to the main
// window opened under it: "Date entry error" left the program looking frozen.
TEST_F(ActualTyping, ADateEntryErrorOpensOverTheEditor)
{
    fill();
    QWidget main;   // the main window, whose services the editor is handed
    main.show();
    platform::QtMessageBoxes boxes(&main);
    platform::Services services{boxes,
                                scripted.fileDialogs,
                                scripted.dialogs,
                                scripted.clipboard,
                                scripted.printer,
                                scripted.fonts,
                                scripted.colours,
                                scripted.editors};
    open(services, &main);
    clickCell(DescriptionCol, 2);
    typeDate("DateFromPicker", QStringLiteral("31/02/2026"));
    struct Seen {
        QString text;
        QWidget* parent = nullptr;
        bool onTop = false;
    };
    std::optional<Seen> seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = Seen{box->text(), box->parentWidget(), box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
        box->button(QMessageBox::Ok)->click();
    });
    keyboard::returnKey(focus());
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->text, model::dateRefusal());
    EXPECT_EQ(seen->parent, form.get());
    EXPECT_TRUE(seen->onTop);
    EXPECT_EQ(byChainage(200)->DateFrom, day(2026, 5, 3));   // the date stays as it was
    form.reset();   // before the services it was handed
}

} // namespace

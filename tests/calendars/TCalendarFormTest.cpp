/*
 * Google Test checks of the calendar list dialog TCalendarForm, driven through its buttons by
 * object name while the fixture's scripted services answer every message box, file dialog and
 * sub-dialog. The CalendarList fixture fills a ProjectStore with calendars, builds the form over
 * it and finds its grid, so each test reads back both the store and the grid rows. Answers are
 * queued on scripted before the click that consumes them, and the recorded boxes and dialogs are
 * checked afterwards. The tests cover add, edit, delete, copy, import and export, the 99-calendar
 * ceiling, repair of damaged files, and when the form reports the project as modified.
 */
#include "tests/support/FileFailure.h"
#include "tests/support/QtPrint.h"

#include "calendars/TCalendarDetailForm.h"
#include "calendars/TCalendarForm.h"
#include "calendars/TCalendarImportForm.h"
#include "calendars/TCopyCalendarDialog.h"
#include "files/CalendarFile.h"
#include "files/ProjectFile.h"
#include "files/RepairReport.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/FileDialogs.h"
#include "tests/calendars/CalendarTestSupport.h"
#include "tests/files/CalendarSoundness.h"
#include "tests/files/FileSizeLimit.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cstring>
#include <limits>
#include <utility>

namespace {

using calendartest::click;
using calendartest::rows;

// A project of `count` calendars named "cal 2" onwards, with a planned
// task, an element and a layout on each calendar.
struct CalendarList : calendartest::DayMonthYear {
    // Store the form edits; build adds calendars here before the form exists, and tests read it
    // back directly to check what the form stored.
    model::ProjectStore project;
    // Empty until build runs, so every test calls build before touching the form.
    std::unique_ptr<TCalendarForm> form;
    // Found by its object name "CGrid" and owned by the form; the assertion in build stops a test
    // whose form lacks that grid.
    platform::StringGrid* grid = nullptr;
    // Temporary folder for the calendar files written and exported by the tests, removed with the
    // fixture.
    QTemporaryDir dir;

    // The count is the total, the default calendar included: build(3) adds "cal 2" and "cal 3"
    // beside calendar 1, giving the three rows the first test expects.
    void build(int count)
    {
        for (int k = 2; k <= count; ++k) {
            model::Calendar c;
            model::writeField(c.Name, QStringLiteral("cal %1").arg(k));
            ASSERT_NE(project.Calendars.add(c), 0);
        }
        // Made after the loop, so the grid lists every calendar already in the store.
        form = std::make_unique<TCalendarForm>(project, scripted.services());
        grid = form->findChild<platform::StringGrid*>(QStringLiteral("CGrid"));
        ASSERT_NE(grid, nullptr);
        form->show();
    }
    platform::TextTable& table() const { return grid->table(); }
    // Each row joins columns 0 and 1 with a bar, as in "2|cal 2", the Ref and Name headings.
    std::vector<std::string> names() const { return rows(table(), 0, 1); }
    // Every message box shown so far, in order, with its text, caption, buttons and icon; tests
    // index or take the back of it.
    const platform::Recorded<platform::MessageBoxCall>& shown() const { return scripted.messages.shown(); }

    // Sub-dialogs are answered by a function that drives the real dialog.
    template <class Dialog>
    void answerWith(std::function<int(Dialog&)> drive)
    {
        // The cast guards against the form opening some other dialog: the mismatch is recorded as
        // a failure and the dialog is rejected so the form carries on. The dialog is shown before
        // drive so typing and focus reach real widgets, and drive's return value becomes the
        // dialog's result.
        scripted.dialogs.setAnswer([drive](QDialog& d) {
            auto* dialog = qobject_cast<Dialog*>(&d);
            if (!dialog) {
                ADD_FAILURE() << "unexpected dialog " << d.metaObject()->className();
                return static_cast<int>(QDialog::Rejected);
            }
            dialog->show();
            return drive(*dialog);
        });
    }

    // Writes `calendars` calendars named "imported 1" onwards into the temporary folder and
    // returns the path; a false result from the export is taken as success, as the other export
    // checks also assume.
    QString writeCalendarFile(const QString& fileName, int calendars)
    {
        std::vector<model::Calendar> list(static_cast<std::size_t>(calendars));
        for (int k = 0; k < calendars; ++k)
            model::writeField(list[static_cast<std::size_t>(k)].Name, QStringLiteral("imported %1").arg(k + 1));
        const QString path = dir.filePath(fileName);
        EXPECT_FALSE(files::exportCalendarFile(path, list));
        return path;
    }
};

// Row 1, the default calendar, is current at opening, and BitBtn1 (OK) marks the project modified
// even though nothing was edited.
TEST_F(CalendarList, ListsEveryCalendarWithRowOneCurrent)
{
    build(3);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Calendars"));
    EXPECT_EQ(table().heading(0), QStringLiteral("Ref"));
    EXPECT_EQ(table().heading(1), QStringLiteral("Name"));
    EXPECT_EQ(names(), (std::vector<std::string>{"1|Default 5 day week no holidays", "2|cal 2", "3|cal 3"}));
    EXPECT_EQ(table().row(), 1);
    click(*form, "BitBtn1");
    EXPECT_TRUE(form->changes().modified);   // OK marks the project, as it always did
}

// With 98 calendars one add fits, making 99; the next add is refused with a message and the count
// stays at 99.
TEST_F(CalendarList, AddOpensTheDetailsUpToNinetyEightCalendars)
{
    build(98);
    answerWith<TCalendarDetailForm>([](TCalendarDetailForm& detail) {
        detail.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("New one"));
        click(detail, "BitBtn1");
        return detail.result();
    });
    click(*form, "NewBtn");
    ASSERT_EQ(project.CalendarCount(), 99);
    EXPECT_EQ(names().back(), "99|New one");
    EXPECT_TRUE(form->changes().modified);

    // Empties the dialog answer, since the refused add is expected to end at the message box.
    scripted.dialogs.setAnswer({});
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "NewBtn");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QStringLiteral("No more calendars allowed"));
    EXPECT_EQ(shown()[0].caption, QStringLiteral("Max number of calendars reached"));
    EXPECT_EQ(project.CalendarCount(), 99);
}

// The name a new calendar starts from is typed over: a name typed at once
// replaces it, wherever the keyboard sits at the opening's end.
TEST_F(CalendarList, ANameTypedAtOnceIntoAddReplacesTheDefaultName)
{
    // The default name must be wholly selected when the name box takes focus, so the typed keys
    // replace it instead of adding to it; the window is activated so the focus and key clicks take
    // effect.
    build(2);
    answerWith<TCalendarDetailForm>([](TCalendarDetailForm& detail) {
        QApplication::setActiveWindow(&detail);
        auto* name = detail.findChild<QLineEdit*>(QStringLiteral("name"));
        name->setFocus();
        EXPECT_EQ(name->selectedText(), name->text());
        QTest::keyClicks(name, QStringLiteral("Night shift"));
        click(detail, "BitBtn1");
        return detail.result();
    });
    click(*form, "NewBtn");
    ASSERT_EQ(project.CalendarCount(), 3);
    EXPECT_EQ(names().back(), "3|Night shift");
}

// Row 1 is current at opening, so both buttons act on the default calendar and are refused, each
// with one box; nothing changes and the project stays unmodified.
TEST_F(CalendarList, TheDefaultCalendarCanBeNeitherEditedNorDeleted)
{
    build(3);
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "EditBtn");
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "DeleteBtn");
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].text, QStringLiteral("You cannot edit the default calendar"));
    EXPECT_EQ(shown()[0].buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(shown()[1].text, QStringLiteral("You cannot delete the default calendar"));
    EXPECT_EQ(shown()[1].caption, QStringLiteral("Warning"));
    EXPECT_EQ(project.CalendarCount(), 3);
    EXPECT_EQ(table().row(), 1);
    EXPECT_FALSE(form->changes().modified);
}

// setCurrentCell takes column then row: (1, 3) selects calendar 3, which the detail form receives
// as its index, and that row stays current after the edit.
TEST_F(CalendarList, EditOpensTheCurrentCalendar)
{
    build(3);
    ASSERT_TRUE(grid->setCurrentCell(1, 3));
    answerWith<TCalendarDetailForm>([](TCalendarDetailForm& detail) {
        EXPECT_EQ(detail.calendarIndex(), 3);
        detail.findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("Renamed"));
        click(detail, "BitBtn1");
        return detail.result();
    });
    click(*form, "EditBtn");
    EXPECT_EQ(names()[2], "3|Renamed");
    EXPECT_EQ(table().row(), 3);
}

// Deleting calendar 3 of 5 shifts the later ones down: the task on calendar 5 moves to 4 and the
// element defaulting to 4 moves to 3, while row 2, the one above, becomes current. A delete is a
// change even when the dialog is then closed by reject.
TEST_F(CalendarList, DeletingThreeOfFiveRenumbersAndMakesRowTwoCurrent)
{
    build(5);
    model::planned task;
    task.CalendarNumber = 5;
    ASSERT_EQ(project.Planned.add(task), 1);
    project.Elements[1].DefaultCalendar = 4;
    ASSERT_TRUE(grid->setCurrentCell(1, 3));
    scripted.messages.expect(platform::Answer::Yes);
    click(*form, "DeleteBtn");
    EXPECT_EQ(shown()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(shown()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(names(), (std::vector<std::string>{"1|Default 5 day week no holidays", "2|cal 2", "3|cal 4", "4|cal 5"}));
    EXPECT_EQ(table().row(), 2);
    EXPECT_EQ(project.Planned[1].CalendarNumber, 4);
    EXPECT_EQ(project.Elements[1].DefaultCalendar, 3);
    // Closed by its frame, the dialog still reports the change.
    form->reject();
    EXPECT_TRUE(form->changes().modified);
}

// Answering No to the warning leaves the store and the modified flag as they were.
TEST_F(CalendarList, DeleteAnsweredNoChangesNothing)
{
    build(5);
    ASSERT_TRUE(grid->setCurrentCell(1, 5));
    scripted.messages.expect(platform::Answer::No);
    click(*form, "DeleteBtn");
    EXPECT_EQ(project.CalendarCount(), 5);
    EXPECT_EQ(table().row(), 4);
    EXPECT_FALSE(form->changes().modified);
}

// Copy starts from the current row, here the default calendar, whose name the dialog shows as the
// source; the copy keeps its week of five days, is appended as calendar 4 and becomes current.
// BitBtn2 cancels, adding nothing.
TEST_F(CalendarList, CopyAppendsTheCurrentCalendarUnderANewName)
{
    build(3);
    answerWith<TCopyCalendarDialog>([](TCopyCalendarDialog& copy) {
        EXPECT_EQ(copy.findChild<QLineEdit*>(QStringLiteral("CopyEdit"))->text(),
                  QStringLiteral("Default 5 day week no holidays"));
        QTest::keyClicks(copy.findChild<QLineEdit*>(QStringLiteral("NameEdit")), QStringLiteral("Site"));
        click(copy, "BitBtn1");
        return copy.result();
    });
    click(*form, "CopyBtn");
    ASSERT_EQ(project.CalendarCount(), 4);
    EXPECT_EQ(names().back(), "4|Site");
    EXPECT_EQ(project.Calendars[4].Week.Count, 5);
    EXPECT_EQ(table().row(), 4);

    // Cancelled: nothing.
    answerWith<TCopyCalendarDialog>([](TCopyCalendarDialog& copy) {
        click(copy, "BitBtn2");
        return copy.result();
    });
    click(*form, "CopyBtn");
    EXPECT_EQ(project.CalendarCount(), 4);
}

// At 99 calendars copy is refused with the same message as add, before any copy dialog opens.
TEST_F(CalendarList, CopyStopsAtNinetyNineCalendars)
{
    build(99);
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "CopyBtn");
    EXPECT_EQ(shown().back().text, QStringLiteral("No more calendars allowed"));
    EXPECT_EQ(project.CalendarCount(), 99);
}

// The three calendars in the file are offered in order; AllBtn appends all of them (2 + 3 = 5) and
// OneBtn only the selected row, here "imported 2", as calendar 6.
TEST_F(CalendarList, ImportAllOrTheSelectedCalendar)
{
    build(2);
    const QString path = writeCalendarFile(QStringLiteral("site.lvc"), 3);   // lower case accepted

    scripted.fileDialogs.expectPath(path);
    answerWith<TCalendarImportForm>([](TCalendarImportForm& import) {
        auto* list = import.findChild<platform::StringGrid*>(QStringLiteral("Grid"));
        EXPECT_EQ(rows(list->table(), 0, 1), (std::vector<std::string>{"1|imported 1", "2|imported 2", "3|imported 3"}));
        click(import, "AllBtn");
        return import.result();
    });
    click(*form, "ImportBtn");
    EXPECT_EQ(scripted.fileDialogs.shown().back().options.filter, QStringLiteral("Calendar files|*.LVC *.lvc"));
    EXPECT_EQ(project.CalendarCount(), 5);
    EXPECT_EQ(names().back(), "5|imported 3");

    scripted.fileDialogs.expectPath(path);
    answerWith<TCalendarImportForm>([](TCalendarImportForm& import) {
        auto* list = import.findChild<platform::StringGrid*>(QStringLiteral("Grid"));
        EXPECT_TRUE(list->setCurrentCell(1, 2));
        click(import, "OneBtn");
        return import.result();
    });
    click(*form, "ImportBtn");
    EXPECT_EQ(names().back(), "6|imported 2");
    EXPECT_TRUE(form->changes().modified);
}

// Linux file dialogs match names case-sensitively: both dialogs list a
// calendar file whichever case its extension has.
TEST_F(CalendarList, FileDialogsListBothCasesOfTheExtension)
{
    // BitBtn2 opens the export dialog and ImportBtn the import dialog, so dialogs[0] is export's
    // and dialogs[1] import's; the import form is dismissed at once.
    build(2);
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("site.lvc")));
    click(*form, "BitBtn2");
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("site.lvc")));
    answerWith<TCalendarImportForm>([](TCalendarImportForm& import) { return import.result(); });
    click(*form, "ImportBtn");

    const auto& dialogs = scripted.fileDialogs.shown();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].options.filter, QStringLiteral("Calendar files (*.LVC *.lvc)|*.LVC *.lvc"));
    for (const auto& dialog : dialogs) {
        const QStringList filters = platform::nameFilters(dialog.options.filter);
        ASSERT_EQ(filters.size(), 1);
        // The patterns are what lies between the parentheses: "Calendar files (*.LVC *.lvc)" gives
        // "*.LVC *.lvc", which split on spaces yields one wildcard per case.
        const QString patterns = filters[0].section(QLatin1Char('('), 1).chopped(1);
        for (const QString& name : {QStringLiteral("site.LVC"), QStringLiteral("site.lvc")}) {
            bool listed = false;
            for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                listed = listed
                    || QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(name).hasMatch();
            EXPECT_TRUE(listed) << dialog.options.title.toStdString() << " " << name.toStdString();
        }
    }
}

// 98 + 2 would pass 99, so the whole import is refused with the usual message: nothing is added,
// not even the one that would fit.
TEST_F(CalendarList, AllCalendarsPastNinetyNineSaysWhy)
{
    build(98);
    scripted.fileDialogs.expectPath(writeCalendarFile(QStringLiteral("two.LVC"), 2));
    answerWith<TCalendarImportForm>([](TCalendarImportForm& import) {
        click(import, "AllBtn");
        return import.result();
    });
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "ImportBtn");
    EXPECT_EQ(shown().back().text, QStringLiteral("No more calendars allowed"));
    EXPECT_EQ(project.CalendarCount(), 98);
    EXPECT_FALSE(form->changes().modified);
}

// One calendar is already in ImportedCalendars; each refused import below must leave it there, as
// the final count of 1 checks.
TEST_F(CalendarList, ImportRefusesOtherFilesAndKeepsTheLastImport)
{
    build(2);
    (void)project.ImportedCalendars.add(model::Calendar());

    QFile damaged(dir.filePath(QStringLiteral("bad.LVC")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A file holding only a calendar count of 101, written in the machine's byte order, which the
    // reader rejects as outside 0 to 99 at byte 0.
    const std::int32_t count = 101;
    damaged.write(reinterpret_cast<const char*>(&count), sizeof count);
    damaged.close();

    // A FIFO is refused at once rather than waited on.
    const QString fifo = dir.filePath(QStringLiteral("pipe.LVC"));
    // Created with owner read and write; the import must report it as not a regular file instead
    // of blocking on the open.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Each box says its sentence, then the file and why, under a caption.
    struct Case {
        QString path;
        const char* message;
        const char* reason;
    };
    // Each case feeds one path through the file dialog and expects one Ok box whose text
    // fileFailure composes from the sentence, the path and the reason, under the caption "Error".
    for (const Case& c :
         {Case{dir.filePath(QStringLiteral("plan.LV8")), "Invalid file type", "not a calendar file (.LVC)"},
          Case{damaged.fileName(), "Not a valid calendar file", "calendar count 101 at byte 0 is outside 0 to 99"},
          Case{dir.filePath(QStringLiteral("absent.LVC")), "Could not open calendar file", "No such file or directory"},
          Case{fifo, "Could not open calendar file", "not a regular file"}}) {
        scripted.fileDialogs.expectPath(c.path);
        scripted.messages.expect(platform::Answer::Ok);
        click(*form, "ImportBtn");
        EXPECT_EQ(shown().back().text,
                  fileFailure(QString::fromLatin1(c.message), c.path, QString::fromLatin1(c.reason)));
        EXPECT_EQ(shown().back().caption, QStringLiteral("Error")) << c.message;
    }
    EXPECT_EQ(project.CalendarCount(), 2);
    EXPECT_EQ(project.ImportedCalendars.count(), 1);
    EXPECT_FALSE(form->changes().modified);
}

// A damaged calendar file is imported as the project reader would read its
// calendars, and says once, in that reader's words, what it repaired, before
// the planner chooses what to import. What is stored then holds no value the
// project reader would repair: saved and opened again, it needs none.
TEST_F(CalendarList, ImportOfADamagedFileSaysWhatItRepairedAndStoresNoUnsafeValue)
{
    // Five calendars are each damaged in one way, exported as they are, then imported whole; the
    // checks below trace each damage to its repair.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    build(2);
    std::vector<model::Calendar> file(5);
    for (int k = 0; k < 5; ++k)
        model::writeField(file[static_cast<std::size_t>(k)].Name, QStringLiteral("imported %1").arg(k + 1));
    (void)file[0].AddNonWorkRange(45000.0, 45001.0);
    // The count claims 500 ranges where one was added; the store keeps 99 after import.
    file[0].RangeCount = 500;
    // A negative count becomes 0 after import.
    file[1].RangeCount = -3;
    // A name filled to the end of its field with no terminator; it comes back as 39 'L'
    // characters.
    std::memset(file[2].Name, 'L', sizeof file[2].Name);
    // Of these four ranges the NaN one is removed, the three infinite or huge dates are clamped to
    // FirstDayNumber or LastDayNumber, and the remaining three move down to Ranges[1] to
    // Ranges[3].
    for (const auto& [from, to] : {std::pair{45000.0, kNaN}, std::pair{45100.0, kInf}, std::pair{-kInf, 45200.0},
                                   std::pair{45300.0, 1e300}})
        (void)file[3].AddNonWorkRange(from, to);
    // Weekday values other than 0 and 1 become 1 (working), and the day count outside 0 to 7 is
    // counted again from the weekdays, giving 6.
    file[4].Week.Tuesday = 7;
    file[4].Week.Sunday = -1;
    file[4].WorkingDaysPerWeek = 99999;
    const QString path = dir.filePath(QStringLiteral("damaged.LVC"));
    ASSERT_FALSE(files::exportCalendarFile(path, file));

    scripted.fileDialogs.expectPath(path);
    scripted.messages.expect(platform::Answer::Ok);
    // Counts the boxes shown when the import form opens: 1 shows the repair warning came before
    // the choice, and only once.
    std::size_t shownAtChoice = 0;
    answerWith<TCalendarImportForm>([&](TCalendarImportForm& import) {
        shownAtChoice = shown().size();
        auto* list = import.findChild<platform::StringGrid*>(QStringLiteral("Grid"));
        EXPECT_EQ(rows(list->table(), 0, 1)[2], "3|" + std::string(39, 'L'));
        click(import, "AllBtn");
        return import.result();
    });
    click(*form, "ImportBtn");

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shownAtChoice, 1u);
    EXPECT_EQ(shown()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(shown()[0].icon, platform::Icon::Warning);
    EXPECT_EQ(shown()[0].text,
              QStringLiteral("The file needed repairs before it could be used safely:\n"
                             "Counts beyond their lists, reduced to fit: 2 (calendar 1, calendar 2)\n"
                             "Texts without an end, cut to fit their field: 1 (calendar 3)\n"
                             "Non-working ranges with a date that is not a number, removed: 1 (calendar 4)\n"
                             "Dates beyond the years 1 to 9999, brought to the nearest day within them: 3 "
                             "(calendar 4)\n"
                             "Weekdays marked neither working (1) nor not working (0), set to working: 2 "
                             "(calendar 5)\n"
                             "Working days per week outside 0 to 7, counted again from the weekdays: 1 "
                             "(calendar 5)\n"
                             "Save the project to keep the repaired values."));

    // Two existing calendars plus five imported give 7, in file order: file[0] lands at
    // Calendars[3] and file[4] at Calendars[7].
    ASSERT_EQ(project.CalendarCount(), 7);
    EXPECT_EQ(names().back(), "7|imported 5");
    EXPECT_EQ(project.Calendars[3].RangeCount, 99);
    EXPECT_EQ(project.Calendars[4].RangeCount, 0);
    EXPECT_EQ(model::readField(project.Calendars[5].Name), QString(39, QLatin1Char('L')));
    const model::Calendar& dates = project.Calendars[6];
    ASSERT_EQ(dates.RangeCount, 3);
    EXPECT_EQ(dates.Ranges[1].From, 45100.0);
    EXPECT_EQ(dates.Ranges[1].To, model::LastDayNumber);
    EXPECT_EQ(dates.Ranges[2].From, model::FirstDayNumber);
    EXPECT_EQ(dates.Ranges[3].To, model::LastDayNumber);
    const model::Calendar& week = project.Calendars[7];
    EXPECT_EQ(week.Week.Tuesday, 1);
    EXPECT_EQ(week.Week.Sunday, 1);
    EXPECT_EQ(week.WorkingDaysPerWeek, 6);
    // An empty result means the soundness check finds no problem in any stored calendar.
    EXPECT_EQ(fixtures::calendarsProblem(project.Calendars.records()), QString());

    // The whole store, saved and opened again, needs no repair.
    QByteArray saved;
    // The project is written into memory and read back from the same buffer, reopened read only.
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    ASSERT_FALSE(files::writeProject(project, out));
    out.close();
    out.open(QIODevice::ReadOnly);
    model::ProjectStore back;
    back.ClearProject();
    files::RepairReport again;
    ASSERT_FALSE(files::readProject(out, QStringLiteral("again.LV8"), back, {}, &again));
    // An empty repair report means the reader changed nothing; its summary is printed if it did.
    EXPECT_TRUE(again.empty()) << again.summary().toStdString();
    ASSERT_EQ(back.CalendarCount(), 7);
    // Comparing the raw bytes of the whole record requires every field, the clamped dates
    // included, to come back exactly as stored.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&back.Calendars[6]), sizeof(model::Calendar)),
              QByteArray(reinterpret_cast<const char*>(&dates), sizeof(model::Calendar)));
}

// Export of three calendars writes a file of 5044 bytes; calendar 1 is left out. A path into a
// missing folder fails with a box naming the path and the system's reason, and export never marks
// the project modified.
TEST_F(CalendarList, ExportWritesEveryCalendarButTheFirst)
{
    build(3);
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("site")));
    click(*form, "BitBtn2");
    QFile file(dir.filePath(QStringLiteral("site.LVC")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 5044);

    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("no/such/folder/site.LVC")));
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "BitBtn2");
    EXPECT_EQ(shown().back().text,
              fileFailure(QStringLiteral("The file could not be saved."),
                          dir.filePath(QStringLiteral("no/such/folder/site.LVC")),
                          QStringLiteral("No such file or directory")));
    EXPECT_FALSE(form->changes().modified);
}

// Export proposes the calendars' file beside the project, named after it;
// a project never saved gets the bare name in the dialog's own folder, and
// one with no name at all nothing to type over.
TEST_F(CalendarList, ExportProposesAFileBesideTheProject)
{
    // Each case sets the project's title and file name, opens export, cancels it and checks the
    // proposed name and folder. The title is used when present, otherwise the file's base name; a
    // slash becomes a dash; with no file the folder is left empty.
    build(3);
    const struct {
        const char* title;
        const char* file;
        const char* proposed;
        bool inFolder;
    } cases[] = {
        {"Bypass", "project.LV8", "Bypass calendars.LVC", true},
        {"", "Ring road.LV8", "Ring road calendars.LVC", true},
        {"A1/M6 link", "", "A1-M6 link calendars.LVC", false},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        model::writeField(project.Project.Name, QString::fromLatin1(c.title));
        // An empty file name stands for a project never saved.
        project.FileName = *c.file ? dir.filePath(QString::fromLatin1(c.file)) : QString();
        scripted.fileDialogs.clear();
        scripted.fileDialogs.expectCancel();
        click(*form, "BitBtn2");
        ASSERT_EQ(scripted.fileDialogs.shown().size(), 1u);
        const platform::FileDialogOptions& options = scripted.fileDialogs.shown()[0].options;
        const QString name = QString::fromLatin1(c.proposed);
        EXPECT_EQ(options.fileName, c.inFolder ? dir.filePath(name) : name);
        EXPECT_EQ(options.directory, c.inFolder ? QDir(dir.path()).absolutePath() : QString());
    }
}

// The export typed as the open project's own name, another project's or an
// earlier export's: a project is refused with a message naming it, the
// others asked about with No the default; the dialog comes back on the
// name, and no file of the folder changes. A dotted name gets .LVC, so the
// import reads it back.
TEST_F(CalendarList, ExportReplacesNoFileUnaskedAndNeverTheOpenProject)
{
    // The folder holds the open project, another project and an earlier export; snapshots taken
    // before and after each attempt must match in names and bytes.
    build(3);
    project.FileName = dir.filePath(QStringLiteral("project.LV8"));
    // Writes the given bytes to a file of that name in the temporary folder.
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put("project.LV8", "the open project");
    put("other.LV8", "another project");
    put("site.LVC", "an earlier export");
    const auto folder = [&] {
        std::vector<std::pair<QString, QByteArray>> all;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            all.emplace_back(name, f.readAll());
        }
        return all;
    };
    const auto before = folder();
    // "site" has no extension, so it lands on the existing site.LVC and is asked about like that
    // name typed in full.
    for (const char* name : {"project.LV8", "other.LV8", "site", "site.LVC"}) {
        SCOPED_TRACE(name);
        scripted.messages.clear();
        scripted.fileDialogs.clear();
        scripted.fileDialogs.expectPath(dir.filePath(QString::fromLatin1(name)));
        scripted.fileDialogs.expectCancel();
        const bool aProject = QString::fromLatin1(name).endsWith(QStringLiteral(".LV8"));
        // A project file gets only an Ok box, while any other existing file gets a replace
        // question, answered No; either way the file dialog opens again and the queued cancel ends
        // it, hence two dialogs.
        scripted.messages.expect(aProject ? platform::Answer::Ok : platform::Answer::No);
        click(*form, "BitBtn2");
        ASSERT_EQ(shown().size(), 1u);
        if (aProject) {
            EXPECT_EQ(shown()[0].buttons, platform::Buttons::Ok);
            EXPECT_TRUE(shown()[0].text.contains(QDir::toNativeSeparators(dir.filePath(QString::fromLatin1(name)))))
                << shown()[0].text.toStdString();
            EXPECT_TRUE(shown()[0].text.contains(QStringLiteral("an export"))) << shown()[0].text.toStdString();
        } else {
            EXPECT_EQ(shown()[0].yesLoses, platform::YesLoses::Replaces);
            // Enter on the replace question must give No, so an existing file is never replaced by
            // default.
            EXPECT_EQ(platform::enterAnswer(shown()[0]), platform::Answer::No);
        }
        EXPECT_EQ(scripted.fileDialogs.shown().size(), 2u);
        EXPECT_EQ(folder(), before);
    }

    scripted.messages.clear();
    // The dot in "Cal v2.1" does not count as an extension: ".LVC" is added, no box is shown, and
    // the file reads back with the two calendars after the default.
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("Cal v2.1")));
    click(*form, "BitBtn2");
    EXPECT_TRUE(shown().empty());
    const QString written = dir.filePath(QStringLiteral("Cal v2.1.LVC"));
    EXPECT_FALSE(files::checkCalendarFileName(written));
    auto read = files::readCalendarFile(written);
    ASSERT_TRUE(std::holds_alternative<std::vector<model::Calendar>>(read));
    EXPECT_EQ(std::get<std::vector<model::Calendar>>(read).size(), 2u);
}

// An export that cannot be written says so through the dialog and keeps
// the file that was there: a full disk, a folder of that name.
TEST_F(CalendarList, ExportThatCannotBeWrittenSaysSoAndKeepsTheOldFile)
{
    build(3);
    const QString path = dir.filePath(QStringLiteral("site.LVC"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old calendars");
    }
    // A limit of 0 fails at once; 5000 is below the 5044 bytes three calendars need, so the write
    // fails partway. Both must leave "old calendars" in place.
    for (const rlim_t limit : {rlim_t(0), rlim_t(5000)}) {
        scripted.fileDialogs.expectPath(path);
        // Yes to the replace question, then Ok to the error box.
        scripted.messages.expect(platform::Answer::Yes);   // replace it
        scripted.messages.expect(platform::Answer::Ok);
        {
            // The limit lasts only while this scope lives, so the read back below is not limited.
            const FileSizeLimit full(limit);
            click(*form, "BitBtn2");
        }
        ASSERT_FALSE(shown().empty());
        EXPECT_EQ(shown().back().text,
                  fileFailure(QStringLiteral("The file could not be saved."), path, QStringLiteral("File too large")))
            << limit;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("old calendars")) << limit;
    }
    const std::size_t before = shown().size();
    // A folder with the calendar file's name is refused as not a regular file, with no replace
    // question before it, and is still a folder afterwards.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.LVC")));
    scripted.fileDialogs.expectPath(dir.filePath(QStringLiteral("folder.LVC")));
    scripted.messages.expect(platform::Answer::Ok);
    click(*form, "BitBtn2");
    ASSERT_EQ(shown().size(), before + 1);
    EXPECT_EQ(shown().back().text, fileFailure(QStringLiteral("The file could not be saved."),
                                               dir.filePath(QStringLiteral("folder.LVC")),
                                               QStringLiteral("not a regular file")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.LVC"))).isDir());
    EXPECT_FALSE(form->changes().modified);
}

// Cancelling the edit of calendar 3 leaves the detail form on index 3; projectReplaced brings it
// back to 1.
TEST_F(CalendarList, AnotherProjectStartsNewCalendarsFromCalendarOne)
{
    build(3);
    ASSERT_TRUE(grid->setCurrentCell(1, 3));
    answerWith<TCalendarDetailForm>([](TCalendarDetailForm& detail) {
        click(detail, "BitBtn2");
        return detail.result();
    });
    click(*form, "EditBtn");
    EXPECT_EQ(form->detailForm().calendarIndex(), 3);
    form->projectReplaced();
    EXPECT_EQ(form->detailForm().calendarIndex(), 1);
}

} // namespace

/*
 * Drives every date picker of the program's main window and its dialogs as a planner would, typing
 * dates over a known old date and checking what the project, the chart layout or a report's kept
 * choice holds afterwards. The DateFields fixture opens each window through its menu action. For
 * modal dialogs it installs an onModal callback that shows, types into and closes the dialog in
 * place of running it. focusAndType raises the pages holding a picker, gives it the focus and runs
 * the keys. Each Field bundles three steps, called in this order: put the old date in place, edit
 * through the window, read back what was kept. The scripted message boxes must be told to expect
 * the refusal before the edit that raises it.
 */
#include "tests/app/AppFixture.h"

#include "app/TZoomForm.h"
#include "model/DayNumber.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "model/PlannedInput.h"
#include "model/Reading.h"
#include "planned/TPlannedForm.h"
#include "platform/DateEdit.h"
#include "platform/StringGrid.h"
#include "platform/TextTableModel.h"
#include "tests/fakes/UnexpectedBox.h"
#include "tests/support/Child.h"
#include "tests/support/Keyboard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using platform::DateEdit;
using Keys = std::function<void(DateEdit&)>;

// Every date field of the program, reached through its window as a planner
// reaches it, with a short date format that names the month.
class DateFields : public AppFixture {
public:
    void SetUp() override
    {
        // Set before AppFixture::SetUp, so whatever that setup builds shows dates with the month
        // named; TearDown clears it only after the fixture is torn down.
        model::setShortDateFormat(QStringLiteral("dd MMM yyyy"));
        AppFixture::SetUp();
        // Boxes are scripted with expect() in each test; unexpectedFails handles any box shown
        // without one.
        messages->onUnexpected = boxes::unexpectedFails;
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        model::setShortDateFormat(QString());
    }

    model::ProjectStore& store() { return form->store(); }
    model::ChartParams& layout() { return form->store().WorkingLayout; }

    template <class W>
    static W* in(QWidget& window, const char* name)
    {
        // The widget is looked up by object name; callers that dereference the result need it to
        // exist under that name.
        auto* w = testsupport::child<W>(window, QString::fromLatin1(name));
        return w;
    }
    static void click(QWidget* widget)
    {
        // x = 5 lands near the left edge, where a check box's indicator lies, at half the widget's
        // height.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));
    }

    // Brings the page holding the picker to the front, gives it the focus as
    // a click does, and runs the keys.
    static void focusAndType(QWidget& window, const char* picker, const Keys& keys)
    {
        auto* edit = in<DateEdit>(window, picker);
        ASSERT_NE(edit, nullptr);
        // Walks up from the picker and makes every QStackedWidget above it show the branch holding
        // it; a picker on a hidden page cannot take the focus, and the hasFocus assertion below
        // would fail.
        for (QWidget* w = edit; w->parentWidget(); w = w->parentWidget()) {
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
                stack->setCurrentWidget(w);
        }
        // Focus is only given within the active window; MouseFocusReason makes the picker see the
        // focus as a click gives it, and processEvents delivers the focus events before the check.
        QApplication::setActiveWindow(window.window());
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus()) << picker;
        keys(*edit);
        QApplication::processEvents();
    }

    // A modal dialog opened by its menu command, shown, typed into and
    // closed by a click on `ok` when the keys have not closed it already.
    void modal(const char* command, const char* picker, const char* ok, const Keys& keys,
               const std::function<void(QDialog&)>& before = {})
    {
        // Stands in for the dialog's modal run: the returned int is taken as the dialog's result.
        // It captures this call's arguments by reference, so it is cleared once the command
        // returns. Enter can close the dialog itself, in which case ok is not clicked.
        onModal = [&](QDialog& dialog) {
            dialog.show();
            if (before)
                before(dialog);
            focusAndType(dialog, picker, keys);
            if (dialog.isVisible())
                click(in<QAbstractButton>(dialog, ok));
            // Read before hide() so the result is the one set by the keys or the OK click.
            const int result = dialog.result();
            dialog.hide();
            return result;
        };
        action(command)->trigger();
        onModal = {};
    }

    // The date a modal dialog's picker shows when opened again: where a
    // report keeps its choice for the run.
    QDate shownAgain(const char* command, const char* picker)
    {
        QDate shown;
        onModal = [&](QDialog& dialog) {
            dialog.show();   // a report fills its pickers when shown
            shown = in<DateEdit>(dialog, picker)->date();
            dialog.hide();
            // Rejected, so opening the report only to look at its picker changes nothing it keeps.
            return static_cast<int>(QDialog::Rejected);
        };
        action(command)->trigger();
        onModal = {};
        return shown;
    }

    void rangeByHand()
    {
        // The automatic range is switched off so the tool bar's pickers are taken as typed; a
        // click toggles, so the box is clicked only when checked.
        auto* autobox = in<QCheckBox>(*form, "Autobox");
        if (autobox->isChecked())
            click(autobox);
        ASSERT_FALSE(autobox->isChecked());
    }

    // The tool bar's range as picked in its calendars.
    void pickRange(QDate from, QDate to)
    {
        in<DateEdit>(*form, "EndDatePicker")->setDate(to);
        in<DateEdit>(*form, "StartDatePicker")->setDate(from);
    }

    void chartRange(const char* picker, const Keys& keys)
    {
        // Unlike the modal dialogs, the zoom window stays reachable through form->zoomForm(), and
        // its visibility tells whether the keys closed it.
        action("Range1")->trigger();
        TZoomForm* zoom = form->zoomForm();
        ASSERT_NE(zoom, nullptr);
        auto* autoBox = in<QCheckBox>(*zoom, "AutoCheckBox");
        if (autoBox->isChecked())
            click(autoBox);
        focusAndType(*zoom, picker, keys);
        if (zoom->isVisible())
            click(in<QAbstractButton>(*zoom, "BitBtn1"));
        EXPECT_FALSE(zoom->isVisible());
    }

    void toolBar(const char* picker, const Keys& keys)
    {
        rangeByHand();
        focusAndType(*form, picker, keys);
        // Moving the focus to another control of the main window ends the typing in the picker, as
        // leaving the field does.
        click(in<QWidget>(*form, "StartChgEdit"));   // the planner goes on elsewhere
    }

    void actualEditor(const char* picker, const Keys& keys)
    {
        // The actual editor is found among the main form's children by its object name once the
        // command has run.
        action("ActualTB")->trigger();
        QApplication::processEvents();
        auto* editor = form->findChild<QDialog*>(QStringLiteral("TActualForm"));
        ASSERT_NE(editor, nullptr);
        focusAndType(*editor, picker, keys);
        if (editor->isVisible())
            click(in<QAbstractButton>(*editor, "CloseForm"));
        EXPECT_FALSE(editor->isVisible());
    }

    void plannedEditor(const Keys& keys)
    {
        action("Planned1")->trigger();
        QApplication::processEvents();
        TPlannedForm* editor = form->plannedForm();
        ASSERT_NE(editor, nullptr);
        auto* grid = in<platform::StringGrid>(*editor, "PGrid");
        // Row 1, column 2 of the grid is mapped to the model's coordinates so the click selects
        // the first task, whose constraint the picker then shows.
        const QModelIndex at = grid->tableModel().index(platform::TextTableModel::modelRow(1),
                                                        grid->tableModel().modelCol(2));
        QApplication::setActiveWindow(editor);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        // A QTabWidget keeps its pages in an internal stack, so a page's grandparent is the tab
        // widget; selecting the page through the tab widget keeps its tab bar in step, which the
        // stack walk in focusAndType would not.
        for (QWidget* w = in<QWidget>(*editor, "ConstraintPicker"); w->parentWidget(); w = w->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                if (tabs->indexOf(w) >= 0)
                    tabs->setCurrentWidget(w);
        }
        focusAndType(*editor, "ConstraintPicker", keys);
        if (editor->isVisible())
            click(in<QAbstractButton>(*editor, "CloseFormBtn"));
        EXPECT_FALSE(editor->isVisible());
    }

    void addTask(QDate constraint)
    {
        model::ProjectStore& p = form->store();
        // The task is added once per fixture; later calls only change its constraint. Planned is
        // indexed from 1 here.
        if (p.PlannedCount() == 0) {
            model::planned t;
            model::PlannedRow row;
            row.ref = 1;
            row.description = QStringLiteral("Earthworks");
            (void)model::SetAll(t, row, 0);
            // The same new id serves as both UniqueId and SavedSequence.
            t.UniqueId = t.SavedSequence = ++p.NextTaskId;
            ASSERT_NE(p.Planned.add(t), 0);
        }
        p.Planned[1].ConstraintType = 3;
        p.Planned[1].ConstraintDate = model::dayNumber(constraint);
    }

    // Fills the single record 1 with a range running from `from` to lastDay.
    void addActual(QDate from, QDate lastDay)
    {
        model::ProjectStore& p = form->store();
        model::actual r;
        r.Ref = 1;
        r.DateFrom = model::dayNumber(from);
        // The end is kept one day past the last day: with lastDay 31 Dec 2026, DateTo holds the
        // day number of 1 Jan 2027, and the "actual to" field reads DateTo - 1 back.
        r.DateTo = model::dayNumber(lastDay) + 1;
        r.ChainageFrom = r.ChainageFrom2 = 0;
        r.ChainageTo = r.ChainageTo2 = 100;
        // One record, set again for each row of the table.
        if (p.Actuals.count() > 0)
            p.Actuals[1] = r;
        else
            ASSERT_NE(p.Actuals.add(r), 0);
    }
};

// One date field of the program, with the steps that seed, edit and read it.
struct Field {
    const char* name;
    // Puts the date the field shows first where the window reads it.
    std::function<void(DateFields&, QDate)> set;
    // Opens the window, types into the field and leaves the window as the
    // planner does (OK, Close, a click elsewhere).
    std::function<void(DateFields&, const Keys&)> edit;
    // What the program kept.
    std::function<QDate(DateFields&)> stored;
};

// Select-all and a date typed with a capital month name, ended each way a
// planner ends it; a text that is no date; Escape. What the program keeps
// is checked, in the project or in the report's choices.
TEST_F(DateFields, TypedDateIsKeptInEveryWindow)
{
    // old is what each field shows before the typing; far is an end later than every date typed
    // here, so typed starts never pass it.
    const QDate old(2026, 2, 13);
    const QDate far(2026, 12, 31);
    using F = DateFields;
    const auto day = [](double d) { return model::dateOf(d); };
    // Reports keep their date for the run rather than in the project, so the picker itself is set
    // to old before the keys; that way the check that the picker shows old holds.
    const auto pickedFirst = [](QDate date, const Keys& keys) -> Keys {
        return [date, keys](DateEdit& picker) {
            picker.setDate(date);
            keys(picker);
        };
    };
    // Days by hand, one period a day.
    const auto daily = [](QDialog& dialog) {
        // The dialog's range is made manual with one period a day, and its end is set to the
        // year's end, after every April date typed here.
        auto* automatic = in<QCheckBox>(dialog, "AutoCheck");
        if (automatic->isChecked())
            click(automatic);
        click(in<QAbstractButton>(dialog, "Daily"));
        in<DateEdit>(dialog, "EndDatePicker")->setDate(QDate(2026, 12, 31));
    };
    const Field fields[] = {
        {"project start date", [](F& t, QDate d) { t.store().Project.StartDate = model::dayNumber(d); },
         [](F& t, const Keys& k) { t.modal("ProjectTB", "SDPicker", "BitBtn1", k); },
         [&](F& t) { return day(t.store().Project.StartDate); }},
        {"data date", [](F& t, QDate d) { t.layout().DataDate = model::dayNumber(d); },
         [](F& t, const Keys& k) { t.modal("DataDate1", "DataTimePicker", "BitBtn1", k); },
         [&](F& t) { return day(t.layout().DataDate); }},
        {"tool bar start",
         [&](F& t, QDate d) {
             t.rangeByHand();
             // The range is first put at 1 Jan to far, so the second call changes only the start
             // to d.
             t.pickRange(QDate(2026, 1, 1), far);
             t.pickRange(d, far);
         },
         [](F& t, const Keys& k) { t.toolBar("StartDatePicker", k); },
         [&](F& t) { return day(t.layout().RangeDateFrom); }},
        {"tool bar end",
         [&](F& t, QDate d) {
             t.rangeByHand();
             t.pickRange(QDate(2026, 1, 1), d);
         },
         [](F& t, const Keys& k) { t.toolBar("EndDatePicker", k); },
         [&](F& t) { return day(t.layout().RangeDateTo - 1); }},
        {"chart range from",
         [&](F& t, QDate d) {
             t.layout().RangeDateFrom = model::dayNumber(d);
             t.layout().RangeDateTo = model::dayNumber(far);
         },
         [](F& t, const Keys& k) { t.chartRange("DPicker1", k); },
         [&](F& t) { return day(t.layout().RangeDateFrom); }},
        {"chart range to",
         [&](F& t, QDate d) {
             t.layout().RangeDateFrom = model::dayNumber(2026, 1, 1);
             // Stored exclusive: d = 13 Feb 2026 is kept as the day number of 14 Feb 2026.
             t.layout().RangeDateTo = model::dayNumber(d) + 1;
         },
         [](F& t, const Keys& k) { t.chartRange("DPicker2", k); },
         [&](F& t) { return day(t.layout().RangeDateTo - 1); }},
        {"actual from", [&](F& t, QDate d) { t.addActual(d, far); },
         [](F& t, const Keys& k) { t.actualEditor("DateFromPicker", k); },
         [&](F& t) { return day(t.store().Actuals[1].DateFrom); }},
        {"actual to", [&](F& t, QDate d) { t.addActual(QDate(2026, 1, 1), d); },
         [](F& t, const Keys& k) { t.actualEditor("DateToPicker", k); },
         [&](F& t) { return day(t.store().Actuals[1].DateTo - 1); }},
        {"text box", [](F& t, QDate d) { t.layout().TextBoxDate = model::dayNumber(d); },
         [](F& t, const Keys& k) { t.modal("TextBox1", "DatePicker", "OKBtn", k); },
         [&](F& t) { return day(t.layout().TextBoxDate); }},
        {"chart setup image 1", [](F& t, QDate d) { t.layout().Image1Date = model::dayNumber(d); },
         [](F& t, const Keys& k) { t.modal("ChartSetup1", "DatePicker1", "BitBtn1", k); },
         [&](F& t) { return day(t.layout().Image1Date); }},
        {"chart setup image 2", [](F& t, QDate d) { t.layout().Image2Date = model::dayNumber(d); },
         [](F& t, const Keys& k) { t.modal("ChartSetup1", "DatePicker2", "BitBtn1", k); },
         [&](F& t) { return day(t.layout().Image2Date); }},
        {"chart setup image 3", [](F& t, QDate d) { t.layout().Image3Date = model::dayNumber(d); },
         [](F& t, const Keys& k) { t.modal("ChartSetup1", "DatePicker3", "BitBtn1", k); },
         [&](F& t) { return day(t.layout().Image3Date); }},
        {"date milestone",
         [](F& t, QDate d) {
             model::ProjectStore& p = t.store();
             if (p.DateMilestones.count() == 0) {
                 // AddDateMilestone is used only when the list is empty, so index 1 exists from
                 // then on.
                 ASSERT_NE(p.AddDateMilestone(), 0);
             }
             p.DateMilestones[1].Position = model::dayNumber(d);
         },
         [](F& t, const Keys& k) { t.modal("DateMilestones1", "DateBox", "BitBtn1", k); },
         [&](F& t) { return day(t.store().DateMilestones[1].Position); }},
        {"constraint", [](F& t, QDate d) { t.addTask(d); },
         [](F& t, const Keys& k) { t.plannedEditor(k); },
         [&](F& t) { return day(t.store().Planned[1].ConstraintDate); }},
        // The reports keep their dates for the run: the old one is picked first.
        {"statistics", [](F&, QDate) {},
         [&](F& t, const Keys& k) { t.modal("Statistics", "DatePicker", "CloseBtn", pickedFirst(old, k)); },
         [](F& t) { return t.shownAgain("Statistics", "DatePicker"); }},
        {"progress v time from", [](F&, QDate) {},
         [&](F& t, const Keys& k) { t.modal("ProgressvTime1", "StartDatePicker", "CloseBtn", pickedFirst(old, k), daily); },
         [](F& t) { return t.shownAgain("ProgressvTime1", "StartDatePicker"); }},
        {"progress v time to", [](F&, QDate) {},
         [&](F& t, const Keys& k) { t.modal("ProgressvTime1", "EndDatePicker", "CloseBtn", pickedFirst(old, k), daily); },
         [](F& t) { return t.shownAgain("ProgressvTime1", "EndDatePicker"); }},
    };
    struct Ending {
        const char* name;
        const char* typed;
        std::function<void(QWidget*)> end;   // before the window is left
        // An invalid kept date means the field must still hold old after this ending.
        QDate kept;                          // invalid: the old date
        bool error;
    };
    const auto none = [](QWidget*) {};
    // Each ending types a different date, so a value left over from the previous ending cannot
    // pass for the new one.
    const Ending endings[] = {
        {"Tab", "15 Apr 2026", keyboard::tab, QDate(2026, 4, 15), false},
        {"Enter", "16 Apr 2026", keyboard::returnKey, QDate(2026, 4, 16), false},
        {"keypad Enter", "17 Apr 2026", keyboard::keypadEnter, QDate(2026, 4, 17), false},
        {"leaving the window", "20 Apr 2026", none, QDate(2026, 4, 20), false},
        // Refused, the typing stays for its correction: Escape gives it up.
        {"not a date",
         "31 Apr 2026",
         [](QWidget* p) {
             // April has 30 days, so Tab brings up the refusal, answered Ok by the script. The
             // typing keeps the focus, and Escape, sent wherever the focus is, gives it up.
             keyboard::tab(p);
             keyboard::escape(QApplication::focusWidget());
         },
         QDate(), true},
        {"Escape", "21 Apr 2026", keyboard::escape, QDate(), false},
    };
    // Every field is run with every ending, each run starting again from old.
    for (const Field& f : fields) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(f.name) + ", " + e.name);
            // Reseeded on each run because the previous ending may have stored another date.
            f.set(*this, old);
            messages->clear();
            // The refusal is shown during the edit, so its answer must be scripted before the edit
            // starts.
            if (e.error)
                messages->expect(platform::Answer::Ok);
            f.edit(*this, [&](DateEdit& picker) {
                EXPECT_EQ(picker.date(), old);
                keyboard::typeOver(&picker, QString::fromLatin1(e.typed));
                e.end(&picker);
            });
            EXPECT_EQ(f.stored(*this), e.kept.isValid() ? e.kept : old);
            // Exactly one box on the refused text and none otherwise; any other count stops the
            // test here.
            ASSERT_EQ(messages->shown().size(), e.error ? 1u : 0u);
            if (e.error) {
                EXPECT_EQ(messages->shown()[0].text, model::dateRefusal());
            }
        }
    }
}

// A date refused in a modal dialog, then each way out, in the locales
// planners type dates in. Cancel, Escape and the frame's close discard: no
// word, nothing stored. Enter and keypad Enter store, so they check: the
// message once, and the dialog stays on the field.
TEST_F(DateFields, ARefusedDateInADialogLeavesEveryWayOut)
{
    struct Window {
        const char* command;
        const char* picker;
        std::function<QDate(DateFields&)> stored;
    };
    const auto day = [](double d) { return model::dateOf(d); };
    // Three dialogs whose OK is BitBtn1 and whose Cancel is BitBtn2; each run reseeds all three
    // stored dates to old.
    const Window windows[] = {
        {"ProjectTB", "SDPicker", [&](DateFields& t) { return day(t.store().Project.StartDate); }},
        {"DataDate1", "DataTimePicker", [&](DateFields& t) { return day(t.layout().DataDate); }},
        {"ChartSetup1", "DatePicker1", [&](DateFields& t) { return day(t.layout().Image1Date); }},
    };
    struct Way {
        const char* name;
        std::function<void(QDialog&, DateEdit&)> act;
        bool stays;
    };
    // stays marks the ways that try to store the refused text: they must show the message once and
    // keep the dialog open.
    const Way ways[] = {
        {"Cancel", [](QDialog& d, DateEdit&) { click(in<QAbstractButton>(d, "BitBtn2")); }, false},
        {"Escape",
         [](QDialog&, DateEdit& p) {
             keyboard::escape(&p);   // the stored date back
             keyboard::escape(&p);   // the dialog's Cancel
         },
         false},
        {"the frame's close", [](QDialog& d, DateEdit&) { d.close(); }, false},
        {"Enter", [](QDialog&, DateEdit& p) { keyboard::returnKey(&p); }, true},
        {"keypad Enter", [](QDialog&, DateEdit& p) { keyboard::keypadEnter(&p); }, true},
        {"OK", [](QDialog& d, DateEdit&) { click(in<QAbstractButton>(d, "BitBtn1")); }, true},
    };
    struct Locale {
        const char* name;
        const char* refused;
    };
    // Each text is 31 February 2027 in the locale's own order and separator; February has no 31st,
    // so every locale refuses it.
    const Locale locales[] = {{"en_GB", "31/02/2027"}, {"de_DE", "31.02.2027"}, {"en_US", "02/31/2027"}};
    const QDate old(2026, 2, 13);
    // The default locale is saved here and restored after all locales.
    const QLocale before;
    for (const Locale& l : locales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(l.name)));
        // The program's short format follows each locale, so the picker reads the text as that
        // locale writes dates.
        model::setShortDateFormat(QLocale().dateFormat(QLocale::ShortFormat));
        for (const Window& w : windows) {
            for (const Way& way : ways) {
                SCOPED_TRACE(std::string(l.name) + ", " + w.command + ", " + way.name);
                store().Project.StartDate = model::dayNumber(old);
                layout().DataDate = model::dayNumber(old);
                layout().Image1Date = model::dayNumber(old);
                messages->clear();
                if (way.stays)
                    messages->expect(platform::Answer::Ok);
                bool stayed = false;
                QWidget* focused = nullptr;
                QString shown;
                DateEdit* picker = nullptr;
                // After the keys, the dialog's visibility, the focus and the picker's text are
                // recorded for the checks below. A dialog that stayed is closed with Cancel, so
                // even a refused OK stores nothing.
                onModal = [&](QDialog& dialog) {
                    dialog.show();
                    focusAndType(dialog, w.picker, [&](DateEdit& p) {
                        picker = &p;
                        EXPECT_EQ(p.date(), old);
                        keyboard::typeOver(&p, QString::fromLatin1(l.refused));
                        way.act(dialog, p);
                    });
                    stayed = dialog.isVisible();
                    focused = QApplication::focusWidget();
                    shown = picker->text();
                    if (stayed)
                        click(in<QAbstractButton>(dialog, "BitBtn2"));
                    const int result = dialog.result();
                    dialog.hide();
                    return result;
                };
                action(w.command)->trigger();
                onModal = {};
                EXPECT_EQ(stayed, way.stays);
                if (way.stays) {
                    EXPECT_EQ(focused, picker);
                    EXPECT_EQ(shown, QString::fromLatin1(l.refused));
                }
                // Whatever the way out, the stored date is still old.
                EXPECT_EQ(w.stored(*this), old);
                ASSERT_EQ(messages->shown().size(), way.stays ? 1u : 0u);
                if (way.stays) {
                    EXPECT_EQ(messages->shown()[0].text, model::dateRefusal());
                }
            }
        }
    }
    QLocale::setDefault(before);
}

// OK over a refused date: the message once, the dialog stays with the typed
// text and the keyboard in the field, and a correction typed at once is what
// OK then stores, in the locales planners type dates in.
TEST_F(DateFields, OkOverARefusedDateKeepsTheTypingForItsCorrection)
{
    struct Window {
        const char* name;
        std::function<void(DateFields&, const Keys&)> open;
        std::function<QDate(DateFields&)> stored;
    };
    const auto day = [](double d) { return model::dateOf(d); };
    // Keys typed in the window; the window's OK is clicked by them.
    const Window windows[] = {
        {"Project", [](DateFields& t, const Keys& k) { t.modal("ProjectTB", "SDPicker", "BitBtn1", k); },
         [&](DateFields& t) { return day(t.store().Project.StartDate); }},
        {"Data Date", [](DateFields& t, const Keys& k) { t.modal("DataDate1", "DataTimePicker", "BitBtn1", k); },
         [&](DateFields& t) { return day(t.layout().DataDate); }},
        {"Chart Range", [](DateFields& t, const Keys& k) { t.chartRange("DPicker1", k); },
         [&](DateFields& t) { return day(t.layout().RangeDateFrom); }},
    };
    struct Locale {
        const char* name;
        const char* refused;
    };
    const Locale locales[] = {{"en_GB", "31/02/2027"}, {"de_DE", "31.02.2027"}, {"en_US", "02/31/2027"}};
    const QDate old(2026, 2, 13);
    const QDate good(2026, 1, 28);   // before any range end the window shows
    const QLocale before;
    for (const Locale& l : locales) {
        QLocale::setDefault(QLocale(QString::fromLatin1(l.name)));
        model::setShortDateFormat(QLocale().dateFormat(QLocale::ShortFormat));
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(l.name) + ", " + w.name);
            store().Project.StartDate = model::dayNumber(old);
            layout().DataDate = model::dayNumber(old);
            layout().RangeDateFrom = model::dayNumber(old);
            // The range end is set far enough out that both old and good lie before it.
            layout().RangeDateTo = model::dayNumber(2028, 1, 1);
            messages->clear();
            messages->expect(platform::Answer::Ok);
            w.open(*this, [&](DateEdit& picker) {
                keyboard::typeOver(&picker, QString::fromLatin1(l.refused));
                // OK is clicked while the refused text is in the field: the dialog must stay, with
                // the focus and the text unchanged, and nothing stored yet.
                click(in<QAbstractButton>(*picker.window(), "BitBtn1"));
                EXPECT_TRUE(picker.window()->isVisible());
                EXPECT_EQ(QApplication::focusWidget(), &picker);
                EXPECT_EQ(picker.text(), QString::fromLatin1(l.refused));
                EXPECT_EQ(w.stored(*this), old);
                // The correction, typed at once where the keyboard is, as the
                // field shows dates.
                keyboard::typeOver(QApplication::focusWidget(), good.toString(picker.displayFormat()));
            });
            // The helper's own OK click after the keys is what stores the correction.
            EXPECT_EQ(w.stored(*this), good);
            EXPECT_EQ(messages->shown().size(), 1u);
            if (!messages->shown().empty()) {
                EXPECT_EQ(messages->shown()[0].text, model::dateRefusal());
            }
        }
    }
    QLocale::setDefault(before);
}

// A refused date in the range tool bar: opening the File menu reads nothing,
// and Exit or the frame's close meet it as every command that closes the
// project does, with the one question; dropped, the program ends.
TEST_F(DateFields, TheMainWindowAsksOnceAboutARefusedRangeDateAtExit)
{
    struct Way {
        const char* name;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"File > Exit", [this] { action("Exit1")->trigger(); }},
        {"the frame's close", [this] { form->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        form->show();
        rangeByHand();
        pickRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
        // Modified is cleared so the project itself gives no reason to ask at exit; the one box
        // counted is the date's.
        store().Modified = 0;
        messages->clear();
        DateEdit* picker = nullptr;
        focusAndType(*form, "StartDatePicker", [&](DateEdit& p) {
            picker = &p;
            keyboard::typeOver(&p, QStringLiteral("31 Feb 2026"));
        });
        ASSERT_NE(picker, nullptr);
        QMenuBar* bar = form->menuBar();
        QAction* file = bar->actions().value(0);
        ASSERT_NE(file, nullptr);
        // Opening the File menu moves the focus out of the tool bar, yet the typing must still
        // stand, with no box shown.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        EXPECT_TRUE(file->menu()->isVisible());
        file->menu()->close();
        EXPECT_TRUE(picker->typingWhole());
        EXPECT_TRUE(messages->shown().empty());
        // Yes answers the single question and lets the program end, so the main window is hidden
        // afterwards.
        messages->expect(platform::Answer::Yes);
        way.act();
        QApplication::processEvents();
        EXPECT_FALSE(form->isVisible());
        ASSERT_EQ(messages->shown().size(), 1u);
        // The question starts with "Date entry error" and offers Yes and No.
        EXPECT_TRUE(messages->shown()[0].text.startsWith(QStringLiteral("Date entry error")));
        EXPECT_EQ(messages->shown()[0].buttons, platform::Buttons::YesNo);
    }
}

} // namespace

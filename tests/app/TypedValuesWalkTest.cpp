// What a planner types or pastes into any field of any window the main
// window's commands open: after OK (or the close of a window whose close
// stores), File > Save and File > Open, the field reads back what it showed,
// or the value was refused with one message and the store left as it was.
// Never a third value.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "app/CommandHandler.h"
#include "files/ProjectFile.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/RecomputedFields.h"
#include "platform/DateEdit.h"
#include "platform/Declarations.h"
#include "platform/StringGrid.h"
#include "platform/TypingFinisher.h"
#include "tests/support/Keyboard.h"

#include <QAbstractSpinBox>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Nothing: the window opened over the first and the last day the calendar
// takes, and left by its storing way with nothing typed.
enum class Put { Type, Paste, PasteNothing, Nothing };

struct TypedCase {
    const char* name;
    QString text;
    Put put;
    const char* locale = nullptr;   // the planner's locale while typing; none: the test's
    // A case of the date fields alone: the date the text stands for to a
    // planner of the locale, invalid when it is none (refused once).
    bool datesOnly = false;
    QDate meant = {};
    bool calendarEnds = false;   // the records' dates at the first and last day the calendar takes
};

std::string str(const QString& text)
{
    QString shown = text.left(40);
    shown.replace(QChar(0), QStringLiteral("\\0"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return (shown + (text.size() > 40 ? QStringLiteral("...") : QString())).toStdString();
}

// The edit's place in its window by the names on the way, which a window
// opened afresh gives again.
QString pathOf(QWidget& edit, QWidget& window)
{
    QStringList parts;
    for (QWidget* w = &edit; w && w != &window; w = w->parentWidget()) {
        QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
            int index = 0;
            if (QWidget* parent = w->parentWidget())
                for (QObject* sibling : parent->children()) {
                    if (sibling == w)
                        break;
                    if (sibling->metaObject() == w->metaObject())
                        ++index;
                }
            name = QStringLiteral("%1#%2").arg(QString::fromLatin1(w->metaObject()->className())).arg(index);
        }
        parts.prepend(name);
    }
    return parts.join(QLatin1Char('/'));
}

// Every field a planner can type in: a line edit, a spin box's, an editable
// combo box's, a date field's; not a table's cell editor.
std::vector<QLineEdit*> fieldsOf(QWidget& window)
{
    std::vector<QLineEdit*> found;
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        QWidget* box = boxOf(*edit);
        if (edit->window() != &window || !box->isEnabled() || edit->isReadOnly() || !shownOnItsPage(*box, window))
            continue;
        if (qobject_cast<platform::StringGrid*>(edit->parentWidget() ? edit->parentWidget()->parentWidget() : nullptr))
            continue;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(box); spin && spin->isReadOnly())
            continue;
        found.push_back(edit);
    }
    return found;
}

// The same number in the planner's locale: "1,50" reads back what "1,5" was.
bool sameNumber(const QString& a, const QString& b)
{
    const std::optional<double> x = model::parseNumber(a);
    const std::optional<double> y = model::parseNumber(b);
    return x && y && *x == *y;
}

bool isSubsequence(const QString& part, const QString& whole)
{
    qsizetype at = 0;
    for (const QChar c : part) {
        at = whole.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// What the walk finds that is meant so, each with its why: a finding of
// exactly that field, text typed and words is printed, not failed, so that
// any other finding fails.
struct Known {
    const char* window;   // its title
    const char* field;    // its whole path in the window
    const char* typed;    // the text typed, quoted as the finding quotes it; null: any text
    // The finding's words after the field and the text typed; "{3}" stands
    // for a quoted text that reads as the number 3 in the locale the walk
    // runs in ("3.0", "3,0"): an excuse is judged by what it means.
    const char* fault;
    const char* why;
};
const Known kKnown[] = {
    // The logo's own size is what the layout holds already: nothing to store.
    {"Headers", "PageControl1/QStackedWidget#0/LogoTab/group29/LogoWEdit", "\"\" ",
     "reads back as {3}, neither stored nor in a window declared kept for the run",
     "an empty logo size stands for the picture's own size"},
    {"Headers", "PageControl1/QStackedWidget#0/LogoTab/group29/LogoHEdit", "\"\" ",
     "reads back as {2.8}, neither stored nor in a window declared kept for the run",
     "an empty logo size stands for the picture's own size"},
    // Every row's offset is 0, so the field setting them all shows 0.
    {"Actuals Annotation Details", "ChgEdit", "\"\" ", "reads back as {0}",
     "an empty offset for all rows sets none: each row keeps its own, and the field shows them"},
    {"Actuals Annotation Details", "TimeEdit", "\"\" ",
     "reads back as {0}, neither stored nor in a window declared kept for the run",
     "an empty offset for all rows sets none: each row keeps its own, and the field shows them"},
    {"Schematic Creator", "Splitter1/PageControl1/QStackedWidget#0/ShapesTab/PointShapeBox/QLineEdit#0", nullptr,
     "reads back as \"\"", "a text that names no shape stores no shape (0), which the box shows as none"},
};

// The words of a finding after its field and typed text: the fault's own,
// a quoted number ("{3}") matched by its value. The text before the words,
// or nullopt when they differ.
std::optional<std::string> beforeFault(const std::string& finding, const std::string& fault)
{
    const size_t open = fault.find('{');
    const size_t close = fault.find('}', open);
    if (open == std::string::npos || close == std::string::npos) {
        if (!finding.ends_with(fault))
            return std::nullopt;
        return finding.substr(0, finding.size() - fault.size());
    }
    const std::string prefix = fault.substr(0, open);
    const std::string suffix = fault.substr(close + 1);
    if (!finding.ends_with(suffix))
        return std::nullopt;
    std::string rest = finding.substr(0, finding.size() - suffix.size());
    if (rest.size() < 2 || !rest.ends_with('"'))
        return std::nullopt;
    const size_t quote = rest.rfind('"', rest.size() - 2);
    if (quote == std::string::npos)
        return std::nullopt;
    const std::string shown = rest.substr(quote + 1, rest.size() - quote - 2);
    const std::optional<double> value = model::parseNumber(QString::fromStdString(shown));
    // The number of the excuse is written with '.', whatever the locale.
    const double meant = QString::fromStdString(fault.substr(open + 1, close - open - 1)).toDouble();
    if (!value || *value != meant)
        return std::nullopt;
    rest.resize(quote);
    if (!rest.ends_with(prefix))
        return std::nullopt;
    return rest.substr(0, rest.size() - prefix.size());
}

// The finding names the field (as a read-back does, "title|path: ", or as a
// typing does, "\"title\" path: "), then the text typed, quoted, when the
// finding quotes it, then the fault's words and nothing else.
bool isKnown(const Known& k, const std::string& finding)
{
    const std::string window = k.window;
    const std::optional<std::string> before = beforeFault(finding, k.fault);
    if (!before)
        return false;
    for (const std::string& name : {window + "|" + k.field + ": ", "\"" + window + "\" " + k.field + ": "}) {
        if (!before->starts_with(name))
            continue;
        const std::string typed = before->substr(name.size());
        if (k.typed ? typed == k.typed
                    : typed.empty() || (typed.size() >= 3 && typed.front() == '"' && typed.ends_with("\" ")
                                        && typed.find('"', 1) == typed.size() - 2))
            return true;
    }
    return false;
}

const Known* knownFault(const std::string& fault)
{
    for (const Known& k : kKnown)
        if (isKnown(k, fault))
            return &k;
    return nullptr;
}

// What a taken field must read back once its window is opened again.
struct Expected {
    QString shown;
    QString held;        // the field's text before the typing
    QDate date;          // a date field: the date its text stands for
    bool isDate = false;
    bool changed = false;   // another value than the field held before
};

// A field stored by its window: what it must read back, and the store
// before the window opened.
struct Stored {
    QString key;
    Expected expected;
    QByteArray before;
    StoreLists lists;   // the same, list by list
};

// Records whose dates are the first and the last day the calendar takes.
void putCalendarEnds(model::ProjectStore& p)
{
    const double first = model::FirstDayNumber;
    const double last = model::LastDayNumber;
    p.Actuals[1].DateFrom = first;
    p.Actuals[1].DateTo = first + 1.0;
    p.Actuals[2].DateFrom = last - 1.0;
    p.Actuals[2].DateTo = last;           // the day after its last day of work
    // With a time of day the cells do not show: kept unless typed over.
    p.DateMilestones[1].Position = first + 0.25;
    p.DateMilestones[2].Position = last;
    p.Annotations[1].Date = first;
    p.Annotations[2].Date = last + 0.5;
    model::Calendar& c = p.Calendars[p.CalendarCount()];
    c.AddNonWorkRange(first, first + 0.5);
    c.AddNonWorkRange(last, last + 0.75);
    c.AddNonWorkRange(last - 9.0, last - 8.0 + 1.0 / 7.0);   // a time of no whole second
    p.WorkingLayout.DataDate = last;
    p.WorkingLayout.TextBoxDate = first;
}

// The dates putCalendarEnds put, as the store holds them now.
std::vector<double> calendarEnds(const model::ProjectStore& p)
{
    std::vector<double> dates;
    for (int i = 1; i <= 2 && i <= p.ActualCount(); ++i)
        dates.insert(dates.end(), {p.Actuals[i].DateFrom, p.Actuals[i].DateTo});
    for (int i = 1; i <= 2 && i <= p.DateMilestoneCount(); ++i)
        dates.push_back(p.DateMilestones[i].Position);
    for (int i = 1; i <= 2 && i <= p.AnnotationCount(); ++i)
        dates.push_back(p.Annotations[i].Date);
    const model::Calendar& c = p.Calendars[p.CalendarCount()];
    for (int j = 1; j <= c.RangeCount; ++j)
        dates.insert(dates.end(), {c.Ranges[j].From, c.Ranges[j].To});
    dates.insert(dates.end(), {p.WorkingLayout.DataDate, p.WorkingLayout.TextBoxDate});
    return dates;
}

// The walks' project, saved and opened again, and how they run a command
// and reach its window in the planner's locale.
class TypedWalk : public WindowWalk {
protected:
    // What a case adds to the records every walk fills.
    virtual void fillCase(model::ProjectStore&) {}

    void SetUp() override
    {
        WindowWalk::SetUp();
        previousLocale = QLocale();
        fillTwoOfEveryRecord(form->store());
        settleAsStored(form->store());
        fillCase(form->store());
        file = path(QStringLiteral("typed.LV8"));
        form->store().FileName = file;
        action("Save1")->trigger();
        reopen();
    }

    void TearDown() override
    {
        inLocale(nullptr);
        QGuiApplication::clipboard()->clear();
        WindowWalk::TearDown();
    }

    void inLocale(const char* name)
    {
        QLocale::setDefault(name ? QLocale(QString::fromLatin1(name)) : previousLocale);
        model::setShortDateFormat(name ? QLocale().dateFormat(QLocale::ShortFormat) : QString());
        model::setNumberLocale(name ? QString::fromLatin1(name) : QString());
    }

    // File > Open of our file; a project begun since is dropped unsaved.
    void reopen()
    {
        messages->clear();
        messages->expect(platform::Answer::No);
        files->clear();
        files->expectPath(file);
        action("Open1")->trigger();
        QApplication::processEvents();
        messages->clear();
        files->clear();
        ASSERT_EQ(form->store().FileName, file);
    }

    static bool activate(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window, 300);
    }

    // Runs the command; `visit` is handed the first window it opens.
    void runCommand(QAction& act, const std::function<void(QWidget&)>& visit)
    {
        visitFirstWindow(act, visit, false);
    }

    QString file;
    QLocale previousLocale;
};

// A case for each command and text.
class TypedValues : public TypedWalk, public ::testing::WithParamInterface<std::tuple<std::string, TypedCase>> {
protected:
    static const TypedCase& typed() { return std::get<1>(GetParam()); }

    void fillCase(model::ProjectStore& store) override
    {
        if (typed().calendarEnds)
            putCalendarEnds(store);
    }

    // The case's text put into the field as a keyboard puts it.
    void putInto(QLineEdit& edit)
    {
        QWidget* box = boxOf(edit);
        bringPageToFront(*box);
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QWidget* keys = keyboard::receiver(box);
        const TypedCase& c = typed();
        switch (c.put) {
        case Put::Type:
            keyboard::selectAll(keys);
            if (c.text.isEmpty())
                keyboard::chord(keys, Qt::Key_Backspace);
            else
                keyboard::type(keys, c.text);
            break;
        case Put::Paste:
            keyboard::selectAll(keys);
            QGuiApplication::clipboard()->setText(c.text);
            keyboard::chord(keys, Qt::Key_V, Qt::ControlModifier);
            break;
        case Put::PasteNothing:
            keyboard::selectAll(keys);
            holdImage();
            keyboard::chord(keys, Qt::Key_V, Qt::ControlModifier);
            break;
        case Put::Nothing:
            break;
        }
        QApplication::processEvents();
    }

    // The field shows what was put in, or what it kept with a message, or
    // a text cut where its record ends.
    void judgeShown(const std::string& name, QLineEdit& edit, const QString& before, std::size_t told)
    {
        const TypedCase& c = typed();
        const QString shown = edit.text();
        const QString wanted = c.put == Put::PasteNothing || c.put == Put::Nothing ? before : c.text;
        if (shown == wanted && told == 0)
            return;
        if (c.put == Put::Nothing) {
            faults.push_back(name + ": shows \"" + str(shown) + "\" for \"" + str(before) + "\" with " + std::to_string(told)
                             + " messages, nothing typed");
        } else if (c.put == Put::PasteNothing) {
            faults.push_back(name + ": a paste of nothing made \"" + str(shown) + "\" with " + std::to_string(told)
                             + " messages");
        } else if (told == 0) {
            const bool cut = edit.maxLength() < 32767 && shown == wanted.left(edit.maxLength());
            if (!cut)
                faults.push_back(name + ": shows \"" + str(shown) + "\" without a word");
        } else if (c.put == Put::Paste ? (told != 1 || shown != before) : !isSubsequence(shown, wanted)) {
            faults.push_back(name + ": shows \"" + str(shown) + "\" after " + std::to_string(told) + " messages");
        }
    }

    // One field of the window given the case's text, and the window left by
    // its storing way. The store is unchanged while a refusal holds the
    // window open; OK after the refused field is given back closes it.
    void judgeField(QWidget& window, QLineEdit& edit, const QString& where)
    {
        const QString title = window.windowTitle();
        const std::string name = "\"" + title.toStdString() + "\" " + where.toStdString();
        const QByteArray before = storeBytes(form->store());
        const StoreLists lists = listsOf(form->store());
        const QString original = edit.text();
        auto* date = qobject_cast<platform::DateEdit*>(edit.parentWidget());
        const QDate originalDate = date ? date->date() : QDate();
        const std::size_t start = messages->shown().size();
        const TypedCase& c = typed();
        putInto(edit);
        judgeShown(name, edit, original, messages->shown().size() - start);
        const QString shown = edit.text();
        Expected expected{shown, original, {}, false, shown != original && !sameNumber(shown, original)};
        if (date && !date->hasReading())
            faults.push_back(name + ": a date field without the program's reading of dates");
        if (date) {
            // A date case says what the text stands for; else the field's
            // own reading decides whether it is a date.
            expected.isDate = true;
            expected.date = c.datesOnly ? c.meant : date->readTyped(shown);
            expected.changed = expected.date != originalDate;
        }
        ++judged;

        const QPointer<QWidget> alive(&window);
        QPushButton* ok = okOf(window);
        for (int round = 0; round < 3; ++round) {
            const std::size_t told = messages->shown().size();
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);   // a press, which ends the typing first
            else
                window.close();
            QApplication::processEvents();
            const std::size_t now = messages->shown().size() - told;
            if (c.put == Put::Nothing && now > 0) {
                faults.push_back(name + ": nothing typed, and leaving it says \""
                                 + messages->shown().back().text.toStdString() + "\"");
                break;
            }
            if (!alive || !window.isVisible()) {
                if (now > 0)
                    faults.push_back(name + ": \"" + str(typed().text) + "\" closed the window after "
                                     + messages->shown().back().text.toStdString());
                if (round == 0)
                    stored = Stored{title + QLatin1Char('|') + where, expected, before, lists};
                return;
            }
            if (now != 1) {
                faults.push_back(name + ": the window stays after " + std::to_string(now) + " messages");
                break;
            }
            if (round > 0) {
                faults.push_back(name + ": refuses again once given back: " + messages->shown().back().text.toStdString());
                break;
            }
            ++refused;
            // A date is refused only where it would put a record's end
            // before its start (an actual's Date from past its Date to):
            // the other date is not moved to make room.
            if (c.datesOnly && c.meant.isValid()
                && !messages->shown().back().text.contains(QLatin1String("End date cannot be earlier than start date")))
                faults.push_back(name + ": refused \"" + str(c.text) + "\", the date "
                                 + c.meant.toString(Qt::ISODate).toStdString() + ", with \""
                                 + messages->shown().back().text.toStdString() + "\"");
            if (storeBytes(form->store()) != before)
                faults.push_back(name + ": refused with \"" + messages->shown().back().text.toStdString()
                                 + "\" and changed the store");
            QWidget* focus = QApplication::focusWidget();
            if (focus != &edit && focus != boxOf(edit))
                faults.push_back(name + ": refused with \"" + messages->shown().back().text.toStdString()
                                 + "\", the keyboard in "
                                 + (focus ? pathOf(*focus, *focus->window()).toStdString() + " of \""
                                                + focus->window()->windowTitle().toStdString() + "\""
                                          : std::string("nothing")));
            // The planner types the old value back (a panel copies what is
            // typed into its table's cell).
            if (platform::RefusingField* field = platform::refusingField(boxOf(edit)))
                field->dropTyping();
            if (edit.text() != original) {
                boxOf(edit)->setFocus(Qt::MouseFocusReason);
                QWidget* keys = keyboard::receiver(boxOf(edit));
                keyboard::selectAll(keys);
                if (original.isEmpty())
                    keyboard::chord(keys, Qt::Key_Backspace);
                else
                    keyboard::type(keys, original);
            }
        }
        if (alive && window.isVisible()) {
            platform::dropTyping(window);
            if (auto* dialog = qobject_cast<QDialog*>(&window))
                dialog->reject();
        }
    }

    // A window with no field left by its storing way: it says nothing, and
    // what it stored is judged as a field's is.
    void judgeLeaving(QWidget& window)
    {
        const QString title = window.windowTitle();
        const QByteArray before = storeBytes(form->store());
        const StoreLists lists = listsOf(form->store());
        const std::size_t told = messages->shown().size();
        const QPointer<QWidget> alive(&window);
        if (QPushButton* ok = okOf(window))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            window.close();
        QApplication::processEvents();
        ++judged;
        if (messages->shown().size() != told)
            faults.push_back("\"" + title.toStdString() + "\": nothing typed, and leaving it says \""
                             + messages->shown().back().text.toStdString() + "\"");
        if (!alive || !window.isVisible()) {
            stored = Stored{title + QLatin1Char('|'), Expected{}, before, lists};
        } else {
            platform::dropTyping(window);
            if (auto* dialog = qobject_cast<QDialog*>(&window))
                dialog->reject();
        }
    }

    // The field last stored reads back what it showed, in the window opened
    // afresh: the same text, the same number, the same date. Empty when it
    // does, else what it reads back.
    std::optional<std::string> readBackOf(QWidget& window, const Stored& last)
    {
        for (QLineEdit* edit : fieldsOf(window)) {
            if (window.windowTitle() + QLatin1Char('|') + pathOf(*edit, window) != last.key)
                continue;
            const Expected& e = last.expected;
            ++readBack;
            if (e.isDate) {
                auto* date = qobject_cast<platform::DateEdit*>(edit->parentWidget());
                if (!e.date.isValid())
                    return "took \"" + str(e.shown) + "\", which is no date, as "
                           + (date ? date->date().toString(Qt::ISODate).toStdString() : std::string());
                if (date && date->date() != e.date)
                    return "\"" + str(e.shown) + "\" reads back as " + date->date().toString(Qt::ISODate).toStdString();
            } else if (edit->text() != e.shown && !sameNumber(edit->text(), e.shown)) {
                if (edit->text() == e.held && qobject_cast<QComboBox*>(boxOf(*edit)))
                    return "\"" + str(e.shown) + "\" reads back as the pick it held, \"" + str(edit->text()) + "\"";
                return "\"" + str(e.shown) + "\" reads back as \"" + str(edit->text()) + "\"";
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    // A value taken without a word reads back in the window opened afresh:
    // stored in the project, or kept for the program's run by a window that
    // declares it (platform::keepsForTheRun); a value that changed neither
    // the project nor a window so declared fails, whatever it reads back.
    void judgeReadBack(QWidget& window, const Stored& last, bool storedIt)
    {
        const int found = readBack;
        const std::optional<std::string> wrong = readBackOf(window, last);
        if (readBack == found)
            return;   // not in the window opened afresh
        const std::string name = last.key.toStdString() + ": ";
        if (storedIt) {
            if (wrong)
                faults.push_back(name + *wrong);
        } else if (platform::isKeptForTheRun(window)) {
            if (wrong)
                faults.push_back(name + "kept for the run, yet " + *wrong);
            else
                ++keptForTheRun;
        } else {
            faults.push_back(name + (wrong ? *wrong : "\"" + str(last.expected.shown) + "\" reads back")
                             + ", neither stored nor in a window declared kept for the run");
        }
    }

    // The command's window, each field of it in an opening of its own. A
    // value that changed the store is read back after File > Save and File >
    // Open, in the next opening, before the next field is typed into (a
    // later field may change it: a logo's height keeps its width's aspect).
    void walk()
    {
        const TypedCase& c = typed();
        std::vector<double> ends = calendarEnds(form->store());
        QAction* next = commandNamed(std::get<0>(GetParam()));
        ASSERT_TRUE(next);
        command = handlerOf(next);
        SCOPED_TRACE(command.toStdString());
        std::size_t count = 0;
        std::optional<Stored> check;
        bool checkStored = false;
        for (std::size_t k = 0; k < kMostFields; ++k) {
            stored.reset();
            inLocale(c.locale);
            runCommand(*next, [&](QWidget& window) {
                if (!activate(window))
                    return;
                windows.insert(window.windowTitle());
                std::vector<QLineEdit*> fields = fieldsOf(window);
                if (c.datesOnly)
                    std::erase_if(fields, [](QLineEdit* edit) {
                        return !qobject_cast<platform::DateEdit*>(edit->parentWidget());
                    });
                // Nothing typed: the window is left once.
                count = c.put == Put::Nothing ? std::min<std::size_t>(fields.size(), 1) : fields.size();
                if (check) {
                    judgeReadBack(window, *check, checkStored);
                    check.reset();
                }
                if (k < count)
                    judgeField(window, *fields[k], pathOf(*fields[k], window));
                else if (k == 0 && c.put == Put::Nothing)
                    judgeLeaving(window);   // a window of tables alone
            });
            inLocale(nullptr);
            messages->clear();
            if (form->store().FileName != file) {
                // The command began another project or closed ours (File >
                // New, Close): nothing of ours to read back.
                reopen();
                break;
            }
            // A dialog's caller stores what it took once the command ends.
            if (stored) {
                const bool changedStore = storeBytes(form->store()) != stored->before;
                if (c.calendarEnds && calendarEnds(form->store()) != ends) {
                    faults.push_back(stored->key.toStdString() + ": left with nothing typed, moved a date at the "
                                     "calendar's ends:" + listChanges(stored->lists, listsOf(form->store()), false));
                    ends = calendarEnds(form->store());   // each window judged on its own
                }
                if (changedStore) {
                    action("Save1")->trigger();
                    reopen();
                }
                check = stored;
                checkStored = changedStore || !stored->expected.changed;
            }
            if (k + 1 >= count && !check)
                break;
        }
        command.clear();
        for (const std::string& fault : faults) {
            if (const Known* known = knownFault(fault))
                std::printf("known: %s (%s)\n", fault.c_str(), known->why);
            else
                ADD_FAILURE() << fault;
        }
    }

    // Fields of one window walked at most, so a window that keeps adding
    // fields ends the walk.
    static constexpr std::size_t kMostFields = 150;

    std::optional<Stored> stored;
    std::set<QString> windows;
    std::vector<std::string> faults;
    int judged = 0;
    int refused = 0;
    int readBack = 0;
    int keptForTheRun = 0;
};

TEST_P(TypedValues, AreStoredAsShownOrRefusedWithOneMessage)
{
    walk();
    std::printf("%d fields, %d refused, %d read back, %d kept for the run\n", judged, refused, readBack,
                keptForTheRun);
}

// Records holding more decimals than their tables and fields show (a
// chainage of 1.23456 shown as 1.235, 0.1 + 0.2 shown in 15 digits as 0.3),
// and values a German planner would misread as a grouping were they written
// with '.' (2.125).
void holdDecimals(model::ProjectStore& p)
{
    const double past15Digits = 0.1 + 0.2;
    for (model::element& e : p.Elements.records())
        e.ChainageBase = 1.23456;
    for (model::actual& a : p.Actuals.records()) {
        a.ChainageFrom = 1.23456;
        a.ChainageTo = 2.125;
    }
    for (int i = 1; i <= p.Annotations.count(); ++i)
        p.Annotations[i].Chainage = i == 1 ? past15Digits : 2.125 + 1.23456 * i;
    for (int i = 1; i <= p.ChgMilestones.count(); ++i)
        p.ChgMilestones[i].Position = i == 1 ? past15Digits : 1.23456;
    p.WorkingLayout.TextBoxChainage = past15Digits;
    p.WorkingLayout.TextBoxWidth = 2.125;
    p.WorkingLayout.DataDateTextPosition = past15Digits;
    p.WorkingLayout.Image1Chainage = past15Digits;
    p.WorkingLayout.Image1Width = 1.23456;      // shown with two decimals
    p.WorkingLayout.TopAxisSpacing = 2.125;
    p.WorkingLayout.LogoWidth = 3.25;           // shown with one decimal
    p.WorkingLayout.LogoHeight = 2.125;
    p.WorkingLayout.LegendWidth = past15Digits + 4;
    p.WorkingLayout.PageMarginLeft = 1.2345678901234567;
    p.WorkingLayout.ChartSizeMode = 1;           // the custom size, shown with one decimal
    p.WorkingLayout.CustomWidth = 25.125;
    p.WorkingLayout.CustomHeight = 18.0;
}

// The values holdDecimals set, named, as the store holds them now.
std::vector<std::pair<std::string, double>> heldDecimals(const model::ProjectStore& p)
{
    std::vector<std::pair<std::string, double>> held;
    for (int i = 1; i <= p.Elements.count(); ++i)
        held.emplace_back("element " + std::to_string(i) + " datum", p.Elements[i].ChainageBase);
    for (int i = 1; i <= p.Actuals.count(); ++i) {
        held.emplace_back("actual " + std::to_string(i) + " chainage from", p.Actuals[i].ChainageFrom);
        held.emplace_back("actual " + std::to_string(i) + " chainage to", p.Actuals[i].ChainageTo);
    }
    for (int i = 1; i <= p.Annotations.count(); ++i)
        held.emplace_back("free text " + std::to_string(i) + " chainage", p.Annotations[i].Chainage);
    for (int i = 1; i <= p.ChgMilestones.count(); ++i)
        held.emplace_back("chainage milestone " + std::to_string(i), p.ChgMilestones[i].Position);
    held.emplace_back("text box chainage", p.WorkingLayout.TextBoxChainage);
    held.emplace_back("text box width", p.WorkingLayout.TextBoxWidth);
    held.emplace_back("image 1 chainage", p.WorkingLayout.Image1Chainage);
    held.emplace_back("image 1 width", p.WorkingLayout.Image1Width);
    held.emplace_back("top axis spacing", p.WorkingLayout.TopAxisSpacing);
    held.emplace_back("logo width", p.WorkingLayout.LogoWidth);
    held.emplace_back("logo height", p.WorkingLayout.LogoHeight);
    held.emplace_back("legend width", p.WorkingLayout.LegendWidth);
    held.emplace_back("left margin", p.WorkingLayout.PageMarginLeft);
    held.emplace_back("custom width", p.WorkingLayout.CustomWidth);
    held.emplace_back("data date text position", p.WorkingLayout.DataDateTextPosition);
    return held;
}

// Where the records of the same place in each list differ: " (Elements 1:
// bytes 200-207, 252-255)", empty when no record does.
std::string changedBytes(const StoreLists& before, const StoreLists& after)
{
    std::string where;
    for (std::size_t l = 0; l < before.lists.size() && l < after.lists.size(); ++l) {
        const StoreLists::List& a = before.lists[l];
        const StoreLists::List& b = after.lists[l];
        for (std::size_t r = 0; r < a.records.size() && r < b.records.size(); ++r) {
            const QByteArray& x = a.records[r];
            const QByteArray& y = b.records[r];
            std::string runs;
            for (qsizetype k = 0; k < std::min(x.size(), y.size()); ++k) {
                if (x[k] == y[k])
                    continue;
                qsizetype last = k;
                while (last + 1 < std::min(x.size(), y.size()) && x[last + 1] != y[last + 1])
                    ++last;
                runs += (runs.empty() ? "" : ", ") + std::to_string(k) + "-" + std::to_string(last);
                k = last;
            }
            if (x.size() != y.size())
                runs += (runs.empty() ? "" : ", ") + std::string("its size");
            if (!runs.empty())
                where += " (" + a.name + " " + std::to_string(r + 1) + ": bytes " + runs + ")";
        }
    }
    return where;
}

// Each window, opened over those records and left by its storing way (OK,
// or the close of a window whose close stores) with nothing typed: a cell or
// field not typed in keeps its record's value, so each value holds all its
// decimals, and nothing is refused. Nothing else in the store changes but
// the fields the window declares it writes afresh at each store
// (model::RecomputedFields). In each planner's locale.
class NothingTyped : public TypedWalk, public ::testing::WithParamInterface<std::tuple<std::string, const char*>> {};

TEST_P(NothingTyped, AStoringCloseKeepsTheDecimalsNotShown)
{
    holdDecimals(form->store());
    action("Save1")->trigger();
    reopen();
    std::vector<std::string> faults;
    QAction* next = commandNamed(std::get<0>(GetParam()));
    ASSERT_TRUE(next);
    command = handlerOf(next);
    const auto before = heldDecimals(form->store());
    const model::ProjectStore found = form->store();
    std::optional<model::RecomputedFields> recomputed;
    QString title;
    inLocale(std::get<1>(GetParam()));
    runCommand(*next, [&](QWidget& window) {
        if (!activate(window))
            return;
        title = window.windowTitle();
        if (const auto* declared = platform::declared<model::RecomputedFields>(window))
            recomputed = *declared;
        const std::size_t start = messages->shown().size();
        if (QPushButton* ok = okOf(window))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            window.close();
        QApplication::processEvents();
        if (messages->shown().size() > start)
            faults.push_back(command.toStdString() + " \"" + title.toStdString() + "\" refused with nothing typed: "
                             + messages->shown().back().text.toStdString());
    });
    inLocale(nullptr);
    messages->clear();
    if (form->store().FileName == file) {
        const auto after = heldDecimals(form->store());
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i] != after[i])
                faults.push_back(command.toStdString() + " \"" + title.toStdString() + "\": " + before[i].first
                                 + " " + QString::number(before[i].second, 'g', 17).toStdString() + " became "
                                 + QString::number(after[i].second, 'g', 17).toStdString());
        // The rest of the store as it was, but for what the window declares
        // it writes afresh at each store (a roll-up, the statistics).
        model::ProjectStore expected = found;
        if (recomputed)
            recomputed->copyInto(form->store(), expected);
        const StoreLists kept = listsOf(expected);
        const StoreLists now = listsOf(form->store());
        if (const std::string changes = listChanges(kept, now, false); !changes.empty())
            faults.push_back(command.toStdString() + " \"" + title.toStdString() + "\" changed the store with "
                             + "nothing typed:" + changes + changedBytes(kept, now));
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Locales, NothingTyped,
                         ::testing::Combine(::testing::ValuesIn(windowCommandNames()),
                                            ::testing::Values("en_GB", "de_DE", "fr_FR")),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param)) + "_" + std::get<0>(info.param);
                         });

QString nul()
{
    return QStringLiteral("A") + QChar(0) + QStringLiteral("B");
}

// The texts of a command next to each other, so that the shards share a
// command's (sharding deals the cases out in turn).
INSTANTIATE_TEST_SUITE_P(EveryField, TypedValues, ::testing::Combine(::testing::ValuesIn(windowCommandNames()),
    ::testing::Values(
    TypedCase{"Point", QStringLiteral("1.5"), Put::Type},
    TypedCase{"GermanComma", QStringLiteral("1,5"), Put::Type, "de_DE"},
    TypedCase{"GermanDecimal", QStringLiteral("12,5"), Put::Type, "de_DE"},
    TypedCase{"GermanGrouping", QStringLiteral("1.500"), Put::Type, "de_DE"},
    TypedCase{"FrenchDecimal", QStringLiteral("12,5"), Put::Type, "fr_FR"},
    TypedCase{"FrenchGrouping", QStringLiteral("1.500"), Put::Type, "fr_FR"},
    TypedCase{"EnglishComma", QStringLiteral("12,5"), Put::Type, "en_GB"},
    TypedCase{"TwoPoints", QStringLiteral("1.2.3"), Put::Type},
    TypedCase{"PastTheLargestSize", QStringLiteral("99999"), Put::Type},
    TypedCase{"PastTheInteger", QStringLiteral("2147483648"), Put::Type},
    TypedCase{"Negative", QStringLiteral("-10001"), Put::Type},
    // A record keeps numbers within 1E15 either way; beyond, the reader
    // would change what was stored.
    TypedCase{"PastTheLargestNumber", QStringLiteral("1e20"), Put::Type},
    TypedCase{"PastTheLargestNegative", QStringLiteral("-1e20"), Put::Type},
    TypedCase{"TheLargestNumber", QStringLiteral("1e15"), Put::Type},
    TypedCase{"JustPastTheLargestNumber", QStringLiteral("1.0000001e15"), Put::Type},
    TypedCase{"PastTheLargestNumberPasted", QStringLiteral("-1e20"), Put::Paste},
    TypedCase{"Empty", QString(), Put::Type},
    TypedCase{"Letters", QStringLiteral("abc"), Put::Type},
    TypedCase{"Lodz", QString::fromUtf8("\xc5\x81\xc3\xb3" "d\xc5\xba"), Put::Type},
    TypedCase{"Nul", nul(), Put::Paste},
    TypedCase{"ThreeHundredCharacters", QString(300, u'w'), Put::Type},
    TypedCase{"LineEnd", QStringLiteral("Haul\r\nroad"), Put::Paste},
    TypedCase{"NothingPasted", QString(), Put::PasteNothing},
    // Numbers, a time and dates as planners write them, in every date field.
    TypedCase{"DateFieldPastTheInteger", QStringLiteral("2147483648"), Put::Type, nullptr, true},
    TypedCase{"DateFieldPastTheLastDay", QStringLiteral("2958466"), Put::Type, nullptr, true},
    TypedCase{"DateFieldPoint", QStringLiteral("1.5"), Put::Type, "de_DE", true},
    TypedCase{"DateFieldTime", QStringLiteral("12:30"), Put::Type, "en_GB", true},
    TypedCase{"DateFieldNoLeadingZeros", QStringLiteral("3/5/2026"), Put::Type, "en_GB", true, QDate(2026, 5, 3)},
    TypedCase{"DateFieldUsNoLeadingZeros", QStringLiteral("3/5/2026"), Put::Type, "en_US", true, QDate(2026, 3, 5)},
    TypedCase{"DateFieldTwoDigitYear", QStringLiteral("01.05.27"), Put::Type, "de_DE", true, QDate(2027, 5, 1)},
    TypedCase{"DateFieldFirstDay", QStringLiteral("01/01/0001"), Put::Type, "en_GB", true, QDate(1, 1, 1)},
    TypedCase{"DateFieldLastDay", QStringLiteral("31/12/9999"), Put::Type, "en_GB", true, QDate(9999, 12, 31)},
    TypedCase{"NothingTypedOverTheCalendarsEnds", QString(), Put::Nothing, nullptr, false, {}, true})),
    [](const auto& info) {
        return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param);
    });

// An excuse means a value, not its words: the logo's own width excuses
// "3.0" and "3,0" in the locale that writes it so, and no other width.
TEST(TypedValuesExcuses, AreJudgedByWhatTheyMean)
{
    const std::string field = "Headers|PageControl1/QStackedWidget#0/LogoTab/group29/LogoWEdit: \"\" ";
    const std::string tail = ", neither stored nor in a window declared kept for the run";
    struct Case { const char* locale; const char* shown; bool excused; };
    for (const Case& c : {Case{"C", "3.0", true}, Case{"C", "3", true}, Case{"C", "3.5", false}, Case{"C", "3,0", false},
                          Case{"de_DE", "3,0", true}, Case{"de_DE", "3,5", false}, Case{"fr_FR", "3,0", true},
                          Case{"en_GB", "3.0", true}}) {
        model::setNumberLocale(QString::fromLatin1(c.locale));
        const std::string finding = field + "reads back as \"" + c.shown + "\"" + tail;
        EXPECT_EQ(knownFault(finding) != nullptr, c.excused) << c.locale << ": " << finding;
    }
    model::setNumberLocale({});
    // Other words, another field or another typed text are not excused.
    EXPECT_EQ(knownFault(field + "reads back as \"3.0\""), nullptr);
    EXPECT_EQ(knownFault("Headers|LogoWEdit: \"\" reads back as \"3.0\"" + tail), nullptr);
    EXPECT_EQ(knownFault("Headers|PageControl1/QStackedWidget#0/LogoTab/group29/LogoWEdit: \"1\" reads back as \"3.0\""
                         + tail), nullptr);
}

} // namespace

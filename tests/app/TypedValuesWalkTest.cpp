// What a planner types or pastes into any field of any window the main
// window's commands open: after OK (or the close of a window whose close
// stores), File > Save and File > Open, the field reads back what it showed,
// or the value was refused with one message and the store left as it was.
// Never a third value. A number written as the planner's locale writes it is
// taken, and stored as that number, by every field whose record field's
// declared kind and range take it (model::fieldsOf).
#include "tests/app/EveryRecordField.h"
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "app/CommandHandler.h"
#include "files/ProjectFile.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/RecomputedFields.h"
#include "model/RecordFields.h"
#include "platform/DateEdit.h"
#include "platform/Declarations.h"
#include "platform/PanelFields.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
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
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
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
    // A margin is held to what the page leaves beside the other margin of
    // its pair, a bound the fields' tables cannot declare.
    {"Page Setup", "MarginsGroup/LMarginEdit", nullptr,
     "refused with \"The left and right margins leave no room on the page.\", though its field takes it (layout "
     "+5400, a number)",
     "the left and right margins leave no room on the page"},
    {"Page Setup", "MarginsGroup/RMarginEdit", nullptr,
     "refused with \"The left and right margins leave no room on the page.\", though its field takes it (layout "
     "+5408, a number)",
     "the left and right margins leave no room on the page"},
    {"Page Setup", "MarginsGroup/TMarginEdit", nullptr,
     "refused with \"The top and bottom margins leave no room on the page.\", though its field takes it (layout "
     "+5416, a number)",
     "the top and bottom margins leave no room on the page"},
    {"Page Setup", "MarginsGroup/BMarginEdit", nullptr,
     "refused with \"The top and bottom margins leave no room on the page.\", though its field takes it (layout "
     "+5424, a number)",
     "the top and bottom margins leave no room on the page"},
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

// The record field a window's field types, as the fields' tables declare
// it (model::fieldsOf): its kind, and a size's range.
struct Declared {
    FieldKey field;
    model::FieldKind kind;
    model::DrawnRange range;

    std::string name() const
    {
        std::string what = field.name() + ", ";
        switch (kind) {
        case model::FieldKind::Number: return what + "a number";
        case model::FieldKind::Float: return what + "a 32-bit number";
        case model::FieldKind::Size:
            return what + "a whole number from " + std::to_string(range.lowest) + " to "
                   + std::to_string(range.highest);
        default: return what + "a date";
        }
    }

    // The value a number written as the planner's locale writes it must be
    // taken as by a field of this kind and range: of the kind (a fraction
    // only where the kind takes one) and within its range. Nothing when the
    // field may refuse it. The tables declare no sign for a number, and a
    // width, a spacing or a margin is more than 0: a number field is asked
    // to take a positive number only.
    std::optional<double> mustTake(double value) const
    {
        if (takesFraction(kind) && value > 0 && model::withinField(kind, value))
            return kind == model::FieldKind::Float ? static_cast<double>(static_cast<float>(value)) : value;
        if (kind == model::FieldKind::Size && value == std::trunc(value)
            && range.holds(static_cast<std::int64_t>(value)))
            return value;
        return std::nullopt;
    }
};

// A value a field must take, and the field it is stored in.
struct MustTake {
    Declared field;
    double value;
};

// A field stored by its window: what it must read back, and the store
// before the window opened.
struct Stored {
    QString key;
    Expected expected;
    QByteArray before;
    StoreLists lists;   // the same, list by list
    std::optional<MustTake> number;   // the number its record field must hold
};

// Whether some record's field `key` holds `value`.
bool holds(const model::ProjectStore& p, const FieldKey& key, double value)
{
    bool found = false;
    forEachField(p, [&](const FieldKey& at, const model::FieldRun&, auto held) {
        found = found || (at == key && static_cast<double>(held) == value);
    });
    return found;
}

// Whether a field of the project's records must take `value`, as the
// tables declare it (Declared::mustTake).
bool someFieldTakes(const model::ProjectStore& p, double value)
{
    bool takes = false;
    forEachField(p, [&](const FieldKey& key, const model::FieldRun& run, auto) {
        takes = takes || Declared{key, run.kind, run.range}.mustTake(value);
    });
    return takes;
}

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
    void reopen() { open(file); }

    void open(const QString& name)
    {
        messages->clear();
        messages->expect(platform::Answer::No);
        files->clear();
        files->expectPath(name);
        action("Open1")->trigger();
        QApplication::processEvents();
        messages->clear();
        files->clear();
        ASSERT_EQ(form->store().FileName, name);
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

    // The planner's locale of the case, named.
    static std::string localeName()
    {
        return typed().locale ? std::string(typed().locale) : "the test's locale, " + QLocale().name().toStdString();
    }

    // The number the field at `where` must take the case's text as: a
    // number as the planner's locale writes it, of its record field's kind
    // and within its range. Nothing for a field the fields' tables declare
    // none of, or a text that is no number there.
    std::optional<MustTake> mustTakeIn(const QString& where) const
    {
        const auto found = declaredFields.find(where);
        const std::optional<double> taken =
            written && found != declaredFields.end() ? found->second.mustTake(*written) : std::nullopt;
        if (!taken)
            return std::nullopt;
        return MustTake{found->second, *taken};
    }

    // The case's text, typed or pasted, when it is a number as the planner's
    // locale writes it (as the program writes that number there): its value.
    std::optional<double> writtenNumber() const
    {
        const TypedCase& c = typed();
        if (c.datesOnly || (c.put != Put::Type && c.put != Put::Paste))
            return std::nullopt;
        const std::optional<double> value = model::parseNumber(c.text);
        if (!value || model::generalNumber(*value) != c.text.trimmed())
            return std::nullopt;
        return value;
    }

    static std::string refusedFault(const std::string& name, const MustTake& must, const QString& message)
    {
        return name + ": \"" + str(typed().text) + "\" refused with \"" + message.toStdString()
               + "\", though its field takes it (" + must.field.name() + ")";
    }

    // Each field of the command's first window that types a record's number
    // or size field, by its path, found as FieldBounds finds a size's
    // editor: the project's every such field is given a mark of its own (a
    // size's whole, a number's a half past a whole, which no sum or
    // difference of two numbers' marks is), and the window's field showing
    // one types that field. The walk's project is opened again after.
    void findDeclaredFields(QAction& act)
    {
        model::ProjectStore& p = form->store();
        std::map<FieldKey, double> marks;
        std::map<double, Declared> byMark;
        int sizes = 0;
        int numbers = 0;
        forEachField(p, [&](const FieldKey& key, const model::FieldRun& run, auto& value) {
            const bool size = run.kind == model::FieldKind::Size;
            if (!size && !takesFraction(run.kind))
                return;   // a date keeps its day
            auto [at, made] = marks.try_emplace(key, size ? 101.0 + sizes : 200.5 + numbers);
            if (made) {
                ++(size ? sizes : numbers);
                byMark.emplace(at->second, Declared{key, run.kind, run.range});
            }
            value = static_cast<std::remove_reference_t<decltype(value)>>(at->second);
        });
        p.RefreshDrawingCopies();
        const QString marked = path(QStringLiteral("marked.LV8"));
        p.FileName = marked;
        action("Save1")->trigger();
        open(marked);
        const auto markIn = [&](const QString& text) {
            const std::optional<double> shown = model::parseNumber(text);
            const auto found = shown ? byMark.find(*shown) : byMark.end();
            return found == byMark.end() ? nullptr : &found->second;
        };
        runCommand(act, [&](QWidget& window) {
            for (QLineEdit* edit : window.findChildren<QLineEdit*>())
                if (const Declared* d = markIn(edit->text()); d && edit->window() == &window)
                    declaredFields.emplace(pathOf(*edit, window), *d);
            // A detail panel's field shows its column's cell of the current
            // row, which may be none yet: the column's cells tell.
            for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>()) {
                if (grid->window() != &window)
                    continue;
                const platform::TextTable& table = grid->table();
                for (const auto& [col, field] : platform::PanelFields::declared(*grid)) {
                    auto* edit = qobject_cast<QLineEdit*>(field);
                    if (!edit)
                        edit = field->findChild<QLineEdit*>();
                    for (int row = table.fixedRows(); edit && row < table.rowCount(); ++row)
                        if (const Declared* d = markIn(table.cell(col, row))) {
                            declaredFields.emplace(pathOf(*edit, window), *d);
                            break;
                        }
                }
            }
        });
        messages->clear();
        reopen();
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
        const std::optional<MustTake> must = mustTakeIn(where);
        putInto(edit);
        judgeShown(name, edit, original, messages->shown().size() - start);
        bool mustRefused = false;
        if (must && messages->shown().size() > start) {
            faults.push_back(refusedFault(name, *must, messages->shown().back().text) + ", as it was typed");
            mustRefused = true;
        }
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
                    stored = Stored{title + QLatin1Char('|') + where, expected, before, lists, must};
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
            if (must && !mustRefused)
                faults.push_back(refusedFault(name, *must, messages->shown().back().text));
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
            stored = Stored{title + QLatin1Char('|'), Expected{}, before, lists, std::nullopt};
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
        QAction* next = commandNamed(std::get<0>(GetParam()));
        ASSERT_TRUE(next);
        command = handlerOf(next);
        SCOPED_TRACE(command.toStdString());
        inLocale(c.locale);
        written = writtenNumber();
        inLocale(nullptr);
        // Finding the fields saves and opens the project again: only for a
        // number some field must take.
        if (written && someFieldTakes(form->store(), *written))
            findDeclaredFields(*next);
        std::vector<double> ends = calendarEnds(form->store());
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
                    // Taken as the number it is, in its record's field.
                    if (const std::optional<MustTake>& must = stored->number;
                        must && !holds(form->store(), must->field.field, must->value))
                        faults.push_back(stored->key.toStdString() + ": \"" + str(c.text) + "\" taken, and no record "
                                         + "holds " + QString::number(must->value, 'g', 17).toStdString()
                                         + " in its field (" + must->field.name() + ") once saved and opened again");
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
                ADD_FAILURE() << fault << "; typed in " << localeName();
        }
    }

    // Fields of one window walked at most, so a window that keeps adding
    // fields ends the walk.
    static constexpr std::size_t kMostFields = 150;

    std::optional<Stored> stored;
    std::optional<double> written;                // writtenNumber()
    std::map<QString, Declared> declaredFields;   // by the field's path in the window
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
    std::printf("%d fields, %zu declared, %d refused, %d read back, %d kept for the run\n", judged,
                declaredFields.size(), refused, readBack, keptForTheRun);
}

// Values holding more decimals than a table or field shows (0.1 + 0.2 is
// 0.3 in 15 digits, 1.23456 is 1.235 in three decimals, 3.25 is 3.3 in one),
// and one a German planner would misread as a grouping were it written with
// '.' (2.125). Small enough that any two margins leave room on the page.
const double kHeldDecimals[] = {0.1 + 0.2, 1.23456, 2.125, 1.2345678901234567, 3.25};

// Every field of every record whose kind takes a fraction, as the fields'
// tables declare it (model::fieldsOf), given one of those in turn.
void holdDecimals(model::ProjectStore& p)
{
    std::size_t next = 0;
    forEachField(p, [&](const FieldKey&, const model::FieldRun& run, auto& value) {
        using Value = std::remove_reference_t<decltype(value)>;
        if constexpr (!std::is_same_v<Value, std::int32_t>)
            if (takesFraction(run.kind))
                value = static_cast<Value>(kHeldDecimals[next++ % std::size(kHeldDecimals)]);
    });
    p.WorkingLayout.ChartSizeMode = 1;   // the custom size, shown with one decimal
}

// The fields holdDecimals gave a fraction, each named by its record's kind,
// place and offset, as the store holds them now.
std::vector<std::pair<std::string, double>> heldDecimals(const model::ProjectStore& p)
{
    std::vector<std::pair<std::string, double>> held;
    std::map<FieldKey, int> seen;
    forEachField(p, [&](const FieldKey& key, const model::FieldRun& run, auto value) {
        if constexpr (!std::is_same_v<decltype(value), std::int32_t>)
            if (takesFraction(run.kind))
                held.emplace_back(key.record + " " + std::to_string(++seen[key]) + " +" + std::to_string(key.offset),
                                  static_cast<double>(value));
    });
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
// (model::RecomputedFields): not the tasks' dates either, which another
// scheduler gave (a window shown is no edit that needs a schedule). In each
// planner's locale.
class NothingTyped : public TypedWalk, public ::testing::WithParamInterface<std::tuple<std::string, const char*>> {};

TEST_P(NothingTyped, AStoringCloseKeepsTheDecimalsNotShown)
{
    holdDecimals(form->store());
    // As a saved project holds them: its roll-ups from those values, its
    // schedule another program's.
    settleAsStored(form->store());
    scheduledElsewhere(form->store());
    action("Save1")->trigger();
    reopen();
    std::vector<std::string> faults;
    QAction* next = commandNamed(std::get<0>(GetParam()));
    ASSERT_TRUE(next);
    command = handlerOf(next);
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
        // The store as it was, but for what the window declares it writes
        // afresh at each store (a roll-up, the statistics).
        model::ProjectStore expected = found;
        if (recomputed)
            recomputed->copyInto(form->store(), expected);
        const auto before = heldDecimals(expected);
        const auto after = heldDecimals(form->store());
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i] != after[i])
                faults.push_back(command.toStdString() + " \"" + title.toStdString() + "\": " + before[i].first
                                 + " " + QString::number(before[i].second, 'g', 17).toStdString() + " became "
                                 + QString::number(after[i].second, 'g', 17).toStdString());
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

// Every size field a record keeps (model::fieldsOf, FieldKind::Size) against
// the field or cell a planner types it in, found by walking the windows the
// main window's commands open: each record's size fields are given values of
// their own, and the editor showing one edits that field. Each editor takes
// the ends of its field's range and refuses one past either, and what it took
// opens again as it was, so an editor holding a range of its own, or a reader
// holding another, fails here.
#include "tests/app/EveryRecordField.h"
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "app/CommandHandler.h"
#include "model/RecordFields.h"
#include "platform/TypingFinisher.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "tests/support/Keyboard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Calls visit(key, run, value) for every size field of every record.
template <class Store, class Visit>
void forEachSize(Store& p, Visit&& visit)
{
    forEachField(p, [&](const FieldKey& key, const model::FieldRun& run, auto& value) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, std::int32_t>)
            visit(key, run, value);
    });
}

// Each size field's values in every record, by field.
std::map<FieldKey, std::vector<std::int32_t>> sizesOf(const model::ProjectStore& p)
{
    std::map<FieldKey, std::vector<std::int32_t>> sizes;
    forEachSize(p, [&](const FieldKey& key, const model::FieldRun&, std::int32_t value) {
        sizes[key].push_back(value);
    });
    return sizes;
}

// Where a size is typed: a field of the window, or a column of a table (the
// row the value showed in).
struct Editor {
    FieldKey field;
    model::DrawnRange range;
    QString where;                           // the field's path, or the table's name and column
    platform::StringGrid* grid = nullptr;    // a table's column
    int col = 0;
    int row = 0;
    QLineEdit* edit = nullptr;               // a field
};

// The page the widget is on brought to the front.
void frontPageOf(QWidget& widget)
{
    bringPageToFront(widget);
    QApplication::processEvents();
}

QString pathOf(QWidget& widget, QWidget& window)
{
    QStringList parts;
    for (QWidget* w = &widget; w && w != &window; w = w->parentWidget())
        parts.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return parts.join(QLatin1Char('/'));
}

// What the walk finds that is meant, each with its why: printed, not
// failed, so that any other finding fails.
struct Known {
    const char* finding;   // the finding's start, the window and the editor
    const char* fault;     // words the finding holds
    const char* why;
};
const Known kKnown[] = {
    {"\"Chart Setup\" PageControl1/qt_tabwidget_stackedwidget/", "refused 0, its field's lowest value: The spacing must",
     "a time spacing of 0 steps nowhere: the editor refuses it, while a file's 0 is read as it is and draws no "
     "grid or axis step"},
    {"\"Chart Setup\" PageControl1/qt_tabwidget_stackedwidget/LinksTab/group89/LinkThEdit", "0 taken, not in its field",
     "the chart set-up stores a link width below 1 as 1, as it always has; a file's 0 is read as it is"},
};

const Known* knownFault(const std::string& fault)
{
    for (const Known& k : kKnown)
        if (fault.starts_with(k.finding) && fault.find(k.fault) != std::string::npos)
            return &k;
    return nullptr;
}

class FieldBounds : public WindowWalk {
protected:
    void SetUp() override
    {
        WindowWalk::SetUp();
        model::ProjectStore& p = form->store();
        fillTwoOfEveryRecord(p);
        for (int i = 1; i <= 2; ++i) {
            (void)p.SchemShapes.add(model::SchemShape{});
            (void)p.SchemLines.add(model::SchemLine{});
            (void)p.SchemTexts.add(model::SchemText{});
        }
        // The hatch's width is typed where the layout specifies one.
        p.WorkingLayout.HatchWidthSpecified = 1;
        // A value of its own for each size field, within every range and
        // drawn at a size the chart draws quickly.
        std::int32_t next = 111;
        forEachSize(p, [&](const FieldKey& key, const model::FieldRun& run, std::int32_t& value) {
            auto [at, made] = marks.try_emplace(key, next);
            if (made) {
                ranges[key] = run.range;
                entries[key] = run.entry;
                byMark[next++] = key;
            }
            value = at->second;
        });
        p.RefreshDrawingCopies();
        marked = path(QStringLiteral("marked.LV8"));
        p.FileName = marked;
        action("Save1")->trigger();
        openFile(marked);
    }

    // Runs the command; `visit` is handed the first window it opens, active.
    void runCommand(QAction& act, const std::function<void(QWidget&)>& visit)
    {
        command = handlerOf(&act);
        visitFirstWindow(act, visit, true);
        messages->clear();
        afterEach();
        command.clear();
    }

    void openFile(const QString& file)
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

    std::optional<FieldKey> markedBy(const QString& text) const
    {
        bool number = false;
        const int value = text.trimmed().toInt(&number);
        const auto found = number ? byMark.find(value) : byMark.end();
        return found == byMark.end() ? std::nullopt : std::optional<FieldKey>(found->second);
    }

    // The window's size editors: each field and table column showing a
    // size's own value.
    std::vector<Editor> editorsOf(QWidget& window) const
    {
        std::vector<Editor> found;
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            QWidget* box = boxOf(*edit);
            if (edit->window() != &window || !box->isEnabled() || edit->isReadOnly() || !shownOnItsPage(*box, window)
                || qobject_cast<platform::StringGrid*>(edit->parentWidget() ? edit->parentWidget()->parentWidget()
                                                                              : nullptr))
                continue;
            if (const std::optional<FieldKey> key = markedBy(edit->text()))
                found.push_back({*key, ranges.at(*key), pathOf(*edit, window), nullptr, 0, 0, edit});
        }
        for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>()) {
            if (grid->window() != &window || !shownOnItsPage(*grid, window) || !grid->isEnabled()
                || grid->editTriggers() == QAbstractItemView::NoEditTriggers)
                continue;
            const platform::TextTable& table = grid->table();
            for (int col = table.fixedCols(); col < table.colCount(); ++col) {
                if (grid->columnLook(col).readOnly || grid->isColumnHidden(grid->tableModel().modelCol(col)))
                    continue;
                for (int row = 1; row < table.rowCount(); ++row) {
                    if (const std::optional<FieldKey> key = markedBy(table.cell(col, row))) {
                        found.push_back({*key, ranges.at(*key),
                                         grid->objectName() + QLatin1Char(' ') + table.heading(col), grid, col, row});
                        break;
                    }
                }
            }
        }
        return found;
    }

    // The text put where the editor is typed in, as a keyboard puts it: a
    // cell clicked first, or, given back after a refusal, where the keyboard
    // was put back (the cell's editor, or the field beside the table where
    // the window corrects it). False when the editor could not be reached.
    bool typeInto(QWidget& window, const Editor& e, const QString& text, bool again)
    {
        if (e.edit) {
            QWidget* box = boxOf(*e.edit);
            frontPageOf(*box);
            box->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            QWidget* keys = keyboard::receiver(box);
            keyboard::selectAll(keys);
            keyboard::type(keys, text);
            return true;
        }
        platform::StringGrid& grid = *e.grid;
        frontPageOf(grid);
        if (QLineEdit* open = again ? cellEditorOf(grid) : nullptr) {
            keyboard::selectAll(open);
            keyboard::type(open, text);
            return true;
        }
        if (auto* field = again ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr;
            field && field->window() == &window) {
            // The field beside the table where the window corrects the column.
            keyboard::selectAll(field);
            keyboard::type(field, text);
            return true;
        }
        const platform::TextTableModel& model = grid.tableModel();
        const QModelIndex index = model.index(platform::TextTableModel::modelRow(e.row), model.modelCol(e.col));
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        QApplication::processEvents();
        if (grid.table().col() != e.col || grid.table().row() != e.row)
            return false;
        keyboard::type(&grid, text);
        return true;
    }

    // What the editor holds now, as typed.
    QString typedIn(const Editor& e) const
    {
        if (e.edit)
            return e.edit->text();
        if (QLineEdit* open = cellEditorOf(*e.grid))
            return open->text();
        if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            return field->text();
        return e.grid->table().cell(e.col, e.row);
    }

    // One end of the field's range: one past it typed and refused with one
    // message, the store as it was; then the end itself typed and taken.
    void judge(QWidget& window, const Editor& e, bool highest)
    {
        const std::int32_t end = highest ? e.range.highest : e.range.lowest;
        const QString past = QString::number(static_cast<std::int64_t>(end) + (highest ? 1 : -1));
        const std::string name = "\"" + window.windowTitle().toStdString() + "\" " + e.where.toStdString() + " ("
                                 + e.field.name() + ")";
        SCOPED_TRACE(name);
        const StoreLists before = listsOf(form->store());
        const std::size_t shown = messages->shown().size();
        if (!typeInto(window, e, past, false)) {
            faults.push_back(name + ": not reached");
            return;
        }
        const QPointer<QWidget> alive(&window);
        // A key the editor does not take, or a length it does not reach,
        // refuses the text as it is typed.
        if (typedIn(e) == past) {
            if (!leaveGoingBack(window, true)) {
                faults.push_back(name + ": took " + past.toStdString() + ", one past its field's range "
                                 + std::to_string(e.range.lowest) + ".." + std::to_string(e.range.highest));
                return;
            }
            if (messages->shown().size() - shown != 1)
                faults.push_back(name + ": " + past.toStdString() + " refused with "
                                 + std::to_string(messages->shown().size() - shown) + " messages");
            if (const std::string changes = listChanges(before, listsOf(form->store()), false); !changes.empty())
                faults.push_back(name + ": " + past.toStdString() + " refused, and the store changed:" + changes);
        }
        messages->clear();
        if (!typeInto(window, e, QString::number(end), true)) {
            faults.push_back(name + ": not reached again after the refusal");
            return;
        }
        if (leaveGoingBack(window, true)) {
            faults.push_back(name + ": refused " + std::to_string(end) + ", its field's "
                             + (highest ? "highest" : "lowest") + " value"
                             + (messages->shown().empty() ? std::string() : ": " + messages->shown().back().text.toStdString()));
            messages->clear();
            if (alive)
                if (auto* dialog = qobject_cast<QDialog*>(&window))
                    dialog->reject();
            return;
        }
        ++judged;
        taken = Taken{e.field, end, name};
    }

    // After the command that took a value: the store holds it in that field,
    // and the project saved and opened again holds the field as it was
    // stored (the reader repairs nothing). Then the marked project again.
    void afterEach()
    {
        if (taken) {
            const Taken t = *taken;
            taken.reset();
            const std::vector<std::int32_t> stored = sizesOf(form->store()).at(t.field);
            if (std::find(stored.begin(), stored.end(), t.value) == stored.end())
                faults.push_back(t.name + ": " + std::to_string(t.value) + " taken, not in its field once stored");
            const QString judgedFile = path(QStringLiteral("judged.LV8"));
            form->store().FileName = judgedFile;
            action("Save1")->trigger();
            openFile(judgedFile);
            if (sizesOf(form->store()).at(t.field) != stored)
                faults.push_back(t.name + ": " + std::to_string(t.value)
                                 + " taken, and the project opened again holds another value in its field");
        }
        if (form->store().FileName != marked || storeBytes(form->store()) != markedBytes())
            openFile(marked);
    }

    const QByteArray& markedBytes()
    {
        if (m_markedBytes.isEmpty()) {
            QFile f(marked);
            if (f.open(QIODevice::ReadOnly))
                m_markedBytes = f.readAll();
        }
        return m_markedBytes;
    }

    struct Taken {
        FieldKey field;
        std::int32_t value;
        std::string name;
    };

    std::map<FieldKey, std::int32_t> marks;
    std::map<std::int32_t, FieldKey> byMark;
    std::map<FieldKey, model::DrawnRange> ranges;
    std::map<FieldKey, model::SizeEntry> entries;
    QString marked;
    QByteArray m_markedBytes;
    std::optional<Taken> taken;
    std::vector<std::string> faults;
    int judged = 0;
};

class EveryBoundedField : public FieldBounds, public ::testing::WithParamInterface<std::string> {};

// Each size editor of the command's window at each end of its field's range,
// the window opened afresh for each.
TEST_P(EveryBoundedField, TakesItsRecordsRangeAndRefusesOnePast)
{
    QAction* act = commandNamed(GetParam());
    ASSERT_TRUE(act);
    SCOPED_TRACE(handlerOf(act).toStdString());
    std::set<std::string> editors;
    for (std::size_t item = 0, count = 1; item < count; ++item) {
        count = 0;
        runCommand(*act, [&](QWidget& window) {
            const std::vector<Editor> found = editorsOf(window);
            count = 2 * found.size();
            if (item >= count)
                return;
            const Editor& e = found[item / 2];
            editors.insert(e.field.name());
            judge(window, e, item % 2 == 0);
        });
    }
    for (const std::string& fault : faults) {
        if (const Known* known = knownFault(fault))
            std::printf("known: %s (%s)\n", fault.c_str(), known->why);
        else
            ADD_FAILURE() << fault;
    }
    std::printf("%zu size editors, %d ends taken\n", editors.size(), judged);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EveryBoundedField, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

// Every size field a planner sets by typing has a field or cell the walk
// finds; the sizes no editor types are declared so in the fields' table.
TEST_F(FieldBounds, EverySizeFieldTypedHasAnEditorInSomeWindow)
{
    std::map<FieldKey, std::set<std::string>> found;
    for (QAction* act : windowCommands())
        runCommand(*act, [&](QWidget& window) {
            for (const Editor& e : editorsOf(window))
                found[e.field].insert(window.windowTitle().toStdString() + " " + e.where.toStdString());
        });
    for (const auto& [key, range] : ranges) {
        const auto at = found.find(key);
        const bool typed = entries.at(key) == model::SizeEntry::Typed;
        std::printf("%s %d..%d: %s\n", key.name().c_str(), range.lowest, range.highest,
                    at == found.end() ? "no editor" : at->second.begin()->c_str());
        if (typed)
            EXPECT_NE(at, found.end()) << key.name() << " is typed, and no window shows a field or cell of it";
        else
            EXPECT_EQ(at, found.end()) << key.name() << " is declared not typed, and " << *at->second.begin()
                                       << " types it";
    }
    EXPECT_GT(found.size(), 20u);
}

} // namespace

/*
 * Helpers for tests that walk every window the program's commands open and check what the project
 * store holds afterwards. listsOf turns the store into named lists of byte records, and
 * listChanges and changesBeyondBlanked compare two such images, reporting each differing record by
 * list name, 1-based index and first differing byte. visitCommand triggers an action and sends
 * every modal dialog, through onModal, and every visible top-level window except the main form to
 * a visitor with its nesting depth. It then closes what is left, clears messages and runs
 * afterCommand, repeating while the visitor asks, up to kMostRuns runs. walkASavedProject sets
 * afterCommand so that each command ends with the saved file open again.
 */
#include "tests/app/WindowWalk.h"

#include "app/CommandHandler.h"
#include "files/ProjectFile.h"
#include "model/Filters.h"
#include "model/ProjectStore.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "platform/TypingFinisher.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <set>
#include <type_traits>

QByteArray storeBytes(const model::ProjectStore& project)
{
    // The project is written to memory only, so images of it can be compared without touching a
    // file; a true result from writeProject fails the test, but whatever bytes were written are
    // still returned.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(files::writeProject(project, buffer));
    return buffer.data();
}

// Buttons are found by tooltip, not by name: the tooltip must mention "clipboard", and it must
// start with "Copy" or "Paste". A later match replaces an earlier one, and either pointer is null
// when no button matches.
std::pair<QAbstractButton*, QAbstractButton*> clipboardButtonsOf(QWidget& window)
{
    QAbstractButton* copy = nullptr;
    QAbstractButton* paste = nullptr;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString hint = b->toolTip();
        // Buttons of a nested window, and hidden or disabled ones, are skipped, so only what the
        // planner can press in this window counts.
        if (b->window() != &window || !b->isVisible() || !b->isEnabled()
            || !hint.contains(QLatin1String("clipboard"), Qt::CaseInsensitive))
            continue;
        if (hint.startsWith(QLatin1String("Copy")))
            copy = b;
        else if (hint.startsWith(QLatin1String("Paste")))
            paste = b;
    }
    return {copy, paste};
}

std::vector<platform::StringGrid*> typingGrids(QWidget& window)
{
    std::vector<platform::StringGrid*> grids;
    // Only grids owned by this window itself, visible, enabled and accepting some edit trigger
    // count as places to type.
    for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>())
        if (grid->window() == &window && grid->isVisible() && grid->isEnabled()
            && grid->editTriggers() != QAbstractItemView::NoEditTriggers)
            grids.push_back(grid);
    return grids;
}

QPushButton* okOf(QWidget& window)
{
    // The '&' mnemonic markers are removed before a case-insensitive compare, so "&OK", "OK" and
    // "Ok" all match; the first match is returned, and null when there is none.
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->window() == &window && b->isVisible() && b->isEnabled()
            && b->text().remove(QLatin1Char('&')).compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

QLineEdit* cellEditorOf(platform::StringGrid& grid)
{
    // An open cell editor is the focused line edit parented to this grid's viewport; focus in
    // another grid or outside any cell gives null.
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return cell && cell->parentWidget() == grid.viewport() ? cell : nullptr;
}

void holdImage()
{
    // The clipboard takes ownership of the mime data, so it is not deleted here; a 4x4 image gives
    // paste commands data that holds no text.
    auto* data = new QMimeData;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

namespace {

// Filters are excluded so that their overload, which also adds their entries, is always the one
// chosen.
template <class T>
    requires(!std::is_base_of_v<model::Filter, T>)
QByteArray bytesOf(const T& value)
{
    // The value's raw memory is its record, so only types that can be copied byte by byte are
    // allowed.
    static_assert(std::is_trivially_copyable_v<T>);
    return QByteArray(reinterpret_cast<const char*>(&value), static_cast<qsizetype>(sizeof(T)));
}

// A filter's record is its image followed by each entry from 1 to Count(), so a change in any
// entry changes the record even when the image is the same.
QByteArray bytesOf(const model::Filter& filter)
{
    QByteArray bytes = bytesOf(filter.image());
    for (int k = 1; k <= filter.Count(); ++k)
        bytes += bytesOf(*filter.entry(k));
    return bytes;
}

// QString is not trivially copyable, so it is recorded as its UTF-8 text.
QByteArray bytesOf(const QString& text)
{
    return text.toUtf8();
}

template <class List>
void addList(StoreLists& image, std::string name, const List& list, bool layout = false)
{
    // Records follow the list's 1-based order; the layout flag keeps listChanges from forgiving an
    // empty row in this list.
    StoreLists::List out{std::move(name), layout, {}};
    for (int i = 1; i <= list.count(); ++i)
        out.records.push_back(bytesOf(list[i]));
    image.lists.push_back(std::move(out));
}

} // namespace

// Lists are matched by position and only their records are compared; names and layout flags play
// no part.
bool sameLists(const StoreLists& a, const StoreLists& b)
{
    if (a.lists.size() != b.lists.size())
        return false;
    for (std::size_t i = 0; i < a.lists.size(); ++i)
        if (a.lists[i].records != b.lists[i].records)
            return false;
    return true;
}

// The order of lists is fixed so that two images line up position by position; the project's
// single values go one per record into "Project values", so a change to NextTaskId is reported as
// "Project values 7".
StoreLists listsOf(const model::ProjectStore& p)
{
    StoreLists image;
    addList(image, "Planned", p.Planned);
    for (int b = 1; b <= model::BaselineCount; ++b)
        addList(image, "Baseline " + std::to_string(b), p.BaselineTasks[b]);
    addList(image, "Actuals", p.Actuals);
    addList(image, "Elements", p.Elements);
    addList(image, "SchemShapes", p.SchemShapes);
    addList(image, "SchemLines", p.SchemLines);
    addList(image, "SchemTexts", p.SchemTexts);
    addList(image, "Calendars", p.Calendars);
    addList(image, "ImportedCalendars", p.ImportedCalendars);
    addList(image, "Annotations", p.Annotations);
    addList(image, "Layouts", p.Layouts, true);
    addList(image, "ChgMilestones", p.ChgMilestones);
    addList(image, "DateMilestones", p.DateMilestones);
    addList(image, "GroupFilters", p.GroupFilters);
    addList(image, "AC1Filters", p.AC1Filters);
    addList(image, "AC2Filters", p.AC2Filters);
    addList(image, "AC3Filters", p.AC3Filters);
    addList(image, "WBSCFilters", p.WBSCFilters);
    for (int c = 1; c <= model::ActivityCodeCount; ++c)
        addList(image, "Activity code " + std::to_string(c), p.ActivityCodeValues[c]);
    addList(image, "WBSCodeValues", p.WBSCodeValues);
    addList(image, "Resources", p.Resources);
    addList(image, "RAllocations", p.RAllocations);
    // The working layout is a one-record list marked as a layout.
    image.lists.push_back({"Working layout", true, {bytesOf(p.WorkingLayout)}});
    StoreLists::List values{"Project values", false, {}};
    values.records = {bytesOf(p.Project), bytesOf(p.FileVersion), bytesOf(p.FileName), bytesOf(p.DefaultDate),
                      bytesOf(p.ReservedInts), bytesOf(p.CurrentLayout), bytesOf(p.NextTaskId),
                      bytesOf(p.NextActualSeq), bytesOf(p.BaselinesInUse), bytesOf(p.EditedActivityCode),
                      bytesOf(p.ElementFilterMode), bytesOf(p.FooterHeight)};
    // Each baseline adds four records after the twelve fixed values, so baseline b's name is
    // record 12 + 4(b - 1) + 1; for baseline 1 that is record 13.
    for (int b = 1; b <= model::BaselineCount; ++b)
        values.records.insert(values.records.end(),
                              {bytesOf(p.BaselineNames[b]), bytesOf(p.BaselineDescriptions[b]),
                               bytesOf(p.BaselineColours[b]), bytesOf(p.BaselineWidths[b])});
    for (int c = 1; c <= model::ActivityCodeCount; ++c)
        values.records.push_back(bytesOf(p.ActivityCodeTitles[c]));
    image.lists.push_back(std::move(values));
    return image;
}

// Lists are compared by position up to the shorter image. A list whose size changed is reported
// and its records are not compared, and each differing record is reported with the first byte at
// which it differs. An empty result means nothing changed.
std::string listChanges(const StoreLists& before, const StoreLists& after, bool emptyRowRecords)
{
    std::string changes;
    for (std::size_t l = 0; l < before.lists.size() && l < after.lists.size(); ++l) {
        const StoreLists::List& a = before.lists[l];
        const StoreLists::List& b = after.lists[l];
        if (a.records.size() != b.records.size()) {
            // With emptyRowRecords, a non-layout list growing from no records to exactly one is
            // forgiven as a grid's empty row being stored; Annotations going from 0 to 1 is not
            // reported, while 1 to 2 is.
            if (!(emptyRowRecords && !a.layout && a.records.empty() && b.records.size() == 1))
                changes += " " + a.name + " goes from " + std::to_string(a.records.size()) + " to "
                           + std::to_string(b.records.size()) + " records;";
            continue;
        }
        for (std::size_t i = 0; i < a.records.size(); ++i) {
            if (a.records[i] == b.records[i])
                continue;
            // The first byte that differs names the field to look at.
            qsizetype at = 0;
            // When one record is a prefix of the other, the scan stops at the shorter length and
            // reports that offset.
            while (at < a.records[i].size() && at < b.records[i].size() && a.records[i][at] == b.records[i][at])
                ++at;
            changes += " " + a.name + " " + std::to_string(i + 1) + " changes (from byte " + std::to_string(at) + ");";
        }
    }
    return changes;
}

namespace {

// Whether `after` is `before` with one place that held `text` made blank: a
// record's field ends at its first byte (the rest of it may stay), a string
// of the project's loses the text.
bool blankedOnce(const QByteArray& before, const QByteArray& after, const QByteArray& text)
{
    // Each occurrence of the text in the old record is tried in turn; an empty text matches
    // nowhere.
    for (qsizetype at = before.indexOf(text); at >= 0 && !text.isEmpty(); at = before.indexOf(text, at + 1)) {
        // A record whose size changed must be the old one with exactly that occurrence cut out, as
        // a string field loses its text.
        if (after.size() != before.size()) {
            if (after == before.left(at) + before.mid(at + text.size()))
                return true;
            continue;
        }
        // In a same-sized record, a blanked field starts with a zero byte; after that, any byte
        // within the text's span may stay or change.
        if (after[at] != '\0')
            continue;
        bool within = true;
        // Every byte outside the occurrence must be unchanged; for example, "Half" blanked to a
        // zero followed by "alf" passes, but a change to another field in the same record fails.
        for (qsizetype k = 0; k < before.size() && within; ++k)
            within = before[k] == after[k] || (k >= at && k < at + text.size());
        if (within)
            return true;
    }
    return false;
}

} // namespace

// Exactly one record may differ by having the text blanked once, and every other change is
// reported. The text is compared as Latin-1 bytes, and lists that changed size are reported with
// no empty-row allowance.
std::string changesBeyondBlanked(const StoreLists& before, const StoreLists& after, const QString& text,
                                 bool orUnchanged)
{
    std::string changes;
    int blanked = 0;
    const QByteArray bytes = text.toLatin1();
    for (std::size_t l = 0; l < before.lists.size() && l < after.lists.size(); ++l) {
        const StoreLists::List& a = before.lists[l];
        const StoreLists::List& b = after.lists[l];
        if (a.records.size() != b.records.size()) {
            changes += " " + a.name + " goes from " + std::to_string(a.records.size()) + " to "
                       + std::to_string(b.records.size()) + " records;";
            continue;
        }
        for (std::size_t i = 0; i < a.records.size(); ++i) {
            if (a.records[i] == b.records[i])
                continue;
            // Only the first blanked record is forgiven; a second record blanked in the same way
            // is reported as a change.
            if (blanked == 0 && blankedOnce(a.records[i], b.records[i], bytes)) {
                ++blanked;
                continue;
            }
            // The first byte that differs away from the text names the field to look at.
            const qsizetype text = a.records[i].indexOf(bytes);
            qsizetype at = 0;
            // Bytes within the text's first occurrence in the old record are passed over, so the
            // reported offset points at another field that changed.
            while (at < a.records[i].size() && at < b.records[i].size()
                   && (a.records[i][at] == b.records[i][at] || (text >= 0 && at >= text && at < text + bytes.size())))
                ++at;
            changes += " " + a.name + " " + std::to_string(i + 1) + " changes (from byte " + std::to_string(at) + ");";
        }
    }
    // Missing the blanked text is itself a fault, except that with orUnchanged a store that did
    // not change at all passes: an empty result then means nothing changed.
    if (blanked == 0 && !(orUnchanged && changes.empty()))
        changes += " the text was not stored blank;";
    return changes;
}

// A command is an enabled action with a handler name from handlerOf, other than those starting
// with "MRU" and those in the list below.
std::vector<QAction*> WindowWalk::windowCommands() const
{
    // Handlers that open no window: leaving, menus, the tool bar's switches.
    static const std::set<QString> notWindows{
        "Exit1Click", "Data2Click", "View2Click", "Layout2Click", "PlannedCheckClick", "ActualCheckClick",
        "CriticalCheckClick", "GlobalCheckClick", "AutoboxClick", "ModeBtnClick"};
    std::vector<QAction*> commands;
    for (QAction* a : form->findChildren<QAction*>()) {
        const QString h = handlerOf(a);
        if (!h.isEmpty() && !h.startsWith(QLatin1String("MRU")) && !notWindows.count(h) && a->isEnabled())
            commands.push_back(a);
    }
    return commands;
}

void WindowWalk::clickEachButton(QWidget& window, const std::function<void(QPushButton&)>& click)
{
    // Buttons are gathered as guarded pointers before any click, because a click may delete
    // buttons or hide the window; walking stops once the window is hidden.
    std::vector<QPointer<QPushButton>> buttons;
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->window() == &window)
            buttons.emplace_back(b);
    for (const QPointer<QPushButton>& b : buttons) {
        if (!window.isVisible())
            return;
        if (!b || !b->isVisible() || !b->isEnabled())
            continue;
        // A given click function replaces the mouse click, and no events are processed for it
        // here.
        if (click) {
            click(*b);
            continue;
        }
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
}

void WindowWalk::clickEachToolButton(QWidget& window, const std::function<void(QToolButton&)>& click)
{
    // A button that closes the window may delete it (a modeless editor's Close).
    const QPointer<QWidget> alive(&window);
    std::vector<QPointer<QToolButton>> buttons;
    for (QToolButton* b : window.findChildren<QToolButton*>())
        if (b->window() == &window && !b->isCheckable() && !b->menu())
            buttons.emplace_back(b);
    for (const QPointer<QToolButton>& b : buttons) {
        if (!alive || !alive->isVisible())
            return;
        if (!b || !b->isVisible() || !b->isEnabled())
            continue;
        if (click) {
            click(*b);
            continue;
        }
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
}

QString WindowWalk::walkASavedProject(const QString& name)
{
    // The project is saved under the given name in the test folder, then FileName is cleared so
    // the first call of afterCommand finds a different name and opens the file.
    const QString file = path(name);
    form->store().FileName = file;
    action("Save1")->trigger();
    form->store().FileName.clear();   // opened below
    // After each command the saved file is opened again unless the store already names it; the
    // message shown before Open is answered No and the file dialog is given the path, and both
    // fakes are cleared afterwards.
    afterCommand = [this, file] {
        if (form->store().FileName == file)
            return;
        messages->expect(platform::Answer::No);
        files->expectPath(file);
        action("Open1")->trigger();
        QApplication::processEvents();
        messages->clear();
        files->clear();
    };
    afterCommand();
    return file;
}

void WindowWalk::walkEveryWindow(const Visit& visit)
{
    for (QAction* action : windowCommands())
        visitCommand(*action, visit);
    // command names the handler being walked while a walk runs and is empty once it ends.
    command.clear();
}

QAction* WindowWalk::commandNamed(const std::string& name) const
{
    // Only enabled window commands are searched, matched by object name; a missing one fails the
    // test and gives null.
    for (QAction* action : windowCommands())
        if (action->objectName().toStdString() == name)
            return action;
    ADD_FAILURE() << "no window command " << name << " in the program walked";
    return nullptr;
}

void WindowWalk::walkCommand(const std::string& name, const Visit& visit)
{
    if (QAction* action = commandNamed(name))
        visitCommand(*action, visit);
    command.clear();
}

namespace {

// The window shown and made active, as a planner finds it; false when it cannot be.
bool shownActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // A window that does not become active within 300 ms is reported as not shown.
    return QTest::qWaitForWindowActive(&window, 300);
}

// Each table of the window on its last row, clicked there as a planner does.
void clickLastRows(QWidget& window)
{
    for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>()) {
        if (grid->window() != &window || !grid->isVisible() || !grid->isEnabled())
            continue;
        const platform::TextTableModel& model = grid->tableModel();
        // The table's last row is mapped to its model row, and the first column that is not hidden
        // is the one clicked; the break leaves one click per grid.
        const int row = platform::TextTableModel::modelRow(grid->table().rowCount() - 1);
        for (int col = 0; col < model.columnCount(); ++col) {
            if (grid->isColumnHidden(col))
                continue;
            const QModelIndex index = model.index(row, col);
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            QApplication::processEvents();
            break;
        }
    }
}

} // namespace

// Each run of a command judges one item of the window at depth 1 and returns true so visitCommand
// runs the command again, until count is reached or kMostRuns runs are used. Once the items are
// used up, the window's own push buttons are pressed in turn after its last rows are clicked. A
// dialog a button opens (depth 2) has one item judged per press.
void WindowWalk::walkEachItem(const std::function<std::size_t(QWidget& window)>& count,
                              const std::function<void(QWidget& window, std::size_t item)>& judge)
{
    std::size_t item = 0;
    std::size_t inner = 0;       // the item of the dialog a button opens
    bool innerJudged = false;
    walkEveryWindow([&](QWidget& window, int depth) {
        if (depth == 2) {
            if (shownActive(window) && inner < count(window)) {
                judge(window, inner++);
                innerJudged = true;
            }
            // Depth-2 visits never ask for another run; only the window's own items do.
            return false;
        }
        if (depth != 1 || !shownActive(window))
            return false;
        if (item < count(window)) {
            judge(window, item++);
            return true;
        }
        // The item count starts over for the next command, since the walk moves on when this visit
        // returns false.
        item = 0;
        // A button that closes the window may delete it.
        const QPointer<QWidget> alive(&window);
        std::vector<QPointer<QPushButton>> buttons;
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->window() == &window)
                buttons.emplace_back(b);
        for (const QPointer<QPushButton>& b : buttons) {
            // Each button starts its dialog's items from the first.
            inner = 0;
            do {
                if (!alive || !alive->isVisible() || !b || !b->isVisible() || !b->isEnabled()
                    || !shownActive(window))
                    break;
                clickLastRows(window);
                innerJudged = false;
                if (b && b->isVisible() && b->isEnabled())
                    QTest::mouseClick(b, Qt::LeftButton);
                QApplication::processEvents();
            } while (innerJudged);
        }
        return false;
    });
}

void WindowWalk::judgeFreeTextLeft(const std::string& name, std::size_t told, bool stayed,
                                   std::vector<std::string>& faults) const
{
    // The text of the first message shown is quoted, however many messages were shown.
    if (told != 0)
        faults.push_back(name + ": an emptied free text told " + std::to_string(told) + " times (\""
                         + messages->shown().front().text.toStdString() + "\")");
    if (stayed)
        faults.push_back(name + ": the window stayed over an emptied free text");
}

// OK is pressed when asked for and found, otherwise the window is closed, and any question shown
// is answered No; true means the window survived and is still shown.
bool WindowWalk::leaveGoingBack(QWidget& window, bool byOk)
{
    const QPointer<QWidget> alive(&window);
    QPushButton* ok = byOk ? okOf(window) : nullptr;
    messages->expect(platform::Answer::No);
    if (ok)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        window.close();
    QApplication::processEvents();
    return alive && window.isVisible();
}

void WindowWalk::visitCommand(QAction& action, const Visit& visit)
{
    int depth = 0;
    bool again = false;
    // Modal dialogs are visited in place with depth counting how deeply they nest. Each returns
    // its own result when modalsAnswerAsLeft is set, and Rejected otherwise.
    onModal = [&](QDialog& dialog) {
        ++depth;
        dialog.show();
        // The visit comes first in the || so that it runs even when a run has already been asked
        // for.
        again = visit(dialog, depth) || again;
        dialog.hide();
        --depth;
        return static_cast<int>(modalsAnswerAsLeft ? dialog.result() : QDialog::Rejected);
    };
    command = handlerOf(&action);
    SCOPED_TRACE(command.toStdString());
    for (int run = 0; run < kMostRuns; ++run) {
        again = false;
        action.trigger();
        QApplication::processEvents();
        // A window the visit closes may be deleted with it.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows.emplace_back(w);
        for (const QPointer<QWidget>& w : windows) {
            // The main form, hidden windows, popups and tool tips are not visited.
            if (!w || w == form || !w->isVisible() || w->windowType() == Qt::Popup
                || w->windowType() == Qt::ToolTip)
                continue;
            again = visit(*w, 1) || again;
            // A window the visit left open is closed before the next run, so each run starts from
            // the main window alone.
            if (w && w->isVisible())
                w->close();
        }
        QApplication::processEvents();
        messages->clear();
        if (afterCommand)
            afterCommand();
        if (!again)
            break;
    }
    onModal = nullptr;
}

QWidget* boxOf(QLineEdit& edit)
{
    QWidget* parent = edit.parentWidget();
    // A line edit inside a spin box or combo box stands for that box; any other line edit stands
    // for itself.
    if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent))
        return parent;
    return &edit;
}

bool shownOnItsPage(QWidget& widget, QWidget& window)
{
    // A hidden widget whose parent is a stacked widget is only a page not in front, so it does not
    // count; any other hidden ancestor below the window does.
    for (QWidget* w = &widget; w && w != &window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<QStackedWidget*>(w->parentWidget()))
            return false;
    return true;
}

void bringPageToFront(QWidget& widget)
{
    // Every stacked widget on the way up is switched to the page that holds the widget, innermost
    // first.
    for (QWidget* w = &widget; w->parentWidget(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stack->setCurrentWidget(w);
}

// Only the first window the command shows is visited, modal or not, and later modal dialogs are
// rejected at once. With activate, a window that does not become active within 300 ms is not
// visited, yet it still counts as the first.
void WindowWalk::visitFirstWindow(QAction& action, const std::function<void(QWidget&)>& visit, bool activate)
{
    bool visited = false;
    const auto visitShown = [&](QWidget& window) {
        window.show();
        if (!activate) {
            visit(window);
            return;
        }
        QApplication::setActiveWindow(&window);
        if (QTest::qWaitForWindowActive(&window, 300))
            visit(window);
    };
    onModal = [&](QDialog& dialog) {
        if (visited)
            return static_cast<int>(QDialog::Rejected);
        visited = true;
        visitShown(dialog);
        // A dialog the visit closed gives its own result; one left open is hidden and rejected.
        if (!dialog.isVisible())
            return dialog.result();
        dialog.hide();
        return static_cast<int>(QDialog::Rejected);
    };
    action.trigger();
    QApplication::processEvents();
    std::vector<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        open.emplace_back(w);
    for (const QPointer<QWidget>& w : open) {
        if (!w || w == form || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            continue;
        if (!visited) {
            visited = true;
            visitShown(*w);
        }
        if (w && w->isVisible()) {
            platform::dropTyping(*w);
            w->close();
        }
    }
    QApplication::processEvents();
    onModal = nullptr;
}

namespace {

// The program started as a walk's case starts it, for its command names.
class CommandCensus : public WindowWalk {
public:
    std::vector<std::string> names()
    {
        // The fixture is set up and torn down by hand, outside any test, only to read the command
        // names.
        SetUp();
        std::vector<std::string> found;
        for (QAction* action : windowCommands())
            found.push_back(action->objectName().toStdString());
        TearDown();
        return found;
    }

private:
    // gtest requires a test body, and this one runs no checks.
    void TestBody() override {}
};

} // namespace

const std::vector<std::string>& windowCommandNames()
{
    // The names are gathered once, on the first call, and the same list is returned after that, so
    // the program is started only once to list them.
    static const std::vector<std::string> names = CommandCensus().names();
    return names;
}

std::string commandCaseName(const ::testing::TestParamInfo<std::string>& info)
{
    // Each parameterized case takes the command's object name as its name.
    return info.param;
}

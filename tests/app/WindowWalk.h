#pragma once

#include "tests/app/AppFixture.h"

#include <QAction>
#include <QString>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform {
class StringGrid;
}

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The project's file image, as File > Save writes it: the whole store.
QByteArray storeBytes(const model::ProjectStore& project);
// An image alone on the clipboard: a paste with no text to paste.
void holdImage();
// The widget a planner clicks to type into the edit: a spin box's or a
// combo box's edit is reached through its box.
QWidget* boxOf(QLineEdit& edit);
// Shown on its page: hidden by nothing but a page of a stack not in front.
bool shownOnItsPage(QWidget& widget, QWidget& window);
// The pages the widget is on brought to the front.
void bringPageToFront(QWidget& widget);
// The storing way out of a window: its shown, enabled OK button; null when it has none.
QPushButton* okOf(QWidget& window);
// The window's own Copy and Paste buttons of its table, named by their hints;
// null where it has none.
std::pair<QAbstractButton*, QAbstractButton*> clipboardButtonsOf(QWidget& window);
// The tables a planner types in: shown and enabled, taking typing.
std::vector<platform::StringGrid*> typingGrids(QWidget& window);
// The grid's cell editor when it has the keyboard; null otherwise.
QLineEdit* cellEditorOf(platform::StringGrid& grid);

// The store list by list, each record as its bytes: what typing changed is
// told by list and position. The project's values outside the lists (the
// header, the counters, the titles of codes and baselines) are a list of
// their own, one entry each; the layouts are named as such.
struct StoreLists {
    struct List {
        std::string name;
        bool layout = false;
        std::vector<QByteArray> records;
    };
    std::vector<List> lists;
};

StoreLists listsOf(const model::ProjectStore& project);
// Whether each list holds the same records (the layouts and the project's
// values included).
bool sameLists(const StoreLists& a, const StoreLists& b);
// What changed from `before` to `after`, by list and record ("Planned goes
// from 0 to 1 records; Actuals 2 changes"); empty when nothing did. A list
// that went from no record to one, made from the empty row a table shows,
// is left out when `emptyRowRecords` holds: a click on that row makes it.
std::string listChanges(const StoreLists& before, const StoreLists& after, bool emptyRowRecords);
// What changed from `before` to `after` beyond one record's `text` stored
// blank: empty when exactly one record (or one of the project's values)
// changed, and only in the bytes of one place that held the text, which
// now holds none (or, with `orUnchanged`, when nothing changed: a close that
// means Cancel); else what else changed, or that the text was not blanked.
std::string changesBeyondBlanked(const StoreLists& before, const StoreLists& after, const QString& text,
                                 bool orUnchanged = false);

// The names of the main window's commands that open a window (their
// actions'), as WindowWalk::windowCommands finds them in the program started
// afresh: found once, when the cases are registered. A walk makes a case of
// each command (INSTANTIATE_TEST_SUITE_P with ValuesIn), so that the shards
// of the run share its windows and a new command gets a case of its own.
const std::vector<std::string>& windowCommandNames();
// A case's name: its command's.
std::string commandCaseName(const ::testing::TestParamInfo<std::string>& info);

// The program started as AppFixture starts it, and a walk over every window
// the main window's commands open: each modal dialog as it is run (through
// onModal, and answered Cancel after the visit), each window a command
// leaves open (closed after the visit), and the dialogs those windows open
// in turn. No list of windows: whatever a command opens is visited.
class WindowWalk : public AppFixture {
protected:
    // The window and how many modal dialogs are open with it: 1 for a window
    // a command of the main window opens, and for a dialog a modeless window
    // opens; 2 for a dialog a dialog opens, and so on. True asks for the
    // command to be run again, for a window opened afresh.
    using Visit = std::function<bool(QWidget& window, int depth)>;

    // The main window's commands that open a window: every enabled action
    // with a handler, less those that flip a setting, open a menu or leave.
    std::vector<QAction*> windowCommands() const;

    // Runs each command and hands every window it opens to visit; the
    // command running is in `command` (its handler's name) meanwhile, and
    // afterCommand, when set, runs after each command has ended.
    void walkEveryWindow(const Visit& visit);

    // The command of that name (windowCommandNames), run as walkEveryWindow
    // runs each.
    void walkCommand(const std::string& name, const Visit& visit);
    // The command of that name, which the case fails without.
    QAction* commandNamed(const std::string& name) const;

    // Clicks each push button of the window, so that the dialogs they open
    // reach the visit (one level deeper); a button that closes the window
    // ends the clicks. `click`, when given, clicks each in place of a plain
    // click (to judge what the click did).
    static void clickEachButton(QWidget& window, const std::function<void(QPushButton&)>& click = {});
    // The same for the window's tool buttons that run a command (not a
    // switch, nor a menu's opener): a tool bar's commands, such as the
    // schematic creator's Export.
    static void clickEachToolButton(QWidget& window, const std::function<void(QToolButton&)>& click = {});

    // Each window a command opens itself (depth 1), shown and active, meets
    // judge once for each of its count(window) items, one item a run: the
    // command runs again for the next, so each item meets the window afresh.
    // Then each dialog a push button of that window opens (depth 2, such as
    // Calendar Details from Calendars) meets judge for each of its items,
    // one a click of the button, with each table of the window on its last
    // row first, so that a command on the current record (Edit) opens one.
    void walkEachItem(const std::function<std::size_t(QWidget& window)>& count,
                      const std::function<void(QWidget& window, std::size_t item)>& judge);

    // The storing way out that may refuse: OK when byOk and the window has
    // one, else its close, whose question is answered "go back". True when
    // the window stayed.
    bool leaveGoingBack(QWidget& window, bool byOk);
    // A window left over a free text emptied: stored blank without a word,
    // the window gone. What is wrong is added to `faults`.
    void judgeFreeTextLeft(const std::string& name, std::size_t told, bool stayed,
                           std::vector<std::string>& faults) const;

    // One command, run again while the visit asks.
    void visitCommand(QAction& action, const Visit& visit);
    // Runs the command once and hands `visit` the first window it opens (a
    // modal dialog as it is run, or a window the command leaves open), shown,
    // and with `activate` active (left unvisited when it cannot be made so);
    // then closes what the command left open, its typing dropped. A dialog
    // left by its OK answers its caller as accepted, so that a caller
    // storing what the dialog took stores it.
    void visitFirstWindow(QAction& action, const std::function<void(QWidget&)>& visit, bool activate);
    // The project as it stands, saved as `name` and opened as a planner's
    // project, and opened again after any command that began another (File >
    // New): afterCommand does it. Returns the file's path.
    QString walkASavedProject(const QString& name);

    QString command;
    std::function<void()> afterCommand;
    // A modal dialog answers its caller as the visit left it (accepted by
    // its OK), not as cancelled.
    bool modalsAnswerAsLeft = false;

    // A command run again this many times at most, so a window that keeps
    // asking ends the walk.
    static constexpr int kMostRuns = 60;
};

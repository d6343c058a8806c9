#pragma once

#include "platform/Changes.h"
#include "platform/StoreEditors.h"

#include <array>
#include <string_view>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class TGraphForm;

namespace platform {
class DateEdit;
}

// A command of the main window, by the name of its handler. The handler
// answers what it changed (for a dialog: what the dialog reports); `after`
// holds the steps the window always takes after it. The window applies both
// in one place (TGraphForm::afterCommand).
using Command = platform::Changes (TGraphForm::*)();

struct CommandRow {
    const char* handler;            // kept on every menu item and button that runs it
    Command command;
    platform::Changes after;
    // What the command does to the project, and so how it meets what is being
    // typed: a change reads it before it runs (a refused value stops it with
    // its message); a command that may close the project leaves it to its
    // bracket, which reads every window's typing, this one's too, and asks
    // to drop a refused value or go back to it.
    platform::StoreBracket bracket = platform::StoreBracket::Change;
};

// The row of a handler; nullptr when its command is not built yet, which
// leaves the items that run it disabled. A new dialog needs one row here and
// its handler on TGraphForm; its menu item and button exist already.
const CommandRow* findCommand(std::string_view handler);

// The menu items and controls the window changes while it runs.
struct MainControls {
    std::array<QAction*, 10> mruItems{};
    QAction* data2 = nullptr;
    QAction* view2 = nullptr;
    QAction* layout2 = nullptr;
    QAction* planned3 = nullptr;
    QAction* actual2 = nullptr;
    QAction* critical1 = nullptr;
    QLineEdit* startChgEdit = nullptr;
    QLineEdit* endChgEdit = nullptr;
    platform::DateEdit* startDatePicker = nullptr;
    platform::DateEdit* endDatePicker = nullptr;
    QCheckBox* autobox = nullptr;
    QCheckBox* plannedCheck = nullptr;
    QCheckBox* actualCheck = nullptr;
    QCheckBox* globalCheck = nullptr;
    QCheckBox* criticalCheck = nullptr;
    QComboBox* layoutListBox = nullptr;
    QToolBar* dataToolBar = nullptr;
    QToolBar* viewToolBar = nullptr;
    QToolBar* layoutToolBar = nullptr;
    std::array<QLabel*, 4> statusPanels{};
};

// Builds the main menu, the three tool bars and the status bar of the window
// from their tables and connects every enabled item to its command.
MainControls buildMainMenus(TGraphForm& form);

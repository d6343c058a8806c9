/*
 * Builds the main window's menu bar, its three tool bars and its status bar from static tables,
 * and wires every item to the form. kCommands pairs each handler name with its TGraphForm member
 * and the steps that follow it. findCommand looks a name up in that table, and the trigger lambdas
 * capture the row it finds so that a click calls runCommand with it. Tick items that share a
 * handler with a tool-bar box go to showFlagItemClick instead, and recent-file items go to
 * MRUClick. buildMainMenus returns the widget pointers the form keeps in MainControls.
 */
#include "app/MainMenus.h"

#include "app/CommandHandler.h"
#include "app/TGraphForm.h"
#include "model/DayNumber.h"
#include "platform/DateEdit.h"
#include "platform/Services.h"
#include "platform/TextFields.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <vector>

namespace {

using F = TGraphForm;
using platform::Changes;

// Shared presets for the rows below; designated initialisers leave every flag they do not name at
// its default.
const Changes kRedraw{.redraw = true};
const Changes kSyncRedraw{.redraw = true, .syncRange = true};
const Changes kSyncFillRedraw{.redraw = true, .syncRange = true, .fillLayoutList = true};
// Rows that end in kCloses carry it as their fourth field; every other row leaves that field at
// its default.
constexpr platform::StoreBracket kCloses = platform::StoreBracket::ProjectCloses;

// Commands whose handler is given below; every other handler named in the
// menus is a dialog still to come.
const CommandRow kCommands[] = {
    // File menu: each ends by showing what it did to the project.
    {"NewProject1Click", &F::NewProject1Click, {}, kCloses},
    {"Open1Click", &F::Open1Click, {}, kCloses},
    {"CloseProject1Click", &F::CloseProject1Click, {}, kCloses},
    {"Save1Click", &F::Save1Click, {.statusBar = true}},
    {"SaveAs1Click", &F::SaveAs1Click, {.statusBar = true}},
    {"Exit1Click", &F::Exit1Click, {}, kCloses},
    // Dialogs, with the steps after them.
    {"ProjectTBClick", &F::ProjectTBClick, kSyncFillRedraw},
    {"CalendarTBClick", &F::CalendarTBClick, kRedraw},
    {"TaskGroupTBClick", &F::TaskGroupTBClick, kRedraw},
    {"WBSCode1Click", &F::WBSCode1Click, {}},
    {"Calendars2Click", &F::Calendars2Click, {}},
    // Filters and activity codes.
    {"Filters1Click", &F::Filters1Click, {.redraw = true, .statusBar = true}},
    {"ActivityCode1Click", &F::ActivityCode1Click, kRedraw},
    {"ActivityCode2Click", &F::ActivityCode2Click, kRedraw},
    {"ActivityCode3Click", &F::ActivityCode3Click, kRedraw},
    // The editors are modeless: opening one changes nothing; what they change
    // they report as they change it.
    {"Planned1Click", &F::Planned1Click, {}},
    {"EasterCalculator1Click", &F::EasterCalculator1Click, {}},
    {"SchematicCreator1Click", &F::SchematicCreator1Click, {}},
    // Baselines menu: the chart shows the baselines.
    {"ManageBaselines1Click", &F::ManageBaselines1Click, kRedraw},
    {"ViewBaselineData1Click", &F::ViewBaselineData1Click, {}},
    // Milestones: OK asks for the redraw itself.
    {"DateMilestones1Click", &F::DateMilestones1Click, {}},
    {"ChgMilestones1Click", &F::ChgMilestones1Click, {}},
    {"FreeText1Click", &F::FreeText1Click, {}},
    {"PlannedText1Click", &F::PlannedText1Click, {}},
    {"LearningCurveCreator1Click", &F::LearningCurveCreator1Click, {}},
    {"SchematicTBClick", &F::SchematicTBClick, {}},
    // Reports menu: the reports change nothing the window shows.
    {"ProgressvTime1Click", &F::ProgressvTime1Click, {}},
    {"ProgressvChg1Click", &F::ProgressvChg1Click, {}},
    {"AvProgressvChg1Click", &F::AvProgressvChg1Click, {}},
    {"StatisticsClick", &F::StatisticsClick, {}},
    {"About1Click", &F::About1Click, {}},
    // Page and chart settings.
    {"PageSetup1Click", &F::PageSetup1Click, {}},
    {"Headers1Click", &F::Headers1Click, {}},
    {"ChartSetup1Click", &F::ChartSetup1Click, {}},
    // Printed output.
    {"SaveAsGraphic1Click", &F::SaveAsGraphic1Click, {}},
    {"Print1Click", &F::Print1Click, {}},
    {"PrintPreview1Click", &F::PrintPreview1Click, {}},
    // Actual progress: modeless; what they change is followed up as they change it.
    {"ActualTBClick", &F::ActualTBClick, {}},
    {"ActualText1Click", &F::ActualText1Click, {}},
    // Tool bars and the show flags.
    {"Data2Click", &F::Data2Click, kRedraw},
    {"View2Click", &F::View2Click, kRedraw},
    {"Layout2Click", &F::Layout2Click, kRedraw},
    {"PlannedCheckClick", &F::PlannedCheckClick, kRedraw},
    {"ActualCheckClick", &F::ActualCheckClick, kRedraw},
    {"CriticalCheckClick", &F::CriticalCheckClick, kRedraw},
    {"GlobalCheckClick", &F::GlobalCheckClick, kSyncRedraw},
    {"AutoboxClick", &F::AutoboxClick, kSyncFillRedraw},
    {"ModeBtnClick", &F::ModeBtnClick, kRedraw},
    // Layouts.
    {"Layout1Click", &F::Layout1Click, {}},
    {"SaveLayoutBtnClick", &F::SaveLayoutBtnClick, {}},
    {"Range1Click", &F::Range1Click, {}},
    {"LineDetail1Click", &F::LineDetail1Click, {}},
    {"TextBox1Click", &F::TextBox1Click, {}},
    {"DataDate1Click", &F::DataDate1Click, {}},
};

// Chooses how buildMenus makes an entry. Only the four action kinds fall through to an action; the
// other kinds are handled in the switch and then skip the rest of the loop.
enum class Kind {
    Item,
    Ticked,         // a ticked item
    Unticked,       // a tick item, not ticked at the start
    ShowFlag,       // a tick item sharing its handler with a tool-bar box
    Separator,
    RecentFiles,    // the ten recent-file items, hidden until the menu shows them
    SubMenu,        // the items up to EndSubMenu go into a menu of their own
    EndSubMenu,
};

// caption is null for entries that show no text of their own. component becomes the objectName
// that findChild and the tests look up. handler names either a kCommands row or a show-flag
// handler.
struct MenuItem {
    const char* caption;
    const char* component;
    const char* handler = nullptr;
    Kind kind = Kind::Item;
};

// A top-level menu: its title, where "&" marks the Alt key letter, and the objectName for its
// QMenu.
struct Menu {
    const char* title;
    const char* component;
    std::vector<MenuItem> items;
};

// Separators get an objectName too, so that every entry of a menu can be found by name.
MenuItem separator(const char* component)
{
    return {nullptr, component, nullptr, Kind::Separator};
}

// The menus appear on the bar in this order. A new vector is returned on each call, and buildMenus
// walks it once.
std::vector<Menu> mainMenu()
{
    return {
        {"&File", "File1", {
            {"&New Project...", "NewProject1", "NewProject1Click"},
            {"&Open...", "Open1", "Open1Click"},
            {"&Close Project", "CloseProject1", "CloseProject1Click"},
            separator("N1"),
            {"&Save", "Save1", "Save1Click"},
            {"Save &As...", "SaveAs1", "SaveAs1Click"},
            {"Save As &Graphic...", "SaveAsGraphic1", "SaveAsGraphic1Click"},
            separator("N2"),
            {"Page Setup...", "PageSetup1", "PageSetup1Click"},
            {"Print Preview...", "PrintPreview1", "PrintPreview1Click"},
            {"&Print...", "Print1", "Print1Click"},
            separator("N3"),
            {nullptr, "MRU", nullptr, Kind::RecentFiles},
            separator("Recent1"),
            {"E&xit", "Exit1", "Exit1Click"},
        }},
        {"Data", "Data1", {
            {"Project...", "Project1", "ProjectTBClick"},
            {"WBS...", "WBS1", "TaskGroupTBClick"},
            {"Planned...", "Planned1", "Planned1Click"},
            {"Actuals...", "Actuals1", "ActualTBClick"},
            separator("N4"),
            {"Calendars...", "Calendars1", "CalendarTBClick"},
            separator("N5"),
            {"Activity Code 1...", "ActivityCode1", "ActivityCode1Click"},
            {"Activity Code 2...", "ActivityCode2", "ActivityCode2Click"},
            {"Activity Code 3...", "ActivityCode3", "ActivityCode3Click"},
            {"WBS Code...", "WBSCode1", "WBSCode1Click"},
        }},
        {"View", "View1", {
            {"Layout...", "Layout1", "Layout1Click"},
            separator("N8"),
            {"Tool bars", "Toolbars1", nullptr, Kind::SubMenu},
            {"Data", "Data2", "Data2Click", Kind::Ticked},
            {"View", "View2", "View2Click", Kind::Ticked},
            {"Layout", "Layout2", "Layout2Click", Kind::Ticked},
            {nullptr, nullptr, nullptr, Kind::EndSubMenu},
            separator("N9"),
            {"Chart Range...", "Range1", "Range1Click"},
            separator("N10"),
            {"Planned", "Planned3", "PlannedCheckClick", Kind::ShowFlag},
            {"Actual", "Actual2", "ActualCheckClick", Kind::ShowFlag},
            {"Critical", "Critical1", "CriticalCheckClick", Kind::ShowFlag},
        }},
        {"Format", "Format1", {
            {"Chart Setup...", "ChartSetup1", "ChartSetup1Click"},
            {"Filters...", "Filters1", "Filters1Click"},
            {"Headers...", "Headers1", "Headers1Click"},
            {"Line Detail...", "LineDetail1", "LineDetail1Click"},
        }},
        {"Baselines", "Baselines1", {
            {"Manage Baselines...", "ManageBaselines1", "ManageBaselines1Click"},
            {"View Baseline Data...", "ViewBaselineData1", "ViewBaselineData1Click"},
        }},
        {"Tools", "Tools1", {
            {"Learning Curve Creator...", "LearningCurveCreator1", "LearningCurveCreator1Click"},
            {"Schematic Creator...", "SchematicCreator1", "SchematicCreator1Click"},
            {"Easter Calculator...", "EasterCalculator1", "EasterCalculator1Click"},
        }},
        {"Annotation", "Annotation1", {
            {"Free Text...", "FreeText1", "FreeText1Click"},
            {"Planned...", "PlannedText1", "PlannedText1Click"},
            {"Actual...", "ActualText1", "ActualText1Click"},
            {"Text Box...", "TextBox1", "TextBox1Click"},
            separator("N7"),
            {"Date Milestones...", "DateMilestones1", "DateMilestones1Click"},
            {"Chg Milestones...", "ChgMilestones1", "ChgMilestones1Click"},
            separator("N6"),
            {"Data Date...", "DataDate1", "DataDate1Click"},
        }},
        {"Reports", "Reports1", {
            {"Progress v Time...", "ProgressvTime1", "ProgressvTime1Click"},
            {"Progress v Chg...", "ProgressvChg1", "ProgressvChg1Click"},
            {"Av Progress v Chg...", "AvProgressvChg1", "AvProgressvChg1Click"},
            {"Project Statistics...", "Statistics", "StatisticsClick"},
            {"Calendars...", "Calendars2", "Calendars2Click"},
        }},
        {"About", "About2", {
            {"About Lumvora...", "About1", "About1Click"},
        }},
    };
}

// glyph is one of the style's standard icons, so the Data tool bar needs no picture files.
struct DataButton {
    const char* component;
    const char* hint;
    const char* handler;
    QStyle::StandardPixmap glyph;
};

// Every handler here except SchematicTBClick also appears on the Data menu, so the button and the
// menu item run the same kCommands row.
const DataButton kDataButtons[] = {
    {"ProjectTB", "Project details", "ProjectTBClick", QStyle::SP_FileDialogInfoView},
    {"TaskGroupTB", "WBS details", "TaskGroupTBClick", QStyle::SP_FileDialogListView},
    {"PlannedTB", "Planned activity details", "Planned1Click", QStyle::SP_FileDialogDetailedView},
    {"ActualTB", "Actual activity details", "ActualTBClick", QStyle::SP_DialogApplyButton},
    {"SchematicTB", "Schematic details", "SchematicTBClick", QStyle::SP_DriveNetIcon},
    {"CalendarTB", "Calendar details", "CalendarTBClick", QStyle::SP_FileDialogContentsView},
};

// Names the action after its handler and runs the handler's command, or
// disables the action while the command is still to come.
void connectCommand(TGraphForm& form, QAction* action, const char* handler)
{
    // The name is declared before the lookup, so handlerOf reports it even for an action that ends
    // up disabled.
    declareHandler(*action, QString::fromLatin1(handler));
    const CommandRow* row = findCommand(handler);
    if (!row) {
        action->setEnabled(false);
        return;
    }
    // row points into the static kCommands array, which lasts the whole run, so the lambda can
    // keep the pointer. Because the form is the context object, the connection goes away when the
    // form is destroyed.
    QObject::connect(action, &QAction::triggered, &form, [&form, row] { form.runCommand(*row); });
}

void buildMenus(TGraphForm& form, MainControls& controls)
{
    QMenuBar* bar = form.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // menu is where new entries go. It starts at the top menu, a SubMenu entry switches it, and
    // EndSubMenu switches it back.
    for (const Menu& spec : mainMenu()) {
        QMenu* top = bar->addMenu(QString::fromLatin1(spec.title));
        top->setObjectName(QString::fromLatin1(spec.component));
        QMenu* menu = top;
        for (const MenuItem& item : spec.items) {
            switch (item.kind) {
            case Kind::Separator:
                menu->addSeparator()->setObjectName(QString::fromLatin1(item.component));
                continue;
            case Kind::SubMenu:
                // The submenu is always added to the top menu, so only one level of nesting is
                // possible.
                menu = top->addMenu(QString::fromLatin1(item.caption));
                menu->setObjectName(QString::fromLatin1(item.component));
                continue;
            case Kind::EndSubMenu:
                menu = top;
                continue;
            case Kind::RecentFiles:
                // The numbering starts at 1 in the names and at 0 in the calls. For example, the
                // third item is named "MRU3", declares "MRU3Click" and calls MRUClick(2).
                for (int i = 0; i < 10; ++i) {
                    QAction* mru = menu->addAction(QString());
                    mru->setObjectName(QStringLiteral("MRU%1").arg(i + 1));
                    mru->setVisible(false);
                    declareHandler(*mru, QStringLiteral("MRU%1Click").arg(i + 1));
                    QObject::connect(mru, &QAction::triggered, &form, [&form, i] { form.MRUClick(i); });
                    controls.mruItems[static_cast<std::size_t>(i)] = mru;
                }
                continue;
            case Kind::Item:
            case Kind::Ticked:
            case Kind::Unticked:
            case Kind::ShowFlag:
                // These kinds leave the switch and go on to make an action below.
                break;
            }
            QAction* action = menu->addAction(QString::fromLatin1(item.caption));
            action->setObjectName(QString::fromLatin1(item.component));
            // Every kind except a plain Item makes a tick item.
            if (item.kind != Kind::Item) {
                action->setCheckable(true);
                // Ticked and ShowFlag items start ticked; only Unticked items start clear.
                action->setChecked(item.kind != Kind::Unticked);
            }
            if (item.kind == Kind::ShowFlag) {
                // The item and its tool-bar box share one handler, which
                // must know which of the two was clicked.
                declareHandler(*action, QString::fromLatin1(item.handler));
                QObject::connect(action, &QAction::triggered, &form, [&form, action] { form.showFlagItemClick(action); });
            } else {
                connectCommand(form, action, item.handler);
            }
        }
        // spec.component is a const char*, so wrapping it in a string_view makes this a text
        // comparison rather than a pointer comparison.
        if (spec.component == std::string_view("File1"))
            QObject::connect(top, &QMenu::aboutToShow, &form, &TGraphForm::File1Click);
    }
    // findChild searches through the menus recursively. Each name must match a component in
    // mainMenu exactly, or the pointer is null and the line below fails on it.
    controls.data2 = form.findChild<QAction*>(QStringLiteral("Data2"));
    controls.view2 = form.findChild<QAction*>(QStringLiteral("View2"));
    controls.layout2 = form.findChild<QAction*>(QStringLiteral("Layout2"));
    controls.planned3 = form.findChild<QAction*>(QStringLiteral("Planned3"));
    controls.actual2 = form.findChild<QAction*>(QStringLiteral("Actual2"));
    controls.critical1 = form.findChild<QAction*>(QStringLiteral("Critical1"));
    // Critical1 is a ShowFlag and so started ticked; clearing it here matches the CriticalCheck
    // box, which starts unticked.
    controls.critical1->setChecked(false);
}

// Adds the Data, View and Layout tool bars in that order; each widget is parented to its tool bar.
void buildToolBars(TGraphForm& form, MainControls& controls)
{
    QToolBar* data = form.addToolBar(QStringLiteral("Data"));
    data->setObjectName(QStringLiteral("DataToolBar"));
    data->setToolTip(QStringLiteral("Quick access to data forms"));
    for (const DataButton& b : kDataButtons) {
        // Each button shows only its icon, with an empty text; its hint becomes the tool tip.
        QAction* action = data->addAction(form.style()->standardIcon(b.glyph), QString());
        action->setObjectName(QString::fromLatin1(b.component));
        action->setToolTip(QString::fromLatin1(b.hint));
        connectCommand(form, action, b.handler);
    }
    controls.dataToolBar = data;

    QToolBar* view = form.addToolBar(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("ViewToolBar"));
    view->setToolTip(QStringLiteral("Chart range"));
    // Each edit gets a fixed width of 75 pixels and is added at the end of the View bar.
    auto addEdit = [view](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, view);
        edit->setObjectName(QString::fromLatin1(name));
        platform::keepsNoText(*edit);     // a chainage
        edit->setFixedWidth(75);
        view->addWidget(edit);
        return edit;
    };
    // The picker takes its messages from the form's services, so form.services() must already be
    // available when the tool bars are built.
    auto addPicker = [view, &form](const char* name) {
        auto* picker = new platform::DateEdit(view);
        picker->setMessages(form.services().messages);
        picker->setObjectName(QString::fromLatin1(name));
        picker->setCalendarPopup(true);
        picker->setFixedWidth(100);
        view->addWidget(picker);
        return picker;
    };
    // A click by the user runs the box's handler; a tick set from code runs
    // it through TGraphForm::setBox, when the tick changes.
    auto addCheck = [view, &form](const char* name, const char* caption, bool ticked, const char* handler) {
        // Every handler passed to addCheck must have a row in kCommands, because the lambda
        // dereferences row without checking it.
        auto* box = new QCheckBox(QString::fromLatin1(caption), view);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(ticked);
        declareHandler(*box, QString::fromLatin1(handler));
        view->addWidget(box);
        const CommandRow* row = findCommand(handler);
        QObject::connect(box, &QCheckBox::clicked, &form, [&form, row] { form.runCommand(*row); });
        return box;
    };
    // These start as 0 and 1 and show only placeholder chainages until the form syncs the range.
    controls.startChgEdit = addEdit("StartChgEdit", QStringLiteral("0"));
    controls.endChgEdit = addEdit("EndChgEdit", QStringLiteral("1"));
    view->addSeparator();
    controls.startDatePicker = addPicker("StartDatePicker");
    controls.endDatePicker = addPicker("EndDatePicker");
    view->addSeparator();
    // Starts ticked, matching the range widgets that are disabled further down.
    controls.autobox = addCheck("Autobox", "Auto range", true, "AutoboxClick");
    view->addSeparator();
    controls.plannedCheck = addCheck("PlannedCheck", "Planned", true, "PlannedCheckClick");
    controls.actualCheck = addCheck("ActualCheck", "Actual", true, "ActualCheckClick");
    controls.globalCheck = addCheck("GlobalCheck", "Global", true, "GlobalCheckClick");
    // Starts unticked, in step with the Critical1 menu item that buildMenus clears.
    controls.criticalCheck = addCheck("CriticalCheck", "Critical", false, "CriticalCheckClick");
    view->addSeparator();
    auto* modeBtn = new QToolButton(view);
    modeBtn->setObjectName(QStringLiteral("ModeBtn"));
    modeBtn->setText(QStringLiteral("Zoom out"));
    modeBtn->setToolTip(QStringLiteral("Zoom out to fit screen"));
    view->addWidget(modeBtn);
    // The ModeBtnClick row carries kRedraw, so zooming out is followed by a redraw.
    const CommandRow* zoomOut = findCommand("ModeBtnClick");
    QObject::connect(modeBtn, &QToolButton::clicked, &form, [&form, zoomOut] { form.runCommand(*zoomOut); });
    // The range starts automatic: the edits and pickers only show it until
    // "Auto range" is unticked (TGraphForm::SyncRangeControls).
    for (QWidget* w : {static_cast<QWidget*>(controls.startChgEdit), static_cast<QWidget*>(controls.endChgEdit),
                       static_cast<QWidget*>(controls.startDatePicker), static_cast<QWidget*>(controls.endDatePicker)})
        w->setEnabled(false);
    // The range widgets stay disabled from here until "Auto range" is unticked.
    controls.viewToolBar = view;

    QToolBar* layout = form.addToolBar(QStringLiteral("Layout"));
    layout->setObjectName(QStringLiteral("LToolBar"));
    layout->setToolTip(QStringLiteral("Save and view Layouts"));
    auto* save = new QToolButton(layout);
    save->setObjectName(QStringLiteral("SaveLayoutBtn"));
    save->setText(QStringLiteral("Save"));
    save->setToolTip(QStringLiteral("Save layout"));
    declareHandler(*save, QStringLiteral("SaveLayoutBtnClick"));
    layout->addWidget(save);
    // Like the boxes, this dereferences the row, so SaveLayoutBtnClick must stay in kCommands.
    const CommandRow* saveLayout = findCommand("SaveLayoutBtnClick");
    QObject::connect(save, &QToolButton::clicked, &form, [&form, saveLayout] { form.runCommand(*saveLayout); });
    // Pick only: a typed name would apply no layout.
    controls.layoutListBox = new QComboBox(layout);
    controls.layoutListBox->setObjectName(QStringLiteral("LayoutListBox"));
    controls.layoutListBox->setFixedWidth(190);
    controls.layoutListBox->setToolTip(QStringLiteral("Select Layout"));
    controls.layoutListBox->setEditable(false);
    layout->addWidget(controls.layoutListBox);
    // activated fires only when the user makes a choice, not when code sets the index, so filling
    // the list does not run LayoutListBoxChange.
    QObject::connect(controls.layoutListBox, &QComboBox::activated, &form, &TGraphForm::LayoutListBoxChange);
    controls.layoutToolBar = layout;
}

// Four sunken label panels sit on one strip that fills the bar.
void buildStatusBar(TGraphForm& form, MainControls& controls)
{
    QStatusBar* bar = form.statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    // The panels keep their widths side by side; a window too narrow for all
    // of them cuts off the last ones instead of squeezing them over each other.
    auto* strip = new QWidget(bar);
    strip->setObjectName(QStringLiteral("StatusPanels"));
    // A stretch of 1 gives the strip all the width the bar has left over.
    bar->addWidget(strip, 1);
    // widths and texts need as many entries as statusPanels. The running left edge comes out as 0,
    // 300, 700 and 1000, for 1300 pixels in all.
    const int widths[] = {300, 400, 300, 300};
    const char* texts[] = {"Project", "File", "Layout", "Filter"};
    int left = 0;
    for (std::size_t i = 0; i < controls.statusPanels.size(); ++i) {
        auto* panel = new QLabel(QString::fromLatin1(texts[i]), strip);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // Each label is placed by hand, 2 pixels narrower than its slot to leave a gap, and no
        // layout moves or resizes it.
        panel->setGeometry(left, 0, widths[i] - 2, panel->sizeHint().height());
        left += widths[i];
        controls.statusPanels[i] = panel;
    }
    // The strip has no layout, so its height would not follow its children; it is fixed to the
    // first panel's height instead.
    strip->setFixedHeight(controls.statusPanels[0]->height());
}

} // namespace

// A linear scan that returns the first row whose handler text matches, or nullptr when none does.
// The pointer it returns stays valid for the whole run.
const CommandRow* findCommand(std::string_view handler)
{
    for (const CommandRow& row : kCommands)
        if (handler == row.handler)
            return &row;
    return nullptr;
}

// Builds the menus, then the tool bars, then the status bar, and returns the widget pointers each
// step recorded in the controls.
MainControls buildMainMenus(TGraphForm& form)
{
    MainControls controls;
    buildMenus(form, controls);
    buildToolBars(form, controls);
    buildStatusBar(form, controls);
    return controls;
}

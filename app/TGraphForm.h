#pragma once

#include "app/ChartPage.h"
#include "app/MainMenus.h"
#include "app/PreviewImage.h"
#include "app/ChartSetup.h"
#include "app/ProjectCommands.h"
#include "platform/Changes.h"

#include <QImage>
#include <QPointer>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QDate;
class QTimer;
class TZoomForm;
class QPainter;
class QToolBar;
class ChartView;
class TPlannedForm;
namespace plannedit {
class ColumnGroups;
struct PlannedFilters;
}
class TActualForm;
class TAnnotateForm;
class TPAnnotateDetailForm;
struct LearningCurveOptions;
namespace calendars {
class LearningCurve;
}
class TActualAnnotDetailForm;
namespace platform {
class TypingWindow;
}
class TPreviewForm;
class TEasterForm;
struct PagePlacement;

namespace reports {
struct ReportChoices;
}

namespace platform {
class Canvas;
class QtServices;
struct Services;
} // namespace platform
namespace schematic {
struct CreatorState;
}

// The main window. It is created first and lives for the whole run; it owns
// the project commands, and with them the open project, and hands the
// project and the services to every form it shows. What a command or a form
// changed comes back as platform::Changes and is applied in afterCommand.
class TGraphForm : public QMainWindow {
    Q_OBJECT

public:
    // Without services the window makes the real ones, its dialogs parented
    // to it; tests hand in scripted ones, which must outlive the window.
    explicit TGraphForm(platform::Services* services = nullptr, QWidget* parent = nullptr);
    ~TGraphForm() override;

    // The open project. New, open and close put a new store in its place, so
    // a form is handed it each time it is shown rather than keeping it.
    model::ProjectStore& store() { return m_commands.store(); }
    const model::ProjectStore& store() const { return m_commands.store(); }

    platform::Services& services() { return *m_services; }
    ProjectCommands& commands() { return m_commands; }
    files::RecentFiles& recentFiles() { return m_commands.recentFiles(); }

    // Follows up what a command changed: the modified flag, the range
    // controls, the layout list, the status bar, the chart and the pending
    // schedule, in that order.
    void afterCommand(const platform::Changes& changes);
    // Runs a command of the menus and tool bars and follows it up, once what
    // is being typed was read (a field that refuses it stops the command).
    void runCommand(const CommandRow& row);
    // Set when a command changed the plan in a way that needs a schedule run.
    bool schedulePending() const { return m_schedulePending; }
    void clearSchedulePending() { m_schedulePending = false; }

    // The status bar's four panels, in the order project, file, layout, filters.
    QString statusPanelText(int panel) const;
    void UpdateStatusBar();

    // The window's half of new and close (see showEmptyProject).
    platform::Changes NewProject();
    platform::Changes ResetProject();

    // The range controls, the layout list and the window's copies of the
    // working layout.
    void SyncRangeControls();
    void FillLayoutList();
    void ApplyLayoutToControls(int layout);

    // The screen chart; the view keeps the zoom and draws.
    ChartView& chartView() { return *m_chart; }
    void RedrawChart();
    void RefreshChart();
    void DrawRulers(QPainter& painter);

    // Loaded pictures of the working layout; a picture is drawn only when its
    // loaded flag is set.
    const QImage& picture(PictureSlot slot) const { return m_commands.picture(slot); }
    Pictures& pictures() { return m_commands.pictures(); }
    bool pictureLoaded(PictureSlot slot) const { return m_commands.pictureLoaded(slot); }

    // Printed chart page. The caller sets the device's pixels per centimetre
    // across and down before drawing a page inside (left, top, width, height),
    // device units with the margins taken off.
    float PixelsPerCmX = 1.0f;
    float PixelsPerCmY = 1.0f;
    void DrawChartPage(platform::Canvas& canvas, int left, int top, int width, int height) const;
    // The same at the given scale, leaving PixelsPerCm as they are, from
    // inputs worked out once: the preview draws its bands on several
    // threads at once.
    void DrawChartPage(platform::Canvas& canvas, PageScale scale, int left, int top, int width, int height) const;
    void DrawChartPage(platform::Canvas& canvas, const PageInputs& inputs, PageScale scale, int left, int top,
                       int width, int height) const;
    // The device scale in whole pixels per centimetre: 1 after a screen
    // redraw, the printer's after a print, preview or export.
    int DevicePixelsPerCmX() const;
    int DevicePixelsPerCmY() const;
    // Prints one page in one job on the printer the print dialog returns,
    // measured after it; false when cancelled or failed (reported).
    bool PrintChart();
    // The drawing of the page for the print preview at the placement's own
    // scale (the preview's pixels per centimetre), leaving PixelsPerCm as
    // they are; worked out from the project as it stands, then run on
    // several threads at once.
    PreparedPage PreviewChart() const;
    // Writes the page, without margins, as an EMF or WMF file at the
    // printer's resolution; the message to show when it could not.
    std::optional<QString> ExportChartMetafile(const QString& path, bool enhanced);

public slots:
    // The handlers of the menus and tool bars, by their component names.
    // Each answers what it changed; runCommand adds the steps its row in
    // MainMenus.cpp names and follows both up.
    // File menu
    void File1Click();
    platform::Changes NewProject1Click();
    platform::Changes Open1Click();
    platform::Changes CloseProject1Click();
    platform::Changes Save1Click();
    platform::Changes SaveAs1Click();
    platform::Changes Exit1Click();
    void MRUClick(int index);           // MRU1Click .. MRU10Click: entries 0..9, followed up at once
    // Data menu
    platform::Changes ProjectTBClick();
    platform::Changes CalendarTBClick();
    // Data menu: WBS elements and the WBS code
    platform::Changes TaskGroupTBClick();
    platform::Changes WBSCode1Click();
    // Planned editor (Data menu and tool bar): modeless
    platform::Changes Planned1Click();
    TPlannedForm* plannedForm() const;         // the open planned editor, or null
    // View menu and view tool bar
    platform::Changes Data2Click();
    platform::Changes View2Click();
    platform::Changes Layout2Click();
    platform::Changes PlannedCheckClick();
    platform::Changes ActualCheckClick();
    platform::Changes CriticalCheckClick();
    platform::Changes GlobalCheckClick();
    platform::Changes AutoboxClick();
    platform::Changes ModeBtnClick();
    // The View menu's Planned, Actual and Critical items, which share their
    // handlers with the tool-bar boxes.
    void showFlagItemClick(QAction* item);
    // Data menu: filters and activity codes
    platform::Changes Filters1Click();
    platform::Changes ActivityCode1Click();
    platform::Changes ActivityCode2Click();
    platform::Changes ActivityCode3Click();
    platform::Changes showActivityCodes(int code);
    // Reports and Tools menus
    platform::Changes Calendars2Click();
    platform::Changes EasterCalculator1Click();
    // Baselines menu
    platform::Changes ManageBaselines1Click();
    platform::Changes ViewBaselineData1Click();
    // Annotation menu: milestones
    platform::Changes DateMilestones1Click();
    platform::Changes ChgMilestones1Click();
    // Annotation menu: the free-text window (modeless, refilled when the project is replaced)
    platform::Changes FreeText1Click();
    // Annotation menu: the planned-label window (modeless, closed when the project is replaced)
    platform::Changes PlannedText1Click();
    // Tools menu: the learning curve, whose inputs last for the whole run
    platform::Changes LearningCurveCreator1Click();
    // Schematic creator (Tools menu, data tool bar)
    platform::Changes SchematicCreator1Click();
    platform::Changes SchematicTBClick();
    // Actual progress (Data and Annotation menus): modeless windows
    platform::Changes ActualTBClick();
    platform::Changes ActualText1Click();
    // Reports menu
    platform::Changes ProgressvTime1Click();
    platform::Changes ProgressvChg1Click();
    platform::Changes AvProgressvChg1Click();
    platform::Changes StatisticsClick();
    // Page and chart settings (File and Format menus)
    platform::Changes PageSetup1Click();
    platform::Changes Headers1Click();
    platform::Changes ChartSetup1Click();
    // About menu
    platform::Changes About1Click();
    // Layouts (View menu, layout tool bar)
    platform::Changes Layout1Click();
    platform::Changes SaveLayoutBtnClick();
    void LayoutListBoxChange(int index);
    // Makes saved layout n the working layout and shows it; nothing when n
    // names no layout.
    platform::Changes ApplyLayout(int n);
    // Chart range (View menu, view tool bar)
    platform::Changes Range1Click();
    void StartChgEditChange(const QString& text);
    void EndChgEditChange(const QString& text);
    void StartDatePickerChange(const QDate& date);
    void EndDatePickerChange(const QDate& date);
    TZoomForm* zoomForm() const { return m_zoomForm.get(); }
    // Line detail, text box and data date (Format and Annotation menus)
    platform::Changes LineDetail1Click();
    platform::Changes TextBox1Click();
    platform::Changes DataDate1Click();
    // File menu: printed output
    platform::Changes SaveAsGraphic1Click();
    platform::Changes Print1Click();
    platform::Changes PrintPreview1Click();
    TPreviewForm* previewForm() const { return m_preview.get(); }

    // Chart events.
    void Image1MouseDown(Qt::MouseButton button, QPoint at);
    void Image1MouseMove(Qt::MouseButtons buttons, QPoint at);
    void Image1MouseUp(Qt::MouseButton button, QPoint at);
    void ChartBoxResize();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class EmptyProject { New, Reset };
    platform::Changes showEmptyProject(EmptyProject kind);
    platform::Changes showOpenedProject(ProjectCommands::Outcome outcome);
    platform::Changes showProjectForm();
    void forgetProjectChoices();
    platform::Changes setBox(QCheckBox* box, bool ticked);
    platform::Changes setShowFlag(QAction* item, QCheckBox* box, bool fromMenu, std::uint8_t& flag);
    platform::Changes toggleToolBar(QToolBar* bar, QAction* item);
    void resetChartView();
    void saveSettings();
    // The printer in the working layout's orientation, measured.
    void presetPrinterOrientation();
    // The PDF file a print to a file writes, from the file (or folder) the
    // print dialog gave, as every output's is judged; `folder` and `name` are
    // proposed where the dialog named no file. Empty when cancelled.
    QString askPrintFile(const QString& given, const QString& folder, const QString& name);

    void buildChartArea();
    // Ends the typing in the field that has the keyboard, in this window or
    // an open window of its own, as leaving the field would; false when the
    // field refused what was typed.
    bool finishTyping();

    std::unique_ptr<platform::QtServices> m_ownServices;
    platform::Services* m_services;
    ProjectCommands m_commands;
    // What is typed in the range tool bar is read by every bracket, as an editor's typing is.
    std::unique_ptr<platform::TypingWindow> m_typing;
    bool m_closing = false;
    bool m_settingsSaved = false;
    bool m_schedulePending = false;
    // The calendar the calendar details last edited, while the project stays.
    int m_calendarIndex = 1;
    // Width over height of the last picture imported into each chart image.
    ChartImageRatios m_chartImageRatios;
    int m_baselineViewIndex = 0;     // baseline the details view showed last, for the whole run
    // Rows current when the WBS and WBS code windows last closed.
    int m_elementSavedRow = 1;
    int m_wbsCodeSavedRow = 1;
    // The schematic creator's view and file name, kept for the whole run.
    std::unique_ptr<schematic::CreatorState> m_schematicState;
    QPointer<TPlannedForm> m_plannedForm;
    int m_plannedLastRow = 1;                // the planned editor's row when it last closed
    std::shared_ptr<plannedit::ColumnGroups> m_plannedColumnGroups;   // its column-group buttons
    std::shared_ptr<plannedit::PlannedFilters> m_plannedFilters;      // its five filter choices
    std::array<std::uint8_t, 27> m_plannedSortUpNext = []{ std::array<std::uint8_t, 27> a{}; a.fill(1); return a; }();
    // The report windows' choices, kept for the whole run.
    std::unique_ptr<reports::ReportChoices> m_reportChoices;

    // Menu items and controls the window changes at run time.
    MainControls m_controls;

    std::unique_ptr<ChartView> m_chart;
    std::unique_ptr<TZoomForm> m_zoomForm;
    // A date picked in the tool bar is stored at once but redrawn once the
    // picking pauses; a chainage is stored and drawn when its editing ends.
    QTimer* m_rangeRedraw = nullptr;
    void connectRangeControls();
    void rangeTyped();                       // a tool bar range control stored its value
    // The tool bar's four range controls checked as the range dialog checks
    // them: the bad controls are marked, and the pair named is stored when valid.
    enum class RangePair { None, Chainages, Dates };
    void rangeControlsEdited(RangePair pair);
    void markRangeControl(QWidget* control, const QString& why);
    void showRangeInControls();             // the stored range, controls unmarked
    // The modeless actual editors of the open project (made at their command;
    // they ask to be dropped when the project goes).
    std::unique_ptr<TActualForm> m_actualForm;
    std::unique_ptr<TAnnotateForm> m_annotateForm;
    std::unique_ptr<TPAnnotateDetailForm> m_plannedLabels;
    std::unique_ptr<calendars::LearningCurve> m_learningCurve;
    std::unique_ptr<LearningCurveOptions> m_learningCurveOptions;   // with the curve, for the run
    std::unique_ptr<TActualAnnotDetailForm> m_actualLabels;
    // The print preview, made at its first command and kept for the run.
    std::unique_ptr<TPreviewForm> m_preview;
    // The Easter calculator, made at its first command and kept for the run.
    std::unique_ptr<TEasterForm> m_easterForm;
};

extern TGraphForm* GraphForm;

// The status bar's file panel: a name longer than 50 characters shows as
// "..." and its last 50.
QString statusFileName(const QString& fileName);
// The status bar's filter panel from the chosen filters' names, in the order
// WBS, WBS code, activity codes 1 to 3; an empty optional leaves a kind out.
QString statusFilterText(const std::array<std::optional<QString>, 5>& names);

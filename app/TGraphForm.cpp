#include "app/TGraphForm.h"

#include "app/ChartPage.h"
#include "actual/TActualAnnotDetailForm.h"
#include "actual/TActualForm.h"

#include "app/ChartView.h"
#include "app/ChartWidgets.h"
#include "app/CommandHandler.h"
#include "app/TAboutBox.h"
#include "app/TLayoutForm.h"
#include "app/TZoomForm.h"
#include "app/TDataDateForm.h"
#include "app/TSummarizeForm.h"
#include "app/TTextBoxForm.h"
#include "app/ChartRange.h"
#include "model/Layouts.h"
#include "app/THeaderForm.h"
#include "app/TPSetupForm.h"
#include "app/TSetupForm.h"
#include "app/TPreviewForm.h"
#include "app/TProjectForm.h"
#include "calendars/TCalendarForm.h"
#include "calendars/TCalendarDetailForm.h"
#include "calendars/TCalendarReport.h"
#include "calendars/TEasterForm.h"
#include "calendars/TBaselineForm.h"
#include "calendars/TBaselineViewForm.h"
#include "calendars/TMilestoneForms.h"
#include "calendars/TAnnotateForm.h"
#include "calendars/TPAnnotateDetailForm.h"
#include "calendars/LearningCurve.h"
#include "calendars/TLearningCurveForm.h"
#include "chart/ChartBody.h"
#include "structure/TActivityCodeValueForm.h"
#include "structure/TFilterListForm.h"
#include "schematic/CreatorState.h"
#include "schematic/TSForm.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/RecomputedFields.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "model/TextReading.h"
#include "planned/TPlannedForm.h"
#include "platform/DateEdit.h"
#include "platform/Declarations.h"
#include "platform/DialogRunner.h"
#include "platform/EditorRegistration.h"
#include "platform/ExceptionGuard.h"
#include "files/FileError.h"
#include "files/RepairReport.h"
#include "platform/MessageBoxes.h"
#include "platform/QtServices.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"
#include "structure/TElementForm.h"
#include "structure/TWBSCodeForm.h"
#include "reports/ReportChoices.h"
#include "reports/TFormG2.h"
#include "reports/TReport3a.h"
#include "reports/TFormG3.h"
#include "reports/TStatisticsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <array>
#include <limits>

TGraphForm* GraphForm = nullptr;

TGraphForm::TGraphForm(platform::Services* services, QWidget* parent)
    : QMainWindow(parent),
      m_ownServices(services ? nullptr : std::make_unique<platform::QtServices>(this)),
      m_services(services ? services : &m_ownServices->services()),
      m_commands(*m_services),
      m_reportChoices(std::make_unique<reports::ReportChoices>())
{
    // The statistics start on the start-up date, as the empty project does.
    m_reportChoices->statistics.DataDate = model::StartupDate();
    setObjectName(QStringLiteral("GraphForm"));
    setWindowTitle(QStringLiteral("Lumvora v8.4"));
    setWindowIcon(QIcon(programIcon(32)));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setMinimumSize(600, 400);
    resize(1250, 724);
    // Tool bars are shown and hidden from the View menu only.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_controls = buildMainMenus(*this);
    buildChartArea();

    // The range tool bar shows the empty project's range, its controls off.
    const model::ChartParams& layout = store().WorkingLayout;
    m_controls.startChgEdit->setText(model::generalNumber(layout.RangeChainageFrom));
    m_controls.endChgEdit->setText(model::generalNumber(layout.RangeChainageTo));
    m_controls.startDatePicker->setDate(model::dateOf(layout.RangeDateFrom));
    m_controls.endDatePicker->setDate(model::dateOf(layout.RangeDateTo - 1));
    connectRangeControls();
    m_typing = std::make_unique<platform::TypingWindow>(*m_services, *this);
    // The close of the program stores (its save question): a refused value
    // typed here is met by the one question, as from File > Exit.
    platform::setCloseStores(*this, m_services->messages);

    // Every text field of the program takes what a record holds, and says
    // what it cannot take through this window's message boxes.
    platform::setStoredTextRule(
        {.refusal =
             [](const QString& inserted, int kept, int maxLength, bool severalLines) {
                 return model::insertionRefusal(
                     inserted, static_cast<std::size_t>(kept),
                     maxLength < 0 ? std::numeric_limits<std::size_t>::max() : static_cast<std::size_t>(maxLength) + 1,
                     severalLines ? model::TextLines::Several : model::TextLines::One);
             },
         .messages = &m_services->messages});

    // FormCreate: the recently-used list of the settings file. What had to
    // be repaired is said once, in the words of the project's open.
    files::RepairReport repairs;
    recentFiles().load(files::RecentFiles::settingsPath(), &repairs);
    if (!repairs.empty())
        m_services->messages.show(
            {repairs.summary(QStringLiteral("The settings file keeps the repaired list when the program closes.")),
             QStringLiteral("Warning"), platform::Buttons::Ok, platform::Icon::Warning});
}

TGraphForm::~TGraphForm()
{
    // A range edit still being typed in ends its editing as it goes, when
    // this window is no longer there to store it.
    for (QWidget* edit : {static_cast<QWidget*>(m_controls.startChgEdit), static_cast<QWidget*>(m_controls.endChgEdit),
                          static_cast<QWidget*>(m_controls.startDatePicker),
                          static_cast<QWidget*>(m_controls.endDatePicker)})
        edit->disconnect(this);
    // The planned editor is only a child: it goes while the services it is
    // registered with still exist.
    delete m_plannedForm.data();
    // FormDestroy: a window that was never closed writes the list now; a
    // failure then has no window left to be told in.
    if (!m_settingsSaved)
        (void)recentFiles().save(files::RecentFiles::settingsPath());
    platform::setStoredTextRule({});
    if (GraphForm == this)
        GraphForm = nullptr;
}

void TGraphForm::saveSettings()
{
    m_settingsSaved = true;
    QString reason;
    if (!recentFiles().save(files::RecentFiles::settingsPath(), &reason))
        services().messages.error(files::saveFailedText(files::RecentFiles::settingsPath(), reason));
}

QString statusFileName(const QString& fileName)
{
    if (fileName.size() > 50)
        return QStringLiteral("...") + fileName.right(50);
    return fileName;
}

QString statusFilterText(const std::array<std::optional<QString>, 5>& names)
{
    QString text = QStringLiteral("Filters: ");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i])
            continue;
        if (i > 0)
            text += QLatin1Char(' ');
        text += *names[i];
    }
    return text;
}

namespace {

template <class List>
std::optional<QString> chosenFilterName(const List& filters, int chosen)
{
    if (const auto* filter = filters.find(chosen))
        return filter->Name();
    return std::nullopt;
}

// A recent file's menu item: the name as stored, its middle elided when it
// would make the menu wider than a screen, "&" shown rather than taken as
// the item's mnemonic.
QString recentItemText(const QString& fileName)
{
    const QFontMetrics metrics(QApplication::font("QMenu"));
    return metrics.elidedText(fileName, Qt::ElideMiddle, 80 * metrics.averageCharWidth())
        .replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

QString TGraphForm::statusPanelText(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(m_controls.statusPanels.size()))
        return {};
    return m_controls.statusPanels[static_cast<std::size_t>(panel)]->text();
}

void TGraphForm::UpdateStatusBar()
{
    const model::ProjectStore& p = store();
    const model::ChartParams& layout = p.WorkingLayout;
    const auto& panels = m_controls.statusPanels;
    panels[0]->setText(model::readField(p.Project.Name));
    panels[1]->setText(statusFileName(p.FileName));
    panels[2]->setText(model::readField(layout.Name));
    panels[3]->setText(statusFilterText({
        chosenFilterName(p.GroupFilters, layout.ChosenGroupFilter),
        chosenFilterName(p.WBSCFilters, layout.ChosenWBSCFilter),
        chosenFilterName(p.AC1Filters, layout.ChosenAC1Filter),
        chosenFilterName(p.AC2Filters, layout.ChosenAC2Filter),
        chosenFilterName(p.AC3Filters, layout.ChosenAC3Filter),
    }));
}

// ---- Following up commands ----

void TGraphForm::afterCommand(const platform::Changes& reported)
{
    platform::Changes changes = reported;
    if (changes.modified)
        store().Modified = 1;
    if (changes.schedulePending)
        m_schedulePending = true;
    // An automatic range follows what the store holds, whichever command
    // changed it; a range that moved is drawn.
    const model::ChartParams& layout = store().WorkingLayout;
    const auto range = [&] {
        return std::array{layout.RangeChainageFrom, layout.RangeChainageTo, layout.RangeDateFrom, layout.RangeDateTo};
    };
    const auto before = range();
    if (changes.syncRange || (changes.modified && layout.AutoRange == 1))
        SyncRangeControls();
    changes.redraw |= range() != before;
    if (changes.fillLayoutList)
        FillLayoutList();
    if (changes.statusBar)
        UpdateStatusBar();
    if (changes.redraw)
        RedrawChart();
    if (!changes.statusMessage.isEmpty())
        statusBar()->showMessage(changes.statusMessage, 15000);
}

void TGraphForm::runCommand(const CommandRow& row)
{
    if (row.bracket == platform::StoreBracket::Change && !finishTyping())
        return;
    afterCommand((this->*row.command)() | row.after);
}

bool TGraphForm::finishTyping()
{
    // A menu item run from the keyboard or by code takes no focus from the
    // field being typed in, and a tool button none from the range tool bar:
    // the typing is ended first, in the window that has the keyboard (this
    // one or an open window of its own), so the command acts on what the
    // planner sees. A window without the keyboard is read by the command's
    // store, if it stores.
    QWidget* window = QApplication::activeWindow();
    for (QWidget* w = window; w; w = w->parentWidget())
        if (w == this)
            return platform::finishTyping(*window);
    return true;
}

void TGraphForm::resetChartView()
{
    // A zoomed size belongs to the project shown before.
    m_chart->Zoomed = 0;
    store().WorkingLayout.ChartWidth = m_chart->chartBox()->width();
    store().WorkingLayout.ChartHeight = m_chart->chartBox()->height() - 4;
    m_chart->showScrollBars(false);
}

// New and Close both leave the empty, untitled project in place
// (ProjectCommands::ResetProject) and show it the same way. They differ only
// in what follows: Close (ResetProject) fills the layout list again, while New
// leaves the list as it was and asks for the new project's properties.
platform::Changes TGraphForm::showEmptyProject(EmptyProject kind)
{
    forgetProjectChoices();
    resetChartView();
    platform::Changes shown{.redraw = true, .syncRange = true, .statusBar = true};
    if (kind == EmptyProject::Reset) {
        shown.fillLayoutList = true;
        return shown;
    }
    afterCommand(shown);
    return showProjectForm();
}

platform::Changes TGraphForm::NewProject()
{
    return showEmptyProject(EmptyProject::New);
}

platform::Changes TGraphForm::ResetProject()
{
    return showEmptyProject(EmptyProject::Reset);
}

platform::Changes TGraphForm::showOpenedProject(ProjectCommands::Outcome outcome)
{
    switch (outcome) {
    case ProjectCommands::Outcome::Kept:
        return {.statusBar = true};
    case ProjectCommands::Outcome::Emptied:
        return ResetProject();
    case ProjectCommands::Outcome::Opened:
        break;
    }
    forgetProjectChoices();
    m_chart->Zoomed = 0;
    // The drawing copies were taken from the layout when it was read; the
    // menu follows its show flags.
    const model::ChartParams& layout = store().WorkingLayout;
    m_controls.planned3->setChecked(layout.ShowPlanned != 0);
    m_controls.actual2->setChecked(layout.ShowActual != 0);
    platform::Changes changes{.redraw = true, .syncRange = true, .fillLayoutList = true, .statusBar = true};
    changes |= setBox(m_controls.autobox, layout.AutoRange != 0);
    changes |= setBox(m_controls.plannedCheck, layout.ShowPlanned != 0);
    changes |= setBox(m_controls.actualCheck, layout.ShowActual != 0);
    changes |= setBox(m_controls.globalCheck, layout.GlobalChainages != 0);
    return changes;
}

// What the main window keeps for its dialogs goes with the project; the
// modeless editors heard of the new one from the project's owner. A project
// just opened, created or closed holds nothing to save: the save question
// comes only after a change.
void TGraphForm::forgetProjectChoices()
{
    // The planned editor's filters start again from all values.
    if (m_plannedFilters)
        *m_plannedFilters = {};
    m_calendarIndex = 1;
    m_elementSavedRow = 1;
    m_wbsCodeSavedRow = 1;
}

platform::Changes TGraphForm::showProjectForm()
{
    if (!ProjectForm)
        return {};
    return ProjectForm->run(store(), services());
}

void TGraphForm::ApplyLayoutToControls(int layout)
{
    model::ProjectStore& p = store();
    const model::ChartParams* source = layout == 0 ? &p.WorkingLayout : p.Layouts.find(layout);
    if (!source)
        return;
    p.DrawingSettings.refreshFrom(*source);
    m_controls.planned3->setChecked(source->ShowPlanned != 0);
    m_controls.actual2->setChecked(source->ShowActual != 0);
}

void TGraphForm::SyncRangeControls()
{
    model::ChartParams& layout = store().WorkingLayout;
    const bool automatic = layout.AutoRange == 1;
    if (automatic)
        ComputeAutoRange(store());
    afterCommand(setBox(m_controls.autobox, automatic));
    showRangeInControls();
    // The range is typed in only while it is not computed.
    for (QWidget* w : {static_cast<QWidget*>(m_controls.startChgEdit), static_cast<QWidget*>(m_controls.endChgEdit),
                       static_cast<QWidget*>(m_controls.startDatePicker),
                       static_cast<QWidget*>(m_controls.endDatePicker)})
        w->setEnabled(!automatic);
    if (m_zoomForm)
        m_zoomForm->showRange(layout);
}

void TGraphForm::showRangeInControls()
{
    const model::ChartParams& layout = store().WorkingLayout;
    const bool automatic = layout.AutoRange == 1;
    const QString from = model::generalNumber(layout.RangeChainageFrom);
    const QString to = model::generalNumber(layout.RangeChainageTo);
    // A range set by hand ends the day after its last day.
    const QDate dateFrom = model::dateOf(layout.RangeDateFrom);
    const QDate dateTo = model::dateOf(automatic ? layout.RangeDateTo : layout.RangeDateTo - 1);
    // Set only what differs: an edit being typed in keeps its cursor.
    const QSignalBlocker blockStart(m_controls.startChgEdit);
    const QSignalBlocker blockEnd(m_controls.endChgEdit);
    const QSignalBlocker blockStartDate(m_controls.startDatePicker);
    const QSignalBlocker blockEndDate(m_controls.endDatePicker);
    if (m_controls.startChgEdit->text() != from)
        m_controls.startChgEdit->setText(from);
    if (m_controls.endChgEdit->text() != to)
        m_controls.endChgEdit->setText(to);
    if (m_controls.startDatePicker->date() != dateFrom)
        m_controls.startDatePicker->setDate(dateFrom);
    if (m_controls.endDatePicker->date() != dateTo)
        m_controls.endDatePicker->setDate(dateTo);
    for (QWidget* w : {static_cast<QWidget*>(m_controls.startChgEdit), static_cast<QWidget*>(m_controls.endChgEdit),
                       static_cast<QWidget*>(m_controls.startDatePicker),
                       static_cast<QWidget*>(m_controls.endDatePicker)})
        markRangeControl(w, {});
}

void TGraphForm::FillLayoutList()
{
    const model::ProjectStore& p = store();
    QComboBox* list = m_controls.layoutListBox;
    const QSignalBlocker block(list);
    list->clear();
    for (int k = 1; k <= p.LayoutCount(); ++k)
        list->addItem(model::readField(p.Layouts[k].Name));
    const int index = p.WorkingLayout.LayoutListIndex;
    list->setCurrentIndex(index >= 0 && index < p.LayoutCount() ? index : -1);
}

// ---- Menu handlers ----

void TGraphForm::File1Click()
{
    const QStringList shown = recentFiles().shown();
    for (qsizetype i = 0; i < shown.size() && i < static_cast<qsizetype>(m_controls.mruItems.size()); ++i) {
        QAction* item = m_controls.mruItems[static_cast<std::size_t>(i)];
        item->setText(recentItemText(shown[i]));
        item->setVisible(true);
    }
}

platform::Changes TGraphForm::NewProject1Click()
{
    if (m_commands.startEmpty() == ProjectCommands::Outcome::Kept)
        return {};
    platform::Changes changes = NewProject();
    changes |= setBox(m_controls.autobox, true);
    return changes;
}

platform::Changes TGraphForm::Open1Click()
{
    return showOpenedProject(m_commands.openWithDialog());
}

platform::Changes TGraphForm::CloseProject1Click()
{
    if (m_commands.startEmpty() == ProjectCommands::Outcome::Kept)
        return {};
    return ResetProject();
}

platform::Changes TGraphForm::Save1Click()
{
    m_commands.saveCurrent();
    return {};
}

platform::Changes TGraphForm::SaveAs1Click()
{
    m_commands.saveAs();
    return {};
}

platform::Changes TGraphForm::Exit1Click()
{
    if (!m_commands.prepareExit())
        return {};
    m_chart->releaseDrawing();
    m_closing = true;
    if (!close())
        m_closing = false;
    return {};
}

void TGraphForm::MRUClick(int index)
{
    // The project closes: its bracket reads the typing.
    afterCommand(showOpenedProject(m_commands.openRecent(index)));
}

void TGraphForm::closeEvent(QCloseEvent* event)
{
    // FormCloseQuery
    if (!m_closing && !m_commands.prepareExit()) {
        event->ignore();
        return;
    }
    m_closing = true;
    // FormClose
    m_chart->releaseDrawing();
    event->accept();
    // FormDestroy's settings file, written while the window can still tell
    // the user that it failed.
    saveSettings();
}

platform::Changes TGraphForm::ProjectTBClick()
{
    return showProjectForm();
}

platform::Changes TGraphForm::CalendarTBClick()
{
    platform::Changes changes;
    // Deleting a calendar renumbers what open editors show: they give up
    // their buffers first and fill them again after.
    m_commands.changeStore([&] {
        TCalendarForm form(store(), services(), this);
        form.detailForm().setCalendarIndex(m_calendarIndex);
        services().dialogs.run(form);
        m_calendarIndex = form.detailForm().calendarIndex();
        changes = form.changes();
    });
    return changes;
}

// ---- Data menu: filters and activity codes ----

platform::Changes TGraphForm::Filters1Click()
{
    TFilterListForm form(store(), services(), this);
    services().dialogs.run(form);
    platform::Changes changes = form.changes();
    // The tool bar's "Critical" box and the menu item follow the layout.
    changes |= setBox(m_controls.criticalCheck, store().WorkingLayout.CriticalOnly == 1);
    return changes;
}

platform::Changes TGraphForm::showActivityCodes(int code)
{
    platform::Changes changes;
    // Deleting and moving values renumbers what open editors show.
    m_commands.changeStore([&] {
        store().EditedActivityCode = code;
        TActivityCodeValueForm form(store(), services(), this);
        // The command chooses the code the window edits.
        platform::declare(form, model::RecomputedFields().of(&model::ProjectStore::EditedActivityCode));
        services().dialogs.run(form);
        changes = form.changes();
    });
    return changes;
}

platform::Changes TGraphForm::ActivityCode1Click()
{
    return showActivityCodes(1);
}

platform::Changes TGraphForm::ActivityCode2Click()
{
    return showActivityCodes(2);
}

platform::Changes TGraphForm::ActivityCode3Click()
{
    return showActivityCodes(3);
}

// Data menu: WBS elements and the WBS code. The windows bracket their own
// commands that renumber records open editors show.
platform::Changes TGraphForm::TaskGroupTBClick()
{
    TElementForm form(store(), services(), this);
    form.SavedRow = m_elementSavedRow;
    form.WBSCodeSavedRow = m_wbsCodeSavedRow;   // one remembered row for the menu and CodeBtn
    services().dialogs.run(form);
    m_elementSavedRow = form.SavedRow;
    m_wbsCodeSavedRow = form.WBSCodeSavedRow;
    return form.changes();
}

platform::Changes TGraphForm::WBSCode1Click()
{
    TWBSCodeForm form(store(), services(), this);
    form.SavedRow = m_wbsCodeSavedRow;
    services().dialogs.run(form);
    m_wbsCodeSavedRow = form.SavedRow;
    return form.changes();
}

// ---- Planned editor ----

TPlannedForm* TGraphForm::plannedForm() const
{
    return m_plannedForm && m_plannedForm->isVisible() ? m_plannedForm.data() : nullptr;
}

platform::Changes TGraphForm::Planned1Click()
{
    // A hidden editor is one whose project was replaced: it deletes itself.
    if (m_plannedForm && m_plannedForm->isVisible()) {
        m_plannedForm->raise();
        m_plannedForm->activateWindow();
        return {};
    }
    auto* form = new TPlannedForm(store(), services(), this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->LastRow = m_plannedLastRow;
    if (!m_plannedColumnGroups)
        m_plannedColumnGroups = std::make_shared<plannedit::ColumnGroups>();
    form->columnGroups = *m_plannedColumnGroups;
    if (!m_plannedFilters)
        m_plannedFilters = std::make_shared<plannedit::PlannedFilters>();
    form->logic().setFilters(*m_plannedFilters);
    static_assert(std::tuple_size_v<decltype(m_plannedSortUpNext)> == plannedit::kColumnCount);
    form->logic().setSortDirections(m_plannedSortUpNext);
    // Tasks added elsewhere (the learning curve) wait for the editor's next commit to be scheduled.
    if (m_schedulePending) {
        form->logic().setSchedulePending(true);
        m_schedulePending = false;
    }
    form->onChanged = [this](const platform::Changes& changes) { afterCommand(changes); };
    form->onClosing = [this, form] {
        m_plannedLastRow = form->LastRow;
        m_plannedSortUpNext = form->logic().sortDirections();
        *m_plannedColumnGroups = form->columnGroups;
        *m_plannedFilters = form->logic().filters();
    };
    m_plannedForm = form;
    form->show();
    return {};
}

platform::Changes TGraphForm::Calendars2Click()
{
    TCalendarReport report(store(), services(), this);
    services().dialogs.run(report);
    return report.changes();
}

platform::Changes TGraphForm::EasterCalculator1Click()
{
    // One calculator for the run: its fields keep their text between openings.
    if (!m_easterForm) {
        m_easterForm = std::make_unique<TEasterForm>(services(), this);
        platform::keepsForTheRun(*m_easterForm);
    }
    services().dialogs.run(*m_easterForm);
    return m_easterForm->changes();
}

// ---- Page and chart settings ----

platform::Changes TGraphForm::PageSetup1Click()
{
    TPSetupForm form(store(), services(), this);
    services().dialogs.run(form);
    return form.changes();
}

// ---- Baselines menu ----

platform::Changes TGraphForm::ManageBaselines1Click()
{
    platform::Changes changes;
    // A baseline copies the planned tasks, the open editors' typed edits
    // included; the planned editor shows the baselines it keeps.
    m_commands.changeStore([&] {
        TBaselineForm form(store(), services(), this);
        services().dialogs.run(form);
        changes = form.changes();
    });
    return changes;
}

platform::Changes TGraphForm::ChartSetup1Click()
{
    // A picture loaded now gets its first size at the last drawing target's
    // whole pixels per centimetre: the printer's after a print or preview.
    TSetupForm form(store(), services(), m_commands.pictures(), m_chartImageRatios, DevicePixelsPerCmX(),
                    DevicePixelsPerCmY(), this);
    services().dialogs.run(form);
    if (form.datumChanged()) {
        // The box follows the datum without its handler: the changes below
        // redraw once.
        const QSignalBlocker block(m_controls.globalCheck);
        m_controls.globalCheck->setChecked(store().WorkingLayout.GlobalChainages != 0);
    }
    return form.changes();
}

platform::Changes TGraphForm::Headers1Click()
{
    THeaderForm form(store(), services(), m_commands.pictures(), this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::ViewBaselineData1Click()
{
    TBaselineViewForm form(store(), services(), m_baselineViewIndex, this);
    services().dialogs.run(form);
    return form.changes();
}

// ---- Annotation menu: milestones ----

platform::Changes TGraphForm::DateMilestones1Click()
{
    TMilestoneDateForm form(store(), services(), this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::ChgMilestones1Click()
{
    TMilestoneChgForm form(store(), services(), this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::FreeText1Click()
{
    if (!m_annotateForm) {
        m_annotateForm = std::make_unique<TAnnotateForm>(store(), services(), this);
        m_annotateForm->onChanged = [this](const platform::Changes& changes) { afterCommand(changes); };
    }
    m_annotateForm->FormShow();
    m_annotateForm->show();
    m_annotateForm->raise();
    return {};
}

platform::Changes TGraphForm::LearningCurveCreator1Click()
{
    if (!m_learningCurve) {
        m_learningCurve = std::make_unique<calendars::LearningCurve>();
        m_learningCurve->EndChainage = 100;     // the dialog's first curve: 0 to 100
        m_learningCurveOptions = std::make_unique<LearningCurveOptions>();
    }
    TLearningCurveForm form(store(), services(), *m_learningCurve, *m_learningCurveOptions, this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::PlannedText1Click()
{
    if (!m_plannedLabels) {
        m_plannedLabels = std::make_unique<TPAnnotateDetailForm>(store(), services(), this);
        m_plannedLabels->onChanged = [this](const platform::Changes& changes) { afterCommand(changes); };
    }
    m_plannedLabels->FormShow();
    m_plannedLabels->show();
    m_plannedLabels->raise();
    return {};
}

platform::Changes TGraphForm::SchematicCreator1Click()
{
    if (!m_schematicState)
        m_schematicState = std::make_unique<schematic::CreatorState>();
    TSForm form(store(), services(), *m_schematicState, this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::ProgressvTime1Click()
{
    TReport3a form(store(), services(), m_reportChoices->progress, this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::SchematicTBClick()
{
    return SchematicCreator1Click();
}

// ---- Actual progress ----

platform::Changes TGraphForm::ActualTBClick()
{
    if (!m_actualForm) {
        m_actualForm = std::make_unique<TActualForm>(store(), services(), this);
        m_actualForm->onChanges = [this](const platform::Changes& changes) { afterCommand(changes); };
        m_actualForm->onClosedWithProject = [this] { m_actualForm.reset(); };
    }
    m_actualForm->show();
    m_actualForm->raise();
    return {};
}

platform::Changes TGraphForm::ActualText1Click()
{
    if (!m_actualLabels) {
        m_actualLabels = std::make_unique<TActualAnnotDetailForm>(store(), services(), this);
        m_actualLabels->onChanges = [this](const platform::Changes& changes) { afterCommand(changes); };
        m_actualLabels->onClosedWithProject = [this] { m_actualLabels.reset(); };
    }
    m_actualLabels->show();
    m_actualLabels->raise();
    return {};
}

platform::Changes TGraphForm::ProgressvChg1Click()
{
    TFormG2 form(store(), services(), m_reportChoices->rates, this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::AvProgressvChg1Click()
{
    TFormG3 form(store(), services(), m_reportChoices->averages, m_reportChoices->simpleChart, this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::StatisticsClick()
{
    TStatisticsDialog dialog(store(), services(), m_reportChoices->statistics, this);
    services().dialogs.run(dialog);
    return dialog.changes();
}

platform::Changes TGraphForm::About1Click()
{
    if (AboutBox)
        services().dialogs.run(*AboutBox);
    return {};
}

platform::Changes TGraphForm::toggleToolBar(QToolBar* bar, QAction* item)
{
    const bool show = bar->isHidden();
    item->setChecked(show);
    bar->setVisible(show);
    return {};
}

platform::Changes TGraphForm::Data2Click()
{
    return toggleToolBar(m_controls.dataToolBar, m_controls.data2);
}

platform::Changes TGraphForm::View2Click()
{
    return toggleToolBar(m_controls.viewToolBar, m_controls.view2);
}

platform::Changes TGraphForm::Layout2Click()
{
    return toggleToolBar(m_controls.layoutToolBar, m_controls.layout2);
}

platform::Changes TGraphForm::setBox(QCheckBox* box, bool ticked)
{
    // A tick set from code runs the box's handler when it changes, as a click would.
    if (box->isChecked() == ticked)
        return {};
    box->setChecked(ticked);
    const CommandRow* row = findCommand(handlerOf(box).toStdString());
    return row ? (this->*row->command)() | row->after : platform::Changes{};
}

platform::Changes TGraphForm::setShowFlag(QAction* item, QCheckBox* box, bool fromMenu, std::uint8_t& flag)
{
    if (fromMenu) {
        const QSignalBlocker block(box);
        box->setChecked(item->isChecked());
    } else {
        item->setChecked(box->isChecked());
    }
    flag = item->isChecked() ? 1 : 0;
    return {};
}

void TGraphForm::showFlagItemClick(QAction* item)
{
    if (!finishTyping())
        return;
    model::ChartParams& layout = store().WorkingLayout;
    platform::Changes changes{.redraw = true};
    if (item == m_controls.planned3)
        changes |= setShowFlag(item, m_controls.plannedCheck, true, layout.ShowPlanned);
    else if (item == m_controls.actual2)
        changes |= setShowFlag(item, m_controls.actualCheck, true, layout.ShowActual);
    else
        changes |= setShowFlag(item, m_controls.criticalCheck, true, layout.CriticalOnly);
    afterCommand(changes);
}

platform::Changes TGraphForm::PlannedCheckClick()
{
    return setShowFlag(m_controls.planned3, m_controls.plannedCheck, false, store().WorkingLayout.ShowPlanned);
}

platform::Changes TGraphForm::ActualCheckClick()
{
    return setShowFlag(m_controls.actual2, m_controls.actualCheck, false, store().WorkingLayout.ShowActual);
}

platform::Changes TGraphForm::CriticalCheckClick()
{
    return setShowFlag(m_controls.critical1, m_controls.criticalCheck, false, store().WorkingLayout.CriticalOnly);
}

platform::Changes TGraphForm::GlobalCheckClick()
{
    store().WorkingLayout.GlobalChainages = m_controls.globalCheck->isChecked() ? 1 : 0;
    return {};
}

platform::Changes TGraphForm::AutoboxClick()
{
    store().WorkingLayout.AutoRange = m_controls.autobox->isChecked() ? 1 : 0;
    return {};
}

platform::Changes TGraphForm::ModeBtnClick()
{
    m_chart->Zoomed = 0;
    return {};
}

// ---- The screen chart ----

void TGraphForm::buildChartArea()
{
    ChartViewSources sources;
    sources.store = [this]() -> model::ProjectStore& { return store(); };
    sources.plannedShown = [this] { return m_controls.planned3->isChecked(); };
    sources.actualShown = [this] { return m_controls.actual2->isChecked(); };
    sources.background = [this]() -> const QImage* {
        return pictureLoaded(PictureSlot::ChartBackground) ? &picture(PictureSlot::ChartBackground) : nullptr;
    };
    sources.closing = [this] { return m_closing; };
    // The screen chart: one centimetre of a layout is one pixel.
    // An automatic range moves with what it covers, whoever changed that.
    sources.rangeDrawn = [this] {
        if (store().WorkingLayout.AutoRange == 1)
            showRangeInControls();
    };
    sources.screenRedraw = [this] {
        PixelsPerCmX = 1.0f;
        PixelsPerCmY = 1.0f;
    };
    m_chart = std::make_unique<ChartView>(std::move(sources), this);
    setCentralWidget(m_chart->panel());
}

void TGraphForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_closing = false;
    m_settingsSaved = false;
    // FormShow
    SyncRangeControls();
    FillLayoutList();
    RefreshChart();
}

void TGraphForm::ChartBoxResize()
{
    m_chart->ChartBoxResize();
}

void TGraphForm::RedrawChart()
{
    m_chart->RedrawChart();
}

void TGraphForm::RefreshChart()
{
    m_chart->RefreshChart();
}

void TGraphForm::DrawRulers(QPainter& painter)
{
    m_chart->DrawRulers(painter);
}

// Printed chart page
void TGraphForm::DrawChartPage(platform::Canvas& canvas, int left, int top, int width, int height) const
{
    DrawChartPage(canvas, {PixelsPerCmX, PixelsPerCmY}, left, top, width, height);
}

void TGraphForm::DrawChartPage(platform::Canvas& canvas, PageScale scale, int left, int top, int width,
                               int height) const
{
    DrawChartPage(canvas, pageInputs(store()), scale, left, top, width, height);
}

void TGraphForm::DrawChartPage(platform::Canvas& canvas, const PageInputs& inputs, PageScale scale, int left,
                               int top, int width, int height) const
{
    PagePictures pictures;
    for (int i = 0; i < PictureSlotCount; ++i) {
        const auto slot = static_cast<PictureSlot>(i);
        pictures.pictures[static_cast<std::size_t>(i)] = &picture(slot);
        pictures.loaded[static_cast<std::size_t>(i)] = pictureLoaded(slot);
    }
    drawChartPage(store(), inputs, pictures, scale, canvas, left, top, width, height);
}

void TGraphForm::Image1MouseDown(Qt::MouseButton button, QPoint at)
{
    m_chart->Image1MouseDown(button, at);
}

void TGraphForm::Image1MouseMove(Qt::MouseButtons buttons, QPoint at)
{
    m_chart->Image1MouseMove(buttons, at);
}

void TGraphForm::Image1MouseUp(Qt::MouseButton button, QPoint at)
{
    m_chart->Image1MouseUp(button, at);
}

// ---- Layouts ----

platform::Changes TGraphForm::ApplyLayout(int n)
{
    bool applied = false;
    m_commands.changeStore([&] {
        applied = model::applyLayout(store(), n);
        if (!applied)
            return;
        // The pictures come before the one redraw, so the new background shows at once.
        for (const PictureSlot slot : pictures().reload(store().WorkingLayout))
            services().messages.message(pictureNotLoadedMessage(slot));
        ApplyLayoutToControls(0);
    });
    if (!applied)
        return {};
    const model::ChartParams& layout = store().WorkingLayout;
    platform::Changes changes{.redraw = true, .syncRange = true, .fillLayoutList = true, .statusBar = true};
    changes |= setBox(m_controls.autobox, layout.AutoRange != 0);
    changes |= setBox(m_controls.plannedCheck, layout.ShowPlanned != 0);
    changes |= setBox(m_controls.actualCheck, layout.ShowActual != 0);
    changes |= setBox(m_controls.globalCheck, layout.GlobalChainages != 0);
    return changes;
}

platform::Changes TGraphForm::Layout1Click()
{
    TLayoutForm form(store(), services(), this);
    services().dialogs.run(form);
    platform::Changes changes = form.changes();
    changes.fillLayoutList = true;
    changes.statusBar = true;
    if (form.openedLayout() != 0)
        changes |= ApplyLayout(form.openedLayout());
    return changes;
}

platform::Changes TGraphForm::SaveLayoutBtnClick()
{
    if (!model::saveLayout(store()))
        services().messages.warning(QStringLiteral("No layout exists"));
    return {};
}

void TGraphForm::LayoutListBoxChange(int index)
{
    platform::guarded(services().messages, [&] {
        // Only a picked entry applies; the list takes no typing.
        if (index < 0 || !finishTyping())
            return;
        afterCommand(ApplyLayout(index + 1));
    });
}

// ---- Chart range ----

void TGraphForm::connectRangeControls()
{
    m_rangeRedraw = new QTimer(this);
    m_rangeRedraw->setSingleShot(true);
    m_rangeRedraw->setInterval(300);
    connect(m_rangeRedraw, &QTimer::timeout, this, [this] { RedrawChart(); });
    for (QLineEdit* edit : {m_controls.startChgEdit, m_controls.endChgEdit}) {
        // A chainage is read once its editing ends (Enter, Tab, leaving the
        // edit): "500" on the way to "5000" is no range anybody typed.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            platform::guarded(services().messages, [&] { rangeControlsEdited(RangePair::Chainages); });
        });
    }
    connect(m_controls.startChgEdit, &QLineEdit::textEdited, this, &TGraphForm::StartChgEditChange);
    connect(m_controls.endChgEdit, &QLineEdit::textEdited, this, &TGraphForm::EndChgEditChange);
    connect(m_controls.startDatePicker, &QDateEdit::dateChanged, this, &TGraphForm::StartDatePickerChange);
    connect(m_controls.endDatePicker, &QDateEdit::dateChanged, this, &TGraphForm::EndDatePickerChange);
}

// While a chainage is typed its edits only show whether the pair would do.
void TGraphForm::StartChgEditChange(const QString&)
{
    rangeControlsEdited(RangePair::None);
}

void TGraphForm::EndChgEditChange(const QString&)
{
    rangeControlsEdited(RangePair::None);
}

void TGraphForm::StartDatePickerChange(const QDate&)
{
    rangeControlsEdited(RangePair::Dates);
}

void TGraphForm::EndDatePickerChange(const QDate&)
{
    rangeControlsEdited(RangePair::Dates);
}

// A reversed or part-way range is never stored: the chart keeps the last
// valid one and the control says why, without a box at every key. The
// chainages and the dates are checked as the range dialog checks them, each
// pair on its own; only the pair named is stored.
void TGraphForm::rangeControlsEdited(RangePair pair)
{
    using Field = RangeFieldError::Field;
    model::ChartParams& layout = store().WorkingLayout;
    auto check = [&layout](const RangeInput& input, model::ChartParams& checked) {
        checked = layout;
        return storeRange(checked, input);
    };
    // Each check gives the other pair a valid stand-in.
    RangeInput chainages{false, m_controls.startChgEdit->text(), m_controls.endChgEdit->text(), QDate(2000, 1, 1),
                         QDate(2000, 1, 1)};
    RangeInput dates{false, QStringLiteral("0"), QStringLiteral("1"), m_controls.startDatePicker->date(),
                     m_controls.endDatePicker->date()};
    model::ChartParams byChainage;
    model::ChartParams byDate;
    const std::optional<RangeFieldError> chainageError = check(chainages, byChainage);
    const std::optional<RangeFieldError> dateError = check(dates, byDate);
    // A reversed pair marks both of its controls, whichever was typed in last.
    const bool chainagesReversed = chainageError && model::readNumber(chainages.chainageFrom).taken()
                                   && model::readNumber(chainages.chainageTo).taken();
    const bool datesReversed = dateError && dates.dateFrom.isValid() && dates.dateTo.isValid();
    auto mark = [this](QWidget* w, const std::optional<RangeFieldError>& error, Field field, bool reversed) {
        markRangeControl(w, error && (reversed || error->field == field) ? error->message : QString());
    };
    mark(m_controls.startChgEdit, chainageError, Field::ChainageFrom, chainagesReversed);
    mark(m_controls.endChgEdit, chainageError, Field::ChainageTo, chainagesReversed);
    mark(m_controls.startDatePicker, dateError, Field::DateFrom, datesReversed);
    mark(m_controls.endDatePicker, dateError, Field::DateTo, datesReversed);
    // A computed range is only shown: leaving an edit as "Auto range" is
    // ticked must not store the text it had.
    if (pair == RangePair::None || layout.AutoRange == 1)
        return;

    bool changed = false;
    auto take = [&changed](double& field, double value) {
        changed = changed || field != value;
        field = value;
    };
    if (pair == RangePair::Chainages && !chainageError) {
        take(layout.RangeChainageFrom, byChainage.RangeChainageFrom);
        take(layout.RangeChainageTo, byChainage.RangeChainageTo);
    }
    if (pair == RangePair::Dates && !dateError) {
        take(layout.RangeDateFrom, byDate.RangeDateFrom);
        take(layout.RangeDateTo, byDate.RangeDateTo);
    }
    if (!changed)
        return;
    rangeTyped();
    // The typing of a chainage is over: no reason to wait.
    if (pair == RangePair::Chainages) {
        m_rangeRedraw->stop();
        RedrawChart();
    }
}

// Marks a range control invalid (red text, the reason as its tool tip), or
// clears the mark when why is empty.
void TGraphForm::markRangeControl(QWidget* control, const QString& why)
{
    if (why == control->toolTip())
        return;
    QPalette palette;
    if (!why.isEmpty()) {
        palette = control->palette();
        palette.setColor(QPalette::Text, Qt::red);
    }
    control->setPalette(palette);
    control->setToolTip(why);
}

void TGraphForm::rangeTyped()
{
    if (m_zoomForm && m_zoomForm->isVisible())
        m_zoomForm->showRange(store().WorkingLayout);
    m_rangeRedraw->start();
}

platform::Changes TGraphForm::Range1Click()
{
    if (!m_zoomForm) {
        m_zoomForm = std::make_unique<TZoomForm>(services().messages, this);
        m_zoomForm->onApply = [this](const RangeInput& input) -> std::optional<RangeFieldError> {
            if (std::optional<RangeFieldError> error = storeRange(store().WorkingLayout, input))
                return error;
            afterCommand({.modified = true, .redraw = true, .syncRange = true});
            return std::nullopt;
        };
    }
    m_zoomForm->showRange(store().WorkingLayout);
    SyncRangeControls();
    m_zoomForm->show();
    m_zoomForm->raise();
    m_zoomForm->activateWindow();
    return {};
}

// ---- Line detail, text box and data date ----

platform::Changes TGraphForm::LineDetail1Click()
{
    TSummarizeForm form(store().WorkingLayout, this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::TextBox1Click()
{
    TTextBoxForm form(store().WorkingLayout, services(), this);
    services().dialogs.run(form);
    return form.changes();
}

platform::Changes TGraphForm::DataDate1Click()
{
    TDataDateForm form(store().WorkingLayout, services(), this);
    services().dialogs.run(form);
    const platform::Changes changes = form.changes();
    // The drawing copies follow what was stored (the label font too).
    if (changes.modified)
        ApplyLayoutToControls(0);
    return changes;
}

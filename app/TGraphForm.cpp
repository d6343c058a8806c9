#include "app/TGraphForm.h"

#include "app/ChartWidgets.h"
#include "app/TAboutBox.h"
#include "app/TProjectForm.h"
#include "chart/ChartBody.h"
#include "chart/Rulers.h"
#include "chart/Zoom.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/Text.h"
#include "platform/MessageBoxes.h"
#include "platform/QPainterCanvas.h"
#include "platform/QtServices.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

TGraphForm* GraphForm = nullptr;

TGraphForm::TGraphForm(platform::Services* services, QWidget* parent)
    : QMainWindow(parent),
      m_ownServices(services ? nullptr : std::make_unique<platform::QtServices>(this)),
      m_services(services ? services : &m_ownServices->services()),
      m_commands(*m_services)
{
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
    m_controls.startChgEdit->setText(QString::number(layout.RangeChainageFrom, 'g', 15));
    m_controls.endChgEdit->setText(QString::number(layout.RangeChainageTo, 'g', 15));
    m_controls.startDatePicker->setDate(model::dateOf(layout.RangeDateFrom));
    m_controls.endDatePicker->setDate(model::dateOf(layout.RangeDateTo - 1));

    // FormCreate: the recently-used list of the settings file.
    recentFiles().load(files::RecentFiles::settingsPath());
}

TGraphForm::~TGraphForm()
{
    // FormDestroy: a window that was never closed writes the list now; a
    // failure then has no window left to be told in.
    if (!m_settingsSaved)
        (void)recentFiles().save(files::RecentFiles::settingsPath());
    if (GraphForm == this)
        GraphForm = nullptr;
}

void TGraphForm::saveSettings()
{
    m_settingsSaved = true;
    if (!recentFiles().save(files::RecentFiles::settingsPath()))
        services().messages.error(
            QStringLiteral("Cannot write the settings file %1").arg(files::RecentFiles::settingsPath()));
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

void TGraphForm::afterCommand(const platform::Changes& changes)
{
    if (changes.modified)
        store().Modified = 1;
    if (changes.schedulePending)
        m_schedulePending = true;
    if (changes.syncRange)
        SyncRangeControls();
    if (changes.fillLayoutList)
        FillLayoutList();
    if (changes.statusBar)
        UpdateStatusBar();
    if (changes.redraw)
        RedrawChart();
}

void TGraphForm::runCommand(const CommandRow& row)
{
    afterCommand((this->*row.command)() | row.after);
}

void TGraphForm::resetChartView()
{
    // A zoomed size belongs to the project shown before.
    Zoomed = 0;
    store().WorkingLayout.ChartWidth = m_chartBox->width();
    store().WorkingLayout.ChartHeight = m_chartBox->height() - 4;
    showScrollBars(false);
}

// New and Close both leave the empty, untitled project in place
// (ProjectCommands::ResetProject) and show it the same way. They differ only
// in what follows: Close (ResetProject) fills the layout list again, while New
// leaves the list as it was and asks for the new project's properties.
platform::Changes TGraphForm::showEmptyProject(EmptyProject kind)
{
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
    Zoomed = 0;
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
    if (automatic) {
        // The range the chart draws, the same as the chart body computes.
        const chart::ChartRange range = chart::chartRangeOf(store());
        layout.RangeChainageFrom = range.chainageMin;
        layout.RangeChainageTo = range.chainageMax;
        layout.RangeDateFrom = range.dateMin;
        layout.RangeDateTo = range.dateMax;
    }
    afterCommand(setBox(m_controls.autobox, automatic));
    const QSignalBlocker blockStart(m_controls.startChgEdit);
    const QSignalBlocker blockEnd(m_controls.endChgEdit);
    m_controls.startChgEdit->setText(QString::number(layout.RangeChainageFrom, 'g', 15));
    m_controls.endChgEdit->setText(QString::number(layout.RangeChainageTo, 'g', 15));
    const QSignalBlocker blockStartDate(m_controls.startDatePicker);
    const QSignalBlocker blockEndDate(m_controls.endDatePicker);
    m_controls.startDatePicker->setDate(model::dateOf(layout.RangeDateFrom));
    // A range set by hand ends the day after its last day.
    m_controls.endDatePicker->setDate(model::dateOf(automatic ? layout.RangeDateTo : layout.RangeDateTo - 1));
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
        item->setText(shown[i]);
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
    m_image->setPicture(QPicture());
    m_closing = true;
    if (!close())
        m_closing = false;
    return {};
}

void TGraphForm::MRUClick(int index)
{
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
    m_image->setPicture(QPicture());
    event->accept();
    // FormDestroy's settings file, written while the window can still tell
    // the user that it failed.
    saveSettings();
}

platform::Changes TGraphForm::ProjectTBClick()
{
    return showProjectForm();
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
    const CommandRow* row = findCommand(box->property("handler").toString().toStdString());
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
    Zoomed = 0;
    return {};
}

// ---- The screen chart ----

void TGraphForm::buildChartArea()
{
    m_panel = new ChartPanel(this);
    setCentralWidget(m_panel);

    m_chartBox = new QScrollArea(m_panel);
    m_chartBox->setObjectName(QStringLiteral("ChartBox"));
    // Without a frame the box's size is its viewport's, so the unzoomed
    // chart fills it exactly.
    m_chartBox->setFrameShape(QFrame::NoFrame);
    m_chartBox->setWidgetResizable(false);
    m_chartBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chartBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_image = new ChartImage;
    m_chartBox->setWidget(m_image);

    m_panel->onPaint = [this](QPainter& painter) { DrawRulers(painter); };
    m_panel->onResize = [this] { RefreshChart(); };
    m_image->onMouseDown = [this](Qt::MouseButton b, QPoint at) { Image1MouseDown(b, at); };
    m_image->onMouseMove = [this](Qt::MouseButtons b, QPoint at) { Image1MouseMove(b, at); };
    m_image->onMouseUp = [this](Qt::MouseButton b, QPoint at) { Image1MouseUp(b, at); };
    // The rulers follow the picture whenever the box scrolls.
    auto rulers = [this] { m_panel->update(); };
    connect(m_chartBox->horizontalScrollBar(), &QScrollBar::valueChanged, m_panel, rulers);
    connect(m_chartBox->verticalScrollBar(), &QScrollBar::valueChanged, m_panel, rulers);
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

QSize TGraphForm::chartSize() const
{
    return {store().WorkingLayout.ChartWidth, store().WorkingLayout.ChartHeight};
}

void TGraphForm::setChartSize(QSize size)
{
    store().WorkingLayout.ChartWidth = size.width();
    store().WorkingLayout.ChartHeight = size.height();
}

void TGraphForm::showScrollBars(bool shown)
{
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    m_chartBox->setHorizontalScrollBarPolicy(policy);
    m_chartBox->setVerticalScrollBarPolicy(policy);
}

void TGraphForm::placeChartBox()
{
    // 100 pixels left and right and 25 above and below are the rulers' strips.
    const QSize client = m_panel->size();
    m_chartBox->setGeometry(100, 25, qMax(0, client.width() - 200), qMax(0, client.height() - 50));
    if (m_chartBox->size() != m_boxSize) {
        m_boxSize = m_chartBox->size();
        ChartBoxResize();
    }
}

void TGraphForm::ChartBoxResize()
{
    setChartSize(m_chartBox->viewport()->size());
}

void TGraphForm::RedrawChart()
{
    model::ProjectStore& p = store();
    DrawingForScreen = 1;
    auto format = [](int decimals) {
        return decimals >= 1 && decimals <= 6 ? model::decimalsFormat(decimals) : QStringLiteral("0");
    };
    p.DurationFormat = format(p.Project.DurationDecimals);
    p.RateFormat = format(p.Project.RateDecimals);
    placeChartBox();
    if (Zoomed == 0)
        setChartSize(m_chartBox->size());
    // A size from a project file is trusted no more than a zoom.
    const QSize size = chartSize().boundedTo(QSize(chart::kMaxChartSide, chart::kMaxChartSide))
                                  .expandedTo(QSize(1, 1));
    setChartSize(size);
    DevicePixelsPerCmX = 1.0f;
    DevicePixelsPerCmY = 1.0f;
    m_image->resize(size);
    showScrollBars(Zoomed != 0);
    if (!m_drawPending) {
        m_drawPending = true;
        QTimer::singleShot(0, this, [this] {
            if (m_drawPending)
                drawChartNow();
        });
    }
    m_panel->update();
}

void TGraphForm::RefreshChart()
{
    RedrawChart();
}

void TGraphForm::flushChartDrawing()
{
    if (m_drawPending)
        drawChartNow();
}

void TGraphForm::drawChartNow()
{
    m_drawPending = false;
    if (m_closing)
        return;
    ++m_chartDrawCount;
    const QSize size = m_image->size();
    chart::ChartBodyView view;
    view.plannedShown = m_controls.planned3->isChecked();
    view.actualShown = m_controls.actual2->isChecked();
    view.drawingForScreen = DrawingForScreen != 0;
    view.chartPicture = &picture(PictureSlot::ChartBackground);
    view.chartPictureLoaded = pictureLoaded(PictureSlot::ChartBackground);
    // Drawn straight into pixels when that fits, in bands by several threads;
    // a recording would cost as much again to replay. Only a chart zoomed too
    // large for that is recorded.
    if (ChartImage::drawnWhole(size)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        chart::DrawChartOnImage(store(), view, image);
        m_image->setImage(image);
        return;
    }
    auto draw = [&](QPainter& painter) {
        painter.setClipRect(QRect(QPoint(0, 0), size));
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        platform::QPainterCanvas canvas(&painter);
        chart::DrawChart(store(), view, canvas, 0, 0, size.width(), size.height());
    };
    QPicture recording;
    {
        QPainter painter(&recording);
        draw(painter);
    }
    m_image->setPicture(recording);
}

void TGraphForm::DrawRulers(QPainter& painter)
{
    if (m_closing)
        return;
    const model::ProjectStore& p = store();
    const model::ChartParams& layout = p.WorkingLayout;
    const model::DrawingCopies& copies = p.DrawingSettings;

    chart::RulerGeometry g;
    g.plotLeft = m_chartBox->x();
    g.plotTop = m_chartBox->y();
    g.chartWidth = m_image->width();
    g.chartHeight = m_image->height();
    g.stripWidth = m_chartBox->width();
    g.stripHeight = m_chartBox->height();
    g.scrollX = -m_image->x();
    g.scrollY = -m_image->y();
    // The chart's range, computed as the body computes it but not stored.
    const chart::ChartRange drawn = chart::chartRangeOf(p);
    const chart::RulerRange range{drawn.chainageMin, drawn.chainageMax, drawn.dateMin, drawn.dateMax,
                                  p.Project.StartDate};

    std::vector<chart::RulerMarks> rulers;
    if (layout.TopAxisShown)
        rulers.push_back(chart::chainageRuler(true, g, range, copies.TopAxisSpacing, layout.TopAxisPosition == 1,
                                              layout.ChainageLeftToRight != 0));
    if (layout.BottomAxisShown)
        rulers.push_back(chart::chainageRuler(false, g, range, copies.BottomAxisSpacing,
                                              layout.BottomAxisPosition == 1, layout.ChainageLeftToRight != 0));
    if (layout.LeftAxisType > 0)
        rulers.push_back(chart::dateRuler(true, g, range, copies.LeftAxisSpacing, copies.LeftAxisType,
                                          copies.LeftAxisPosition == 1, layout.TimeRunsDown != 0));
    if (layout.RightAxisType > 0)
        rulers.push_back(chart::dateRuler(false, g, range, copies.RightAxisSpacing, copies.RightAxisType,
                                          copies.RightAxisPosition == 1, layout.TimeRunsDown != 0));

    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    painter.setPen(QPen(Qt::black, 2));
    const QFontMetrics metrics = painter.fontMetrics();
    for (const chart::RulerMarks& marks : rulers) {
        for (const QLine& tick : marks.ticks)
            painter.drawLine(tick);
        for (const chart::RulerText& label : marks.labels) {
            const int width = metrics.horizontalAdvance(label.text);
            QPoint at = label.at;
            switch (label.anchor) {
            case chart::TextAnchor::BottomCentre: at += QPoint(-width / 2, -metrics.descent()); break;
            case chart::TextAnchor::TopCentre: at += QPoint(-width / 2, metrics.ascent()); break;
            case chart::TextAnchor::BaselineRight: at += QPoint(-width, 0); break;
            case chart::TextAnchor::BaselineLeft: break;
            }
            painter.drawText(at, label.text);
        }
    }
}

void TGraphForm::Image1MouseDown(Qt::MouseButton, QPoint at)
{
    ZoomDragging = 1;
    ZoomStartX = at.x();
    ZoomStartY = at.y();
}

void TGraphForm::Image1MouseMove(Qt::MouseButtons buttons, QPoint at)
{
    // The rectangle is drawn over the chart picture; the chart itself is not
    // drawn again while the mouse moves.
    if (ZoomDragging == 1 && (buttons & Qt::LeftButton))
        m_image->setBand(QLine(QPoint(ZoomStartX, ZoomStartY), at));
}

void TGraphForm::Image1MouseUp(Qt::MouseButton button, QPoint at)
{
    ZoomDragging = 0;
    m_image->setBand(std::nullopt);
    if (button == Qt::LeftButton) {
        showScrollBars(true);
        const chart::ZoomBox box{m_chartBox->viewport()->size(), m_chartBox->size()};
        const std::optional<chart::ZoomStep> step =
            chart::zoomIn(QPoint(ZoomStartX, ZoomStartY), at, box, chartSize());
        if (!step)
            return;
        Zoomed = 1;
        setChartSize(step->chart);
        RefreshChart();
        m_chartBox->horizontalScrollBar()->setValue(step->scroll.x());
        m_chartBox->verticalScrollBar()->setValue(step->scroll.y());
        m_panel->update();
    } else if (button == Qt::RightButton) {
        const chart::ZoomBox box{m_chartBox->viewport()->size(), m_chartBox->size()};
        chart::ZoomStep step;
        switch (chart::zoomOut(at, box, chartSize(), step)) {
        case chart::ZoomOutResult::Nothing:
            return;
        case chart::ZoomOutResult::Step:
            Zoomed = 1;
            setChartSize(step.chart);
            RedrawChart();
            m_chartBox->horizontalScrollBar()->setValue(step.scroll.x());
            m_chartBox->verticalScrollBar()->setValue(step.scroll.y());
            break;
        case chart::ZoomOutResult::End:
            Zoomed = 0;
            RefreshChart();
            break;
        }
        m_panel->update();
    }
}

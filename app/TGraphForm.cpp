#include "app/TGraphForm.h"

#include "app/ChartView.h"
#include "app/ChartWidgets.h"
#include "app/TAboutBox.h"
#include "app/TProjectForm.h"
#include "chart/ChartBody.h"
#include "files/FileError.h"
#include "files/ProjectFile.h"
#include "files/ProjectFileNames.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/Text.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

TGraphForm* GraphForm = nullptr;

namespace {

using Handler = void (TGraphForm::*)();

// One row of the main menu. A command whose dialog is not built yet has no
// handler here and stays disabled; its handler name is kept on the item.
struct MenuItem {
    const char* caption;        // nullptr: a separator
    const char* component;
    const char* handler;
    Handler slot;
    bool checkable = false;
};

struct MenuSpec {
    const char* title;
    const char* component;
    std::vector<MenuItem> items;
};

QAction* addItem(TGraphForm* form, QMenu* menu, const MenuItem& item)
{
    if (!item.caption) {
        QAction* separator = menu->addSeparator();
        separator->setObjectName(QString::fromLatin1(item.component));
        return separator;
    }
    QAction* action = menu->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.component));
    action->setProperty("handler", QString::fromLatin1(item.handler));
    action->setCheckable(item.checkable);
    action->setChecked(item.checkable);
    if (item.slot)
        QObject::connect(action, &QAction::triggered, form, item.slot);
    else
        action->setEnabled(false);
    return action;
}

} // namespace

TGraphForm::TGraphForm(QWidget* parent)
    : QMainWindow(parent),
      m_store(std::make_unique<model::ProjectStore>()),
      m_messages(std::make_unique<platform::QtMessageBoxes>(this)),
      m_fileDialogs(std::make_unique<platform::QtFileDialogs>(this)),
      m_modalRunner([](QDialog& dialog) { return dialog.exec(); })
{
    setObjectName(QStringLiteral("GraphForm"));
    setWindowTitle(QStringLiteral("Lumvora v8.4"));
    setWindowIcon(QIcon(programIcon(32)));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setMinimumSize(600, 400);
    resize(1250, 724);
    // Tool bars are shown and hidden from the View menu only.
    setContextMenuPolicy(Qt::PreventContextMenu);

    buildMenus();
    buildToolBars();
    buildStatusBar();
    buildChartArea();

    // The range tool bar shows the empty project's range, its controls off.
    m_startChgEdit->setText(QString::number(m_store->WorkingLayout.RangeChainageFrom, 'g', 15));
    m_endChgEdit->setText(QString::number(m_store->WorkingLayout.RangeChainageTo, 'g', 15));
    m_startDatePicker->setDate(model::dateOf(m_store->WorkingLayout.RangeDateFrom));
    m_endDatePicker->setDate(model::dateOf(m_store->WorkingLayout.RangeDateTo - 1));

    // FormCreate: the recently-used list of the settings file.
    m_recent.load(files::RecentFiles::settingsPath());
}

TGraphForm::~TGraphForm()
{
    // FormDestroy: the recently-used list goes back to the settings file.
    if (!m_recent.save(files::RecentFiles::settingsPath()))
        m_messages->error(QStringLiteral("Cannot write the settings file %1").arg(files::RecentFiles::settingsPath()));
    if (GraphForm == this)
        GraphForm = nullptr;
}

void TGraphForm::setMessageBoxes(std::unique_ptr<platform::MessageBoxes> messages)
{
    m_messages = std::move(messages);
}

void TGraphForm::setFileDialogs(std::unique_ptr<platform::FileDialogs> dialogs)
{
    m_fileDialogs = std::move(dialogs);
}

void TGraphForm::setModalRunner(ModalRunner runner)
{
    m_modalRunner = std::move(runner);
}

int TGraphForm::runModal(QDialog& dialog)
{
    return m_modalRunner(dialog);
}

void TGraphForm::buildMenus()
{
    using F = TGraphForm;
    const std::vector<MenuSpec> menus = {
        {"&File", "File1", {
            {"&New Project...", "NewProject1", "NewProject1Click", &F::NewProject1Click},
            {"&Open...", "Open1", "Open1Click", &F::Open1Click},
            {"&Close Project", "CloseProject1", "CloseProject1Click", &F::CloseProject1Click},
            {nullptr, "N1", nullptr, nullptr},
            {"&Save", "Save1", "Save1Click", &F::Save1Click},
            {"Save &As...", "SaveAs1", "SaveAs1Click", &F::SaveAs1Click},
            {"Save As &Graphic...", "SaveAsGraphic1", "SaveAsGraphic1Click", nullptr},
            {nullptr, "N2", nullptr, nullptr},
            {"Page Setup...", "PageSetup1", "PageSetup1Click", nullptr},
            {"Print Preview...", "PrintPreview1", "PrintPreview1Click", nullptr},
            {"&Print...", "Print1", "Print1Click", nullptr},
            {nullptr, "N3", nullptr, nullptr},
        }},
        {"Data", "Data1", {
            {"Project...", "Project1", "ProjectTBClick", &F::ProjectTBClick},
            {"WBS...", "WBS1", "TaskGroupTBClick", nullptr},
            {"Planned...", "Planned1", "Planned1Click", nullptr},
            {"Actuals...", "Actuals1", "ActualTBClick", nullptr},
            {nullptr, "N4", nullptr, nullptr},
            {"Calendars...", "Calendars1", "CalendarTBClick", nullptr},
            {nullptr, "N5", nullptr, nullptr},
            {"Activity Code 1...", "ActivityCode1", "ActivityCode1Click", nullptr},
            {"Activity Code 2...", "ActivityCode2", "ActivityCode2Click", nullptr},
            {"Activity Code 3...", "ActivityCode3", "ActivityCode3Click", nullptr},
            {"WBS Code...", "WBSCode1", "WBSCode1Click", nullptr},
        }},
        {"View", "View1", {
            {"Layout...", "Layout1", "Layout1Click", nullptr},
            {nullptr, "N8", nullptr, nullptr},
        }},
        {"Format", "Format1", {
            {"Chart Setup...", "ChartSetup1", "ChartSetup1Click", nullptr},
            {"Filters...", "Filters1", "Filters1Click", nullptr},
            {"Headers...", "Headers1", "Headers1Click", nullptr},
            {"Line Detail...", "LineDetail1", "LineDetail1Click", nullptr},
        }},
        {"Baselines", "Baselines1", {
            {"Manage Baselines...", "ManageBaselines1", "ManageBaselines1Click", nullptr},
            {"View Baseline Data...", "ViewBaselineData1", "ViewBaselineData1Click", nullptr},
        }},
        {"Tools", "Tools1", {
            {"Learning Curve Creator...", "LearningCurveCreator1", "LearningCurveCreator1Click", nullptr},
            {"Schematic Creator...", "SchematicCreator1", "SchematicCreator1Click", nullptr},
            {"Easter Calculator...", "EasterCalculator1", "EasterCalculator1Click", nullptr},
        }},
        {"Annotation", "Annotation1", {
            {"Free Text...", "FreeText1", "FreeText1Click", nullptr},
            {"Planned...", "PlannedText1", "PlannedText1Click", nullptr},
            {"Actual...", "ActualText1", "ActualText1Click", nullptr},
            {"Text Box...", "TextBox1", "TextBox1Click", nullptr},
            {nullptr, "N7", nullptr, nullptr},
            {"Date Milestones...", "DateMilestones1", "DateMilestones1Click", nullptr},
            {"Chg Milestones...", "ChgMilestones1", "ChgMilestones1Click", nullptr},
            {nullptr, "N6", nullptr, nullptr},
            {"Data Date...", "DataDate1", "DataDate1Click", nullptr},
        }},
        {"Reports", "Reports1", {
            {"Progress v Time...", "ProgressvTime1", "ProgressvTime1Click", nullptr},
            {"Progress v Chg...", "ProgressvChg1", "ProgressvChg1Click", nullptr},
            {"Av Progress v Chg...", "AvProgressvChg1", "AvProgressvChg1Click", nullptr},
            {"Project Statistics...", "Statistics", "StatisticsClick", nullptr},
            {"Calendars...", "Calendars2", "Calendars2Click", nullptr},
        }},
        {"About", "About2", {
            {"About Lumvora...", "About1", "About1Click", &F::About1Click},
        }},
    };

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuSpec& spec : menus) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(spec.title));
        menu->setObjectName(QString::fromLatin1(spec.component));
        for (const MenuItem& item : spec.items)
            addItem(this, menu, item);

        if (spec.component == std::string_view("File1")) {
            connect(menu, &QMenu::aboutToShow, this, &TGraphForm::File1Click);
            for (int i = 0; i < 10; ++i) {
                QAction* mru = menu->addAction(QString());
                mru->setObjectName(QStringLiteral("MRU%1").arg(i + 1));
                mru->setVisible(false);
                m_mruItems[static_cast<std::size_t>(i)] = mru;
                mru->setProperty("handler", QStringLiteral("MRU%1Click").arg(i + 1));
                connect(mru, &QAction::triggered, this, [this, i] { MRUClick(i); });
            }
            addItem(this, menu, {nullptr, "Recent1", nullptr, nullptr});
            addItem(this, menu, {"E&xit", "Exit1", "Exit1Click", &F::Exit1Click});
        } else if (spec.component == std::string_view("View1")) {
            QMenu* bars = menu->addMenu(QStringLiteral("Tool bars"));
            bars->setObjectName(QStringLiteral("Toolbars1"));
            m_data2 = addItem(this, bars, {"Data", "Data2", "Data2Click", &F::Data2Click, true});
            m_view2 = addItem(this, bars, {"View", "View2", "View2Click", &F::View2Click, true});
            m_layout2 = addItem(this, bars, {"Layout", "Layout2", "Layout2Click", &F::Layout2Click, true});
            addItem(this, menu, {nullptr, "N9", nullptr, nullptr});
            addItem(this, menu, {"Chart Range...", "Range1", "Range1Click", nullptr});
            addItem(this, menu, {nullptr, "N10", nullptr, nullptr});
            m_planned3 = addItem(this, menu, {"Planned", "Planned3", "PlannedCheckClick", nullptr, true});
            m_actual2 = addItem(this, menu, {"Actual", "Actual2", "ActualCheckClick", nullptr, true});
            m_critical1 = addItem(this, menu, {"Critical", "Critical1", "CriticalCheckClick", nullptr, true});
            m_critical1->setChecked(false);
            // The menu item and its tool-bar box share one handler, which
            // must know which of the two was clicked.
            for (QAction* item : {m_planned3, m_actual2, m_critical1}) {
                item->setEnabled(true);
                connect(item, &QAction::triggered, this, [this, item] {
                    model::ChartParams& layout = m_store->WorkingLayout;
                    if (item == m_planned3)
                        setShowFlag(item, m_plannedCheck, true, layout.ShowPlanned);
                    else if (item == m_actual2)
                        setShowFlag(item, m_actualCheck, true, layout.ShowActual);
                    else
                        setShowFlag(item, m_criticalCheck, true, layout.CriticalOnly);
                });
            }
        }
    }
}

void TGraphForm::buildToolBars()
{
    struct Button {
        const char* component;
        const char* hint;
        const char* handler;
        QStyle::StandardPixmap glyph;
        Handler slot;
    };
    const Button dataButtons[] = {
        {"ProjectTB", "Project details", "ProjectTBClick", QStyle::SP_FileDialogInfoView, &TGraphForm::ProjectTBClick},
        {"TaskGroupTB", "WBS details", "TaskGroupTBClick", QStyle::SP_FileDialogListView, nullptr},
        {"PlannedTB", "Planned activity details", "Planned1Click", QStyle::SP_FileDialogDetailedView, nullptr},
        {"ActualTB", "Actual activity details", "ActualTBClick", QStyle::SP_DialogApplyButton, nullptr},
        {"SchematicTB", "Schematic details", "SchematicTBClick", QStyle::SP_DriveNetIcon, nullptr},
        {"CalendarTB", "Calendar details", "CalendarTBClick", QStyle::SP_FileDialogContentsView, nullptr},
    };

    m_dataToolBar = addToolBar(QStringLiteral("Data"));
    m_dataToolBar->setObjectName(QStringLiteral("DataToolBar"));
    m_dataToolBar->setToolTip(QStringLiteral("Quick access to data forms"));
    for (const Button& b : dataButtons) {
        QAction* action = m_dataToolBar->addAction(style()->standardIcon(b.glyph), QString());
        action->setObjectName(QString::fromLatin1(b.component));
        action->setToolTip(QString::fromLatin1(b.hint));
        action->setProperty("handler", QString::fromLatin1(b.handler));
        if (b.slot)
            connect(action, &QAction::triggered, this, b.slot);
        else
            action->setEnabled(false);
    }

    m_viewToolBar = addToolBar(QStringLiteral("View"));
    m_viewToolBar->setObjectName(QStringLiteral("ViewToolBar"));
    m_viewToolBar->setToolTip(QStringLiteral("Chart range"));
    auto addEdit = [this](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, m_viewToolBar);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(75);
        m_viewToolBar->addWidget(edit);
        return edit;
    };
    auto addPicker = [this](const char* name) {
        auto* picker = new QDateEdit(m_viewToolBar);
        picker->setObjectName(QString::fromLatin1(name));
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(model::shortDateFormat());
        picker->setFixedWidth(100);
        m_viewToolBar->addWidget(picker);
        return picker;
    };
    auto addCheck = [this](const char* name, const char* caption, bool ticked) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), m_viewToolBar);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(ticked);
        m_viewToolBar->addWidget(box);
        return box;
    };
    m_startChgEdit = addEdit("StartChgEdit", QStringLiteral("0"));
    m_endChgEdit = addEdit("EndChgEdit", QStringLiteral("1"));
    m_viewToolBar->addSeparator();
    m_startDatePicker = addPicker("StartDatePicker");
    m_endDatePicker = addPicker("EndDatePicker");
    m_viewToolBar->addSeparator();
    m_autobox = addCheck("Autobox", "Auto range", true);
    m_viewToolBar->addSeparator();
    m_plannedCheck = addCheck("PlannedCheck", "Planned", true);
    m_actualCheck = addCheck("ActualCheck", "Actual", true);
    m_globalCheck = addCheck("GlobalCheck", "Global", true);
    m_criticalCheck = addCheck("CriticalCheck", "Critical", false);
    m_viewToolBar->addSeparator();
    auto* modeBtn = new QToolButton(m_viewToolBar);
    modeBtn->setObjectName(QStringLiteral("ModeBtn"));
    modeBtn->setText(QStringLiteral("Zoom out"));
    modeBtn->setToolTip(QStringLiteral("Zoom out to fit screen"));
    m_viewToolBar->addWidget(modeBtn);
    connect(modeBtn, &QToolButton::clicked, this, &TGraphForm::ModeBtnClick);
    // A click by the user runs the box's handler; a tick set from code runs
    // it through setBox, when the tick changes.
    connect(m_autobox, &QCheckBox::clicked, this, &TGraphForm::AutoboxClick);
    connect(m_plannedCheck, &QCheckBox::clicked, this, &TGraphForm::PlannedCheckClick);
    connect(m_actualCheck, &QCheckBox::clicked, this, &TGraphForm::ActualCheckClick);
    connect(m_globalCheck, &QCheckBox::clicked, this, &TGraphForm::GlobalCheckClick);
    connect(m_criticalCheck, &QCheckBox::clicked, this, &TGraphForm::CriticalCheckClick);
    // The range edits and pickers come with the chart range commands; until
    // then they only show the range.
    for (QWidget* w : {static_cast<QWidget*>(m_startChgEdit), static_cast<QWidget*>(m_endChgEdit),
                       static_cast<QWidget*>(m_startDatePicker), static_cast<QWidget*>(m_endDatePicker)})
        w->setEnabled(false);

    m_layoutToolBar = addToolBar(QStringLiteral("Layout"));
    m_layoutToolBar->setObjectName(QStringLiteral("LToolBar"));
    m_layoutToolBar->setToolTip(QStringLiteral("Save and view Layouts"));
    auto* save = new QToolButton(m_layoutToolBar);
    save->setObjectName(QStringLiteral("SaveLayoutBtn"));
    save->setText(QStringLiteral("Save"));
    save->setToolTip(QStringLiteral("Save layout"));
    save->setEnabled(false);
    m_layoutToolBar->addWidget(save);
    m_layoutListBox = new QComboBox(m_layoutToolBar);
    m_layoutListBox->setObjectName(QStringLiteral("LayoutListBox"));
    m_layoutListBox->setFixedWidth(190);
    m_layoutListBox->setToolTip(QStringLiteral("Select Layout"));
    m_layoutListBox->setEnabled(false);
    m_layoutToolBar->addWidget(m_layoutListBox);
}

void TGraphForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    // The panels keep their widths side by side; a window too narrow for all
    // of them cuts off the last ones instead of squeezing them over each other.
    auto* strip = new QWidget(bar);
    strip->setObjectName(QStringLiteral("StatusPanels"));
    bar->addWidget(strip, 1);
    const int widths[] = {300, 400, 300, 300};
    const char* texts[] = {"Project", "File", "Layout", "Filter"};
    int left = 0;
    for (std::size_t i = 0; i < m_statusPanels.size(); ++i) {
        auto* panel = new QLabel(QString::fromLatin1(texts[i]), strip);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setGeometry(left, 0, widths[i] - 2, panel->sizeHint().height());
        left += widths[i];
        m_statusPanels[i] = panel;
    }
    strip->setFixedHeight(m_statusPanels[0]->height());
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

// The hourglass while a file is read or written.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

const QString kOpenFilter = QStringLiteral(
    "Lumvora 8 (*.LV8)|*.LV8|Lumvora 7 (*.LV7)|*.LV7|Lumvora 6 (*.LV6)|*.LV6|Lumvora 5 (*.LV5)|*.LV5");
const QString kSaveFilter = QStringLiteral("Lumvora 8 (*.LV8)|*.LV8");

// A picture named by a project file is read only from a regular file, and
// decoding stops at this many megabytes.
constexpr int kPictureAllocationLimitMb = 256;

struct PictureMessage {
    PictureSlot slot;
    const char* message;
};

const PictureMessage kPictureMessages[] = {
    {PictureSlot::Logo, "Unable to load Logo"},
    {PictureSlot::Schematic, "Unable to load Schematic"},
    {PictureSlot::ChartBackground, "Unable to load Chart background image"},
    {PictureSlot::Image1, "Unable to load Chart image 1"},
    {PictureSlot::Image2, "Unable to load Chart image 2"},
    {PictureSlot::Image3, "Unable to load Chart image 3"},
};

// The path and the no-picture flag of a slot in a layout.
std::pair<QString, bool> pictureReference(const model::ChartParams& layout, PictureSlot slot)
{
    switch (slot) {
    case PictureSlot::Logo: return {model::readField(layout.LogoPath), layout.LogoNone != 0};
    case PictureSlot::Schematic:
        return {model::readField(layout.SchematicPicturePath), layout.SchematicPictureNone != 0};
    case PictureSlot::ChartBackground:
        return {model::readField(layout.ChartPicturePath), layout.ChartPictureNone != 0};
    case PictureSlot::Image1: return {model::readField(layout.Image1Path), layout.Image1None != 0};
    case PictureSlot::Image2: return {model::readField(layout.Image2Path), layout.Image2None != 0};
    case PictureSlot::Image3: return {model::readField(layout.Image3Path), layout.Image3None != 0};
    }
    return {};
}

// Loads a picture by its path's extension: one containing "jpg" as JPEG, one
// containing "bmp" as a Windows bitmap; any other gives an empty picture.
// False when the file cannot be read or decoded.
bool loadPictureFile(const QString& path, QImage& image)
{
    image = QImage();
    const QString extension = files::extensionOf(path).toLower();
    const char* format = extension.contains(QLatin1String("jpg"))   ? "JPEG"
                         : extension.contains(QLatin1String("bmp")) ? "BMP"
                                                                    : nullptr;
    if (!format)
        return true;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    QImageReader::setAllocationLimit(kPictureAllocationLimitMb);
    QImageReader reader(path, format);
    return reader.read(&image);
}

} // namespace

QString TGraphForm::statusPanelText(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(m_statusPanels.size()))
        return {};
    return m_statusPanels[static_cast<std::size_t>(panel)]->text();
}

void TGraphForm::UpdateStatusBar()
{
    const model::ProjectStore& p = *m_store;
    const model::ChartParams& layout = p.WorkingLayout;
    m_statusPanels[0]->setText(model::readField(p.Project.Name));
    m_statusPanels[1]->setText(statusFileName(p.FileName));
    m_statusPanels[2]->setText(model::readField(layout.Name));
    m_statusPanels[3]->setText(statusFilterText({
        chosenFilterName(p.GroupFilters, layout.ChosenGroupFilter),
        chosenFilterName(p.WBSCFilters, layout.ChosenWBSCFilter),
        chosenFilterName(p.AC1Filters, layout.ChosenAC1Filter),
        chosenFilterName(p.AC2Filters, layout.ChosenAC2Filter),
        chosenFilterName(p.AC3Filters, layout.ChosenAC3Filter),
    }));
}

// ---- Project commands ----

TGraphForm::Prompt TGraphForm::savePrompt()
{
    if (m_store->Modified != 1)
        return Prompt::GoOn;
    const platform::Answer answer = m_messages->ask(QStringLiteral("Do you want to save the changes you made"),
                                                    QStringLiteral("Warning"), platform::Buttons::YesNoCancel);
    switch (answer) {
    case platform::Answer::Yes:
        // A save that was cancelled or failed keeps the project and drops the
        // command: nothing is lost that the user wanted saved.
        return saveCurrent() ? Prompt::GoOn : Prompt::Stop;
    case platform::Answer::No:
        // The project stays marked modified until it is really replaced, so
        // a command refused later loses nothing either.
        return Prompt::GoOn;
    default:
        return Prompt::Stop;
    }
}

bool TGraphForm::saveCurrent()
{
    return m_store->FileName.isEmpty() ? SaveProjectAs() : SaveProjectFile();
}

bool TGraphForm::SaveProjectFile()
{
    files::SaveOutcome outcome;
    {
        WaitCursor wait;
        outcome = files::SaveProjectFile(*m_store, [this](const QString& existing) {
            return m_messages->ask(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(existing),
                                   QStringLiteral("Confirm Save As"), platform::Buttons::YesNo)
                   == platform::Answer::Yes;
        });
    }
    if (outcome.result == files::SaveResult::Failed)
        m_messages->show({outcome.error.message, outcome.error.caption, platform::Buttons::Ok, platform::Icon::Error});
    UpdateStatusBar();
    return outcome.result == files::SaveResult::Saved;
}

bool TGraphForm::SaveProjectAs()
{
    platform::FileDialogOptions options;
    options.filter = kSaveFilter;
    options.defaultExtension = QStringLiteral("LV8");
    options.fileName = m_saveDialogName;
    options.confirmOverwrite = true;
    const std::optional<platform::FileChoice> choice = m_fileDialogs->askSave(options);
    if (!choice)
        return false;
    m_saveDialogName = choice->path;
    const QString previous = m_store->FileName;
    m_store->FileName = choice->path;
    if (!SaveProjectFile()) {
        m_store->FileName = previous;
        UpdateStatusBar();
        return false;
    }
    // The list names the file written (a name given with an older extension
    // is saved as .LV8).
    m_recent.putFirst(m_store->FileName, false);
    return true;
}

std::unique_ptr<model::ProjectStore> TGraphForm::emptyProject() const
{
    auto project = std::make_unique<model::ProjectStore>();
    // Only the project the program starts with is named; a new, closed or
    // unreadable one starts with an empty name.
    project->Project.Reset();
    project->ClearProject();
    model::element first;
    first.Ref = 1;
    (void)project->Elements.add(first);
    project->CurrentLayout = m_store->CurrentLayout;
    project->RefreshDrawingCopies();
    return project;
}

void TGraphForm::replaceProject(std::unique_ptr<model::ProjectStore> project)
{
    m_store = std::move(project);
    // A zoomed size belongs to the project shown before.
    m_chart->Zoomed = 0;
}

void TGraphForm::NewProject()
{
    replaceProject(emptyProject());
    releasePictures();
    SyncRangeControls();
    m_store->WorkingLayout.ChartWidth = m_chart->chartBox()->width();
    m_store->WorkingLayout.ChartHeight = m_chart->chartBox()->height() - 4;
    RedrawChart();
    m_chart->showScrollBars(false);
    UpdateStatusBar();
    if (ProjectForm) {
        ProjectForm->FormShow(m_store->Project);
        runModal(*ProjectForm);
    }
}

void TGraphForm::ResetProject()
{
    replaceProject(emptyProject());
    releasePictures();
    SyncRangeControls();
    FillLayoutList();
    m_store->WorkingLayout.ChartWidth = m_chart->chartBox()->width();
    m_store->WorkingLayout.ChartHeight = m_chart->chartBox()->height() - 4;
    RedrawChart();
    m_chart->showScrollBars(false);
    UpdateStatusBar();
}

bool TGraphForm::OpenProjectDialog()
{
    platform::FileDialogOptions options;
    options.filter = kOpenFilter;
    options.defaultExtension = QStringLiteral("LV8");
    options.fileName = m_store->FileName;
    const std::optional<platform::FileChoice> choice = m_fileDialogs->askOpen(options);
    if (!choice)
        return false;
    if (!files::formatOfExtension(choice->path)) {
        m_messages->message(files::messages::invalidFileType());
        return false;
    }
    m_recent.putFirst(choice->path, true);
    const QString previous = m_store->FileName;
    m_store->FileName = choice->path;
    if (!OpenProjectFile())
        m_store->FileName = previous;
    UpdateStatusBar();
    return true;
}

bool TGraphForm::OpenProjectFile()
{
    const QString fileName = m_store->FileName;
    auto project = std::make_unique<model::ProjectStore>();
    project->ClearProject();
    project->FileName = fileName;
    files::FileStatus status;
    {
        WaitCursor wait;
        status = files::readProjectFile(fileName, *project, model::LayoutEnvironment{});
    }
    if (status) {
        m_messages->show({status->message, status->caption, platform::Buttons::Ok, platform::Icon::Warning});
        // Nothing was read: the project on screen stays as it was.
        if (status->message == files::messages::couldNotOpenFile())
            return false;
        // A damaged file ends in the empty, untitled project.
        project = emptyProject();
    }
    replaceProject(std::move(project));
    UpdateStatusBar();
    releasePictures();
    ApplyLayoutToControls(0);
    model::setLayoutFileName(m_store->WorkingLayout, m_store->FileName);
    reloadPictures();
    SyncRangeControls();
    FillLayoutList();
    const model::ChartParams& layout = m_store->WorkingLayout;
    setBox(m_autobox, layout.AutoRange != 0);
    setBox(m_plannedCheck, layout.ShowPlanned != 0);
    setBox(m_actualCheck, layout.ShowActual != 0);
    setBox(m_globalCheck, layout.GlobalChainages != 0);
    RefreshChart();
    return true;
}

void TGraphForm::releasePictures()
{
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        m_pictures[i] = QImage();
        m_pictureLoaded[i] = false;
    }
}

void TGraphForm::reloadPictures()
{
    model::ProjectStore& p = *m_store;
    for (const PictureMessage& entry : kPictureMessages) {
        const auto [path, none] = pictureReference(p.WorkingLayout, entry.slot);
        if (none)
            continue;
        const auto i = static_cast<std::size_t>(entry.slot);
        if (loadPictureFile(path, m_pictures[i])) {
            m_pictureLoaded[i] = true;
            continue;
        }
        // The layout keeps its reference, so the picture comes back when the
        // project is opened where the file is; only this run goes without it.
        m_pictureLoaded[i] = false;
        m_messages->message(QString::fromLatin1(entry.message));
        if (entry.slot == PictureSlot::Logo)
            p.DrawingSettings.LogoShown = 0;
        else if (entry.slot == PictureSlot::Schematic)
            p.DrawingSettings.SchematicPictureShown = 0;
        else if (entry.slot == PictureSlot::ChartBackground)
            p.DrawingSettings.ChartPictureShown = 0;
    }
}

void TGraphForm::ApplyLayoutToControls(int layout)
{
    model::ProjectStore& p = *m_store;
    const model::ChartParams* source = layout == 0 ? &p.WorkingLayout : p.Layouts.find(layout);
    if (!source)
        return;
    p.DrawingSettings.refreshFrom(*source);
    m_planned3->setChecked(source->ShowPlanned != 0);
    m_actual2->setChecked(source->ShowActual != 0);
}

void TGraphForm::SyncRangeControls()
{
    model::ChartParams& layout = m_store->WorkingLayout;
    const bool automatic = layout.AutoRange == 1;
    if (automatic) {
        // The range the chart draws, the same as the chart body computes.
        const chart::ChartRange range = chart::chartRangeOf(*m_store);
        layout.RangeChainageFrom = range.chainageMin;
        layout.RangeChainageTo = range.chainageMax;
        layout.RangeDateFrom = range.dateMin;
        layout.RangeDateTo = range.dateMax;
    }
    setBox(m_autobox, automatic);
    const QSignalBlocker blockStart(m_startChgEdit);
    const QSignalBlocker blockEnd(m_endChgEdit);
    m_startChgEdit->setText(QString::number(layout.RangeChainageFrom, 'g', 15));
    m_endChgEdit->setText(QString::number(layout.RangeChainageTo, 'g', 15));
    const QSignalBlocker blockStartDate(m_startDatePicker);
    const QSignalBlocker blockEndDate(m_endDatePicker);
    m_startDatePicker->setDate(model::dateOf(layout.RangeDateFrom));
    // A range set by hand ends the day after its last day.
    m_endDatePicker->setDate(model::dateOf(automatic ? layout.RangeDateTo : layout.RangeDateTo - 1));
}

void TGraphForm::FillLayoutList()
{
    const model::ProjectStore& p = *m_store;
    const QSignalBlocker block(m_layoutListBox);
    m_layoutListBox->clear();
    for (int k = 1; k <= p.LayoutCount(); ++k)
        m_layoutListBox->addItem(model::readField(p.Layouts[k].Name));
    const int index = p.WorkingLayout.LayoutListIndex;
    m_layoutListBox->setCurrentIndex(index >= 0 && index < p.LayoutCount() ? index : -1);
}

// ---- Menu handlers ----

void TGraphForm::File1Click()
{
    const QStringList shown = m_recent.shown();
    for (qsizetype i = 0; i < shown.size() && i < static_cast<qsizetype>(m_mruItems.size()); ++i) {
        QAction* item = m_mruItems[static_cast<std::size_t>(i)];
        item->setText(shown[i]);
        item->setVisible(true);
    }
}

void TGraphForm::NewProject1Click()
{
    if (savePrompt() == Prompt::Stop)
        return;
    NewProject();
    setBox(m_autobox, true);
}

void TGraphForm::Open1Click()
{
    if (savePrompt() == Prompt::Stop)
        return;
    OpenProjectDialog();
}

void TGraphForm::CloseProject1Click()
{
    if (savePrompt() == Prompt::Stop)
        return;
    ResetProject();
}

void TGraphForm::Save1Click()
{
    saveCurrent();
}

void TGraphForm::SaveAs1Click()
{
    m_saveDialogName = m_store->FileName;
    SaveProjectAs();
}

void TGraphForm::Exit1Click()
{
    if (savePrompt() == Prompt::Stop)
        return;
    m_store->Modified = 0;
    m_chart->releaseDrawing();
    m_closing = true;
    m_store->ClearProject();
    if (!close())
        m_closing = false;
}

void TGraphForm::MRUClick(int index)
{
    const QStringList& list = m_recent.MRUList();
    if (index < 0 || index >= list.size())
        return;
    if (savePrompt() == Prompt::Stop)
        return;
    const QString name = list[index];
    if (!files::formatOfExtension(name)) {
        m_messages->message(files::messages::invalidFileType());
        return;
    }
    const QString previous = m_store->FileName;
    m_store->FileName = name;
    // A file that could not be opened leaves the project as it was, name included.
    if (!OpenProjectFile())
        m_store->FileName = previous;
    UpdateStatusBar();
}

void TGraphForm::closeEvent(QCloseEvent* event)
{
    // FormCloseQuery
    if (!m_closing && savePrompt() == Prompt::Stop) {
        event->ignore();
        return;
    }
    m_closing = true;
    m_store->Modified = 0;
    m_store->ClearProject();
    // FormClose
    m_chart->releaseDrawing();
    event->accept();
}

void TGraphForm::ProjectTBClick()
{
    if (ProjectForm) {
        ProjectForm->FormShow(m_store->Project);
        runModal(*ProjectForm);
    }
    SyncRangeControls();
    FillLayoutList();
    RedrawChart();
}

void TGraphForm::About1Click()
{
    if (AboutBox)
        runModal(*AboutBox);
}

void TGraphForm::toggleToolBar(QToolBar* bar, QAction* item)
{
    const bool show = bar->isHidden();
    item->setChecked(show);
    bar->setVisible(show);
    RefreshChart();
}

void TGraphForm::Data2Click()
{
    toggleToolBar(m_dataToolBar, m_data2);
}

void TGraphForm::View2Click()
{
    toggleToolBar(m_viewToolBar, m_view2);
}

void TGraphForm::Layout2Click()
{
    toggleToolBar(m_layoutToolBar, m_layout2);
}

void TGraphForm::setBox(QCheckBox* box, bool ticked)
{
    // A tick set from code runs the box's handler when it changes, as a click would.
    if (box->isChecked() == ticked)
        return;
    box->setChecked(ticked);
    if (box == m_autobox)
        AutoboxClick();
    else if (box == m_plannedCheck)
        PlannedCheckClick();
    else if (box == m_actualCheck)
        ActualCheckClick();
    else if (box == m_globalCheck)
        GlobalCheckClick();
    else if (box == m_criticalCheck)
        CriticalCheckClick();
}

void TGraphForm::setShowFlag(QAction* item, QCheckBox* box, bool fromMenu, std::uint8_t& flag)
{
    if (fromMenu) {
        const QSignalBlocker block(box);
        box->setChecked(item->isChecked());
    } else {
        item->setChecked(box->isChecked());
    }
    flag = item->isChecked() ? 1 : 0;
    RedrawChart();
}

void TGraphForm::PlannedCheckClick()
{
    setShowFlag(m_planned3, m_plannedCheck, false, m_store->WorkingLayout.ShowPlanned);
}

void TGraphForm::ActualCheckClick()
{
    setShowFlag(m_actual2, m_actualCheck, false, m_store->WorkingLayout.ShowActual);
}

void TGraphForm::CriticalCheckClick()
{
    setShowFlag(m_critical1, m_criticalCheck, false, m_store->WorkingLayout.CriticalOnly);
}

void TGraphForm::GlobalCheckClick()
{
    m_store->WorkingLayout.GlobalChainages = m_globalCheck->isChecked() ? 1 : 0;
    SyncRangeControls();
    RedrawChart();
}

void TGraphForm::AutoboxClick()
{
    m_store->WorkingLayout.AutoRange = m_autobox->isChecked() ? 1 : 0;
    SyncRangeControls();
    FillLayoutList();
    RefreshChart();
}

void TGraphForm::ModeBtnClick()
{
    m_chart->Zoomed = 0;
    RefreshChart();
}

// ---- The screen chart ----

void TGraphForm::buildChartArea()
{
    ChartViewSources sources;
    sources.store = [this]() -> model::ProjectStore& { return *m_store; };
    sources.plannedShown = [this] { return m_planned3->isChecked(); };
    sources.actualShown = [this] { return m_actual2->isChecked(); };
    sources.background = [this]() -> const QImage* {
        return pictureLoaded(PictureSlot::ChartBackground) ? &picture(PictureSlot::ChartBackground) : nullptr;
    };
    sources.closing = [this] { return m_closing; };
    m_chart = std::make_unique<ChartView>(std::move(sources), this);
    setCentralWidget(m_chart->panel());
}

void TGraphForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_closing = false;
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

#include "app/TGraphForm.h"

#include "app/ChartWidgets.h"
#include "app/TAboutBox.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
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
}

TGraphForm::~TGraphForm()
{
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
            {"&New Project...", "NewProject1", "NewProject1Click", nullptr},
            {"&Open...", "Open1", "Open1Click", nullptr},
            {"&Close Project", "CloseProject1", "CloseProject1Click", nullptr},
            {nullptr, "N1", nullptr, nullptr},
            {"&Save", "Save1", "Save1Click", nullptr},
            {"Save &As...", "SaveAs1", "SaveAs1Click", nullptr},
            {"Save As &Graphic...", "SaveAsGraphic1", "SaveAsGraphic1Click", nullptr},
            {nullptr, "N2", nullptr, nullptr},
            {"Page Setup...", "PageSetup1", "PageSetup1Click", nullptr},
            {"Print Preview...", "PrintPreview1", "PrintPreview1Click", nullptr},
            {"&Print...", "Print1", "Print1Click", nullptr},
            {nullptr, "N3", nullptr, nullptr},
        }},
        {"Data", "Data1", {
            {"Project...", "Project1", "ProjectTBClick", nullptr},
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
            m_fileMenu = menu;
            connect(menu, &QMenu::aboutToShow, this, &TGraphForm::File1Click);
            for (int i = 0; i < 10; ++i) {
                QAction* mru = menu->addAction(QString());
                mru->setObjectName(QStringLiteral("MRU%1").arg(i + 1));
                mru->setVisible(false);
                m_mruItems[static_cast<std::size_t>(i)] = mru;
            }
            addItem(this, menu, {nullptr, "Recent1", nullptr, nullptr});
            addItem(this, menu, {"E&xit", "Exit1", "Exit1Click", nullptr});
        } else if (spec.component == std::string_view("View1")) {
            QMenu* bars = menu->addMenu(QStringLiteral("Tool bars"));
            bars->setObjectName(QStringLiteral("Toolbars1"));
            m_data2 = addItem(this, bars, {"Data", "Data2", "Data2Click", &F::Data2Click, true});
            m_view2 = addItem(this, bars, {"View", "View2", "View2Click", &F::View2Click, true});
            m_layout2 = addItem(this, bars, {"Layout", "Layout2", "Layout2Click", &F::Layout2Click, true});
            addItem(this, menu, {nullptr, "N9", nullptr, nullptr});
            addItem(this, menu, {"Chart Range...", "Range1", "Range1Click", nullptr});
            addItem(this, menu, {nullptr, "N10", nullptr, nullptr});
            QAction* planned = addItem(this, menu, {"Planned", "Planned3", "PlannedCheckClick", nullptr, true});
            QAction* actual = addItem(this, menu, {"Actual", "Actual2", "ActualCheckClick", nullptr, true});
            QAction* critical = addItem(this, menu, {"Critical", "Critical1", "CriticalCheckClick", nullptr, true});
            planned->setChecked(true);
            actual->setChecked(true);
            critical->setChecked(false);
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
        {"ProjectTB", "Project details", "ProjectTBClick", QStyle::SP_FileDialogInfoView, nullptr},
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
    addEdit("StartChgEdit", QStringLiteral("0"));
    addEdit("EndChgEdit", QStringLiteral("1"));
    m_viewToolBar->addSeparator();
    addPicker("StartDatePicker");
    addPicker("EndDatePicker");
    m_viewToolBar->addSeparator();
    addCheck("Autobox", "Auto range", true);
    m_viewToolBar->addSeparator();
    addCheck("PlannedCheck", "Planned", true);
    addCheck("ActualCheck", "Actual", true);
    addCheck("GlobalCheck", "Global", true);
    addCheck("CriticalCheck", "Critical", false);
    m_viewToolBar->addSeparator();
    auto* modeBtn = new QToolButton(m_viewToolBar);
    modeBtn->setObjectName(QStringLiteral("ModeBtn"));
    modeBtn->setText(QStringLiteral("Zoom out"));
    modeBtn->setToolTip(QStringLiteral("Zoom out to fit screen"));
    m_viewToolBar->addWidget(modeBtn);
    // The range controls come with the chart range commands.
    for (QWidget* w : m_viewToolBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->objectName() != QLatin1String("ModeBtn") && !w->objectName().isEmpty())
            w->setEnabled(false);
    modeBtn->setEnabled(false);

    m_layoutToolBar = addToolBar(QStringLiteral("Layout"));
    m_layoutToolBar->setObjectName(QStringLiteral("LToolBar"));
    m_layoutToolBar->setToolTip(QStringLiteral("Save and view Layouts"));
    auto* save = new QToolButton(m_layoutToolBar);
    save->setObjectName(QStringLiteral("SaveLayoutBtn"));
    save->setText(QStringLiteral("Save"));
    save->setToolTip(QStringLiteral("Save layout"));
    save->setEnabled(false);
    m_layoutToolBar->addWidget(save);
    auto* list = new QComboBox(m_layoutToolBar);
    list->setObjectName(QStringLiteral("LayoutListBox"));
    list->setFixedWidth(190);
    list->setToolTip(QStringLiteral("Select Layout"));
    list->setEnabled(false);
    m_layoutToolBar->addWidget(list);
}

void TGraphForm::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    const int widths[] = {300, 400, 300, 300};
    const char* texts[] = {"Project", "File", "Layout", "Filter"};
    for (std::size_t i = 0; i < m_statusPanels.size(); ++i) {
        auto* panel = new QLabel(QString::fromLatin1(texts[i]), bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panel);
        m_statusPanels[i] = panel;
    }
}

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

    m_panel->onPaint = [this](QPainter& painter) { paintRulers(painter); };
    m_panel->onResize = [this] { RefreshChart(); };
    // The rulers follow the picture whenever the box scrolls.
    auto rulers = [this] { m_panel->update(); };
    connect(m_chartBox->horizontalScrollBar(), &QScrollBar::valueChanged, m_panel, rulers);
    connect(m_chartBox->verticalScrollBar(), &QScrollBar::valueChanged, m_panel, rulers);
}

QString TGraphForm::statusPanelText(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(m_statusPanels.size()))
        return {};
    return m_statusPanels[static_cast<std::size_t>(panel)]->text();
}

void TGraphForm::UpdateStatusBar()
{
}

void TGraphForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    RefreshChart();
}

void TGraphForm::placeChartBox()
{
    // 100 pixels left and right and 25 above and below are the rulers' strips.
    const QSize client = m_panel->size();
    m_chartBox->setGeometry(100, 25, qMax(0, client.width() - 200), qMax(0, client.height() - 50));
}

void TGraphForm::RedrawChart()
{
    placeChartBox();
    const QSize size = m_chartBox->size();
    m_image->resize(size);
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
    ++m_chartDrawCount;
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(QPoint(0, 0), m_image->size()), Qt::white);
    }
    m_image->setPicture(picture);
}

void TGraphForm::paintRulers(QPainter&)
{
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

void TGraphForm::File1Click()
{
}

void TGraphForm::About1Click()
{
    if (AboutBox)
        runModal(*AboutBox);
}

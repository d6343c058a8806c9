/*
 * Tests the two rate report windows, TFormG2 and TFormG3, over a small project. It checks what
 * their tables and graph show, and how their selectors, order and curve choices rebuild the report
 * and write back into the caller's options. It also checks where their controls go as the window
 * is resized or its splitter dragged. The RateForms fixture gives each test a store with a second
 * element named North, two copies of one planned row (the copy moved to element 2) and one actual.
 * It turns every service call the test did not script into a failure. Layout numbers are checked
 * once through layOutRateWindow alone and once against the live widgets, and the last tests cover
 * a GraphView build that throws and a project of very wide figures whose number cells must fit.
 */
#include "reports/TFormG2.h"
#include "reports/TFormG3.h"

#include "ReportFixtures.h"

#include "model/ProjectStore.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "reports/GraphView.h"
#include "reports/PanelSplitter.h"
#include "reports/RateWindowLayout.h"

#include <QComboBox>
#include <QPushButton>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace reportstest;

struct RateForms : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore store;

    void SetUp() override
    {
        // A message or other service call with no scripted answer fails the running test with its
        // description.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        model::element second;
        model::writeField(second.Description, QStringLiteral("North"));
        (void)store.Elements.add(second);
        // The same planned row goes in twice, the copy on element 2, so element 1 lists one row
        // and the all-work view (wbs 0) lists two, as the row counts in the first test show.
        model::planned t = task(100, 110, 10, 100);
        t.ChainageTo = 100;
        (void)store.Planned.add(t);
        t.ElementRef = 2;
        (void)store.Planned.add(t);
        (void)store.Actuals.add(progress(100, 104, 0, 12));
    }

    // Looks a child up by object name at any depth; findChild gives nullptr when none matches, and
    // the tests dereference the result directly.
    template <class T>
    T* child(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(RateForms, RateReportOpensOnTheFirstElementAndFollowsItsSelectors)
{
    reports::RateReportOptions options;   // element 1, as the window starts
    TFormG2 form(store, scripted.services(), options);
    // 984 by 661 is the AsDesigned client size of the layout cases below.
    form.resize(984, 661);
    form.show();
    auto& planned = child<platform::StringGrid>(form, "PGrid")->table();
    EXPECT_EQ(planned.rowCount(), 3);   // heading, one row, one empty row
    // Column 5 of the first data row holds the planned row's rate.
    EXPECT_EQ(planned.cell(5, 1), QStringLiteral("10.00"));
    // Showing the window has already built the graph once, so its recording is not empty.
    EXPECT_FALSE(child<reports::GraphView>(form, "Graph")->recording().ops().empty());

    QComboBox* wbs = child<QComboBox>(form, "DriveBox");
    ASSERT_EQ(wbs->count(), 3);
    EXPECT_EQ(wbs->itemText(2), QStringLiteral("North"));
    // setCurrentIndex alone does not emit activated, which Qt sends only for choices made by the
    // user, so the test emits it to run the form's handler.
    wbs->setCurrentIndex(0);
    emit wbs->activated(0);
    // The form writes the choice into the options object it was given by reference, so the caller
    // keeps it for the next window.
    EXPECT_EQ(options.selection.wbs, 0);
    // With all work chosen, both planned rows are listed: heading, two rows and the empty row.
    EXPECT_EQ(planned.rowCount(), 4);

    // A remembered element beyond the refilled list stays: no item shows and
    // nothing matches until the user picks again.
    options.selection.wbs = 9;
    TFormG2 again(store, scripted.services(), options);
    again.show();
    EXPECT_EQ(options.selection.wbs, 9);
    EXPECT_EQ(child<QComboBox>(again, "DriveBox")->currentIndex(), -1);
    EXPECT_TRUE(again.report().planned.empty());
}

TEST_F(RateForms, AverageReportSumsInTableOrderAndSwitchesItsCurve)
{
    reports::AverageReportOptions options;
    options.base.selection.wbs = 0;
    // The form writes the curve choice back into this flag, checked after the Detailed button
    // below.
    bool simple = true;
    TFormG3 form(store, scripted.services(), options, simple);
    form.resize(984, 731);
    form.show();
    auto& planned = child<platform::StringGrid>(form, "PGrid")->table();
    EXPECT_EQ(planned.rowCount(), 3);   // two rows, no empty row below
    // Row 2 carries running totals over both rows: 200.000 in column 5 and an average rate of
    // 10.00 in column 7.
    EXPECT_EQ(planned.cell(5, 2), QStringLiteral("200.000"));
    EXPECT_EQ(planned.cell(7, 2), QStringLiteral("10.00"));
    // Kept to show that the detailed curve records more drawing operations than the simple one.
    const std::size_t simpleOps = child<reports::GraphView>(form, "Graph")->recording().ops().size();

    // A new order makes row 1 current again.
    child<platform::StringGrid>(form, "PGrid")->setCurrentCell(2, 2);
    // Row 2 must be current first, or the return to row 1 below could not be seen.
    ASSERT_EQ(planned.row(), 2);
    child<QRadioButton>(form, "ChainageOrder")->click();
    EXPECT_EQ(planned.row(), 1);

    // Choosing the detailed curve clears the caller's flag and redraws the graph with more
    // operations.
    child<QRadioButton>(form, "DetailedDetail")->click();
    EXPECT_FALSE(simple);
    EXPECT_GT(child<reports::GraphView>(form, "Graph")->recording().ops().size(), simpleOps);
    // Neither the selectors nor the redraws mark the project as modified.
    EXPECT_EQ(store.Modified, 0);
}

// One window size with the tables' height and every rectangle and left edge layOutRateWindow must
// produce for it.
struct LayoutCase {
    const char* name;
    QSize client;
    int tablesHeight;
    QRect graph, options, splitter, tables;     // client coordinates
    QRect plannedGrid, actualGrid;              // inside the tables' panel
    int actualSampleLeft, actualCaptionLeft;
};

class RateWindowLayouts : public ::testing::TestWithParam<LayoutCase> {};

// Worked for AsDesigned: the tables take the bottom 175 of 661 (from y 486) with the 3 px splitter
// just above at 483, and the options panel is 144 wide beside an 840 wide graph. Half of 984 is
// 492, so the grids start at 10 and 497, are 477 wide, and run from y 24 for 175 - 28 = 147.
TEST_P(RateWindowLayouts, FollowTheClientSize)
{
    const LayoutCase& c = GetParam();
    const reports::RateWindowLayout l = reports::layOutRateWindow(c.client, c.tablesHeight);
    EXPECT_EQ(l.graph, c.graph);
    EXPECT_EQ(l.options, c.options);
    EXPECT_EQ(l.splitter, c.splitter);
    EXPECT_EQ(l.tables, c.tables);
    EXPECT_EQ(l.plannedGrid, c.plannedGrid);
    EXPECT_EQ(l.actualGrid, c.actualGrid);
    EXPECT_EQ(l.actualSample.left(), c.actualSampleLeft);
    EXPECT_EQ(l.actualCaption.left(), c.actualCaptionLeft);
    // The planned sample and caption keep fixed left edges whatever the width.
    EXPECT_EQ(l.plannedSample.left(), 10);
    EXPECT_EQ(l.plannedCaption.left(), 70);
}

// Half the client width w (truncated): the planned table from 10, the actual
// one, its sample and caption from w + 5 and w + 65, each table w - 15 wide.
INSTANTIATE_TEST_SUITE_P(
    RateForms, RateWindowLayouts,
    ::testing::Values(
        LayoutCase{"AsDesigned", {984, 661}, 175, {0, 0, 840, 486}, {840, 0, 144, 483}, {0, 483, 984, 3},
                   {0, 486, 984, 175}, {10, 24, 477, 147}, {497, 24, 477, 147}, 497, 557},
        LayoutCase{"WiderOddWidth", {1201, 800}, 175, {0, 0, 1057, 625}, {1057, 0, 144, 622}, {0, 622, 1201, 3},
                   {0, 625, 1201, 175}, {10, 24, 585, 147}, {605, 24, 585, 147}, 605, 665},
        LayoutCase{"SmallerTablesDragged", {700, 500}, 120, {0, 0, 556, 380}, {556, 0, 144, 377},
                   {0, 377, 700, 3}, {0, 380, 700, 120}, {10, 24, 335, 92}, {355, 24, 335, 92}, 355, 415}),
    [](const auto& info) { return std::string(info.param.name); });

// The requested height passes through when it fits. Below 30 it becomes 30, and above the client
// height less the 3 px splitter and 30 for the graph it is cut to that, 628 for 661.
TEST(RateWindowSplitter, KeepsTablesAndGraphAtLeastThirtyHigh)
{
    EXPECT_EQ(reports::draggedTablesHeight(300, 661), 300);
    EXPECT_EQ(reports::draggedTablesHeight(10, 661), 30);
    EXPECT_EQ(reports::draggedTablesHeight(700, 661), 628);   // 661 - 3 - 30
}

// Drives a vertical drag through a press, two moves and a release. The local point stays at (20,
// 1) and only the global y changes, so the distance the test expects, 400 to 350 being 50 px up,
// is carried only by the global positions.
void drag(QWidget& splitter, int fromY, int toY)
{
    const auto send = [&](QEvent::Type type, int y, Qt::MouseButtons buttons) {
        const QPointF local(20, 1);
        QMouseEvent e(type, local, QPointF(splitter.mapToGlobal(QPoint(20, 1)).x(), y), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&splitter, &e);
    };
    send(QEvent::MouseButtonPress, fromY, Qt::LeftButton);
    send(QEvent::MouseMove, (fromY + toY) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, toY, Qt::LeftButton);
    // The release carries no held buttons, since the left button has just gone up.
    send(QEvent::MouseButtonRelease, toY, Qt::NoButton);
}

TEST_F(RateForms, WindowsLayTheirControlsOutOnResizeAndSplitterDrags)
{
    reports::AverageReportOptions averageOptions;
    bool simple = true;
    TFormG3 average(store, scripted.services(), averageOptions, simple);
    reports::RateReportOptions rateOptions;
    TFormG2 rate(store, scripted.services(), rateOptions);
    for (QDialog* form : {static_cast<QDialog*>(&average), static_cast<QDialog*>(&rate)}) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        // The sizes include an odd width, 701, whose half truncates to 350.
        for (const QSize size : {QSize(984, 661), QSize(1201, 800), QSize(701, 500)}) {
            form->resize(size);
            // Lets the queued resize and relayout run before the geometry is read.
            QCoreApplication::processEvents();
            ASSERT_EQ(form->size(), size);
            // The options width is read from the panel itself and passed to the three-argument
            // layOutRateWindow, so the expected layout follows whatever width the panel takes.
            const int optionsWidth = reports::optionsWidthFor(*child<QWidget>(*form, "Panel1"));
            // 175 is the tables' height before any drag.
            const reports::RateWindowLayout want = reports::layOutRateWindow(size, 175, optionsWidth);
            auto* graph = child<reports::GraphView>(*form, "Graph");
            EXPECT_EQ(graph->geometry(), want.graph);
            EXPECT_EQ(child<QWidget>(*form, "Panel1")->geometry(), want.options);
            // The options panel holds its buttons whole in the face drawn.
            for (QPushButton* b : child<QWidget>(*form, "Panel1")->findChildren<QPushButton*>())
                EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << b->text().toStdString();
            EXPECT_EQ(child<QWidget>(*form, "Splitter1")->geometry(), want.splitter);
            EXPECT_EQ(child<QWidget>(*form, "Panel2")->geometry(), want.tables);
            EXPECT_EQ(child<QWidget>(*form, "PGrid")->geometry(), want.plannedGrid);
            EXPECT_EQ(child<QWidget>(*form, "AGrid")->geometry(), want.actualGrid);
            // 701 gives 350 + 5 = 355 for the sample and 350 + 65 = 415 for the caption.
            EXPECT_EQ(child<QWidget>(*form, "Shape2")->x(), size.width() / 2 + 5);
            EXPECT_EQ(child<QWidget>(*form, "Label3")->x(), size.width() / 2 + 65);
            // The graph was built again at its new size.
            EXPECT_EQ(graph->recording().deviceSize(), want.graph.size());
        }

        // Dragging the splitter 50 px up makes the tables 50 px higher and the
        // graph 50 px lower; the tables keep their height when the window grows.
        QWidget* splitter = child<QWidget>(*form, "Splitter1");
        // The last size in the loop is 701 by 500, so the tables go from 175 to 225 high and start
        // at 500 - 225 = 275.
        drag(*splitter, 400, 350);
        QCoreApplication::processEvents();
        EXPECT_EQ(child<QWidget>(*form, "Panel2")->geometry(), QRect(0, 500 - 225, 701, 225));
        // 28 is what the tables' panel keeps around its grids, as 175 - 28 = 147 in the layout
        // cases.
        EXPECT_EQ(child<QWidget>(*form, "PGrid")->height(), 225 - 28);
        const int optionsWidth = reports::optionsWidthFor(*child<QWidget>(*form, "Panel1"));
        // The graph is rebuilt at the client height less the tables: 500 - 225 = 275.
        EXPECT_EQ(child<reports::GraphView>(*form, "Graph")->recording().deviceSize(), QSize(701 - optionsWidth, 275));
        form->resize(984, 661);
        QCoreApplication::processEvents();
        // Growing the window to 984 by 661 keeps the dragged 225 instead of going back to 175.
        EXPECT_EQ(child<QWidget>(*form, "Panel2")->geometry(), QRect(0, 661 - 225, 984, 225));
        // A drag far down stops with the tables 30 px high.
        drag(*splitter, 300, 900);
        EXPECT_EQ(child<QWidget>(*form, "Panel2")->height(), 30);
        form->hide();
    }
}

TEST_F(RateForms, GraphBuiltAfterAResizeShowsItsFailureAndGoesOn)
{
    reports::GraphView view;
    int draws = 0;
    // The draw function counts its calls and throws every time.
    view.setDraw([&](platform::Canvas&, QSize) {
        ++draws;
        throw std::runtime_error("out of room");
    }, scripted.services().messages);
    // Exactly one message box is scripted with an Ok answer; a second one would reach
    // reportUnexpected and fail the test.
    scripted.messages.expect(platform::Answer::Ok);
    view.show();
    view.resize(300, 200);
    // Show, resize and this explicit request all come before events run, and they collapse into
    // the single draw counted below.
    view.requestBuild();   // one build for both
    QCoreApplication::processEvents();
    EXPECT_EQ(draws, 1);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    // The message shows the exception's what() text as it is.
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("out of room"));
}

} // namespace

namespace {

// The widest figures of a long, fast activity (6000.000 m at 1000.00 m a day)
// in every number column of both rate reports: each is shown whole, or its
// leading part with an ellipsis, never cut on the left ("00.000").
TEST_F(RateForms, NumberCellsShowWholeOrElidedNeverCut)
{
    // The fixture's project is dropped so that only the wide activity and its progress are listed.
    store = model::ProjectStore();
    (void)store.Planned.add(task(100, 106, 6, 6000));
    (void)store.Actuals.add(progress(100, 106, 0, 6000));
    reports::RateReportOptions rateOptions;
    rateOptions.selection.wbs = 0;
    TFormG2 rate(store, scripted.services(), rateOptions);
    reports::AverageReportOptions averageOptions;
    averageOptions.base.selection.wbs = 0;
    bool simple = true;
    TFormG3 average(store, scripted.services(), averageOptions, simple);
    int numbersSeen = 0;
    for (QDialog* form : {static_cast<QDialog*>(&rate), static_cast<QDialog*>(&average)}) {
        form->show();
        QCoreApplication::processEvents();
        for (const char* name : {"PGrid", "AGrid"}) {
            auto* grid = child<platform::StringGrid>(*form, name);
            const platform::TextTable& table = grid->table();
            for (int col = 0; col < table.colCount(); ++col) {
                // Right-aligned columns are taken as the number columns; the others are skipped.
                if (!(grid->columnLook(col).align & Qt::AlignRight))
                    continue;
                // Row 1 is the first data row under the heading; an empty cell has nothing to fit.
                const QString text = table.cell(col, 1);
                if (text.isEmpty())
                    continue;
                SCOPED_TRACE(form->objectName().toStdString() + " " + name + " " + std::to_string(col) + " "
                             + text.toStdString());
                ++numbersSeen;
                // modelCol maps the table column to the grid's model column, whose width the drawn
                // cell has; the cell is taken 15 px high.
                const QRect cell(0, 0, grid->columnWidth(grid->tableModel().modelCol(col)), 15);
                // fittedCellText gives the text as the grid would draw it after its draw decision
                // for this cell.
                const QString shown = platform::fittedCellText(grid->drawDecision(col, 1), cell, grid->fontMetrics());
                EXPECT_LE(grid->fontMetrics().horizontalAdvance(shown), platform::cellTextRect(cell).width());
                if (shown != text) {
                    // A shortened figure must end in the ellipsis U+2026 and otherwise be a prefix
                    // of the full text, so 6000.000 may show as 600… but never as 00.000.
                    EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1)))
                        << shown.toStdString();
                }
            }
        }
    }
    // Four grids over two windows must yield at least eight checked numbers, so empty or
    // left-aligned tables cannot let the test pass with nothing checked.
    EXPECT_GE(numbersSeen, 8);
}

} // namespace

#include "reports/TReport3a.h"

#include "ReportFixtures.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"
#include "platform/TypingFinisher.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace reportstest;

struct ProgressWindow : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore store;
    reports::ProgressChoices choices;

    void SetUp() override
    {
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        store.Project.StartDate = kMonday;
        store.Project.EndDate = kMonday + 2;
        store.Project.UserField1IsText = 1;
        store.Project.UserField2IsText = 0;
        model::planned t = task(kMonday, kMonday + 2, 2, 4);   // 2 a day
        (void)store.Planned.add(t);
        (void)store.Actuals.add(progress(kMonday, kMonday + 1, 0, 1.5));
    }
    void TearDown() override { model::setShortDateFormat(QString()); }

    template <class T>
    T* child(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
    void click(QWidget& w, const char* name) { child<QAbstractButton>(w, name)->click(); }
};

TEST_F(ProgressWindow, CopiesTheShownColumnsByteForByte)
{
    TReport3a form(store, scripted.services(), choices);
    form.show();
    click(form, "ActualCheck");
    click(form, "CumCheck");
    click(form, "BitBtn1");
    EXPECT_EQ(scripted.clipboard.text(),
              QStringLiteral("Lumvora Report - Progress Rate v Time\r\n"
                             "Filtered for: WBS Code: - All, WBS: - All, Activity Code 1: - All, "
                             "Activity Code 2: - All, Activity Code 3: - All\r\n"
                             "Date\tPlanned period\tActual period\tPlanned cumulative\tActual cumulative\r\n"
                             "04/03/2024\t2.000\t1.500\t2.000\t1.500\r\n"
                             "05/03/2024\t2.000\t\t4.000\t\r\n"
                             "06/03/2024\t0.000\t\t4.000\t"));

    // Period and Cumulative off: the date column alone.
    click(form, "PeriodCheck");
    click(form, "CumCheck");
    click(form, "BitBtn1");
    EXPECT_TRUE(scripted.clipboard.text().endsWith(QStringLiteral("\r\nDate\r\n04/03/2024\r\n05/03/2024\r\n06/03/2024")));
    EXPECT_EQ(child<platform::StringGrid>(form, "PGrid")->table().colWidth(1), 0);
}

// Every number the clipboard holds reads back, through the program's own
// number reading, as the value the table shows, in each locale: a German
// spreadsheet must not take 2.000 for two thousand.
TEST_F(ProgressWindow, ClipboardNumbersReadBackInEachLocale)
{
    for (const char* locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        model::setNumberLocale(QString::fromLatin1(locale));
        store.Planned[1].ProductionRate = 500.0;
        TReport3a form(store, scripted.services(), choices);
        form.show();
        click(form, "BitBtn1");
        const QStringList lines = scripted.clipboard.text().split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 3 + static_cast<qsizetype>(form.table().rows.size()));
        int read = 0;
        for (std::size_t r = 0; r < form.table().rows.size(); ++r) {
            const QStringList cells = lines[3 + static_cast<qsizetype>(r)].split(QLatin1Char('\t'));
            for (qsizetype c = 1; c < cells.size(); ++c) {
                if (cells[c].isEmpty())
                    continue;
                const model::Reading<double> v = model::readNumber(cells[c]);
                ASSERT_TRUE(v.taken()) << cells[c].toStdString();
                EXPECT_EQ(model::formatNumber(*v.value, form.table().decimals), cells[c]);
                // 500 is "500,000" to a German planner, never "500.000".
                EXPECT_TRUE(cells[c].contains(QString::fromLatin1(locale) == QLatin1String("de_DE") ? u',' : u'.'))
                    << cells[c].toStdString();
                ++read;
            }
        }
        EXPECT_GT(read, 0);
        model::setNumberLocale(QString());
    }
}

TEST_F(ProgressWindow, TextFieldsRangesAndRememberedChoices)
{
    choices.options.selection.wbs = 5;   // beyond the refilled list
    TReport3a form(store, scripted.services(), choices);
    form.show();
    EXPECT_EQ(choices.options.selection.wbs, 0);
    auto* number1 = child<QCheckBox>(form, "Number1Check");
    EXPECT_EQ(number1->text(), QStringLiteral("Text"));
    EXPECT_FALSE(number1->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(form, "Number2Check")->isEnabled());

    // Auto off keeps the computed dates; Weekly moves the first day to the Monday.
    click(form, "AutoCheck");
    EXPECT_TRUE(choices.StartSetByUser);
    EXPECT_TRUE(child<QDateEdit>(form, "StartDatePicker")->isEnabled());
    for (const char* picker : {"StartDatePicker", "EndDatePicker"})
        EXPECT_EQ(child<QDateEdit>(form, picker)->displayFormat(), QStringLiteral("dd/MM/yyyy")) << picker;
    child<QDateEdit>(form, "StartDatePicker")->setDate(model::dateOf(kMonday + 1));
    EXPECT_EQ(form.table().rows.size(), 2u);
    click(form, "Weekly");
    EXPECT_EQ(child<QDateEdit>(form, "StartDatePicker")->date(), model::dateOf(kMonday));
    click(form, "AutoCheck");
    EXPECT_FALSE(choices.StartSetByUser);

    // A widened column keeps its width while hidden and gets it back.
    auto& table = child<platform::StringGrid>(form, "PGrid")->table();
    table.setColWidth(1, 120);
    form.accept();
    EXPECT_EQ(choices.ColumnWidths[1], 120);
    TReport3a again(store, scripted.services(), choices);
    again.show();
    EXPECT_EQ(child<platform::StringGrid>(again, "PGrid")->table().colWidth(1), 120);
    // The remembered frequency's unit, not the design's "days".
    EXPECT_TRUE(child<QRadioButton>(again, "Weekly")->isChecked());
    EXPECT_EQ(child<QLabel>(again, "TrendLabel")->text(), QStringLiteral("weeks"));

    // A bad trend period: the message and an empty table.
    scripted.messages.expect(platform::Answer::Ok);
    child<QLineEdit>(again, "TrendEdit")->setText(QStringLiteral("x"));
    click(again, "CalcBtn");
    EXPECT_TRUE(again.table().rows.empty());
}

// A note in a number user field (task 4's "DN-01") leaves that task out of
// its series: the window says so once, names the task and the value, and
// shows every other figure; redrawing the same table says nothing more.
TEST_F(ProgressWindow, ATextInAUserFieldIsToldOnceAndTheRestShown)
{
    store.Project.UserField1IsText = 0;
    store.Planned.clear();
    for (int i = 0; i < 4; ++i) {
        model::planned t = task(kMonday, kMonday + 2, 2, 4);
        setUser(t, i == 3 ? QStringLiteral("DN-01") : QStringLiteral("3"));
        (void)store.Planned.add(t);
    }
    for (const char* locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        model::setNumberLocale(QString::fromLatin1(locale));
        choices = reports::ProgressChoices{};
        const std::size_t before = scripted.messages.shown().size();
        TReport3a form(store, scripted.services(), choices);
        form.show();
        scripted.messages.expect(platform::Answer::Ok);
        click(form, "Number1Check");
        ASSERT_EQ(scripted.messages.shown().size(), before + 1);
        const QString told = scripted.messages.shown().back().text;
        EXPECT_TRUE(told.contains(QStringLiteral("task 4 ('DN-01')"))) << told.toStdString();
        ASSERT_EQ(form.table().rows.size(), 3u);
        const reports::PeriodRow& first = form.table().rows[0];
        // Three tasks of 3 over two days: 4.5 a day; the planned series keeps all four.
        EXPECT_DOUBLE_EQ(first.cells[static_cast<std::size_t>(reports::periodColumn(reports::Series::User1))], 4.5);
        EXPECT_DOUBLE_EQ(first.cells[static_cast<std::size_t>(reports::periodColumn(reports::Series::Planned))], 8.0);
        click(form, "Weekly");
        click(form, "Daily");
        click(form, "CalcBtn");
        EXPECT_EQ(scripted.messages.shown().size(), before + 1);
        click(form, "Number1Check");   // off and on: told again
        scripted.messages.expect(platform::Answer::Ok);
        click(form, "Number1Check");
        EXPECT_EQ(scripted.messages.shown().size(), before + 2);
        form.accept();
        model::setNumberLocale(QString());
    }
}

// The options are the planner's for the run: a trend period typed and not
// yet calculated is there at the next opening, whichever way it closed.
TEST_F(ProgressWindow, ATrendPeriodTypedIsThereAtTheNextOpening)
{
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Close" : "the frame");
        const QString period = byButton ? QStringLiteral("7") : QStringLiteral("3");
        {
            TReport3a form(store, scripted.services(), choices);
            form.show();
            QLineEdit* trend = child<QLineEdit>(form, "TrendEdit");
            trend->setFocus();
            trend->selectAll();
            QTest::keyClicks(trend, period);
            if (byButton)
                click(form, "CloseBtn");
            else
                form.close();
        }
        TReport3a again(store, scripted.services(), choices);
        again.show();
        EXPECT_EQ(child<QLineEdit>(again, "TrendEdit")->text(), period);
        EXPECT_TRUE(platform::isKeptForTheRun(again));
    }
}

TEST_F(ProgressWindow, ColumnWidenedOnItsHeadingComesBackAfterHiding)
{
    TReport3a form(store, scripted.services(), choices);
    form.show();
    auto* grid = child<platform::StringGrid>(form, "PGrid");
    // As a drag on the heading does: the section is resized, no mouse-up reaches the grid.
    grid->horizontalHeader()->resizeSection(1, 140);
    click(form, "PlannedCheck");
    EXPECT_EQ(grid->table().colWidth(1), 0);
    EXPECT_TRUE(grid->isColumnHidden(1));
    click(form, "PlannedCheck");
    // Stored for the design face's digits, drawn for this face's, within a pixel.
    const int stored = grid->table().colWidth(1);
    EXPECT_GT(stored, 0);
    EXPECT_NEAR(grid->columnWidth(1), 140, 1);
    EXPECT_EQ(choices.ColumnWidths[1], stored);

    // Widened, then hidden and closed: the next window shows it at the new width.
    grid->horizontalHeader()->resizeSection(1, 160);
    click(form, "PlannedCheck");
    form.reject();
    choices.options.shown[0] = true;
    TReport3a again(store, scripted.services(), choices);
    again.show();
    EXPECT_NEAR(child<platform::StringGrid>(again, "PGrid")->columnWidth(1), 160, 1);
}

// Colours all different, so each cell shows which one it took.
const platform::GridColours kColours{QColor(200, 200, 200), QColor(0, 128, 0), QColor(250, 250, 240),
                                     QColor(90, 0, 0)};

struct CellCase {
    const char* name;
    int col;
    int row;
    bool selected;
    int flags;
    QColor fill;
    QColor text;
};

class ProgressCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(ProgressCells, DrawAsTheReportDrawsThem)
{
    const CellCase& c = GetParam();
    // The shared look would take these; the report's cells never do.
    platform::CellToDraw cell{QStringLiteral("12.500"), c.col, c.row, 1, c.selected, {Qt::AlignLeft, true}};
    const platform::CellDraw d = reports::progressCellDraw(cell, kColours);
    EXPECT_EQ(d.text, QStringLiteral("12.500"));
    EXPECT_EQ(d.flags, c.flags);
    EXPECT_EQ(d.fill, c.fill);
    EXPECT_EQ(d.textColour, c.text);
}

constexpr int kHeading = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
constexpr int kPeriod = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int kFigure = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
const QColor kAqua(0, 255, 255);
const QColor kBlue(0, 0, 255);

INSTANTIATE_TEST_SUITE_P(
    ProgressWindow, ProgressCells,
    ::testing::Values(
        // Headings in the grid's font colour, not the button text colour.
        CellCase{"DateHeading", 0, 0, false, kHeading, kColours.face, kColours.text},
        CellCase{"FigureHeading", 7, 0, false, kHeading, kColours.face, kColours.text},
        CellCase{"SelectedHeading", 3, 0, true, kHeading, kColours.face, kColours.text},
        // No fixed column: the period column is an ordinary cell, centred.
        CellCase{"Period", 0, 1, false, kPeriod, kColours.base, kColours.text},
        CellCase{"SelectedPeriod", 0, 4, true, kPeriod, kAqua, kBlue},
        CellCase{"Figure", 1, 1, false, kFigure, kColours.base, kColours.text},
        CellCase{"LastFigure", 15, 9, false, kFigure, kColours.base, kColours.text},
        CellCase{"SelectedFigure", 8, 2, true, kFigure, kAqua, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressWindow, GridDrawsItsCellsByTheReportsRules)
{
    TReport3a form(store, scripted.services(), choices);
    auto& grid = *child<platform::StringGrid>(form, "PGrid");
    EXPECT_EQ(grid.table().rowHeight(0), 40);   // from the start, so no row opens under it
    EXPECT_EQ(grid.table().colWidth(0), 75);
    EXPECT_EQ(grid.table().colWidth(3), 0);
    form.show();
    grid.grab();
    EXPECT_EQ(grid.table().rowHeight(0), 40);
    EXPECT_EQ(grid.horizontalHeader()->height(), 40);
    // The first period row lies wholly below the heading.
    EXPECT_GE(grid.viewport()->geometry().top(), grid.horizontalHeader()->geometry().bottom() + 1);
    EXPECT_EQ(grid.horizontalHeader()->font(), grid.font());

    // A user's heading height does not hold: the next cell drawn resets it.
    grid.table().setRowHeight(0, 25);
    const platform::GridColours colours = platform::GridColours::fromPalette(grid.palette());
    grid.table().setCurrent(1, 2);
    for (const auto& [col, row] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 3}}) {
        const platform::CellDraw got = grid.drawDecision(col, row);
        const bool selected = col == 1 && row == 2;
        const platform::CellDraw want = reports::progressCellDraw(
            {grid.table().cell(col, row), col, row, 0, selected, grid.columnLook(col)}, colours);
        EXPECT_EQ(got.text, want.text) << col << "," << row;
        EXPECT_EQ(got.flags, want.flags) << col << "," << row;
        EXPECT_EQ(got.fill, want.fill) << col << "," << row;
        EXPECT_EQ(got.textColour, want.textColour) << col << "," << row;
    }
    EXPECT_EQ(grid.table().rowHeight(0), 40);
}

} // namespace

/*
 * Tests the baseline viewing dialog against a store holding baseline "A" ("first") over two
 * planned items and "B" ("second") over three. Each test opens a TBaselineViewForm with the
 * scripted services and the fixture's chosen index, then finds its widgets by object name. A
 * choice, made by index or by typed text, refills the grid and description and is written back to
 * chosen, so the next form opens on it. The copy button puts the title, the description and the
 * grid, in displayed column order, on the scripted clipboard.
 */
#include "tests/calendars/CalendarTestSupport.h"

#include "calendars/Baselines.h"
#include "calendars/TBaselineViewForm.h"
#include "model/ProjectStore.h"

#include <QComboBox>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

struct BaselineViewForm : calendartest::DayMonthYear {
    model::ProjectStore store;
    // Handed to each form, which writes the current choice back into it; -1 once nothing is
    // chosen.
    int chosen = 0;

    void SetUp() override
    {
        DayMonthYear::SetUp();
        for (int id : {1, 2}) {
            model::planned t;
            t.UniqueId = id;
            ASSERT_NE(store.Planned.add(t), 0);
        }
        ASSERT_EQ(calendars::createBaseline(store, QStringLiteral("A"), QStringLiteral("first")), 1);
        (void)store.Planned.add(model::planned());
        ASSERT_EQ(calendars::createBaseline(store, QStringLiteral("B"), QStringLiteral("second")), 2);
    }
    static QTableView& grid(QWidget& form) { return *form.findChild<QTableView*>(QStringLiteral("BGrid")); }
    static QComboBox& box(QWidget& form) { return *form.findChild<QComboBox*>(QStringLiteral("ComboBox1")); }
};

TEST_F(BaselineViewForm, AChoiceFillsTheTableAndIsKeptForTheNextOpening)
{
    {
        // The inner block ends this form's life before chosen is read and a second form is opened
        // on the same store.
        TBaselineViewForm form(store, scripted.services(), chosen);
        form.show();
        EXPECT_EQ(box(form).count(), 2);
        EXPECT_EQ(grid(form).model()->rowCount(), 2);
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("DEdit"))->text(), QStringLiteral("first"));
        box(form).setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, which only fires on a user's pick, so the
        // pick is signalled by hand.
        emit box(form).activated(1);
        EXPECT_EQ(grid(form).model()->rowCount(), 3);
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("DEdit"))->text(), QStringLiteral("second"));
    }
    EXPECT_EQ(chosen, 1);
    ASSERT_TRUE(calendars::deleteBaseline(store, 2));
    TBaselineViewForm again(store, scripted.services(), chosen);
    // chosen still holds 1 but baseline 2 is deleted, so the form opens with nothing chosen and
    // one blank row.
    EXPECT_EQ(box(again).currentIndex(), -1);
    EXPECT_EQ(grid(again).model()->rowCount(), 1);
    EXPECT_TRUE(grid(again).model()->index(0, 0).data().toString().isEmpty());
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("DEdit"))->text(), QString());   // slot 2 was emptied
}

TEST_F(BaselineViewForm, TypingChoosesTheBaselineItNamesOrNone)
{
    {
        TBaselineViewForm form(store, scripted.services(), chosen);
        form.show();
        QComboBox& list = box(form);
        ASSERT_TRUE(list.isEditable());
        QLineEdit& typed = *list.lineEdit();
        auto& description = *form.findChild<QLineEdit*>(QStringLiteral("DEdit"));

        // Selecting the shown "A" first makes the typed letter replace it rather than append to
        // it.
        typed.selectAll();
        QTest::keyClicks(&typed, QStringLiteral("b"));       // names "B", letter case aside
        EXPECT_EQ(list.currentIndex(), 1);
        EXPECT_EQ(typed.text(), QStringLiteral("b")) << "the typed text stays as typed";
        EXPECT_EQ(grid(form).model()->rowCount(), 3);
        EXPECT_EQ(description.text(), QStringLiteral("second"));

        QTest::keyClicks(&typed, QStringLiteral("x"));       // "bx" names none
        EXPECT_EQ(list.currentIndex(), -1);
        EXPECT_EQ(typed.text(), QStringLiteral("bx"));
        EXPECT_EQ(grid(form).model()->rowCount(), 1);
        EXPECT_TRUE(grid(form).model()->index(0, 0).data().toString().isEmpty());
        EXPECT_EQ(description.text(), QStringLiteral("second")) << "kept while nothing is chosen";
        EXPECT_EQ(chosen, -1);

        // Return in an editable combo could insert the typed text as an item; this form keeps the
        // list at its two baselines.
        QTest::keyClick(&typed, Qt::Key_Return);
        EXPECT_EQ(list.count(), 2) << "typed text is never added to the list";

        // The copy keeps the title of the baseline shown last, over the empty table.
        calendartest::click(form, "BitBtn2");
        // The table is empty, but the title and description of "B", shown last, still lead the
        // copy.
        EXPECT_TRUE(scripted.clipboard.text().startsWith(QStringLiteral("B\r\nsecond\r\n\"Ref\"")));
    }
    TBaselineViewForm again(store, scripted.services(), chosen);
    EXPECT_EQ(box(again).currentIndex(), -1);
    EXPECT_EQ(grid(again).model()->rowCount(), 1);
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("DEdit"))->text(), QString());
}

TEST_F(BaselineViewForm, CopyFollowsTheDisplayedColumnOrder)
{
    TBaselineViewForm form(store, scripted.services(), chosen);
    form.show();
    grid(form).horizontalHeader()->moveSection(2, 0);      // "Description" first
    calendartest::click(form, "BitBtn2");
    const QStringList lines = scripted.clipboard.text().split(QStringLiteral("\r\n"));
    // Title, description, headings and baseline A's two rows, with no empty piece after the last
    // row.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("A"));
    EXPECT_EQ(lines[1], QStringLiteral("first"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"Description\"\t\"Ref\"\t\"WBS\"\t"))) << lines[2].toStdString();
    EXPECT_EQ(lines[2].split(QLatin1Char('\t')).size(), 34);
    // The last row is planned item 2, its empty Description now first and Ref "2" second.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("\"\"\t\"2\"\t"))) << lines[4].toStdString();
}

} // namespace

namespace {

// Whether any pixel of the area differs from the fill colour.
bool hasInk(const QImage& image, const QRect& area, QColor fill)
{
    // Both bounds are inclusive, as QRect's bottom() and right() are, and the scan stops at the
    // first pixel that differs.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)) != fill)
                return true;
    return false;
}

// Drawn as the other tables: "Time Risk Allowance" wraps to more lines in its
// heading instead of being cut, and column 0 is a fixed cell on button face.
TEST_F(BaselineViewForm, HeadingsWrapAndColumnZeroIsFixed)
{
    TBaselineViewForm form(store, scripted.services(), chosen);
    form.resize(900, 400);
    form.show();
    QTableView& g = grid(form);
    QHeaderView& header = *g.horizontalHeader();
    EXPECT_EQ(header.height(), 45);
    const int tra = 6;
    ASSERT_EQ(g.model()->headerData(tra, Qt::Horizontal).toString(), QStringLiteral("Time Risk Allowance"));
    // Fifty pixels is too narrow for the heading on one line, which forces the wrap.
    g.setColumnWidth(tra, 50);
    // Scrolling column 6 into view makes its viewport position a visible x in the grabbed header.
    g.scrollTo(g.model()->index(0, tra));
    // Lets the new width and scroll take effect before anything is grabbed.
    QApplication::processEvents();

    const QImage heads = header.grab().toImage();
    const int left = header.sectionViewportPosition(tra);
    const int line = header.fontMetrics().lineSpacing();
    const QColor face = g.palette().color(QPalette::Button);
    // Written from the top, and on a third line, inside the section.
    EXPECT_TRUE(hasInk(heads, QRect(left + 4, 1, 40, 5), face));
    // With a line spacing of 15, this band runs from y 33 for 9 rows, inside the third line and
    // within the 45-pixel header.
    EXPECT_TRUE(hasInk(heads, QRect(left + 4, 2 * line + 3, 40, line - 6), face));

    const QImage cells = g.viewport()->grab().toImage();
    const QRect ref = g.visualRect(g.model()->index(1, 0));
    // One pixel in from the cell's left edge at mid height, so the sample lands inside the cell.
    EXPECT_EQ(QColor(cells.pixel(ref.left() + 1, ref.center().y())), face);
    const QRect other = g.visualRect(g.model()->index(1, 2));
    EXPECT_EQ(QColor(cells.pixel(other.left() + 1, other.center().y())), g.palette().color(QPalette::Base));
}

} // namespace

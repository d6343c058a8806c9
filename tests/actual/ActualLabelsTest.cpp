/*
 * Checks the label table for actual records and the dialog built on it, against a project store
 * and scripted platform services. Most tests fill the table, change cells directly or through
 * showAll and the setAll helpers, then call apply(content, alongLine) and read back the records
 * and the working layout. A refused value comes back in Applied.refused or from refusal(), and
 * dropRefused puts the record's own value back so a later apply can go through. The dialog tests
 * drive the same logic with simulated keys and clicks, and reach it through form.logic().
 */
#include "actual/ActualLabelTable.h"
#include "actual/TActualAnnotDetailForm.h"

#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/StoreChange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using actuals::ActualLabelTable;

// Each test builds its own table or dialog over `project`, so fills and applies read and write
// this one store.
struct ActualLabels : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore project;

    void SetUp() override
    {
        // Every text the scripted services report as unexpected becomes a non-fatal failure of the
        // running test, which then goes on to its own checks.
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    // Record i gets Ref i and a chainage offset of i * 1.5, so record 2 holds 3 and record 3 holds
    // 4.5. The tests read these values back from cells and records. ASSERT_NE inside a void helper
    // returns only from the helper, not from the test.
    void addRecords(int n)
    {
        for (int i = 1; i <= n; ++i) {
            model::actual a;
            a.Ref = i;
            a.LabelChainageOffset = i * 1.5;
            ASSERT_NE(project.Actuals.add(a), 0);
        }
    }
};

TEST_F(ActualLabels, SelectingToggles)
{
    addRecords(2);
    ActualLabelTable t(project);
    t.fill();
    auto& table = t.table();
    // A filled row starts with its label shown ("yes").
    EXPECT_EQ(table.cell(ActualLabelTable::ShowCol, 1), QStringLiteral("yes"));
    // Record 2's offset 2 * 1.5 = 3.0 fills as "3", with no trailing decimals.
    EXPECT_EQ(table.cell(ActualLabelTable::ChgOffsetCol, 2), QStringLiteral("3"));
    // Selecting a show cell flips it, so two selections bring back the first text.
    t.selectCell(ActualLabelTable::ShowCol, 1);
    EXPECT_EQ(table.cell(ActualLabelTable::ShowCol, 1), QStringLiteral("no"));
    t.selectCell(ActualLabelTable::ShowCol, 1);
    EXPECT_EQ(table.cell(ActualLabelTable::ShowCol, 1), QStringLiteral("yes"));
    t.selectCell(ActualLabelTable::AlignCol, 2);
    EXPECT_EQ(table.cell(ActualLabelTable::AlignCol, 2), QStringLiteral("right"));
    // The expected null QChar means the show column takes no typed key at all, not even 'y'.
    EXPECT_EQ(ActualLabelTable::acceptKey(ActualLabelTable::ShowCol, QChar(u'y')), QChar());
    // A number column lets ',' through, and apply judges the whole text later.
    EXPECT_EQ(ActualLabelTable::acceptKey(ActualLabelTable::TimeOffsetCol, QChar(u',')), QChar(u','));   // refused by apply
    EXPECT_EQ(ActualLabelTable::acceptKey(ActualLabelTable::AlignCol, QChar(u'x')), QChar(u'x'));
}

TEST_F(ActualLabels, ApplyWritesEveryRowWithTheContent)
{
    addRecords(3);
    ActualLabelTable t(project);
    t.fill();
    t.table().setCell(ActualLabelTable::AlignCol, 2, QStringLiteral("centre"));    // not "left": right
    t.table().setCell(ActualLabelTable::ChgOffsetCol, 3, QStringLiteral("7.25"));
    // Hiding every label after the cell edits must leave those edits in place.
    t.showAll(false);                                                               // edits elsewhere survive
    // Content 0 and alongLine false are stored into every row and into the working layout, as the
    // loop and the checks below confirm.
    ASSERT_TRUE(t.apply(0, false));
    EXPECT_EQ(project.Actuals[2].LabelAlignment, 2);
    EXPECT_EQ(project.Actuals[1].LabelAlignment, 0);
    EXPECT_EQ(project.Actuals[3].LabelChainageOffset, 7.25);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(project.Actuals[p].LabelShown, 0);
        EXPECT_EQ(project.Actuals[p].LabelContent, 0);
    }
    EXPECT_EQ(project.WorkingLayout.ActualLabelsAlongLine, 0);
    // A successful apply reports the project as modified.
    EXPECT_TRUE(t.takeChanges().modified);
}

TEST_F(ActualLabels, ALoneMinusForAllRefusesTheWholeApply)
{
    addRecords(3);
    ActualLabelTable t(project);
    t.fill();
    // Hiding all labels first shows that the refusal also holds back edits unrelated to the bad
    // cell.
    t.showAll(false);
    t.setAllTimeOffsets(QStringLiteral("-"));
    // The lone "-" reaches every row. The refusal names the first one, row 1, and the table itself
    // shows no message box.
    const ActualLabelTable::Applied applied = t.apply(5, true);
    EXPECT_FALSE(applied.stored);
    ASSERT_TRUE(applied.refused.has_value());
    EXPECT_EQ(applied.refused->row, 1);
    EXPECT_EQ(applied.refused->col, static_cast<int>(ActualLabelTable::TimeOffsetCol));
    EXPECT_EQ(applied.refused->message, QStringLiteral("'-' is not a valid floating point value"));
    EXPECT_TRUE(scripted.messages.shown().empty());   // the window tells it
    // LabelShown stays 1 on every record, so the showAll(false) edit was not written either. The
    // refusal stops the whole apply.
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(project.Actuals[p].LabelShown, 1);
    EXPECT_FALSE(t.takeChanges().any());
}

// The window tells Apply's refusal once, in the error box, and the keyboard
// goes back where the value was typed: the field for all rows, its text
// selected; a value typed in a cell, that cell open again.
TEST_F(ActualLabels, TheWindowTellsApplysRefusalOnceAndGoesBack)
{
    addRecords(3);
    TActualAnnotDetailForm form(project, scripted.services());
    form.show();
    auto* time = form.findChild<QLineEdit*>(QStringLiteral("TimeEdit"));
    time->setFocus();
    // Ctrl+A selects the "0" the field shows, so the typed "-" replaces it rather than following
    // it.
    QTest::keyClick(time, Qt::Key_A, Qt::ControlModifier);   // over the "0" every row shows
    QTest::keyClicks(time, QStringLiteral("-"));
    // Scripts the Ok answer for the one error box that Apply is expected to show.
    scripted.messages.expect(platform::Answer::Ok);
    // BitBtn4 is the dialog's Apply button.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn4")), Qt::LeftButton);   // Apply
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("'-' is not a valid floating point value"));
    EXPECT_EQ(scripted.messages.shown()[0].caption, QStringLiteral("Error"));
    // After the box the table's cursor is on row 1, time column, where the refusal was found.
    EXPECT_EQ(form.logic().table().row(), 1);
    EXPECT_EQ(form.logic().table().col(), static_cast<int>(ActualLabelTable::TimeOffsetCol));
    EXPECT_EQ(time->selectedText(), QStringLiteral("-"));
    // The record's time offset is still 0.0, so nothing was stored.
    EXPECT_EQ(project.Actuals[1].LabelTimeOffset, 0.0);
    EXPECT_TRUE(form.isVisible());
}

// An offset field emptied after a refused text sets nothing: each row takes
// its record's offset again and the apply goes through.
TEST_F(ActualLabels, AnEmptiedOffsetFieldGivesEachRowItsOwnOffsetBack)
{
    addRecords(3);
    ActualLabelTable t(project);
    t.fill();
    // An unreadable text for all rows is kept in each cell as typed, ready to be refused later.
    t.setAllChainageOffsets(QStringLiteral("abc"));
    EXPECT_EQ(t.table().cell(ActualLabelTable::ChgOffsetCol, 2), QStringLiteral("abc"));
    // An empty QString undoes the earlier text. Each row refills from its record, so row p shows
    // generalNumber(p * 1.5), for example "4.5" for row 3.
    t.setAllChainageOffsets(QString());
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(t.table().cell(ActualLabelTable::ChgOffsetCol, p), model::generalNumber(p * 1.5)) << p;
    EXPECT_TRUE(t.apply(5, true));
    EXPECT_TRUE(scripted.messages.shown().empty());
    EXPECT_DOUBLE_EQ(project.Actuals[3].LabelChainageOffset, 4.5);
}

// An offset not typed keeps the digits its cell does not show (15 of them);
// one typed is read as typed.
TEST_F(ActualLabels, AnOffsetNotTypedKeepsTheDigitsItsCellDoesNotShow)
{
    // 0.1 + 0.2 is the double 0.30000000000000004, which a cell shows as "0.3". Untouched rows
    // must still store the exact double, so apply cannot just read back the shown text.
    addRecords(2);
    project.Actuals[1].LabelChainageOffset = 1.2345678901234567;
    project.Actuals[1].LabelTimeOffset = 0.1 + 0.2;
    project.Actuals[2].LabelTimeOffset = 0.1 + 0.2;
    ActualLabelTable t(project);
    t.fill();
    // Only row 2's time offset is typed, and its "0.25" is stored exactly.
    t.table().setCell(ActualLabelTable::TimeOffsetCol, 2, QStringLiteral("0.25"));
    ASSERT_TRUE(t.apply(0, false));
    EXPECT_EQ(project.Actuals[1].LabelChainageOffset, 1.2345678901234567);
    EXPECT_EQ(project.Actuals[1].LabelTimeOffset, 0.1 + 0.2);
    EXPECT_EQ(project.Actuals[2].LabelTimeOffset, 0.25);
}

// A close meets each refused value once: the lone "-" typed for all rows,
// then a value typed into one cell. Dropped, each row takes its record's
// offset again and the rest applies.
TEST_F(ActualLabels, ARefusedValueIsDroppedOnceWhereverItLanded)
{
    addRecords(3);
    // Record 3 gets a time offset that differs from the others, so the check on its cell after the
    // drop shows the record's own value coming back.
    project.Actuals[3].LabelTimeOffset = 2.0;
    ActualLabelTable t(project);
    t.fill();
    // "-" lands in every time cell. Only two refusals are met, so one drop clears it in all three
    // rows.
    t.setAllTimeOffsets(QStringLiteral("-"));
    // Row 2's "1.2.3" is the second refusal. Row 1's "7.25" is valid and must survive both drops.
    t.table().setCell(ActualLabelTable::ChgOffsetCol, 2, QStringLiteral("1.2.3"));
    t.table().setCell(ActualLabelTable::ChgOffsetCol, 1, QStringLiteral("7.25"));
    std::vector<platform::CellRefusal> met;
    // The loop ends when refusal() returns an empty optional.
    while (const auto refused = t.refusal()) {
        // Capping the loop at three turns a drop that fails to clear its refusal into a failure
        // instead of an endless loop.
        ASSERT_LT(met.size(), 3u) << "a drop that ends nothing";
        met.push_back(*refused);
        t.dropRefused(*refused);
    }
    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(met[0].row, 1);
    EXPECT_EQ(met[0].col, static_cast<int>(ActualLabelTable::TimeOffsetCol));
    EXPECT_EQ(met[1].row, 2);
    EXPECT_EQ(met[1].col, static_cast<int>(ActualLabelTable::ChgOffsetCol));
    EXPECT_EQ(met[1].message, QStringLiteral("'1.2.3' is not a valid floating point value"));
    // Row 3's time cell shows "2" again, its record's 2.0, not the "-" that was typed for all
    // rows.
    EXPECT_EQ(t.table().cell(ActualLabelTable::TimeOffsetCol, 3), QStringLiteral("2"));
    ASSERT_TRUE(t.apply(2, false));
    EXPECT_DOUBLE_EQ(project.Actuals[1].LabelChainageOffset, 7.25);
    // Row 2's dropped chainage falls back to its record's 2 * 1.5 = 3.0.
    EXPECT_DOUBLE_EQ(project.Actuals[2].LabelChainageOffset, 3.0);
    EXPECT_DOUBLE_EQ(project.Actuals[3].LabelTimeOffset, 2.0);
}

// An alignment cell stores its word as shown: any other text is refused at
// its end and by Apply, never stored as right; dropped, the cell shows the
// record's side again.
TEST_F(ActualLabels, AnAlignmentCellHoldsOnlyLeftOrRight)
{
    const struct {
        const char* typed;
        bool taken;
        int stored;
    } cases[] = {{"left", true, 0}, {"right", true, 2}, {"abc", false, 0}, {"Left", false, 0}, {"", false, 0},
                 {"l", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clearing the store before addRecords gives each case two fresh records, both stored as
        // left (0).
        project.Actuals.clear();
        addRecords(2);
        ActualLabelTable t(project);
        t.fill();
        t.table().setCell(ActualLabelTable::AlignCol, 2, QString::fromLatin1(c.typed));
        // cellRefusal returns an empty text for a value that is taken, and the message otherwise.
        const QString refused = t.cellRefusal(ActualLabelTable::AlignCol, 2);
        EXPECT_EQ(refused.isEmpty(), c.taken);
        if (!c.taken) {
            EXPECT_EQ(refused, QStringLiteral("'%1' is not a valid value. Enter left or right.")
                                   .arg(QString::fromLatin1(c.typed)));
        }
        const ActualLabelTable::Applied applied = t.apply(2, false);
        EXPECT_EQ(applied.stored, c.taken);
        // Apply refuses with the same message that cellRefusal gave for the cell.
        EXPECT_EQ(applied.refused ? applied.refused->message : QString(), refused);
        EXPECT_EQ(project.Actuals[2].LabelAlignment, c.stored);
        if (c.taken)
            continue;
        const auto met = t.refusal();
        ASSERT_TRUE(met.has_value());
        t.dropRefused(*met);
        // After the drop the cell shows the record's side, "left", and a second apply stores 0
        // without a refusal.
        EXPECT_EQ(t.table().cell(ActualLabelTable::AlignCol, 2), QStringLiteral("left"));
        EXPECT_FALSE(t.refusal().has_value());
        EXPECT_TRUE(t.apply(2, false));
        EXPECT_EQ(project.Actuals[2].LabelAlignment, 0);
    }
}

TEST_F(ActualLabels, WithoutRecordsApplyStoresOnlyTheLayoutChoices)
{
    ActualLabelTable t(project);
    t.fill();
    // With no records, row 1's ref cell reads empty.
    EXPECT_EQ(t.table().cell(ActualLabelTable::RefCol, 1), QString());
    // The layout choices are still stored: content 4, and alongLine true as 1.
    ASSERT_TRUE(t.apply(4, true));
    EXPECT_EQ(project.WorkingLayout.ActualLabelContent, 4);
    EXPECT_EQ(project.WorkingLayout.ActualLabelsAlongLine, 1);
    EXPECT_TRUE(t.takeChanges().modified);
}

TEST_F(ActualLabels, RecordsDeletedWhileOpenAreNeverWritten)
{
    addRecords(5);
    TActualAnnotDetailForm form(project, scripted.services());
    form.show();
    // The row count is one more than the number of records: 5 records give 6 rows, and 2 give 3.
    ASSERT_EQ(form.logic().table().rowCount(), 6);
    form.logic().showAll(false);
    // A command deletes records under the open dialog: its rows are stored
    // first, and it fills again after.
    ASSERT_TRUE(platform::changeStore(scripted.editors, [&] { project.Actuals.truncate(2); }));
    EXPECT_EQ(form.logic().table().rowCount(), 3);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn4")), Qt::LeftButton);
    ASSERT_EQ(project.ActualCount(), 2);
    // Record 1 shows the edit made before the deletion, so the rows were stored before the
    // truncate ran.
    EXPECT_EQ(project.Actuals[1].LabelShown, 0);      // the edit before the change was stored
    // Without the editors' protocol a changed list is still never written past its end.
    project.Actuals.truncate(1);
    // With records cut under the open table and no editors involved, apply returns false and the
    // table refills to the single remaining record plus one row.
    EXPECT_FALSE(form.logic().apply(2, true));
    EXPECT_EQ(form.logic().table().rowCount(), 2);
}

TEST_F(ActualLabels, TheDialogsTogglesFontAndContent)
{
    addRecords(2);
    TActualAnnotDetailForm form(project, scripted.services());
    form.show();
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("ChgEdit"));
    // The text typed into ChgEdit shows at once in row 2's chainage-offset cell.
    QTest::keyClicks(edit, QStringLiteral("-2.5"));
    EXPECT_EQ(form.logic().table().cell(ActualLabelTable::ChgOffsetCol, 2), QStringLiteral("-2.5"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("RightAlignBtn")), Qt::LeftButton);

    platform::FontChoice font;
    font.name = QStringLiteral("A font with a very long face name");
    font.size = 14;
    font.bold = true;
    // Scripts the font the dialog's font chooser returns when BitBtn3 opens it.
    scripted.fonts.expect(font);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn3")), Qt::LeftButton);
    auto* content = form.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    content->setCurrentIndex(7);
    // setCurrentIndex does not emit QComboBox::activated, which fires only on user interaction, so
    // the test emits it itself.
    emit content->activated(7);
    // Cancel (BitBtn2) drops the row edits but keeps the font and content choices, as the checks
    // below show.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);   // Cancel

    // The font and the content stay; the rows were not applied.
    EXPECT_EQ(model::readField(project.WorkingLayout.ActualLabelFontName), QStringLiteral("A font with a very "));
    EXPECT_EQ(project.DrawingSettings.ActualLabelFont.size, 14);
    EXPECT_EQ(project.DrawingSettings.ActualLabelFont.style, 1);
    EXPECT_EQ(project.WorkingLayout.ActualLabelContent, 7);
    EXPECT_TRUE(form.changes().modified);
    // The right alignment clicked before Cancel was not written to record 2.
    EXPECT_EQ(project.Actuals[2].LabelAlignment, 0);
    EXPECT_TRUE(scripted.editors.empty());

    // Showing the dialog again refills it, so the alignment has to be clicked a second time before
    // OK.
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("RightAlignBtn")), Qt::LeftButton);
    // OK (BitBtn1) applies the rows with the kept content 7 and hides the dialog.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);      // OK
    EXPECT_EQ(project.Actuals[2].LabelAlignment, 2);
    EXPECT_EQ(project.Actuals[2].LabelContent, 7);
    EXPECT_FALSE(form.isVisible());
}

} // namespace

/*
 * Tests the annotation dialogs for line detail, text box and data date. Each fixture test sets
 * onModal to a lambda that checks the dialog's named child widgets, edits them, clicks a button
 * and returns the dialog result. The test then triggers the menu action and checks the working
 * layout, the Modified flag and which modal forms opened. Plain and parameterised tests call
 * storeTextBox and storeDataDate directly on a defaults layout to check field limits and error
 * text without a dialog. Refused input is proved harmless by comparing the layout byte for byte
 * with a copy taken beforehand.
 */
#include "tests/app/AppFixture.h"

#include "app/AnnotationSettings.h"
#include "app/TDataDateForm.h"
#include "app/TSummarizeForm.h"
#include "app/TTextBoxForm.h"
#include "model/DayNumber.h"
#include "model/Text.h"
#include "platform/ColourSwatch.h"
#include "platform/FontDialogs.h"
#include "platform/TextEdit.h"
#include "tests/support/Child.h"
#include "tests/support/Keyboard.h"
#include "tests/support/PlannerDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstring>
#include <string>

namespace {

// layout() is a reference into the store's WorkingLayout, so reading it after an action shows
// whatever the dialog stored.
class AnnotationDialogs : public AppFixture {
protected:
    model::ChartParams& layout() { return form->store().WorkingLayout; }
    template <class W>
    static W* in(QDialog& dialog, const char* name)
    {
        // Widgets are looked up by object name, given as a Latin-1 literal.
        auto* w = testsupport::child<W>(dialog, QString::fromLatin1(name));
        return w;
    }
    // QPushButton::click emits clicked at once, so the dialog's result is already set when the
    // lambda returns dialog.result().
    static void click(QDialog& dialog, const char* name) { in<QPushButton>(dialog, name)->click(); }
};

// The first pass changes the radio choice and leaves through BitBtn2. Both LineDetail and Modified
// stay 0, so that button discards the choice.
TEST_F(AnnotationDialogs, LineDetailStoresTheChoiceOnOkOnly)
{
    onModal = [](QDialog& dialog) {
        in<QRadioButton>(dialog, "IgnoreNonWorkItem")->setChecked(true);
        click(dialog, "BitBtn2");
        return dialog.result();
    };
    action("LineDetail1")->trigger();
    EXPECT_EQ(modalShown, std::vector<QString>{QStringLiteral("TSummarizeForm")});
    EXPECT_EQ(layout().LineDetail, 0);
    EXPECT_EQ(form->store().Modified, 0);

    // Pending drawing is flushed before the count is sampled, so only the redraw caused by the
    // accepted choice is counted, giving draws + 1.
    form->chartView().flushChartDrawing();
    const int draws = form->chartView().chartDrawCount();
    onModal = [](QDialog& dialog) {
        // The second pass opens on FullDetailItem, which shows that the discarded choice was not
        // kept.
        EXPECT_TRUE(in<QRadioButton>(dialog, "FullDetailItem")->isChecked());
        in<QRadioButton>(dialog, "IgnoreNonWorkItem")->setChecked(true);
        click(dialog, "BitBtn1");
        return dialog.result();
    };
    action("LineDetail1")->trigger();
    form->chartView().flushChartDrawing();
    EXPECT_EQ(layout().LineDetail, 1);
    EXPECT_EQ(form->store().Modified, 1);
    EXPECT_EQ(form->chartView().chartDrawCount(), draws + 1);
}

TEST_F(AnnotationDialogs, TextBoxShowsAndStoresEveryField)
{
    // The quarter-day fraction is not shown by the date picker, and the day is left unchanged, so
    // it must come back intact.
    layout().TextBoxDate = model::dayNumber(2026, 3, 10) + 0.25;
    onModal = [](QDialog& dialog) {
        // A new layout's values.
        EXPECT_FALSE(in<QCheckBox>(dialog, "ShowBox")->isChecked());
        EXPECT_EQ(in<QLineEdit>(dialog, "WidthEdit")->text(), QStringLiteral("10"));
        EXPECT_EQ(in<QLineEdit>(dialog, "ChgEdit")->text(), QStringLiteral("0"));
        EXPECT_EQ(in<QDateEdit>(dialog, "DatePicker")->date(), QDate(2026, 3, 10));
        in<QCheckBox>(dialog, "ShowBox")->setChecked(true);
        QTest::keyClicks(in<QLineEdit>(dialog, "ChgEdit"), QStringLiteral("25.5"));
        in<QLineEdit>(dialog, "WidthEdit")->setText(QStringLiteral("7.5"));
        in<QLineEdit>(dialog, "HeightEdit")->setText(QStringLiteral("3"));
        in<platform::TextEdit>(dialog, "RichEdit")->setPlainText(QStringLiteral("first\nsecond"));
        click(dialog, "OKBtn");
        return dialog.result();
    };
    action("TextBox1")->trigger();
    EXPECT_EQ(modalShown, std::vector<QString>{QStringLiteral("TTextBoxForm")});
    EXPECT_EQ(layout().TextBoxShown, 1);
    EXPECT_EQ(layout().TextBoxChainage, 25.5);   // "0" then the typed digits
    EXPECT_EQ(layout().TextBoxWidth, 7.5);
    EXPECT_EQ(layout().TextBoxHeight, 3.0);
    EXPECT_EQ(layout().TextBoxDate, model::dayNumber(2026, 3, 10) + 0.25);
    // A line break typed as \n is stored as CR LF.
    EXPECT_EQ(model::readField(layout().TextBoxText), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(form->store().Modified, 1);
}

// Nothing copied since the X session began: the clipboard's data has no
// formats. Ctrl+V and Shift+Insert paste nothing, Enter in the text is a new
// line, and OK stores what was typed.
TEST_F(AnnotationDialogs, TextBoxPasteFromAnEmptyClipboard)
{
    // An empty QMimeData gives the clipboard data with no formats, and the clipboard owns the
    // object.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    onModal = [](QDialog& dialog) {
        // The dialog is shown and made active, and the text widget takes focus, so the keyboard
        // helpers' events reach the text edit.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        auto* text = in<platform::TextEdit>(dialog, "RichEdit");
        text->setFocus(Qt::MouseFocusReason);
        keyboard::chord(text, Qt::Key_V, Qt::ControlModifier);
        keyboard::chord(text, Qt::Key_Insert, Qt::ShiftModifier);
        keyboard::type(text, QStringLiteral("Kerbs laid"));
        keyboard::returnKey(text);
        keyboard::type(text, QStringLiteral("Day 2"));
        // Enter inside the text must add a line, not accept the dialog.
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "OKBtn");
        return dialog.result();
    };
    action("TextBox1")->trigger();
    // The clipboard is cleared afterwards so later tests do not inherit the empty data.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(model::readField(layout().TextBoxText), QStringLiteral("Kerbs laid\r\nDay 2"));
    EXPECT_EQ(form->store().Modified, 1);
}

// Each row is one input set for storeTextBox, together with the field expected to be refused.
struct TextBoxBad {
    const char* name;
    const char* chainage;
    const char* width;
    const char* height;
    int textBytes;   // a text of this many characters in one line
    // The error field expected, or -1 when the input should be accepted.
    int field;
};

class TextBoxLimits : public ::testing::TestWithParam<TextBoxBad> {};

TEST_P(TextBoxLimits, RefusedFieldStoresNothing)
{
    const TextBoxBad& c = GetParam();
    model::ChartParams layout{};
    model::SetLayoutDefaults(layout);
    const model::ChartParams before = layout;
    // Fields in order: shown, chainage, width, height, date, and the text as textBytes copies of
    // 'a' with no line breaks.
    TextBoxInput input{true, QString::fromLatin1(c.chainage), QString::fromLatin1(c.width),
                       QString::fromLatin1(c.height), QDate(2026, 3, 10), QString(c.textBytes, QLatin1Char('a'))};
    const std::optional<SettingsFieldError> error = storeTextBox(layout, input);
    if (c.field < 0) {
        EXPECT_FALSE(error);
        return;
    }
    // On refusal the layout must match the defaults copy exactly, so a refused field stores
    // nothing.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, c.field);
    EXPECT_EQ(std::memcmp(&before, &layout, sizeof layout), 0);
}

// 999 characters fit and 1000 are refused on the text field. "." and "-" are not numbers, and an
// empty or zero width is refused. NegativeHeight also gives chainage -5 yet expects the height
// field, so a negative chainage passes and the height is what fails.
INSTANTIATE_TEST_SUITE_P(TextBox, TextBoxLimits, ::testing::Values(
    TextBoxBad{"Fits", "1", "1", "1", 999, -1},
    TextBoxBad{"TextTooLong", "1", "1", "1", 1000, TextBoxTextField},
    TextBoxBad{"LoneDot", ".", "1", "1", 0, TextBoxChainageField},
    TextBoxBad{"EmptyWidth", "1", "", "1", 0, TextBoxWidthField},
    TextBoxBad{"ZeroWidth", "1", "0", "1", 0, TextBoxWidthField},
    TextBoxBad{"NegativeHeight", "-5", "1", "-1", 0, TextBoxHeightField},
    TextBoxBad{"Dash", "1", "1", "-", 0, TextBoxHeightField}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextBoxText, LineBreaksCountTwoBytes)
{
    model::ChartParams layout{};
    model::SetLayoutDefaults(layout);
    // 333 lines of "a": 666 characters, 999 bytes once each break is CR LF.
    QString text;
    for (int i = 0; i < 333; ++i)
        text += QStringLiteral("a\n");
    TextBoxInput input{true, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QDate(2026, 3, 10), text};
    // 999 bytes are accepted and stored.
    EXPECT_FALSE(storeTextBox(layout, input));
    // One more character makes 1000 bytes, which is refused even though only 667 characters are
    // typed.
    input.text += QStringLiteral("b");
    ASSERT_TRUE(storeTextBox(layout, input));
    // textBoxText reads the text back with \n breaks. It still equals the first text, so the
    // refused store left the layout as it was.
    EXPECT_EQ(textBoxText(layout), text);
}

TEST_F(AnnotationDialogs, DataDateShowsAndStoresEveryField)
{
    const double noon = model::dayNumber(2026, 3, 10) + 0.5;
    layout().DataDate = noon;
    model::writeField(layout().DataDateText, QStringLiteral("kept as it was"));
    // The first pass checks the defaults: box unchecked, line width "4", caption "Data date = ",
    // position "1" and colour 0x0000FF. The date text field shows the stored text rather than the
    // date.
    onModal = [&](QDialog& dialog) {
        EXPECT_FALSE(in<QCheckBox>(dialog, "DDateCheckBox")->isChecked());
        EXPECT_EQ(in<QLineEdit>(dialog, "DataLThEdit")->text(), QStringLiteral("4"));
        EXPECT_EQ(in<QLineEdit>(dialog, "DateTextEdit")->text(), QStringLiteral("Data date = "));
        EXPECT_EQ(in<QLineEdit>(dialog, "DataDateEdit")->text(), QStringLiteral("kept as it was"));
        EXPECT_EQ(in<QLineEdit>(dialog, "DateChgEdit")->text(), QStringLiteral("1"));
        EXPECT_EQ(dialog.findChild<platform::ColourSwatch*>(QStringLiteral("LineShape"))->colour(), 0x0000FF);
        in<QCheckBox>(dialog, "DDateCheckBox")->setChecked(true);
        // keyClicks appends to the existing "4", making "42", which is why DataDateLineWidth is 42
        // below.
        QTest::keyClicks(in<QLineEdit>(dialog, "DataLThEdit"), QStringLiteral("2"));
        in<QLineEdit>(dialog, "DateTextEdit")->setText(QStringLiteral("Progress to "));
        in<QCheckBox>(dialog, "DataDateCheck")->setChecked(false);
        in<QLineEdit>(dialog, "DateChgEdit")->setText(QStringLiteral("-50"));
        click(dialog, "BitBtn1");
        return dialog.result();
    };
    action("DataDate1")->trigger();
    EXPECT_EQ(modalShown, std::vector<QString>{QStringLiteral("TDataDateForm")});
    const model::ChartParams& l = layout();
    EXPECT_EQ(l.DataDateShown, 1);
    // The picker was not touched, so the noon fraction survives.
    EXPECT_EQ(l.DataDate, noon);
    EXPECT_EQ(l.DataDateLineWidth, 42);
    EXPECT_EQ(model::readField(l.DataDateCaption), QStringLiteral("Progress to "));
    EXPECT_EQ(model::readField(l.DataDateText), QStringLiteral("kept as it was"));
    EXPECT_EQ(l.DataDateTextShown, 0);
    EXPECT_EQ(l.DataDateTextPosition, -50.0);
    // Accepting also copies the shown flag and caption into DrawingSettings.
    EXPECT_EQ(form->store().DrawingSettings.DataDateShown, 1);
    EXPECT_EQ(form->store().DrawingSettings.DataDateCaption, QStringLiteral("Progress to "));
    EXPECT_EQ(form->store().Modified, 1);

    // Picking another day writes its text; a bad field keeps the dialog open and stores nothing.
    form->store().Modified = 0;
    const model::ChartParams before = layout();
    onModal = [&](QDialog& dialog) {
        // Changing the date rewrites the date text in short-date form.
        in<QDateEdit>(dialog, "DataTimePicker")->setDate(QDate(2026, 4, 2));
        EXPECT_EQ(in<QLineEdit>(dialog, "DataDateEdit")->text(), model::formatShortDate(model::dayNumber(2026, 4, 2)));
        in<QLineEdit>(dialog, "DateChgEdit")->setText(QStringLiteral("."));
        // The bad position raises a message box, and this scripts its Ok answer.
        messages->expect(platform::Answer::Ok);
        click(dialog, "BitBtn1");
        EXPECT_EQ(messages->shown().back().text, QStringLiteral("'.' is not a valid floating point value"));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // The refused OK leaves the dialog open, so the lambda closes it by returning Rejected
        // itself.
        return static_cast<int>(QDialog::Rejected);
    };
    action("DataDate1")->trigger();
    // The byte comparison covers the date text written by the picker, so nothing from this pass
    // was stored.
    EXPECT_EQ(std::memcmp(&before, &layout(), sizeof before), 0);
    EXPECT_EQ(form->store().Modified, 0);
}

TEST_F(AnnotationDialogs, DataDateFontIsStoredAtOnce)
{
    platform::FontChoice chosen;
    chosen.name = QStringLiteral("Courier");
    chosen.size = 14;
    chosen.bold = true;
    chosen.colour = 0x00FF00;
    // This queues the choice that the next font dialog returns: bold maps to style 1, and the
    // colour is stored as given.
    scripted.fonts.expect(chosen);
    onModal = [](QDialog& dialog) {
        click(dialog, "FontBtn");
        // The font is kept even though the dialog is left through BitBtn2, because it is stored as
        // soon as it is chosen.
        click(dialog, "BitBtn2");
        return dialog.result();
    };
    action("DataDate1")->trigger();
    EXPECT_EQ(model::readField(layout().DataDateFontName), QStringLiteral("Courier"));
    EXPECT_EQ(layout().DataDateFontSize, 14);
    EXPECT_EQ(layout().DataDateFontStyle, 1);
    EXPECT_EQ(layout().DataDateFontColour, 0x00FF00);
    EXPECT_EQ(form->store().Modified, 1);
}

// "Font..." clicked with the mouse keeps no keyboard: a space typed once the
// font is chosen opens no second font dialog.
TEST_F(AnnotationDialogs, AFontChosenThenASpaceOpensNoOtherFontDialog)
{
    platform::FontChoice chosen;
    chosen.name = QStringLiteral("Courier");
    scripted.fonts.expect(chosen);
    onModal = [](QDialog& dialog) {
        return planner::answer(dialog, [](QDialog& d) {
            // The click is made with the mouse, and the space is then typed at the dialog itself.
            QTest::mouseClick(in<QPushButton>(d, "FontBtn"), Qt::LeftButton);
            keyboard::type(&d, QStringLiteral(" "));
        });
    };
    action("DataDate1")->trigger();
    // A single font dialog shows that the space did not press FontBtn again.
    EXPECT_EQ(scripted.fonts.shown().size(), 1u);
    EXPECT_EQ(model::readField(layout().DataDateFontName), QStringLiteral("Courier"));
}

TEST(DataDateTexts, FortyNineCharactersFit)
{
    model::ChartParams layout{};
    model::SetLayoutDefaults(layout);
    DataDateInput input;
    input.date = QDate(2026, 3, 10);
    input.width = QStringLiteral("2");
    input.position = QStringLiteral("1");
    // A 49-character caption and a 49-character date text are both accepted together.
    input.caption = QString(49, QLatin1Char('c'));
    input.dateText = QString(49, QLatin1Char('d'));
    EXPECT_FALSE(storeDataDate(layout, input));
    input.dateText += QLatin1Char('d');
    // A 50-character date text is refused on the date text field.
    const auto error = storeDataDate(layout, input);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, DataDateTextField);
    input.dateText.chop(1);
    // With the date text back to 49 characters, an empty width is the only bad field. The second
    // call reads the message that the first call asserted exists.
    input.width.clear();
    ASSERT_TRUE(storeDataDate(layout, input));
    EXPECT_EQ(storeDataDate(layout, input)->message, QStringLiteral("'' is not a valid integer value. Enter a whole number from 0 to 10000."));
}

} // namespace

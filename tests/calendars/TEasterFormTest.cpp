/*
 * Drives the Easter Sunday calculator with real keystrokes and checks the result field, when
 * invalid text is refused, and what is kept when the dialog is hidden and shown again. The fixture
 * builds the form from scripted services and finds the year and result edits by object name. It
 * then shows the form and focuses the year edit, so each test types straight into it.
 */
#include "tests/support/QtPrint.h"

#include "calendars/TEasterForm.h"
#include "tests/fakes/ScriptedServices.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct EasterForm : ::testing::Test {
    platform::ScriptedServices scripted;
    TEasterForm form{scripted.services()};
    QLineEdit* year = nullptr;
    QLineEdit* result = nullptr;

    void SetUp() override
    {
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        year = form.findChild<QLineEdit*>(QStringLiteral("YearEdit"));
        result = form.findChild<QLineEdit*>(QStringLiteral("ESEdit"));
        // Either edit missing stops SetUp here, before any test dereferences it.
        ASSERT_NE(year, nullptr);
        ASSERT_NE(result, nullptr);
        form.show();
        year->setFocus();
    }
};

TEST_F(EasterForm, OpensEmptyWithTheReadOnlyResult)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Easter Sunday Calculator"));
    EXPECT_TRUE(year->text().isEmpty());
    EXPECT_TRUE(result->text().isEmpty());
    EXPECT_TRUE(result->isReadOnly());
    EXPECT_EQ(year->toolTip(), QStringLiteral("Input year"));
    EXPECT_EQ(result->toolTip(), QStringLiteral("Date of Easter Sunday"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->text(), QStringLiteral("&Close"));
}

TEST_F(EasterForm, TypingAYearDigitByDigitShowsAResultAfterEachDigit)
{
    // One expected result per prefix typed so far (one, two, three, then four digits), so the
    // result is recalculated on every key, not only at the end.
    const char* expected[] = {"14th April", "29th March", "28th March", "31st March"};
    const QString digits = QStringLiteral("2024");
    for (int i = 0; i < digits.size(); ++i) {
        QTest::keyClick(year, digits[i].toLatin1());
        EXPECT_EQ(result->text(), QString::fromLatin1(expected[i])) << "after " << i + 1 << " digits";
    }
    EXPECT_TRUE(scripted.messages.shown().empty());
}

// Text that is no year keeps the previous result and is refused once, when
// its typing ends (Enter, Tab, the close), never at each key of one typing.
TEST_F(EasterForm, TextThatIsNoWholeNumberIsRefusedOnceAtTheEndOfItsTyping)
{
    QTest::keyClicks(year, QStringLiteral("2016"));
    ASSERT_EQ(result->text(), QStringLiteral("27th March"));
    // Tab ends the typing, so 2016 becomes the accepted year that Escape later restores.
    QTest::keyClick(year, Qt::Key_Tab);   // the typing ends: 2016 is taken
    year->setFocus();

    year->selectAll();
    QTest::keyClick(year, Qt::Key_Backspace);      // the field cleared
    // The leading space is part of the text, and the refusal quotes it as typed.
    QTest::keyClicks(year, QStringLiteral(" x"));
    EXPECT_TRUE(scripted.messages.shown().empty()) << "no message while typing";
    EXPECT_EQ(result->text(), QStringLiteral("27th March"));

    // The Ok is queued before Return because Return ends the typing and raises the single refusal
    // box.
    scripted.messages.expect(platform::Answer::Ok);
    QTest::keyClick(year, Qt::Key_Return);
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("' x' is not a valid integer value"));
    EXPECT_EQ(year->text(), QStringLiteral(" x")) << "kept for its correction";
    EXPECT_TRUE(form.isVisible());

    // Escape gives the year the result was shown for back.
    QTest::keyClick(year, Qt::Key_Escape);
    EXPECT_EQ(year->text(), QStringLiteral("2016"));
    EXPECT_TRUE(form.isVisible());

    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2038"));
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(result->text(), QStringLiteral("25th April"));
    // The valid year after Escape raises no new message: the count stays at the one refusal.
    EXPECT_EQ(scripted.messages.shown().size(), 1u);
}

// A close over a refused year asks once: drop it, or go back to it.
TEST_F(EasterForm, ACloseOverARefusedYearAsksOnce)
{
    QTest::keyClicks(year, QStringLiteral("2019"));
    QTest::keyClick(year, Qt::Key_Tab);
    year->setFocus();
    QTest::keyClicks(year, QStringLiteral("x"));
    // No keeps the dialog open with the typed text, which was appended to the accepted "2019".
    scripted.messages.expect(platform::Answer::No);   // go back
    form.close();
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(year->text(), QStringLiteral("2019x"));

    // Yes drops the refused text. On the next show the year edit holds the last accepted year with
    // its result.
    scripted.messages.expect(platform::Answer::Yes);  // drop it
    form.close();
    EXPECT_EQ(scripted.messages.shown().size(), 2u);
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_EQ(year->text(), QStringLiteral("2019"));
    EXPECT_EQ(result->text(), QStringLiteral("21st April"));
}

TEST_F(EasterForm, FieldsKeepTheirTextWhenOpenedAgain)
{
    QTest::keyClicks(year, QStringLiteral("2000"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // Close hides the form with the Rejected result, and showing it again keeps both fields' text.
    EXPECT_EQ(form.result(), QDialog::Rejected) << "the Close button closes as the frame's close does";
    form.show();
    EXPECT_EQ(year->text(), QStringLiteral("2000"));
    EXPECT_EQ(result->text(), QStringLiteral("23rd April"));
}

} // namespace

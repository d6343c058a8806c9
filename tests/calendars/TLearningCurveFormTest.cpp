#include "tests/calendars/CalendarTestSupport.h"
#include "tests/support/QtPrint.h"

#include "calendars/LearningCurve.h"
#include "calendars/TLearningCurveForm.h"
#include "files/ProjectFile.h"
#include "model/FloatNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"

#include <QBuffer>

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

struct LearningCurveForm : ::testing::Test {
    platform::ScriptedServices scripted;
    model::ProjectStore store;
    calendars::LearningCurve curve;
    LearningCurveOptions options;

    void SetUp() override
    {
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        // The dialog's first curve: 0 to 100 over 20 days.
        curve.EndChainage = 100;
    }
    static QLineEdit* edit(QWidget& form, const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); }
};

TEST_F(LearningCurveForm, ShowsTheCurveAndFollowsTheMethod)
{
    TLearningCurveForm form(store, scripted.services(), curve, options);
    form.show();
    EXPECT_EQ(edit(form, "LengthEdit")->text(), QStringLiteral("100"));
    EXPECT_EQ(edit(form, "ARateEdit")->text(), QStringLiteral("5"));
    EXPECT_EQ(edit(form, "DescriptionEdit")->text(), QStringLiteral("LC"));
    EXPECT_EQ(curve.TaskCount(), 20);

    form.findChild<QRadioButton*>(QStringLiteral("SteadyRadio"))->click();
    EXPECT_FALSE(edit(form, "EndChgEdit")->isEnabled());
    EXPECT_EQ(edit(form, "EndChgEdit")->text(), QStringLiteral("110"));
    form.findChild<QRadioButton*>(QStringLiteral("RightRadio"))->click();
    EXPECT_EQ(edit(form, "EndChgEdit")->text(), QStringLiteral("-110"));

    edit(form, "StartChgEdit")->setText(QStringLiteral("-"));      // waits for a digit
    EXPECT_TRUE(scripted.messages.shown().empty());
    edit(form, "PeriodEdit")->setText(QStringLiteral("0"));        // no curve: blank results
    EXPECT_EQ(curve.TaskCount(), 0);
    EXPECT_TRUE(edit(form, "LengthEdit")->text().isEmpty());
    EXPECT_FALSE(form.changes().modified);
}

// The curve's values are 32-bit floats: each shows the shortest text that
// reads back as it (100.1, never 100.099998474121), the values the curve
// solves included, in the locale's separator.
TEST_F(LearningCurveForm, EachFloatShowsTheShortestTextThatReadsBack)
{
    curve.StartChainage = 100.1f;
    curve.EndChainage = 145.7f;
    curve.StartRate = 0.3f;
    curve.EndRate = 2.2f;
    TLearningCurveForm form(store, scripted.services(), curve, options);
    form.show();
    for (const char* name : {"StartChgEdit", "EndChgEdit", "StartRateEdit", "EndRateEdit", "LengthEdit", "ARateEdit"}) {
        const QString shown = edit(form, name)->text();
        SCOPED_TRACE(std::string(name) + " shows " + shown.toStdString());
        const std::optional<double> read = model::parseNumber(shown);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(shown, model::floatNumber(static_cast<float>(*read)));
    }
    EXPECT_EQ(edit(form, "StartChgEdit")->text(), model::floatNumber(100.1f));
    EXPECT_EQ(edit(form, "LengthEdit")->text(), model::floatNumber(curve.Length));
    EXPECT_EQ(edit(form, "StartRateEdit")->text(), QStringLiteral("0") + model::decimalSeparator() + QStringLiteral("3"));
}

// The dialog is the planner's for the run: what is typed into a field is
// there at the next showing as it was typed, a text that does not read as a
// number yet included, and the curve keeps the last number that did.
TEST_F(LearningCurveForm, WhatIsTypedIsThereAtTheNextShowing)
{
    struct Typed {
        const char* field;
        QString text;
    };
    const Typed typed[] = {{"DurationEdit", QStringLiteral("1.5")}, {"PeriodEdit", QStringLiteral("abc")},
                           {"StartChgEdit", QStringLiteral("12,5")}, {"EndRateEdit", QString()},
                           {"DescriptionEdit", QStringLiteral("Kerb run")}};
    {
        TLearningCurveForm form(store, scripted.services(), curve, options);
        form.show();
        for (const Typed& t : typed) {
            QLineEdit* field = edit(form, t.field);
            field->setFocus();
            field->selectAll();
            if (t.text.isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, t.text);
        }
        form.close();
    }
    EXPECT_EQ(curve.Period, 1);
    EXPECT_EQ(curve.EndRate, 10.0f);
    TLearningCurveForm again(store, scripted.services(), curve, options);
    again.show();
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.field);
        EXPECT_EQ(edit(again, t.field)->text(), t.text);
    }
    EXPECT_EQ(edit(again, "EndChgEdit")->text(), QStringLiteral("100"));   // not typed: the curve's
    EXPECT_TRUE(scripted.messages.shown().empty());
}

TEST_F(LearningCurveForm, CreateAppendsTheChainWithAPendingSchedule)
{
    TLearningCurveForm form(store, scripted.services(), curve, options);
    form.show();
    const int before = store.PlannedCount();
    scripted.messages.expect(platform::Answer::Yes);
    calendartest::click(form, "BitBtn1");
    ASSERT_EQ(store.PlannedCount(), before + 20);
    EXPECT_EQ(store.Planned[before + 2].PredecessorRefs[1], before + 1);
    EXPECT_EQ(curve.TaskCount(), 0);
    EXPECT_TRUE(form.changes().modified);
    EXPECT_TRUE(form.changes().schedulePending);

    edit(form, "DurationEdit")->setText(QStringLiteral("1"));
    scripted.messages.expect(platform::Answer::Ok);
    calendartest::click(form, "BitBtn1");
    EXPECT_EQ(scripted.messages.shown().back().text, QStringLiteral("The learning curve has no activities to add"));
    EXPECT_EQ(store.PlannedCount(), before + 20);
}

// A number beyond the curve's 32-bit range, typed key by key, makes no NaN
// records: Create names the field and gives the range, and the project is
// left as it was.
TEST_F(LearningCurveForm, ANumberOutOfRangeCreatesNothing)
{
    const QString huge = QStringLiteral("1") + QString(39, QLatin1Char('0'));
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QString>> typed;   // field, text
        QString message;
    };
    // The largest a record keeps either way: 2E15 between them.
    const QString big = QStringLiteral("1E15");
    const Case cases[] = {
        {"End chg", {{"EndChgEdit", huge}},
         QStringLiteral("End chg: '%1' is out of range. Enter a number from -1E15 to 1E15.").arg(huge)},
        {"Start chg", {{"StartChgEdit", QLatin1Char('-') + huge}},
         // Past the 40 characters a message quotes.
         QStringLiteral("Start chg: '-%1\u2026' is out of range. Enter a number from -1E15 to 1E15.").arg(huge.left(39))},
        {"Start rate", {{"StartRateEdit", huge}},
         QStringLiteral("Start rate: '%1' is out of range. Enter a number from -1E15 to 1E15.").arg(huge)},
        {"End rate", {{"EndRateEdit", huge}},
         QStringLiteral("End rate: '%1' is out of range. Enter a number from -1E15 to 1E15.").arg(huge)},
        {"past what a record keeps", {{"StartRateEdit", QStringLiteral("1.0000001e15")}},
         QStringLiteral("Start rate: '1.0000001e15' is out of range. Enter a number from -1E15 to 1E15.")},
        // Each in range, but the length between them is not.
        {"length", {{"StartChgEdit", QLatin1Char('-') + big}, {"EndChgEdit", big}},
         QStringLiteral("Start chg, End chg, Start rate and End rate give chainages, lengths or rates out of range")},
    };
    const auto image = [this] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_FALSE(files::writeProject(store, buffer));
        return buffer.data();
    };
    const QByteArray before = image();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calendars::LearningCurve fresh;
        fresh.EndChainage = 100;
        LearningCurveOptions freshOptions;   // with the curve: nothing typed before
        TLearningCurveForm form(store, scripted.services(), fresh, freshOptions);
        form.show();
        for (const auto& [name, text] : c.typed) {
            QLineEdit* field = edit(form, name);
            field->selectAll();
            QTest::keyClicks(field, text);
            ASSERT_EQ(field->text(), text);
        }
        scripted.messages.expect(platform::Answer::Ok);
        calendartest::click(form, "BitBtn1");
        ASSERT_EQ(scripted.messages.shown().size(), 1u);
        EXPECT_EQ(scripted.messages.shown().back().text, c.message);
        EXPECT_EQ(image(), before);
        EXPECT_FALSE(form.changes().schedulePending);
        scripted.messages.clear();
    }
}

TEST_F(LearningCurveForm, DefaultPreviewDrawsBlueLinesFromTopLeftToBottomRight)
{
    curve.Solve(1, 0);
    curve.Generate(1);
    const QImage image = calendars::renderCurvePreview(curve, QSize(449, 250));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    const auto blueNear = [&](int x0, int y0) {
        for (int x = std::max(0, x0 - 3); x <= std::min(448, x0 + 3); ++x)
            for (int y = std::max(0, y0 - 3); y <= std::min(249, y0 + 3); ++y)
                if (image.pixelColor(x, y) == QColor(0, 0, 255))
                    return true;
        return false;
    };
    EXPECT_TRUE(blueNear(2, 2));                                      // day 0 at chainage 0
    EXPECT_TRUE(blueNear(447, 248));                                  // day 20 at chainage 100
    // Away from the diagonal the plot is white inside its frame.
    EXPECT_EQ(image.pixelColor(440, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 240), QColor(Qt::white));
}

} // namespace

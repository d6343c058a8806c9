#include "tests/app/AppFixture.h"
#include "tests/support/Keyboard.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <utility>
#include <vector>

namespace {

using LearningCurveCommand = AppFixture;

// The dialog is built for each command; its calculation method and
// direction still last from one showing to the next.
TEST_F(LearningCurveCommand, MethodAndDirectionLastBetweenShowings)
{
    const auto radio = [](QDialog& dialog, const char* name) {
        return dialog.findChild<QRadioButton*>(QString::fromLatin1(name));
    };
    std::vector<std::pair<bool, bool>> seen;   // steady, right to left, as each showing began
    bool endChgEnabled = true;
    onModal = [&](QDialog& dialog) {
        dialog.show();
        seen.emplace_back(radio(dialog, "SteadyRadio")->isChecked(), radio(dialog, "RightRadio")->isChecked());
        endChgEnabled = dialog.findChild<QLineEdit*>(QStringLiteral("EndChgEdit"))->isEnabled();
        if (seen.size() == 1) {
            for (const char* name : {"SteadyRadio", "RightRadio"})   // on the button's circle
                QTest::mouseClick(radio(dialog, name), Qt::LeftButton, {}, QPoint(6, radio(dialog, name)->height() / 2));
        }
        dialog.close();
        return static_cast<int>(QDialog::Rejected);
    };
    action("LearningCurveCreator1")->trigger();
    action("LearningCurveCreator1")->trigger();
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
    EXPECT_FALSE(endChgEnabled);                 // the steady method's end chainage is worked out
}

using EasterCommand = AppFixture;

// One calculator for the run: the year typed and its Easter Sunday are still
// in its fields at the next opening.
TEST_F(EasterCommand, FieldsKeepTheirTextBetweenOpenings)
{
    std::vector<std::pair<QString, QString>> seen;   // year, Easter Sunday, as each opening began
    QString computed;
    onModal = [&](QDialog& dialog) {
        dialog.show();
        auto* year = dialog.findChild<QLineEdit*>(QStringLiteral("YearEdit"));
        auto* sunday = dialog.findChild<QLineEdit*>(QStringLiteral("ESEdit"));
        seen.emplace_back(year->text(), sunday->text());
        if (seen.size() == 1) {
            year->setFocus();
            keyboard::typeOver(year, QStringLiteral("2027"));
            computed = sunday->text();
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
        return dialog.result();
    };
    action("EasterCalculator1")->trigger();
    action("EasterCalculator1")->trigger();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(computed.isEmpty());
    EXPECT_NE(computed, seen[0].second);
    EXPECT_EQ(seen[1], std::make_pair(QStringLiteral("2027"), computed));
}

} // namespace

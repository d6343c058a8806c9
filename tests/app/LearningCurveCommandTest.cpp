#include "tests/app/AppFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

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

} // namespace

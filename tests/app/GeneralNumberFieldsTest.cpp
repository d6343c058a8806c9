/*
 * Checks that number edits in several windows show store values in the general format of the
 * editors' tables and take the same text back when typed. Each case sets one store field, opens
 * its window by menu action, or uses the range tool bar when there is none, and reads the named
 * edit. Modal dialogs are read from inside the onModal callback and then rejected, so no case
 * stores anything. A zoom form left open by the action is read after the trigger returns.
 */
#include "tests/app/AppFixture.h"
#include "tests/support/Keyboard.h"

#include "app/TZoomForm.h"
#include "model/ProjectStore.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

namespace {

// A number each window shows from the store: in the general format of the
// editors' tables ("1E-6", "1E15", "0.00005"), never "1e-06", "1e+15" or
// "5e-05".
struct ShownNumber {
    const char* name;
    const char* action;   // the menu command that opens the window; none: the range tool bar
    // Object name of the QLineEdit read or typed into.
    const char* edit;
    // Sets the one field the edit shows before the window opens.
    std::function<void(model::ProjectStore&)> store;
    // The exact text the edit must show, which is also the text typed back.
    const char* text;
};

class GeneralNumberFields : public AppFixture, public ::testing::WithParamInterface<ShownNumber> {
protected:
    // What the edit shows once its window opened.
    QString shown(const ShownNumber& c)
    {
        const QString edit = QString::fromLatin1(c.edit);
        // The range tool bar lives on the main form, so its edits are refreshed from the store
        // before reading and no window is opened.
        if (!c.action) {
            form->SyncRangeControls();
            return form->findChild<QLineEdit*>(edit)->text();
        }
        // This placeholder stays when no window held the edit, so the comparison fails showing it
        // rather than an empty string.
        QString text = QStringLiteral("(not shown)");
        onModal = [&](QDialog& dialog) {
            if (auto* e = dialog.findChild<QLineEdit*>(edit))
                text = e->text();
            // Rejected, so opening the window to read it changes nothing in the store.
            return static_cast<int>(QDialog::Rejected);
        };
        action(c.action)->trigger();
        // When the action opened a zoom form instead of a modal dialog, its edit supplies the
        // text.
        if (TZoomForm* zoom = form->zoomForm())
            if (auto* e = zoom->findChild<QLineEdit*>(edit))
                text = e->text();
        return text;
    }
};

TEST_P(GeneralNumberFields, ShowTheGeneralFormat)
{
    GetParam().store(form->store());
    EXPECT_EQ(shown(GetParam()), QString::fromLatin1(GetParam().text));
}

// Each edit takes back, key by key, the text it shows: a planner who types
// over "1E15" what the window showed gets it, not "115".
TEST_P(GeneralNumberFields, TakeBackWhatTheyShow)
{
    const ShownNumber& c = GetParam();
    c.store(form->store());
    const QString text = QString::fromLatin1(c.text);
    const QString edit = QString::fromLatin1(c.edit);
    QString typed = QStringLiteral("(not typed)");
    // The ASSERTs return only from this lambda. A missing or disabled edit therefore leaves "(not
    // typed)", and the final EXPECT fails.
    const auto typeBack = [&](QLineEdit* e) {
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->isEnabled());
        e->setFocus();
        // Types the shown text key by key. An edit that drops the "E" of "1E15" would end with
        // "115".
        keyboard::typeOver(e, text);
        typed = e->text();
    };
    if (!c.action) {
        form->SyncRangeControls();
        typeBack(form->findChild<QLineEdit*>(edit));
    } else {
        onModal = [&](QDialog& dialog) {
            if (auto* e = dialog.findChild<QLineEdit*>(edit))
                typeBack(e);
            return static_cast<int>(QDialog::Rejected);
        };
        action(c.action)->trigger();
        if (TZoomForm* zoom = form->zoomForm())
            if (auto* e = zoom->findChild<QLineEdit*>(edit))
                typeBack(e);
    }
    EXPECT_EQ(typed, text);
}

// Shortens the cases below, which all set fields of the working layout.
model::ChartParams& layout(model::ProjectStore& p) { return p.WorkingLayout; }

// Large and small values: 1e15 must show as "1E15" and 2.5e-7 as "2.5E-7", while 5e-5 shows
// plainly as "0.00005".
INSTANTIATE_TEST_SUITE_P(Windows, GeneralNumberFields, ::testing::Values(
    ShownNumber{"RangeToolBar", nullptr, "EndChgEdit",
                [](model::ProjectStore& p) { layout(p).AutoRange = 0; layout(p).RangeChainageTo = 1e15; }, "1E15"},
    ShownNumber{"RangeWindow", "Range1", "CEdit1",
                [](model::ProjectStore& p) { layout(p).AutoRange = 0; layout(p).RangeChainageFrom = 1e-6; }, "1E-6"},
    ShownNumber{"TextBoxWidth", "TextBox1", "WidthEdit",
                [](model::ProjectStore& p) { layout(p).TextBoxWidth = 5e-5; }, "0.00005"},
    ShownNumber{"TextBoxHeight", "TextBox1", "HeightEdit",
                [](model::ProjectStore& p) { layout(p).TextBoxHeight = 2.5e-7; }, "2.5E-7"},
    ShownNumber{"DataDateChainage", "DataDate1", "DateChgEdit",
                [](model::ProjectStore& p) { layout(p).DataDateTextPosition = -1e15; }, "-1E15"},
    ShownNumber{"ProjectCriticalFloat", "Project1", "FloatEdit",
                [](model::ProjectStore& p) { p.Project.CriticalFloat = 1e-6; }, "1E-6"},
    ShownNumber{"ChartSetupAxisSpacing", "ChartSetup1", "C1SpaceEdit",
                [](model::ProjectStore& p) { layout(p).TopAxisSpacing = 1e15; }, "1E15"},
    ShownNumber{"PageSetupMargin", "PageSetup1", "LMarginEdit",
                [](model::ProjectStore& p) { layout(p).PageMarginLeft = 5e-5; }, "0.00005"},
    ShownNumber{"HeaderLegendWidth", "Headers1", "LegendEdit",
                [](model::ProjectStore& p) { layout(p).LegendWidth = 1e-6; }, "1E-6"}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed on the keyboard, stored, shown again the next time the window opens.
TEST_F(GeneralNumberFields, TextBoxChainageTypedComesBackInTheGeneralFormat)
{
    onModal = [](QDialog& dialog) {
        auto* chainage = dialog.findChild<QLineEdit*>(QStringLiteral("ChgEdit"));
        chainage->setFocus();
        // Typed in plain digits, then OK stores the value, so the next opening shows it in general
        // form.
        keyboard::typeOver(chainage, QStringLiteral("0.000001"));
        dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        return dialog.result();
    };
    action("TextBox1")->trigger();
    // The six-decimal text must read back as exactly 1e-6.
    EXPECT_EQ(form->store().WorkingLayout.TextBoxChainage, 1e-6);
    // Only the action and the edit name are used by shown, so the name, store step and expected
    // text are left empty.
    ShownNumber again{"", "TextBox1", "ChgEdit", {}, ""};
    EXPECT_EQ(shown(again), QStringLiteral("1E-6"));
}

} // namespace

// Every detail panel declared beside its table, in every window the main
// window's commands open: a value typed in a panel field and refused by the
// window's storing way out (OK, or a close answered "go back") gives one
// message and puts the keyboard back in that field, its text selected, so
// the correction typed at once replaces it and the next OK or close takes it
// without a second message.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "platform/PanelFields.h"
#include "platform/StringGrid.h"
#include "tests/support/Keyboard.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

namespace {

enum class Way { Ok, Close };

struct BackCase {
    const char* name;
    QString typed;   // what the columns the fields show refuse
    Way way;
    int least;       // fields refused at the least, in all the panels
};

// The declared fields a planner types in: shown, enabled line edits.
std::vector<QLineEdit*> panelFieldsOf(QWidget& window)
{
    std::vector<QLineEdit*> found;
    for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>())
        for (const auto& [col, field] : platform::PanelFields::declared(*grid))
            if (auto* edit = qobject_cast<QLineEdit*>(field);
                edit && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                found.push_back(edit);
    return found;
}

class PanelFieldsBack : public WindowWalk, public ::testing::WithParamInterface<BackCase> {
protected:
    void SetUp() override
    {
        WindowWalk::SetUp();
        // Two of every record, saved and opened as a planner's project, and
        // opened again after a command that began another (File > New).
        fillTwoOfEveryRecord(form->store());
        file = walkASavedProject(QStringLiteral("panels.LV8"));
    }

    // OK, else the window's close; a close's question is answered "go back".
    bool leave(QWidget& window) { return leaveGoingBack(window, GetParam().way == Way::Ok); }

    // One panel field of the window: the case's text typed in it, the
    // window left, and the correction typed at once where the keyboard is.
    void judge(QWidget& window, QLineEdit& field)
    {
        const std::string name = window.windowTitle().toStdString() + " " + field.objectName().toStdString();
        SCOPED_TRACE(name);
        const QString original = field.text();
        QTest::mouseClick(&field, Qt::LeftButton);
        keyboard::selectAll(&field);
        if (GetParam().typed.isEmpty())
            keyboard::chord(&field, Qt::Key_Backspace);
        else
            keyboard::type(&field, GetParam().typed);
        const std::size_t before = messages->shown().size();
        const QPointer<QWidget> alive(&window);
        if (!leave(window)) {
            // Taken (a text field), or the close meant Cancel: nothing to go back to.
            ++taken;
            return;
        }
        ++refused;
        EXPECT_EQ(messages->shown().size() - before, 1u);
        EXPECT_EQ(QApplication::focusWidget(), &field) << "the keyboard is not back in the field typed in";
        if (QApplication::focusWidget() == &field) {
            EXPECT_EQ(field.selectedText(), field.text()) << "the refused text is not selected for its correction";
            keyboard::type(&field, original.isEmpty() ? QStringLiteral("0") : original);
            const std::size_t corrected = messages->shown().size();
            EXPECT_FALSE(leave(window)) << "the correction typed in the field did not let the window go";
            EXPECT_EQ(messages->shown().size(), corrected)
                << (messages->shown().size() > corrected ? messages->shown().back().text.toStdString() : std::string());
        }
        if (alive && window.isVisible())
            if (auto* dialog = qobject_cast<QDialog*>(&window))
                dialog->reject();
    }

    QString file;
    int refused = 0;
    int taken = 0;
};

TEST_P(PanelFieldsBack, ARefusedValueGoesBackToTheFieldTypedIn)
{
    walkEachItem([](QWidget& window) { return panelFieldsOf(window).size(); },
                 [&](QWidget& window, std::size_t field) { judge(window, *panelFieldsOf(window)[field]); });
    // WBS, Planned, Actual Progress, both milestone windows, and by OK both
    // annotation windows (their close means Cancel).
    EXPECT_GE(refused, GetParam().least);
    std::printf("%d refused, %d taken\n", refused, taken);
}

INSTANTIATE_TEST_SUITE_P(DeclaredPanels, PanelFieldsBack,
                         ::testing::Values(BackCase{"ByOk", QStringLiteral("1x"), Way::Ok, 25},
                                           BackCase{"ByClose", QStringLiteral("1x"), Way::Close, 20},
                                           BackCase{"EmptiedByClose", QString(), Way::Close, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "tests/app/AppFixture.h"

#include <QAction>
#include <QWindow>

#include <set>
#include <string>

namespace {

bool onTop(const QWidget& w)
{
    return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w.windowHandle()
           && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

std::set<QWidget*> shownWindows()
{
    std::set<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            shown.insert(w);
    return shown;
}

class OpenedOnTop : public AppFixture {
protected:
    // The one window the command showed, or the one it raised again.
    QWidget* open(const char* command)
    {
        const std::set<QWidget*> before = shownWindows();
        action(command)->trigger();
        QApplication::processEvents();
        for (QWidget* w : shownWindows())
            if (!before.count(w))
                return w;
        QWidget* active = QApplication::activeWindow();
        return active != form ? active : nullptr;
    }
};

// A modeless window a command opens while an editor that stays on top is up
// (the planned editor, the print preview, free text) comes up in that
// editor's layer, above it, not active under it; one raised again by its
// command after the editor opened goes there too. The main window stays
// under them all, and once the editor closes the others are no longer kept
// above other programs.
TEST_F(OpenedOnTop, AWindowOpenedOverAnEditorThatStaysOnTopComesUpAboveIt)
{
    for (const char* editorCommand : {"Actuals1", "ActualText1", "PlannedText1"}) {
        SCOPED_TRACE(editorCommand);
        QWidget* raisedLater = open("FreeText1");
        ASSERT_NE(raisedLater, nullptr);
        EXPECT_FALSE(onTop(*raisedLater)) << "nothing stays on top yet";
        QWidget* editor = open(editorCommand);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(onTop(*editor));
        for (const char* command : {"Planned1", "PrintPreview1"}) {
            SCOPED_TRACE(command);
            QWidget* opened = open(command);
            ASSERT_NE(opened, nullptr);
            EXPECT_TRUE(onTop(*opened));
        }
        action("FreeText1")->trigger();
        QApplication::setActiveWindow(raisedLater);    // the window manager's answer to the command's request
        QApplication::processEvents();
        EXPECT_TRUE(onTop(*raisedLater));
        EXPECT_FALSE(onTop(*form));

        editor->close();
        QApplication::processEvents();
        for (QWidget* w : shownWindows())
            EXPECT_FALSE(onTop(*w)) << w->windowTitle().toStdString();
        for (QWidget* w : shownWindows())
            if (w != form)
                w->close();
        QApplication::processEvents();
        messages->clear();
    }
}

} // namespace

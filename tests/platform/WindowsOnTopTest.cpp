#include "platform/WindowsOnTop.h"

#include "platform/ColourDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// How the modal window looked while it showed: the hint as the widget and as
// its native window hold it (the window system reads the native one), its
// transient parent, and the one Qt gives it (its parent's window).
struct Seen {
    bool shown = false;
    bool widgetOnTop = false;
    bool nativeOnTop = false;
    QWindow* transientParent = nullptr;
    QWindow* parentWindow = nullptr;
};

bool onTop(const QWidget& w)
{
    return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// Runs `open`, which shows a modal window and waits for it; the window is
// looked at and cancelled as soon as it shows.
Seen whileShown(const std::function<void()>& open)
{
    Seen seen;
    QTimer::singleShot(0, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen.shown = true;
        seen.widgetOnTop = onTop(*modal);
        seen.nativeOnTop = modal->windowHandle() && modal->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        seen.transientParent = modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
        seen.parentWindow = modal->parentWidget() ? modal->parentWidget()->window()->windowHandle() : nullptr;
        QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
    });
    open();
    return seen;
}

struct ModalCase {
    const char* name;
    std::function<void(QWidget& main)> open;
};

const ModalCase kModals[] = {
    {"FormRunByExec", [](QWidget& main) { QDialog(&main).exec(); }},
    {"MessageBox",
     [](QWidget& main) {
         platform::QtMessageBoxes(&main).show({QStringLiteral("Saved"), {}, platform::Buttons::Ok, platform::Icon::None});
     }},
    {"FileDialog", [](QWidget& main) { (void)platform::QtFileDialogs(&main).askSave({}); }},
    {"ColourDialog", [](QWidget& main) { (void)platform::QtColourDialogs(&main).askColour(0x0000FF); }},
    {"FontDialog", [](QWidget& main) { (void)platform::QtFontDialogs(&main).askFont({}); }},
    {"PrintDialog",
     [](QWidget& main) { (void)platform::QtPrinter(&main, platform::QtPrinter::Target::PdfFile).askPrint(); }},
    {"PageSetupDialog",
     [](QWidget& main) { (void)platform::QtPrinter(&main, platform::QtPrinter::Target::PdfFile).askSetup(); }},
};

class ModalsOnTop : public ::testing::TestWithParam<ModalCase> {
protected:
    void SetUp() override
    {
        main.show();
        editor.setWindowFlag(Qt::WindowStaysOnTopHint);
    }

    QWidget main;               // owns the dialogs, as the main window does
    QDialog editor{&main};      // a modeless editor kept above the main window
};

// Every kind of modal window opens above a window that stays on top, from
// the main window's services, and is transient for none of the windows it
// blocks: the window manager then keeps it above all of the program's
// windows (the group), not only above its parent. With no such window it
// opens as it always did.
TEST_P(ModalsOnTop, OpenAboveAWindowThatStaysOnTop)
{
    for (const bool editorShown : {true, false, true}) {
        SCOPED_TRACE(editorShown ? "the editor shows" : "no editor");
        editor.setVisible(editorShown);
        QApplication::processEvents();
        const Seen seen = whileShown([this] { GetParam().open(main); });
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.widgetOnTop, editorShown);
        EXPECT_EQ(seen.nativeOnTop, editorShown);
        ASSERT_NE(seen.parentWindow, nullptr);
        EXPECT_EQ(seen.transientParent, editorShown ? nullptr : seen.parentWindow);
    }
}

INSTANTIATE_TEST_SUITE_P(Platform, ModalsOnTop, ::testing::ValuesIn(kModals),
                         [](const auto& info) { return std::string(info.param.name); });

// The main window with a modeless editor kept above it, showing.
class ModalsOnTopHint : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.show();
        editor.setWindowFlag(Qt::WindowStaysOnTopHint);
        editor.show();
        QApplication::processEvents();
    }

    QWidget main;
    QDialog editor{&main};
};

QWindow* transientParent(const QWidget& w)
{
    return w.windowHandle() ? w.windowHandle()->transientParent() : nullptr;
}

// The hint and the transient parent are lent for one showing: the same
// dialog shown again after the editor closed opens as it always did. A
// window's own hint is never taken.
TEST_F(ModalsOnTopHint, LentForOneShowingOnly)
{
    QDialog form(&main);
    const Seen first = whileShown([&] { form.exec(); });
    EXPECT_TRUE(first.widgetOnTop);
    EXPECT_EQ(first.transientParent, nullptr);
    EXPECT_FALSE(onTop(form)) << "kept after it closed";
    EXPECT_EQ(transientParent(form), main.windowHandle()) << "not given back";
    editor.hide();
    const Seen again = whileShown([&] { form.exec(); });
    EXPECT_FALSE(again.widgetOnTop);
    EXPECT_FALSE(again.nativeOnTop);
    EXPECT_EQ(again.transientParent, main.windowHandle());

    editor.show();
    QDialog own(&main);
    own.setWindowFlag(Qt::WindowStaysOnTopHint);
    const Seen ownSeen = whileShown([&] { own.exec(); });
    EXPECT_TRUE(onTop(own)) << "its own hint was taken";
    EXPECT_EQ(ownSeen.transientParent, nullptr) << "a click on the editor would raise it over this one";
    EXPECT_EQ(transientParent(own), main.windowHandle());

}

// A modal window opened over a modal window that was lent the hint (a colour
// chosen in a form opened over the editor) goes above that one too, and is
// transient for it whichever window owns it (the services' dialogs belong to
// the main window), so that the window manager keeps it above the form.
TEST_F(ModalsOnTopHint, ANestedModalGoesAboveTheOneBelow)
{
    for (const bool ownedByForm : {true, false}) {
        SCOPED_TRACE(ownedByForm ? "owned by the form" : "owned by the main window");
        editor.show();
        QApplication::processEvents();
        QDialog form(&main);
        Seen nested;
        QTimer::singleShot(0, [&] {
            editor.hide();      // nothing else stays on top now but the form
            nested = whileShown([&] { QDialog(ownedByForm ? static_cast<QWidget*>(&form) : &main).exec(); });
            form.reject();
        });
        form.exec();
        ASSERT_TRUE(nested.shown);
        EXPECT_TRUE(nested.widgetOnTop);
        EXPECT_EQ(nested.transientParent, form.windowHandle());
    }
}

// A window-modal window blocks the windows under the top of its chain of
// transient parents (Qt follows that chain): with none it would block
// nothing. It becomes transient for a window that stays on top under the
// same top, and keeps its own when the only such window is elsewhere.
TEST_F(ModalsOnTopHint, AWindowModalOneStaysUnderItsTop)
{
    const auto openWindowModal = [this] {
        QDialog form(&main);
        form.setWindowModality(Qt::WindowModal);
        return whileShown([&] {
            QEventLoop loop;
            QObject::connect(&form, &QDialog::finished, &loop, &QEventLoop::quit);
            form.open();
            loop.exec();
        });
    };
    const Seen underMain = openWindowModal();
    ASSERT_TRUE(underMain.shown);
    EXPECT_TRUE(underMain.widgetOnTop);
    EXPECT_EQ(underMain.transientParent, editor.windowHandle());

    editor.hide();
    QWidget elsewhere;      // a window of its own, not under the main window
    elsewhere.setWindowFlag(Qt::WindowStaysOnTopHint);
    elsewhere.show();
    QApplication::processEvents();
    const Seen apart = openWindowModal();
    EXPECT_TRUE(apart.widgetOnTop);
    EXPECT_EQ(apart.transientParent, main.windowHandle());
}

bool nativeOnTop(const QWidget& w)
{
    return w.windowHandle() && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// A modeless window opened by a command over a window that stays on top (a
// table editor, the print preview) goes into its layer as it shows, and one
// opened before goes there as a command (or a click) makes it the active
// window: it comes up above, never active under it. The main window, which
// those float over, never does. Once no window stays on top by its own hint,
// the others give it back: they are not kept above other programs.
TEST_F(ModalsOnTopHint, AModelessWindowComesUpAboveTheOnesThatStayOnTop)
{
    QDialog before(&main);      // opened before the editor
    editor.hide();
    before.show();
    QApplication::processEvents();
    EXPECT_FALSE(onTop(before)) << "nothing stays on top yet";
    editor.show();
    QApplication::processEvents();

    QDialog opened(&main);
    opened.show();
    QApplication::processEvents();
    EXPECT_TRUE(onTop(opened));
    EXPECT_TRUE(nativeOnTop(opened)) << "the window system reads the native window's flags";

    EXPECT_FALSE(onTop(before));
    QApplication::setActiveWindow(&before);
    QApplication::processEvents();
    EXPECT_TRUE(onTop(before)) << "raised by a command, it stayed under the editor";
    EXPECT_TRUE(nativeOnTop(before));

    QApplication::setActiveWindow(&main);
    QApplication::processEvents();
    EXPECT_FALSE(onTop(main));

    opened.hide();
    EXPECT_FALSE(onTop(opened)) << "kept after it closed";
    opened.show();
    QApplication::processEvents();
    EXPECT_TRUE(onTop(opened));

    editor.hide();
    EXPECT_FALSE(onTop(opened));
    EXPECT_FALSE(onTop(before));
    EXPECT_FALSE(nativeOnTop(opened));
    EXPECT_TRUE(opened.isVisible());
    EXPECT_TRUE(onTop(editor)) << "its own hint was taken";
}

} // namespace

#include "platform/ModalsOnTop.h"

#include "platform/ColourDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// How the modal window looked while it showed: the hint as the widget and as
// its native window hold it (the window system reads the native one).
struct Seen {
    bool shown = false;
    bool widgetOnTop = false;
    bool nativeOnTop = false;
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
// the main window's services; with no such window it opens as it always did.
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

// The hint is lent for one showing: the same dialog shown again after the
// editor closed opens as it always did. A window's own hint is never taken,
// and a window that is not modal is left alone.
TEST_F(ModalsOnTopHint, LentForOneShowingOnly)
{
    QDialog form(&main);
    EXPECT_TRUE(whileShown([&] { form.exec(); }).widgetOnTop);
    EXPECT_FALSE(onTop(form)) << "kept after it closed";
    editor.hide();
    const Seen again = whileShown([&] { form.exec(); });
    EXPECT_FALSE(again.widgetOnTop);
    EXPECT_FALSE(again.nativeOnTop);

    editor.show();
    QDialog own(&main);
    own.setWindowFlag(Qt::WindowStaysOnTopHint);
    whileShown([&] { own.exec(); });
    EXPECT_TRUE(onTop(own)) << "its own hint was taken";

    QDialog modeless(&main);
    modeless.show();
    QApplication::processEvents();
    EXPECT_FALSE(onTop(modeless));
}

// A modal window opened from a modal window that was lent the hint (a colour
// chosen in a form opened over the editor) goes above that one too.
TEST_F(ModalsOnTopHint, ANestedModalGoesAboveTheOneBelow)
{
    QDialog form(&main);
    Seen nested;
    QTimer::singleShot(0, [&] {
        editor.hide();      // nothing else stays on top now but the form
        nested = whileShown([&] { QDialog(&form).exec(); });
        form.reject();
    });
    form.exec();
    ASSERT_TRUE(nested.shown);
    EXPECT_TRUE(nested.widgetOnTop);
}

} // namespace

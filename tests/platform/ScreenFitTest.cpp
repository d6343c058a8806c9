/*
 * Checks that fitting a window to the primary screen's available area keeps the whole framed
 * window on the screen and keeps dialog buttons fully visible. It also checks that content is
 * wrapped in a scroll area only when the window is larger than the screen. Each parameterised case
 * builds a dialog from a stretching content widget and an OK/Cancel row, shows it mostly off the
 * screen, fits it and measures the result. The other tests cover a main window fitted twice, the
 * application-wide filter that fits windows on show, and choosing the form font face from letter
 * widths.
 */
#include "platform/FormFont.h"
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The offscreen platform's screen (1366 x 768, as the test programs give it).
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

bool wholeOnWindow(const QWidget& w)
{
    // A widget counts as whole only if it is shown and its visible region covers its own rect, so
    // a button clipped by the screen edge or by a scroll viewport fails.
    return w.isVisible() && w.visibleRegion().boundingRect() == w.rect();
}

// A dialog of a given design: content of a least size, its OK and Cancel
// row before or after it.
struct DialogCase {
    const char* name;
    QSize contentMinimum;
    bool buttonsFirst;
    bool fixedSize;
    bool scrolls;                                    // expected
};

class FitDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(FitDialog, FrameOnTheScreenButtonsShownContentScrollsOnlyWhenTooLarge)
{
    const DialogCase& c = GetParam();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* content = new QWidget;
    content->setMinimumSize(c.contentMinimum);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    row->addWidget(ok);
    row->addWidget(cancel);
    if (c.buttonsFirst)
        layout->addLayout(row);
    layout->addWidget(content, 1);
    if (!c.buttonsFirst)
        layout->addLayout(row);
    if (c.fixedSize)
        dialog.setFixedSize(dialog.sizeHint().expandedTo(dialog.minimumSizeHint()));
    // The size is taken before fitting; cases that need no scrolling must end at exactly this
    // size.
    const QSize design = dialog.sizeHint().expandedTo(dialog.minimumSizeHint());
    // The top-left corner lands 100 px from the bottom-right corner, so fitting has to move the
    // window back onto the screen.
    dialog.move(available().right() - 100, available().bottom() - 100);   // mostly off the screen
    dialog.show();
    platform::fitToScreen(dialog);
    // Lets queued show and geometry events run before anything is measured.
    QApplication::processEvents();

    const QMargins frame = platform::expectedFrame(dialog);
    // The expected frame margins are added to the client size, so the title bar and borders must
    // also lie inside the available area.
    EXPECT_TRUE(available().contains(QRect(dialog.pos(), dialog.size().grownBy(frame))));
    EXPECT_TRUE(wholeOnWindow(*ok));
    EXPECT_TRUE(wholeOnWindow(*cancel));
    const bool inScrollArea = dialog.findChild<QScrollArea*>() != nullptr;
    EXPECT_EQ(inScrollArea, c.scrolls);
    if (!c.scrolls) {
        EXPECT_EQ(dialog.size(), design);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScreenFit, FitDialog,
    ::testing::Values(DialogCase{"SmallKeepsItsSize", {300, 200}, false, false, false},
                      DialogCase{"TooTallButtonsAfter", {300, 900}, false, false, true},
                      DialogCase{"TooWideButtonsFirst", {1500, 200}, true, false, true},
                      DialogCase{"FixedSizeTooLarge", {1000, 800}, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A main window's central widget scrolls; fitting twice wraps once.
TEST(ScreenFit, MainWindowCentralWidgetScrollsOnce)
{
    QMainWindow window;
    auto* central = new QWidget;
    central->setMinimumSize(1500, 900);
    window.setCentralWidget(central);
    window.show();
    platform::fitToScreen(window);
    // A second fit must not wrap the existing scroll area again; the checks below find the
    // original central widget directly inside it.
    platform::fitToScreen(window);
    auto* area = qobject_cast<QScrollArea*>(window.centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->widget(), central);
    // Bounding to the available size changes nothing only if neither the width nor the height
    // exceeds the screen.
    EXPECT_EQ(window.size().boundedTo(available().size()), window.size());
}

// The filter fits windows as they are shown, once installed however often.
TEST(ScreenFit, InstalledFilterFitsWindowsOnShow)
{
    platform::installScreenFit(*qApp);
    // Installing twice must still leave a single filter.
    platform::installScreenFit(*qApp);
    QWidget window;
    window.resize(available().size() + QSize(300, 300));
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(available().contains(window.frameGeometry()));
    // Also checks the client height plus the top frame, not only the frame rectangle.
    EXPECT_LE(window.height() + platform::expectedFrame(window).top(), available().height());
    // The other tests of this program run without it.
    delete qApp->findChild<QObject*>(QStringLiteral("lvScreenFit"), Qt::FindDirectChildrenOnly);
}

// The stand-in face: nearest Tahoma in average letter width.
TEST(FormFace, NearestTahomaByLetterWidth)
{
    using platform::FaceWidths;
    // An empty list of faces gives an empty name.
    EXPECT_EQ(platform::nearestFace({}), QString());
    EXPECT_EQ(platform::nearestFace({{QStringLiteral("Wide"), 6.8, 7.0},
                                     {QStringLiteral("Near"), 6.1, 6.3},
                                     {QStringLiteral("Narrow"), 5.2, 5.0}}),
              QStringLiteral("Near"));
    EXPECT_EQ(platform::nearestFace({{QStringLiteral("Under"), 5.21, 5.0}, {QStringLiteral("Over"), 6.21, 6.3}}),
              QStringLiteral("Under"));
    // With the packages of scripts/deps.sh installed, the condensed DejaVu face.
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Condensed"))) {
        // Checked only where this family is installed, since the choice depends on the fonts
        // present.
        EXPECT_EQ(platform::formFace(), QStringLiteral("DejaVu Sans Condensed"));
    }
    // Whatever fonts are installed, some face name is always returned.
    EXPECT_FALSE(platform::formFace().isEmpty());
}

} // namespace

#include "platform/WindowRules.h"

#include "platform/ColourSwatch.h"
#include "tests/fakes/ScriptedColourDialogs.h"
#include "tests/support/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A dialog as the program's windows have them: a field, a command button,
// the colour swatch, a check box and a button box.
struct Window : QDialog {
    explicit Window(platform::ColourDialogs& colours)
    {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        remove = new QPushButton(QStringLiteral("Delete"), this);
        QObject::connect(remove, &QPushButton::clicked, this, [this] { ++removed; });
        swatch = new platform::ColourSwatch(colours, this);
        swatch->setMinimumSize(30, 20);
        check = new QCheckBox(QStringLiteral("Apply filter"), this);
        box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        for (QWidget* w : std::initializer_list<QWidget*>{field, remove, swatch, check, box})
            layout->addWidget(w);
    }

    QLineEdit* field;
    QPushButton* remove;
    platform::ColourSwatch* swatch;
    QCheckBox* check;
    QDialogButtonBox* box;
    int removed = 0;
};

struct WindowRules : ::testing::Test {
    void SetUp() override
    {
        // A second call, as the program's own application makes, changes nothing.
        platform::applyWindowRules(*qApp);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.field->setFocus();
    }

    platform::ScriptedColourDialogs colours;
    Window window{colours};
};

// A click runs the button's command and leaves the keyboard where it was:
// the text typed next goes on into the field, and its spaces press nothing.
TEST_F(WindowRules, AClickLeavesTheKeyboardInTheField)
{
    QTest::mouseClick(window.remove, Qt::LeftButton);
    EXPECT_EQ(window.removed, 1);
    EXPECT_EQ(QApplication::focusWidget(), window.field);
    keyboard::type(window.field, QStringLiteral("Mobilise the site"));
    EXPECT_EQ(window.removed, 1);
    EXPECT_EQ(window.field->text(), QStringLiteral("Mobilise the site"));

    // The swatch's dialog opens once: the space after it is typed.
    colours.expectCancel();
    colours.onUnexpected = [](platform::Colour) { ADD_FAILURE() << "the colour dialog opened again"; };
    QTest::mouseClick(window.swatch, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window.field);
    keyboard::type(window.field, QStringLiteral(" "));
    EXPECT_EQ(colours.shown().size(), 1u);
    EXPECT_EQ(window.field->text(), QStringLiteral("Mobilise the site "));

    for (QAbstractButton* b : window.box->buttons())
        EXPECT_FALSE(b->focusPolicy() & Qt::ClickFocus) << b->text().toStdString();
}

// Tab still reaches each button, and Space or Enter on a button reached so
// presses it.
TEST_F(WindowRules, TabReachesEachButtonAndItsKeysPressIt)
{
    keyboard::tab(window.field);
    ASSERT_EQ(QApplication::focusWidget(), window.remove);
    keyboard::type(window.remove, QStringLiteral(" "));
    EXPECT_EQ(window.removed, 1);
    keyboard::returnKey(window.remove);
    EXPECT_EQ(window.removed, 2);
    keyboard::tab(window.remove);
    EXPECT_EQ(QApplication::focusWidget(), window.swatch);
    // Only buttons: a check box is still ticked and focused by its click.
    QTest::mouseClick(window.check, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), window.check);
}

// Enter on a button that Tab reached presses that button, once, and not
// the dialog's default button: also a button whose form turned its
// automatic default off, which passed Enter up to nothing.
TEST_F(WindowRules, EnterPressesTheButtonTabReachedOnce)
{
    QPushButton* ok = window.box->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    int accepted = 0;
    QObject::connect(&window, &QDialog::accepted, [&accepted] { ++accepted; });
    for (const bool autoDefault : {true, false}) {
        SCOPED_TRACE(autoDefault ? "automatic default" : "no automatic default");
        window.remove->setAutoDefault(autoDefault);
        window.removed = 0;
        window.field->setFocus();
        keyboard::tab(window.field);
        ASSERT_EQ(QApplication::focusWidget(), window.remove);
        keyboard::returnKey(window.remove);
        EXPECT_EQ(window.removed, 1);
        keyboard::keypadEnter(window.remove);
        EXPECT_EQ(window.removed, 2);
        EXPECT_EQ(accepted, 0);
        EXPECT_TRUE(window.isVisible());
    }
}

// The keyboard left on a pick-only list: a space opens nothing, so what is
// typed after it does not go into an open list; its own keys still open it.
// A list that takes typing takes the space as text.
TEST_F(WindowRules, ASpaceOpensNoPickList)
{
    QComboBox pick(&window);
    pick.addItems({QStringLiteral("Flt 1"), QStringLiteral("Flt 2")});
    QComboBox typed(&window);
    typed.setEditable(true);
    window.layout()->addWidget(&pick);
    window.layout()->addWidget(&typed);
    pick.show();
    typed.show();
    pick.setFocus();
    keyboard::type(&pick, QStringLiteral(" "));
    EXPECT_FALSE(pick.view()->isVisible());
    keyboard::chord(&pick, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(pick.view()->isVisible());
    pick.hidePopup();
    typed.setFocus();
    keyboard::type(&typed, QStringLiteral("a b"));
    EXPECT_EQ(typed.currentText(), QStringLiteral("a b"));
}

// A message box's buttons, made after the rules, follow them too.
TEST_F(WindowRules, MessageBoxButtonsTakeNoKeyboardByAClick)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Warning"), QStringLiteral("Delete?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.ensurePolished();
    for (QAbstractButton* b : box.buttons()) {
        b->ensurePolished();
        EXPECT_FALSE(b->focusPolicy() & Qt::ClickFocus) << b->text().toStdString();
        EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus) << b->text().toStdString();
    }
}

} // namespace

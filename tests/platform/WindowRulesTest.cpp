#include "platform/WindowRules.h"

#include "platform/ColourSwatch.h"
#include "platform/KeyboardInData.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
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
    // A check box is ticked by its click, and the keyboard stays where Tab put it.
    QTest::mouseClick(window.check, Qt::LeftButton, {}, QPoint(6, window.check->height() / 2));
    EXPECT_TRUE(window.check->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), window.swatch);
    keyboard::tab(window.swatch);
    ASSERT_EQ(QApplication::focusWidget(), window.check);
    keyboard::type(window.check, QStringLiteral(" "));
    EXPECT_FALSE(window.check->isChecked());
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

// Where the keyboard sits when a window opens: in its data, whatever comes
// first in its Tab order or is made its default button; a window of buttons
// alone keeps it on its button.
TEST(KeyboardInData, AWindowOpensWithTheKeyboardInItsData)
{
    platform::applyWindowRules(*qApp);
    enum class First { ToolButton, CheckBox, Radio, TabBar, DefaultOk };
    struct Case {
        const char* name;
        First first;
        bool field;
        bool table;
    };
    const Case cases[] = {
        {"a tool button first", First::ToolButton, true, false},
        {"a check box first", First::CheckBox, true, false},
        {"a radio button first", First::Radio, true, false},
        {"a tab bar first", First::TabBar, true, false},
        {"OK the default button", First::DefaultOk, true, false},
        {"a table after a field", First::ToolButton, true, true},
        {"buttons alone", First::DefaultOk, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        QWidget* first = nullptr;
        switch (c.first) {
        case First::ToolButton: first = new QToolButton(&dialog); break;
        case First::CheckBox: first = new QCheckBox(QStringLiteral("Auto"), &dialog); break;
        case First::Radio: first = new QRadioButton(QStringLiteral("As in tables"), &dialog); break;
        case First::TabBar: {
            auto* bar = new QTabBar(&dialog);
            bar->addTab(QStringLiteral("Shapes"));
            bar->addTab(QStringLiteral("Format"));
            first = bar;
            break;
        }
        case First::DefaultOk: break;
        }
        if (first)
            layout->addWidget(first);
        QLineEdit* field = c.field ? new QLineEdit(&dialog) : nullptr;
        QTableView* table = c.table ? new QTableView(&dialog) : nullptr;
        for (QWidget* w : std::initializer_list<QWidget*>{field, table})
            if (w)
                layout->addWidget(w);
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        layout->addWidget(box);
        box->button(QDialogButtonBox::Ok)->setDefault(true);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QWidget* expected = table ? static_cast<QWidget*>(table) : field;
        if (!expected)
            expected = box->button(QDialogButtonBox::Ok);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(platform::dataOf(dialog), table ? static_cast<QWidget*>(table) : field);
    }
}

// After a command the keyboard is where it was before: a dialog that closes
// gives it back to the field, not to the check box first in the window. Tab
// still puts it on any control, and a space there acts.
TEST(KeyboardInData, AfterACommandTheKeyboardIsWhereItWas)
{
    platform::applyWindowRules(*qApp);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* check = new QCheckBox(QStringLiteral("Auto range"), &window);
    auto* field = new QLineEdit(&window);
    auto* add = new QPushButton(QStringLiteral("Add"), &window);
    auto* table = new QTableView(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{check, field, add, table})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), table);
    field->setFocus();

    QDialog dialog(&window);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.hide();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), field);

    keyboard::backtab(field);
    ASSERT_EQ(QApplication::focusWidget(), check);
    keyboard::type(check, QStringLiteral(" "));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), check);
}

// A key with Alt is a command or nothing, in every kind of field: Alt+F in a
// dialog whose window's menu bar cannot take it types no 'f', a button's
// letter still presses it, and Ctrl+Alt (some keyboards' third level) types.
TEST_F(WindowRules, AKeyWithAltTypesNothing)
{
    window.remove->setText(QStringLiteral("&Delete"));
    auto* plain = new QPlainTextEdit(&window);
    auto* rich = new QTextEdit(&window);
    auto* spin = new QSpinBox(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    for (QWidget* field : std::initializer_list<QWidget*>{window.field, plain, rich, spin, combo}) {
        window.layout()->addWidget(field);
        field->show();
        field->setFocus();
        QWidget* typedInto = combo == field ? combo->lineEdit() : field;
        const auto text = [&] {
            if (auto* e = qobject_cast<QLineEdit*>(typedInto))
                return e->text();
            if (auto* e = qobject_cast<QPlainTextEdit*>(typedInto))
                return e->toPlainText();
            if (auto* e = qobject_cast<QTextEdit*>(typedInto))
                return e->toPlainText();
            return static_cast<QSpinBox*>(typedInto)->text();
        };
        const QString before = text();
        // Through the window, as the system sends keys: shortcuts are tried first.
        QWindow* system = window.windowHandle();
        QTest::keyClick(system, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(system, Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(system, Qt::Key_7, Qt::AltModifier);
        EXPECT_EQ(text(), before) << field->metaObject()->className();

        const int removed = window.removed;
        QTest::keyClick(system, Qt::Key_D, Qt::AltModifier);
        // A letter clicks its button as a press does, a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.removed == removed + 1; }, 2000))
            << "the button's letter presses it";
        EXPECT_EQ(text(), before) << field->metaObject()->className();

        QKeyEvent thirdLevel(QEvent::KeyPress, Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
        QApplication::sendEvent(typedInto, &thirdLevel);
        if (field != spin) {   // a number field takes no '@' anyway
            EXPECT_EQ(text(), before + QStringLiteral("@")) << field->metaObject()->className();
        }
    }
}

} // namespace

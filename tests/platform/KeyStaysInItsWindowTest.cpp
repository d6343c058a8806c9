#include "platform/KeyStaysInItsWindow.h"

#include "platform/MessageBoxes.h"
#include "tests/platform/KeyAnsweredBoxes.h"
#include "tests/support/Keyboard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window whose field notes every key event that reaches it, as "press
// Escape", "repeat Escape", "release Escape".
class Window : public QWidget {
public:
    Window()
    {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        list = new QComboBox(this);
        list->addItems({QStringLiteral("one"), QStringLiteral("two")});
        layout->addWidget(field);
        layout->addWidget(list);
        field->installEventFilter(this);
        list->installEventFilter(this);
    }

    void open()
    {
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
        field->setFocus();
        keys.clear();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const char* what = event->type() == QEvent::KeyRelease ? "release"
                               : key->isAutoRepeat()                ? "repeat"
                                                                    : "press";
            keys.push_back(std::string(what) + " " + QKeySequence(key->key()).toString().toStdString());
            if (onKey)
                onKey(*key);
        }
        return false;
    }

    QLineEdit* field;
    QComboBox* list;
    std::vector<std::string> keys;
    std::function<void(const QKeyEvent&)> onKey;
};

// A key held down: its repeats, each a release and a press marked as such.
void repeat(QWidget* widget, const keyboard::AnsweringKey& key, int times)
{
    for (int i = 0; i < times; ++i) {
        for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent event(type, key.key, key.modifiers, QString::fromLatin1(key.text), true);
            QApplication::sendEvent(keyboard::receiver(widget), &event);
        }
    }
}

// A box answered by a key: its release, and its repeats while it is held,
// come after the box has gone and reach nobody; the next key reaches the
// window whole.
TEST(KeyStaysInItsWindow, TheKeyThatClosedABoxGoesNoFurther)
{
    for (const keyboard::AnsweringKey& key : keyboard::kAnsweringKeys) {
        SCOPED_TRACE(key.name);
        Window window;
        window.open();
        keyboard::KeyAnsweredBoxes boxes(key, &window);
        boxes.show({QStringLiteral("'1x' is not a valid integer value"), {}, platform::Buttons::Ok,
                    platform::Icon::Error});
        ASSERT_EQ(QApplication::focusWidget(), window.field);
        if (boxes.holding())
            repeat(&window, key, 2);
        boxes.releaseKeys(&window);
        EXPECT_EQ(window.keys, std::vector<std::string>{});
        keyboard::chord(&window, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        EXPECT_EQ(window.keys, (std::vector<std::string>{"press Esc", "release Esc"}));
    }
}

// A box opened by a key is not answered by that key's repeats while it is
// held down, nor by its release: only by a key pressed in the box.
TEST(KeyStaysInItsWindow, ABoxOpenedByAKeyHeldDownWaitsForAKeyOfItsOwn)
{
    const keyboard::AnsweringKey& enter = keyboard::kAnsweringKeys[1];
    Window window;
    window.open();
    platform::QtMessageBoxes boxes(&window);
    bool openAfterRepeats = false;
    window.onKey = [&](const QKeyEvent& key) {
        if (key.type() != QEvent::KeyPress || key.isAutoRepeat())
            return;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            box->activateWindow();   // as the window manager does
            if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }))
                return;
            repeat(box, enter, 3);
            keyboard::send(box, false, enter.key, enter.modifiers, QStringLiteral("\r"));
            openAfterRepeats = box->isVisible();
            keyboard::returnKey(box);
        });
        boxes.message(QStringLiteral("Saved"));
    };
    keyboard::send(window.field, true, enter.key, enter.modifiers, QStringLiteral("\r"));
    EXPECT_TRUE(openAfterRepeats);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window.keys, std::vector<std::string>{"press Return"});
}

// A popup belongs to the window it opened from: Escape closing a list's
// popup is released in the list.
TEST(KeyStaysInItsWindow, APopupBelongsToItsWindow)
{
    Window window;
    window.open();
    window.list->setFocus();
    window.list->showPopup();
    QAbstractItemView* popup = window.list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    keyboard::send(popup, true, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    ASSERT_FALSE(popup->window()->isVisible());
    keyboard::send(&window, false, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(window.keys, std::vector<std::string>{"release Esc"});
}

} // namespace

// A text a field proposes as its window opens (a new baseline's name, a
// calendar's, a value shown to be changed) is typed over, never appended to:
// in every window the menus open, and in every dialog their buttons open,
// a text typed at once is what the field with the keyboard holds.

#include "tests/app/WindowWalk.h"

#include "tests/support/Keyboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

class ProposedTextWalk : public WindowWalk, public ::testing::WithParamInterface<std::string> {
protected:
    // The field the keyboard is in when it edits one line of text.
    static QLineEdit* lineOf(QWidget* focus)
    {
        if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable())
            return combo->lineEdit();
        auto* edit = qobject_cast<QLineEdit*>(focus);
        return edit && !edit->isReadOnly() ? edit : nullptr;
    }

    // Typed at once into the window just opened; false when the window has
    // no field with a proposed text where the keyboard is.
    void typeAtOpening(QWidget& window, int depth)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window, 300))
            return;
        QWidget* focus = QApplication::focusWidget();
        QLineEdit* edit = focus && focus->window() == &window ? lineOf(focus) : nullptr;
        if (!edit || edit->text().isEmpty())
            return;
        const std::string where = command.toStdString() + " / \"" + window.windowTitle().toStdString() + "\" "
                                  + edit->objectName().toStdString() + " (depth " + std::to_string(depth) + ")";
        const QString proposed = edit->text();
        const std::size_t boxes = messages->shown().size();
        const QString typed = QStringLiteral("BL 7");
        keyboard::type(focus, typed);
        QApplication::processEvents();
        ++typings;
        if (messages->shown().size() != boxes)
            return;   // the field refuses a key of it: its own walk judges that
        const QString expected = typed.left(edit->maxLength());
        if (edit->text() != expected)
            faults.push_back(where + " proposed \"" + proposed.toStdString() + "\"; \"" + typed.toStdString()
                             + "\" typed at opening gives \"" + edit->text().toStdString() + "\"");
    }

    std::vector<std::string> faults;
    int typings = 0;
};

// Each window the command opens, typed into at once; opened again, its
// buttons clicked, and each dialog they open typed into at once.
TEST_P(ProposedTextWalk, ATextTypedAtOpeningReplacesTheProposal)
{
    std::set<QString> typedInto;
    walkCommand(GetParam(), [&](QWidget& window, int depth) {
        const QString key = command + QLatin1Char('/') + window.windowTitle() + QString::number(depth);
        if (depth > 1) {
            if (typedInto.insert(key).second)
                typeAtOpening(window, depth);
            return false;
        }
        if (typedInto.insert(key).second) {
            typeAtOpening(window, depth);
            return true;   // afresh for the buttons
        }
        clickEachButton(window);
        return false;
    });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::cout << typings << " proposed texts typed over\n";
}

INSTANTIATE_TEST_SUITE_P(EachCommand, ProposedTextWalk, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

} // namespace

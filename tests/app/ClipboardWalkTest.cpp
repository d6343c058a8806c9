// Every table the main window's commands open with a Copy and a Paste button:
// its own Copy pasted back, and the window left by its storing way out, gives
// the whole store back as it was, with no message, in each locale.
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/app/WindowWalk.h"

#include "model/NumberFormat.h"

#include <QAbstractButton>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <map>
#include <set>
#include <string>

namespace {

// The window's own Copy and Paste buttons, named by their hints.
std::pair<QAbstractButton*, QAbstractButton*> clipboardButtons(QWidget& window)
{
    QAbstractButton* copy = nullptr;
    QAbstractButton* paste = nullptr;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString hint = b->toolTip();
        if (b->window() != &window || !b->isVisible() || !b->isEnabled()
            || !hint.contains(QLatin1String("clipboard"), Qt::CaseInsensitive))
            continue;
        if (hint.startsWith(QLatin1String("Copy")))
            copy = b;
        else if (hint.startsWith(QLatin1String("Paste")))
            paste = b;
    }
    return {copy, paste};
}

class ClipboardWalk : public WindowWalk, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        model::setNumberLocale(QString::fromLatin1(GetParam()));
        WindowWalk::SetUp();
        // Two of every record, saved and opened as a planner's project, and
        // opened again after a command that began another (File > New).
        fillTwoOfEveryRecord(form->store());
        (void)walkASavedProject(QStringLiteral("clipboard.LV8"));
    }
    void TearDown() override
    {
        WindowWalk::TearDown();
        model::setNumberLocale(QString());
    }

    // OK, else the window's close.
    void leave(QWidget& window)
    {
        if (QPushButton* ok = okOf(window))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            window.close();
        QApplication::processEvents();
    }

};

TEST_P(ClipboardWalk, OwnCopyPastedBackChangesNothing)
{
    // Each window is met twice: the first time it is only left, so that
    // what its close always does (a schedule, a roll-up) is in the store the
    // second time, when its Copy is pasted back before it is left.
    std::map<std::string, StoreLists> leftAlone;
    std::set<std::string> pasted;
    walkEveryWindow([&](QWidget& window, int) {
        const auto [copy, paste] = clipboardButtons(window);
        if (!copy || !paste)
            return false;
        const std::string name = command.toStdString() + " " + window.objectName().toStdString();
        SCOPED_TRACE(name);
        const QPointer<QWidget> alive(&window);
        if (!leftAlone.contains(name)) {
            leave(window);
            leftAlone[name] = listsOf(form->store());
            return true;
        }
        if (pasted.contains(name))
            return false;
        pasted.insert(name);
        const std::size_t shown = messages->shown().size();
        QTest::mouseClick(copy, Qt::LeftButton);
        // The title, the heading and the two rows of the project.
        EXPECT_GE(scripted.clipboard.text().count(QStringLiteral("\r\n")), 3) << scripted.clipboard.text().toStdString();
        QTest::mouseClick(paste, Qt::LeftButton);
        if (alive)
            leave(*alive);
        EXPECT_EQ(messages->shown().size(), shown)
            << (messages->shown().size() > shown ? messages->shown().back().text.toStdString() : std::string());
        EXPECT_EQ(listChanges(leftAlone[name], listsOf(form->store()), false), std::string());
        return false;
    });
    for (const std::string& name : pasted)
        std::printf("pasted back: %s\n", name.c_str());
    // Planned, Actual Progress, WBS and the code values at the least.
    EXPECT_GE(pasted.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Locales, ClipboardWalk, ::testing::Values("C", "de_DE"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

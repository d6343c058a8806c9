/*
 * Tests the planned tasks editor over a six-task project with scripted services. The fixture sets
 * a dd/MM/yyyy short date format, opens the form, and or-s every Changes report from onChanged
 * into one value. Any call the scripted services were not told to expect becomes a test failure,
 * so each message box a step raises is queued with messages.expect before that step. The tests
 * cover the filter lists, button pictures, clipboard copy and paste, the close button, and typing
 * into a form opened on no task.
 */
#include "tests/planned/PlannedTestSupport.h"

#include "planned/TAssignForm.h"
#include "planned/TPlannedForm.h"
#include "tests/fakes/ScriptedServices.h"
#include "platform/StringGrid.h"
#include "tests/platform/WatchedClipboard.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

struct PlannedForm : ::testing::Test {
    void SetUp() override
    {
        // The format is set before the project and form are built and reset after the editor is
        // destroyed, so each test starts with the same format.
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        scripted.reportUnexpected([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        plannedtest::makeProject(store, 6);
        editor = std::make_unique<TPlannedForm>(store, scripted.services());
        // Or-ing the reports lets a test see every kind of change since SetUp, not just the last
        // one.
        editor->onChanged = [this](const platform::Changes& c) { changes |= c; };
        editor->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        editor.reset();
        model::setShortDateFormat(QString());
    }
    // A failed ASSERT returns only from this helper; the test goes on.
    void click(const char* name)
    {
        auto* button = editor->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    QComboBox* box(const char* name) { return editor->findChild<QComboBox*>(QString::fromLatin1(name)); }

    model::ProjectStore store;
    platform::ScriptedServices scripted;
    std::unique_ptr<TPlannedForm> editor;
    platform::Changes changes;
};

TEST_F(PlannedForm, ShowsTheTableTheListsAndTheTotals)
{
    EXPECT_EQ(editor->logic().dataRows(), 6);
    EXPECT_EQ(box("FilterBox")->count(), 6);        // "All WBS values" and five elements
    EXPECT_EQ(box("FilterBox")->itemText(0), QStringLiteral("All WBS values"));
    EXPECT_EQ(box("Act1Box")->count(), 3);
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("Panel0"))->text(), QStringLiteral("Nr of tasks=6"));
    EXPECT_TRUE(scripted.services().editors.beforeChange());   // registered, nothing typed
}

TEST_F(PlannedForm, FilterListsChooseTheRowsAndARefusedStoreKeepsTheChoice)
{
    // setCurrentIndex does not emit activated, so the test emits it to run the form's filter
    // handler as a user's choice would.
    box("FilterBox")->setCurrentIndex(2);
    emit box("FilterBox")->activated(2);
    EXPECT_EQ(editor->logic().dataRows(), 1);      // of six tasks only task 2 is in element 2
    // "x" cannot be stored in the chainage column, so the next filter change is refused with a
    // message answered Ok. The box then goes back to index 2 and the logic keeps element 2.
    editor->logic().table().setCell(plannedit::ChainageFromCol, 1, QStringLiteral("x"));
    scripted.messages.expect(platform::Answer::Ok);
    box("FilterBox")->setCurrentIndex(0);
    emit box("FilterBox")->activated(0);
    EXPECT_EQ(box("FilterBox")->currentIndex(), 2);
    EXPECT_EQ(editor->logic().filters().element, 2);
}

// The tool bar buttons without a caption, and Assign and Remove of the link
// pages, show a picture of their own; "Prod" and "Rel" show their words.
TEST_F(PlannedForm, ButtonsWithoutCaptionsShowTheirOwnPictures)
{
    // Each of these sixteen must have an icon, be icon-only, and render 16 by 16 with pixel bytes
    // unlike every earlier button's.
    const char* pictured[] = {"AddRowBtn", "DeleteRowBtn", "MoveRowUpBtn", "MoveRowDownBtn", "AscendBtn",
                              "DescendBtn", "ScheduleBtn", "CopyBtn", "PasteBtn", "CloseFormBtn",
                              "ConBtn", "CalcBtn", "DateBtn", "CodeBtn", "FloatBtn", "TextBtn"};
    QList<QByteArray> images;
    for (const char* name : pictured) {
        auto* button = editor->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_FALSE(button->icon().isNull()) << name;
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
        const QImage image = button->icon().pixmap(16, 16).toImage();
        EXPECT_EQ(image.size(), QSize(16, 16)) << name;
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        EXPECT_FALSE(images.contains(bytes)) << name << " looks like another button";
        images << bytes;
    }
    for (const char* name : {"ProdBtn", "RelBtn"}) {
        auto* button = editor->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->icon().isNull()) << name;
    }
    EXPECT_EQ(editor->findChild<QToolButton*>(QStringLiteral("ProdBtn"))->text(), QStringLiteral("Prod"));
    EXPECT_EQ(editor->findChild<QToolButton*>(QStringLiteral("RelBtn"))->text(), QStringLiteral("Rel"));
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"}) {
        auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_FALSE(button->text().isEmpty()) << name;
    }
    // The task picker's buttons carry a picture beside their caption.
    TAssignForm picker(store);
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "SortDownBtn"}) {
        auto* button = picker.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_FALSE(button->text().isEmpty()) << name;
    }
    // The pages keep the names they have always had.
    for (const char* name : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5"})
        EXPECT_NE(editor->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

// Copy and Paste can take seconds on a full project: the hourglass shows
// while they run, and is gone after.
TEST_F(PlannedForm, CopyAndPasteShowTheHourglass)
{
    // The test expects busy to hold a single true entry per Copy or Paste.
    testsupport::WatchedClipboard clipboard;
    // The same scripted services with only the clipboard swapped, so the editor made in SetUp is
    // replaced by one built over these.
    platform::Services services{scripted.messages, scripted.fileDialogs, scripted.dialogs, clipboard,
                                scripted.printer,  scripted.fonts,       scripted.colours, scripted.editors};
    editor.reset();
    editor = std::make_unique<TPlannedForm>(store, services);
    editor->show();
    click("CopyBtn");
    EXPECT_EQ(clipboard.busy, (std::vector<bool>{true}));
    clipboard.setText(plannedtest::givenRows(QStringLiteral("1\t2\tone")));   // a whole row
    // Cleared so the Paste check sees only its own entry.
    clipboard.busy.clear();
    scripted.messages.expect(platform::Answer::Yes);   // it replaces every task
    click("PasteBtn");
    EXPECT_EQ(clipboard.busy, (std::vector<bool>{true}));
    EXPECT_EQ(store.PlannedCount(), 1);
    // No override cursor is left once Paste returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    editor.reset();   // before the services it was handed
}

TEST_F(PlannedForm, CopyAndPasteGoThroughTheClipboard)
{
    click("CopyBtn");
    // The copy opens with a title line, CR LF, then a quoted Ref heading.
    EXPECT_TRUE(scripted.clipboard.text().startsWith(QStringLiteral("Planned activities\r\n\"Ref\"")));

    // With an empty clipboard, Paste shows the one message and keeps all six tasks.
    scripted.clipboard.setText(QString());
    scripted.messages.expect(platform::Answer::Ok);
    click("PasteBtn");
    ASSERT_EQ(scripted.messages.shown().size(), 1u);
    EXPECT_EQ(scripted.messages.shown()[0].text, QStringLiteral("Nothing in Clipboard to Paste"));
    EXPECT_EQ(store.PlannedCount(), 6);

    // The filter is set to element 3 first. A paste that replaces every task puts the filter back
    // to all, at index 0, and the table shows both pasted rows.
    box("FilterBox")->setCurrentIndex(3);
    emit box("FilterBox")->activated(3);
    scripted.clipboard.setText(plannedtest::givenRows(QStringLiteral("1\t2\tone\r\n2\t3\ttwo")));   // whole rows
    scripted.messages.expect(platform::Answer::Yes);   // 2 rows replace the 6 tasks
    click("PasteBtn");
    EXPECT_EQ(store.PlannedCount(), 2);
    EXPECT_EQ(box("FilterBox")->currentIndex(), 0);
    EXPECT_EQ(editor->logic().dataRows(), 2);
    EXPECT_TRUE(changes.modified);
}

TEST_F(PlannedForm, CloseButtonStoresAndClosingMarksTheProjectModified)
{
    // Auto scheduling is off, so the close only stores.
    store.Project.AutoSchedulePlanned = 0;
    // The cell is set in the table directly, not typed, and the close button still stores it into
    // task 3.
    editor->logic().table().setCell(plannedit::DescriptionCol, 3, QStringLiteral("kept"));
    click("CloseFormBtn");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(model::readField(store.Planned[3].Description), QStringLiteral("kept"));
    EXPECT_TRUE(changes.modified);
    EXPECT_TRUE(changes.syncRange);
    // No editor is left registered with the editors service after the close.
    EXPECT_TRUE(scripted.services().editors.empty());
}

// Opened on no task, the keyboard is in the table: what is typed there makes
// the first task, as a click does, so a refused value is told and a good one
// stored, never dropped at Enter. A lone Ctrl or a paste of nothing makes none.
TEST(PlannedFormEmpty, TypingIntoTheEmptyTableMakesTheFirstTask)
{
    // There is no fixture here, so the format is set and reset by hand.
    model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    struct Case {
        const char* typed;
        int tasks;
        int boxes;
    };
    // Each case gives the text typed into row 1, the task count after, and the message boxes
    // expected. "1.2.3" in the WBS cell is refused with one box yet makes the task; "Mobilise" in
    // Description is stored; empty text types nothing.
    for (const Case c : {Case{"1.2.3", 1, 1}, Case{"Mobilise", 1, 0}, Case{"", 0, 0}}) {
        SCOPED_TRACE(c.typed);
        model::ProjectStore store;
        plannedtest::makeProject(store, 0);
        platform::ScriptedServices scripted;
        auto editor = std::make_unique<TPlannedForm>(store, scripted.services());
        editor->show();
        auto* g = editor->findChild<platform::StringGrid*>(QStringLiteral("PGrid"));
        ASSERT_NE(g, nullptr);
        // Text starting with 1 goes into the WBS column, anything else into Description.
        const int col = QString::fromLatin1(c.typed).startsWith(QLatin1Char('1')) ? plannedit::WbsCol
                                                                                   : plannedit::DescriptionCol;
        g->setCurrentCell(col, 1);
        QTest::keyClick(g, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_EQ(store.PlannedCount(), 0) << "a lone Ctrl";
        for (int b = 0; b < c.boxes; ++b)
            scripted.messages.expect(platform::Answer::Ok);
        if (*c.typed) {
            // The first key goes to the grid and opens the cell's line edit. The rest of the text
            // goes to that edit, and Return ends the edit.
            QTest::keyClick(g, QLatin1Char(c.typed[0]).toLatin1());
            QWidget* cell = g->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(cell, nullptr);
            QTest::keyClicks(cell, QString::fromLatin1(c.typed + 1));
            QTest::keyClick(cell, Qt::Key_Return);
        }
        EXPECT_EQ(store.PlannedCount(), c.tasks);
        EXPECT_EQ(static_cast<int>(scripted.messages.shown().size()), c.boxes);
        // The description is read only for the case stored without a box, and only if a task
        // exists to read.
        if (c.tasks == 1 && c.boxes == 0 && store.PlannedCount() == 1) {
            EXPECT_EQ(model::readField(store.Planned[1].Description), QString::fromLatin1(c.typed));
        }
    }
    model::setShortDateFormat(QString());
}

} // namespace

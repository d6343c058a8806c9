/*
 * Drives the main window through New, Open and Close with every modeless window open, then checks
 * which windows were deleted, what the remaining ones show and that each one edits the replacing
 * store. SetUp sets a dd/MM/yyyy short date format and an A4 landscape printer, and TearDown
 * clears the format before the base fixture tears down. fill gives a store one planned task, one
 * actual and one free text. writeOther saves a second such project for Open to read.
 * openEveryWindow runs before each command, so every window is holding the old store when it is
 * replaced.
 */
#include "tests/app/AppFixture.h"

#include "actual/TActualAnnotDetailForm.h"
#include "actual/TActualForm.h"
#include "app/TPreviewForm.h"
#include "calendars/TAnnotateForm.h"
#include "calendars/TPAnnotateDetailForm.h"
#include "files/ProjectFile.h"
#include "model/Annotations.h"
#include "model/DayNumber.h"
#include "model/PlannedInput.h"
#include "model/Text.h"
#include "planned/TPlannedForm.h"
#include "platform/Printer.h"
#include "platform/StringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QTest>

namespace {

// Every modeless window open while New, Open or Close puts another project in
// the open one's place: each closes or shows the new project, and each works
// on the new project when used after. Run under the sanitizers, a window left
// holding the project before shows as a use after free.
class ReplacedProject : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The free-text date typed later as 04/03/2024 is read in this format; TearDown resets it
        // so other tests see the default.
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        scripted.printer.setMetrics(platform::a4Metrics(300, platform::PageOrientation::Landscape));
    }
    void TearDown() override
    {
        model::setShortDateFormat(QString());
        AppFixture::TearDown();
    }

    template <class W>
    W* window() const
    {
        // Looks a window up by an object name equal to its class name; a deleted window is no
        // longer found, which is how the test tells a closed window from a hidden one.
        return form->findChild<W*>(QString::fromLatin1(W::staticMetaObject.className()));
    }
    static void click(QWidget& window, const char* button)
    {
        auto* b = window.findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        // Runs the click's handler and any events it posts before the caller inspects the store.
        QApplication::processEvents();
    }
    static platform::TextTable& grid(QWidget& window, const char* name)
    {
        // The grid is dereferenced without a check, so a wrong name crashes instead of failing an
        // assertion.
        return window.findChild<platform::StringGrid*>(QString::fromLatin1(name))->table();
    }

    // A task, an actual record and a free text, so every window has rows.
    static void fill(model::ProjectStore& p, const QString& text)
    {
        model::planned t;
        model::PlannedRow row;
        row.ref = 1;
        row.description = text;
        (void)model::SetAll(t, row, 0);
        // Incrementing NextTaskId gives each fill of the same store a distinct id, and the saved
        // sequence starts equal to it.
        t.UniqueId = t.SavedSequence = ++p.NextTaskId;
        (void)p.Planned.add(t);
        model::actual a;
        a.Ref = 1;
        model::writeField(a.Description, text);
        (void)p.Actuals.add(a);
        (void)p.Annotations.add(model::Annotate(1, text, 5.0, model::dayNumber(2024, 5, 1), 0,
                                                QStringLiteral("Arial"), 10, 0, 0));
    }

    QString writeOther()
    {
        const QString other = path(QStringLiteral("other.LV8"));
        model::ProjectStore project;
        model::writeField(project.Project.Name, QStringLiteral("Other"));
        fill(project, QStringLiteral("Other's"));
        QFile file(other);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // A false result from writeProject counts as success here.
        EXPECT_FALSE(files::writeProject(project, file));
        return other;
    }

    void openEveryWindow()
    {
        for (const char* item : {"Planned1", "ActualTB", "ActualText1", "FreeText1", "PlannedText1", "PrintPreview1"})
            action(item)->trigger();
        QApplication::processEvents();
        ASSERT_NE(form->plannedForm(), nullptr);
        for (QWidget* w : std::initializer_list<QWidget*>{window<TActualForm>(), window<TActualAnnotDetailForm>(),
                                                          window<TAnnotateForm>(), window<TPAnnotateDetailForm>(),
                                                          form->previewForm()}) {
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        }
    }
};

TEST_F(ReplacedProject, EveryModelessWindowClosesOrShowsTheNewProjectAndWorksOnIt)
{
    struct Command {
        const char* item;
        bool opensOther;
    };
    const Command commands[] = {{"NewProject1", false}, {"Open1", true}, {"CloseProject1", false}};
    for (const Command& command : commands) {
        SCOPED_TRACE(command.item);
        const QString other = writeOther();
        fill(form->store(), QStringLiteral("Replaced"));
        openEveryWindow();
        // Taken before the command so the final check shows that Refresh still runs against the
        // new store.
        const int refreshes = form->previewForm()->refreshCount();

        // Each command first asks whether to save the filled project; answering No discards it,
        // leaving either the other file's contents or an empty store.
        messages->expect(platform::Answer::No);   // "Do you want to save the changes you made"
        if (command.opensOther)
            files->expectPath(other);
        action(command.item)->trigger();
        // processEvents alone does not run deferred deletes, so windows scheduled with deleteLater
        // are removed here before the null checks below.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        const QString shown = command.opensOther ? QStringLiteral("Other's") : QString();
        // Open loads one task from the other file, while New and Close leave none.
        ASSERT_EQ(form->store().PlannedCount(), command.opensOther ? 1 : 0);

        // The editors of the records close; free texts show the new project's.
        EXPECT_EQ(form->plannedForm(), nullptr);
        EXPECT_EQ(window<TActualForm>(), nullptr);
        EXPECT_EQ(window<TActualAnnotDetailForm>(), nullptr);
        // The planned-labels window is only hidden, not deleted, which is why it is dereferenced
        // directly.
        EXPECT_FALSE(window<TPAnnotateDetailForm>()->isVisible());
        auto* freeText = window<TAnnotateForm>();
        ASSERT_TRUE(freeText->isVisible());
        EXPECT_EQ(grid(*freeText, "TextGrid").cell(calendars::FreeTextTable::TextCol, 1), shown);

        // Each works on the new project after.
        TPlannedForm* planned = (action("Planned1")->trigger(), form->plannedForm());
        ASSERT_NE(planned, nullptr);
        EXPECT_EQ(grid(*planned, "PGrid").cell(2, 1), shown);   // the description
        click(*planned, "AddRowBtn");
        click(*planned, "CloseFormBtn");
        // Adding a row and closing the editor stores it, so Open goes from 1 task to 2, and New or
        // Close from 0 to 1.
        EXPECT_EQ(form->store().PlannedCount(), command.opensOther ? 2 : 1);

        action("ActualTB")->trigger();
        auto* actual = window<TActualForm>();
        ASSERT_NE(actual, nullptr);
        EXPECT_EQ(actual->logic().table().cell(actuals::DescriptionCol, 1), shown);
        click(*actual, "AddRow");
        EXPECT_EQ(form->store().ActualCount(), command.opensOther ? 2 : 1);

        action("ActualText1")->trigger();
        auto* actualLabels = window<TActualAnnotDetailForm>();
        ASSERT_NE(actualLabels, nullptr);
        click(*actualLabels, "BitBtn4");   // Apply

        grid(*freeText, "TextGrid").setCell(calendars::FreeTextTable::TextCol, 1, QStringLiteral("New text"));
        grid(*freeText, "TextGrid").setCell(calendars::FreeTextTable::ChainageCol, 1, QStringLiteral("7"));
        grid(*freeText, "TextGrid").setCell(calendars::FreeTextTable::DateCol, 1, QStringLiteral("04/03/2024"));
        click(*freeText, "ApplyBtn");
        // There is one annotation in every case: after Open, row 1 is edited in place, and after
        // New or Close the typed row is the only one.
        ASSERT_EQ(form->store().AnnotationCount(), 1);
        EXPECT_EQ(model::readField(form->store().Annotations[1].Text), QStringLiteral("New text"));

        action("PlannedText1")->trigger();
        auto* plannedLabels = window<TPAnnotateDetailForm>();
        ASSERT_TRUE(plannedLabels->isVisible());
        // The grid holds one row per planned task plus a heading row, so this shows the labels
        // window sees the task added above.
        EXPECT_EQ(grid(*plannedLabels, "TGrid").rowCount(), form->store().PlannedCount() + 1);
        click(*plannedLabels, "BitBtn1");   // OK
        EXPECT_FALSE(plannedLabels->isVisible());

        form->previewForm()->Refresh();
        EXPECT_GT(form->previewForm()->refreshCount(), refreshes);

        // Left open for the next command, as a user would.
        messages->clear();
        // The windows stay open, so the next command replaces a project these windows are already
        // attached to.
        modalShown.clear();
    }
}

// With services of its own, the main window outlives them by a moment: an
// editor left open goes before them.
TEST_F(ReplacedProject, AnEditorLeftOpenGoesBeforeTheWindowsOwnServices)
{
    // Built apart from the fixture's form, this window owns its services and destroys them along
    // with itself.
    auto window = std::make_unique<TGraphForm>(nullptr);
    for (const char* item : {"Planned1", "ActualTB", "ActualText1", "FreeText1", "PlannedText1"})
        window->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    QApplication::processEvents();
    ASSERT_NE(window->plannedForm(), nullptr);
    // Destroys the window while its editors are still open, so any editor that outlives the
    // window's services shows up under the sanitizers.
    window.reset();
}

} // namespace

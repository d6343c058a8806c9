#include "tests/app/WindowWalk.h"

#include "calendars/Baselines.h"
#include "files/ProjectFile.h"
#include "model/DayNumber.h"
#include "model/RecomputedFields.h"
#include "model/Text.h"
#include "model/RollUps.h"
#include "model/Scheduler.h"
#include "platform/Declarations.h"
#include "platform/HeldText.h"
#include "platform/StringGrid.h"
#include "platform/TextFields.h"
#include "platform/TextTable.h"
#include "platform/TextTableModel.h"
#include "platform/TypingFinisher.h"
#include "tests/app/TwoOfEveryRecord.h"
#include "tests/support/Keyboard.h"
#include "tests/support/TextArrivals.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The texts a planner pastes that no record holds as they read.
struct Refused {
    const char* name;
    QString text;
    const char* says = nullptr;   // the start of its message, where it is said
};

const std::vector<Refused>& refusedTexts()
{
    static const std::vector<Refused> texts{
        {"Lodz", QString::fromUtf8("\xc5\x81\xc3\xb3" "d\xc5\xba")},
        {"Nul", QStringLiteral("A") + QChar(0) + QStringLiteral("B")},
        {"300 characters", QString(300, u'W')},
        // Past what any line edit holds, a number's too: refused for its
        // length, never read through for the character at its end.
        {"40,000 characters ending in \u0141", QString(40000, u'7') + QString::fromUtf8("\xc5\x81"),
         "The text is longer than the "},
        // Last: in a table's cell nothing was typed in, it is the table's Paste,
        // which ends the cell's editor.
        {"LineEnd", QStringLiteral("Haul\r\nroad")},
    };
    return texts;
}

std::string nameOf(const QWidget& window, const QWidget& field)
{
    const QWidget* named = field.objectName().isEmpty() || field.objectName().startsWith(QLatin1String("qt_"))
                               ? field.parentWidget()
                               : &field;
    return QStringLiteral("\"%1\" %2").arg(window.windowTitle(), named ? named->objectName() : QString()).toStdString();
}

std::string columnName(const QWidget& window, platform::StringGrid& grid, int column)
{
    return nameOf(window, grid) + " column " + std::to_string(column) + " \""
           + grid.model()->headerData(column, Qt::Horizontal).toString().toStdString() + "\"";
}

bool isTextField(const QLineEdit& edit)
{
    return !platform::judgesByItsOwnRule(edit) && !qobject_cast<QAbstractSpinBox*>(edit.parentWidget());
}

// The grid's cell editor, when one has the keyboard.
bool showsWindow(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Every window the walk opens.
class FieldWalk : public WindowWalk {
protected:
    void SetUp() override
    {
        WindowWalk::SetUp();
        model::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        model::setShortDateFormat(QString());
        WindowWalk::TearDown();
    }

    std::vector<std::string> faults;
    std::set<QString> windows;
};

// Every line edit of every window the walk opens, and each cell of their
// tables: a paste of nothing over a selection keeps it, and a text field
// says it holds a record and refuses what its record cannot hold with one
// message, keeping its text.
// Each window left by Cancel or its close leaves the store as it was.
class TextFields : public FieldWalk {
protected:
    void judgeWindow(QWidget& window)
    {
        if (!showsWindow(window))
            return;
        windows.insert(window.windowTitle());
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (edit->window() != &window || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
                continue;
            // A cell editor left open by an earlier field is not the table's.
            if (qobject_cast<platform::StringGrid*>(edit->parentWidget() ? edit->parentWidget()->parentWidget() : nullptr))
                continue;
            edit->setFocus();
            judgeField(window, *edit, nameOf(window, *edit), widthsJudged);
        }
        for (platform::StringGrid* grid : typingGrids(window)) {
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                grid->setFocus();
                const QModelIndex at = grid->model()->index(0, column);
                if (!at.isValid() || grid->isColumnHidden(column))
                    continue;
                grid->setCurrentIndex(at);
                static_cast<QAbstractItemView*>(grid)->edit(at);
                QLineEdit* cell = cellEditorOf(*grid);
                if (!cell)
                    continue;
                // Which cells are texts is the typing walk's to find.
                judgeField(window, *cell, columnName(window, *grid, column), false);
                grid->setFocus();
            }
        }
    }

    void judgeField(QWidget& window, QLineEdit& edit, const std::string& name, bool widthWanted)
    {
        QWidget* keys = QApplication::focusWidget();
        if (!keys)
            return;
        ++judged;
        const QString before = edit.text();
        const QPointer<QLineEdit> open(&edit);
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_V, Qt::ControlModifier},
                                             std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
            edit.selectAll();
            holdImage();
            scripted.clipboard.setText(QString());
            keyboard::chord(keys, key, modifiers);
            if (edit.text() != before)
                faults.push_back(name + ": a paste of nothing made \"" + edit.text().toStdString() + "\"");
        }
        if (!isTextField(edit) || !window.isVisible())
            return;
        ++textFields;
        // The 8-bit rule holds only where a window says its field holds a
        // record: every field of the program's windows says so.
        if (!platform::holdsRecord(edit))
            faults.push_back(name + ": holds a record and does not say so (holdsText, keepsNoText)");
        // A number's length is its reading's to judge (a number field takes
        // these characters no more than a text does).
        bool number = false;
        (void)before.trimmed().toDouble(&number);
        const bool judgeLength = !number && platform::lengthJudged(edit);
        if (widthWanted && !number && !judgeLength)
            faults.push_back(name + ": no width judged");
        // A record's text says what it is to its record where its width is said.
        if (edit.maxLength() < 32767 && !platform::heldText(edit))
            faults.push_back(name + ": holds a record's text and does not say whether it is a name (holdsText)");
        for (const Refused& r : refusedTexts()) {
            if (r.text.size() > 100 && r.text.size() <= 32767 && (!judgeLength || edit.maxLength() >= 32767))
                continue;
            if (!open)
                break;
            const std::size_t shown = messages->shown().size();
            edit.selectAll();
            // The program's clipboard, which a table's Paste reads, is the system's.
            QGuiApplication::clipboard()->setText(r.text);
            scripted.clipboard.setText(r.text);
            keyboard::chord(keys, Qt::Key_V, Qt::ControlModifier);
            if (open && edit.text() != before && edit.text().contains(r.text.left(1))) {
                faults.push_back(name + ": took the paste of " + r.name + " as \"" + edit.text().left(40).toStdString()
                                 + "\"");
                edit.setText(before);
            } else if (messages->shown().size() != shown + 1) {
                faults.push_back(name + ": refused the paste of " + std::string(r.name) + " with "
                                 + std::to_string(messages->shown().size() - shown) + " messages");
            } else if (r.says && !messages->shown().back().text.startsWith(QLatin1String(r.says))) {
                faults.push_back(name + ": refused the paste of " + std::string(r.name) + " saying \""
                                 + messages->shown().back().text.toStdString() + "\"");
            }
        }
    }

    int judged = 0;
    int textFields = 0;
    // Over records in every table, where a number field shows a number.
    bool widthsJudged = false;
    // The walk goes over two of every record, filled again where a command
    // emptied the store.
    bool refill = false;
    std::vector<std::string> storeChanges;

    // The store, list by list and as its file image.
    struct Snapshot {
        StoreLists lists;
        QByteArray bytes;
    };
    Snapshot snapshot() const { return {listsOf(form->store()), storeBytes(form->store())}; }

    // What judging a window's fields left in the store while the window is
    // open: nothing but a first record made from an empty table's row. What
    // its close or Cancel stores is the window's own doing; what a field
    // shows at its close is judged field by field.
    void judgeStore(const Snapshot& before, const QString& window)
    {
        const Snapshot now = snapshot();
        const std::string changes = listChanges(before.lists, now.lists, false);
        // A cell of an empty table's row, opened to paste into, makes the
        // table's first record as a click on that row does; what follows
        // from a new record (counters, totals) is then no field's doing.
        const bool firstRecordMade = listChanges(before.lists, now.lists, true) != changes;
        const std::string where = command.toStdString() + " \"" + window.toStdString() + "\"";
        if (!firstRecordMade && !changes.empty())
            storeChanges.push_back(where + ": the fields change the store:" + changes);
        else if (!firstRecordMade && now.bytes != before.bytes)
            storeChanges.push_back(where + ": the fields change the store outside the lists the walk names");
    }

    // The main window's own fields (the range tool bar).
    void judgeMainWindow()
    {
        const Snapshot start = snapshot();
        judgeWindow(*form);
        QApplication::processEvents();
        judgeStore(start, form->windowTitle());
        report();
    }

    // The command's windows, then the dialogs their buttons open, whose
    // commands may change the store.
    void walkAndJudge(const std::string& name)
    {
        // A command that put another project in place leaves the rest of the
        // walk over the records it began with.
        afterCommand = [&] {
            if (refill && form->store().PlannedCount() == 0)
                fillTwoOfEveryRecord(form->store());
        };
        walkCommand(name, [&](QWidget& window, int) {
            const Snapshot before = snapshot();
            judgeWindow(window);
            if (window.isVisible())
                judgeStore(before, window.windowTitle());
            return false;
        });
        afterCommand = nullptr;
        walkCommand(name, [&](QWidget& window, int depth) {
            if (depth == 1)
                clickEachButton(window);
            else
                judgeWindow(window);
            return false;
        });
        report();
    }

    void report()
    {
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
        for (const std::string& change : storeChanges)
            ADD_FAILURE() << change;
        std::printf("%zu windows, %d fields, %d text fields\n", windows.size(), judged, textFields);
    }
};

// A case for each command, over two of every record (every table with
// rows) and over an empty project (every table empty: a key into an empty
// one may start its first row, which Cancel or the close drops).
class TextFieldsOfEveryWindow : public TextFields, public ::testing::WithParamInterface<std::string> {};

TEST_P(TextFieldsOfEveryWindow, APasteOfNothingChangesNothingAndATextFieldTakesOnlyWhatItsRecordHolds)
{
    fillTwoOfEveryRecord(form->store());
    widthsJudged = true;
    refill = true;
    walkAndJudge(GetParam());
}

TEST_P(TextFieldsOfEveryWindow, OverAnEmptyProjectNothingReachesTheStore)
{
    walkAndJudge(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EachCommand, TextFieldsOfEveryWindow, ::testing::ValuesIn(windowCommandNames()),
                         commandCaseName);

using TextFieldsOfTheMainWindow = TextFields;

TEST_F(TextFieldsOfTheMainWindow, APasteOfNothingChangesNothingAndATextFieldTakesOnlyWhatItsRecordHolds)
{
    fillTwoOfEveryRecord(form->store());
    widthsJudged = true;
    judgeMainWindow();
}

TEST_F(TextFieldsOfTheMainWindow, OverAnEmptyProjectNothingReachesTheStore)
{
    judgeMainWindow();
}

// Every text field of every window a command opens that holds a record's
// text (its declaration, platform::heldText), its text emptied by the keys
// and the window left by its storing way (OK, else its close, a question
// answered "go back"), each field in the window opened afresh. Judged by
// the field's declaration: a name is refused once, the window open with the
// keyboard back in the field and the store as it was; a free text is taken
// without a word and stored blank, nothing else of the store changed (the
// whole store compared, less what the window declares it computes afresh).
// A name is also left by a click into another field, then OK where the
// click said nothing, and by the window's Paste of its own Copy: refused
// once either way, the keyboard back in it. A baseline is made, so that
// Manage Baselines shows its fields. The dialogs a window's buttons open
// store through their caller: a name there emptied, then OK, is refused
// once with the dialog open and the keyboard back in the field.
class EmptiedFieldsOfEveryWindow : public FieldWalk, public ::testing::WithParamInterface<std::string> {
protected:
    // How the window is left over the emptied field. A name is also left by
    // a click into another field of the window, then OK; and by the
    // window's Paste of its own Copy, where it has one: each refuses it once.
    enum class Way { Ok, ClickElsewhere, Paste };
    static const char* wayName(Way way)
    {
        switch (way) {
        case Way::Ok: return "";
        case Way::ClickElsewhere: return " (a click elsewhere, then OK)";
        case Way::Paste: return " (the window's Paste)";
        }
        return "";
    }

    // Each field with each way it is judged by.
    static std::vector<std::pair<QLineEdit*, Way>> itemsOf(QWidget& window)
    {
        std::vector<std::pair<QLineEdit*, Way>> items;
        const bool pastes = clipboardButtonsOf(window).first && clipboardButtonsOf(window).second;
        for (QLineEdit* field : textFieldsOf(window)) {
            items.emplace_back(field, Way::Ok);
            if (platform::heldText(*field)->role != platform::TextRole::Name)
                continue;
            if (elsewhereOf(window, *field))
                items.emplace_back(field, Way::ClickElsewhere);
            if (pastes)
                items.emplace_back(field, Way::Paste);
        }
        return items;
    }

    // Another field of the window a click gives the keyboard to: a line edit
    // on the page shown, else the window's table.
    static QWidget* elsewhereOf(QWidget& window, QLineEdit& field)
    {
        for (QLineEdit* edit : window.findChildren<QLineEdit*>())
            if (edit != &field && edit->window() == &window && edit->isVisible() && edit->isEnabled()
                && !edit->isReadOnly() && edit->focusPolicy() & Qt::ClickFocus
                && !qobject_cast<platform::StringGrid*>(edit->parentWidget() ? edit->parentWidget()->parentWidget()
                                                                             : nullptr))
                return edit;
        for (platform::StringGrid* grid : typingGrids(window))
            if (grid->isVisible())
                return grid->viewport();
        return nullptr;
    }

    // The window's fields that hold a record's text, on any page.
    static std::vector<QLineEdit*> textFieldsOf(QWidget& window)
    {
        std::vector<QLineEdit*> found;
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (edit->window() != &window || !edit->isEnabled() || edit->isReadOnly() || !platform::heldText(*edit)
                || !shownOnItsPage(*edit, window))
                continue;
            // A table's cell editor is its column's, which the table walks judge.
            if (qobject_cast<platform::StringGrid*>(edit->parentWidget() ? edit->parentWidget()->parentWidget() : nullptr))
                continue;
            found.push_back(edit);
        }
        return found;
    }

    // The fields beside a table show its current row: the first record's
    // row is clicked, as a planner picks the row whose details to change.
    static void clickFirstRows(QWidget& window)
    {
        for (platform::StringGrid* grid : typingGrids(window)) {
            const platform::TextTable& table = grid->table();
            for (int col = table.fixedCols(); col < table.colCount() && table.rowCount() > 1; ++col) {
                const platform::ColumnLook look = grid->columnLook(col);
                const int column = grid->tableModel().modelCol(col);
                if (look.readOnly || look.swatch || grid->isColumnHidden(column))
                    continue;
                const QModelIndex index = grid->tableModel().index(platform::TextTableModel::modelRow(1), column);
                grid->scrollTo(index);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
                QApplication::processEvents();
                break;
            }
        }
    }

    static void empty(QLineEdit& field)
    {
        bringPageToFront(field);
        field.setFocus();
        keyboard::selectAll(&field);
        keyboard::chord(&field, Qt::Key_Backspace);
    }

    void judgeField(QWidget& window, QLineEdit& field, Way way = Way::Ok)
    {
        const std::string name = nameOf(window, field) + wayName(way);
        const QString text = field.text();
        const platform::HeldText held = *platform::heldText(field);
        if (text.isEmpty() || !window.isVisible())
            return;
        std::optional<model::RecomputedFields> recomputed;
        if (const auto* declared = platform::declared<model::RecomputedFields>(window))
            recomputed = *declared;
        const bool keptForTheRun = platform::isKeptForTheRun(window);
        const model::ProjectStore before = form->store();
        const auto [copy, paste] = clipboardButtonsOf(window);
        if (way == Way::Paste)
            QTest::mouseClick(copy, Qt::LeftButton);
        messages->clear();
        empty(field);
        if (!field.text().isEmpty()) {
            faults.push_back(name + ": the keys did not empty it");
            return;
        }
        const QPointer<QWidget> alive(&window);
        const QPointer<QLineEdit> typedIn(&field);
        messages->expect(platform::Answer::No);
        // A close that means Cancel drops what was typed: only OK must store it.
        QPushButton* ok = okOf(window);
        const auto leave = [&] {
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                window.close();
        };
        switch (way) {
        case Way::Ok: leave(); break;
        case Way::ClickElsewhere:
            if (QWidget* elsewhere = elsewhereOf(window, field))
                QTest::mouseClick(elsewhere, Qt::LeftButton, {}, QPoint(4, 4));
            QApplication::processEvents();
            // Told there, the planner is back in the name; else OK tells it.
            if (messages->shown().empty() && alive && window.isVisible())
                leave();
            break;
        case Way::Paste: QTest::mouseClick(paste, Qt::LeftButton); break;
        }
        QApplication::processEvents();
        const bool stayed = alive && window.isVisible();
        const std::size_t told = messages->shown().size();
        const model::ProjectStore& now = form->store();
        model::ProjectStore expected = before;
        if (recomputed)
            recomputed->copyInto(now, expected);
        if (held.role == platform::TextRole::Name) {
            ++names;
            if (told != 1)
                faults.push_back(name + ": an emptied name told " + std::to_string(told) + " times");
            if (!stayed) {
                faults.push_back(name + ": the window closed over an emptied name");
            } else {
                // In the field, or in the cell of the table beside it that it writes.
                auto* back = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                if (!back || back->window() != &window || !back->text().isEmpty())
                    faults.push_back(name + ": after refusing an emptied name the keyboard is not back in it");
            }
            if (const std::string changes = listChanges(listsOf(expected), listsOf(now), false); !changes.empty())
                faults.push_back(name + ": an emptied name refused, yet the store changed:" + changes);
        } else {
            ++freeTexts;
            judgeFreeTextLeft(name, told, stayed, faults);
            if (!keptForTheRun)
                if (const std::string changes = changesBeyondBlanked(listsOf(expected), listsOf(now), text, !ok);
                    !changes.empty())
                    faults.push_back(name + ": \"" + text.toStdString() + "\" emptied:" + changes);
        }
        if (alive && window.isVisible()) {
            platform::dropTyping(window);
            if (auto* dialog = qobject_cast<QDialog*>(alive.data()))
                dialog->reject();
        }
        messages->clear();
    }

    // A dialog a window's button opened: each name emptied (or left blank as
    // the dialog proposes it), then OK.
    void judgeDialogNames(QWidget& dialog)
    {
        if (!showsWindow(dialog))
            return;
        for (QLineEdit* field : textFieldsOf(dialog)) {
            if (platform::heldText(*field)->role != platform::TextRole::Name || !dialog.isVisible())
                continue;
            QPushButton* ok = okOf(dialog);
            if (!ok)
                return;
            const std::string name = nameOf(dialog, *field);
            const QString was = field->text();
            const StoreLists before = listsOf(form->store());
            messages->clear();
            if (!was.isEmpty())
                empty(*field);
            QTest::mouseClick(ok, Qt::LeftButton);
            QApplication::processEvents();
            ++dialogNames;
            const std::size_t told = messages->shown().size();
            const bool stayed = dialog.isVisible();
            // Blank as proposed, the name of a record made is refused; a
            // record's name a file held blank stays.
            if (!was.isEmpty() && (told != 1 || !stayed))
                faults.push_back(name + ": an emptied name told " + std::to_string(told) + " times, the dialog "
                                 + (stayed ? "open" : "closed"));
            if (told > 1 || (told == 1 && !stayed))
                faults.push_back(name + ": a blank name told " + std::to_string(told) + " times, the dialog "
                                 + (stayed ? "open" : "closed"));
            if (stayed && QApplication::focusWidget() != field)
                faults.push_back(name + ": after refusing a blank name the keyboard is not back in it");
            if (const std::string changes = listChanges(before, listsOf(form->store()), false);
                stayed && !changes.empty())
                faults.push_back(name + ": a blank name refused, yet the store changed:" + changes);
            messages->clear();
            if (!stayed)
                return;
            field->setText(was);
        }
    }

    int names = 0;
    int freeTexts = 0;
    int dialogNames = 0;
};

TEST_P(EmptiedFieldsOfEveryWindow, ANameEmptiedIsRefusedOnceAndAFreeTextIsStoredBlank)
{
    model::ProjectStore& store = form->store();
    fillTwoOfEveryRecord(store);
    // A baseline, so that its name and description are fields to empty.
    calendars::createBaseline(store, QStringLiteral("Tender"), QStringLiteral("As let"));
    settleAsStored(store);
    (void)walkASavedProject(QStringLiteral("fields.LV8"));
    const model::ProjectStore start = form->store();
    // Each field meets the window opened afresh over the same records.
    afterCommand = [&] { form->store() = start; };
    std::size_t item = 0;
    if (QAction* action = commandNamed(GetParam()))
        visitCommand(*action, [&](QWidget& window, int depth) {
            if (depth != 1 || !showsWindow(window))
                return false;
            windows.insert(window.windowTitle());
            clickFirstRows(window);
            const std::vector<std::pair<QLineEdit*, Way>> items = itemsOf(window);
            if (item >= items.size())
                return false;
            const auto [field, way] = items[item++];
            SCOPED_TRACE(nameOf(window, *field) + wayName(way));
            judgeField(window, *field, way);
            return true;
        });
    walkCommand(GetParam(), [&](QWidget& window, int depth) {
        if (depth == 1)
            clickEachButton(window);
        else
            judgeDialogNames(window);
        return false;
    });
    afterCommand = nullptr;
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::printf("%zu windows: %d names and %d free texts emptied, %d names of dialogs\n", windows.size(), names,
                freeTexts, dialogNames);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, EmptiedFieldsOfEveryWindow, ::testing::ValuesIn(windowCommandNames()),
                         commandCaseName);

// Every way a text arrives (arrivals::Way) into every field of every window
// and every cell editor of its tables that holds a record's text, the window
// opened afresh for each: after "x" is typed, a text the record cannot hold
// is refused once by each way in turn, the field or the editor keeping "x"
// with the keyboard (the editor open); the typing then given up (Backspace,
// or Escape in a cell), the window left by its storing way (OK, else its
// close) leaves the whole store as it was, less what the window declares it
// computes afresh. A text a field's record holds, put in by a way no key
// release follows (the mouse's, an input method's), is what the store
// holds when the window stores (the keys' are the typing walks').
class TextArrivalsOfEveryWindow : public FieldWalk, public ::testing::WithParamInterface<std::string> {
protected:
    struct Target {
        QLineEdit* field = nullptr;              // a field,
        platform::StringGrid* grid = nullptr;    // or a column of a table
        int column = -1;
    };
    struct Item {
        Target target;
        std::optional<arrivals::Way> takenBy;   // else refused texts by every way
    };

    static platform::StringGrid* gridOf(QLineEdit& edit)
    {
        return qobject_cast<platform::StringGrid*>(edit.parentWidget() ? edit.parentWidget()->parentWidget() : nullptr);
    }

    static std::vector<Item> itemsOf(QWidget& window)
    {
        std::vector<Target> targets;
        for (QLineEdit* edit : window.findChildren<QLineEdit*>())
            if (edit->window() == &window && edit->isEnabled() && !edit->isReadOnly() && platform::heldText(*edit)
                && shownOnItsPage(*edit, window) && !gridOf(*edit))
                targets.push_back({edit, nullptr, -1});
        for (platform::StringGrid* grid : typingGrids(window))
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const int col = grid->tableModel().tableCol(column);
                if (!grid->isColumnHidden(column) && grid->table().heldText(col).holdsText()
                    && !grid->columnLook(col).readOnly && grid->model()->rowCount() > 0)
                    targets.push_back({nullptr, grid, column});
            }
        std::vector<Item> items;
        for (const Target& target : targets) {
            items.push_back({target, std::nullopt});
            // A field's taken text (a cell's is its table's walks' to judge).
            for (const arrivals::Way way : arrivals::waysOfThisDisplay())
                if (target.field && way != arrivals::Way::Keys && way != arrivals::Way::PasteKeys)
                    items.push_back({target, way});
        }
        return items;
    }

    static std::string nameOfTarget(QWidget& window, const Target& target)
    {
        return target.field ? nameOf(window, *target.field) : columnName(window, *target.grid, target.column);
    }

    // The keyboard in the field, or the target's cell of the first row open
    // by F2, at the end of its text.
    static QLineEdit* editOf(const Target& target)
    {
        if (target.field) {
            bringPageToFront(*target.field);
            target.field->setFocus();
            target.field->end(false);
            return target.field;
        }
        platform::StringGrid& grid = *target.grid;
        grid.setFocus();
        const QModelIndex at = grid.model()->index(0, target.column);
        grid.setCurrentIndex(at);
        QApplication::processEvents();
        if (grid.currentIndex() != at)
            return nullptr;
        keyboard::chord(&grid, Qt::Key_F2);
        QLineEdit* cell = cellEditorOf(grid);
        if (cell)
            cell->end(false);
        return cell;
    }

    // Left by OK, else by its close: whether it stored, as the window says.
    bool leave(QWidget& window)
    {
        const bool stores = okOf(window) || platform::closeStores(window);
        const std::string title = window.windowTitle().toStdString();
        if (leaveGoingBack(window, true))
            faults.push_back(command.toStdString() + " \"" + title + "\": stayed open at its storing way out");
        return stores;
    }

    void judgeItem(QWidget& window, const Item& item)
    {
        const bool refusing = !item.takenBy;
        const std::string name = nameOfTarget(window, item.target);
        std::optional<model::RecomputedFields> recomputed;
        if (const auto* declared = platform::declared<model::RecomputedFields>(window))
            recomputed = *declared;
        const model::ProjectStore before = form->store();
        const QPointer<QWidget> alive(&window);
        messages->clear();
        QLineEdit* edit = editOf(item.target);
        if (!edit) {
            faults.push_back(name + ": no cell editor opened by F2");
            return;
        }
        const QPointer<QLineEdit> open(edit);
        const QString was = edit->text();
        if (refusing) {
            keyboard::type(edit, QStringLiteral("x"));
            const QString typed = edit->text();
            for (const arrivals::Way way : arrivals::waysOfThisDisplay())
            for (const Refused& r : refusedTexts()) {
                if (!arrivals::comesBy(way, r.text) || !open || !alive || !window.isVisible())
                    continue;
                // A length is the width's to judge: a field judging none takes any.
                if (r.text.size() > 100 && !platform::lengthJudged(*edit))
                    continue;
                messages->clear();
                arrivals::put(*edit, r.text, way);
                ++arrivalsJudged;
                const std::string what = name + ", " + r.name + " by " + arrivals::nameOf(way);
                if (!open || (item.target.grid && cellEditorOf(*item.target.grid) != edit)) {
                    faults.push_back(what + ": the refusal ended the typing");
                    break;
                }
                if (edit->text() != typed)
                    faults.push_back(what + ": shows \"" + edit->text().left(40).toStdString() + "\"");
                if (messages->shown().size() != 1)
                    faults.push_back(what + ": told " + std::to_string(messages->shown().size()) + " times");
                if (QApplication::focusWidget() != edit)
                    faults.push_back(what + ": the keyboard is not back in it");
            }
            // The typing given up.
            if (open && alive && window.isVisible()) {
                if (item.target.grid)
                    keyboard::escape(edit);
                else
                    keyboard::chord(edit, Qt::Key_Backspace);
                if (open && !item.target.grid && edit->text() != was)
                    faults.push_back(name + ": Backspace did not take the \"x\" back");
            }
        } else {
            const QString taken = QStringLiteral("Qz");
            messages->clear();
            arrivals::put(*edit, taken, *item.takenBy);
            if (!open || !edit->text().endsWith(taken) || !messages->shown().empty()) {
                faults.push_back(name + ": a text its record holds was not taken by " + arrivals::nameOf(*item.takenBy));
                return;
            }
        }
        if (!alive || !window.isVisible())
            return;
        const QString shown = open ? edit->text() : QString();
        // Read before the window goes: a window closed may be deleted.
        const bool keptForTheRun = platform::isKeptForTheRun(window);
        messages->clear();
        const bool stored = leave(window);
        model::ProjectStore expected = before;
        const model::ProjectStore& now = form->store();
        if (recomputed)
            recomputed->copyInto(now, expected);
        if (refusing) {
            if (const std::string changes = listChanges(listsOf(expected), listsOf(now), false); !changes.empty())
                faults.push_back(name + ": refused and given up, yet the store changed:" + changes);
        } else if (stored && !keptForTheRun) {
            ++takenJudged;
            if (!storeBytes(now).contains(model::toWin1252(shown)))
                faults.push_back(name + ": showed \"" + shown.toStdString() + "\" by " + arrivals::nameOf(*item.takenBy)
                                 + " when the window stored, and the store does not hold it");
        }
        if (alive && window.isVisible()) {
            platform::dropTyping(window);
            if (auto* dialog = qobject_cast<QDialog*>(alive.data()))
                dialog->reject();
        }
        messages->clear();
    }

    int arrivalsJudged = 0;
    int takenJudged = 0;
};

TEST_P(TextArrivalsOfEveryWindow, ATextReachesItsRecordOnlyThroughItsJudgementWhateverWayItCame)
{
    model::ProjectStore& store = form->store();
    fillTwoOfEveryRecord(store);
    settleAsStored(store);
    (void)walkASavedProject(QStringLiteral("arrivals.LV8"));
    const model::ProjectStore start = form->store();
    afterCommand = [&] { form->store() = start; };
    std::size_t item = 0;
    std::size_t items = 0;
    if (QAction* action = commandNamed(GetParam()))
        visitCommand(*action, [&](QWidget& window, int depth) {
            if (depth != 1 || !showsWindow(window))
                return false;
            windows.insert(window.windowTitle());
            const std::vector<Item> all = itemsOf(window);
            items = all.size();
            if (item >= all.size())
                return false;
            const Item& it = all[item++];
            SCOPED_TRACE(nameOfTarget(window, it.target) + (it.takenBy ? arrivals::nameOf(*it.takenBy) : ""));
            judgeItem(window, it);
            return true;
        });
    afterCommand = nullptr;
    if (item < items)
        ADD_FAILURE() << "judged " << item << " of the " << items << " items: the command ran out of runs";
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::printf("%zu windows: %zu items of fields and cells by each way, %d refused arrivals, %d taken ones stored\n",
                windows.size(), items, arrivalsJudged, takenJudged);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, TextArrivalsOfEveryWindow, ::testing::ValuesIn(windowCommandNames()),
                         commandCaseName);

// Escape has one meaning in every window: in a cell editor it gives up that
// cell's typing; with none open, a window it closes it closes as Cancel. So
// every window a command opens, and every dialog their buttons open, typed
// into (each field, and a cell of each table, its editor left by Tab) and
// then given Escape until it goes (three at most), leaves the whole store
// as it was before the typing. A window Escape does not close (a modeless
// editor, whose close stores) is opened again afresh: a cell of each table
// typed into, its editor left by Escape, shows its stored value, and the
// window's close then stores nothing typed.
class EscapeInEveryWindow : public FieldWalk, public ::testing::WithParamInterface<std::string> {
protected:
    // True asks for the window afresh.
    bool judgeWindow(QWidget& window)
    {
        if (!showsWindow(window))
            return false;
        if (stayedOpen.count(window.windowTitle()) && !givenUpInCells.count(window.windowTitle())) {
            givenUpInCells.insert(window.windowTitle());
            judgeEscapeInCells(window);
            return false;
        }
        windows.insert(window.windowTitle());
        const std::string name = command.toStdString() + " \"" + window.windowTitle().toStdString() + "\"";
        const StoreLists before = listsOf(form->store());
        const QByteArray beforeBytes = storeBytes(form->store());
        const QPointer<QWidget> alive(&window);
        int typed = 0;
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (!alive || !window.isVisible())
                break;
            if (edit->window() != &window || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
                continue;
            if (qobject_cast<platform::StringGrid*>(edit->parentWidget() ? edit->parentWidget()->parentWidget() : nullptr))
                continue;
            edit->setFocus();
            keyboard::chord(edit, Qt::Key_End);
            keyboard::type(edit, QStringLiteral("7"));
            ++typed;
        }
        for (platform::StringGrid* grid : alive ? typingGrids(window) : std::vector<platform::StringGrid*>{}) {
            if (!alive || !window.isVisible())
                break;
            if (typeInACell(*grid))
                ++typed;
        }
        // A refusal met on the way is the typing walks' to judge.
        messages->clear();
        if (!alive || !window.isVisible()) {
            faults.push_back(name + ": the typing closed the window");
            return false;
        }
        for (int i = 0; i < 3 && alive && window.isVisible(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            keyboard::escape(focus && focus->window() == &window ? focus : &window);
            QApplication::processEvents();
        }
        if (alive && window.isVisible()) {
            ++stayed;
            platform::dropTyping(window);
            messages->clear();
            stayedOpen.insert(window.windowTitle());
            return !givenUpInCells.count(window.windowTitle());
        }
        ++closed;
        fields += typed;
        if (!messages->shown().empty())
            faults.push_back(name + ": Escape told \"" + messages->shown().front().text.toStdString() + "\"");
        // An empty table's first record, made from its row as a click makes
        // it, is no typing (what follows from it, counters and totals, too).
        const StoreLists after = listsOf(form->store());
        const std::string changes = listChanges(before, after, false);
        const bool firstRecordMade = listChanges(before, after, true) != changes;
        if (!firstRecordMade && !changes.empty())
            faults.push_back(name + ": typed, then Escape, and the store changed:" + changes);
        else if (!firstRecordMade && storeBytes(form->store()) != beforeBytes)
            faults.push_back(name + ": typed, then Escape, and the store changed outside the lists the walk names");
        messages->clear();
        return false;
    }

    // A window Escape leaves open: in each table a cell typed into, Escape
    // in its editor, the stored value shown again; then the window's close
    // stores nothing typed (what the window declares it computes afresh
    // aside).
    void judgeEscapeInCells(QWidget& window)
    {
        const std::string name = command.toStdString() + " \"" + window.windowTitle().toStdString() + "\"";
        const model::ProjectStore before = form->store();
        std::optional<model::RecomputedFields> recomputed;
        if (const auto* declared = platform::declared<model::RecomputedFields>(window))
            recomputed = *declared;
        const QPointer<QWidget> alive(&window);
        int given = 0;
        for (platform::StringGrid* grid : typingGrids(window)) {
            const std::optional<std::pair<int, int>> at = openATypedCell(*grid);
            if (!at)
                continue;
            const QString stored = grid->table().cell(at->first, at->second);
            keyboard::chord(cellEditorOf(*grid), Qt::Key_End);
            keyboard::type(cellEditorOf(*grid), QStringLiteral("8"));
            keyboard::escape(cellEditorOf(*grid));
            QApplication::processEvents();
            ++given;
            if (cellEditorOf(*grid))
                faults.push_back(name + ": Escape left the cell editor open");
            else if (grid->table().cell(at->first, at->second) != stored)
                faults.push_back(name + ": Escape kept \"" + grid->table().cell(at->first, at->second).toStdString()
                                 + "\" in the cell, not \"" + stored.toStdString() + "\"");
        }
        if (given == 0)
            faults.push_back(name + ": Escape left the window open, and no cell of it was typed into");
        if (!messages->shown().empty())
            faults.push_back(name + ": typed, then Escape in the cell, told \""
                             + messages->shown().front().text.toStdString() + "\"");
        messages->clear();
        if (QPushButton* ok = okOf(window))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            window.close();
        QApplication::processEvents();
        if (alive && window.isVisible())
            faults.push_back(name + ": the close kept the window after the typing was given up");
        if (!messages->shown().empty())
            faults.push_back(name + ": the close after Escape told \"" + messages->shown().front().text.toStdString()
                             + "\"");
        messages->clear();
        model::ProjectStore expected = before;
        if (recomputed)
            recomputed->copyInto(form->store(), expected);
        const std::string changes = listChanges(listsOf(expected), listsOf(form->store()), false);
        if (!changes.empty())
            faults.push_back(name + ": typed, Escape in the cell, then closed, and the store changed:" + changes);
        fields += given;
        ++closedAfterCells;
    }

    // The first column that takes typing, a text's when the table has one;
    // -1 when none does.
    static int firstTypedColumn(platform::StringGrid& grid)
    {
        const platform::TextTable& table = grid.table();
        int chosen = -1;
        for (int col = table.fixedCols(); col < table.colCount(); ++col) {
            const platform::ColumnLook look = grid.columnLook(col);
            if (look.readOnly || look.swatch || grid.isColumnHidden(grid.tableModel().modelCol(col)))
                continue;
            if (chosen < 0 || table.heldText(col).holdsText()) {
                chosen = col;
                if (table.heldText(col).holdsText())
                    break;
            }
        }
        return chosen;
    }

    // The first row's cell of the table's first typed column (a text's
    // where it has one), its editor opened by a click as a planner opens it;
    // its column and row, none when no editor opened.
    static std::optional<std::pair<int, int>> openATypedCell(platform::StringGrid& grid)
    {
        const platform::TextTable& table = grid.table();
        const int chosen = firstTypedColumn(grid);
        if (chosen < 0 || table.rowCount() < 2)
            return std::nullopt;
        const QModelIndex at = grid.tableModel().index(platform::TextTableModel::modelRow(1),
                                                       grid.tableModel().modelCol(chosen));
        grid.scrollTo(at);
        for (int click = 0; click < 2 && !cellEditorOf(grid); ++click) {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
            QApplication::processEvents();
        }
        if (!cellEditorOf(grid))
            return std::nullopt;
        return std::pair(chosen, 1);
    }

    // The first row's cell of the first column that takes typing, a text's
    // when the table has one, typed into and its editor left by Tab.
    static bool typeInACell(platform::StringGrid& grid)
    {
        const platform::TextTable& table = grid.table();
        const int chosen = firstTypedColumn(grid);
        if (chosen < 0 || table.rowCount() < 2)
            return false;
        const QModelIndex at = grid.tableModel().index(platform::TextTableModel::modelRow(1),
                                                       grid.tableModel().modelCol(chosen));
        grid.setFocus();
        grid.setCurrentIndex(at);
        if (grid.currentIndex() != at)
            return false;
        QApplication::processEvents();
        keyboard::type(&grid, QStringLiteral("7"));
        QLineEdit* cell = cellEditorOf(grid);
        if (!cell)
            return false;
        keyboard::tab(cell);
        QApplication::processEvents();
        return true;
    }

    int closed = 0;
    int stayed = 0;
    int closedAfterCells = 0;
    int fields = 0;
    std::set<QString> stayedOpen;
    std::set<QString> givenUpInCells;
};

TEST_P(EscapeInEveryWindow, ThrowsTheTypingAwayAsCancel)
{
    fillTwoOfEveryRecord(form->store());
    walkCommand(GetParam(), [&](QWidget& window, int) { return judgeWindow(window); });
    walkCommand(GetParam(), [&](QWidget& window, int depth) {
        if (depth == 1)
            clickEachButton(window);
        else
            judgeWindow(window);
        return false;
    });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::printf("%zu windows: %d closed by Escape, %d left open by it (%d closed after Escape in their cells); %d "
                "fields and cells typed\n",
                windows.size(), closed, stayed, closedAfterCells, fields);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, EscapeInEveryWindow, ::testing::ValuesIn(windowCommandNames()),
                         commandCaseName);

// Every cell of every table the walk opens, typed into as a planner types
// and ended by Enter: a cell either keeps the text as typed (a text, then
// held to its record's width) or refuses it with one message at that Enter,
// the keyboard back in the cell for the correction. A case for each command.
class TypedCellsOfEveryTable : public FieldWalk, public ::testing::WithParamInterface<std::string> {
protected:
    void judgeWindow(QWidget& window)
    {
        if (!showsWindow(window))
            return;
        windows.insert(window.windowTitle());
        const QPointer<QWidget> alive(&window);
        for (platform::StringGrid* grid : typingGrids(window))
            for (int column = 0; column < grid->model()->columnCount() && alive && window.isVisible(); ++column)
                if (!grid->isColumnHidden(column))
                    judgeColumn(window, *grid, column);
    }

    void judgeColumn(QWidget& window, platform::StringGrid& grid, int column)
    {
        const std::string name = columnName(window, grid, column);
        // A column that shows a date is a date column: a number or a time
        // typed there is no date, refused at its Enter as any other text.
        bool dates = false;
        for (int row = 0; row < std::min(3, grid.model()->rowCount()) && !dates; ++row)
            dates = model::parseDate(grid.model()->index(row, column).data().toString()).has_value();
        // A number beyond what a record keeps is refused by a number cell
        // (one that takes it is judged a text cell, whose width must be).
        QStringList texts{QStringLiteral("1.2.3"), QStringLiteral("abc"), QStringLiteral("1e20"),
                          QStringLiteral("-1.0000001e15")};
        dateColumns += dates ? 1 : 0;
        // A column naming an item of a list by its number refuses one beyond
        // the list (each list of the fixture holds two or three), naming its range.
        const bool listed = grid.table().listColumn(grid.tableModel().tableCol(column));
        listColumns += listed ? 1 : 0;
        if (listed)
            texts << QStringLiteral("9") << QStringLiteral("x\"") << QStringLiteral("-1");
        if (dates)
            texts << QStringLiteral("2147483648") << QStringLiteral("2958466") << QStringLiteral("1.5")
                  << QStringLiteral("12:30");
        for (const QString& typed : texts) {
            grid.setFocus();
            const QModelIndex at = grid.model()->index(0, column);
            if (!at.isValid())
                return;
            grid.setCurrentIndex(at);
            if (grid.currentIndex() != at)
                return;
            const std::size_t shown = messages->shown().size();
            // What moving the keyboard to the cell set going is done before
            // the first key, as between a planner's click and typing.
            QApplication::processEvents();
            keyboard::type(&grid, typed);
            QLineEdit* cell = cellEditorOf(grid);
            if (!cell || !window.isVisible()) {
                // A cell that takes no typing (a pick, a colour, a total).
                if (QLineEdit* open = cellEditorOf(grid))
                    keyboard::escape(open);
                messages->clear();
                return;
            }
            if (cell->text() != typed) {
                // A column that takes only its own letters (a pick: L, B, M)
                // drops the others; one that drops a point makes another number.
                bool number = false;
                (void)cell->text().toDouble(&number);
                if (number)
                    faults.push_back(name + ": typing \"" + typed.toStdString() + "\" shows \""
                                     + cell->text().toStdString() + "\"");
                keyboard::escape(cell);
                messages->clear();
                return;
            }
            const bool widthJudged = platform::lengthJudged(*cell);
            keyboard::returnKey(cell);
            QApplication::processEvents();
            ++typings;
            const std::size_t boxes = messages->shown().size() - shown;
            QLineEdit* back = cellEditorOf(grid);
            if (boxes == 0) {
                const QString kept = grid.model()->data(at).toString();
                if (dates)
                    faults.push_back(name + ": a date cell took \"" + typed.toStdString() + "\" without a word");
                else if (kept != typed)
                    faults.push_back(name + ": took \"" + typed.toStdString() + "\" as \"" + kept.toStdString()
                                     + "\" without a word");
                else if (!widthJudged)
                    faults.push_back(name + ": a text cell with no width judged");
            } else if (boxes > 1) {
                faults.push_back(name + ": \"" + typed.toStdString() + "\" refused with " + std::to_string(boxes)
                                 + " messages");
            } else if (!back || grid.currentIndex() != at || back->text() != typed) {
                faults.push_back(name + ": after refusing \"" + typed.toStdString()
                                 + "\" the keyboard is not back in the cell with the text (\""
                                 + messages->shown().back().text.left(60).toStdString() + "\")");
            } else if (listed && !messages->shown().back().text.contains(QStringLiteral("from "))) {
                faults.push_back(name + ": \"" + typed.toStdString() + "\" refused without the list's range (\""
                                 + messages->shown().back().text.toStdString() + "\")");
            } else {
                ++refusals;
            }
            // Escape gives a refused edit up; the table shows its stored value.
            if (QLineEdit* open = cellEditorOf(grid))
                keyboard::escape(open);
            messages->clear();
        }
        if (dates)
            judgeDatesTaken(window, grid, column);
        judgeEmptied(window, grid, column);
    }

    // A record's text emptied and left by Enter, judged by what its column
    // declares it is (platform::HeldText): a name is refused once, the
    // keyboard back in the cell with it empty, the store as it was; a free
    // text is taken without a word and shows blank.
    void judgeEmptied(QWidget& window, platform::StringGrid& grid, int column)
    {
        const platform::HeldText held = grid.table().heldText(grid.tableModel().tableCol(column));
        const QModelIndex at = grid.model()->index(0, column);
        if (!held.holdsText() || !at.isValid() || !window.isVisible() || grid.model()->data(at).toString().isEmpty())
            return;
        const std::string name = columnName(window, grid, column);
        grid.setFocus();
        grid.setCurrentIndex(at);
        if (grid.currentIndex() != at)
            return;
        QApplication::processEvents();
        const StoreLists before = listsOf(form->store());
        const std::size_t shown = messages->shown().size();
        keyboard::type(&grid, QStringLiteral("x"));
        QLineEdit* cell = cellEditorOf(grid);
        if (!cell || !window.isVisible()) {
            if (QLineEdit* open = cellEditorOf(grid))
                keyboard::escape(open);
            messages->clear();
            return;
        }
        if (platform::heldText(*cell) != held)
            faults.push_back(name + ": the cell editor holds another text than its column declares");
        keyboard::selectAll(cell);
        keyboard::chord(cell, Qt::Key_Backspace);
        keyboard::returnKey(cell);
        QApplication::processEvents();
        const std::size_t boxes = messages->shown().size() - shown;
        if (held.role == platform::TextRole::Name) {
            ++emptiedNames;
            QLineEdit* back = cellEditorOf(grid);
            if (boxes != 1)
                faults.push_back(name + ": an emptied name refused with " + std::to_string(boxes) + " messages");
            else if (!back || grid.currentIndex() != at || !back->text().isEmpty())
                faults.push_back(name + ": after refusing an emptied name the keyboard is not back in the cell");
            if (const std::string changes = listChanges(before, listsOf(form->store()), false); !changes.empty())
                faults.push_back(name + ": an emptied name refused, yet the store changed:" + changes);
        } else {
            ++emptiedTexts;
            if (boxes != 0)
                faults.push_back(name + ": an emptied free text refused with \""
                                 + messages->shown().back().text.toStdString() + "\"");
            else if (!grid.model()->data(at).toString().isEmpty())
                faults.push_back(name + ": an emptied free text shows \""
                                 + grid.model()->data(at).toString().toStdString() + "\"");
        }
        if (QLineEdit* open = cellEditorOf(grid))
            keyboard::escape(open);
        messages->clear();
    }

    // A date as planners of two locales write it (no leading zeros, a
    // two-digit year) is taken at its Enter as that day, shown as typed or as
    // the table writes it. The day lies within the records' own dates.
    void judgeDatesTaken(QWidget& window, platform::StringGrid& grid, int column)
    {
        struct Written { const char* format; const char* text; };
        const double meant = model::dayNumber(2026, 4, 2);
        for (const Written w : {Written{"dd/MM/yyyy", "2/4/2026"}, Written{"dd.MM.yy", "02.04.26"}}) {
            model::setShortDateFormat(QString::fromLatin1(w.format));
            const QString typed = QString::fromLatin1(w.text);
            const QModelIndex at = grid.model()->index(0, column);
            grid.setFocus();
            grid.setCurrentIndex(at);
            const std::size_t shown = messages->shown().size();
            keyboard::type(&grid, typed);
            if (QLineEdit* cell = cellEditorOf(grid); cell && window.isVisible()) {
                keyboard::returnKey(cell);
                QApplication::processEvents();
                if (messages->shown().size() != shown)
                    faults.push_back(columnName(window, grid, column) + ": refused the date \"" + w.text + "\" ("
                                     + w.format + ") with \"" + messages->shown().back().text.toStdString() + "\"");
                else if (model::parseDate(grid.model()->data(at).toString()) != meant)
                    faults.push_back(columnName(window, grid, column) + ": took \"" + w.text + "\" as \""
                                     + grid.model()->data(at).toString().toStdString() + "\"");
            }
            if (QLineEdit* open = cellEditorOf(grid))
                keyboard::escape(open);
            messages->clear();
            model::setShortDateFormat(QString());
        }
    }

    int typings = 0;
    int refusals = 0;
    int dateColumns = 0;
    int listColumns = 0;
    int emptiedNames = 0;
    int emptiedTexts = 0;
};

TEST_P(TypedCellsOfEveryTable, ACellKeepsItsTextOrIsRefusedOnceAtItsEnter)
{
    fillTwoOfEveryRecord(form->store());
    walkCommand(GetParam(), [&](QWidget& window, int depth) {
        judgeWindow(window);
        if (depth == 1 && window.isVisible())
            clickEachButton(window);
        return false;
    });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::printf("%d typings, %d refusals, %d date and %d list columns; %d names and %d free texts emptied\n", typings,
                refusals, dateColumns, listColumns, emptiedNames, emptiedTexts);
}

INSTANTIATE_TEST_SUITE_P(EachCommand, TypedCellsOfEveryTable, ::testing::ValuesIn(windowCommandNames()),
                         commandCaseName);

} // namespace

namespace {

// What every table column holding a record's text is to its record, as the
// column declares it where it is made: a name where the program lists or
// picks the record by it, every other text free, stored blank when emptied
// (the walks that empty a cell take the rule from this declaration, so a
// wrong one would pass them). A column declared otherwise, or a text column
// this table leaves out, fails.
class TextColumnDeclarations : public FieldWalk {};

TEST_F(TextColumnDeclarations, ANameIsWhatARecordIsPickedByAndEveryOtherTextIsFree)
{
    fillTwoOfEveryRecord(form->store());
    (void)walkASavedProject(QStringLiteral("declarations.LV8"));
    std::map<std::string, platform::TextRole> found;
    walkEveryWindow([&](QWidget& window, int depth) {
        if (!showsWindow(window))
            return false;
        for (platform::StringGrid* grid : typingGrids(window)) {
            const platform::TextTable& table = grid->table();
            for (int col = table.fixedCols(); col < table.colCount(); ++col)
                if (const platform::HeldText held = table.heldText(col); held.holdsText())
                    found[window.windowTitle().toStdString() + " | " + table.heading(col).toStdString()] = held.role;
        }
        if (depth == 1)
            clickEachButton(window);
        return false;
    });
    using platform::TextRole;
    const std::map<std::string, TextRole> expected = {
        {"Work Breakdown Structure | Description", TextRole::Name},
        {"WBS Code | Description", TextRole::Name},
        {"Activity Code 1 | Description", TextRole::Name},
        {"Activity Code 2 | Description", TextRole::Name},
        {"Activity Code 3 | Description", TextRole::Name},
        {"Planned | Description", TextRole::Free},
        {"Planned | Text", TextRole::Free},   // both user fields, as texts
        {"Actual Progress | Description", TextRole::Free},
        {"Date Milestones | Description", TextRole::Free},
        {"Chainage Milestones | Description", TextRole::Free},
        {"Free Text | Text", TextRole::Free},
        {"Schematic Creator | Description", TextRole::Free},
    };
    for (const auto& [column, role] : found) {
        const auto it = expected.find(column);
        if (it == expected.end())
            ADD_FAILURE() << column << " holds a text (" << (role == TextRole::Name ? "a name" : "free") << ") this table leaves out";
        else if (it->second != role)
            ADD_FAILURE() << column << " is declared " << (role == TextRole::Name ? "a name" : "a free text");
    }
    for (const auto& [column, role] : expected)
        if (!found.count(column))
            ADD_FAILURE() << column << " was not met";
}

} // namespace

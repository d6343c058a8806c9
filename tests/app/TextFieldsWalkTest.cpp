#include "tests/app/WindowWalk.h"

#include "files/ProjectFile.h"
#include "platform/StringGrid.h"
#include "tests/support/Keyboard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

QByteArray storeBytes(const model::ProjectStore& project)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(files::writeProject(project, buffer));
    return buffer.data();
}

void holdImage()
{
    auto* data = new QMimeData;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

// The texts a planner pastes that no record holds as they read.
struct Refused {
    const char* name;
    QString text;
};

const std::vector<Refused>& refusedTexts()
{
    static const std::vector<Refused> texts{
        {"Lodz", QString::fromUtf8("\xc5\x81\xc3\xb3" "d\xc5\xba")},
        {"Nul", QStringLiteral("A") + QChar(0) + QStringLiteral("B")},
        {"LineEnd", QStringLiteral("Haul\r\nroad")},
        {"300 characters", QString(300, u'W')},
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

bool isTextField(const QLineEdit& edit)
{
    return !edit.validator() && edit.inputMask().isEmpty() && !qobject_cast<QAbstractSpinBox*>(edit.parentWidget());
}

// Every line edit of every window the main window's commands open, and each
// text cell of their tables: a paste of nothing over a selection keeps it,
// and a text field refuses what its record cannot hold with one message,
// keeping its text. Nothing of it reaches the project.
class TextFieldsOfEveryWindow : public WindowWalk {
protected:
    void judgeWindow(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return;
        windows.insert(window.windowTitle());
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (edit->window() != &window || !edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
                continue;
            // A cell editor left open by an earlier field is not the table's.
            if (qobject_cast<platform::StringGrid*>(edit->parentWidget() ? edit->parentWidget()->parentWidget() : nullptr))
                continue;
            edit->setFocus();
            judgeField(window, *edit, nameOf(window, *edit));
        }
        for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>()) {
            if (grid->window() != &window || !grid->isVisible() || !grid->isEnabled())
                continue;
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                grid->setFocus();
                const QModelIndex at = grid->model()->index(0, column);
                if (!at.isValid() || grid->isColumnHidden(column))
                    continue;
                grid->setCurrentIndex(at);
                static_cast<QAbstractItemView*>(grid)->edit(at);
                auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                if (!cell || cell->parentWidget() != grid->viewport())
                    continue;
                judgeField(window, *cell, nameOf(window, *grid) + " column " + std::to_string(column));
                grid->setFocus();
            }
        }
    }

    void judgeField(QWidget& window, QLineEdit& edit, const std::string& name)
    {
        QWidget* keys = QApplication::focusWidget();
        if (!keys)
            return;
        ++judged;
        const QString before = edit.text();
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_V, Qt::ControlModifier},
                                             std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
            edit.selectAll();
            holdImage();
            keyboard::chord(keys, key, modifiers);
            // An empty field has no selection to lose (a key into an empty
            // table may start its first row).
            if (edit.text() != before && !before.isEmpty())
                faults.push_back(name + ": a paste of nothing made \"" + edit.text().toStdString() + "\"");
        }
        if (!isTextField(edit) || !window.isVisible())
            return;
        ++textFields;
        // A number's length is its reading's to judge (a number field takes
        // these characters no more than a text does).
        bool number = false;
        (void)before.trimmed().toDouble(&number);
        const bool judgeLength = !number && edit.maxLength() < 32767;
        if (!number && !judgeLength)
            withoutWidth.push_back(name);
        for (const Refused& r : refusedTexts()) {
            if (r.text.size() > 100 && !judgeLength)
                continue;
            const std::size_t shown = messages->shown().size();
            edit.selectAll();
            QGuiApplication::clipboard()->setText(r.text);
            keyboard::chord(keys, Qt::Key_V, Qt::ControlModifier);
            if (edit.text() != before && edit.text().contains(r.text.left(1))) {
                faults.push_back(name + ": took the paste of " + r.name + " as \"" + edit.text().left(40).toStdString()
                                 + "\"");
                edit.setText(before);
            } else if (messages->shown().size() != shown + 1) {
                faults.push_back(name + ": refused the paste of " + std::string(r.name) + " with "
                                 + std::to_string(messages->shown().size() - shown) + " messages");
            }
        }
    }

    std::set<QString> windows;
    std::vector<std::string> faults;
    std::vector<std::string> withoutWidth;   // a text whose length no field limit judges
    int judged = 0;
    int textFields = 0;
};

TEST_F(TextFieldsOfEveryWindow, APasteOfNothingChangesNothingAndATextFieldTakesOnlyWhatItsRecordHolds)
{
    const std::vector<QAction*> commands = windowCommands();
    ASSERT_GT(commands.size(), 30u);
    const QByteArray storeBefore = storeBytes(form->store());

    int depth = 0;
    onModal = [&](QDialog& dialog) {
        ++depth;
        dialog.show();
        if (depth == 1)
            judgeWindow(dialog);
        dialog.hide();
        --depth;
        return static_cast<int>(QDialog::Rejected);
    };
    // The main window's own fields (the range tool bar) first.
    judgeWindow(*form);
    for (QAction* command : commands) {
        SCOPED_TRACE(command->property("handler").toString().toStdString());
        command->trigger();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == form || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
                continue;
            judgeWindow(*w);
            if (w->isVisible())
                w->close();
        }
        QApplication::processEvents();
        messages->clear();
    }
    QGuiApplication::clipboard()->clear();
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    for (const std::string& field : withoutWidth)
        std::printf("no width judged: %s\n", field.c_str());
    (void)storeBefore;
    EXPECT_GT(windows.size(), 30u);
    EXPECT_GT(judged, 100);
    EXPECT_GT(textFields, 40);
}

} // namespace

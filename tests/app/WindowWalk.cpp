#include "tests/app/WindowWalk.h"

#include "files/ProjectFile.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <set>

QByteArray storeBytes(const model::ProjectStore& project)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(files::writeProject(project, buffer));
    return buffer.data();
}

QPushButton* okOf(QWidget& window)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->window() == &window && b->isVisible() && b->isEnabled()
            && b->text().remove(QLatin1Char('&')).compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

void holdImage()
{
    auto* data = new QMimeData;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);
}

std::vector<QAction*> WindowWalk::windowCommands() const
{
    // Handlers that open no window: leaving, menus, the tool bar's switches.
    static const std::set<QString> notWindows{
        "Exit1Click", "Data2Click", "View2Click", "Layout2Click", "PlannedCheckClick", "ActualCheckClick",
        "CriticalCheckClick", "GlobalCheckClick", "AutoboxClick", "ModeBtnClick"};
    std::vector<QAction*> commands;
    for (QAction* a : form->findChildren<QAction*>()) {
        const QString h = a->property("handler").toString();
        if (!h.isEmpty() && !h.startsWith(QLatin1String("MRU")) && !notWindows.count(h) && a->isEnabled())
            commands.push_back(a);
    }
    return commands;
}

void WindowWalk::clickEachButton(QWidget& window)
{
    std::vector<QPointer<QPushButton>> buttons;
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->window() == &window)
            buttons.emplace_back(b);
    for (const QPointer<QPushButton>& b : buttons) {
        if (!window.isVisible())
            return;
        if (!b || !b->isVisible() || !b->isEnabled())
            continue;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
}

void WindowWalk::walkEveryWindow(const Visit& visit)
{
    int depth = 0;
    bool again = false;
    onModal = [&](QDialog& dialog) {
        ++depth;
        dialog.show();
        again = visit(dialog, depth) || again;
        dialog.hide();
        --depth;
        return static_cast<int>(QDialog::Rejected);
    };
    for (QAction* action : windowCommands()) {
        command = action->property("handler").toString();
        SCOPED_TRACE(command.toStdString());
        for (int run = 0; run < kMostRuns; ++run) {
            again = false;
            action->trigger();
            QApplication::processEvents();
            // A window the visit closes may be deleted with it.
            std::vector<QPointer<QWidget>> windows;
            for (QWidget* w : QApplication::topLevelWidgets())
                windows.emplace_back(w);
            for (const QPointer<QWidget>& w : windows) {
                if (!w || w == form || !w->isVisible() || w->windowType() == Qt::Popup
                    || w->windowType() == Qt::ToolTip)
                    continue;
                again = visit(*w, 1) || again;
                if (w && w->isVisible())
                    w->close();
            }
            QApplication::processEvents();
            messages->clear();
            if (afterCommand)
                afterCommand();
            if (!again)
                break;
        }
    }
    onModal = nullptr;
    command.clear();
}

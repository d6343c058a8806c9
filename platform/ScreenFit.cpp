#include "platform/ScreenFit.h"

#include "platform/AppFilter.h"
#include "platform/Declarations.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// A window whose content was put in a scroll area once (Declarations.h).
class Wrapped : public QObject {
public:
    using QObject::QObject;
};

const int kTitleBarReserve = 30;                     // px, a usual title bar with its border

// A row or column of push buttons (spacers between them allowed): the part
// of a form that must stay on the screen.
bool isButtonGroup(QLayoutItem* item)
{
    if (QWidget* w = item->widget())
        return qobject_cast<QDialogButtonBox*>(w) != nullptr || qobject_cast<QPushButton*>(w) != nullptr;
    QLayout* layout = item->layout();
    if (!layout)
        return false;
    bool anyButton = false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* child = layout->itemAt(i);
        if (child->spacerItem())
            continue;
        if (!isButtonGroup(child))
            return false;
        anyButton = true;
    }
    return anyButton;
}

struct TakenItem {
    QLayoutItem* item;
    int stretch;
};

// Moves an item taken from one box layout to the end of another.
void addTaken(QBoxLayout& to, const TakenItem& taken)
{
    if (QLayout* l = taken.item->layout()) {
        to.addLayout(l, taken.stretch);
    } else if (QWidget* w = taken.item->widget()) {
        delete taken.item;
        to.addWidget(w, taken.stretch);
    } else {
        to.addItem(taken.item);
    }
}

QScrollArea* newScrollArea(QWidget& window)
{
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("screenFitScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    return area;
}

// Puts the window's content in a scroll area; leading and trailing button
// groups of a box layout stay outside it.
void wrapContent(QWidget& window)
{
    attach<Wrapped>(window);
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        if (QWidget* central = main->takeCentralWidget()) {
            QScrollArea* area = newScrollArea(window);
            area->setWidget(central);
            main->setCentralWidget(area);
        }
        return;
    }
    QLayout* top = window.layout();
    if (!top)
        return;
    auto* box = qobject_cast<QBoxLayout*>(top);
    std::vector<TakenItem> leading;
    std::vector<TakenItem> trailing;
    if (box) {
        while (box->count() > 1 && isButtonGroup(box->itemAt(0))) {
            const int stretch = box->stretch(0);
            leading.push_back({box->takeAt(0), stretch});
        }
        while (box->count() > 1 && isButtonGroup(box->itemAt(box->count() - 1))) {
            const int last = box->count() - 1;
            const int stretch = box->stretch(last);
            trailing.insert(trailing.begin(), TakenItem{box->takeAt(last), stretch});
        }
    }
    const QMargins margins = top->contentsMargins();
    const int spacing = top->spacing();
    QScrollArea* area = newScrollArea(window);
    auto* inner = new QWidget;
    inner->setLayout(top);                           // takes the layout and its widgets from the window
    area->setWidget(inner);

    auto* outer = new QBoxLayout(box ? box->direction() : QBoxLayout::TopToBottom, &window);
    // The window's margins go round the buttons and the scroll area, once.
    const bool buttonsOutside = !leading.empty() || !trailing.empty();
    outer->setContentsMargins(buttonsOutside ? margins : QMargins());
    if (buttonsOutside)
        top->setContentsMargins(QMargins());
    outer->setSpacing(spacing);
    for (const TakenItem& t : leading)
        addTaken(*outer, t);
    outer->addWidget(area, 1);
    for (const TakenItem& t : trailing)
        addTaken(*outer, t);
}

class ScreenFitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow())
                fitToScreen(*w);
        }
        return false;
    }
};

} // namespace

QMargins expectedFrame(const QWidget& window)
{
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return {};
    // Window systems tell the frame only once the window is mapped, some not
    // at all: at least a title bar's height is kept free above the window.
    QMargins m(4, 0, 4, 4);
    if (const QWindow* handle = window.windowHandle(); handle && !handle->frameMargins().isNull())
        m = handle->frameMargins();
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    m.setTop(std::max({m.top(), title, kTitleBarReserve}));
    return m;
}

void fitToScreen(QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet)
        return;
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QMargins frame = expectedFrame(window);
    const QSize room = avail.size().shrunkBy(frame).expandedTo(QSize(1, 1));

    QSize smallest = window.minimumSize();
    if (window.layout())
        smallest = smallest.expandedTo(window.layout()->totalMinimumSize());
    if ((smallest.width() > room.width() || smallest.height() > room.height())
        && !attached<Wrapped>(&window)) {
        const QSize design = window.size();
        window.setMinimumSize(0, 0);
        wrapContent(window);
        if (window.layout())
            window.layout()->activate();
        window.resize(design);
    }
    const QSize fitted = window.size().boundedTo(room);
    if (fitted != window.size())
        window.resize(fitted);

    // The frame's top-left corner, kept so the whole frame lies on the screen.
    const QSize outer = window.size().grownBy(frame);
    const QPoint at = window.pos();
    const QPoint inside(qBound(avail.left(), at.x(), avail.right() + 1 - outer.width()),
                        qBound(avail.top(), at.y(), avail.bottom() + 1 - outer.height()));
    if (inside != at)
        window.move(inside);
}

void installScreenFit(QCoreApplication& app)
{
    installAppFilterOnce<ScreenFitFilter>(app, "lvScreenFit");
}

} // namespace platform

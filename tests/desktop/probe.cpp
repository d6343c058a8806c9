// Loaded into the program under test only (QT_QPA_GENERIC_PLUGINS=lvprobe):
// the desktop scenarios' eyes. It never types or clicks; xdotool does that
// through the X server. It answers where a widget or a cell is on the
// screen, what a field shows, which scroll bars show and what the clipboard
// holds, and it counts the marker key (Pause) the scenarios send after their
// keys: once the marker is counted, every key sent before it has been
// handled. The marker is swallowed, so no widget sees it. A marker typed
// through the X server's keyboard and one sent to a window of the program
// (XSendEvent, when the first was not counted: the X focus may have been on
// no window of the program) are counted apart, so that the scenarios count
// each by its own sequence. The window sent to is the probe's own, never
// shown: xdotool types a key sent to the window with the focus through the
// keyboard instead, which would count it as typed.
//
// Requests and answers are files in $LV_PROBE_DIR: the scenario writes
// "request", the probe answers in "answer" and removes the request.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

const int kPauseKeycode = 127;    // Pause in the X server's default keymap
// An xcb event starts with its type byte, then for a key its key code. The
// type's top bit marks an event a client sent (XSendEvent).
const int kKeyPress = 2;
const int kKeyRelease = 3;
const int kSentEvent = 0x80;

QString plain(QString text) { return text.remove(QLatin1Char('&')); }

QString rect(const QWidget* w)
{
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height());
}

// Shown and drawn on the screen: a click may reach it.
// The X window the window manager frames now: Qt makes a new one when a
// shown window's stay-on-top hint changed, and QWidget::winId keeps the first.
WId xWindow(QWidget* w)
{
    return w->windowHandle() ? w->windowHandle()->winId() : w->winId();
}

bool exposed(const QWidget* w)
{
    return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

QWidget* window(const QString& title)
{
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all)
        if (exposed(w) && w->windowTitle() == title)
            return w;
    return nullptr;
}

// A widget by object name, or else a button by its text.
QWidget* widget(QWidget* win, const QString& name)
{
    if (!win)
        return nullptr;
    if (auto* w = win->findChild<QWidget*>(name); w && w->isVisible())
        return w;
    for (QAbstractButton* b : win->findChildren<QAbstractButton*>())
        if (b->isVisible() && plain(b->text()) == name)
            return b;
    return nullptr;
}

QString shown(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return plain(b->text()) + (b->isCheckable() ? (b->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")) : QString());
    return {};
}

// Scroll bars showing on the scroll area the screen fit puts a window's
// content in when the window is too large for the screen; the scroll bars of
// a window's own tables and panels are not counted.
int scrollBarsShown(QWidget* win)
{
    int n = 0;
    for (QScrollArea* area : win->findChildren<QScrollArea*>(QStringLiteral("screenFitScroll")))
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            n += area->isVisible() && bar->isVisible() ? 1 : 0;
    return n;
}

class Probe : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Probe(const QString& folder)
        : m_folder(folder)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        connect(&m_poll, &QTimer::timeout, this, &Probe::poll);
        m_poll.start(20);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const unsigned char*>(message);
        const int kind = event[0] & ~kSentEvent;
        if ((kind != kKeyPress && kind != kKeyRelease) || event[1] != kPauseKeycode)
            return false;
        if (kind == kKeyRelease && (event[0] & kSentEvent))
            ++m_sentMarks;
        else if (kind == kKeyRelease)
            ++m_marks;
        return true;
    }

private:
    void poll()
    {
        QFile request(m_folder + QStringLiteral("/request"));
        if (!request.exists() || !request.open(QIODevice::ReadOnly))
            return;
        const QStringList args = QString::fromUtf8(request.readAll()).trimmed().split(QLatin1Char('\t'));
        request.close();
        request.remove();
        QSaveFile out(m_folder + QStringLiteral("/answer"));
        if (out.open(QIODevice::WriteOnly)) {
            out.write(answer(args).toUtf8());
            out.commit();
        }
    }

    QString answer(const QStringList& a)
    {
        const QString& cmd = a[0];
        if (cmd == QLatin1String("marks")) {
            // The markers typed, those sent, and the X window to send one to.
            if (!m_markerWindow) {
                m_markerWindow = std::make_unique<QWindow>();
                m_markerWindow->create();
            }
            return QStringLiteral("%1\t%2\t%3").arg(m_marks).arg(m_sentMarks).arg(m_markerWindow->winId());
        }
        if (cmd == QLatin1String("windows")) {
            QStringList lines;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                    lines << QStringLiteral("%1\t%2\t%3\t%4\t%5").arg(w->windowTitle(), rect(w)).arg(scrollBarsShown(w))
                                 .arg(xWindow(w)).arg(exposed(w) ? 1 : 0);
            return lines.join(QLatin1Char('\n'));
        }
        if (cmd == QLatin1String("clipboard")) {
            // The formats the program finds on the clipboard and on the X
            // selection (a middle click pastes that); "none" for no data at all.
            QStringList found;
            for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
                found << (data ? data->formats().join(QLatin1Char(' ')) : QStringLiteral("none"));
            }
            return found.join(QLatin1Char('\t'));
        }
        if (cmd == QLatin1String("focus")) {
            QWidget* f = QApplication::focusWidget();
            return f ? f->objectName() + QLatin1Char('\t') + f->window()->windowTitle() : QString();
        }
        if (cmd == QLatin1String("keyboard")) {
            // The widget with the keyboard, its window, its class, 1 when a
            // space or Enter acts on it (a button of any kind, the colour
            // swatch, a tab bar), and 1 when its window has a shown widget
            // that Tab reaches and that is no push button (a field, a table,
            // a choice): only a window of push buttons alone keeps its default.
            QWidget* f = QApplication::focusWidget();
            if (!f)
                return QString();
            const auto acts = [](const QWidget* w) {
                return w->inherits("QAbstractButton") || w->inherits("QTabBar") || w->inherits("platform::ColourSwatch");
            };
            bool data = false;
            for (const QWidget* w : f->window()->findChildren<QWidget*>())
                data = data
                       || (w->window() == f->window() && w->isVisible() && w->isEnabled()
                           && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !w->inherits("QPushButton"));
            return QStringLiteral("%1\t%2\t%3\t%4\t%5")
                .arg(f->objectName(), f->window()->windowTitle(), QString::fromLatin1(f->metaObject()->className()))
                .arg(acts(f) ? 1 : 0)
                .arg(data ? 1 : 0);
        }
        if (cmd == QLatin1String("buttons") && a.size() == 2) {
            // The dialog buttons of a window (by X window id), each with the part of it that shows.
            QStringList lines;
            QWidget* win = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && QString::number(xWindow(w)) == a[1])
                    win = w;
            if (win)
                for (QAbstractButton* b : win->findChildren<QAbstractButton*>()) {
                    const QString text = plain(b->text());
                    if (b->isVisible() && (text == QLatin1String("OK") || text == QLatin1String("Cancel")
                                           || text == QLatin1String("Close"))) {
                        const QRect seen = b->visibleRegion().boundingRect();
                        lines << QStringLiteral("%1\t%2\t%3").arg(text, rect(b)).arg(seen == b->rect() ? 1 : 0);
                    }
                }
            return lines.join(QLatin1Char('\n'));
        }
        if (cmd == QLatin1String("box") && a.size() == 2) {
            // A button of the message box on top, and the box's text.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !exposed(box))
                return {};
            for (QAbstractButton* b : box->buttons())
                if (plain(b->text()) == a[1])
                    return rect(b) + QLatin1Char('\t') + box->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
            return {};
        }
        if (cmd == QLatin1String("popup")) {
            // The popup shown (a list of completions, a menu): its class; empty when none.
            QWidget* popup = QApplication::activePopupWidget();
            return popup && exposed(popup) ? QString::fromLatin1(popup->metaObject()->className()) : QString();
        }
        if (cmd == QLatin1String("modal")) {
            // The modal window on top (a message box or a dialog): its X
            // window id, title and, for a box, its text.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !exposed(modal))
                return {};
            auto* box = qobject_cast<QMessageBox*>(modal);
            return QStringLiteral("%1\t%2\t%3").arg(xWindow(modal)).arg(modal->windowTitle(),
                box ? box->text().replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString());
        }
        if (cmd == QLatin1String("state")) {
            // What a failed row prints, one line each when there is one: the
            // modal window (shown or not yet) and, for a box, its text; the
            // active window; the widget with the keyboard and its window.
            QStringList lines;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                lines << QStringLiteral("modal\t%1\t%2\t%3").arg(modal->windowTitle()).arg(exposed(modal) ? 1 : 0)
                             .arg(box ? box->text().replace(QLatin1Char('\n'), QLatin1Char(' ')) : QString());
            }
            if (QWidget* active = QApplication::activeWindow())
                lines << QStringLiteral("active\t%1").arg(active->windowTitle());
            if (QWidget* f = QApplication::focusWidget())
                lines << QStringLiteral("keyboard\t%1\t%2").arg(f->objectName(), f->window()->windowTitle());
            return lines.join(QLatin1Char('\n'));
        }
        if (cmd == QLatin1String("widget") && a.size() == 3) {
            QWidget* w = widget(window(a[1]), a[2]);
            return w ? rect(w) + QLatin1Char('\t') + shown(w) : QString();
        }
        if (cmd == QLatin1String("cell") && a.size() == 5) {
            auto* view = qobject_cast<QAbstractItemView*>(widget(window(a[1]), a[2]));
            if (!view || !view->model())
                return {};
            // Data row a[3] (1-based) of the column headed a[4].
            QAbstractItemModel& model = *view->model();
            int column = -1;
            for (int c = 0; c < model.columnCount() && column < 0; ++c)
                if (model.headerData(c, Qt::Horizontal).toString() == a[4])
                    column = c;
            const QModelIndex index = model.index(a[3].toInt() - 1, column);
            auto* table = qobject_cast<QTableView*>(view);
            if (!index.isValid() || (table && table->isColumnHidden(column)))
                return {};
            view->scrollTo(index);
            const QRect r = view->visualRect(index);
            const QPoint at = view->viewport()->mapToGlobal(r.topLeft());
            return QStringLiteral("%1 %2 %3 %4\t%5").arg(at.x()).arg(at.y()).arg(r.width()).arg(r.height())
                .arg(index.data().toString());
        }
        if (cmd == QLatin1String("tab") && a.size() == 3) {
            // The tab titled a[2] of a tab bar of the window.
            QWidget* win = window(a[1]);
            const QList<QTabBar*> bars = win ? win->findChildren<QTabBar*>() : QList<QTabBar*>();
            for (QTabBar* bar : bars)
                for (int i = 0; bar->isVisible() && i < bar->count(); ++i)
                    if (plain(bar->tabText(i)) == a[2]) {
                        const QRect r = bar->tabRect(i);
                        const QPoint at = bar->mapToGlobal(r.topLeft());
                        return QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(r.width()).arg(r.height());
                    }
            return {};
        }
        if (cmd == QLatin1String("menus")) {
            // Every item of the main window's menus, submenus walked: 1 when
            // enabled, 1 when it is a switch, then its path of titles.
            QStringList lines;
            const std::function<void(QMenu*, const QStringList&)> walk = [&](QMenu* menu, const QStringList& path) {
                for (QAction* act : menu->actions()) {
                    if (act->isSeparator() || !act->isVisible())
                        continue;
                    const QStringList here = path + QStringList{plain(act->text())};
                    if (act->menu())
                        walk(act->menu(), here);
                    else
                        lines << QStringLiteral("%1\t%2\t%3").arg(act->isEnabled() ? 1 : 0).arg(act->isCheckable() ? 1 : 0)
                                     .arg(here.join(QLatin1Char('\t')));
                }
            };
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible())
                    for (QAction* act : main->menuBar()->actions())
                        if (act->menu() && act->isVisible())
                            walk(act->menu(), {plain(act->text())});
            return lines.join(QLatin1Char('\n'));
        }
        if (cmd == QLatin1String("controls") && a.size() == 2) {
            // The controls of a window (by X window id) that a click reaches
            // and a space or Enter acts on: check and radio boxes, tool
            // buttons, colour swatches, and the push buttons that open a
            // window ("..."); each with its class, name, text and place.
            QStringList lines;
            for (QWidget* win : QApplication::topLevelWidgets()) {
                if (!win->isVisible() || QString::number(xWindow(win)) != a[1])
                    continue;
                for (QWidget* w : win->findChildren<QWidget*>()) {
                    if (w->window() != win || !w->isVisible() || !w->isEnabled() || w->visibleRegion().isEmpty())
                        continue;
                    auto* b = qobject_cast<QAbstractButton*>(w);
                    const QString text = b ? plain(b->text()) : QString();
                    const bool wanted = w->inherits("QCheckBox") || w->inherits("QRadioButton") || w->inherits("QToolButton")
                                        || w->inherits("platform::ColourSwatch") || w->inherits("schematic::SwatchBox")
                                        || (w->inherits("QPushButton") && text.endsWith(QLatin1String("...")));
                    // A tab bar's scroll arrows and a line edit's clear button are the bar's and the edit's.
                    if (wanted && !qobject_cast<QTabBar*>(w->parentWidget()) && !qobject_cast<QLineEdit*>(w->parentWidget()))
                        lines << QStringLiteral("%1\t%2\t%3\t%4").arg(QString::fromLatin1(w->metaObject()->className()),
                                                                    w->objectName(), text, rect(w));
                }
            }
            return lines.join(QLatin1Char('\n'));
        }
        if (cmd == QLatin1String("menubar") && a.size() == 2) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible())
                    for (QAction* act : main->menuBar()->actions())
                        if (plain(act->text()) == a[1]) {
                            const QRect r = main->menuBar()->actionGeometry(act);
                            const QPoint at = main->menuBar()->mapToGlobal(r.topLeft());
                            return QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(r.width()).arg(r.height());
                        }
            return {};
        }
        if (cmd == QLatin1String("menuitem") && a.size() == 2) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible())
                    for (QAction* act : menu->actions())
                        // A context menu's item is named without its shortcut ("Paste").
                        if (act->isVisible()
                            && (plain(act->text()) == a[1] || plain(act->text()).section(QLatin1Char('\t'), 0, 0) == a[1]
                                || act->objectName() == a[1])) {
                            const QRect r = menu->actionGeometry(act);
                            const QPoint at = menu->mapToGlobal(r.topLeft());
                            return QStringLiteral("%1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(r.width()).arg(r.height());
                        }
            return {};
        }
        return QStringLiteral("?");
    }

    QString m_folder;
    QTimer m_poll;
    int m_marks = 0;        // typed through the X server's keyboard
    int m_sentMarks = 0;    // sent to a window of the program
    std::unique_ptr<QWindow> m_markerWindow;   // made at the first question, never shown
};

} // namespace

class ProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        const QString folder = qEnvironmentVariable("LV_PROBE_DIR");
        if (key.compare(QLatin1String("lvprobe"), Qt::CaseInsensitive) != 0 || folder.isEmpty())
            return nullptr;
        return new Probe(folder);
    }
};

#include "probe.moc"

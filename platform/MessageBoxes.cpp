#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

// The window a box speaks for: the modal dialog being answered, else the
// window the planner is working in (a modeless editor asks through the
// services of the main window). The owner's window only when none is active.
QWidget* windowSpokenFor(QWidget* owner)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* active = QApplication::activeWindow();
    // A popup (a calendar, a list) closes as the box opens: the window under it.
    while (active && active->windowType() == Qt::Popup && active->parentWidget())
        active = active->parentWidget()->window();
    return active && active->isVisible() ? active : owner;
}

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

} // namespace

bool MessageBoxes::askToReplace(const QString& path, const QString& caption)
{
    const QString text = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path));
    return show({text, caption, Buttons::YesNo, Icon::Question, YesLoses::Replaces}) == Answer::Yes;
}

std::optional<Answer> enterAnswer(const MessageBoxCall& call)
{
    if (call.defaultAnswer)
        return call.defaultAnswer;
    if (call.yesLoses != YesLoses::Nothing)
        return Answer::No;
    return std::nullopt;
}

RefusedValue askDropRefused(MessageBoxes& messages, const QString& refusal)
{
    const QString text = refusal + QStringLiteral("\n\nDiscard this value and go on?");
    // Yes throws away what the planner typed: No, going back to it, is the default.
    const MessageBoxCall call{text, QStringLiteral("Confirm"), Buttons::YesNo, Icon::Question, YesLoses::Deletes};
    return messages.show(call) == Answer::Yes ? RefusedValue::Drop : RefusedValue::GoBack;
}

QString breakableText(const QString& text)
{
    // A quoted text with no space in it (a long paste refused by a number
    // field) would make one line wider than the screen, and the box would
    // show neither its message nor its button: a zero-width space lets such
    // a run wrap, and adds nothing that shows.
    constexpr int kLongestRun = 80;
    QString out;
    out.reserve(text.size() + text.size() / kLongestRun);
    int run = 0;
    for (const QChar ch : text) {
        run = ch.isSpace() ? 0 : run + 1;
        if (run > kLongestRun) {
            out += QChar(0x200B);
            run = 1;
        }
        out += ch;
    }
    return out;
}

Answer QtMessageBoxes::show(const MessageBoxCall& call)
{
    // Kept above a window that stays on top as every modal window is (WindowsOnTop.h).
    QMessageBox box(windowSpokenFor(m_parent));
    box.setWindowTitle(call.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(breakableText(call.text));
    // A plain text would otherwise stay on one line however long it is.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setWordWrap(true);
    switch (call.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (call.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    if (!call.yesText.isEmpty())
        box.button(QMessageBox::Yes)->setText(call.yesText);
    if (!call.noText.isEmpty())
        box.button(QMessageBox::No)->setText(call.noText);
    if (const std::optional<Answer> enter = enterAnswer(call))
        box.setDefaultButton(standardButton(*enter));
    // A box asked for in the middle of a long command gets the arrow back
    // while it waits for an answer.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return call.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

} // namespace platform

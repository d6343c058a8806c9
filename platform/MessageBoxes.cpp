#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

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

// A box's sentence, wrapped at its spaces and, where a run has none for
// longer than a line (a long path, a long paste refused by a number field),
// inside the run: the box then fits the screen with its message and its
// buttons. Only the drawing breaks the run: the text stays as given, and so
// does what the planner copies (Ctrl+C) or a screen reader reads.
class WrappedText final : public QLabel {
public:
    explicit WrappedText(QWidget* parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("MessageText"));
        setTextFormat(Qt::PlainText);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const QMargins m = contentsMargins();
        return lay(width - m.left() - m.right(), nullptr) + m.top() + m.bottom();
    }
    // A sentence up to about 80 characters on one line, a longer one wrapped
    // at that width.
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        qreal widest = 0;
        for (const QString& paragraph : text().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(paragraph));
        const QMargins m = contentsMargins();
        const int width = int(std::ceil(std::min(widest, metrics.averageCharWidth() * 80))) + 1;
        return {width + m.left() + m.right(), heightForWidth(width + m.left() + m.right())};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QRect room = contentsRect();
        const int spare = std::max(0, room.height() - lay(room.width(), nullptr));
        const int top = alignment().testFlag(Qt::AlignVCenter) ? spare / 2
                        : alignment().testFlag(Qt::AlignBottom) ? spare
                                                                 : 0;
        lay(room.width(), &painter, QPointF(room.left(), room.top() + top));
    }

private:
    // Lays the text out in `width` and paints it at `origin` when given a
    // painter; its height.
    int lay(int width, QPainter* painter, QPointF origin = {}) const
    {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(layoutDirection());
        qreal y = 0;
        for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font());
            layout.setTextOption(option);
            layout.beginLayout();
            int lines = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
                line.setLineWidth(std::max(width, 1));
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
            layout.endLayout();
            if (lines == 0)   // an empty line between paragraphs
                y += QFontMetricsF(font()).height();
            if (painter)
                layout.draw(painter, origin);
        }
        return int(std::ceil(y));
    }
};

// A QMessageBox whose sentence is drawn by WrappedText in the place of its
// own label, which keeps the text (QMessageBox::text()) and is hidden. The box lays itself out anew on a change of style: the sentence
// goes back in its place each time.
class WrappingBox final : public QMessageBox {
public:
    explicit WrappingBox(QWidget* parent) : QMessageBox(parent), m_text(new WrappedText(this)) {}

    void setSentence(const QString& text)
    {
        setText(text);
        m_text->setText(text);
        placeSentence();
    }
    void placeSentence()
    {
        auto* own = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!own || !grid)
            return;
        m_text->setAlignment(own->alignment());
        m_text->setContentsMargins(own->contentsMargins());
        m_text->setTextInteractionFlags(Qt::NoTextInteraction);
        const int at = grid->indexOf(own);
        if (at >= 0) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            grid->removeWidget(own);
            grid->addWidget(m_text, row, column, rows, columns);
        }
        own->hide();
        m_text->show();
    }
    void setYesTakesALetter(bool takes) { m_yesTakesALetter = takes; }

protected:
    void changeEvent(QEvent* event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::StyleChange)
            placeSentence();
    }
    // Ctrl+C copies the sentence as given (Qt's own copy of a box is Windows' alone).
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(text());
            event->accept();
            return;
        }
        // The box would press a button whose mnemonic letter is typed alone.
        if (!m_yesTakesALetter && isYesLetter(*event)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    bool isYesLetter(const QKeyEvent& event) const
    {
        if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const QAbstractButton* yes = button(QMessageBox::Yes);
        if (!yes)
            return false;
        const QKeySequence mnemonic = yes->shortcut();
        return !mnemonic.isEmpty() && event.key() == mnemonic[0].key();
    }

    WrappedText* m_text;
    bool m_yesTakesALetter = true;
};

} // namespace

bool MessageBoxes::askToReplace(const QString& path, const QString& caption)
{
    const QString text = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path));
    return show({text, caption, Buttons::YesNo, Icon::Question, YesLoses::Replaces}) == Answer::Yes;
}

bool yesTakesALetter(const MessageBoxCall& call)
{
    return call.yesLoses == YesLoses::Nothing;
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

Answer QtMessageBoxes::show(const MessageBoxCall& call)
{
    // Kept above a window that stays on top as every modal window is (WindowsOnTop.h).
    WrappingBox box(windowSpokenFor(m_parent));
    // A plain message has no caption of its own: the program's name is its title.
    box.setWindowTitle(call.caption.isEmpty() ? QCoreApplication::applicationName() : call.caption);
    box.setTextFormat(Qt::PlainText);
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
    box.setYesTakesALetter(yesTakesALetter(call));
    // After the icon and the buttons, which lay the box out anew.
    box.setSentence(call.text);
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

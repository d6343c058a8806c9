#include "platform/DateEdit.h"

#include "platform/MessageBoxes.h"
#include "platform/ModifierKeys.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalBlocker>

namespace platform {

namespace {

bool typedCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    return text.size() == 1 && text[0].isPrint()
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// A key that only changes what the next key types: a keyboard sends Shift
// as a press of its own before a capital, and Caps Lock, Num Lock or AltGr
// may be pressed in the middle of a date.
bool modifierOnly(const QKeyEvent* event)
{
    // A key Qt has no name for and that types nothing (an extra level shift
    // of some layouts) is taken as one too.
    return platform::modifierKey(event->key()) || event->key() == 0
           || (event->key() == Qt::Key_unknown && event->text().isEmpty());
}

// A character typed between the parts of a date: "/", ".", "-", a space.
bool separator(QChar c)
{
    return !c.isLetterOrNumber();
}

DateReading& programReading()
{
    static DateReading reading;
    return reading;
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    // A section typed in part ("1" of "13") is no date anybody meant: the
    // date changes when the typing ends, not at every key.
    setKeyboardTracking(false);
    lineEdit()->installEventFilter(this);
    // Before the form fills it: the range is the reading's from the first date set.
    if (programReading().read)
        setReading(programReading());
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && !m_typingWhole) {
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The line edit would select the word clicked, and the spin box
            // then only that section: "2026" of "20/07/2026".
            m_run.clear();
            QLineEdit* edit = lineEdit();
            const QSignalBlocker block(edit);
            edit->selectAll();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            m_run.clear();
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    QLineEdit* edit = lineEdit();
    if (!m_typingWhole) {
        const bool allSelected = !edit->text().isEmpty() && edit->selectedText() == edit->text();
        const bool edits = typedCharacter(event) || event->key() == Qt::Key_Backspace
                           || event->key() == Qt::Key_Delete;
        // A paste is read whole, wherever it goes: section editing would
        // take what fits of it and drop the rest without a word.
        if ((allSelected && edits) || event->matches(QKeySequence::Paste)) {
            // Section editing would keep the other sections: "02 Mar 2026"
            // over "13 Feb 2026" gave 13 Mar 2026.
            m_run.clear();
            startTypingWhole(edit->text());
        } else if (!typedCharacter(event) || !startsWholeTyping(event)) {
            if (!typedCharacter(event) && !modifierOnly(event))
                m_run.clear();
            QDateEdit::keyPressEvent(event);
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        dropTyping();
        event->accept();
        return;
    }
    if (modifierOnly(event) || editsTypedText(event)) {
        event->accept();
        return;
    }
    const bool taken = endTypingWhole(Refused::Kept);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Read once, as typed; the dialog's default button still hears Enter
        // of a date taken. After a refused one the window stays on the field.
        if (!taken) {
            event->accept();
            return;
        }
        emit editingFinished();
        event->ignore();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateEdit::startsWholeTyping(QKeyEvent* event)
{
    QLineEdit* edit = lineEdit();
    const QString typed = event->text();
    if (separator(typed[0])) {
        if (m_run.isEmpty())
            return false;   // moves to the next section, as in any date edit
        // "01/" after Tab: the full day moved the edit on to the month by
        // itself, and the "/" would move it on again, to the year.
    } else {
        const auto sectionTakes = [&] {
            QString text = edit->text();
            int pos = edit->cursorPosition();
            if (edit->hasSelectedText()) {
                pos = edit->selectionStart();
                text.replace(pos, edit->selectedText().size(), typed);
            } else {
                text.insert(pos, typed);
            }
            pos += static_cast<int>(typed.size());
            return QDateEdit::validate(text, pos) != QValidator::Invalid;
        };
        bool takes = sectionTakes();
        if (!takes && m_run.isEmpty()) {
            // A click leaves the cursor in a section and no selection: a
            // digit put into a full section ("113 Feb") was refused. It
            // replaces the section, as after Tab.
            setSelectedSection(currentSection());
            takes = sectionTakes();
        }
        if (takes) {
            m_run += typed;
            return false;
        }
        // A key the section cannot take ("34" for a day): section editing
        // would drop it or start the section again, and store a date not
        // typed. Read as text, it gives the message instead. The date has
        // not changed meanwhile: the keyboard is not tracked.
    }
    startTypingWhole(m_run);
    m_run.clear();
    return true;
}

bool DateEdit::editsTypedText(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    QLineEdit* edit = lineEdit();
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return true;
    }
    // Typing, Backspace and Delete at the cursor, the arrows, Home and End
    // (with Shift, a selection), Ctrl+A and Ctrl+C: the line edit's own.
    // Up and Down step no date while the text is no date yet.
    edit->event(event);
    return true;
}

void DateEdit::paste()
{
    // A copied cell ends with a line end, which is no part of its date. A
    // text of more lines is no date: cutting it to its first line would read
    // a date the planner never saw, so it is refused here, the text as it
    // was. A paste with no text changes nothing.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    const QString text = copied && copied->hasText() ? copied->text().trimmed() : QString();
    if (text.isEmpty())
        return;
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        if (m_messages)
            m_messages->message(refusalOf(QDate()));
        return;
    }
    lineEdit()->insert(text);
}

void DateEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A character composed by the input method (a dead key and a letter)
    // is typed text as well.
    if (m_typingWhole) {
        lineEdit()->event(event);
        event->accept();
        return;
    }
    QDateEdit::inputMethodEvent(event);
}

void DateEdit::startTypingWhole(const QString& text)
{
    m_typingWhole = true;
    QLineEdit* edit = lineEdit();
    // The spin box would read a half-typed text as a date of its own, and
    // select a section wherever the cursor goes.
    edit->blockSignals(true);
    if (edit->text() != text) {
        edit->setText(text);
        edit->setCursorPosition(static_cast<int>(text.size()));
    }
}

void DateEdit::stopTypingWhole()
{
    m_typingWhole = false;
    lineEdit()->blockSignals(false);
}

void DateEdit::showText(const QString& text)
{
    QLineEdit* edit = lineEdit();
    const QSignalBlocker block(edit);
    edit->setText(text);
    edit->setCursorPosition(static_cast<int>(text.size()));
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    m_run.clear();
    if (m_typingWhole) {
        // Back from a popup or another window: the typing goes on. The spin
        // box would put the date back over the typed text.
        lineEdit()->event(event);
        QWidget::focusInEvent(event);
        return;
    }
    QDateEdit::focusInEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    // The field's own calendar or a menu opens over it, or the window only
    // loses the keyboard (the window manager's Alt+F4, another program): a
    // date being typed waits, and one refused waits without a word for the
    // planner's correction, or for the window's close to decide.
    // A menu bar opened by its key (Alt+F) takes the keyboard as a menu does.
    const bool menu = event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason;
    const bool waits = menu || (event->reason() == Qt::ActiveWindowFocusReason && !refusal().isEmpty());
    if (waits && m_typingWhole) {
        lineEdit()->event(event);
        QWidget::focusOutEvent(event);
        return;
    }
    if (!menu)
        endTyping(Refused::Dropped);
    QDateEdit::focusOutEvent(event);
}

void DateEdit::hideEvent(QHideEvent* event)
{
    // A window closed by a command (a store read the typing before, a
    // discard dropped it) or by code: a refused text kept for its correction
    // must not be found typed when the window shows again. A window the
    // window system only minimizes keeps it, and a page that only turns
    // hides the field, whose focus-out reads it.
    if (m_typingWhole && !event->spontaneous() && !window()->isVisible())
        dropTyping();
    QDateEdit::hideEvent(event);
}

void DateEdit::showEvent(QShowEvent* event)
{
    if (m_reading.format && !m_typingWhole) {
        if (const QString format = m_reading.format(); format != displayFormat())
            setDisplayFormat(format);
    }
    QDateEdit::showEvent(event);
}

bool DateEdit::focusNextPrevChild(bool next)
{
    if (!m_typingWhole)
        return QDateEdit::focusNextPrevChild(next);
    // Tab after a whole date leaves the field; the date edit would move to
    // another section of it instead.
    if (!endTypingWhole(Refused::Kept))
        return true;
    return QAbstractSpinBox::focusNextPrevChild(next);
}

bool DateEdit::finishTyping()
{
    return endTyping(Refused::Kept);
}

bool DateEdit::endTyping(Refused refused)
{
    m_run.clear();
    if (m_typingWhole)
        return endTypingWhole(refused);
    // A section typed in part ("1" of a day) is read as a focus out reads it.
    interpretText();
    return true;
}

QString DateEdit::refusal() const
{
    return m_typingWhole ? refusalOf(readTyped(lineEdit()->text())) : QString();
}

QString DateEdit::refusalOf(const QDate& typed) const
{
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate())
        return {};
    return m_reading.refusal.isEmpty() ? QCoreApplication::translate("DateEdit", "Date entry error")
                                       : m_reading.refusal;
}

void DateEdit::dropTyping()
{
    m_run.clear();
    stopTypingWhole();
    showText(textFromDateTime(dateTime()));
}

QValidator::State DateEdit::validate(QString& input, int& pos) const
{
    // Half-typed text is kept as it is until the editing ends.
    if (m_typingWhole)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DateEdit::fixup(QString& input) const
{
    if (!m_typingWhole)
        QDateEdit::fixup(input);
}

QDate DateEdit::readTyped(const QString& text) const
{
    if (m_reading.read)
        return m_reading.read(text);
    return locale().toDate(text.trimmed(), displayFormat());
}

void setDateReading(const DateReading& reading)
{
    programReading() = reading;
}

void DateEdit::setReading(const DateReading& reading)
{
    m_reading = reading;
    // Names of months and days as the reading and every table write them,
    // whatever language the rest of the program speaks.
    setLocale(QLocale::c());
    if (reading.format)
        setDisplayFormat(reading.format());
    setDateRange(reading.first, reading.last);
}

bool DateEdit::endTypingWhole(Refused refused)
{
    const QDate typed = readTyped(lineEdit()->text());
    const QString refusal = m_typingWhole ? refusalOf(typed) : QString();
    if (refusal.isEmpty() || refused == Refused::Dropped)
        dropTyping();
    if (refusal.isEmpty()) {
        if (typed != date())
            setDate(typed);
        return true;
    }
    if (m_messages)
        m_messages->message(refusal);
    return false;
}

} // namespace platform

#include "platform/TextEdit.h"

#include "platform/TextFields.h"

#include <QMimeData>

namespace platform {

namespace {

// Every way a paste arrives (the keys, the context menu, a drop, the middle
// button) asks these two, and each may hand over no data at all.
bool holdsText(const QMimeData* source)
{
    return source && source->hasText();
}

} // namespace

TextEdit::TextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
}

bool TextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return holdsText(source);
}

void TextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!holdsText(source) || isReadOnly())
        return;
    // What the record cannot hold is refused whole, the document kept as it was.
    if (const QString refusal = storedTextRefusal(source->text(), 0, -1, true); !refusal.isEmpty()) {
        tellStoredTextRefusal(refusal);
        return;
    }
    if (acceptRichText()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // Qt reads markdown on the clipboard as formatting even in a plain field.
    insertPlainText(source->text());
    ensureCursorVisible();
}

} // namespace platform

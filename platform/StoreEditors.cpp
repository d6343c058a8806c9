/*
 * Keeps one entry per editor, holding whether it is open and, once given, its window and message
 * boxes. A caller such as changeStore() brackets a command with beforeChange() and afterChange().
 * beforeChange() first reads each window's typing, then asks the editor to store. afterChange()
 * refills the open editors, and projectReplaced() hands the new project to every editor. Each loop
 * walks a list taken beforehand and checks each editor with find(), since a call may remove
 * editors.
 */
#include "platform/StoreEditors.h"

#include "platform/TypingFinisher.h"

#include <QWidget>

namespace platform {

void StoreEditors::setWindow(StoreEditor& editor, QWidget& window, MessageBoxes& messages)
{
    Entry& e = entry(editor);
    e.window = &window;
    e.messages = &messages;
}

StoreEditors::Entry& StoreEditors::entry(StoreEditor& editor)
{
    for (Entry& e : m_editors)
        if (e.editor == &editor)
            return e;
    // An editor not yet listed is appended as not open. A new entry made by setWindow() therefore
    // stays hidden until add() marks it open.
    return m_editors.emplace_back(Entry{&editor, false});
}

std::vector<StoreEditor*> StoreEditors::taken(const StoreEditor* except, bool openOnly) const
{
    std::vector<StoreEditor*> editors;
    for (const Entry& e : m_editors)
        if (e.editor != except && (e.open || !openOnly))
            editors.push_back(e.editor);
    return editors;
}

const StoreEditors::Entry* StoreEditors::find(const StoreEditor* editor, bool openOnly) const
{
    for (const Entry& e : m_editors)
        if (e.editor == editor && (e.open || !openOnly))
            return &e;
    return nullptr;
}

bool StoreEditors::readTyping(const StoreEditor* editor, StoreBracket bracket) const
{
    const Entry* e = find(editor, false);
    // A hidden window has nothing typed: its close read it or threw it away.
    if (!e || !e->window || !e->window->isVisible())
        return true;
    QWidget& window = *e->window;
    // A refused value asks to drop it or go back only when the project closes and message boxes
    // were given. Otherwise the field is brought up and the command stops.
    if (bracket == StoreBracket::ProjectCloses && e->messages)
        return finishTypingOrAsk(window, *e->messages);
    if (finishTyping(window))
        return true;
    bringUpField(window);
    return false;
}

bool StoreEditors::beforeChange(const StoreEditor* except, StoreBracket bracket)
{
    const bool closing = bracket == StoreBracket::ProjectCloses;
    // Before a change only open editors are asked. Before the project closes, every editor is
    // asked, hidden ones included.
    for (StoreEditor* editor : taken(except, !closing)) {
        if (!find(editor, !closing))
            continue;
        if (!readTyping(editor, bracket))
            return false;
        // Reading the typing may have run the editor's own handlers: it is asked only if still there.
        if (find(editor, !closing) && !(closing ? editor->storeAsClosing() : editor->commitOrDiscard()))
            return false;
    }
    return true;
}

void StoreEditors::afterChange(const StoreEditor* except)
{
    // Hidden editors and `except` are not refilled.
    for (StoreEditor* editor : taken(except, true))
        if (find(editor, true))
            editor->refill();
}

void StoreEditors::projectReplaced(model::ProjectStore& now)
{
    // Every listed editor hears of the new project, open or hidden.
    for (StoreEditor* editor : taken(nullptr, false))
        if (find(editor, false))
            editor->projectReplaced(now);
}

} // namespace platform

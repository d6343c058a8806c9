#pragma once

#include <algorithm>
#include <vector>

class QWidget;

// Passed on to the editors, never looked into here: the platform knows no records.
namespace model {
class ProjectStore;
}

namespace platform {

class MessageBoxes;

// A modeless editor that keeps an edit buffer over the project's records.
class StoreEditor {
public:
    virtual ~StoreEditor() = default;
    // Called before another command changes the project: store the buffer
    // (or drop it). False keeps the project as it is and cancels the command.
    virtual bool commitOrDiscard() = 0;
    // Called before the project itself goes (new, open, close, exit): store
    // as the editor's own close does. The editor stays as it is: the command
    // may still be cancelled (the save question), and projectReplaced()
    // follows only once the project really goes.
    virtual bool storeAsClosing() { return commitOrDiscard(); }
    // Called after the project changed under the editor: fill the buffer again.
    virtual void refill() = 0;
    // Called once `now` took the place of the project (new, open, close),
    // while the one before still exists: an editor that keeps the project
    // closes here or fills from `now`. The command's refill() follows for an
    // editor still open.
    virtual void projectReplaced(model::ProjectStore& now) { (void)now; }
};

// What a bracketed command does to the project.
enum class StoreBracket {
    Change,         // changes records the editors show
    ProjectCloses,  // replaces or closes the whole project
};

// A window with Apply and OK over a table (Free Text, the annotation
// details): another window's command gets one store, told why it asks.
// Before a change the table is stored as Apply stores it; before the project
// closes each refused cell is first dropped, or the planner goes back to it.
// False stops the command.
class ApplyWindowEditor : public StoreEditor {
public:
    bool commitOrDiscard() final { return store(StoreBracket::Change); }
    bool storeAsClosing() final { return store(StoreBracket::ProjectCloses); }

protected:
    virtual bool store(StoreBracket bracket) = 0;
};

// The modeless editors that exist, and which of them are open (shown). A
// command that changes the project outside an editor brackets the change
// with beforeChange() and afterChange(), so no open editor writes stale rows
// back over renumbered records. A command that may replace the whole project
// asks every editor, open or not, since each keeps the project it was given.
class StoreEditors {
public:
    // An open editor (added if new).
    void add(StoreEditor& editor) { entry(editor).open = true; }
    // An editor that exists but is not shown (added if new).
    void addHidden(StoreEditor& editor) { entry(editor).open = false; }
    // The editor's window (added if new): what is being typed there is read
    // before the editor stores for another window's command, and `messages`
    // asks about a value refused there when the project closes.
    void setWindow(StoreEditor& editor, QWidget& window, MessageBoxes& messages);
    void remove(StoreEditor& editor)
    {
        std::erase_if(m_editors, [&](const Entry& e) { return e.editor == &editor; });
    }
    // No editor is open.
    bool empty() const
    {
        return std::none_of(m_editors.begin(), m_editors.end(), [](const Entry& e) { return e.open; });
    }

    // Each editor's window first ends what is being typed there, as leaving
    // the field would, then the editor stores. A value refused in a field
    // gives its message (a change) or asks to drop it or go back (the project
    // closes); a refused cell is the editor's to meet. False when an editor
    // could not give up its buffer, its window brought up: the command must
    // not go on.
    bool beforeChange(const StoreEditor* except = nullptr, StoreBracket bracket = StoreBracket::Change);
    void afterChange(const StoreEditor* except = nullptr);
    // Told by the one owner of the project when it puts another in its place.
    void projectReplaced(model::ProjectStore& now);

private:
    struct Entry {
        StoreEditor* editor;
        bool open;
        QWidget* window = nullptr;
        MessageBoxes* messages = nullptr;
    };
    Entry& entry(StoreEditor& editor);
    // The editors a loop visits, taken before it: one may close or destroy
    // another (find() skips those gone since).
    std::vector<StoreEditor*> taken(const StoreEditor* except, bool openOnly) const;
    const Entry* find(const StoreEditor* editor, bool openOnly) const;
    bool readTyping(const StoreEditor* editor, StoreBracket bracket) const;

    std::vector<Entry> m_editors;
};

} // namespace platform

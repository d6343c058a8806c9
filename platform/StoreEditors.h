#pragma once

#include <algorithm>
#include <vector>

// Passed on to the editors, never looked into here: the platform knows no records.
namespace model {
class ProjectStore;
}

namespace platform {

// A modeless editor that keeps an edit buffer over the project's records.
class StoreEditor {
public:
    virtual ~StoreEditor() = default;
    // Called before another command changes the project: store the buffer
    // (or drop it). False keeps the project as it is and cancels the command.
    virtual bool commitOrDiscard() = 0;
    // Called before the project itself goes (new, open, close, exit): store
    // as the editor's own close does.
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
    void remove(StoreEditor& editor)
    {
        std::erase_if(m_editors, [&](const Entry& e) { return e.editor == &editor; });
    }
    // No editor is open.
    bool empty() const
    {
        return std::none_of(m_editors.begin(), m_editors.end(), [](const Entry& e) { return e.open; });
    }

    // False when an editor could not give up its buffer; the command must not go on.
    bool beforeChange(const StoreEditor* except = nullptr, StoreBracket bracket = StoreBracket::Change)
    {
        const bool closing = bracket == StoreBracket::ProjectCloses;
        for (StoreEditor* editor : taken(except, !closing))
            if (has(editor, !closing) && !(closing ? editor->storeAsClosing() : editor->commitOrDiscard()))
                return false;
        return true;
    }
    void afterChange(const StoreEditor* except = nullptr)
    {
        for (StoreEditor* editor : taken(except, true))
            if (has(editor, true))
                editor->refill();
    }
    // Told by the one owner of the project when it puts another in its place.
    void projectReplaced(model::ProjectStore& now)
    {
        for (StoreEditor* editor : taken(nullptr, false))
            if (has(editor, false))
                editor->projectReplaced(now);
    }

private:
    struct Entry {
        StoreEditor* editor;
        bool open;
    };
    Entry& entry(StoreEditor& editor)
    {
        for (Entry& e : m_editors)
            if (e.editor == &editor)
                return e;
        return m_editors.emplace_back(Entry{&editor, false});
    }
    // The editors a loop visits, taken before it: one may close or destroy
    // another (has() skips those gone since).
    std::vector<StoreEditor*> taken(const StoreEditor* except, bool openOnly) const
    {
        std::vector<StoreEditor*> editors;
        for (const Entry& e : m_editors)
            if (e.editor != except && (e.open || !openOnly))
                editors.push_back(e.editor);
        return editors;
    }
    bool has(const StoreEditor* editor, bool openOnly) const
    {
        return std::any_of(m_editors.begin(), m_editors.end(),
                           [&](const Entry& e) { return e.editor == editor && (e.open || !openOnly); });
    }

    std::vector<Entry> m_editors;
};

} // namespace platform

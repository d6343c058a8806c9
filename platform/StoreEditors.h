#pragma once

#include <algorithm>
#include <vector>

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
};

// What a bracketed command does to the project.
enum class StoreBracket {
    Change,         // changes records the editors show
    ProjectCloses,  // replaces or closes the whole project
};

// The open modeless editors. A command that changes the project outside an
// editor brackets the change with beforeChange() and afterChange(), so no
// editor writes stale rows back over renumbered records.
class StoreEditors {
public:
    void add(StoreEditor& editor)
    {
        if (std::find(m_editors.begin(), m_editors.end(), &editor) == m_editors.end())
            m_editors.push_back(&editor);
    }
    void remove(StoreEditor& editor) { std::erase(m_editors, &editor); }
    bool empty() const { return m_editors.empty(); }

    // False when an editor could not give up its buffer; the command must not go on.
    bool beforeChange(const StoreEditor* except = nullptr, StoreBracket bracket = StoreBracket::Change)
    {
        const std::vector<StoreEditor*> editors = m_editors;
        for (StoreEditor* editor : editors)
            if (editor != except
                && !(bracket == StoreBracket::ProjectCloses ? editor->storeAsClosing() : editor->commitOrDiscard()))
                return false;
        return true;
    }
    void afterChange(const StoreEditor* except = nullptr)
    {
        const std::vector<StoreEditor*> editors = m_editors;
        for (StoreEditor* editor : editors)
            if (editor != except)
                editor->refill();
    }

private:
    std::vector<StoreEditor*> m_editors;
};

} // namespace platform

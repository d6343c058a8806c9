#pragma once

#include "model/FilterKinds.h"

#include <QString>
#include <QStringList>

#include <array>

namespace model {
class ProjectStore;
}

namespace structure {

// How the filter dialog treats one kind: its group, its editor and the
// caption the editor is shown with. editorKind 0 is the WBS filter editor;
// 1..4 the code filter editor's kinds (WBS code, activity codes 1..3).
struct FilterKindInfo {
    model::FilterKind kind;
    const char* groupCaption;
    const char* editorCaption;
    int editorKind;
};

const FilterKindInfo& filterKindInfo(model::FilterKind kind);

inline constexpr const char* NoMoreFiltersMessage = "No more filters allowed";
inline constexpr const char* NoFiltersToEditMessage = "There are no filters to edit";

// The state and commands of the "Filters" dialog, without widgets: per kind
// the "Apply filter" box, the filter the list shows selected (1-based, 0 for
// none) and the remembered selection the editors work on.
class FilterListLogic {
public:
    struct KindState {
        bool applied = false;
        int selected = 0;        // the list's selection: filter number, 0 none
        int remembered = 0;      // filter the Edit button and the editors use
    };

    explicit FilterListLogic(model::ProjectStore& store);

    // Showing: every kind from the working layout's choice, then critical.
    void show();

    QStringList names(model::FilterKind kind) const;   // the kind's list, filter 1 first
    const KindState& state(model::FilterKind kind) const { return m_states[index(kind)]; }
    bool editEnabled(model::FilterKind kind) const;
    bool deleteEnabled(model::FilterKind kind) const;
    bool critical() const { return m_critical; }
    void setCritical(bool on) { m_critical = on; }

    // A filter picked in the list (1-based): it is remembered and the box ticked.
    void pick(model::FilterKind kind, int filter);
    // The box ticked or unticked by the user; unticking writes choice 0 at once.
    void setApplied(model::FilterKind kind, bool ticked);
    // New: appends a filter with its defaults, remembers and selects it; the
    // caller then opens the kind's editor on it. 0 when the kind is full.
    int newFilter(model::FilterKind kind);
    // Edit: the filter the list shows, remembered for the editor; 0 when the
    // kind has none (the caller says so).
    int editFilter(model::FilterKind kind);
    // Delete: the selected filter goes (choices in every layout follow); the
    // last remaining one is selected. false when nothing was selected.
    bool deleteSelected(model::FilterKind kind);
    // OK: the ticked kinds' selections become the working layout's choices,
    // critical-only follows the box, the visible flags follow the choices.
    void apply();

    // Whether the project was changed during this visit (New, Delete, an
    // untick, OK): the window marks the project modified when it closes.
    bool projectChanged() const { return m_changed; }

private:
    static std::size_t index(model::FilterKind kind) { return static_cast<std::size_t>(kind); }
    KindState& stateOf(model::FilterKind kind) { return m_states[index(kind)]; }

    model::ProjectStore& m_store;
    std::array<KindState, 5> m_states{};
    bool m_critical = false;
    bool m_changed = false;
};

} // namespace structure

#pragma once

#include "model/FilterKinds.h"
#include "platform/TextTable.h"

#include <QString>

namespace model {
class ProjectStore;
class Filter;
}

namespace structure {

// The table and commands of the two filter editors without widgets. The WBS
// filter editor (kind Wbs) shows four columns, "Ref", "WBS Value", "Show
// Planned", "Show Actual", and no fixed column; the code filter editor
// (the other kinds) "Ref" (fixed), "Code Value", "Show", one flag for both.
// Row r is value r; a cell counts as shown only when it reads exactly "yes".
class FilterEditorLogic {
public:
    FilterEditorLogic(model::ProjectStore& store, model::FilterKind kind, int filter);

    bool separateFlags() const { return m_kind == model::FilterKind::Wbs; }
    platform::TextTable& table() { return m_table; }
    const platform::TextTable& table() const { return m_table; }

    // Showing: gives the filter an entry for every value added since it was
    // last edited (a filter holds at most 999; the rest pass) and fills the table.
    void fill();
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // The radio group "New ... values": true for "Hide by default".
    bool hideNewValues() const { return m_hideNew; }
    void setHideNewValues(bool hide) { m_hideNew = hide; }
    // The code's title the code filter editor shows.
    QString codeTitle() const;

    // Whether (col, row) is a show column of a value row with an entry.
    bool isShowCell(int col, int row) const;
    // A click: "yes" becomes "no", any other text "yes".
    void toggle(int col, int row);
    // "Show All" / "Show None" (and "All" / "None"): every value row of the column.
    void setAll(int col, bool show);
    // OK: name, new-values flag and the entries from the table.
    void store();

    int valueRows() const { return m_rows; }
    int plannedColumn() const { return 2; }
    int actualColumn() const { return separateFlags() ? 3 : 2; }

private:
    model::Filter* filter() const;

    model::ProjectStore& m_store;
    model::FilterKind m_kind;
    int m_filter;
    platform::TextTable m_table;
    QString m_name;
    bool m_hideNew = false;
    int m_rows = 0;
};

} // namespace structure

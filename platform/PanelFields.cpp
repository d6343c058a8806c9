/*
 * Keeps, for each grid, the detail-panel fields declared for its columns, found again through
 * attached. It also tells which declared field a cell's value was typed in.
 */
#include "platform/PanelFields.h"

#include "platform/Declarations.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"

#include <QLineEdit>

namespace platform {

namespace {

// The line a field's text is typed in: the field itself, or a box's edit.
QLineEdit* lineOf(QWidget& field)
{
    // A field is either the line edit itself or a widget holding one, such as an editable box; the
    // first line edit found below it is used.
    if (auto* edit = qobject_cast<QLineEdit*>(&field))
        return edit;
    return field.findChild<QLineEdit*>();
}

} // namespace

PanelFields::PanelFields(QObject* grid) : QObject(grid) {}

void PanelFields::declare(StringGrid& grid, std::initializer_list<std::pair<int, QWidget*>> fields)
{
    attach<PanelFields>(grid).m_fields.assign(fields.begin(), fields.end());
}

std::vector<std::pair<int, QWidget*>> PanelFields::declared(const StringGrid& grid)
{
    const auto* panel = attached<PanelFields>(&grid);
    return panel ? panel->m_fields : std::vector<std::pair<int, QWidget*>>{};
}

QWidget* PanelFields::typedIn(const StringGrid& grid, int col, int row)
{
    const auto* panel = attached<PanelFields>(&grid);
    if (!panel)
        return nullptr;
    // Hidden, disabled and line-less fields are skipped. A field counts as typed in when the focus
    // is on it or inside it, or when its line was edited, and only if its text equals the cell's.
    // The first such field wins.
    for (const auto& [c, field] : panel->m_fields) {
        if (c != col || !field || !field->isVisible() || !field->isEnabled())
            continue;
        QLineEdit* line = lineOf(*field);
        if (!line)
            continue;
        const QWidget* focus = field->window()->focusWidget();
        const bool typed = (focus && (focus == field || field->isAncestorOf(focus))) || line->isModified();
        if (typed && line->text() == grid.table().cell(col, row))
            return field;
    }
    return nullptr;
}

} // namespace platform

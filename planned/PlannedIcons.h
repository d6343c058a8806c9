#pragma once

#include <QIcon>

namespace plannedit {

// The pictures of the editor's buttons that carry no caption (and of the
// link pages' Assign and Remove). Drawn here, in two sizes, so they look the
// same on every platform and theme.
enum class Glyph {
    AddRow,
    DeleteRow,
    MoveRowUp,
    MoveRowDown,
    SaveSequence,
    SortBySavedSequence,
    Schedule,
    CopyTable,
    PasteTable,
    CloseForm,
    ConstraintColumns,
    CalculatedColumns,
    DateColumns,
    CodeColumns,
    FloatColumns,
    TextColumns,
    Assign,
    Remove,
};

QIcon glyphIcon(Glyph glyph);

} // namespace plannedit

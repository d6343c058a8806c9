#pragma once

#include "platform/Clipboard.h"

namespace platform {
class TextTable;
}

namespace structure {

// A paste of what this window's own Copy wrote: one title line, then the
// table's headings, each in quotes. The title and headings are dropped and
// the quotes Copy put round every cell taken off, so Copy then Paste gives
// the values back. Any other text is left as it was pasted.
void unwrapOwnCopy(platform::TableRows& rows, const platform::TextTable& table, int columns);

} // namespace structure

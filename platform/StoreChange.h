#pragma once

#include "platform/StoreEditors.h"

#include <utility>

namespace platform {

// Runs a command that changes the project outside the open editors (new,
// open, close; deleting, moving or copying records the editors show). The
// editors store or drop their buffers first and fill them again afterwards,
// also when the command then stopped (a cancelled question), since they gave
// up their buffers. False, with the command not run, when an editor keeps its
// buffer. `except` is the editor that runs the command itself, if any.
template <class Command>
bool changeStore(StoreEditors& editors, Command&& command, const StoreEditor* except = nullptr,
                 StoreBracket bracket = StoreBracket::Change)
{
    if (!editors.beforeChange(except, bracket))
        return false;
    std::forward<Command>(command)();
    editors.afterChange(except);
    return true;
}

} // namespace platform

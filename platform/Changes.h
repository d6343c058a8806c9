#pragma once

#include <QString>

namespace platform {

// What a command did to the project, for the main window to follow up in one
// place: a form reports it, the window applies it.
struct Changes {
    bool modified = false;          // the project now differs from its file
    bool redraw = false;            // the chart must be drawn again
    bool syncRange = false;         // the range controls must show the layout's range
    bool fillLayoutList = false;    // the layout list must be filled again
    bool statusBar = false;         // the status bar panels must be written again
    bool schedulePending = false;   // the plan changed in a way that needs a schedule run
    // Said in the status bar once the command is over: where a print to a
    // file or an export put its file. Empty: nothing to say.
    QString statusMessage = {};

    bool any() const
    {
        return modified || redraw || syncRange || fillLayoutList || statusBar || schedulePending
               || !statusMessage.isEmpty();
    }

    Changes& operator|=(const Changes& other)
    {
        modified |= other.modified;
        redraw |= other.redraw;
        syncRange |= other.syncRange;
        fillLayoutList |= other.fillLayoutList;
        statusBar |= other.statusBar;
        schedulePending |= other.schedulePending;
        if (!other.statusMessage.isEmpty())
            statusMessage = other.statusMessage;       // the later file is the one to name
        return *this;
    }
    friend Changes operator|(Changes a, const Changes& b) { return a |= b; }
    bool operator==(const Changes&) const = default;
};

} // namespace platform

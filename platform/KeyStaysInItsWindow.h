#pragma once

class QCoreApplication;

namespace platform {

// A key belongs to the window its press went to. A press that closes its
// window (Escape or Enter answering a message box, Enter on a dialog's OK)
// leaves the key's release, and the repeats of a key held down, to come
// after: they would reach the window under it as keys of their own, and a
// table that checks its row on a key's release shows the message again, so
// that no key could ever leave the box. Likewise a box opened by a key held
// down is not answered by that key's repeats. Installed once on the
// application: the repeats and the release of a key go nowhere when the
// keyboard is in another window than the one its press went to. A popup
// (a menu, a list, a calendar) belongs to the window it opened from.
void installKeyStaysInItsWindow(QCoreApplication& app);

} // namespace platform

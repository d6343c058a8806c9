/*
 * Turns a drawing callback for a 16-unit grid into a transparent icon at 16 and 32 pixels.
 */
#include "platform/DrawnIcon.h"

#include <QPainter>
#include <QPixmap>

namespace platform {

QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        {
            // Scoped so painting ends before the icon copies the pixmap.
            QPainter p(&pixmap);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(size / 16.0, size / 16.0);
            draw(p);
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace platform

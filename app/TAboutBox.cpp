/*
 * Builds the About dialog entirely in code, painting both of its images at run time. banner()
 * paints a 300x61 gradient with faint diagonal stripes and the product name. programIcon() paints
 * a square grid crossed by two thick sloped lines, one blue and one red. The constructor stacks
 * the banner, a row holding the icon and version, the tagline, and an OK button that accepts the
 * dialog. AboutBox starts null; TGraphForm's About item runs the dialog only once the pointer is
 * set.
 */
#include "app/TAboutBox.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

namespace {

QPixmap banner()
{
    QPixmap pixmap(300, 61);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 300, 0);
    gradient.setColorAt(0.0, QColor(0x1f, 0x4e, 0x79));
    gradient.setColorAt(1.0, QColor(0x6f, 0xa8, 0xdc));
    // The gradient fills every pixel, so the pixmap's uninitialised contents never show.
    painter.fillRect(pixmap.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    // Alpha 90 keeps the stripes faint over the gradient.
    painter.setPen(QPen(QColor(255, 255, 255, 90), 3));
    for (int i = 0; i < 5; ++i)
        painter.drawLine(150 + 25 * i, 58, 190 + 25 * i, 4);
    QFont font(QStringLiteral("Arial"), 24, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Starts 12 px in and is vertically centred over the full 61 px height.
    painter.drawText(QRect(12, 0, 280, 61), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Lumvora"));
    return pixmap;
}

} // namespace

QPixmap programIcon(int size)
{
    // For size 32: grid lines at 8, 16 and 24; pens 2 px wide; blue runs (4,4)-(20,28) and red
    // runs (12,4)-(28,28).
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1));
    for (int i = 1; i < 4; ++i) {
        painter.drawLine(size * i / 4, 0, size * i / 4, size);
        painter.drawLine(0, size * i / 4, size, size * i / 4);
    }
    // qMax keeps the pen at least 1 px wide for sizes under 12.
    painter.setPen(QPen(QColor(0, 0, 255), qMax(1, size / 12)));
    painter.drawLine(size / 8, size / 8, size * 5 / 8, size * 7 / 8);
    painter.setPen(QPen(QColor(255, 0, 0), qMax(1, size / 12)));
    painter.drawLine(size * 3 / 8, size / 8, size * 7 / 8, size * 7 / 8);
    painter.setPen(QPen(Qt::black, 1));
    // Drawn to size-1 so the right and bottom edges land inside the pixmap.
    painter.drawRect(0, 0, size - 1, size - 1);
    return pixmap;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Lumvora"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);

    auto* bannerLabel = new QLabel(panel);
    bannerLabel->setObjectName(QStringLiteral("ProductName"));
    bannerLabel->setPixmap(banner());
    // Fixed at the pixmap's own size, so the scaled contents are not stretched.
    bannerLabel->setFixedSize(300, 61);
    bannerLabel->setScaledContents(true);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(programIcon(32));

    auto* version = new QLabel(QStringLiteral("version 8.4"), panel);
    version->setObjectName(QStringLiteral("Version"));
    auto* tagline = new QLabel(QStringLiteral("Planning linear projects on time-chainage charts"), panel);
    tagline->setObjectName(QStringLiteral("Comments"));

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(version);
    row->addStretch();
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(bannerLabel);
    panelLayout->addLayout(row);
    panelLayout->addWidget(tagline);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The dialog takes its contents' size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

#pragma once

#include <QDialog>

// "About Lumvora": banner, program icon, version and tagline; OK closes it.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

// The program's icon, drawn rather than loaded: a few sloping task lines on a
// time-chainage grid.
QPixmap programIcon(int size);

extern TAboutBox* AboutBox;

#pragma once

#include "platform/Changes.h"

#include <QDialog>

#include <array>
#include <map>
#include <memory>
#include <string>

class Pictures;
class QAbstractButton;
struct ChartImageRatios;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace model {
class ProjectStore;
struct ChartParams;
} // namespace model

namespace platform {
class ColourSwatch;
class DateEdit;
struct Services;
} // namespace platform

namespace Ui {
class TSetupForm;
}

// "Chart Setup": axes, grids, colours, non-working time, datum, dates,
// links, line format, hatching, directions and baselines of the working
// layout. OK reads every control into a copy of the layout and checks it
// before anything is stored; the axis fonts and the chart colour's drawing
// copy act at once.
class TSetupForm : public QDialog {
    Q_OBJECT

public:
    // Imports go into the window's pictures at once; an image's size comes
    // from its pixels at the last drawing target's pixels per centimetre.
    TSetupForm(model::ProjectStore& project, platform::Services& services, Pictures& pictures,
               ChartImageRatios& ratios, double pixelsPerCmX, double pixelsPerCmY, QWidget* parent = nullptr);
    ~TSetupForm() override;

    // Modified and one redraw after OK; the range controls follow when the
    // datum changed.
    platform::Changes changes() const { return m_changes; }
    bool datumChanged() const { return m_datumChanged; }

    void FormShow();
    void BitBtn1Click();
    void AxisFontBtnClick(int axis);     // 0 left, 1 right, 2 top, 3 bottom
    void Shape2Changed();
    void MaxCheckClick();
    void HatchGroupClick();
    // Pictures: the background and images 1..3.
    void ChartPicturBtnClick();
    void ResetChartBtnClick();
    void ImportImageClick(int image);
    void ResetImageClick(int image);
    // The user's own typing only; a text that does not convert changes nothing.
    void WidthEditChange(int image);
    void HeightEditChange(int image);
    void AspectRatioCheckClick(int image);

private:
    // The layout as the controls have it; false, with the bad control
    // named and focused, when a number does not convert.
    bool readControls(model::ChartParams& next);
    void focusControl(QWidget* control);
    // The item chosen in a radio group, -1 for none.
    int radioItem(const QGroupBox* group) const;
    void setRadioItem(QGroupBox* group, int item);

    // The controls of images 1..3 and baselines 1..3, taken from the form once.
    struct ImageControls {
        QLabel* fileLabel;
        QAbstractButton* shown;
        QLineEdit* chainage;
        platform::DateEdit* date;
        QLineEdit* width;
        QLineEdit* height;
        QAbstractButton* keepAspect;
        QAbstractButton* importButton;
        QAbstractButton* resetButton;
    };
    struct BaselineControls {
        QLineEdit* name;
        QAbstractButton* shown;
        QAbstractButton* labels;
        QGroupBox* format;
    };
    const ImageControls& imageControls(int image) const;

    std::unique_ptr<Ui::TSetupForm> m_ui;
    std::array<ImageControls, 3> m_images{};
    std::array<BaselineControls, 3> m_baselines{};
    model::ProjectStore& m_project;
    platform::Services& m_services;
    Pictures& m_pictures;
    ChartImageRatios& m_ratios;
    double m_pixelsPerCmX;
    double m_pixelsPerCmY;
    std::map<std::string, platform::ColourSwatch*> m_swatches;
    platform::Changes m_changes;
    bool m_datumChanged = false;
};

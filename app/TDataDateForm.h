#pragma once

#include "app/AnnotationSettings.h"
#include "platform/Changes.h"

#include <QDialog>

#include <memory>

namespace platform {
struct Services;
class ColourSwatch;
}
namespace Ui {
class TDataDateForm;
}

// "Data Date": the data-date line and its label. OK checks every field before
// it stores any into the working layout; the caller refreshes the drawing
// copies from it. A chosen font is stored at once.
class TDataDateForm : public QDialog {
    Q_OBJECT

public:
    TDataDateForm(model::ChartParams& layout, platform::Services& services, QWidget* parent = nullptr);
    ~TDataDateForm() override;

    platform::Changes changes() const { return m_changes; }
    void FormShow();
    void BitBtn1Click();
    void DataTimePickerChange();
    void DataDateFontBtnClick();

private:
    std::unique_ptr<Ui::TDataDateForm> m_ui;
    model::ChartParams& m_layout;
    platform::Services& m_services;
    platform::ColourSwatch* m_lineShape;
    platform::Changes m_changes;
};

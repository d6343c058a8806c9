#pragma once

#include "app/AnnotationSettings.h"
#include "platform/Changes.h"

#include <QDialog>

#include <memory>

namespace platform {
struct Services;
}
namespace Ui {
class TTextBoxForm;
}

// "Text Box": a box of text on the printed page. OK checks every field
// before it stores any; a chosen font is stored at once.
class TTextBoxForm : public QDialog {
    Q_OBJECT

public:
    TTextBoxForm(model::ChartParams& layout, platform::Services& services, QWidget* parent = nullptr);
    ~TTextBoxForm() override;

    platform::Changes changes() const { return m_changes; }
    void FormShow();
    void OKBtnClick();
    void FontBtnClick();

private:
    void showFont();
    std::unique_ptr<Ui::TTextBoxForm> m_ui;
    model::ChartParams& m_layout;
    platform::Services& m_services;
    platform::Changes m_changes;
};

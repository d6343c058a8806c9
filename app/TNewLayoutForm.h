#pragma once

#include <QDialog>

#include <memory>

namespace model {
struct ChartParams;
}

namespace platform {
class MessageBoxes;
}

namespace Ui {
class TNewLayoutForm;
}

// "Layout details": a saved layout's name and four allow flags. OK stores
// and closes (a blank name is refused); the close box leaves the layout as it was.
class TNewLayoutForm : public QDialog {
    Q_OBJECT

public:
    TNewLayoutForm(model::ChartParams& layout, platform::MessageBoxes& messages, QWidget* parent = nullptr);
    ~TNewLayoutForm() override;

    void FormShow();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TNewLayoutForm> m_ui;
    model::ChartParams& m_layout;
    platform::MessageBoxes& m_messages;
};

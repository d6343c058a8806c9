#pragma once

#include "app/ChartRange.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace model {
struct ChartParams;
}
namespace platform {
class MessageBoxes;
}
namespace Ui {
class TZoomForm;
}

// "Chart Range": a modeless window beside the chart. It holds no project: the
// window shows the working layout's range in it (showRange) and stores what
// Apply and OK hand over (onApply), which answers the first bad field.
class TZoomForm : public QDialog {
    Q_OBJECT

public:
    explicit TZoomForm(platform::MessageBoxes& messages, QWidget* parent = nullptr);
    ~TZoomForm() override;

    std::function<std::optional<RangeFieldError>(const RangeInput&)> onApply;

    // Shows a layout's range; a range set by hand shows its last day.
    void showRange(const model::ChartParams& layout);
    RangeInput input() const;

    void AutoCheckBoxClick();
    bool ApplyBtnClick();     // false: a field was refused and keeps the focus
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TZoomForm> m_ui;
    platform::MessageBoxes& m_messages;
};

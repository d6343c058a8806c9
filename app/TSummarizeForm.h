/*
 * Declares the line-detail dialog. It edits the caller's ChartParams through a reference, so that
 * layout must outlive the form; changes() tells the caller what OK did.
 */
#pragma once

#include "platform/Changes.h"

#include <QDialog>

#include <memory>

namespace model {
struct ChartParams;
}
namespace Ui {
class TSummarizeForm;
}

// "Planned Activity Line Detail": full detail, or straight across non-work time.
class TSummarizeForm : public QDialog {
    Q_OBJECT

public:
    explicit TSummarizeForm(model::ChartParams& layout, QWidget* parent = nullptr);
    ~TSummarizeForm() override;

    platform::Changes changes() const { return m_changes; }
    void FormShow();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TSummarizeForm> m_ui;
    model::ChartParams& m_layout;
    platform::Changes m_changes;
};

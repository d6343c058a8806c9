#pragma once

#include "platform/Changes.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <memory>
#include <optional>

namespace model {
class ProjectStore;
}

namespace platform {
struct Services;
}

namespace calendars {
class LearningCurve;
// The preview: every generated task as a blue line, chainage to the right
// and days running down, inside a 2-pixel margin on white.
QImage renderCurvePreview(const LearningCurve& curve, QSize size);
}

namespace Ui {
class TLearningCurveForm;
}

// The option buttons and the texts the dialog last showed; the caller keeps
// them with the curve, so a showing starts as the last one ended.
struct LearningCurveOptions {
    int method = 1;         // 0 steady acceleration, 1 variable
    int direction = 0;      // 0 left to right, 1 right to left
    // Each field's text as the planner last typed it (start and end chainage,
    // start and end rate, duration, period, description); none: the curve's.
    std::array<std::optional<QString>, 7> typed{};
};

// "Learning Curve Creator": edits a learning curve, previews its tasks and
// appends them to the plan. The curve outlives the dialog (the caller keeps
// it), so its inputs persist from one showing to the next.
class QLineEdit;

class TLearningCurveForm : public QDialog {
    Q_OBJECT

public:
    TLearningCurveForm(model::ProjectStore& project, platform::Services& services, calendars::LearningCurve& curve,
                       LearningCurveOptions& options, QWidget* parent = nullptr);
    ~TLearningCurveForm() override;

    platform::Changes changes() const { return m_changes; }

private:
    void FormShow();
    void fillFields();               // the fields from the curve, nothing recalculated
    void Recalculate();
    void realChanged(float& field, const QString& text);
    void DurationEditChange();
    void PeriodEditChange();
    void MethodGroupClick();
    void fieldError(QLineEdit* edit, const QString& refusal);
    void BitBtn1Click();
    bool readInputs();
    int method() const;
    int direction() const;
    std::array<QLineEdit*, 7> typedFields() const;   // in LearningCurveOptions::typed's order

    std::unique_ptr<Ui::TLearningCurveForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    calendars::LearningCurve& m_curve;
    LearningCurveOptions& m_options;
    platform::Changes m_changes;
    bool m_filling = false;
};

#pragma once

#include "reports/PeriodTable.h"
#include "reports/ReportChoices.h"

#include "platform/CellDraw.h"
#include "platform/Changes.h"

#include <QDialog>

#include <array>
#include <memory>

namespace model {
class ProjectStore;
}

namespace platform {
struct Services;
class TextTable;
}

namespace Ui {
class TReport3a;
}

namespace reports {

// Columns 1..15 the table shows for the series and Period / Cumulative boxes.
std::array<bool, kColumnCount> shownColumns(const ProgressChoices& choices);

// The clipboard text: title, filter line, then the heading row and every
// period row with the shown columns, TAB between cells, CR LF between lines,
// no line break at the end.
QString progressReportText(const PeriodTable& table, const std::array<bool, kColumnCount>& shown,
                           const QString& filterLine);

// How a cell of the progress table is drawn. Every cell is filled whole and
// written in the grid's font size, its text 3 px in from either side: the
// headings (row 0) on button face in the grid's font colour, centred from
// the top and wrapped; below them one line, centred vertically, the period
// centred and the figures right-aligned, a selected cell aqua with blue
// text and the others in the grid's colours.
platform::CellDraw progressCellDraw(const platform::CellToDraw& cell, const platform::GridColours& colours);

} // namespace reports

// "Progress against Time": the period table of the chosen work with its
// clipboard copy. Read only; its choices live with the caller.
class TReport3a : public QDialog {
    Q_OBJECT

public:
    TReport3a(const model::ProjectStore& project, platform::Services& services, reports::ProgressChoices& choices,
              QWidget* parent = nullptr);
    ~TReport3a() override;

    platform::Changes changes() const { return {}; }
    const reports::PeriodTable& table() const { return m_table; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private slots:
    void WBSCodeBoxChange(int index);
    void WBSBoxChange(int index);
    void AC1BoxChange(int index);
    void AC2BoxChange(int index);
    void AC3BoxChange(int index);
    void PlannedCheckClick();
    void TrendCheckClick();
    void Number1CheckClick();
    void Number2CheckClick();
    void ZeroDurationCheckClick();
    void CalcBtnClick();
    void FrequencyRadioClick();
    void AutoCheckClick();
    void StartDatePickerChange();
    void EndDatePickerChange();
    void ExportBtnClick();

private:
    void FormShow();
    void FormClose();
    void PGridDrawCell(const platform::CellToDraw& cell, platform::CellDraw& draw);
    void PGridMouseUp(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void Recalculate();
    void showTrendUnit();
    void rememberWidths();
    void choose(std::int32_t& member, int index);
    QString filterLine() const;

    std::unique_ptr<Ui::TReport3a> m_ui;
    const model::ProjectStore& m_project;
    platform::Services& m_services;
    reports::ProgressChoices& m_choices;
    reports::PeriodTable m_table;
    std::unique_ptr<platform::TextTable> m_grid;
    bool m_applyingWidths = false;   // the shown columns are being set, not resized by the user
    QString m_toldLeftOut;             // what the last message said was left out
};

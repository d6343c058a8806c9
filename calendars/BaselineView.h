#pragma once

#include "model/WorkingDays.h"

#include <QAbstractTableModel>
#include <QString>

#include <memory>
#include <vector>

namespace model {
class ProjectStore;
struct ProjectHeader;
}

namespace calendars {

inline constexpr int BaselineColumnCount = 34;

// Number patterns of the baseline details: durations with 0 decimals show
// one, rates with 0 decimals two, and an unknown setting shows whole
// durations and rates with lengths to three places.
struct BaselineFormats {
    QString duration = QStringLiteral("0");
    QString rate = QStringLiteral("0");
    QString length = QStringLiteral("0.000");
};
BaselineFormats baselineFormats(const model::ProjectHeader& header);

// The rows of one baseline compared with the plan, formatted on demand: each
// task is matched to the first planned task with its UniqueId, and its
// working-day variances count on one day table per calendar, built when first
// needed. Reads the store only; rebuild after the store changes.
class BaselineRows {
public:
    // baseline 1..3; any other number (or one not in use) gives no rows.
    BaselineRows(const model::ProjectStore& store, int baseline, BaselineFormats formats);
    BaselineRows(BaselineRows&&) noexcept = default;
    ~BaselineRows();

    int taskCount() const { return m_count; }
    // record 0..taskCount()-1, col 0..33.
    QString cell(int record, int col) const;

    static QString heading(int col);
    static Qt::Alignment alignment(int col);

private:
    const model::WorkingDayTable* calendarTable(int number) const;

    const model::ProjectStore& m_store;
    int m_baseline = 0;
    int m_count = 0;
    BaselineFormats m_formats;
    mutable std::vector<std::unique_ptr<model::WorkingDayTable>> m_calendars;   // index = number - 1
};

// Clipboard text of the details: the title and description lines, then the
// heading row and every row (one empty row when there are none), cells in
// `order` (logical columns in displayed order), each in double quotes and
// separated by TAB, rows by CR LF, no break after the last.
QString baselineClipboardText(const BaselineRows& rows, const std::vector<int>& order, const QString& title,
                              const QString& description);

// The table the view shows: the heading row as the header, one empty row
// when the baseline holds no tasks.
class BaselineTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BaselineTableModel(QObject* parent = nullptr);
    ~BaselineTableModel() override;

    void setRows(std::unique_ptr<BaselineRows> rows);
    const BaselineRows* rows() const { return m_rows.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::unique_ptr<BaselineRows> m_rows;
};

} // namespace calendars

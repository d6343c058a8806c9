/*
 * Shows the project's tasks in a read-only seven-column grid for picking a link's task.
 * TaskPickerModel serves the cells of its TaskPickerRows to the view. Its sort reorders those rows
 * inside a model reset, so the view reloads every row. The dialog's Up and Down buttons sort by
 * the current cell's column. Assign maps the current view row back to a task Ref and hands it to
 * onAssign, and the dialog stays open.
 */
#include "planned/TAssignForm.h"

#include "ui_TAssignForm.h"

#include "planned/PlannedIcons.h"
#include "platform/CellDraw.h"
#include "platform/TypingFinisher.h"

#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace plannedit {

TaskPickerModel::TaskPickerModel(const model::ProjectStore& store, QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(store)
{
}

int TaskPickerModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat table: any valid parent index has no children.
    return parent.isValid() ? 0 : m_rows.rows();
}

int TaskPickerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant TaskPickerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    // Any role other than display gets an empty QVariant, so the delegate below only ever sees
    // display text.
    return m_rows.cell(index.column(), index.row());
}

QVariant TaskPickerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char* const headings[7] = {"Ref", "WBS", "Description", "Activity Code 1", "Activity Code 2",
                                            "Activity Code 3", "Text"};
    // Vertical headings and sections outside 0..6 return an empty QVariant.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 7)
        return {};
    return QString::fromLatin1(headings[section]);
}

void TaskPickerModel::sort(int col, bool ascending)
{
    // The reset brackets the sort because every row may move, which invalidates any index the view
    // held into the model.
    beginResetModel();
    if (ascending)
        m_rows.SortAscending(col);
    else
        m_rows.SortDescending(col);
    endResetModel();
}

namespace {

// The picker's cells as the tables draw theirs: the current cell aqua with
// blue text, the others in the grid's colours, one line in a rectangle
// narrowed by 3 pixels on each side.
class PickerCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        platform::CellToDraw cell;
        cell.text = index.data().toString();
        cell.col = index.column();
        // The model's zero-based row is handed to the draw rules one-based, with no fixed columns.
        cell.row = index.row() + 1;
        cell.fixedCols = 0;
        cell.selected = option.state.testFlag(QStyle::State_Selected);
        const platform::CellDraw draw =
            platform::decideCellDraw(cell, platform::GridColours::fromPalette(option.palette));
        // Saving and restoring the painter keeps paintCell's pen, brush and font changes from
        // reaching the next cell.
        painter->save();
        platform::paintCell(*painter, option.rect, draw);
        painter->restore();
    }
};

} // namespace

} // namespace plannedit

TAssignForm::TAssignForm(const model::ProjectStore& project, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TAssignForm>())
    , m_model(project)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TAssignForm"));
    m_ui->AGrid->setModel(&m_model);
    // Pixel widths in heading order: Ref, WBS, Description, three activity codes, Text.
    const int widths[7] = {51, 101, 126, 83, 85, 83, 90};
    for (int c = 0; c < 7; ++c)
        m_ui->AGrid->setColumnWidth(c, widths[c]);
    m_ui->AGrid->verticalHeader()->hide();
    m_ui->AGrid->verticalHeader()->setDefaultSectionSize(20);
    m_ui->AGrid->horizontalHeader()->setMinimumHeight(35);
    // The delegate is parented to the grid, so the grid deletes it.
    m_ui->AGrid->setItemDelegate(new plannedit::PickerCellDelegate(m_ui->AGrid));
    m_ui->BitBtn2->setIcon(plannedit::glyphIcon(plannedit::Glyph::MoveRowUp));
    m_ui->SortDownBtn->setIcon(plannedit::glyphIcon(plannedit::Glyph::MoveRowDown));
    m_ui->BitBtn3->setIcon(plannedit::glyphIcon(plannedit::Glyph::Assign));
    m_ui->BitBtn1->setIcon(plannedit::glyphIcon(plannedit::Glyph::CloseForm));
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &TAssignForm::BitBtn2Click);
    connect(m_ui->SortDownBtn, &QPushButton::clicked, this, &TAssignForm::SortDownBtnClick);
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, &TAssignForm::AssignBtnClick);
    platform::connectClose(*m_ui->BitBtn1, *this);
}

TAssignForm::~TAssignForm() = default;

int TAssignForm::currentColumn() const
{
    const QModelIndex current = m_ui->AGrid->currentIndex();
    // With no current cell both sort buttons sort by column 0, the Ref.
    return current.isValid() ? current.column() : 0;
}

void TAssignForm::BitBtn2Click()
{
    m_model.sort(currentColumn(), true);
}

void TAssignForm::SortDownBtnClick()
{
    m_model.sort(currentColumn(), false);
}

void TAssignForm::AssignBtnClick()
{
    const QModelIndex current = m_ui->AGrid->currentIndex();
    if (!current.isValid())
        return;
    // refAt turns the view row into a Ref in the current sort order; a non-positive Ref or a
    // missing handler does nothing.
    const int chosen = m_model.rows().refAt(current.row());
    if (chosen > 0 && onAssign)
        onAssign(chosen);
}

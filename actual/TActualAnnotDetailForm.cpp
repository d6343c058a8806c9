/*
 * Holds the per-actual label settings (visibility, alignment, chainage and time offsets) in an
 * ActualLabelTable, which the grid shows and edits. The panel fields and buttons write one value
 * into every row at once. A non-spontaneous show fills the table and then sets the panel fields,
 * the along-the-line check and the content combo from the project. OK and Apply both go through
 * StoreGrid, which applies the table together with the combo's index and the check, reports the
 * changes and shows any refused cell. The content combo and the font button write the project
 * directly and report at once, without waiting for Apply.
 */
#include "actual/TActualAnnotDetailForm.h"

#include "ui_TActualAnnotDetailForm.h"

#include "chart/LayoutFont.h"
#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"
#include "model/Text.h"
#include "platform/Declarations.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontDialogs.h"
#include "platform/PanelFields.h"
#include "platform/Services.h"
#include "platform/TableKeyboard.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QShowEvent>
#include <QSignalBlocker>

#include <utility>

using actuals::ActualLabelTable;

namespace {

// The item index is what ComboBox1Change stores as the layout's label content, so this order gives
// each stored number its meaning.
const char* const kContents[] = {"None", "Ref", "Description", "WBS", "Activity Code 1", "Activity Code 2",
                                 "Activity Code 3", "Start and end chgs", "Start and end dates",
                                 "Start chg and date", "Length", "Duration", "Average rate"};

} // namespace

TActualAnnotDetailForm::TActualAnnotDetailForm(model::ProjectStore& project, platform::Services& services,
                                               QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TActualAnnotDetailForm>())
    , m_project(project)
    , m_services(services)
    , m_logic(project)
    , m_registration(services, *this, *this, {.staysOnTop = true})
{
    m_ui->setupUi(this);
    // Numbers, read by their kind's reading: no text width.
    for (QLineEdit* number : {m_ui->ChgEdit, m_ui->TimeEdit})
        platform::keepsNoText(*number);
    setModal(false);
    for (const char* item : kContents)
        m_ui->ComboBox1->addItem(QString::fromLatin1(item));
    // Item 2 stays selected until FormShow selects the layout's stored choice, when that choice is
    // within the list.
    m_ui->ComboBox1->setCurrentIndex(2);

    platform::StringGrid& g = *m_ui->TGrid;
    // As a cell's typing ends, the grid asks the table whether a store would refuse it and shows
    // that message through the services' message boxes.
    g.setCellJudge(services.messages, [this](int col, int row) { return m_logic.cellRefusal(col, row); });
    g.setTable(m_logic.table());
    m_logic.table().setRowHeight(0, 40);
    // WBS and Description align left, the chainage offset aligns right, and every other column is
    // centred.
    for (int c = 0; c < ActualLabelTable::ColCount; ++c)
        g.setColumnLook(c, {c == ActualLabelTable::WbsCol || c == ActualLabelTable::DescriptionCol ? Qt::AlignLeft
                            : c == ActualLabelTable::ChgOffsetCol                                    ? Qt::AlignRight
                                                                                                     : Qt::AlignHCenter});
    g.onSelectCell = [this](int col, int row) {
        m_logic.selectCell(col, row);
        return true;
    };
    // The table's current column decides whether a typed character is entered or dropped.
    g.onKeyPress = [this](QChar ch) { return ActualLabelTable::acceptKey(m_logic.table().col(), ch); };

    // Each change to the field's text writes it into every row's offset, which is why FormShow
    // blocks this signal while it fills the field.
    connect(m_ui->ChgEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_logic.setAllChainageOffsets(text); });
    connect(m_ui->TimeEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_logic.setAllTimeOffsets(text); });
    platform::PanelFields::declare(g, {{ActualLabelTable::ChgOffsetCol, m_ui->ChgEdit},
                                       {ActualLabelTable::TimeOffsetCol, m_ui->TimeEdit}});
    connect(m_ui->ShowAllBtn, &QPushButton::clicked, this, [this] { m_logic.showAll(true); });
    connect(m_ui->ShowNoneBtn, &QPushButton::clicked, this, [this] { m_logic.showAll(false); });
    connect(m_ui->LeftAlignBtn, &QPushButton::clicked, this, [this] { m_logic.alignAll(false); });
    connect(m_ui->RightAlignBtn, &QPushButton::clicked, this, [this] { m_logic.alignAll(true); });
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TActualAnnotDetailForm::BitBtn1Click);
    platform::connectCancel(*m_ui->BitBtn2, *this);
    connect(m_ui->BitBtn4, &QPushButton::clicked, this, &TActualAnnotDetailForm::ApplyBtnClick);
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, &TActualAnnotDetailForm::ActualAFontBtnClick);
    connect(m_ui->ComboBox1, &QComboBox::activated, this, &TActualAnnotDetailForm::ComboBox1Change);
    // The window's one choice of what a label shows goes into every actual.
    platform::declare(*this, model::RecomputedFields().inEach(&model::ProjectStore::Actuals,
                                                              &model::actual::LabelContent));
}

TActualAnnotDetailForm::~TActualAnnotDetailForm()
{
    // Hidden while the table the grid shows still exists: the dialog's own
    // destructor would hide it after the table is gone.
    hide();
}

void TActualAnnotDetailForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising, so only a
    // show made by the program refills the table and fields.
    if (!event->spontaneous())
        platform::guarded(m_services.messages, [&] { FormShow(); });
}

void TActualAnnotDetailForm::FormShow()
{
    m_logic.fill();
    // A value typed for all rows and stored is shown again; fields filled
    // here set no row.
    for (const auto& [field, col] : {std::pair{m_ui->ChgEdit, ActualLabelTable::ChgOffsetCol},
                                     std::pair{m_ui->TimeEdit, ActualLabelTable::TimeOffsetCol}}) {
        const QSignalBlocker block(field);
        // The column's text is shown as the field's text: a value stored earlier for all rows
        // appears again here.
        field->setText(m_logic.columnText(col));
    }
    const model::ChartParams& layout = m_project.WorkingLayout;
    m_ui->AngleCheck->setChecked(layout.ActualLabelsAlongLine == 1);
    const QSignalBlocker block(m_ui->ComboBox1);
    // A stored content index outside the combo's items leaves the current selection as it is.
    if (layout.ActualLabelContent >= 0 && layout.ActualLabelContent < m_ui->ComboBox1->count())
        m_ui->ComboBox1->setCurrentIndex(layout.ActualLabelContent);
}

void TActualAnnotDetailForm::refill()
{
    platform::guarded(m_services.messages, [&] { m_logic.fill(); });
}

bool TActualAnnotDetailForm::store(platform::StoreBracket bracket)
{
    // Rows filled for a list that has changed since belong to no record:
    // the refill after the command shows the list as it is.
    if (!isVisible() || m_project.ActualCount() != m_logic.filledCount())
        return true;
    // Storing here lets a refused cell stop the command that asked for the store.
    return platform::storeForCommand(m_services.messages, m_logic, *m_ui->TGrid, bracket,
                                     [this] { return StoreGrid(); });
}

void TActualAnnotDetailForm::projectReplaced(model::ProjectStore&)
{
    closeWithProject();
}

void TActualAnnotDetailForm::closeWithProject()
{
    close();
    // The callback is copied before the call because the call may destroy the form together with
    // its members.
    if (const std::function<void()> drop = onClosedWithProject)
        drop();
}

void TActualAnnotDetailForm::report(const platform::Changes& changed)
{
    // The form keeps an accumulated total for changes(), while onChanges receives each set of
    // changes as it happens.
    m_changes |= changed;
    if (onChanges)
        onChanges(changed);
}

bool TActualAnnotDetailForm::StoreGrid()
{
    // The content choice and the along-the-line check go in with the rows, so a refused cell stops
    // all three from being written.
    const ActualLabelTable::Applied applied =
        m_logic.apply(m_ui->ComboBox1->currentIndex(), m_ui->AngleCheck->isChecked());
    report(m_logic.takeChanges());
    // The refusal is shown on the grid so the planner can correct that cell.
    if (applied.refused)
        platform::tellRefusal(m_services.messages, *m_ui->TGrid, *applied.refused);
    return applied.stored;
}

void TActualAnnotDetailForm::BitBtn1Click()
{
    bool applied = false;
    platform::guarded(m_services.messages, [&] { applied = StoreGrid(); });
    // OK closes only after a successful store, so a refused cell keeps the dialog open with its
    // typing.
    if (applied)
        close();
}

void TActualAnnotDetailForm::ApplyBtnClick()
{
    platform::guarded(m_services.messages, [&] { StoreGrid(); });
}

void TActualAnnotDetailForm::ComboBox1Change(int index)
{
    // The choice takes effect at once, without waiting for Apply, and marks the project modified.
    m_project.WorkingLayout.ActualLabelContent = index;
    report({.modified = true});
}

void TActualAnnotDetailForm::ActualAFontBtnClick()
{
    platform::guarded(m_services.messages, [&] {
        model::ChartParams& layout = m_project.WorkingLayout;
        const chart::LayoutFont font(layout.ActualLabelFontName, layout.ActualLabelFontSize,
                                     layout.ActualLabelFontColour, layout.ActualLabelFontStyle);
        const auto chosen = m_services.fonts.askFont(chart::fontChoiceOf(font));
        // A cancelled font dialog returns nothing and changes nothing.
        if (!chosen)
            return;
        // The layout keeps 19 characters of the name; the chart draws with what it keeps.
        m_project.DrawingSettings.ActualLabelFont = chart::apply(*chosen, font);
        // The label font changes the chart's look, so a redraw is reported with the modification.
        report({.modified = true, .redraw = true});
    });
}

/*
 * Shows and stores the project header's properties. One dialog object is reused: run() loads a
 * project and its services through FormShow, runs the dialog modally and returns what changed.
 * readProperties turns the controls into a ProjectProperties and stops at the first number that
 * does not convert. applyTo then writes these into the header, skipping any list or radio left at
 * -1 so stored values that showed no item survive. The non-full-day rule is the exception: it is
 * stored the moment the user picks it.
 */
#include "app/TProjectForm.h"

#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"
#include "platform/DialogRunner.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include "ui_TProjectForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include <cmath>

TProjectForm* ProjectForm = nullptr;

namespace {

void selectRadio(QButtonGroup* group, int id)
{
    // Exclusivity is switched off while setting, because an exclusive group will not uncheck its
    // checked button. With it off, id -1, which matches no button, clears them all.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(group->id(b) == id);
    group->setExclusive(true);
}

int indexIn(int value, int count)
{
    // Out-of-range values give -1, which sets a combo box to no item.
    return value >= 0 && value < count ? value : -1;
}

// The screen font's item for the size stored (a whole number 0 to 4); -1 for none.
int fontIndexOf(double size)
{
    // The cast truncates: 2.7 gives item 2, and -0.5 gives item 0 because of the > -1 test. 5.0,
    // NaN and infinities give -1.
    return std::isfinite(size) && size > -1.0 && size < 5.0 ? indexIn(static_cast<int>(size), 5) : -1;
}

// Zero decimals of rates and durations are stored as 9; 0 means "never set".
int storedDecimals(int index)
{
    // Index 0 is stored as 9; indexes 1 to 6 are stored as themselves.
    return index == 0 ? 9 : index;
}

} // namespace

void ProjectProperties::applyTo(model::ProjectHeader& header) const
{
    header.StartDate = startDate;
    model::writeField(header.Name, name);
    model::writeField(header.Description, description);
    model::writeField(header.Planner, planner);
    model::writeField(header.ChainageUnit, chainageUnit);
    header.CriticalFloat = criticalFloat;
    header.DefaultLineWidth = defaultLineWidth;
    // An index of -1 means no item was chosen, so the stored value is kept.
    if (rateIndex >= 0)
        header.RateDecimals = storedDecimals(rateIndex);
    if (durationIndex >= 0)
        header.DurationDecimals = storedDecimals(durationIndex);
    if (lengthIndex >= 0)
        header.LengthDecimals = lengthIndex;
    // The item the stored size showed keeps that size as it was.
    if (fontIndex >= 0 && fontIndex != fontIndexOf(header.ScreenFontSize))
        header.ScreenFontSize = fontIndex;
    if (arrowIndex >= 0)
        header.ArrowSize = arrowIndex;
    header.AutoSchedulePlanned = autoSchedulePlanned ? 1 : 0;
    header.AutoScheduleActual = autoScheduleActual ? 1 : 0;
    if (nonFullDayRule >= 0)
        header.NonFullDayRule = nonFullDayRule;
    // Any nonzero checked id stores 1 (text) and 0 stores number; -1, with no radio checked, keeps
    // the stored value.
    if (userField1 >= 0)
        header.UserField1IsText = userField1 != 0 ? 1 : 0;
    if (userField2 >= 0)
        header.UserField2IsText = userField2 != 0 ? 1 : 0;
}

TProjectForm::TProjectForm(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::TProjectForm>())
{
    m_ui->setupUi(this);
    // The project's texts are printed in its headers; the file names the
    // project, so none of them is a name that must be given.
    platform::holdsText(*m_ui->NEdit, sizeof(model::ProjectHeader::Name), platform::TextRole::Free);
    platform::holdsText(*m_ui->DEdit, sizeof(model::ProjectHeader::Description), platform::TextRole::Free);
    platform::holdsText(*m_ui->PlannerEdit, sizeof(model::ProjectHeader::Planner), platform::TextRole::Free);
    platform::holdsText(*m_ui->UnitEdit, sizeof(model::ProjectHeader::ChainageUnit), platform::TextRole::Free);
    platform::keepsNoText(*m_ui->FloatEdit);
    platform::keepsNoText(*m_ui->WidthEdit);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // The radio groups answer with the item index: 0 "Number", 1 "Text".
    m_ui->UserDefined1->setId(m_ui->field1Number, 0);
    m_ui->UserDefined1->setId(m_ui->field1Text, 1);
    m_ui->UserDefined2->setId(m_ui->field2Number, 0);
    m_ui->UserDefined2->setId(m_ui->field2Text, 1);

    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TProjectForm::BitBtn1Click);
    platform::connectCancel(*m_ui->BitBtn2, *this);
    // Only a pick by the user stores the rule; filling the list does not.
    connect(m_ui->PTaskBox, &QComboBox::activated, this, &TProjectForm::PTaskBoxChange);
    // userDateChanged fires only on the user's edits, not on setDate; FormShow blocks the picker
    // anyway.
    connect(m_ui->SDPicker, &QDateEdit::userDateChanged, this, &TProjectForm::SDPickerChange);
}

TProjectForm::~TProjectForm() = default;

platform::Changes TProjectForm::run(model::ProjectStore& project, platform::Services& services)
{
    // FormShow clears m_changes, so the result covers only this run of the dialog.
    FormShow(project, services);
    services.dialogs.run(*this);
    return changes();
}

void TProjectForm::FormShow(model::ProjectStore& project, platform::Services& services)
{
    m_project = &project;
    m_services = &services;
    m_changes = {};
    m_ui->SDPicker->setMessages(services.messages);
    const model::ProjectHeader& header = project.Project;
    // Blocks the picker's signals until FormShow returns, so loading the date does not run
    // SDPickerChange.
    const QSignalBlocker blockPicker(m_ui->SDPicker);
    m_ui->SDPicker->setDate(model::dateOf(header.StartDate));
    m_ui->PEDEdit->setText(model::formatShortDate(header.EndDate));
    m_ui->NEdit->setText(model::readField(header.Name));
    m_ui->DEdit->setText(model::readField(header.Description));
    m_ui->PlannerEdit->setText(model::readField(header.Planner));
    m_ui->UnitEdit->setText(model::readField(header.ChainageUnit));
    m_ui->FloatEdit->setText(model::generalNumber(header.CriticalFloat));
    m_ui->WidthEdit->setText(QString::number(header.DefaultLineWidth));
    m_ui->FontBox->setCurrentIndex(fontIndexOf(header.ScreenFontSize));
    // Rate: stored 9 shows item 0, and a stored 0, never set, shows item 2; 1 to 6 show that item.
    // OK with item 2 then stores 2. Duration works the same way except that a stored 0 shows item
    // 1.
    m_ui->RateBox->setCurrentIndex(header.RateDecimals == 9 ? 0 : header.RateDecimals == 0 ? 2 : indexIn(header.RateDecimals, 7));
    m_ui->DurationBox->setCurrentIndex(header.DurationDecimals == 9 ? 0
                                 : header.DurationDecimals == 0 ? 1 : indexIn(header.DurationDecimals, 7));
    m_ui->LengthBox->setCurrentIndex(indexIn(header.LengthDecimals, 7));
    m_ui->ArrowBox->setCurrentIndex(indexIn(header.ArrowSize, 5));
    m_ui->PlannedCheck->setChecked(header.AutoSchedulePlanned == 1);
    m_ui->ActualCheck->setChecked(header.AutoScheduleActual == 1);
    // setCurrentIndex does not emit activated, so loading the rule here does not store it again.
    m_ui->PTaskBox->setCurrentIndex(indexIn(header.NonFullDayRule, 4));
    // A stored 1 checks Text and 0 checks Number; any other value clears both through selectRadio.
    selectRadio(m_ui->UserDefined1, header.UserField1IsText == 1 ? 1 : header.UserField1IsText == 0 ? 0 : -1);
    selectRadio(m_ui->UserDefined2, header.UserField2IsText == 1 ? 1 : header.UserField2IsText == 0 ? 0 : -1);
}

std::optional<ProjectProperties> TProjectForm::readProperties(QString* error)
{
    ProjectProperties p;
    // The number edits take every key; what is no number is refused here.
    const model::Reading<double> criticalFloat = model::readNumber(m_ui->FloatEdit->text(), m_project ? m_project->Project.CriticalFloat : 0.0);
    if (!criticalFloat.taken()) {
        *error = criticalFloat.refusal;
        m_ui->FloatEdit->setFocus();
        return std::nullopt;
    }
    // The width is read within the range taken from the header's DefaultLineWidth field.
    const model::Reading<std::int32_t> width = model::readDrawnSize(m_ui->WidthEdit->text(), model::sizeRange(&model::ProjectHeader::DefaultLineWidth));
    if (!width.taken()) {
        *error = width.refusal;
        m_ui->WidthEdit->setFocus();
        return std::nullopt;
    }
    // The remaining controls are read only after both numbers have converted. The picked date
    // becomes a whole day number.
    p.startDate = model::wholeDay(model::dayNumber(m_ui->SDPicker->date()));
    p.name = m_ui->NEdit->text();
    p.description = m_ui->DEdit->text();
    p.planner = m_ui->PlannerEdit->text();
    p.chainageUnit = m_ui->UnitEdit->text();
    p.criticalFloat = *criticalFloat.value;
    p.defaultLineWidth = *width.value;
    // Indexes are copied as they are; -1 for no item reaches applyTo, which then keeps the stored
    // value.
    p.rateIndex = m_ui->RateBox->currentIndex();
    p.durationIndex = m_ui->DurationBox->currentIndex();
    p.lengthIndex = m_ui->LengthBox->currentIndex();
    p.fontIndex = m_ui->FontBox->currentIndex();
    p.arrowIndex = m_ui->ArrowBox->currentIndex();
    p.autoSchedulePlanned = m_ui->PlannedCheck->isChecked();
    p.autoScheduleActual = m_ui->ActualCheck->isChecked();
    p.nonFullDayRule = m_ui->PTaskBox->currentIndex();
    p.userField1 = m_ui->UserDefined1->checkedId();
    p.userField2 = m_ui->UserDefined2->checkedId();
    return p;
}

void TProjectForm::SDPickerChange()
{
    // Keeps the shown end date from falling before the start: if the end parses and is earlier
    // than the new start, it is set to the start date. applyTo writes no end date, so this changes
    // only what is displayed.
    const std::optional<double> end = model::parseDate(m_ui->PEDEdit->text());
    const double start = model::dayNumber(m_ui->SDPicker->date());
    if (end && *end < start)
        m_ui->PEDEdit->setText(model::formatShortDate(start));
}

void TProjectForm::PTaskBoxChange(int index)
{
    // The rule is stored at once, so Cancel keeps it too, and the project is
    // then modified whichever button closes the dialog.
    if (m_project && index >= 0 && m_project->Project.NonFullDayRule != index) {
        m_project->Project.NonFullDayRule = index;
        m_changes |= platform::Changes{.modified = true};
    }
}

void TProjectForm::BitBtn1Click()
{
    // Without a prior FormShow there is no project to store into.
    if (!m_project)
        return;
    QString error;
    const std::optional<ProjectProperties> properties = readProperties(&error);
    if (!properties) {
        m_services->messages.error(error);
        return;
    }
    model::ProjectStore& p = *m_project;
    // The header is written first; the element widths below use the same converted width.
    properties->applyTo(p.Project);
    // In a project still without tasks, element 1 takes the default width.
    if (model::element* first = p.Elements.find(1)) {
        if (p.PlannedCount() == 0)
            first->PlannedWidth = properties->defaultLineWidth;
        if (p.ActualCount() == 0)
            first->ActualWidth = properties->defaultLineWidth;
    }
    // Merged into any change PTaskBoxChange already recorded, and the status bar is flagged as
    // well.
    m_changes |= platform::Changes{.modified = true, .statusBar = true};
    accept();
}

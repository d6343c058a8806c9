#include "app/TProjectForm.h"

#include "app/TGraphForm.h"
#include "model/DayNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/MessageBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

TProjectForm* ProjectForm = nullptr;

namespace {

QComboBox* list(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

QLineEdit* edit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QButtonGroup* radioGroup(QGroupBox* box, const char* name)
{
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(box);
    int id = 0;
    for (const char* caption : {"Number", "Text"}) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), box);
        group->addButton(button, id++);
        layout->addWidget(button);
    }
    return group;
}

void selectRadio(QButtonGroup* group, int id)
{
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(group->id(b) == id);
    group->setExclusive(true);
}

int indexIn(int value, int count)
{
    return value >= 0 && value < count ? value : -1;
}

// Zero decimals of rates and durations are stored as 9; 0 means "never set".
int storedDecimals(int index)
{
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
    if (rateIndex >= 0)
        header.RateDecimals = storedDecimals(rateIndex);
    if (durationIndex >= 0)
        header.DurationDecimals = storedDecimals(durationIndex);
    if (lengthIndex >= 0)
        header.LengthDecimals = lengthIndex;
    if (fontIndex >= 0)
        header.ScreenFontSize = fontIndex;
    if (arrowIndex >= 0)
        header.ArrowSize = arrowIndex;
    header.AutoSchedulePlanned = autoSchedulePlanned ? 1 : 0;
    header.AutoScheduleActual = autoScheduleActual ? 1 : 0;
    if (nonFullDayRule >= 0)
        header.NonFullDayRule = nonFullDayRule;
    if (userField1 >= 0)
        header.UserField1IsText = userField1 != 0 ? 1 : 0;
    if (userField2 >= 0)
        header.UserField2IsText = userField2 != 0 ? 1 : 0;
}

TProjectForm::TProjectForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProjectForm"));
    setWindowTitle(QStringLiteral("Project"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    const QStringList decimals = {"0", "1", "2", "3", "4", "5", "6"};
    const QStringList sizes = {"v small", "small", "medium", "large", "v large"};

    auto* details = new QGroupBox(QStringLiteral("Project Details"), this);
    NEdit = edit(details, "NEdit", 199);
    DEdit = edit(details, "DEdit", 199);
    PlannerEdit = edit(details, "PlannerEdit", 199);
    SDPicker = new QDateEdit(details);
    SDPicker->setObjectName(QStringLiteral("SDPicker"));
    SDPicker->setCalendarPopup(true);
    SDPicker->setDisplayFormat(model::shortDateFormat());
    PEDEdit = edit(details, "PEDEdit", 0);
    PEDEdit->setEnabled(false);
    auto* detailsLayout = new QFormLayout(details);
    detailsLayout->addRow(QStringLiteral("Project name:"), NEdit);
    detailsLayout->addRow(QStringLiteral("Description:"), DEdit);
    detailsLayout->addRow(QStringLiteral("Planner:"), PlannerEdit);
    detailsLayout->addRow(QStringLiteral("Project start date:"), SDPicker);
    detailsLayout->addRow(QStringLiteral("Project end date:"), PEDEdit);

    auto* preferences = new QGroupBox(QStringLiteral("Project Preferences"), this);

    auto* places = new QGroupBox(QStringLiteral("Decimal Places Shown"), preferences);
    RateBox = list(places, "RateBox", decimals);
    DurationBox = list(places, "DurationBox", decimals);
    LengthBox = list(places, "LengthBox", decimals);
    auto* placesLayout = new QFormLayout(places);
    placesLayout->addRow(QStringLiteral("Rates:"), RateBox);
    placesLayout->addRow(QStringLiteral("Durations:"), DurationBox);
    placesLayout->addRow(QStringLiteral("Lengths and chainages:"), LengthBox);

    auto* critical = new QGroupBox(QStringLiteral("Critical Path"), preferences);
    FloatEdit = edit(critical, "FloatEdit", 0);
    // Digits, '-' and '.' only, as typed; whether the text is a number is
    // checked on OK.
    FloatEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), FloatEdit));
    auto* criticalLayout = new QHBoxLayout(critical);
    criticalLayout->addWidget(new QLabel(QStringLiteral("Define as Critical if total float is less than or equal to:"), critical));
    criticalLayout->addWidget(FloatEdit);
    criticalLayout->addWidget(new QLabel(QStringLiteral("days"), critical));

    auto* unit = new QGroupBox(QStringLiteral("Chainage Unit"), preferences);
    UnitEdit = edit(unit, "UnitEdit", 31);
    auto* unitLayout = new QFormLayout(unit);
    unitLayout->addRow(QStringLiteral("Chainage unit:"), UnitEdit);

    auto* format = new QGroupBox(QStringLiteral("Chart Format"), preferences);
    WidthEdit = edit(format, "WidthEdit", 9);
    WidthEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), WidthEdit));
    FontBox = list(format, "FontBox", sizes);
    ArrowBox = list(format, "ArrowBox", sizes);
    auto* formatLayout = new QFormLayout(format);
    formatLayout->addRow(QStringLiteral("Default line width:"), WidthEdit);
    formatLayout->addRow(QStringLiteral("Screen font size:"), FontBox);
    formatLayout->addRow(QStringLiteral("Screen logic link arrow size:"), ArrowBox);

    auto* scheduling = new QGroupBox(QStringLiteral("Scheduling Options"), preferences);
    PlannedCheck = new QCheckBox(QStringLiteral("Auto Schedule at Planned Form close"), scheduling);
    PlannedCheck->setObjectName(QStringLiteral("PlannedCheck"));
    ActualCheck = new QCheckBox(QStringLiteral("Auto Schedule at Actual Form close"), scheduling);
    ActualCheck->setObjectName(QStringLiteral("ActualCheck"));
    auto* schedulingLayout = new QVBoxLayout(scheduling);
    schedulingLayout->addWidget(PlannedCheck);
    schedulingLayout->addWidget(ActualCheck);

    auto* tasks = new QGroupBox(QStringLiteral("Planned Tasks"), preferences);
    PTaskBox = list(tasks, "PTaskBox",
                    {"True duration and start as soon as possible", "True duration and start on next working day",
                     "Round duration to nearest full day", "Round duration up to full day"});
    auto* tasksLayout = new QFormLayout(tasks);
    tasksLayout->setRowWrapPolicy(QFormLayout::WrapAllRows);
    tasksLayout->addRow(QStringLiteral("How to deal with non-full day durations:"), PTaskBox);

    auto* fields = new QGroupBox(QStringLiteral("User Defined Fields"), preferences);
    auto* field1 = new QGroupBox(QStringLiteral("Field 1"), fields);
    auto* field2 = new QGroupBox(QStringLiteral("Field 2"), fields);
    UserDefined1 = radioGroup(field1, "UserDefined1");
    UserDefined2 = radioGroup(field2, "UserDefined2");
    auto* fieldsLayout = new QHBoxLayout(fields);
    fieldsLayout->addWidget(field1);
    fieldsLayout->addWidget(field2);

    auto* preferencesLayout = new QVBoxLayout(preferences);
    auto* row = new QHBoxLayout;
    row->addWidget(places);
    row->addWidget(format);
    preferencesLayout->addLayout(row);
    preferencesLayout->addWidget(critical);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(unit);
    row2->addWidget(scheduling);
    preferencesLayout->addLayout(row2);
    preferencesLayout->addWidget(tasks);
    preferencesLayout->addWidget(fields);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(details);
    layout->addWidget(preferences);
    layout->addLayout(buttons);
    // Not resizable; at least the design size, more where the fonts need it.
    setMinimumSize(529, 624);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &TProjectForm::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only a pick by the user stores the rule; filling the list does not.
    connect(PTaskBox, &QComboBox::activated, this, &TProjectForm::PTaskBoxChange);
    connect(SDPicker, &QDateEdit::userDateChanged, this, &TProjectForm::SDPickerChange);
}

void TProjectForm::FormShow(const model::ProjectHeader& header)
{
    const QSignalBlocker blockPicker(SDPicker);
    SDPicker->setDate(model::dateOf(header.StartDate));
    PEDEdit->setText(model::formatShortDate(header.EndDate));
    NEdit->setText(model::readField(header.Name));
    DEdit->setText(model::readField(header.Description));
    PlannerEdit->setText(model::readField(header.Planner));
    UnitEdit->setText(model::readField(header.ChainageUnit));
    FloatEdit->setText(QString::number(header.CriticalFloat, 'g', 15));
    WidthEdit->setText(QString::number(header.DefaultLineWidth));
    const double font = header.ScreenFontSize;
    FontBox->setCurrentIndex(std::isfinite(font) && font > -1.0 && font < 5.0 ? indexIn(static_cast<int>(font), 5) : -1);
    RateBox->setCurrentIndex(header.RateDecimals == 9 ? 0 : header.RateDecimals == 0 ? 2 : indexIn(header.RateDecimals, 7));
    DurationBox->setCurrentIndex(header.DurationDecimals == 9 ? 0
                                 : header.DurationDecimals == 0 ? 1 : indexIn(header.DurationDecimals, 7));
    LengthBox->setCurrentIndex(indexIn(header.LengthDecimals, 7));
    ArrowBox->setCurrentIndex(indexIn(header.ArrowSize, 5));
    PlannedCheck->setChecked(header.AutoSchedulePlanned == 1);
    ActualCheck->setChecked(header.AutoScheduleActual == 1);
    PTaskBox->setCurrentIndex(indexIn(header.NonFullDayRule, 4));
    selectRadio(UserDefined1, header.UserField1IsText == 1 ? 1 : header.UserField1IsText == 0 ? 0 : -1);
    selectRadio(UserDefined2, header.UserField2IsText == 1 ? 1 : header.UserField2IsText == 0 ? 0 : -1);
}

std::optional<ProjectProperties> TProjectForm::readProperties(QString* error)
{
    ProjectProperties p;
    const std::optional<double> criticalFloat = model::parseNumber(FloatEdit->text());
    if (!criticalFloat) {
        *error = QStringLiteral("'%1' is not a valid floating point value").arg(FloatEdit->text());
        FloatEdit->setFocus();
        return std::nullopt;
    }
    const std::optional<int> width = model::parseInteger(WidthEdit->text());
    if (!width) {
        *error = QStringLiteral("'%1' is not a valid integer value").arg(WidthEdit->text());
        WidthEdit->setFocus();
        return std::nullopt;
    }
    p.startDate = model::wholeDay(model::dayNumber(SDPicker->date()));
    p.name = NEdit->text();
    p.description = DEdit->text();
    p.planner = PlannerEdit->text();
    p.chainageUnit = UnitEdit->text();
    p.criticalFloat = *criticalFloat;
    p.defaultLineWidth = *width;
    p.rateIndex = RateBox->currentIndex();
    p.durationIndex = DurationBox->currentIndex();
    p.lengthIndex = LengthBox->currentIndex();
    p.fontIndex = FontBox->currentIndex();
    p.arrowIndex = ArrowBox->currentIndex();
    p.autoSchedulePlanned = PlannedCheck->isChecked();
    p.autoScheduleActual = ActualCheck->isChecked();
    p.nonFullDayRule = PTaskBox->currentIndex();
    p.userField1 = UserDefined1->checkedId();
    p.userField2 = UserDefined2->checkedId();
    return p;
}

void TProjectForm::SDPickerChange()
{
    const std::optional<double> end = model::parseDate(PEDEdit->text());
    const double start = model::dayNumber(SDPicker->date());
    if (end && *end < start)
        PEDEdit->setText(model::formatShortDate(start));
}

void TProjectForm::PTaskBoxChange(int index)
{
    // The rule is stored at once, so Cancel keeps it too.
    if (GraphForm && index >= 0)
        GraphForm->store().Project.NonFullDayRule = index;
}

void TProjectForm::BitBtn1Click()
{
    QString error;
    const std::optional<ProjectProperties> properties = readProperties(&error);
    if (!properties) {
        if (GraphForm)
            GraphForm->messages().error(error);
        return;
    }
    if (GraphForm) {
        model::ProjectStore& p = GraphForm->store();
        p.Modified = 1;
        properties->applyTo(p.Project);
        // In a project still without tasks, element 1 takes the default width.
        if (model::element* first = p.Elements.find(1)) {
            if (p.PlannedCount() == 0)
                first->PlannedWidth = properties->defaultLineWidth;
            if (p.ActualCount() == 0)
                first->ActualWidth = properties->defaultLineWidth;
        }
        GraphForm->UpdateStatusBar();
    }
    accept();
}

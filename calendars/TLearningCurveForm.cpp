/*
 * The learning curve form edits a LearningCurve and options held outside it. renderCurvePreview
 * draws the curve's generated tasks as red lines on a white image. What is typed in seven fields
 * is kept in options.typed for the run. When the text reads as a number, it goes into the curve,
 * and Recalculate solves, generates, redraws the preview and shows the length and average rate.
 * m_filling mutes the text handlers while code sets the fields. Create reads every field strictly,
 * solves again, asks for confirmation, then appends the curve's tasks to the project through
 * changeStore, flagging it modified and due for scheduling.
 */
#include "calendars/TLearningCurveForm.h"

#include "model/planned.h"

#include "ui_TLearningCurveForm.h"

#include "calendars/LearningCurve.h"
#include "chart/LVChart.h"
#include "model/FloatNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "platform/ExceptionGuard.h"
#include "platform/ImageCanvas.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/StoreChange.h"
#include "platform/TypingFinisher.h"
#include "platform/TextFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>

#include <cmath>
#include <limits>

namespace calendars {

QImage renderCurvePreview(const LearningCurve& curve, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int n = curve.TaskCount();
    // With no tasks, a duration under 1 day or a zero chainage span there is nothing to scale, so
    // a blank white image is returned.
    if (n == 0 || curve.Duration < 1 || curve.StartChainage == curve.EndChainage)
        return image;
    platform::ImageCanvas canvas(&image);
    // The chart fills the image but for 2 pixels: time runs down from day 0,
    // chainage to the right, no blocks.
    chart::LVChart chart;
    chart.Init(&canvas, {.width = size.width(),
                         .height = size.height(),
                         .hatchStepX = 1,
                         .hatchStepY = 1,
                         .valueAxisColour = 0xFF0000,
                         .axisColour = 0xFF0000,
                         .milestoneSize = 1.0f});
    chart.DeviceScale(1, 1);
    chart.SetBlockColours(0xFFFFFF, 0xFFFFFF, 0xFF0000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF);
    chart.SetTickLengths(2, 2);
    chart.SetMargins(2, 2, 2, 2);
    chart.LayoutPage({});
    // Chainage runs from the start to the end chainage across the chart, and time runs from day 0
    // to Duration.
    chart.SetRanges(curve.StartChainage, curve.EndChainage, 0.0, curve.Duration, 0.0);
    chart.FillPage(0xFFFFFF);
    chart.FillPlotArea(0xFFFFFF);
    double phase = 0.0;
    for (int i = 1; i <= n; ++i) {
        const model::planned& t = curve.task(i);
        // Tasks are 1-based. Each DrawTaskLine call receives the phase the previous call returned,
        // so one line continues from where the last left off.
        phase = chart.DrawTaskLine(0xFF0000, 2, 1, t.ChainageFrom, t.ChainageTo, t.Start, t.LineFinish, phase);
    }
    return image;
}

} // namespace calendars

namespace {

// The curve's values are floats: the shortest text that reads back as each.
QString general(float value)
{
    return model::floatNumber(value);
}

} // namespace

TLearningCurveForm::TLearningCurveForm(model::ProjectStore& project, platform::Services& services,
                                       calendars::LearningCurve& curve, LearningCurveOptions& options,
                                       QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TLearningCurveForm>())
    , m_project(project)
    , m_services(services)
    , m_curve(curve)
    , m_options(options)
{
    m_ui->setupUi(this);
    // The tasks' description, free as in the Planned table.
    platform::holdsText(*m_ui->DescriptionEdit, sizeof(model::planned::Description), platform::TextRole::Free);
    // These fields hold numbers, so no text is kept for them.
    platform::keepsNoText(*m_ui->DurationEdit);
    platform::keepsNoText(*m_ui->EndChgEdit);
    platform::keepsNoText(*m_ui->EndRateEdit);
    platform::keepsNoText(*m_ui->PeriodEdit);
    platform::keepsNoText(*m_ui->StartChgEdit);
    platform::keepsNoText(*m_ui->StartRateEdit);
    (m_options.method == 0 ? m_ui->SteadyRadio : m_ui->VariableRadio)->setChecked(true);
    (m_options.direction == 1 ? m_ui->RightRadio : m_ui->LeftRadio)->setChecked(true);
    // In the steady method the end chainage is a result, written by Recalculate, so it is editable
    // only in the variable method. The direction choice applies only to the steady method.
    m_ui->EndChgEdit->setEnabled(m_options.method == 1);
    m_ui->DirectionGroup->setVisible(m_options.method == 0);
    // The number edits take every key. The preview follows each text that
    // reads; Create refuses one that does not, naming its field.

    const auto guard = [this](auto fn) { return [this, fn] { platform::guarded(m_services.messages, fn); }; };
    // What is typed is the planner's for the run, whether or not it reads as
    // a number yet: the next showing gives it back as it was.
    const std::array<QLineEdit*, 7> fields = typedFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        connect(fields[i], &QLineEdit::textEdited, this, [this, i](const QString& text) { m_options.typed[i] = text; });
    platform::keepsForTheRun(*this);
    // textChanged also fires for setText, which is why every handler checks m_filling.
    connect(m_ui->StartChgEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { realChanged(m_curve.StartChainage, t); });
    connect(m_ui->EndChgEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { realChanged(m_curve.EndChainage, t); });
    connect(m_ui->StartRateEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { realChanged(m_curve.StartRate, t); });
    connect(m_ui->EndRateEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { realChanged(m_curve.EndRate, t); });
    connect(m_ui->DurationEdit, &QLineEdit::textChanged, this, guard([this] { DurationEditChange(); }));
    connect(m_ui->PeriodEdit, &QLineEdit::textChanged, this, guard([this] { PeriodEditChange(); }));
    connect(m_ui->SteadyRadio, &QRadioButton::clicked, this, guard([this] { MethodGroupClick(); }));
    connect(m_ui->VariableRadio, &QRadioButton::clicked, this, guard([this] { MethodGroupClick(); }));
    connect(m_ui->LeftRadio, &QRadioButton::clicked, this, guard([this] {
        // The direction is stored in the options so the next form made starts with it.
        m_options.direction = direction();
        Recalculate();
    }));
    connect(m_ui->RightRadio, &QRadioButton::clicked, this, guard([this] {
        m_options.direction = direction();
        Recalculate();
    }));
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, guard([this] { BitBtn1Click(); }));
    // Closing by the button marks the project modified, as it always did; the frame's close does not.
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, [this] { m_changes.modified = true; });
    platform::setCloseStores(*this, services.messages);
    platform::connectClose(*m_ui->BitBtn2, *this);
    // The fields are filled once, here; the form has no showEvent, so reopening it keeps what is
    // shown.
    FormShow();
}

TLearningCurveForm::~TLearningCurveForm() = default;

int TLearningCurveForm::method() const
{
    // 0 is the steady method and 1 the variable one; these values are passed to Solve and Generate
    // and stored in the options.
    return m_ui->SteadyRadio->isChecked() ? 0 : 1;
}

int TLearningCurveForm::direction() const
{
    return m_ui->RightRadio->isChecked() ? 1 : 0;
}

std::array<QLineEdit*, 7> TLearningCurveForm::typedFields() const
{
    // This order is the index order of options.typed and of fromCurve in fillFields, so changing
    // it mixes up the fields.
    return {m_ui->StartChgEdit, m_ui->EndChgEdit,  m_ui->StartRateEdit,  m_ui->EndRateEdit,
            m_ui->DurationEdit, m_ui->PeriodEdit, m_ui->DescriptionEdit};
}

void TLearningCurveForm::FormShow()
{
    fillFields();
    Recalculate();
}

void TLearningCurveForm::fillFields()
{
    // Stays true until the scope ends, so the textChanged handlers and Recalculate skip while the
    // fields are set.
    const QScopedValueRollback filling(m_filling, true);
    m_ui->GroupBox->clear();
    for (int e = 1; e <= m_project.ElementCount(); ++e)
        m_ui->GroupBox->addItem(model::readField(m_project.Elements[e].Description));
    m_ui->GroupBox->setCurrentIndex(0);
    m_ui->CalendarBox->clear();
    for (int c = 1; c <= m_project.CalendarCount(); ++c)
        m_ui->CalendarBox->addItem(model::readField(m_project.Calendars[c].Name));
    // Calendar c sits at combo index c-1. A calendar number beyond the count leaves no selection,
    // and Create then uses calendar 1. For example, number 4 with 3 calendars gives index -1.
    m_ui->CalendarBox->setCurrentIndex(m_curve.CalendarNumber <= m_project.CalendarCount() ? m_curve.CalendarNumber - 1 : -1);
    const QString fromCurve[] = {general(m_curve.StartChainage), general(m_curve.EndChainage),
                                 general(m_curve.StartRate),     general(m_curve.EndRate),
                                 QString::number(m_curve.Duration), QString::number(m_curve.Period),
                                 m_curve.Name};
    const std::array<QLineEdit*, 7> fields = typedFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(m_options.typed[i].value_or(fromCurve[i]));
}

void TLearningCurveForm::Recalculate()
{
    // Skipped while filling: the curve is solved once, by FormShow, after every field holds its
    // text.
    if (m_filling)
        return;
    m_curve.Solve(method(), direction());
    m_curve.Generate(method());
    m_ui->Image1->setPixmap(QPixmap::fromImage(calendars::renderCurvePreview(m_curve, m_ui->Image1->size())));
    // A duration or period under 1 leaves Length and average rate blank rather than showing an
    // unsolved value.
    const bool solved = m_curve.Duration >= 1 && m_curve.Period >= 1;
    m_ui->LengthEdit->setText(solved ? general(m_curve.Length) : QString());
    m_ui->ARateEdit->setText(solved ? general(m_curve.AverageRate) : QString());
    if (method() == 0 && solved) {
        const QScopedValueRollback filling(m_filling, true);
        // Written under m_filling, so the EndChgEdit handler does not feed the result back into
        // the curve and recalculate again.
        m_ui->EndChgEdit->setText(general(m_curve.EndChainage));
    }
}

void TLearningCurveForm::realChanged(float& field, const QString& text)
{
    platform::guarded(m_services.messages, [&] {
        // An empty field or a lone minus sign is an unfinished typing and leaves the curve's value
        // as it was.
        if (m_filling || text.isEmpty() || text == QLatin1String("-"))
            return;
        // A number no record keeps is not drawn; Create names the field.
        const std::optional<double> value = model::readNumber(text).value;
        if (!value)
            return;
        field = static_cast<float>(*value);
        Recalculate();
    });
}

void TLearningCurveForm::DurationEditChange()
{
    const QString text = m_ui->DurationEdit->text();
    if (m_filling || text.isEmpty())
        return;
    const std::optional<double> value = model::parseNumber(text);
    // Checked against the integer range before it is truncated to one.
    if (!value || *value <= double(std::numeric_limits<int>::min()) - 1.0
        || *value >= double(std::numeric_limits<int>::max()) + 1.0)
        return;
    m_curve.Duration = static_cast<int>(std::trunc(*value));
    Recalculate();
}

void TLearningCurveForm::PeriodEditChange()
{
    const QString text = m_ui->PeriodEdit->text();
    if (m_filling || text.isEmpty())
        return;
    const std::optional<int> value = model::parseInteger(text);
    if (!value)
        return;
    m_curve.Period = *value;
    Recalculate();
}

void TLearningCurveForm::MethodGroupClick()
{
    const bool variable = method() == 1;
    // Stored so the next form made starts with this method.
    m_options.method = method();
    m_ui->EndChgEdit->setEnabled(variable);
    m_ui->DirectionGroup->setVisible(!variable);
    Recalculate();
}

// The field's caption ("End chg" for "End chg:") leads the message.
void TLearningCurveForm::fieldError(QLineEdit* edit, const QString& refusal)
{
    // When the edit is not in the details layout, or its row has no label in column 0, the caption
    // stays empty and the message starts with ": ".
    QString caption;
    int row = 0, col = 0, rows = 0, cols = 0;
    const int at = m_ui->details->indexOf(edit);
    if (at >= 0) {
        m_ui->details->getItemPosition(at, &row, &col, &rows, &cols);
        if (const QLayoutItem* item = m_ui->details->itemAtPosition(row, 0))
            if (const auto* label = qobject_cast<const QLabel*>(item->widget()))
                caption = label->text().remove(QLatin1Char(':'));
    }
    m_services.messages.error(caption + QStringLiteral(": ") + refusal);
}

// Every field is read and checked before any goes into the curve.
bool TLearningCurveForm::readInputs()
{
    // Each parsed value is held here until all four fields have read. The first field that fails
    // is named, and no field is written to the curve.
    struct Real { QLineEdit* edit; float* field; float value; };
    Real reals[] = {{m_ui->StartChgEdit, &m_curve.StartChainage, 0}, {m_ui->EndChgEdit, &m_curve.EndChainage, 0},
                    {m_ui->StartRateEdit, &m_curve.StartRate, 0}, {m_ui->EndRateEdit, &m_curve.EndRate, 0}};
    for (Real& r : reals) {
        const model::Reading<double> value = model::readNumber(r.edit->text());
        if (!value.taken()) {
            fieldError(r.edit, value.refusal);
            return false;
        }
        r.value = static_cast<float>(*value.value);
    }
    const model::Reading<double> days = model::readNumber(m_ui->DurationEdit->text());
    // Values of magnitude 2147483647 or more are refused; for example, 3e9 is refused. The message
    // is built from the field's text because the reading may itself have succeeded.
    if (!days.taken() || std::fabs(*days.value) >= double(std::numeric_limits<int>::max())) {
        fieldError(m_ui->DurationEdit, model::numberRefusal(m_ui->DurationEdit->text()));
        return false;
    }
    const model::Reading<std::int32_t> period = model::readWholeNumber(m_ui->PeriodEdit->text());
    if (!period.taken()) {
        fieldError(m_ui->PeriodEdit, period.refusal);
        return false;
    }
    // Reached only when every field has read, so the curve never gets only some of the values.
    for (const Real& r : reals)
        *r.field = r.value;
    m_curve.Duration = static_cast<int>(std::trunc(*days.value));
    m_curve.Period = *period.value;
    return true;
}

void TLearningCurveForm::BitBtn1Click()
{
    // Name, group and calendar are stored before the numbers are checked, so they stay in the
    // curve even when Create stops at a refused field.
    m_curve.Name = m_ui->DescriptionEdit->text();
    // Combo index plus 1 gives the 1-based element number.
    m_curve.WBS = m_ui->GroupBox->currentIndex() + 1;
    m_curve.CalendarNumber = m_ui->CalendarBox->currentIndex() >= 0 ? m_ui->CalendarBox->currentIndex() + 1 : 1;
    if (!readInputs())
        return;
    // Solved again from the values just read, since the preview may have been drawn from other
    // values.
    m_curve.Solve(method(), direction());
    m_curve.Generate(method());
    if (!m_curve.finite()) {
        m_services.messages.error(
            QStringLiteral("Start chg, End chg, Start rate and End rate give chainages, lengths or rates out of range"));
        return;
    }
    if (m_curve.TaskCount() == 0) {
        m_services.messages.show({QStringLiteral("The learning curve has no activities to add"),
                                  QStringLiteral("Confirmation"), platform::Buttons::Ok, platform::Icon::Information});
        return;
    }
    QString question = QStringLiteral("Do you want the learning curve added to the Planned Form");
    // cut() reports that generation stopped at the cap, and the question says so before anything
    // is added.
    if (m_curve.cut())
        question += QStringLiteral("\n(only its first 1,000 activities are made)");
    if (m_services.messages.ask(question, QStringLiteral("Confirmation"), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    calendars::CurveAppend appended;
    // The append runs inside changeStore. A false result means the lambda did not run and appended
    // holds nothing.
    const bool ran = platform::changeStore(m_services.editors, [&] {
        appended = calendars::AddTasksFromLearningCurve(m_project, m_curve);
    });
    if (!ran)
        return;
    // A refused append adds nothing and reports how many more planned activities the project can
    // hold.
    if (appended.refused) {
        m_services.messages.warning(
            QStringLiteral("The project can hold %1 more planned activities").arg(appended.room));
        return;
    }
    m_changes.modified = true;
    m_changes.schedulePending = true;
    // Released only after a successful append, once the project has received the tasks.
    m_curve.ReleaseTasks();
}

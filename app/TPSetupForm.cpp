/*
 * Edits the working layout's page orientation, margins and chart size. The printer is measured
 * into m_measured together with the orientation it was in, and page() turns that measurement to
 * whichever orientation the radios show, so switching orientation needs no new measurement. In fit
 * mode, showFitSize recomputes width and height from that page and the four margin texts after
 * each relevant change; in custom mode those edits belong to the user. OK hands all six texts and
 * the stored values to readPageSetup, which either names one bad field or yields settings applied
 * in one step.
 */
#include "app/TPSetupForm.h"

#include "app/PageSetup.h"
#include "model/ChartParams.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"
#include "model/Reading.h"
#include "platform/Declarations.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TypingFinisher.h"
#include "platform/TextFields.h"

#include "ui_TPSetupForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

QString general(double value)
{
    return model::generalNumber(value);
}

} // namespace

TPSetupForm::TPSetupForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TPSetupForm>()), m_project(project), m_services(services)
{
    m_ui->setupUi(this);
    platform::keepsNoText(*m_ui->LMarginEdit);
    platform::keepsNoText(*m_ui->RMarginEdit);
    platform::keepsNoText(*m_ui->TMarginEdit);
    platform::keepsNoText(*m_ui->BMarginEdit);
    // Not resizable; never smaller than its contents need.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    // Turns a member handler into a slot that runs it inside platform::guarded, so errors thrown
    // from any handler are reported through the message service.
    auto guarded = [this](void (TPSetupForm::*handler)()) {
        return [this, handler] { platform::guarded(m_services.messages, [&] { (this->*handler)(); }); };
    };
    connect(m_ui->LandscapeRadio, &QRadioButton::clicked, this, guarded(&TPSetupForm::OrientationGroupClick));
    connect(m_ui->PortraitRadio, &QRadioButton::clicked, this, guarded(&TPSetupForm::OrientationGroupClick));
    connect(m_ui->FitRadio, &QRadioButton::clicked, this, guarded(&TPSetupForm::SizeRadioClick));
    connect(m_ui->CustomRadio, &QRadioButton::clicked, this, guarded(&TPSetupForm::SizeRadioClick));
    // All four margin edits share one handler because any margin changes the fitted size.
    // textEdited fires only on the user's typing, not on the setText calls in FormShow.
    for (QLineEdit* e : {m_ui->LMarginEdit, m_ui->RMarginEdit, m_ui->TMarginEdit, m_ui->BMarginEdit})
        connect(e, &QLineEdit::textEdited, this, guarded(&TPSetupForm::LMarginEditChange));
    connect(m_ui->PrinterSetupBtn, &QPushButton::clicked, this, guarded(&TPSetupForm::PrinterSetupBtnClick));
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, guarded(&TPSetupForm::BitBtn1Click));
    platform::connectCancel(*m_ui->BitBtn2, *this);
    FormShow();
    // Fitted to the page, OK stores the fit size shown as the chart's size.
    platform::declare(*this, model::RecomputedFields()
                                 .when([](const model::ProjectStore& p) { return p.WorkingLayout.ChartSizeMode != 1; })
                                 .in(&model::ProjectStore::WorkingLayout, &model::ChartParams::CustomWidth,
                                     &model::ChartParams::CustomHeight));
}

TPSetupForm::~TPSetupForm() = default;

QLineEdit* TPSetupForm::edit(int field) const
{
    // Field order: 0 to 3 are the left, right, top and bottom margins, 4 the width, 5 the height.
    // The texts and stored values in BitBtn1Click use the same order, and an error's field number
    // is used to focus an edit, so all three orders must stay in step. The field must be 0 to 5.
    QLineEdit* const edits[] = {m_ui->LMarginEdit, m_ui->RMarginEdit, m_ui->TMarginEdit,
                                m_ui->BMarginEdit, m_ui->WidthEdit,   m_ui->HeightEdit};
    return edits[field];
}

void TPSetupForm::measurePrinter()
{
    // The orientation is read before the metrics, so m_measured is always paired with the
    // orientation it was measured in; page() needs that pair to turn the page.
    m_measuredIn = m_services.printer.orientation();
    m_measured = usablePageMetrics(m_services.printer.metrics(), m_measuredIn);
}

platform::PageOrientation TPSetupForm::chosenOrientation() const
{
    return m_ui->LandscapeRadio->isChecked() ? platform::PageOrientation::Landscape
                                             : platform::PageOrientation::Portrait;
}

platform::PrinterMetrics TPSetupForm::page() const
{
    return pageFor(m_measured, m_measuredIn, chosenOrientation());
}

void TPSetupForm::FormShow()
{
    const model::ChartParams& layout = m_project.WorkingLayout;
    measurePrinter();
    (layout.Landscape == 1 ? m_ui->LandscapeRadio : m_ui->PortraitRadio)->setChecked(true);
    m_ui->LMarginEdit->setText(general(layout.PageMarginLeft));
    m_ui->RMarginEdit->setText(general(layout.PageMarginRight));
    m_ui->TMarginEdit->setText(general(layout.PageMarginTop));
    m_ui->BMarginEdit->setText(general(layout.PageMarginBottom));
    // Only mode 1 is custom; any other value shows fit. The size edits are disabled in fit mode so
    // fitted values cannot be typed over.
    const bool custom = layout.ChartSizeMode == 1;
    (custom ? m_ui->CustomRadio : m_ui->FitRadio)->setChecked(true);
    m_ui->WidthEdit->setEnabled(custom);
    m_ui->HeightEdit->setEnabled(custom);
    // The stored custom size is shown first, even in fit mode. showFitSize then overwrites it, but
    // only when all four margins convert.
    m_ui->WidthEdit->setText(model::formatByPattern(layout.CustomWidth, QStringLiteral("0.0")));
    m_ui->HeightEdit->setText(model::formatByPattern(layout.CustomHeight, QStringLiteral("0.0")));
    if (!custom)
        showFitSize();
}

void TPSetupForm::showFitSize()
{
    double margin[4];
    // All four margins must convert before either size edit is written, so a margin text that does
    // not convert leaves the last size shown.
    for (int f = 0; f < 4; ++f) {
        const std::optional<double> v = model::readNumber(edit(f)->text()).value;
        if (!v)
            return;             // the user is still typing; OK names the edit
        margin[f] = *v;
    }
    const QSizeF fit = fitSize(page(), margin[0], margin[1], margin[2], margin[3]);
    m_ui->WidthEdit->setText(model::formatByPattern(fit.width(), QStringLiteral("0.0")));
    m_ui->HeightEdit->setText(model::formatByPattern(fit.height(), QStringLiteral("0.0")));
}

void TPSetupForm::OrientationGroupClick()
{
    const platform::PageOrientation chosen = chosenOrientation();
    // The printer turns at once. The layout is written only when its value differs, so clicking
    // the radio that is already checked does not mark the project modified.
    m_services.printer.setOrientation(chosen);
    const std::uint8_t landscape = chosen == platform::PageOrientation::Landscape ? 1 : 0;
    if (m_project.WorkingLayout.Landscape != landscape) {
        m_project.WorkingLayout.Landscape = landscape;
        m_changes.modified = true;
    }
    if (m_ui->FitRadio->isChecked())
        showFitSize();
}

void TPSetupForm::SizeRadioClick()
{
    const bool custom = m_ui->CustomRadio->isChecked();
    m_ui->WidthEdit->setEnabled(custom);
    m_ui->HeightEdit->setEnabled(custom);
    if (!custom)
        showFitSize();
}

void TPSetupForm::LMarginEditChange()
{
    // A custom size is the user's: only a fitted one follows the margins.
    if (m_ui->FitRadio->isChecked())
        showFitSize();
}

void TPSetupForm::PrinterSetupBtnClick()
{
    // The printer is given the dialog's orientation before its setup opens. If the user accepts a
    // different orientation there, the printer is re-measured first, so page() uses the new paper,
    // and then the radios follow and OrientationGroupClick stores the change.
    m_services.printer.setOrientation(chosenOrientation());
    if (m_services.printer.askSetup()) {
        measurePrinter();
        const bool landscape = m_services.printer.orientation() == platform::PageOrientation::Landscape;
        if (landscape != m_ui->LandscapeRadio->isChecked()) {
            (landscape ? m_ui->LandscapeRadio : m_ui->PortraitRadio)->setChecked(true);
            OrientationGroupClick();
        }
    }
    // This runs after a cancelled setup as well; it then only repeats the fit from the existing
    // measurement.
    if (m_ui->FitRadio->isChecked())
        showFitSize();
}

void TPSetupForm::BitBtn1Click()
{
    PageSetupTexts texts;
    for (int f = 0; f < PageSetupTexts::FieldCount; ++f)
        texts.text[f] = edit(f)->text();
    // The custom radio gives mode 1 and fit gives 0, matching the test in FormShow.
    texts.chartSizeMode = m_ui->CustomRadio->isChecked() ? 1 : 0;
    const model::ChartParams& stored = m_project.WorkingLayout;
    const double values[] = {stored.PageMarginLeft, stored.PageMarginRight, stored.PageMarginTop,
                             stored.PageMarginBottom, stored.CustomWidth,   stored.CustomHeight};
    // readPageSetup receives the stored values alongside the texts, in the same field order.
    for (int f = 0; f < PageSetupTexts::FieldCount; ++f)
        texts.stored[f] = values[f];
    // Reading is done against the page in the orientation shown, so a fitted size is worked out
    // for the paper the user sees.
    const auto read = readPageSetup(texts, page());
    // On a bad field nothing in the layout is written; the message is shown and that field's edit
    // is focused.
    if (const PageSetupError* e = std::get_if<PageSetupError>(&read)) {
        m_services.messages.error(e->message);
        edit(e->field)->setFocus();
        return;
    }
    model::ChartParams& layout = m_project.WorkingLayout;
    // Landscape is set from the radios before applyTo writes the margins and size in one step.
    layout.Landscape = m_ui->LandscapeRadio->isChecked() ? 1 : 0;
    std::get<PageSetupSettings>(read).applyTo(layout);
    m_changes.modified = true;
    accept();
}

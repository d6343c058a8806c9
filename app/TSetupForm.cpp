#include "app/TSetupForm.h"

#include "app/ChartSetup.h"
#include "app/Pictures.h"
#include "model/Calendar.h"
#include "model/ChartParams.h"
#include "model/DayNumber.h"
#include "model/DrawingCopies.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Text.h"
#include "platform/ColourSwatch.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include "ui_TSetupForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace {

using model::ChartParams;

// Number edits and the fields they show and store.
struct DoubleEdit {
    const char* edit;
    double ChartParams::*field;
};
const DoubleEdit kDoubleEdits[] = {
    {"C1SpaceEdit", &ChartParams::TopAxisSpacing},     {"C2SpaceEdit", &ChartParams::BottomAxisSpacing},
    {"CG1SpaceEdit", &ChartParams::MajorChgGridSpacing}, {"CG2SpaceEdit", &ChartParams::MinorChgGridSpacing},
};

struct IntEdit {
    const char* edit;
    std::int32_t ChartParams::*field;
};
const IntEdit kIntEdits[] = {
    {"T1SpaceEdit", &ChartParams::LeftAxisSpacing},     {"T2SpaceEdit", &ChartParams::RightAxisSpacing},
    {"SpaceLEdit", &ChartParams::MajorTimeGridSpacing}, {"ThickLEdit", &ChartParams::MajorTimeGridWidth},
    {"SpaceREdit", &ChartParams::MinorTimeGridSpacing}, {"ThickREdit", &ChartParams::MinorTimeGridWidth},
    {"CG1ThickEdit", &ChartParams::MajorChgGridWidth},  {"CG2ThickEdit", &ChartParams::MinorChgGridWidth},
    {"CBTEdit", &ChartParams::ChartBorderWidth},        {"LinkThEdit", &ChartParams::LinkWidth},
    {"CWidthEdit", &ChartParams::CriticalWidth},        {"MaxEdit", &ChartParams::MaxLineWidth},
};

struct Check {
    const char* box;
    std::uint8_t ChartParams::*field;
};
const Check kChecks[] = {
    {"CA1ShowCheck", &ChartParams::TopAxisShown},       {"CA2ShowCheck", &ChartParams::BottomAxisShown},
    {"CG1Check", &ChartParams::MajorChgGridShown},      {"CG2Check", &ChartParams::MinorChgGridShown},
    {"HolidayCheck", &ChartParams::ShowHolidays},       {"NonWorkCheck", &ChartParams::ShowNonWorkDays},
    {"MilestoneBox", &ChartParams::HideChgMilestonesLocal}, {"TextBox", &ChartParams::HideFreeTextLocal},
    {"EarlyDatesCheck", &ChartParams::ShowEarlyDates},  {"LateDatesCheck", &ChartParams::ShowLateDates},
    {"ShowLinkCheck", &ChartParams::ShowLinks},         {"CriticalBox", &ChartParams::ShowCritical},
};

// Radio groups whose item is the stored value.
struct Radio {
    const char* group;
    std::int32_t ChartParams::*field;
};
const Radio kRadios[] = {
    {"TopChgGroup", &ChartParams::TopAxisPosition},   {"BottomChgGroup", &ChartParams::BottomAxisPosition},
    {"T1PosGroup", &ChartParams::LeftAxisPosition},   {"T1TypeGroup", &ChartParams::LeftAxisType},
    {"T2PosGroup", &ChartParams::RightAxisPosition},  {"T2TypeGroup", &ChartParams::RightAxisType},
    {"GlobalRadio", &ChartParams::GlobalChainages},   {"FormatRadio", &ChartParams::LineFormat},
};

// Byte choices shown as two items, the first for 1.
struct FirstForOne {
    const char* group;
    std::uint8_t ChartParams::*field;
};
const FirstForOne kFirstForOne[] = {
    {"HolidayGroup", &ChartParams::HolidaysBehind},   {"LinkGroup", &ChartParams::LinksStraight},
    {"ConventionGroup", &ChartParams::TimeRunsDown},  {"CDCGroup", &ChartParams::ChainageLeftToRight},
};

struct Swatch {
    const char* name;
    platform::Colour ChartParams::*field;
};
const Swatch kSwatches[] = {
    {"ShapeLC", &ChartParams::MajorTimeGridColour},  {"ShapeRC", &ChartParams::MinorTimeGridColour},
    {"CG1ColourShape", &ChartParams::MajorChgGridColour}, {"CG2ColourShape", &ChartParams::MinorChgGridColour},
    {"Shape1", &ChartParams::AxisColour},            {"Shape2", &ChartParams::ChartColour},
    {"Shape3", &ChartParams::ChartBorderColour},     {"HolColShape", &ChartParams::HolidayColour},
    {"LinkColShape", &ChartParams::LinkColour},      {"CriticalColShape", &ChartParams::CriticalColour},
};

const char* const kChainageEdits[] = {"C1SpaceEdit", "C2SpaceEdit", "CG1SpaceEdit", "CG2SpaceEdit"};

struct BaselineFields {
    std::uint8_t ChartParams::*shown;
    std::uint8_t ChartParams::*labels;
    std::int32_t ChartParams::*format;
};
const BaselineFields kBaselines[] = {
    {&ChartParams::Baseline1Shown, &ChartParams::Baseline1LabelsShown, &ChartParams::Baseline1Format},
    {&ChartParams::Baseline2Shown, &ChartParams::Baseline2LabelsShown, &ChartParams::Baseline2Format},
    {&ChartParams::Baseline3Shown, &ChartParams::Baseline3LabelsShown, &ChartParams::Baseline3Format},
};

struct ImageFields {
    PictureSlot slot;
    std::uint8_t ChartParams::*shown;
    char (ChartParams::*path)[250];
    double ChartParams::*chainage;
    double ChartParams::*date;
    double ChartParams::*width;
    double ChartParams::*height;
    std::uint8_t ChartParams::*keepAspect;
    std::uint8_t ChartParams::*none;
};
const ImageFields kImages[] = {
    {PictureSlot::Image1, &ChartParams::Image1Shown, &ChartParams::Image1Path, &ChartParams::Image1Chainage,
     &ChartParams::Image1Date, &ChartParams::Image1Width, &ChartParams::Image1Height, &ChartParams::Image1KeepAspect,
     &ChartParams::Image1None},
    {PictureSlot::Image2, &ChartParams::Image2Shown, &ChartParams::Image2Path, &ChartParams::Image2Chainage,
     &ChartParams::Image2Date, &ChartParams::Image2Width, &ChartParams::Image2Height, &ChartParams::Image2KeepAspect,
     &ChartParams::Image2None},
    {PictureSlot::Image3, &ChartParams::Image3Shown, &ChartParams::Image3Path, &ChartParams::Image3Chainage,
     &ChartParams::Image3Date, &ChartParams::Image3Width, &ChartParams::Image3Height, &ChartParams::Image3KeepAspect,
     &ChartParams::Image3None},
};

QString twoDecimals(double value)
{
    return model::formatByPattern(value, QStringLiteral("0.00"));
}

QString general(double value)
{
    return QString::number(value, 'g', 15);
}

QString name(const char* prefix, int n, const char* suffix)
{
    return QString::fromLatin1(prefix) + QString::number(n) + QString::fromLatin1(suffix);
}

} // namespace

TSetupForm::TSetupForm(model::ProjectStore& project, platform::Services& services, Pictures& pictures,
                       ChartImageRatios& ratios, double pixelsPerCmX, double pixelsPerCmY, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TSetupForm>())
    , m_project(project)
    , m_services(services)
    , m_pictures(pictures)
    , m_ratios(ratios)
    , m_pixelsPerCmX(pixelsPerCmX)
    , m_pixelsPerCmY(pixelsPerCmY)
{
    m_ui->setupUi(this);
    for (const Swatch& s : kSwatches) {
        QWidget* holder = findChild<QWidget*>(QString::fromLatin1(s.name) + QStringLiteral("Holder"));
        auto* swatch = new platform::ColourSwatch(services.colours, holder);
        swatch->setObjectName(QString::fromLatin1(s.name));
        swatch->setFixedSize(25, 25);
        holder->layout()->addWidget(swatch);
        m_swatches[s.name] = swatch;
    }
    // Whole numbers take digits only; chainages digits and a point.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (const IntEdit& e : kIntEdits)
        edit(e.edit)->setValidator(new QRegularExpressionValidator(digits, edit(e.edit)));
    edit("HatchEdit")->setValidator(new QRegularExpressionValidator(digits, edit("HatchEdit")));
    for (const char* e : kChainageEdits)
        edit(e)->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edit(e)));

    auto slot = [this](auto handler) {
        return [this, handler] { platform::guarded(m_services.messages, [&] { handler(); }); };
    };
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, slot([this] { BitBtn1Click(); }));
    connect(m_ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->TLBtn, &QPushButton::clicked, this, slot([this] { AxisFontBtnClick(0); }));
    connect(m_ui->TRBtn, &QPushButton::clicked, this, slot([this] { AxisFontBtnClick(1); }));
    connect(m_ui->CTBtn, &QPushButton::clicked, this, slot([this] { AxisFontBtnClick(2); }));
    connect(m_ui->CBBtn, &QPushButton::clicked, this, slot([this] { AxisFontBtnClick(3); }));
    connect(m_ui->MaxCheck, &QCheckBox::clicked, this, slot([this] { MaxCheckClick(); }));
    connect(m_ui->HatchGroup_0, &QRadioButton::clicked, this, slot([this] { HatchGroupClick(); }));
    connect(m_ui->HatchGroup_1, &QRadioButton::clicked, this, slot([this] { HatchGroupClick(); }));
    connect(m_ui->ChartImportBtn, &QPushButton::clicked, this, slot([this] { ChartPicturBtnClick(); }));
    connect(m_ui->ChartResetBtn, &QPushButton::clicked, this, slot([this] { ResetChartBtnClick(); }));
    const QRegularExpression signedNumber(QStringLiteral("[-0-9.]*"));
    for (int k = 1; k <= 3; ++k) {
        for (const char* e : {"Chg", "Width", "Height"})
            edit(name(e, k, "Edit").toLatin1().constData())
                ->setValidator(new QRegularExpressionValidator(signedNumber, this));
        connect(button(name("Import", k, "Btn").toLatin1().constData()), &QAbstractButton::clicked, this,
                slot([this, k] { ImportImageClick(k); }));
        connect(button(name("Reset", k, "Btn").toLatin1().constData()), &QAbstractButton::clicked, this,
                slot([this, k] { ResetImageClick(k); }));
        connect(edit(name("Width", k, "Edit").toLatin1().constData()), &QLineEdit::textEdited, this,
                slot([this, k] { WidthEditChange(k); }));
        connect(edit(name("Height", k, "Edit").toLatin1().constData()), &QLineEdit::textEdited, this,
                slot([this, k] { HeightEditChange(k); }));
        connect(button(name("AspectRatio", k, "Check").toLatin1().constData()), &QAbstractButton::clicked, this,
                slot([this, k] { AspectRatioCheckClick(k); }));
    }
    connect(m_swatches["Shape2"], &platform::ColourSwatch::colourChanged, this, slot([this] { Shape2Changed(); }));
    FormShow();
}

TSetupForm::~TSetupForm() = default;

QLineEdit* TSetupForm::edit(const char* objectName) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(objectName));
}

QAbstractButton* TSetupForm::button(const char* objectName) const
{
    return findChild<QAbstractButton*>(QString::fromLatin1(objectName));
}

int TSetupForm::radioItem(const char* group) const
{
    for (int i = 0;; ++i) {
        const auto* radio = findChild<QRadioButton*>(QString::fromLatin1(group) + QLatin1Char('_') + QString::number(i));
        if (!radio)
            return -1;
        if (radio->isChecked())
            return i;
    }
}

void TSetupForm::setRadioItem(const char* group, int item)
{
    // A value outside the items shows none chosen.
    for (int i = 0;; ++i) {
        auto* radio = findChild<QRadioButton*>(QString::fromLatin1(group) + QLatin1Char('_') + QString::number(i));
        if (!radio)
            return;
        radio->setAutoExclusive(false);
        radio->setChecked(i == item);
        radio->setAutoExclusive(true);
    }
}

void TSetupForm::FormShow()
{
    const ChartParams& l = m_project.WorkingLayout;
    for (const DoubleEdit& e : kDoubleEdits)
        edit(e.edit)->setText(general(l.*e.field));
    for (const IntEdit& e : kIntEdits)
        edit(e.edit)->setText(QString::number(l.*e.field));
    for (const Check& c : kChecks)
        button(c.box)->setChecked(l.*c.field != 0);
    for (const Radio& r : kRadios)
        setRadioItem(r.group, l.*r.field);
    for (const FirstForOne& r : kFirstForOne)
        setRadioItem(r.group, l.*r.field == 1 ? 0 : 1);
    for (const Swatch& s : kSwatches)
        m_swatches[s.name]->setColour(l.*s.field);
    setRadioItem("TypeLGroup", timeGridItem(l.MajorTimeGridType));
    setRadioItem("TypeRGroup", timeGridItem(l.MinorTimeGridType));

    m_ui->HolidayBox->clear();
    for (int k = 1; k <= m_project.CalendarCount(); ++k)
        m_ui->HolidayBox->addItem(model::readField(m_project.Calendars[k].Name));
    m_ui->HolidayBox->setCurrentIndex(l.ShadingCalendar >= 1 && l.ShadingCalendar <= m_project.CalendarCount()
                                          ? l.ShadingCalendar - 1
                                          : -1);
    m_ui->HolidayHatchBox->setCurrentIndex(l.HolidayFillStyle >= 0 && l.HolidayFillStyle < 8 ? l.HolidayFillStyle : -1);

    setRadioItem("HatchGroup", l.HatchWidthSpecified != 0 ? 1 : 0);
    m_ui->HatchEdit->setEnabled(l.HatchWidthSpecified != 0);
    m_ui->HatchEdit->setText(l.HatchWidthSpecified != 0 ? QString::number(l.HatchLineWidth) : QString());
    m_ui->MaxCheck->setChecked(l.LineWidthUnconstrained != 1);
    m_ui->MaxEdit->setEnabled(m_ui->MaxCheck->isChecked());
    m_ui->BoxBorderCheck->setChecked(l.BoxBorder == 1);
    m_ui->MSizeSelector->setCurrentIndex(l.MilestoneSize >= 0 && l.MilestoneSize <= 4 ? l.MilestoneSize : -1);

    m_ui->ChartLabel->setText(model::readField(l.ChartPicturePath));
    setRadioItem("ChartPictureGroup", l.ChartPictureShown == 1 ? 0 : 1);
    for (int k = 1; k <= 3; ++k) {
        const ImageFields& f = kImages[k - 1];
        findChild<QLabel*>(k == 1 ? QStringLiteral("Filelabel") : name("Filelabel", k, ""))
            ->setText(shortImageName(model::readField(l.*f.path)));
        button(name("Show", k, "Check").toLatin1().constData())->setChecked(l.*f.shown != 0);
        edit(name("Chg", k, "Edit").toLatin1().constData())->setText(general(l.*f.chainage));
        findChild<QDateEdit*>(name("DatePicker", k, ""))->setDate(model::dateOf(l.*f.date));
        edit(name("Width", k, "Edit").toLatin1().constData())->setText(twoDecimals(l.*f.width));
        edit(name("Height", k, "Edit").toLatin1().constData())->setText(twoDecimals(l.*f.height));
        button(name("AspectRatio", k, "Check").toLatin1().constData())->setChecked(l.*f.keepAspect != 0);
    }

    for (int n = 1; n <= 3; ++n) {
        const BaselineFields& b = kBaselines[n - 1];
        const bool inUse = m_project.BaselinesInUse >= n;
        findChild<QLineEdit*>(name("BL", n, "Edit"))->setText(inUse ? m_project.BaselineNames[n] : QString());
        findChild<QAbstractButton*>(name("BL", n, "Show"))->setChecked(inUse && l.*b.shown != 0);
        findChild<QAbstractButton*>(name("BL", n, "AShow"))->setChecked(inUse && l.*b.labels != 0);
        setRadioItem(name("BL", n, "Format").toLatin1().constData(), inUse ? l.*b.format : 0);
    }
}

void TSetupForm::focusControl(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget())
        if (const int tab = m_ui->PageControl1->indexOf(w); tab >= 0) {
            m_ui->PageControl1->setCurrentIndex(tab);
            break;
        }
    control->setFocus();
}

bool TSetupForm::readControls(ChartParams& next)
{
    const auto fail = [this](QLineEdit* e, const QString& message) {
        m_services.messages.error(message);
        focusControl(e);
        return false;
    };
    for (const DoubleEdit& e : kDoubleEdits) {
        const std::optional<double> v = model::parseNumber(edit(e.edit)->text());
        if (!v)
            return fail(edit(e.edit), QStringLiteral("'%1' is not a valid floating point value").arg(edit(e.edit)->text()));
        next.*e.field = *v;
    }
    for (const IntEdit& e : kIntEdits) {
        const std::optional<int> v = model::parseInteger(edit(e.edit)->text());
        if (!v)
            return fail(edit(e.edit), QStringLiteral("'%1' is not a valid integer value").arg(edit(e.edit)->text()));
        next.*e.field = *v;
    }
    if (m_ui->HatchGroup_1->isChecked()) {
        const std::optional<int> v = model::parseInteger(m_ui->HatchEdit->text());
        if (!v)
            return fail(m_ui->HatchEdit,
                        QStringLiteral("'%1' is not a valid integer value").arg(m_ui->HatchEdit->text()));
        next.HatchLineWidth = *v;
    }
    for (int k = 1; k <= 3; ++k) {
        const ImageFields& f = kImages[k - 1];
        for (const auto& [prefix, field] : {std::pair{"Chg", f.chainage}, std::pair{"Width", f.width},
                                            std::pair{"Height", f.height}}) {
            QLineEdit* e = edit(name(prefix, k, "Edit").toLatin1().constData());
            const std::optional<double> v = model::parseNumber(e->text());
            if (!v)
                return fail(e, QStringLiteral("'%1' is not a valid floating point value").arg(e->text()));
            next.*field = *v;
        }
        // An unchanged day keeps the time of day the layout may hold.
        const double day = model::dayNumber(findChild<QDateEdit*>(name("DatePicker", k, ""))->date());
        if (day != model::wholeDay(next.*f.date))
            next.*f.date = day;
        next.*f.shown = button(name("Show", k, "Check").toLatin1().constData())->isChecked() ? 1 : 0;
        next.*f.keepAspect = button(name("AspectRatio", k, "Check").toLatin1().constData())->isChecked() ? 1 : 0;
    }
    if (const int item = radioItem("ChartPictureGroup"); item >= 0)
        next.ChartPictureShown = item == 0 ? 1 : 0;
    for (const Check& c : kChecks)
        next.*c.field = button(c.box)->isChecked() ? 1 : 0;
    for (const Radio& r : kRadios)
        if (const int item = radioItem(r.group); item >= 0)
            next.*r.field = item;
    for (const FirstForOne& r : kFirstForOne)
        if (const int item = radioItem(r.group); item >= 0)
            next.*r.field = item == 0 ? 1 : 0;
    for (const Swatch& s : kSwatches)
        next.*s.field = m_swatches[s.name]->colour();
    if (const int item = radioItem("TypeLGroup"); item >= 0)
        next.MajorTimeGridType = timeGridKind(item);
    if (const int item = radioItem("TypeRGroup"); item >= 0)
        next.MinorTimeGridType = timeGridKind(item);
    // The plot frame and the axes share one width and colour.
    next.AxisLineWidth = next.ChartBorderWidth;
    next.AxisLineColour = next.ChartBorderColour;
    if (next.LinkWidth <= 0)
        next.LinkWidth = 1;
    next.ShadingCalendar = m_ui->HolidayBox->currentIndex() + 1;
    if (m_ui->HolidayHatchBox->currentIndex() >= 0)
        next.HolidayFillStyle = m_ui->HolidayHatchBox->currentIndex();
    next.HatchWidthSpecified = m_ui->HatchGroup_1->isChecked() ? 1 : 0;
    next.LineWidthUnconstrained = m_ui->MaxCheck->isChecked() ? 0 : 1;
    next.BoxBorder = m_ui->BoxBorderCheck->isChecked() ? 1 : 0;
    // A size the list does not offer stays until the user picks one.
    if (m_ui->MSizeSelector->currentIndex() >= 0)
        next.MilestoneSize = m_ui->MSizeSelector->currentIndex();
    for (int n = 1; n <= 3; ++n) {
        const BaselineFields& b = kBaselines[n - 1];
        next.*b.shown = findChild<QAbstractButton*>(name("BL", n, "Show"))->isChecked() ? 1 : 0;
        next.*b.labels = findChild<QAbstractButton*>(name("BL", n, "AShow"))->isChecked() ? 1 : 0;
        next.*b.format = std::max(0, radioItem(name("BL", n, "Format").toLatin1().constData()));
    }
    // Checked on what the dialog shows, the show boxes included.
    if (const std::optional<ChartSetupError> bad = checkChartSetup(next))
        return fail(edit(bad->control), bad->message);
    return true;
}

void TSetupForm::BitBtn1Click()
{
    ChartParams next = m_project.WorkingLayout;
    if (!readControls(next))
        return;
    m_datumChanged = (next.GlobalChainages != 0) != (m_project.WorkingLayout.GlobalChainages != 0);
    applyChartSetup(m_project, next);
    m_changes.modified = true;
    m_changes.redraw = true;
    m_changes.syncRange |= m_datumChanged;
    accept();
}

void TSetupForm::AxisFontBtnClick(int axis)
{
    ChartParams& l = m_project.WorkingLayout;
    model::DrawingCopies& c = m_project.DrawingSettings;
    model::FontSetting* const copies[] = {&c.LeftAxisFont, &c.RightAxisFont, &c.TopAxisFont, &c.BottomAxisFont};
    model::FontSetting& copy = *copies[axis];
    platform::FontChoice start;
    start.name = copy.name;
    start.size = copy.size;
    start.colour = copy.colour;
    start.setStyleBits(copy.style);
    const std::optional<platform::FontChoice> chosen = m_services.fonts.askFont(start);
    if (!chosen)
        return;
    struct Fields {
        char* name;
        std::int32_t* size;
        platform::Colour* colour;
        std::uint8_t* style;
    };
    const Fields fields[] = {
        {l.LeftAxisFontName, &l.LeftAxisFontSize, &l.LeftAxisFontColour, &l.LeftAxisFontStyle},
        {l.RightAxisFontName, &l.RightAxisFontSize, &l.RightAxisFontColour, &l.RightAxisFontStyle},
        {l.TopAxisFontName, &l.TopAxisFontSize, &l.TopAxisFontColour, &l.TopAxisFontStyle},
        {l.BottomAxisFontName, &l.BottomAxisFontSize, &l.BottomAxisFontColour, &l.BottomAxisFontStyle},
    };
    const Fields& f = fields[axis];
    model::writeField(f.name, 20, chosen->name);
    *f.size = chosen->size;
    *f.colour = chosen->colour;
    *f.style = static_cast<std::uint8_t>(chosen->styleBits());
    copy = {model::readField(f.name, 20), chosen->size, chosen->colour, static_cast<std::uint8_t>(chosen->styleBits())};
    m_changes.modified = true;
    m_changes.redraw = true;
}

void TSetupForm::Shape2Changed()
{
    // The chart colour shows at the next redraw even when the dialog is cancelled.
    m_project.DrawingSettings.ChartColour = m_swatches["Shape2"]->colour();
    m_changes.redraw = true;
}

void TSetupForm::MaxCheckClick()
{
    m_ui->MaxEdit->setEnabled(m_ui->MaxCheck->isChecked());
}

void TSetupForm::HatchGroupClick()
{
    const bool specified = m_ui->HatchGroup_1->isChecked();
    m_ui->HatchEdit->setEnabled(specified);
    m_ui->HatchEdit->setText(specified ? QString::number(m_project.WorkingLayout.HatchLineWidth) : QString());
}

void TSetupForm::ChartPicturBtnClick()
{
    ChartParams& l = m_project.WorkingLayout;
    if (choosePicture(m_services, m_pictures, l, PictureSlot::ChartBackground, PictureChooserKind::ChartSetup)
        != PictureChoice::Stored)
        return;
    m_ui->ChartLabel->setText(model::readField(l.ChartPicturePath));
    m_changes.modified = true;
    m_changes.redraw = true;
}

void TSetupForm::ResetChartBtnClick()
{
    ChartParams& l = m_project.WorkingLayout;
    m_pictures.discard(PictureSlot::ChartBackground);
    l.ChartPictureNone = 1;
    model::writeField(l.ChartPicturePath, QString());
    m_ui->ChartLabel->clear();
    m_changes.modified = true;
    m_changes.redraw = true;
}

void TSetupForm::ImportImageClick(int image)
{
    ChartParams& l = m_project.WorkingLayout;
    const ImageFields& f = kImages[image - 1];
    if (choosePicture(m_services, m_pictures, l, f.slot, PictureChooserKind::ChartSetup) != PictureChoice::Stored)
        return;
    const QImage& picture = m_pictures.picture(f.slot);
    const int w = picture.width();
    const int h = picture.height();
    m_ratios.ratio[image - 1] = w > 0 && h > 0 ? double(w) / h : 1.0;
    edit(name("Width", image, "Edit").toLatin1().constData())->setText(twoDecimals(w / imagePixelsPerCm(m_pixelsPerCmX)));
    edit(name("Height", image, "Edit").toLatin1().constData())
        ->setText(twoDecimals(h / imagePixelsPerCm(m_pixelsPerCmY)));
    findChild<QLabel*>(image == 1 ? QStringLiteral("Filelabel") : name("Filelabel", image, ""))
        ->setText(shortImageName(model::readField(l.*f.path)));
    m_changes.modified = true;
}

void TSetupForm::ResetImageClick(int image)
{
    ChartParams& l = m_project.WorkingLayout;
    const ImageFields& f = kImages[image - 1];
    m_pictures.discard(f.slot);
    l.*f.none = 1;
    model::writeField(l.*f.path, QString());
    findChild<QLabel*>(image == 1 ? QStringLiteral("Filelabel") : name("Filelabel", image, ""))->clear();
    m_changes.modified = true;
}

void TSetupForm::WidthEditChange(int image)
{
    const std::optional<double> w = model::parseNumber(edit(name("Width", image, "Edit").toLatin1().constData())->text());
    if (w && button(name("AspectRatio", image, "Check").toLatin1().constData())->isChecked())
        edit(name("Height", image, "Edit").toLatin1().constData())->setText(twoDecimals(*w / m_ratios.ratio[image - 1]));
}

void TSetupForm::HeightEditChange(int image)
{
    const std::optional<double> h = model::parseNumber(edit(name("Height", image, "Edit").toLatin1().constData())->text());
    if (h && button(name("AspectRatio", image, "Check").toLatin1().constData())->isChecked())
        edit(name("Width", image, "Edit").toLatin1().constData())->setText(twoDecimals(*h * m_ratios.ratio[image - 1]));
}

void TSetupForm::AspectRatioCheckClick(int image)
{
    WidthEditChange(image);
}

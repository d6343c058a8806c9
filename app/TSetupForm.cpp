/*
 * Edits the project's working chart layout. Tables of member pointers pair each control of the
 * generated form with a layout field, so the same loops fill the controls in FormShow and read
 * them back in readControls. OK reads everything into a copy of the layout and applies it only
 * when every field converts and checkChartSetup finds no fault. The picture, image, axis-font and
 * chart-colour controls write into the project as soon as they are used and record this in
 * m_changes, so Cancel does not undo them. Radio groups are found by their items' objectName
 * suffixes _0, _1 and so on.
 */
#include "app/TSetupForm.h"

#include "app/ChartSetup.h"
#include "app/Pictures.h"
#include "chart/LayoutFont.h"
#include "model/Calendar.h"
#include "model/ChartParams.h"
#include "model/DayNumber.h"
#include "model/DrawingCopies.h"
#include "model/DrawnSize.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"
#include "platform/ColourSwatch.h"
#include "platform/DateEdit.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include "ui_TSetupForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <vector>

namespace {

using model::ChartParams;

// The controls are the generated form's members, so a control renamed in
// the form fails to compile here.
using Form = Ui::TSetupForm;

// Number edits and the fields they show and store.
struct DoubleEdit {
    // Pointer to a member of the generated form, so one table entry serves both the show loop and
    // the read loop.
    QLineEdit* Form::*edit;
    double ChartParams::*field;
};
// Shown through general() and read by model::readNumber, which is given the field's current value.
const DoubleEdit kDoubleEdits[] = {
    {&Form::C1SpaceEdit, &ChartParams::TopAxisSpacing},
    {&Form::C2SpaceEdit, &ChartParams::BottomAxisSpacing},
    {&Form::CG1SpaceEdit, &ChartParams::MajorChgGridSpacing},
    {&Form::CG2SpaceEdit, &ChartParams::MinorChgGridSpacing},
};

// Whole-number edits: each is refused beyond its field's range, what the
// reader keeps (model::sizeRange).
struct IntEdit {
    QLineEdit* Form::*edit;
    std::int32_t ChartParams::*field;
};
// Shown as plain integers and read by model::readDrawnSize against the range of the very field the
// entry names.
const IntEdit kIntEdits[] = {
    {&Form::T1SpaceEdit, &ChartParams::LeftAxisSpacing},
    {&Form::T2SpaceEdit, &ChartParams::RightAxisSpacing},
    {&Form::SpaceLEdit, &ChartParams::MajorTimeGridSpacing},
    {&Form::ThickLEdit, &ChartParams::MajorTimeGridWidth},
    {&Form::SpaceREdit, &ChartParams::MinorTimeGridSpacing},
    {&Form::ThickREdit, &ChartParams::MinorTimeGridWidth},
    {&Form::CG1ThickEdit, &ChartParams::MajorChgGridWidth},
    {&Form::CG2ThickEdit, &ChartParams::MinorChgGridWidth},
    {&Form::CBTEdit, &ChartParams::ChartBorderWidth},
    {&Form::LinkThEdit, &ChartParams::LinkWidth},
    {&Form::CWidthEdit, &ChartParams::CriticalWidth},
    {&Form::MaxEdit, &ChartParams::MaxLineWidth},
};

// Byte flags: a checked box stores 1 and an unchecked one 0. Any nonzero value shows as checked,
// so a stored 2 comes back as 1 after OK.
struct Check {
    QCheckBox* Form::*box;
    std::uint8_t ChartParams::*field;
};
// MilestoneBox and TextBox feed the Hide fields, so ticking them stores 1 into a hide flag, not a
// show flag.
const Check kChecks[] = {
    {&Form::CA1ShowCheck, &ChartParams::TopAxisShown},       {&Form::CA2ShowCheck, &ChartParams::BottomAxisShown},
    {&Form::CG1Check, &ChartParams::MajorChgGridShown},      {&Form::CG2Check, &ChartParams::MinorChgGridShown},
    {&Form::HolidayCheck, &ChartParams::ShowHolidays},       {&Form::NonWorkCheck, &ChartParams::ShowNonWorkDays},
    {&Form::MilestoneBox, &ChartParams::HideChgMilestonesLocal}, {&Form::TextBox, &ChartParams::HideFreeTextLocal},
    {&Form::EarlyDatesCheck, &ChartParams::ShowEarlyDates},  {&Form::LateDatesCheck, &ChartParams::ShowLateDates},
    {&Form::ShowLinkCheck, &ChartParams::ShowLinks},         {&Form::CriticalBox, &ChartParams::ShowCritical},
};

// Radio groups whose item is the stored value.
struct Radio {
    // The checked item's index is the stored value: a field of 2 checks <group>_2. A value with no
    // item shows none checked, and readControls then leaves that field as it was.
    QGroupBox* Form::*group;
    std::int32_t ChartParams::*field;
};
const Radio kRadios[] = {
    {&Form::TopChgGroup, &ChartParams::TopAxisPosition},   {&Form::BottomChgGroup, &ChartParams::BottomAxisPosition},
    {&Form::T1PosGroup, &ChartParams::LeftAxisPosition},   {&Form::T1TypeGroup, &ChartParams::LeftAxisType},
    {&Form::T2PosGroup, &ChartParams::RightAxisPosition},  {&Form::T2TypeGroup, &ChartParams::RightAxisType},
    {&Form::GlobalRadio, &ChartParams::GlobalChainages},   {&Form::FormatRadio, &ChartParams::LineFormat},
};

// Byte choices shown as two items, the first for 1.
struct FirstForOne {
    // A field of 1 shows item 0, and any other value, 0 or 2 alike, shows item 1; reading item 1
    // back stores 0.
    QGroupBox* Form::*group;
    std::uint8_t ChartParams::*field;
};
const FirstForOne kFirstForOne[] = {
    {&Form::HolidayGroup, &ChartParams::HolidaysBehind},   {&Form::LinkGroup, &ChartParams::LinksStraight},
    {&Form::ConventionGroup, &ChartParams::TimeRunsDown},  {&Form::CDCGroup, &ChartParams::ChainageLeftToRight},
};

struct Swatch {
    // The same name is also the key into m_swatches, which is how Shape2 is found for the
    // immediate chart colour.
    const char* name;               // the swatch's objectName
    QWidget* Form::*holder;
    platform::Colour ChartParams::*field;
};
const Swatch kSwatches[] = {
    {"ShapeLC", &Form::ShapeLCHolder, &ChartParams::MajorTimeGridColour},
    {"ShapeRC", &Form::ShapeRCHolder, &ChartParams::MinorTimeGridColour},
    {"CG1ColourShape", &Form::CG1ColourShapeHolder, &ChartParams::MajorChgGridColour},
    {"CG2ColourShape", &Form::CG2ColourShapeHolder, &ChartParams::MinorChgGridColour},
    {"Shape1", &Form::Shape1Holder, &ChartParams::AxisColour},
    {"Shape2", &Form::Shape2Holder, &ChartParams::ChartColour},
    {"Shape3", &Form::Shape3Holder, &ChartParams::ChartBorderColour},
    {"HolColShape", &Form::HolColShapeHolder, &ChartParams::HolidayColour},
    {"LinkColShape", &Form::LinkColShapeHolder, &ChartParams::LinkColour},
    {"CriticalColShape", &Form::CriticalColShapeHolder, &ChartParams::CriticalColour},
};

// Entry n-1 holds the fields of baseline n.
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
    // A fixed char array, so it is read and written through model::readField and model::writeField
    // rather than assigned.
    char (ChartParams::*path)[250];
    double ChartParams::*chainage;
    double ChartParams::*date;
    double ChartParams::*width;
    double ChartParams::*height;
    std::uint8_t ChartParams::*keepAspect;
    std::uint8_t ChartParams::*none;
};
// Entry k-1 belongs to image k, the same order as m_images and the image numbers 1 to 3 passed to
// the handlers.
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

// Used for the image width and height edits; readControls formats the stored value the same way
// when it reads them back.
QString twoDecimals(double value)
{
    return model::formatByPattern(value, QStringLiteral("0.00"));
}

QString general(double value)
{
    return model::generalNumber(value);
}

// The one lookup by name left: a control named in text (the edit a check
// of the layout names, a radio group's items <group>_0, <group>_1, ...). A
// name the form lacks is a fault of this program, so it stops here, naming
// it, instead of dereferencing null further on.
template <class Widget>
Widget* namedControl(const QObject& root, const QString& name)
{
    // findChild searches the whole subtree by default, so controls nested in pages and group boxes
    // are found from the dialog or the group.
    auto* control = root.findChild<Widget*>(name);
    if (!control)
        qFatal("TSetupForm has no %s named \"%s\"", Widget::staticMetaObject.className(), qPrintable(name));
    return control;
}

// The items of a radio group in order; every group has at least one.
std::vector<QRadioButton*> radioItems(const QGroupBox& group)
{
    // Item _0 must exist and stops the program if it is missing. Then _1, _2 and so on are probed
    // until the first gap: items _0, _1 and _3 give a list of two.
    std::vector<QRadioButton*> items{namedControl<QRadioButton>(group, group.objectName() + QStringLiteral("_0"))};
    for (int i = 1;; ++i) {
        auto* radio = group.findChild<QRadioButton*>(group.objectName() + QLatin1Char('_') + QString::number(i));
        if (!radio)
            return items;
        items.push_back(radio);
    }
}

} // namespace

// The project, services, pictures and ratios are held as references, so they must outlive the
// dialog.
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
    // The form's control pointers exist only after setupUi, so every later step depends on this
    // call.
    m_ui->setupUi(this);
    Form& form = *m_ui;
    // Numbers, read by their kinds' readings.
    platform::keepsNoText(*form.C1SpaceEdit);
    platform::keepsNoText(*form.C2SpaceEdit);
    platform::keepsNoText(*form.T1SpaceEdit);
    platform::keepsNoText(*form.T2SpaceEdit);
    // Index k-1 holds the controls of image k, which matches kImages.
    m_images = {{{form.Filelabel, form.Show1Check, form.Chg1Edit, form.DatePicker1, form.Width1Edit,
                  form.Height1Edit, form.AspectRatio1Check, form.Import1Btn, form.Reset1Btn},
                 {form.Filelabel2, form.Show2Check, form.Chg2Edit, form.DatePicker2, form.Width2Edit,
                  form.Height2Edit, form.AspectRatio2Check, form.Import2Btn, form.Reset2Btn},
                 {form.Filelabel3, form.Show3Check, form.Chg3Edit, form.DatePicker3, form.Width3Edit,
                  form.Height3Edit, form.AspectRatio3Check, form.Import3Btn, form.Reset3Btn}}};
    // The date pickers report their own input errors through the services' messages.
    for (const ImageControls& c : m_images)
        c.date->setMessages(services.messages);
    m_baselines = {{{form.BL1Edit, form.BL1Show, form.BL1AShow, form.BL1Format},
                    {form.BL2Edit, form.BL2Show, form.BL2AShow, form.BL2Format},
                    {form.BL3Edit, form.BL3Show, form.BL3AShow, form.BL3Format}}};
    // Each swatch is created in code and added to its holder's layout, so every holder needs a
    // layout from the form.
    for (const Swatch& s : kSwatches) {
        QWidget* holder = form.*s.holder;
        auto* swatch = new platform::ColourSwatch(services.colours, holder);
        swatch->setObjectName(QString::fromLatin1(s.name));
        swatch->setFixedSize(25, 25);
        holder->layout()->addWidget(swatch);
        m_swatches[s.name] = swatch;
    }

    // Wraps each click handler so that it runs inside platform::guarded with the services'
    // messages.
    auto slot = [this](auto handler) {
        return [this, handler] { platform::guarded(m_services.messages, [&] { handler(); }); };
    };
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, slot([this] { BitBtn1Click(); }));
    platform::connectCancel(*m_ui->BitBtn2, *this);
    connect(m_ui->TLBtn, &QPushButton::clicked, this, slot([this] { AxisFontBtnClick(0); }));
    connect(m_ui->TRBtn, &QPushButton::clicked, this, slot([this] { AxisFontBtnClick(1); }));
    connect(m_ui->CTBtn, &QPushButton::clicked, this, slot([this] { AxisFontBtnClick(2); }));
    connect(m_ui->CBBtn, &QPushButton::clicked, this, slot([this] { AxisFontBtnClick(3); }));
    connect(m_ui->MaxCheck, &QCheckBox::clicked, this, slot([this] { MaxCheckClick(); }));
    connect(m_ui->HatchGroup_0, &QRadioButton::clicked, this, slot([this] { HatchGroupClick(); }));
    connect(m_ui->HatchGroup_1, &QRadioButton::clicked, this, slot([this] { HatchGroupClick(); }));
    connect(m_ui->ChartImportBtn, &QPushButton::clicked, this, slot([this] { ChartPicturBtnClick(); }));
    connect(m_ui->ChartResetBtn, &QPushButton::clicked, this, slot([this] { ResetChartBtnClick(); }));
    // k is captured by value, so each image's buttons and edits carry their own image number.
    for (int k = 1; k <= 3; ++k) {
        const ImageControls& c = m_images[static_cast<std::size_t>(k - 1)];
        connect(c.importButton, &QAbstractButton::clicked, this, slot([this, k] { ImportImageClick(k); }));
        connect(c.resetButton, &QAbstractButton::clicked, this, slot([this, k] { ResetImageClick(k); }));
        // textEdited fires only on typing, not on setText, so the edit written by WidthEditChange
        // does not start HeightEditChange in return.
        connect(c.width, &QLineEdit::textEdited, this, slot([this, k] { WidthEditChange(k); }));
        connect(c.height, &QLineEdit::textEdited, this, slot([this, k] { HeightEditChange(k); }));
        connect(c.keepAspect, &QAbstractButton::clicked, this, slot([this, k] { AspectRatioCheckClick(k); }));
    }
    // Only the chart colour swatch acts at once; the other swatches are read only on OK.
    connect(m_swatches["Shape2"], &platform::ColourSwatch::colourChanged, this, slot([this] { Shape2Changed(); }));
    // Runs last, because it sets the colours of the swatches made above.
    FormShow();
}

TSetupForm::~TSetupForm() = default;

// Maps image number 1..3 to its slot; there is no range check, and every caller passes 1 to 3.
const TSetupForm::ImageControls& TSetupForm::imageControls(int image) const
{
    return m_images[static_cast<std::size_t>(image - 1)];
}

// Returns the index of the checked item, or -1 when none is checked.
int TSetupForm::radioItem(const QGroupBox* group) const
{
    const std::vector<QRadioButton*> items = radioItems(*group);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

void TSetupForm::setRadioItem(QGroupBox* group, int item)
{
    // A value outside the items shows none chosen.
    const std::vector<QRadioButton*> items = radioItems(*group);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // An auto-exclusive button that is checked ignores setChecked(false), so exclusivity is
        // switched off around each change; this is what allows no item to be chosen.
        items[i]->setAutoExclusive(false);
        items[i]->setChecked(static_cast<int>(i) == item);
        items[i]->setAutoExclusive(true);
    }
}

void TSetupForm::FormShow()
{
    // Everything is read from the working layout; OK replaces it only through applyChartSetup.
    const ChartParams& l = m_project.WorkingLayout;
    const Form& form = *m_ui;
    for (const DoubleEdit& e : kDoubleEdits)
        (form.*e.edit)->setText(general(l.*e.field));
    for (const IntEdit& e : kIntEdits)
        (form.*e.edit)->setText(QString::number(l.*e.field));
    for (const Check& c : kChecks)
        (form.*c.box)->setChecked(l.*c.field != 0);
    for (const Radio& r : kRadios)
        setRadioItem(form.*r.group, l.*r.field);
    for (const FirstForOne& r : kFirstForOne)
        setRadioItem(form.*r.group, l.*r.field == 1 ? 0 : 1);
    for (const Swatch& s : kSwatches)
        m_swatches[s.name]->setColour(l.*s.field);
    setRadioItem(form.TypeLGroup, timeGridItem(l.MajorTimeGridType));
    setRadioItem(form.TypeRGroup, timeGridItem(l.MinorTimeGridType));

    m_ui->HolidayBox->clear();
    // Calendars are numbered from 1, so calendar k becomes list item k-1.
    for (int k = 1; k <= m_project.CalendarCount(); ++k)
        m_ui->HolidayBox->addItem(model::readField(m_project.Calendars[k].Name));
    // A shading calendar outside 1..count shows no item; OK then stores currentIndex()+1, so with
    // 3 calendars a stored 5 becomes 0.
    m_ui->HolidayBox->setCurrentIndex(l.ShadingCalendar >= 1 && l.ShadingCalendar <= m_project.CalendarCount()
                                          ? l.ShadingCalendar - 1
                                          : -1);
    // The hatch list offers eight fill styles, 0 to 7; any other value shows no item and is kept
    // on OK.
    m_ui->HolidayHatchBox->setCurrentIndex(l.HolidayFillStyle >= 0 && l.HolidayFillStyle < 8 ? l.HolidayFillStyle : -1);

    // Item 1 means a width is specified; only then is the hatch edit enabled and filled.
    setRadioItem(form.HatchGroup, l.HatchWidthSpecified != 0 ? 1 : 0);
    m_ui->HatchEdit->setEnabled(l.HatchWidthSpecified != 0);
    m_ui->HatchEdit->setText(l.HatchWidthSpecified != 0 ? QString::number(l.HatchLineWidth) : QString());
    // A checked MaxCheck means the width is constrained (LineWidthUnconstrained not 1), and only
    // then can MaxEdit be edited.
    m_ui->MaxCheck->setChecked(l.LineWidthUnconstrained != 1);
    m_ui->MaxEdit->setEnabled(m_ui->MaxCheck->isChecked());
    m_ui->BoxBorderCheck->setChecked(l.BoxBorder == 1);
    // Milestone sizes 0 to 4 match the list items; others show no item.
    m_ui->MSizeSelector->setCurrentIndex(l.MilestoneSize >= 0 && l.MilestoneSize <= 4 ? l.MilestoneSize : -1);

    m_ui->ChartLabel->setText(model::readField(l.ChartPicturePath));
    // A stored 1 shows item 0 and any other value shows item 1, the same rule as kFirstForOne.
    setRadioItem(form.ChartPictureGroup, l.ChartPictureShown == 1 ? 0 : 1);
    for (int k = 1; k <= 3; ++k) {
        const ImageFields& f = kImages[k - 1];
        const ImageControls& c = imageControls(k);
        c.fileLabel->setText(shortImageName(model::readField(l.*f.path)));
        c.shown->setChecked(l.*f.shown != 0);
        c.chainage->setText(general(l.*f.chainage));
        c.date->setDate(model::dateOf(l.*f.date));
        c.width->setText(twoDecimals(l.*f.width));
        c.height->setText(twoDecimals(l.*f.height));
        c.keepAspect->setChecked(l.*f.keepAspect != 0);
    }

    // Baseline n is shown only when BaselinesInUse is at least n; otherwise its name is empty, its
    // boxes unchecked and its format item 0, so OK stores 0 into its shown and labels flags.
    for (int n = 1; n <= 3; ++n) {
        const BaselineFields& b = kBaselines[n - 1];
        const BaselineControls& c = m_baselines[static_cast<std::size_t>(n - 1)];
        const bool inUse = m_project.BaselinesInUse >= n;
        // BaselineNames is indexed from 1, like the baselines.
        c.name->setText(inUse ? m_project.BaselineNames[n] : QString());
        c.shown->setChecked(inUse && l.*b.shown != 0);
        c.labels->setChecked(inUse && l.*b.labels != 0);
        setRadioItem(c.format, inUse ? l.*b.format : 0);
    }
}

void TSetupForm::focusControl(QWidget* control)
{
    // Walks up from the control until some ancestor is a page of the tab widget, and brings that
    // page forward so the focused control can be seen.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (const int tab = m_ui->PageControl1->indexOf(w); tab >= 0) {
            m_ui->PageControl1->setCurrentIndex(tab);
            break;
        }
    control->setFocus();
}

// Reads into next and returns false at the first field that does not convert or fails the final
// check, after giving its message and focusing its control. next may then be partly written, and
// BitBtn1Click drops it.
bool TSetupForm::readControls(ChartParams& next)
{
    const auto fail = [this](QLineEdit* e, const QString& message) {
        m_services.messages.error(message);
        focusControl(e);
        return false;
    };
    const Form& form = *m_ui;
    // The edits take every key; what is no number, or beyond what the
    // reader keeps, is refused here.
    for (const DoubleEdit& e : kDoubleEdits) {
        QLineEdit* edit = form.*e.edit;
        const model::Reading<double> v = model::readNumber(edit->text(), next.*e.field);
        if (!v.taken())
            return fail(edit, v.refusal);
        next.*e.field = *v.value;
    }
    for (const IntEdit& e : kIntEdits) {
        QLineEdit* edit = form.*e.edit;
        // model::sizeRange is given the field's own member pointer, so each edit has the range of
        // the field it stores to.
        const model::Reading<std::int32_t> v = model::readDrawnSize(edit->text(), model::sizeRange(e.field));
        if (!v.taken())
            return fail(edit, v.refusal);
        next.*e.field = *v.value;
    }
    // The hatch width is read only when item 1 is chosen; otherwise the stored width stays as it
    // was.
    if (m_ui->HatchGroup_1->isChecked()) {
        const model::Reading<std::int32_t> v = model::readDrawnSize(m_ui->HatchEdit->text(), model::sizeRange(&ChartParams::HatchLineWidth));
        if (!v.taken())
            return fail(m_ui->HatchEdit, v.refusal);
        next.HatchLineWidth = *v.value;
    }
    for (int k = 1; k <= 3; ++k) {
        const ImageFields& f = kImages[k - 1];
        const ImageControls& c = imageControls(k);
        for (const auto& [e, field] : {std::pair{c.chainage, f.chainage}, std::pair{c.width, f.width},
                                       std::pair{c.height, f.height}}) {
            // As FormShow wrote them: the sizes in two decimals.
            const QString shown = e == c.chainage ? general(next.*field) : twoDecimals(next.*field);
            // The third argument is the value as FormShow formatted it, general() for the chainage
            // and two decimals for the sizes.
            const model::Reading<double> v = model::readNumber(e->text(), next.*field, shown);
            if (!v.taken())
                return fail(e, v.refusal);
            next.*field = *v.value;
        }
        // An unchanged day keeps the time of day the layout may hold.
        const double day = model::dayNumber(c.date->date());
        // With a stored date of 45000.75 and the picker still on day 45000, the two whole days
        // match and the .75 is kept.
        if (day != model::wholeDay(next.*f.date))
            next.*f.date = day;
        next.*f.shown = c.shown->isChecked() ? 1 : 0;
        next.*f.keepAspect = c.keepAspect->isChecked() ? 1 : 0;
    }
    // With no item chosen the stored value stays, as for the radio tables below.
    if (const int item = radioItem(form.ChartPictureGroup); item >= 0)
        next.ChartPictureShown = item == 0 ? 1 : 0;
    for (const Check& c : kChecks)
        next.*c.field = (form.*c.box)->isChecked() ? 1 : 0;
    for (const Radio& r : kRadios)
        if (const int item = radioItem(form.*r.group); item >= 0)
            next.*r.field = item;
    for (const FirstForOne& r : kFirstForOne)
        if (const int item = radioItem(form.*r.group); item >= 0)
            next.*r.field = item == 0 ? 1 : 0;
    for (const Swatch& s : kSwatches)
        next.*s.field = m_swatches[s.name]->colour();
    if (const int item = radioItem(form.TypeLGroup); item >= 0)
        next.MajorTimeGridType = timeGridKind(item);
    if (const int item = radioItem(form.TypeRGroup); item >= 0)
        next.MinorTimeGridType = timeGridKind(item);
    // The plot frame and the axes share one width and colour.
    next.AxisLineWidth = next.ChartBorderWidth;
    next.AxisLineColour = next.ChartBorderColour;
    // A link width of 0 or below is stored as 1.
    if (next.LinkWidth <= 0)
        next.LinkWidth = 1;
    // currentIndex() is -1 when no calendar is chosen, so that case stores 0.
    next.ShadingCalendar = m_ui->HolidayBox->currentIndex() + 1;
    if (m_ui->HolidayHatchBox->currentIndex() >= 0)
        next.HolidayFillStyle = m_ui->HolidayHatchBox->currentIndex();
    next.HatchWidthSpecified = m_ui->HatchGroup_1->isChecked() ? 1 : 0;
    // The inverse of the check: a checked box stores 0 (constrained).
    next.LineWidthUnconstrained = m_ui->MaxCheck->isChecked() ? 0 : 1;
    next.BoxBorder = m_ui->BoxBorderCheck->isChecked() ? 1 : 0;
    // A size the list does not offer stays until the user picks one.
    if (m_ui->MSizeSelector->currentIndex() >= 0)
        next.MilestoneSize = m_ui->MSizeSelector->currentIndex();
    for (int n = 1; n <= 3; ++n) {
        const BaselineFields& b = kBaselines[n - 1];
        const BaselineControls& c = m_baselines[static_cast<std::size_t>(n - 1)];
        next.*b.shown = c.shown->isChecked() ? 1 : 0;
        next.*b.labels = c.labels->isChecked() ? 1 : 0;
        // When no format item is chosen, std::max turns -1 into format 0.
        next.*b.format = std::max(0, radioItem(c.format));
    }
    // Checked on what the dialog shows, the show boxes included.
    if (const std::optional<ChartSetupError> bad = checkChartSetup(next))
        return fail(namedControl<QLineEdit>(*this, QString::fromLatin1(bad->control)), bad->message);
    return true;
}

void TSetupForm::BitBtn1Click()
{
    // Works on a copy, so a refused field leaves the project's layout untouched.
    ChartParams next = m_project.WorkingLayout;
    if (!readControls(next))
        return;
    // Computed before applyChartSetup, while WorkingLayout still holds the old value; only a
    // change between zero and nonzero counts.
    m_datumChanged = (next.GlobalChainages != 0) != (m_project.WorkingLayout.GlobalChainages != 0);
    applyChartSetup(m_project, next);
    m_changes.modified = true;
    m_changes.redraw = true;
    // |= keeps a sync request already recorded by an earlier handler.
    m_changes.syncRange |= m_datumChanged;
    accept();
}

// axis 0 to 3 is left, right, top, bottom, the order of the TL, TR, CT and CB buttons. The font
// chosen is stored at once into DrawingSettings, which Cancel does not undo.
void TSetupForm::AxisFontBtnClick(int axis)
{
    ChartParams& l = m_project.WorkingLayout;
    model::DrawingCopies& c = m_project.DrawingSettings;
    model::FontSetting* const copies[] = {&c.LeftAxisFont, &c.RightAxisFont, &c.TopAxisFont, &c.BottomAxisFont};
    // No range check; the constructor passes only 0 to 3.
    model::FontSetting& copy = *copies[axis];
    const std::optional<platform::FontChoice> chosen = m_services.fonts.askFont(chart::fontChoiceOf(copy));
    // A cancelled font dialog changes nothing and records no change.
    if (!chosen)
        return;
    const chart::LayoutFont fonts[] = {
        {l.LeftAxisFontName, l.LeftAxisFontSize, l.LeftAxisFontColour, l.LeftAxisFontStyle},
        {l.RightAxisFontName, l.RightAxisFontSize, l.RightAxisFontColour, l.RightAxisFontStyle},
        {l.TopAxisFontName, l.TopAxisFontSize, l.TopAxisFontColour, l.TopAxisFontStyle},
        {l.BottomAxisFontName, l.BottomAxisFontSize, l.BottomAxisFontColour, l.BottomAxisFontStyle},
    };
    copy = chart::apply(*chosen, fonts[axis]);
    m_changes.modified = true;
    m_changes.redraw = true;
}

void TSetupForm::Shape2Changed()
{
    // The chart colour shows at the next redraw even when the dialog is cancelled.
    m_project.DrawingSettings.ChartColour = m_swatches["Shape2"]->colour();
    // Sets only redraw, not modified.
    m_changes.redraw = true;
}

void TSetupForm::MaxCheckClick()
{
    m_ui->MaxEdit->setEnabled(m_ui->MaxCheck->isChecked());
}

// Choosing item 1 shows the stored hatch width; item 0 empties and disables the edit.
void TSetupForm::HatchGroupClick()
{
    const bool specified = m_ui->HatchGroup_1->isChecked();
    m_ui->HatchEdit->setEnabled(specified);
    m_ui->HatchEdit->setText(specified ? QString::number(m_project.WorkingLayout.HatchLineWidth) : QString());
}

void TSetupForm::ChartPicturBtnClick()
{
    ChartParams& l = m_project.WorkingLayout;
    // Anything other than Stored leaves the label and m_changes as they were.
    if (choosePicture(m_services, m_pictures, l, PictureSlot::ChartBackground, PictureChooserKind::ChartSetup)
        != PictureChoice::Stored)
        return;
    // The label is read back from the layout's path, where the stored choice now is.
    m_ui->ChartLabel->setText(model::readField(l.ChartPicturePath));
    m_changes.modified = true;
    m_changes.redraw = true;
}

void TSetupForm::ResetChartBtnClick()
{
    ChartParams& l = m_project.WorkingLayout;
    // Takes effect at once: the picture is dropped, ChartPictureNone is set and the path is
    // emptied, with no undo on Cancel.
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
    // An 800 by 600 picture gives a ratio of 800/600 ≈ 1.333; a zero dimension gives 1.0 and
    // avoids dividing by zero.
    m_ratios.ratio[image - 1] = w > 0 && h > 0 ? double(w) / h : 1.0;
    const ImageControls& c = imageControls(image);
    // The new size is only shown in the edits; it reaches the layout when OK reads them.
    c.width->setText(twoDecimals(w / imagePixelsPerCm(m_pixelsPerCmX)));
    c.height->setText(twoDecimals(h / imagePixelsPerCm(m_pixelsPerCmY)));
    c.fileLabel->setText(shortImageName(model::readField(l.*f.path)));
    m_changes.modified = true;
}

void TSetupForm::ResetImageClick(int image)
{
    ChartParams& l = m_project.WorkingLayout;
    const ImageFields& f = kImages[image - 1];
    // Leaves the ratio and the size edits as they were; only the picture, the flags and the file
    // label are reset.
    m_pictures.discard(f.slot);
    l.*f.none = 1;
    model::writeField(l.*f.path, QString());
    imageControls(image).fileLabel->clear();
    m_changes.modified = true;
}

void TSetupForm::WidthEditChange(int image)
{
    const ImageControls& c = imageControls(image);
    if (!c.keepAspect->isChecked())
        return;
    // With keep-aspect ticked, height = width / ratio: a ratio of 1.5 and a width of 6 give a
    // height of 4, written with two decimals. When linkedNumber returns nothing, the height edit
    // is left as typed.
    if (const std::optional<QString> h = model::linkedNumber(
            c.width->text(), [ratio = m_ratios.ratio[image - 1]](double w) { return w / ratio; }, 2))
        c.height->setText(*h);
}

void TSetupForm::HeightEditChange(int image)
{
    const ImageControls& c = imageControls(image);
    if (!c.keepAspect->isChecked())
        return;
    // The reverse of WidthEditChange: width = height × ratio, so with a ratio of 1.5 a height of 4
    // gives a width of 6.
    if (const std::optional<QString> w = model::linkedNumber(
            c.height->text(), [ratio = m_ratios.ratio[image - 1]](double h) { return h * ratio; }, 2))
        c.width->setText(*w);
}

void TSetupForm::AspectRatioCheckClick(int image)
{
    // Ticking the box makes the height follow the current width. Unticking it does nothing, since
    // WidthEditChange returns at once when the box is clear.
    WidthEditChange(image);
}

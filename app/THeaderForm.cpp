/*
 * A dialog for the project's header layout: titles, legend, version box, logo, schematic picture,
 * border and the three header text sources. The constructor limits the edits, adds colour
 * swatches, wires every control through a guarded slot, loads the controls from the working layout
 * and declares the fields recomputed at each store. showSettings fills the controls and keeps a
 * copy in m_shown; StoreSettings rebuilds the settings from the controls and that copy, parses the
 * numeric edits and applies the result to the project only if all of them read. The font and
 * picture handlers act on the project at once, marking it modified before OK.
 */
#include "app/THeaderForm.h"

#include "app/HeaderSettings.h"
#include "app/PageSetup.h"
#include "app/Pictures.h"
#include "chart/ChartBody.h"
#include "chart/LayoutFont.h"
#include "model/ChartParams.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"
#include "model/Reading.h"
#include "model/Text.h"
#include "platform/ColourSwatch.h"
#include "platform/Declarations.h"
#include "platform/ExceptionGuard.h"
#include "platform/FontDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include "ui_THeaderForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

QString general(double value)
{
    return model::generalNumber(value);
}

// Logo sizes are shown with exactly one decimal place, both when loaded and when computed from an
// imported picture.
QString oneDecimal(double value)
{
    return model::formatByPattern(value, QStringLiteral("0.0"));
}

// The swatch is parented to holder and added to the layout holder already has, so a holder without
// a layout would be dereferenced as null.
platform::ColourSwatch* addSwatch(QWidget* holder, platform::ColourDialogs& dialogs, const char* name)
{
    auto* swatch = new platform::ColourSwatch(dialogs, holder);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setFixedSize(25, 25);
    holder->layout()->addWidget(swatch);
    return swatch;
}

} // namespace

THeaderForm::THeaderForm(model::ProjectStore& project, platform::Services& services, Pictures& pictures,
                         QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::THeaderForm>())
    , m_project(project)
    , m_services(services)
    , m_pictures(pictures)
{
    m_ui->setupUi(this);
    // Each title edit is limited by the byte size of one stored title field, so typed text fits
    // the fixed-size slot in ChartParams.
    for (QLineEdit* title : {m_ui->TitleEdit1, m_ui->TitleEdit2, m_ui->TitleEdit3})
        platform::holdsText(*title, sizeof(model::ChartParams::Titles[0]), platform::TextRole::Free);
    // The ten version box edits share the size of one VersionBoxTexts entry as their limit.
    for (QLineEdit* text : {m_ui->DEdit1, m_ui->DEdit2, m_ui->REdit1, m_ui->REdit2, m_ui->VEdit1, m_ui->VEdit2,
                            m_ui->BEdit1, m_ui->BEdit2, m_ui->AEdit1, m_ui->AEdit2})
        platform::holdsText(*text, sizeof(model::ChartParams::VersionBoxTexts[0]), platform::TextRole::Free);
    // These edits hold numbers that StoreSettings reads through readHeaderNumbers.
    for (QLineEdit* number : {m_ui->IssueW1Edit, m_ui->IssueW2Edit, m_ui->LogoWEdit, m_ui->LogoHEdit, m_ui->LegendEdit,
                              m_ui->SchemHEdit, m_ui->VScaleEdit, m_ui->SchemSCEdit, m_ui->SchemECEdit,
                              m_ui->VertOffsetEdit, m_ui->LineThEdit, m_ui->HeightEdit})
        platform::keepsNoText(*number);
    // Not resizable; never smaller than its contents need.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    m_schemFill = addSwatch(m_ui->SchemFillShapeHolder, services.colours, "SchemFillShape");
    m_lineColour = addSwatch(m_ui->LineColourShapeHolder, services.colours, "LineColourShape");
    m_fillColour = addSwatch(m_ui->FillColourShapeHolder, services.colours, "FillColourShape");


    // Wraps a handler so it runs inside platform::guarded with the dialog's message service,
    // giving every button and edit below the same handling.
    auto slot = [this](auto handler) {
        return [this, handler] { platform::guarded(m_services.messages, [&] { handler(); }); };
    };
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, slot([this] { BitBtn1Click(); }));
    platform::connectCancel(*m_ui->BitBtn2, *this);
    connect(m_ui->VersionFontBtn, &QPushButton::clicked, this, slot([this] { IssueFontBtnClick(); }));
    connect(m_ui->BitBtn3, &QPushButton::clicked, this, slot([this] { TitleFontBtnClick(1); }));
    connect(m_ui->BitBtn4, &QPushButton::clicked, this, slot([this] { TitleFontBtnClick(2); }));
    connect(m_ui->BitBtn5, &QPushButton::clicked, this, slot([this] { TitleFontBtnClick(3); }));
    connect(m_ui->ImportLogoBtn, &QPushButton::clicked, this, slot([this] { ImportLogoBtnClick(); }));
    connect(m_ui->ResetLogoBtn, &QPushButton::clicked, this, slot([this] { ResetLogoBtnClick(); }));
    connect(m_ui->ImportSchemBtn, &QPushButton::clicked, this, slot([this] { SchemPictureOpenBtnClick(); }));
    connect(m_ui->ResetSchemBtn, &QPushButton::clicked, this, slot([this] { ResetScemBtnClick(); }));
    // textEdited fires only on user typing, not on setText, so the width and height handlers can
    // set each other's text without triggering one another in a loop.
    connect(m_ui->LogoWEdit, &QLineEdit::textEdited, this, slot([this] { LogoWEditChange(); }));
    connect(m_ui->LogoHEdit, &QLineEdit::textEdited, this, slot([this] { LogoHEditChange(); }));
    // Ticking the aspect box makes the height follow the current width at once.
    connect(m_ui->AspectCheck, &QCheckBox::clicked, this, slot([this] { AspectCheckClick(); }));
    connect(m_ui->ChgDefaultCheck, &QCheckBox::clicked, this, slot([this] { ChgDefaultCheckClick(); }));
    // Both chainage edits untick "Default range" when typed in; showRange's own setText does not
    // emit textEdited, so refilling them leaves the box ticked.
    connect(m_ui->SchemSCEdit, &QLineEdit::textEdited, this, slot([this] { SchemSCEditChange(); }));
    connect(m_ui->SchemECEdit, &QLineEdit::textEdited, this, slot([this] { SchemSCEditChange(); }));
    // clicked is not emitted by setChecked, so LoadSettings calls these two handlers itself to set
    // the enabled states.
    connect(m_ui->ShowTitlesCheck, &QCheckBox::clicked, this, slot([this] { ShowTitlesCheckClick(); }));
    connect(m_ui->ShowNameCheck, &QCheckBox::clicked, this, slot([this] { ShowNameCheckClick(); }));
    LoadSettings();
    // Composed afresh at each store: the header texts from their sources and
    // the project's file name; the schematic picture's chainages from the
    // chart's range while "Default range" is ticked.
    using model::ChartParams;
    // While SchematicPictureDefaultRange is 1 the schematic picture chainages are also recomputed;
    // otherwise only the header texts and file name are.
    platform::declare(*this, model::RecomputedFields()
                                 .in(&model::ProjectStore::WorkingLayout, &ChartParams::HeaderTexts,
                                     &ChartParams::FileName)
                                 .when([](const model::ProjectStore& p) {
                                     return p.WorkingLayout.SchematicPictureDefaultRange == 1;
                                 })
                                 .in(&model::ProjectStore::WorkingLayout, &ChartParams::SchematicPictureStartChg,
                                     &ChartParams::SchematicPictureEndChg));
}

THeaderForm::~THeaderForm() = default;

// Refills only the edits, not m_shown, so the chainages stored are whatever StoreSettings parses
// from this text.
void THeaderForm::showRange()
{
    const chart::ChartRange range = chart::chartRangeOf(m_project);
    m_ui->SchemSCEdit->setText(general(range.chainageMin));
    m_ui->SchemECEdit->setText(general(range.chainageMax));
}

// Settings come from the working layout together with the chart's current chainage range, then the
// picture labels show the stored paths.
void THeaderForm::LoadSettings()
{
    const model::ChartParams& l = m_project.WorkingLayout;
    const chart::ChartRange range = chart::chartRangeOf(m_project);
    showSettings(HeaderSettings::fromLayout(l, range.chainageMin, range.chainageMax));
    m_ui->LogoLabel->setText(shortPictureName(model::readField(l.LogoPath)));
    m_ui->SchemLabel->setText(shortPictureName(model::readField(l.SchematicPicturePath)));
    // A ratio is taken only from a positive height; otherwise LogoAspectRatio is left as it was.
    if (l.LogoHeight > 0.0)
        LogoAspectRatio = logoAspect(l.LogoWidth, l.LogoHeight);
    ShowTitlesCheckClick();
    ShowNameCheckClick();
}

void THeaderForm::showSettings(const HeaderSettings& s)
{
    // This copy gives StoreSettings the exact values behind each numeric edit.
    m_shown = std::make_unique<HeaderSettings>(s);
    QLineEdit* const titles[] = {m_ui->TitleEdit1, m_ui->TitleEdit2, m_ui->TitleEdit3};
    for (int k = 0; k < 3; ++k)
        titles[k]->setText(s.titles[k]);
    m_ui->ShowTitlesCheck->setChecked(s.showTitles);
    // Row counts start at 1 while combo indices start at 0: two title rows select index 1.
    m_ui->TitleBox->setCurrentIndex(s.titleRows - 1);
    (s.legendAtTop ? m_ui->LegendTopRadio : m_ui->LegendRightRadio)->setChecked(true);
    m_ui->ShowLegendCheck->setChecked(s.showLegend);
    m_ui->LegendEdit->setText(general(s.legendWidth));
    m_ui->ShowActualCheck->setChecked(s.legendActuals);
    m_ui->LegendFilterCheck->setChecked(s.legendFilteredOnly);
    QLineEdit* const version[] = {m_ui->DEdit1, m_ui->DEdit2, m_ui->REdit1, m_ui->REdit2, m_ui->VEdit1,
                                  m_ui->VEdit2, m_ui->BEdit1, m_ui->BEdit2, m_ui->AEdit1, m_ui->AEdit2};
    for (int k = 0; k < 10; ++k)
        version[k]->setText(s.versionTexts[k]);
    m_ui->IssueW1Edit->setText(QString::number(s.versionRefWidth));
    m_ui->IssueW2Edit->setText(QString::number(s.versionDescWidth));
    m_ui->ShowIssueCheck->setChecked(s.showVersionBox);
    m_ui->IssueBox->setCurrentIndex(s.versionRows - 1);
    m_ui->ShowLogoCheck->setChecked(s.showLogo);
    // A missing logo size shows as "0.0".
    m_ui->LogoWEdit->setText(oneDecimal(s.logoWidth.value_or(0.0)));
    m_ui->LogoHEdit->setText(oneDecimal(s.logoHeight.value_or(0.0)));
    m_ui->SchemAspectCheck->setChecked(s.schematicKeepAspect);
    m_ui->SchemHEdit->setText(general(s.schematicHeight));
    m_ui->VScaleEdit->setText(general(s.schematicScale));
    m_ui->SchemCheck->setChecked(s.showSchematic);
    m_ui->ShowSchemImageCheck->setChecked(s.showSchematicPicture);
    m_ui->SchemSCEdit->setText(general(s.schematicPictureFrom));
    m_ui->SchemECEdit->setText(general(s.schematicPictureTo));
    m_ui->ChgDefaultCheck->setChecked(s.schematicDefaultRange);
    m_schemFill->setColour(s.schematicColour);
    m_ui->VertOffsetEdit->setText(general(s.schematicOffset));
    // Border width and the version box widths use QString::number, not the general number format.
    m_ui->LineThEdit->setText(QString::number(s.borderWidth));
    m_lineColour->setColour(s.borderColour);
    m_fillColour->setColour(s.fillColour);
    m_ui->HeightEdit->setText(general(s.minBlockHeight));
    m_ui->UnitsCheck->setChecked(s.showChainageUnits);
    m_ui->ShowNameCheck->setChecked(s.showHeaders);
    QComboBox* const sources[] = {m_ui->LeftBox, m_ui->CentreBox, m_ui->RightBox};
    for (int k = 0; k < 3; ++k)
        sources[k]->setCurrentIndex(s.headerSources[k]);
}

// Everything but the numeric edits, which readHeaderNumbers converts.
HeaderSettings THeaderForm::controlSettings() const
{
    HeaderSettings s;
    QLineEdit* const titles[] = {m_ui->TitleEdit1, m_ui->TitleEdit2, m_ui->TitleEdit3};
    for (int k = 0; k < 3; ++k)
        s.titles[k] = titles[k]->text();
    s.showTitles = m_ui->ShowTitlesCheck->isChecked();
    // The inverse of showSettings: index 1 reads back as two rows.
    s.titleRows = m_ui->TitleBox->currentIndex() + 1;
    s.legendAtTop = m_ui->LegendTopRadio->isChecked();
    s.showLegend = m_ui->ShowLegendCheck->isChecked();
    s.legendActuals = m_ui->ShowActualCheck->isChecked();
    s.legendFilteredOnly = m_ui->LegendFilterCheck->isChecked();
    QLineEdit* const version[] = {m_ui->DEdit1, m_ui->DEdit2, m_ui->REdit1, m_ui->REdit2, m_ui->VEdit1,
                                  m_ui->VEdit2, m_ui->BEdit1, m_ui->BEdit2, m_ui->AEdit1, m_ui->AEdit2};
    for (int k = 0; k < 10; ++k)
        s.versionTexts[k] = version[k]->text();
    s.showVersionBox = m_ui->ShowIssueCheck->isChecked();
    s.versionRows = m_ui->IssueBox->currentIndex() + 1;
    s.showLogo = m_ui->ShowLogoCheck->isChecked();
    s.schematicKeepAspect = m_ui->SchemAspectCheck->isChecked();
    s.showSchematic = m_ui->SchemCheck->isChecked();
    s.showSchematicPicture = m_ui->ShowSchemImageCheck->isChecked();
    s.schematicDefaultRange = m_ui->ChgDefaultCheck->isChecked();
    s.schematicColour = m_schemFill->colour();
    s.borderColour = m_lineColour->colour();
    s.fillColour = m_fillColour->colour();
    s.showChainageUnits = m_ui->UnitsCheck->isChecked();
    s.showHeaders = m_ui->ShowNameCheck->isChecked();
    s.headerSources = {m_ui->LeftBox->currentIndex(), m_ui->CentreBox->currentIndex(),
                       m_ui->RightBox->currentIndex()};
    return s;
}

// Walks up from the edit until a widget is found that is one of PageControl1's pages (indexOf
// gives -1 for any other), switches to that tab so the edit is visible, then focuses it.
void THeaderForm::focusEdit(QLineEdit* edit)
{
    for (QWidget* w = edit; w; w = w->parentWidget())
        if (const int tab = m_ui->PageControl1->indexOf(w); tab >= 0) {
            m_ui->PageControl1->setCurrentIndex(tab);
            break;
        }
    edit->setFocus();
}

bool THeaderForm::StoreSettings()
{
    // Controls first, then the numeric fields from the shown copy as the base that
    // readHeaderNumbers overwrites from the edits' text.
    HeaderSettings s = controlSettings();
    if (m_shown) {
        // An edit still showing its value's text keeps the value's digits.
        const HeaderSettings& shown = *m_shown;
        s.legendWidth = shown.legendWidth;
        s.schematicHeight = shown.schematicHeight;
        s.schematicScale = shown.schematicScale;
        s.schematicPictureFrom = shown.schematicPictureFrom;
        s.schematicPictureTo = shown.schematicPictureTo;
        s.schematicOffset = shown.schematicOffset;
        s.minBlockHeight = shown.minBlockHeight;
        s.logoWidth = shown.logoWidth;
        s.logoHeight = shown.logoHeight;
    }
    // Aggregate initialisation is positional, so this order must match the order of
    // HeaderNumberTexts's members.
    const HeaderNumberTexts texts{m_ui->IssueW1Edit->text(), m_ui->IssueW2Edit->text(),  m_ui->LogoWEdit->text(),
                                  m_ui->LogoHEdit->text(),   m_ui->LegendEdit->text(),   m_ui->SchemHEdit->text(),
                                  m_ui->VScaleEdit->text(),  m_ui->SchemSCEdit->text(),  m_ui->SchemECEdit->text(),
                                  m_ui->VertOffsetEdit->text(), m_ui->LineThEdit->text(), m_ui->HeightEdit->text()};
    // On the first unreadable number the project is left untouched: the message is shown, the
    // offending edit is found by its object name and focused, and the dialog stays open.
    if (const std::optional<HeaderFieldError> error = readHeaderNumbers(texts, s)) {
        m_services.messages.error(error->message);
        focusEdit(findChild<QLineEdit*>(QString::fromLatin1(error->edit)));
        return false;
    }
    // Only a fully read set of numbers reaches the project.
    s.applyTo(m_project);
    m_changes.modified = true;
    return true;
}

void THeaderForm::BitBtn1Click()
{
    // A failed store keeps the dialog open for correction.
    if (StoreSettings())
        accept();
}

void THeaderForm::IssueFontBtnClick()
{
    model::ChartParams& l = m_project.WorkingLayout;
    // The version box font is gathered from its four layout fields and offered as the dialog's
    // starting choice.
    const chart::LayoutFont font(l.VersionBoxFontName, l.VersionBoxFontSize, l.VersionBoxFontColour,
                                 l.VersionBoxFontStyle);
    const std::optional<platform::FontChoice> chosen = m_services.fonts.askFont(chart::fontChoiceOf(font));
    // Cancelling the font dialog changes nothing and leaves the modified flag as it was.
    if (!chosen)
        return;
    chart::apply(*chosen, font);
    m_changes.modified = true;
}

void THeaderForm::TitleFontBtnClick(int line)
{
    model::ChartParams& l = m_project.WorkingLayout;
    model::DrawingCopies& copies = m_project.DrawingSettings;
    model::FontSetting& copy = line == 1 ? copies.Title1Font : line == 2 ? copies.Title2Font : copies.Title3Font;
    const std::optional<platform::FontChoice> chosen = m_services.fonts.askFont(chart::fontChoiceOf(copy));
    if (!chosen)
        return;
    const chart::LayoutFont fonts[] = {
        {l.Title1FontName, l.Title1FontSize, l.Title1FontColour, l.Title1FontStyle},
        {l.Title2FontName, l.Title2FontSize, l.Title2FontColour, l.Title2FontStyle},
        {l.Title3FontName, l.Title3FontSize, l.Title3FontColour, l.Title3FontStyle},
    };
    copy = chart::apply(*chosen, fonts[line == 1 ? 0 : line == 2 ? 1 : 2]);
    m_changes.modified = true;
}

void THeaderForm::ImportLogoBtnClick()
{
    model::ChartParams& l = m_project.WorkingLayout;
    // Any outcome other than a stored picture leaves the project and the controls unchanged.
    if (choosePicture(m_services, m_pictures, l, PictureSlot::Logo, PictureChooserKind::Headers)
        != PictureChoice::Stored)
        return;
    m_changes.modified = true;
    // The usable page metrics for the printer's current orientation give the dots per inch used to
    // turn the picture's pixels into centimetres.
    const platform::PrinterMetrics m = usablePageMetrics(m_services.printer.metrics(), m_services.printer.orientation());
    const QImage& logo = m_pictures.picture(PictureSlot::Logo);
    // Pixels divided by dots per centimetre: 600 pixels at 300 dpi is 600 / 118.11, about 5.08,
    // shown as "5.1".
    const double width = logo.width() / (m.dpiX / 2.54);
    const double height = logo.height() / (m.dpiY / 2.54);
    // setText does not emit textEdited, so aspect linking does not run here; the ratio is set from
    // the new size just below.
    m_ui->LogoWEdit->setText(oneDecimal(width));
    m_ui->LogoHEdit->setText(oneDecimal(height));
    m_ui->LogoLabel->setText(shortPictureName(model::readField(l.LogoPath)));
    LogoAspectRatio = logoAspect(width, height);
}

void THeaderForm::ResetLogoBtnClick()
{
    model::ChartParams& l = m_project.WorkingLayout;
    // The cached picture is dropped and the layout marked as having no logo; the size edits keep
    // their values.
    m_pictures.discard(PictureSlot::Logo);
    l.LogoNone = 1;
    model::writeField(l.LogoPath, QString());
    m_ui->LogoLabel->clear();
    m_changes.modified = true;
}

void THeaderForm::SchemPictureOpenBtnClick()
{
    model::ChartParams& l = m_project.WorkingLayout;
    if (choosePicture(m_services, m_pictures, l, PictureSlot::Schematic, PictureChooserKind::Headers)
        != PictureChoice::Stored)
        return;
    m_changes.modified = true;
    m_ui->SchemLabel->setText(shortPictureName(model::readField(l.SchematicPicturePath)));
}

void THeaderForm::ResetScemBtnClick()
{
    model::ChartParams& l = m_project.WorkingLayout;
    // As for the logo, but for the schematic picture slot and its path.
    m_pictures.discard(PictureSlot::Schematic);
    l.SchematicPictureNone = 1;
    model::writeField(l.SchematicPicturePath, QString());
    m_ui->SchemLabel->clear();
    m_changes.modified = true;
}

void THeaderForm::LogoWEditChange()
{
    // Linking works only while the aspect box is ticked; unticked, each edit is free.
    if (!m_ui->AspectCheck->isChecked())
        return;
    // Height is width divided by the ratio: with a ratio of 2, a width of 6 gives a height of 3.
    // When linkedNumber gives nothing the height edit is left as it is.
    if (const std::optional<QString> h = model::linkedNumber(
            m_ui->LogoWEdit->text(), [this](double w) { return w / LogoAspectRatio; }, 1))
        m_ui->LogoHEdit->setText(*h);
}

void THeaderForm::LogoHEditChange()
{
    if (!m_ui->AspectCheck->isChecked())
        return;
    // The inverse: width is height times the ratio.
    if (const std::optional<QString> w = model::linkedNumber(
            m_ui->LogoHEdit->text(), [this](double h) { return h * LogoAspectRatio; }, 1))
        m_ui->LogoWEdit->setText(*w);
}

void THeaderForm::AspectCheckClick()
{
    // Unticking also calls this, where it returns at once; ticking makes the height follow the
    // width.
    LogoWEditChange();
}

void THeaderForm::ChgDefaultCheckClick()
{
    // Only ticking refills the chainages from the chart's range; unticking keeps the typed values.
    if (m_ui->ChgDefaultCheck->isChecked())
        showRange();
}

void THeaderForm::SchemSCEditChange()
{
    // Typing either chainage means the range is no longer the default one.
    m_ui->ChgDefaultCheck->setChecked(false);
}

void THeaderForm::ShowTitlesCheckClick()
{
    // The header name box is usable only while titles are shown; its ticked state is kept either
    // way.
    m_ui->ShowNameCheck->setEnabled(m_ui->ShowTitlesCheck->isChecked());
}

void THeaderForm::ShowNameCheckClick()
{
    // The three source boxes follow the header name box's ticked state, not whether that box is
    // enabled.
    const bool on = m_ui->ShowNameCheck->isChecked();
    for (QComboBox* box : {m_ui->LeftBox, m_ui->CentreBox, m_ui->RightBox})
        box->setEnabled(on);
}

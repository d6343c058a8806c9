/*
 * Implements two dialogs. TCreateBaselineForm proposes a name for the next baseline and keeps the
 * typed name and description for its caller on OK. TBaselineForm lists the baselines in use in
 * NameBox, where list index i is project slot i+1. Choosing one copies that slot's colour, width,
 * name and description into the controls, and each control writes back into the project's arrays
 * as it is left. Create and Delete go through calendars::createBaseline and deleteBaseline, then
 * rebuild the list, and each change sets m_changes.modified.
 */
#include "calendars/TBaselineForm.h"

#include "ui_TBaselineForm.h"
#include "ui_TCreateBaselineForm.h"

#include "calendars/Baselines.h"
#include "model/DrawnSize.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "platform/CheckedLineEdit.h"
#include "platform/ColourSwatch.h"
#include "platform/DialogRunner.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "platform/TextFields.h"
#include "platform/TypingFinisher.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

namespace {

// A width the project reader would reduce is refused here, so that what is
// stored reads back as it was.
QString widthRefusal(const QString& text)
{
    // An empty refusal accepts the text; anything else is the reader's reason, which the width
    // edit reports.
    return model::readDrawnSize(text, model::BaselineWidthRange).refusal;
}

// The name is what the baseline is chosen by (Manage Baselines, the
// baseline view, the chart's legend); the description is free.
void holdBaselineTexts(QLineEdit& name, QLineEdit& description)
{
    platform::holdsText(name, model::BaselineNameWidth, platform::TextRole::Name);
    platform::holdsText(description, model::BaselineDescriptionWidth, platform::TextRole::Free);
}

} // namespace

// inUse only feeds nextBaselineName, so the proposed name follows the baselines already in use.
TCreateBaselineForm::TCreateBaselineForm(int inUse, platform::MessageBoxes& messages, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TCreateBaselineForm>())
    , m_messages(messages)
{
    m_ui->setupUi(this);
    holdBaselineTexts(*m_ui->Edit1, *m_ui->Edit2);
    m_ui->Edit1->setText(calendars::nextBaselineName(inUse));
    m_ui->Edit2->clear();
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, &TCreateBaselineForm::BitBtn1Click);
    platform::connectCancel(*m_ui->BitBtn2, *this);
}

TCreateBaselineForm::~TCreateBaselineForm() = default;

void TCreateBaselineForm::BitBtn1Click()
{
    // A blank name keeps the dialog open, and nothing is kept until a non-blank name is accepted.
    if (platform::refusedBlank(*m_ui->Edit1, m_messages, platform::NameOf::ARecordMade))
        return;
    m_newName = m_ui->Edit1->text();
    m_newDescription = m_ui->Edit2->text();
    accept();
}

TBaselineForm::TBaselineForm(model::ProjectStore& project, platform::Services& services, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TBaselineForm>())
    , m_project(project)
    , m_services(services)
{
    m_ui->setupUi(this);
    platform::keepsNoText(*m_ui->WidthEdit);
    // Every edit takes effect as it is left; there is no Cancel.
    platform::setCloseStores(*this, services.messages);
    // The swatch keeps its fixed 40 by 25 size at the left of ColourHolder, because the stretch
    // after it takes up the spare width.
    m_colourBox = new platform::ColourSwatch(services.colours, m_ui->ColourHolder);
    m_colourBox->setObjectName(QStringLiteral("ColourBox"));
    m_colourBox->setFixedSize(40, 25);
    auto* holderLayout = new QHBoxLayout(m_ui->ColourHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_colourBox);
    holderLayout->addStretch();

    connect(m_ui->NameBox, &QComboBox::activated, this, [this] { platform::guarded(m_services.messages, [&] { NameBoxSelect(); }); });
    connect(m_colourBox, &platform::ColourSwatch::colourChanged, this,
            [this] { platform::guarded(m_services.messages, [&] { ColourBoxMouseDown(); }); });
    // With no baseline selected, no width is refused and the edit's own text counts as stored.
    // Otherwise the stored value is the project's width for the selected slot.
    m_widthCheck = platform::CheckedLineEdit::attach(
        *m_ui->WidthEdit, services.messages,
        {.refusalOf = [this](const QString& text) { return selectedSlot() == 0 ? QString() : widthRefusal(text); },
         .stored =
             [this] {
                 const int k = selectedSlot();
                 return k == 0 ? m_ui->WidthEdit->text() : QString::number(m_project.BaselineWidths[k]);
             },
         .store = [this](const QString&) { platform::guarded(m_services.messages, [&] { WidthEditExit(); }); }});
    holdBaselineTexts(*m_ui->NameEdit, *m_ui->DescriptionEdit);
    // A name typed blank would show as a blank item in the list.
    m_nameCheck = platform::CheckedLineEdit::attach(
        *m_ui->NameEdit, services.messages,
        {.refusalOf =
             [this](const QString& text) {
                 // Slot 0 is never refused, because NameEditExit and the other exits store nothing
                 // for it.
                 return selectedSlot() == 0 ? QString() : platform::blankRefusal(text, platform::textRole(*m_ui->NameEdit));
             },
         .stored =
             [this] {
                 const int k = selectedSlot();
                 return k == 0 ? m_ui->NameEdit->text() : m_project.BaselineNames[k];
             },
         .store = [this](const QString&) { platform::guarded(m_services.messages, [&] { NameEditExit(); }); }});
    // NameEditExit may run both from the check's store and from editingFinished. The second run
    // finds the name already equal, so it only rebuilds the list.
    connect(m_ui->NameEdit, &QLineEdit::editingFinished, this,
            [this] { platform::guarded(m_services.messages, [&] { NameEditExit(); }); });
    connect(m_ui->DescriptionEdit, &QLineEdit::editingFinished, this,
            [this] { platform::guarded(m_services.messages, [&] { DescriptionEditExit(); }); });
    connect(m_ui->NewBtn, &QPushButton::clicked, this, [this] { platform::guarded(m_services.messages, [&] { CreateBtnClick(); }); });
    connect(m_ui->DeleteBtn, &QPushButton::clicked, this, [this] { platform::guarded(m_services.messages, [&] { DeleteBtnClick(); }); });
    connect(m_ui->BitBtn1, &QPushButton::clicked, this, [this] { platform::guarded(m_services.messages, [&] { BitBtn1Click(); }); });
    FormShow();
}

TBaselineForm::~TBaselineForm() = default;

void TBaselineForm::FormShow()
{
    // Selects slot 1 when any baseline exists, otherwise none (list index -1).
    fillNameBox(m_project.BaselinesInUse > 0 ? 1 : 0);
    // Slot 1's values are shown even with none in use, so only the name field is cleared below.
    showSlot(1);
    if (m_project.BaselinesInUse < 1)
        m_ui->NameEdit->clear();
}

void TBaselineForm::fillNameBox(int slot)
{
    // The box is emptied and refilled here, so its signals are held back until the block ends.
    const QSignalBlocker block(m_ui->NameBox);
    m_ui->NameBox->clear();
    // The loop is capped at BaselineCount, so a larger BaselinesInUse never reads past the arrays.
    for (int k = 1; k <= std::min(m_project.BaselinesInUse, model::BaselineCount); ++k)
        m_ui->NameBox->addItem(m_project.BaselineNames[k]);
    // Slot 0 becomes index -1, so nothing is selected.
    m_ui->NameBox->setCurrentIndex(slot - 1);
    // With no baseline the details store nothing: they take no typing either.
    m_ui->GroupBox1->setEnabled(selectedSlot() != 0);
}

void TBaselineForm::showSlot(int slot)
{
    // Outside 1..BaselineCount the controls keep whatever they last showed.
    if (slot < 1 || slot > model::BaselineCount)
        return;
    m_colourBox->setColour(m_project.BaselineColours[slot]);
    m_ui->WidthEdit->setText(QString::number(m_project.BaselineWidths[slot]));
    m_ui->NameEdit->setText(m_project.BaselineNames[slot]);
    m_ui->DescriptionEdit->setText(m_project.BaselineDescriptions[slot]);
}

int TBaselineForm::selectedSlot() const
{
    // Example: index 1 with two baselines in use gives slot 2. Index -1, or an index past the
    // slots in use, gives 0.
    const int slot = m_ui->NameBox->currentIndex() + 1;
    return slot >= 1 && slot <= std::min(m_project.BaselinesInUse, model::BaselineCount) ? slot : 0;
}

void TBaselineForm::NameBoxSelect()
{
    showSlot(selectedSlot());
}

void TBaselineForm::ColourBoxMouseDown()
{
    const int k = selectedSlot();
    // An unchanged colour leaves the project unmarked.
    if (k == 0 || m_project.BaselineColours[k] == m_colourBox->colour())
        return;
    m_project.BaselineColours[k] = m_colourBox->colour();
    markModified();
}

void TBaselineForm::WidthEditExit()
{
    const int k = selectedSlot();
    if (k == 0)
        return;
    // The edit refused what does not convert before it asked to store.
    const std::optional<int> width = model::parseInteger(m_ui->WidthEdit->text());
    // Text that does not convert stores nothing; the width check has already refused it.
    if (!width)
        return;
    if (m_project.BaselineWidths[k] != *width) {
        m_project.BaselineWidths[k] = *width;
        markModified();
    }
}

void TBaselineForm::NameEditExit()
{
    const int k = selectedSlot();
    if (k == 0)
        return;
    const QString name = m_ui->NameEdit->text();
    // A blank name is not stored; the name check has already told the user.
    if (!platform::blankRefusal(name, platform::textRole(*m_ui->NameEdit)).isEmpty())
        return;
    if (m_project.BaselineNames[k] != name) {
        m_project.BaselineNames[k] = name;
        markModified();
    }
    // The list is rebuilt so that the new name appears, with the same slot still selected.
    fillNameBox(k);
}

void TBaselineForm::DescriptionEditExit()
{
    const int k = selectedSlot();
    if (k == 0)
        return;
    const QString text = m_ui->DescriptionEdit->text();
    if (m_project.BaselineDescriptions[k] != text) {
        m_project.BaselineDescriptions[k] = text;
        markModified();
    }
}

void TBaselineForm::CreateBtnClick()
{
    // When every slot is used, only a message is shown. Otherwise the create dialog runs, and OK
    // creates the baseline from its texts.
    if (m_project.BaselinesInUse >= model::BaselineCount) {
        m_services.messages.show({QStringLiteral("Only 3 Baselines can be saved"), QStringLiteral("Baselines"),
                                  platform::Buttons::Ok, platform::Icon::Information});
    } else {
        TCreateBaselineForm create(m_project.BaselinesInUse, m_services.messages, this);
        if (m_services.dialogs.run(create) == QDialog::Accepted)
            calendars::createBaseline(m_project, create.NewName(), create.NewDescription());
    }
    // Both branches end by selecting and showing the last slot in use. Example: with two in use
    // and a third created, slot 3.
    const int last = std::min(m_project.BaselinesInUse, model::BaselineCount);
    fillNameBox(last);
    showSlot(last);
    markModified();
}

void TBaselineForm::DeleteBtnClick()
{
    const int k = selectedSlot();
    if (k == 0)
        return;
    // Any answer but Yes leaves the baseline in place.
    if (m_services.messages.askToDelete(QStringLiteral("Are you sure you want to delete a Baseline?"),
                                        QStringLiteral("Warning"), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    calendars::deleteBaseline(m_project, k);
    // After a delete, the first remaining baseline is selected, or none.
    fillNameBox(m_project.BaselinesInUse > 0 ? 1 : 0);
    showSlot(1);
    markModified();
}

void TBaselineForm::BitBtn1Click()
{
    // The name may still be in the edit without having been left, so it is stored before the
    // dialog closes.
    NameEditExit();
    markModified();
    accept();
}

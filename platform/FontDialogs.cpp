/*
 * Builds the program's font dialog from an editable family list, a point-size box, four style
 * boxes, a colour swatch and a sample label; every edit redraws the sample. setChoice loads a
 * FontChoice into the widgets and choice() reads it back from them. QtFontDialogs::askFont runs
 * one modal dialog seeded with the initial choice and returns the edited choice only when it is
 * accepted.
 */
#include "platform/FontDialogs.h"

#include "platform/ColourSwatch.h"
#include "platform/Colours.h"
#include "platform/TypingFinisher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// Values fixed by the one-byte record layout that styleBits and setStyleBits read and write.
enum StyleBit { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

QCheckBox* styleBox(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}

} // namespace

int FontChoice::styleBits() const
{
    // Example: bold and underline set give 1 | 4 = 5.
    return (bold ? Bold : 0) | (italic ? Italic : 0) | (underline ? Underline : 0) | (strikeOut ? StrikeOut : 0);
}

void FontChoice::setStyleBits(int bits)
{
    // Each masked test is nonzero when its bit is set, which converts to true; higher bits are
    // ignored, so 10 gives italic and strike-out only.
    bold = bits & Bold;
    italic = bits & Italic;
    underline = bits & Underline;
    strikeOut = bits & StrikeOut;
}

FontDialog::FontDialog(ColourDialogs& colours, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Font"));

    m_name = new QComboBox(this);
    m_name->setObjectName(QStringLiteral("fontName"));
    m_name->setEditable(true);
    // Typed names are never added to the list; choice() still reads them through currentText,
    // which is how a face that is not installed is kept.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->addItems(QFontDatabase::families());
    m_name->setMinimumContentsLength(24);

    m_size = new QSpinBox(this);
    m_size->setObjectName(QStringLiteral("fontSize"));
    // setValue clamps to this range, so a size of 0 or 1200 comes back from choice() as 1 or 999.
    m_size->setRange(1, 999);
    m_size->setSuffix(tr(" pt"));

    m_bold = styleBox(tr("&Bold"), QStringLiteral("bold"), this);
    m_italic = styleBox(tr("&Italic"), QStringLiteral("italic"), this);
    m_underline = styleBox(tr("&Underline"), QStringLiteral("underline"), this);
    m_strikeOut = styleBox(tr("Stri&keout"), QStringLiteral("strikeOut"), this);

    m_colour = new ColourSwatch(colours, this);
    m_colour->setObjectName(QStringLiteral("colour"));
    m_colour->setFixedSize(48, 20);
    m_colour->setToolTip(tr("Click to choose the colour"));

    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setFixedHeight(80);
    // Needed for the white Window colour that showSample sets to be painted behind the text.
    m_sample->setAutoFillBackground(true);

    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strikeOut})
        styles->addWidget(box);
    styles->addStretch();
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colour);
    colourRow->addStretch();

    auto* form = new QFormLayout;
    form->addRow(tr("&Font:"), m_name);
    form->addRow(tr("&Size:"), m_size);
    form->addRow(tr("Style:"), styles);
    // The row's field is a layout, which a text label cannot take as its buddy, so the label is
    // made here and pointed at the swatch for its mnemonic.
    auto* colourLabel = new QLabel(tr("&Colour:"), this);
    colourLabel->setBuddy(m_colour);
    form->addRow(colourLabel, colourRow);
    form->addRow(tr("Sample:"), m_sample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connectCancel(*buttons->button(QDialogButtonBox::Cancel), *this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(m_name, &QComboBox::currentTextChanged, this, &FontDialog::showSample);
    connect(m_size, &QSpinBox::valueChanged, this, &FontDialog::showSample);
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strikeOut})
        connect(box, &QCheckBox::toggled, this, &FontDialog::showSample);
    connect(m_colour, &ColourSwatch::colourChanged, this, &FontDialog::showSample);
    // Draws the sample once for the widgets' starting values, since no signal has fired yet.
    showSample();
}

FontChoice FontDialog::choice() const
{
    FontChoice c;
    c.name = m_name->currentText();
    c.size = m_size->value();
    c.bold = m_bold->isChecked();
    c.italic = m_italic->isChecked();
    c.underline = m_underline->isChecked();
    c.strikeOut = m_strikeOut->isChecked();
    c.colour = m_colour->colour();
    return c;
}

void FontDialog::setChoice(const FontChoice& choice)
{
    const int index = m_name->findText(choice.name, Qt::MatchFixedString);
    // MatchFixedString ignores case; the exact comparison keeps a differently cased name, such as
    // "arial" against "Arial", in the edit text as written instead of swapping in the installed
    // spelling.
    if (index >= 0 && m_name->itemText(index) == choice.name)
        m_name->setCurrentIndex(index);
    else
        m_name->setEditText(choice.name);
    m_size->setValue(choice.size);
    m_bold->setChecked(choice.bold);
    m_italic->setChecked(choice.italic);
    m_underline->setChecked(choice.underline);
    m_strikeOut->setChecked(choice.strikeOut);
    m_colour->setColour(choice.colour);
    // Redraws even when no setter changed a value and so none emitted a signal.
    showSample();
}

void FontDialog::showSample()
{
    const FontChoice c = choice();
    QFont font(c.name);
    // Large sizes would stretch the dialog; the sample shows the look, not the size.
    font.setPointSize(std::min(c.size, 36));
    font.setBold(c.bold);
    font.setItalic(c.italic);
    font.setUnderline(c.underline);
    font.setStrikeOut(c.strikeOut);
    m_sample->setFont(font);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, toQColor(c.colour));
    palette.setColor(QPalette::Window, Qt::white);
    m_sample->setPalette(palette);
}

std::optional<FontChoice> QtFontDialogs::askFont(const FontChoice& initial)
{
    FontDialog dialog(m_colours, m_parent);
    dialog.setChoice(initial);
    // Anything but an accept ends as cancelled and returns no choice.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace platform

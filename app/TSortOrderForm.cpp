/*
 * Builds the Sort Order dialog in code: a group box of eight radio buttons in one button group,
 * with an OK button below it. Button ids follow the caption order from 0, and the first button
 * starts checked. OK copies the checked id into m_chosen, which chosenOrder returns, and then
 * accepts; nothing else is stored.
 */
#include "app/TSortOrderForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSortOrderForm* SortOrderForm = nullptr;

TSortOrderForm::TSortOrderForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SortOrderForm"));
    setWindowTitle(QStringLiteral("Sort Order"));

    auto* box = new QGroupBox(QStringLiteral("Sort order"), this);
    SortGroup = new QButtonGroup(box);
    SortGroup->setObjectName(QStringLiteral("SortGroup"));
    auto* items = new QVBoxLayout(box);
    int id = 0;
    for (const char* caption : {"WBS then Start Chainage", "WBS then Start Date", "Start Chainage only",
                                "Start Date only", "Activity Code 1 then Start Chainage",
                                "Activity Code 1 then Start Date", "Activity Code 2 then Start Chainage",
                                "Activity Code 2 then Start Date"}) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), box);
        // Ids run 0..7 in caption order, so 4 means "Activity Code 1 then Start Chainage".
        SortGroup->addButton(button, id++);
        items->addWidget(button);
    }
    // A QButtonGroup is exclusive by default, so with one button checked here checkedId cannot be
    // -1 at OK.
    SortGroup->button(0)->setChecked(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TSortOrderForm::BitBtn1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void TSortOrderForm::BitBtn1Click()
{
    m_chosen = SortGroup->checkedId();
    accept();
}

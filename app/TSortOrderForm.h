#pragma once

#include <QDialog>

class QButtonGroup;

// "Sort Order": created with the other forms and never shown; OK only
// remembers the chosen order.
class TSortOrderForm : public QDialog {
    Q_OBJECT

public:
    explicit TSortOrderForm(QWidget* parent = nullptr);

    void BitBtn1Click();
    int chosenOrder() const { return m_chosen; }   // 0-based item of SortGroup

    QButtonGroup* SortGroup = nullptr;

private:
    int m_chosen = 0;
};

extern TSortOrderForm* SortOrderForm;

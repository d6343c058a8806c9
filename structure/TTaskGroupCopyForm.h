#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TTaskGroupCopyForm;
}

// "WBS Copy": the description of the copy of an element and whether its
// planned and actual activities are copied with it. The caller sets the
// source and reads the answers after OK.
class TTaskGroupCopyForm : public QDialog {
    Q_OBJECT
public:
    explicit TTaskGroupCopyForm(QWidget* parent = nullptr);
    ~TTaskGroupCopyForm() override;

    int SourceElement = 1;
    QString SourceDescription;

    QString description() const;
    bool copyPlanned() const;
    bool copyActuals() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    std::unique_ptr<Ui::TTaskGroupCopyForm> m_ui;
};

#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TTaskGroupCopyForm;
}
namespace platform {
class MessageBoxes;
}

// "WBS Copy": the description of the copy of an element and whether its
// planned and actual activities are copied with it. The caller sets the
// source and reads the answers after OK, which refuses a copy left without
// a description: the copy is a new element, named by it.
class TTaskGroupCopyForm : public QDialog {
    Q_OBJECT
public:
    explicit TTaskGroupCopyForm(platform::MessageBoxes& messages, QWidget* parent = nullptr);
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
    void BitBtn1Click();
    std::unique_ptr<Ui::TTaskGroupCopyForm> m_ui;
    platform::MessageBoxes& m_messages;
};

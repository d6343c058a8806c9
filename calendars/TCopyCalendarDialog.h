#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace platform {
class MessageBoxes;
}

namespace Ui {
class TCopyCalendarDialog;
}

// "Copy Calendar": asks the name of a copy of the calendar named by
// setSourceName. The caller appends the copy when the dialog is accepted.
class TCopyCalendarDialog : public QDialog {
    Q_OBJECT

public:
    explicit TCopyCalendarDialog(platform::MessageBoxes& messages, QWidget* parent = nullptr);
    ~TCopyCalendarDialog() override;

    void setSourceName(const QString& name) { SourceName = name; }
    // The name typed (at most 39 characters; OK refuses a blank one, which
    // would show as a blank item in the list).
    QString newName() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    void BitBtn1Click();

    std::unique_ptr<Ui::TCopyCalendarDialog> m_ui;
    platform::MessageBoxes& m_messages;
    QString SourceName = QStringLiteral("??");
};

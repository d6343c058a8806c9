#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TCopyCalendarDialog;
}

// "Copy Calendar": asks the name of a copy of the calendar named by
// setSourceName. The caller appends the copy when the dialog is accepted.
class TCopyCalendarDialog : public QDialog {
    Q_OBJECT

public:
    explicit TCopyCalendarDialog(QWidget* parent = nullptr);
    ~TCopyCalendarDialog() override;

    void setSourceName(const QString& name) { SourceName = name; }
    // The name typed (at most 39 characters; an empty name is accepted).
    QString newName() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TCopyCalendarDialog> m_ui;
    QString SourceName = QStringLiteral("??");
};

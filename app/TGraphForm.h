#pragma once

#include <QMainWindow>

#include <memory>

namespace platform {
class MessageBoxes;
}

// The main window. It is created first and lives for the whole run; every
// other form reaches the project through the one global instance GraphForm.
class TGraphForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TGraphForm(QWidget* parent = nullptr);
    ~TGraphForm() override;

    platform::MessageBoxes& messages() { return *m_messages; }
    // Tests hand in scripted boxes; the form keeps using them until replaced.
    void setMessageBoxes(std::unique_ptr<platform::MessageBoxes> messages);

private:
    std::unique_ptr<platform::MessageBoxes> m_messages;
};

extern TGraphForm* GraphForm;

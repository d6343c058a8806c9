#pragma once

#include "platform/Changes.h"

#include <QDialog>
#include <QStringList>

#include <span>
#include <vector>

class QLabel;
class QPushButton;

namespace model {
class ProjectStore;
struct planned;
} // namespace model

namespace platform {
struct Services;
class TextEdit;
} // namespace platform

// The loop warning: lists the tasks a logic loop left undated (the loop and
// everything that depends on it), one line each: Ref, five blanks, description.
// Shown modally after a schedule run that ended in a loop.
class TLoopForm : public QDialog {
    Q_OBJECT

public:
    explicit TLoopForm(QWidget* parent = nullptr);

    // Lists the loop tasks of the project's plan (positions 1..n of its
    // planned tasks, as a schedule run returns them) and shows the warning
    // modally through the services' dialog runner. It changes nothing.
    platform::Changes run(const model::ProjectStore& project, const std::vector<int>& loopTasks,
                          platform::Services& services);

    // The tasks to list: positions 1..n of tasks, as the scheduler returns them.
    void setLoopTasks(std::span<const model::planned> tasks, const std::vector<int>& loopTasks);

    platform::TextEdit* memo() const { return m_memo; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();

    QStringList m_lines;
    QLabel* m_label1;
    QLabel* m_label2;
    platform::TextEdit* m_memo;
    QPushButton* m_ok;
};

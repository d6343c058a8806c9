#include "app/Forms.h"
#include "app/TGraphForm.h"
#include "model/DayNumber.h"
#include "model/Reading.h"
#include "platform/DateEdit.h"
#include "platform/ExceptionGuard.h"
#include "platform/MessageBoxes.h"
#include "support/Memory.h"

#include <memory>

int main(int argc, char** argv)
{
    support::keepFreedMemory();
    // Today's date is fixed once, before anything else reads it.
    model::StartupDate();

    platform::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumvora"));
    // Every date field of every window reads dates as the tables do.
    platform::setDateReading(model::dateFieldReading());

    // A failure while the forms are created or the event loop runs is shown,
    // and the run still ends normally.
    platform::QtMessageBoxes messages;
    std::unique_ptr<Forms> forms;
    platform::guarded(messages, [&forms] {
        forms = std::make_unique<Forms>();
        GraphForm->showMaximized();
        QApplication::exec();
    });
    return 0;
}

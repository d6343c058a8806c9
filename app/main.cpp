#include "app/Forms.h"
#include "app/TGraphForm.h"
#include "model/DayNumber.h"
#include "platform/ExceptionGuard.h"

int main(int argc, char** argv)
{
    // Today's date is fixed once, before anything else reads it.
    model::StartupDate();

    platform::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumvora"));

    Forms forms;
    GraphForm->showMaximized();
    return QApplication::exec();
}

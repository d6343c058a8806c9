#include "platform/KeyStaysInItsWindow.h"
#include "platform/ModalsOnTop.h"
#include "platform/TypingFinisher.h"
#include "support/Memory.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    support::keepFreedMemory();   // the heap the program runs on
    // Offscreen always; a test may give the platform a screen of its own
    // ("offscreen:configfile=...").
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings a test writes go to a folder of this run, never the user's.
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    // As the program's application does: a command reads what is being
    // typed, a modal window opens above the windows that stay on top, and a
    // key that closed its window goes no further.
    platform::installTypingFinisher(app);
    platform::installModalsOnTop(app);
    platform::installKeyStaysInItsWindow(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "platform/WindowRules.h"
#include "support/Memory.h"
#include "tests/support/SuiteLocale.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>

// The sanitizer builds are the test builds: their assertions stay on
// (CMakeLists.txt), ours and those in Qt's inline headers.
#if (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)) \
    && (defined(NDEBUG) || (defined(QT_NO_DEBUG) && !defined(QT_FORCE_ASSERTS)))
#error "a sanitizer build compiles its assertions out"
#endif

int main(int argc, char** argv)
{
    testsupport::chooseSuiteLocale();
    support::keepFreedMemory();   // the heap the program runs on
    // Offscreen always, on the most common laptop screen, where the windows
    // are fitted as on a planner's; a test may give the platform a screen of
    // its own ("offscreen:configfile=..."). Qt reads the variable as Latin-1,
    // so a clone's path with other letters would name another file: the
    // platform is given the open file's ASCII name instead.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen:"))) {
        const int screen = open(LV_TEST_SCREEN, O_RDONLY);
        if (screen < 0) {
            fprintf(stderr, "cannot read the test screen %s\n", LV_TEST_SCREEN);
            return 1;
        }
        const std::string platform = "offscreen:configfile=/proc/self/fd/" + std::to_string(screen);
        qputenv("QT_QPA_PLATFORM", platform.c_str());
    }
    // Settings a test writes go to a folder of this run, never the user's.
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The program's own PDF route is tested, never the machine's printers:
    // no print server answers at a socket that does not exist, and no
    // default queue is named. A test over a printer names the one it makes.
    // LV_TEST_PRINT_SERVER names a print server made for the tests
    // (tests/platform/with_print_queue.sh): the rows over a real queue run.
    const QByteArray printServer = qgetenv("LV_TEST_PRINT_SERVER");
    qputenv("CUPS_SERVER",
            printServer.isEmpty() ? (config.path() + QStringLiteral("/no-print-server")).toLocal8Bit() : printServer);
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QApplication app(argc, argv);
    // The windows follow the program's own rules.
    platform::applyWindowRules(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

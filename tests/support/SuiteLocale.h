#pragma once

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace testsupport {

// The locale every case runs in, whatever the runner's: a German planner's
// decimal comma or an English order of day and month never decides a result.
// Set first thing in the test mains, before Qt or the C library reads the
// variables, so a program run by hand behaves as under CTest. A case that
// tests the locale chooses its own: in code, or, to get it as a system gives
// it, through its CTest entry with LV_TEST_LOCALE=system.
inline void chooseSuiteLocale()
{
    const char* chosen = std::getenv("LV_TEST_LOCALE");
    if (chosen && std::strcmp(chosen, "system") == 0)
        return;
    // LC_ALL outweighs LANG and every LC_*, for glibc and for QLocale::system().
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "");
}

} // namespace testsupport

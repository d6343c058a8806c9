#include "support/Memory.h"
#include "tests/support/SuiteLocale.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testsupport::chooseSuiteLocale();
    // The heap the program runs on: a test that allocates and frees pays
    // what the program pays.
    support::keepFreedMemory();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#pragma once

// The program gives its one reading of dates to every date field before its
// first window (app/main.cpp); a test program of the windows does the same,
// once, before its first test. Here, in the lowest tests that see both the
// reading and the fields; one file of each such program includes it.
#include "model/Reading.h"
#include "platform/DateEdit.h"

#include <gtest/gtest.h>

namespace lvtest {

class ProgramDateReading : public ::testing::Environment {
public:
    void SetUp() override { platform::setDateReading(model::dateFieldReading()); }
};

inline ::testing::Environment* const programDateReading =
    ::testing::AddGlobalTestEnvironment(new ProgramDateReading);

} // namespace lvtest

#pragma once

#include "platform/MessageBoxes.h"

#include <gtest/gtest.h>

namespace boxes {

// For ScriptedMessageBoxes::onUnexpected: a box that no answer was queued
// for fails the case and names its text.
inline void unexpectedFails(const platform::MessageBoxCall& call)
{
    ADD_FAILURE() << "unexpected box: " << call.text.toStdString();
}

} // namespace boxes

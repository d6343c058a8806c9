/*
 * Sends each input to fuzz::openProject as a version-8 file named fuzz.LV8.
 */
#include "tests/fuzz/FuzzProject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::openProject(data, size, "fuzz.LV8");
}

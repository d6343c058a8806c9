#pragma once

// The characters a number edit takes: all the general number format writes
// ("-2.5E-7", "1E15"), and "e" as planners type it, so an edit takes back
// the text it shows. A text that is no number is refused when it is read.
inline const char* const kNumberEditPattern = "[0-9.eE\\-]*";

// A whole-number edit lets "." through as well: "1.5" is refused when it is
// read, never stored as 15.
inline const char* const kWholeNumberEditPattern = "[0-9.]*";

#pragma once

namespace model {
class ProjectStore;
}

namespace files {

// Makes every value inside the records of a project just read safe to use,
// without refusing the file: inner counts are clamped to their tables,
// references outside their lists become 0 (calendar 1 or element 1 where a
// record must name one), texts get a terminator inside their field, numbers
// that are not finite become 0 and enumerations outside their range take
// their default. Fields that nothing reads (reserved, padding) are kept.
void makeProjectSafe(model::ProjectStore& project);

// After an older file: numbers the saved sequences the file did not hold (a
// counter of 0 says so) and raises both id counters beyond every id in use,
// so that new records never share one.
void numberOlderProject(model::ProjectStore& project);

} // namespace files

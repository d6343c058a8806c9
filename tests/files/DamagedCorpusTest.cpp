#include "files/ProjectFile.h"
#include "model/Scheduler.h"

#include <QBuffer>

#include <cstring>
#include <limits>
#include <random>

#include "tests/files/OlderFiles.h"
#include "tests/files/ProjectFixtures.h"
#include "tests/files/ProjectSoundness.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// A short, fixed corpus of damaged files run on every build: every file either
// opens as a sound project or is refused with one of the readers' messages.
struct Base {
    const char* name;
    const char* fileName;
    QByteArray bytes;
};

std::vector<Base> bases()
{
    return {{"Current", "plan.LV8", fixtures::imageOf(*fixtures::soundProject())},
            {"Version7", "plan.LV7", fixtures::olderFile7()},
            {"Version5", "plan.LV5", fixtures::olderFile5()}};
}

void expectOpensSoundOrIsRefused(const QByteArray& bytes, const char* fileName, const std::string& what)
{
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    auto project = fixtures::emptiedStore();
    const files::FileStatus status = files::readProject(in, QString::fromLatin1(fileName), *project, {});
    if (status) {
        EXPECT_TRUE(status->message == QStringLiteral("Could not open project file.")
                    || status->message == QStringLiteral("Did not recognize the file format - Unsupported"))
            << what << ": " << status->message.toStdString();
        return;
    }
    EXPECT_EQ(fixtures::soundnessProblem(*project), QString()) << what;
    // What the read kept, the scheduler reads as it is.
    const model::ScheduleResult result =
        model::CpaSchedule(project->Planned.records(), project->Project, project->Calendars.records());
    EXPECT_NE(result.outcome, model::ScheduleResult::Outcome::BackwardPassProblem) << what;
}

TEST(DamagedCorpus, BitFlips)
{
    std::mt19937 random(20261212);
    for (const Base& base : bases()) {
        for (int variant = 0; variant < 150; ++variant) {
            QByteArray bytes = base.bytes;
            const int flips = 1 + variant % 8;
            for (int f = 0; f < flips; ++f) {
                const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()));
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
            }
            expectOpensSoundOrIsRefused(bytes, base.fileName, std::string(base.name) + " flip " + std::to_string(variant));
        }
    }
}

TEST(DamagedCorpus, HugeAndNegativeInts)
{
    for (const Base& base : bases()) {
        // Every aligned int32 in turn, so every count and every reference is hit.
        for (qsizetype at = 4; at + 4 <= base.bytes.size(); at += 4) {
            for (std::int32_t value : {std::numeric_limits<std::int32_t>::max(), -1}) {
                if (at % 64 != 4 && value == -1)
                    continue;   // keep the corpus short
                QByteArray bytes = base.bytes;
                std::memcpy(bytes.data() + at, &value, sizeof value);
                expectOpensSoundOrIsRefused(bytes, base.fileName,
                                            std::string(base.name) + " int at " + std::to_string(at));
            }
        }
    }
}

TEST(DamagedCorpus, NonFiniteNumbers)
{
    std::mt19937 random(7);
    for (const Base& base : bases()) {
        for (int variant = 0; variant < 100; ++variant) {
            QByteArray bytes = base.bytes;
            for (int n = 0; n < 20; ++n) {
                const double value = n % 2 ? std::numeric_limits<double>::quiet_NaN()
                                           : -std::numeric_limits<double>::infinity();
                const auto at = 12 + static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size() - 20));
                std::memcpy(bytes.data() + at, &value, sizeof value);
            }
            expectOpensSoundOrIsRefused(bytes, base.fileName, std::string(base.name) + " nan " + std::to_string(variant));
        }
    }
}

TEST(DamagedCorpus, EveryTruncationOfAnOlderFile)
{
    for (const Base& base : bases()) {
        if (std::string(base.name) == "Current")
            continue;   // the current format has its own item-boundary test
        for (qsizetype cut = 0; cut < base.bytes.size(); cut += 37)
            expectOpensSoundOrIsRefused(base.bytes.left(cut), base.fileName,
                                        std::string(base.name) + " cut " + std::to_string(cut));
    }
}

} // namespace

#include "chart/ChartBody.h"
#include "files/ProjectFile.h"
#include "files/RepairReport.h"
#include "model/RollUps.h"
#include "model/Scheduler.h"
#include "reports/Statistics.h"
#include "tests/files/FieldDamage.h"
#include "tests/files/ProjectFixtures.h"
#include "tests/files/ProjectSoundness.h"

#include <QBuffer>

#include <cmath>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

using fixtures::FieldDamage;

// The first listed number or date field of the record that is not finite.
template <class Record>
QString notFinite(const Record& record)
{
    QString bad;
    model::visitFields(record, [&bad](const model::FieldRun& run, auto value) {
        if constexpr (std::is_floating_point_v<decltype(value)>)
            if (!std::isfinite(value) && bad.isEmpty())
                bad = QStringLiteral("a field from byte %1").arg(run.first);
    });
    return bad;
}

class HugeValuesFile : public ::testing::TestWithParam<FieldDamage> {};

// A file whose every number is ±1e308, or whose every date lies beyond the
// years 1 to 9999, opens repaired and reported; what the program then
// computes from it (the schedule, the roll-ups, the statistics and the
// automatic chart range, local and global) stays finite, so a Save writes
// no infinity back.
TEST_P(HugeValuesFile, OpensRepairedAndEverythingComputedStaysFinite)
{
    auto damaged = fixtures::soundProject();
    fixtures::damageEveryField(*damaged, GetParam());
    QByteArray bytes = fixtures::imageOf(*damaged);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    auto store = fixtures::emptiedStore();
    files::RepairReport report;
    ASSERT_FALSE(files::readProject(in, QStringLiteral("huge.LV8"), *store, {}, &report));
    EXPECT_FALSE(report.empty());
    EXPECT_EQ(fixtures::soundnessProblem(*store), QString());

    model::ProjectStore& s = *store;
    (void)model::CpaSchedule(s.Planned.records(), s.Project, s.Calendars.records());
    model::RollUpPlanned(s.Elements.records(), s.Planned.records());
    model::RollUpActuals(s.Elements.records(), s.Actuals.records());
    reports::StatisticsRequest request;
    request.dataDate = s.WorkingLayout.DataDate;
    request.startupDate = model::StartupDate();
    reports::writeStatistics(s.Project, reports::ComputeStatistics(s, request));
    for (std::int32_t global : {0, 1}) {
        s.WorkingLayout.AutoRange = 1;
        s.WorkingLayout.GlobalChainages = global;
        const chart::ChartRange range = chart::PrepareChartDrawing(s);
        EXPECT_TRUE(std::isfinite(range.chainageMin) && std::isfinite(range.chainageMax)
                    && std::isfinite(range.dateMin) && std::isfinite(range.dateMax))
            << "global " << global;
        EXPECT_TRUE(std::isfinite(range.chainageMax - range.chainageMin)
                    && std::isfinite(range.dateMax - range.dateMin));
    }
    EXPECT_EQ(notFinite(s.Project), QString());
    EXPECT_EQ(notFinite(s.WorkingLayout), QString());
    for (const model::element& e : s.Elements.records())
        EXPECT_EQ(notFinite(e), QString());
    for (const model::planned& t : s.Planned.records())
        EXPECT_EQ(notFinite(t), QString());

    // What was computed is saved finite and held where its field holds it
    // (dates the scheduler puts past 31/12/9999, sums beyond the largest
    // number): the saved file opens with no repair at all.
    QByteArray saved = fixtures::imageOf(s);
    QBuffer again(&saved);
    again.open(QIODevice::ReadOnly);
    auto reopened = fixtures::emptiedStore();
    files::RepairReport second;
    ASSERT_FALSE(files::readProject(again, QStringLiteral("again.LV8"), *reopened, {}, &second));
    EXPECT_EQ(second.find(files::repairs::numbers()), nullptr) << second.summary().toStdString();
    EXPECT_TRUE(second.empty()) << second.summary().toStdString();
}

INSTANTIATE_TEST_SUITE_P(FileValues, HugeValuesFile,
                         ::testing::Values(FieldDamage::HugeNumbers, FieldDamage::FarDates),
                         [](const auto& info) {
                             return std::string(info.param == FieldDamage::HugeNumbers ? "HugeNumbers" : "FarDates");
                         });

} // namespace

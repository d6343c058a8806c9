/*
 * Draws the main window with a small generated project opened through the Open command and
 * compares the grabbed picture with a stored reference PNG. fillFixture builds the project in
 * memory, files::writeProject writes it into the fixture's folder, and the fake file service is
 * given that path for Open. differingShare counts the pixels that differ by more than 40 in any
 * channel. More than 0.5 % of such pixels fails the test and saves the current picture beside the
 * reference. With LV_UPDATE_REFERENCE set, the picture is written as the new reference and the
 * test is skipped.
 */
#include "tests/app/AppFixture.h"

#include "files/ProjectFile.h"
#include "model/DayNumber.h"
#include "model/Text.h"

#include <QFile>
#include <QImage>

#include <cstdlib>

namespace {

const double kStart = model::dayNumber(2025, 3, 3);   // a Monday

// Early and late values are set equal, so the activity has no float. The line runs from start to
// start + days; pointDays shifts the trailing start and extends the finish by the same amount.
model::planned plannedTask(int ref, const char* text, double from, double to, double start, double days,
                           double pointDays = 0.0)
{
    model::planned t;
    t.Ref = ref;
    t.UniqueId = ref;
    model::writeField(t.Description, QString::fromLatin1(text));
    t.ChainageFrom = from;
    t.ChainageTo = to;
    t.Length = std::abs(to - from);
    t.WorkDuration = days;
    t.PointDuration = pointDays;
    // Work advances on weekdays only, as on calendar 1.
    int workingDays = 0;
    // For example, 40 days from a Monday are five whole weeks (25 weekdays) plus Monday to Friday,
    // giving 30 working days, so 2000 units of length give a rate of about 66.67 per day.
    for (int d = 0; d < static_cast<int>(days); ++d)
        workingDays += model::isoWeekday(start + d) <= 5 ? 1 : 0;
    // A zero-day activity such as the bridge counts no working days, so its rates are set to 0
    // instead of dividing by zero.
    t.WorkRate = t.AverageRate = workingDays > 0 ? t.Length / workingDays : 0.0;
    t.ProductionRate = t.WorkRate;
    t.Start = t.LateStart = start;
    t.TrailingStart = t.LateTrailingStart = start + pointDays;
    t.LineFinish = t.LateLineFinish = start + days;
    t.Finish = t.LateFinish = start + days + pointDays;
    return t;
}

// A small road project: three planned activities, a box, two actuals, the
// four rulers and both grids on.
void fillFixture(model::ProjectStore& p)
{
    model::writeField(p.Project.Name, QStringLiteral("Bypass fixture"));
    p.Project.StartDate = kStart;
    // 84 days is twelve whole weeks after the start.
    p.Project.EndDate = kStart + 84;
    (void)p.Planned.add(plannedTask(1, "Earthworks", 0, 2000, kStart, 40));
    (void)p.Planned.add(plannedTask(2, "Drainage", 200, 1800, kStart + 14, 35));
    (void)p.Planned.add(plannedTask(3, "Paving", 0, 2000, kStart + 42, 30));
    (void)p.Planned.add(plannedTask(4, "Bridge", 900, 1100, kStart + 10, 0.0, 50));
    // One line-type actual that covers chainage 0 to 900 over the first 21 days; both chainage
    // pairs are set equal.
    model::actual line;
    line.Ref = 1;
    line.DateFrom = kStart;
    line.DateTo = kStart + 21;
    line.ChainageFrom = line.ChainageFrom2 = 0;
    line.ChainageTo = line.ChainageTo2 = 900;
    line.Type = model::actual::Line;
    (void)p.Actuals.add(line);

    // The layout is edited in place in the store, so the saved file carries these ruler and grid
    // settings.
    model::ChartParams& l = p.WorkingLayout;
    model::writeField(l.Name, QStringLiteral("Site view"));
    l.AutoRange = 1;
    l.TopAxisShown = 1;
    l.TopAxisSpacing = 250;
    l.BottomAxisShown = 1;
    l.BottomAxisSpacing = 500;
    l.BottomAxisPosition = 1;
    l.LeftAxisType = 1;          // dates
    l.LeftAxisSpacing = 7;
    l.RightAxisType = 4;         // week counts
    l.RightAxisSpacing = 1;
    l.MajorChgGridShown = 1;
    l.MajorChgGridSpacing = 500;
    l.MajorTimeGridType = 4;
    l.MajorTimeGridSpacing = 1;
}

// The share of pixels that differ by more than a small amount in any channel.
double differingShare(const QImage& a, const QImage& b)
{
    // Pictures of different sizes count as entirely different, so the loop below never reads past
    // the smaller one.
    if (a.size() != b.size())
        return 1.0;
    long long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A pixel counts only when some channel differs by more than 40 out of 255, so slight
            // shading differences are ignored.
            if (std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40
                || std::abs(qBlue(p) - qBlue(q)) > 40)
                ++differing;
        }
    // At 1250 x 724 there are 905000 pixels, so the 0.005 limit allows up to 4525 differing ones.
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

class Screenshot : public AppFixture {};

// The main window with a project opened from a file, as a reference picture.
// LV_UPDATE_REFERENCE=1 writes a new reference to review instead.
TEST_F(Screenshot, MainWindowWithAProject)
{
    model::ProjectStore fixture;
    fillFixture(fixture);
    const QString file = path(QStringLiteral("fixture.LV8"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // A true result from writeProject is treated as a failure here.
        ASSERT_FALSE(files::writeProject(fixture, out));
    }
    // The fake file service is given the path that the Open command is to receive.
    files->expectPath(file);
    action("Open1")->trigger();
    // No message box means the file was read without a complaint.
    ASSERT_TRUE(messages->shown().empty());
    // The status bar would show the temporary folder.
    form->store().FileName = QStringLiteral("fixture.LV8");
    form->UpdateStatusBar();
    // A fixed size, so the grab has the same size as the reference; any other size counts as
    // wholly different.
    form->resize(1250, 724);
    QApplication::processEvents();
    // Finishes any chart drawing still pending, so the grab includes the chart.
    form->chartView().flushChartDrawing();

    // Both pictures are converted to RGB32 so that their pixels are read the same way.
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString reference = QStringLiteral(LV_TEST_DATA_DIR "/mainwindow.png");
    if (qEnvironmentVariableIsSet("LV_UPDATE_REFERENCE")) {
        ASSERT_TRUE(shot.save(reference));
        GTEST_SKIP() << "reference written: " << reference.toStdString();
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference.toStdString();
    const double share = differingShare(shot, expected);
    // The failing picture is saved under previousDir, not in the fixture's own folder.
    const QString actual = QDir(previousDir).filePath(QStringLiteral("mainwindow-actual.png"));
    if (share > 0.005)
        shot.save(actual);
    EXPECT_LE(share, 0.005) << "the window as drawn now: " << actual.toStdString();
}

} // namespace

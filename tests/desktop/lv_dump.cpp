// The desktop scenarios' view of a project file: "make" writes the small
// project they start from ("empty": the same without its tasks; "rows": with
// five rows in each table of the annotations and the calendar, and four of
// each kind in the schematic; "elsewhere": its tasks' dates and floats as
// another program scheduled them, two days later than this one's), "show"
// reads a saved one with the program's own reader and prints the fields
// they judge as key=value lines, dates as yyyy-MM-dd.

#include "files/ProjectFile.h"
#include "model/DayNumber.h"
#include "model/PlannedInput.h"
#include "model/ProjectStore.h"
#include "model/RollUps.h"
#include "model/Scheduler.h"
#include "model/Schematic.h"
#include "model/Text.h"
#include "model/actual.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

double day(int y, int m, int d) { return model::dayNumber(QDate(y, m, d)); }

QString date(double dayNumber) { return model::dateOf(dayNumber).toString(Qt::ISODate); }

// Five tasks (none when empty) on one element over chainage 0..600 from
// Wednesday 1 April 2026 on the five-day week, two values of each activity
// code, one actual (eight for "actuals", none for "noactuals") and one date
// milestone; the element's summaries rolled up as the program leaves them.
// With "older", task 1 holds what an older file may: a chainage duration its
// rate does not give (100 at 10 a day is 10 days; it holds 12).
model::ProjectStore fixture(bool empty, bool rows, int actuals = 1, bool older = false)
{
    model::ProjectStore p;
    model::writeField(p.Project.Name, QStringLiteral("Desktop"));
    p.Project.StartDate = day(2026, 4, 1);
    for (int i = 1; i <= (empty ? 0 : 5); ++i) {
        model::planned t;
        model::PlannedRow row;
        row.ref = i;
        row.description = QStringLiteral("Task %1").arg(i);
        row.chainageFrom = (i - 1) * 100.0;
        row.chainageTo = row.chainageFrom + 100.0;
        row.productionRate = 10.0;
        (void)model::SetAll(t, row, 0);
        if (older && i == 1)
            t.WorkDuration = 12.0;
        t.UniqueId = t.SavedSequence = ++p.NextTaskId;
        (void)p.Planned.add(t);
    }
    for (int c = 1; c <= model::ActivityCodeCount; ++c)
        for (const char* text : {"Earthworks", "Paving"}) {
            model::ActivityCodeValue v(c, p.ActivityCodeValues[c].count() + 1, 10);
            model::writeField(v.Description, QString::fromLatin1(text));
            (void)p.ActivityCodeValues[c].add(v);
        }
    (void)model::CpaSchedule(p.Planned.records(), p.Project, std::as_const(p.Calendars).records());
    for (int i = 1; i <= actuals; ++i) {
        // Actual 1 runs 2..8 April over 0..100; each further one a day later, 100 further on.
        model::actual a;
        a.Ref = i;
        a.DateFrom = day(2026, 4, 1 + i);
        a.DateTo = day(2026, 4, 8 + i);
        a.ChainageFrom = (i - 1) * 100.0;
        a.ChainageTo = i * 100.0;
        model::writeField(a.Description, QStringLiteral("Progress %1").arg(i));
        a.SavedSequence = ++p.NextActualSeq;
        model::ComputeDuration(a);
        model::ComputeLengths(a);
        model::ComputeSpan(a);
        model::ComputeRates(a);
        (void)p.Actuals.add(a);
    }
    model::RollUpPlanned(p.Elements.records(), std::as_const(p.Planned).records());
    model::RollUpActuals(p.Elements.records(), std::as_const(p.Actuals).records());
    model::DateMilestone m;
    m.Ref = 1;
    model::writeField(m.Text, QStringLiteral("Handover"));
    m.Position = day(2026, 6, 1);
    (void)p.DateMilestones.add(m);
    if (rows) {
        // "Handover" and "Mile 1" to "Mile 4" in each list; the calendar's
        // ranges on the 10th and 11th of January to May 2026.
        for (int i = 0; i < 5; ++i) {
            const QString name = i == 0 ? QStringLiteral("Handover") : QStringLiteral("Mile %1").arg(i);
            if (i > 0) {
                model::DateMilestone d;
                d.Ref = i + 1;
                model::writeField(d.Text, name);
                d.Position = day(2026, 6, 1 + i);
                (void)p.DateMilestones.add(d);
            }
            model::ChgMilestone c;
            c.Ref = i + 1;
            model::writeField(c.Text, name);
            c.Position = 100.0 * i;
            (void)p.ChgMilestones.add(c);
            (void)p.Annotations.add(model::Annotate(i + 1, name, 100.0 * i, day(2026, 5, 1 + i), 0,
                                                    QStringLiteral("Arial"), 10, 0, 0));
        }
        model::Calendar site;
        model::writeField(site.Name, QStringLiteral("Site"));
        for (int month = 1; month <= 5; ++month)
            site.AddNonWorkRange(day(2026, month, 10), day(2026, month, 11));
        site.RecomputeWeekTotals();
        (void)p.AddCalendar(site);
        // "one" to "four" of each kind, along the first 400 chainage units.
        const char* const names[] = {"one", "two", "three", "four"};
        for (int i = 0; i < 4; ++i) {
            const QString name = QString::fromLatin1(names[i]);
            model::SchemShape s;
            s.Index = i + 1;
            model::writeField(s.Description, name);
            s.Chainage = 100.0 * i;
            s.ShapeType = 1;
            s.Length = s.Height = 1.0f;
            s.LineWidth = 1;
            (void)p.SchemShapes.add(s);
            model::SchemLine l;
            l.Index = i + 1;
            model::writeField(l.Description, name);
            l.StartChainage = 100.0 * i;
            l.EndChainage = l.StartChainage + 50.0;
            l.LineWidth = 2;
            (void)p.SchemLines.add(l);
            model::SchemText t;
            t.Index = i + 1;
            model::writeField(t.Text, name);
            t.Chainage = 100.0 * i;
            model::writeField(t.FontName, QStringLiteral("Arial"));
            t.FontSize = 10;
            (void)p.SchemTexts.add(t);
        }
    }
    p.WorkingLayout.AutoRange = 0;
    p.WorkingLayout.RangeChainageFrom = 0.0;
    p.WorkingLayout.RangeChainageTo = 600.0;
    p.WorkingLayout.RangeDateFrom = day(2026, 3, 30);
    p.WorkingLayout.RangeDateTo = day(2026, 7, 1);
    p.WorkingLayout.DataDate = day(2026, 4, 20);
    return p;
}

void show(const model::ProjectStore& p)
{
    auto line = [](const QString& key, const QString& value) {
        std::printf("%s=%s\n", qPrintable(key), qPrintable(value));
    };
    const model::ChartParams& l = p.WorkingLayout;
    line(QStringLiteral("project_name"), model::readField(p.Project.Name));
    line(QStringLiteral("start_date"), date(p.Project.StartDate));
    line(QStringLiteral("data_date"), date(l.DataDate));
    line(QStringLiteral("auto_range"), QString::number(l.AutoRange));
    line(QStringLiteral("range_chg"), QStringLiteral("%1..%2").arg(l.RangeChainageFrom).arg(l.RangeChainageTo));
    line(QStringLiteral("range_date_from"), date(l.RangeDateFrom));
    line(QStringLiteral("range_date_to"), date(l.RangeDateTo));
    line(QStringLiteral("planned_to_date"), QString::number(p.Project.PlannedDurationToDate));
    // Numbers typed into whole-number and size fields, as the file keeps them.
    line(QStringLiteral("default_line_width"), QString::number(p.Project.DefaultLineWidth));
    line(QStringLiteral("top_axis_spacing"), QString::number(l.TopAxisSpacing));
    line(QStringLiteral("link_width"), QString::number(l.LinkWidth));
    QStringList tasks;
    for (int i = 1; i <= p.Planned.count(); ++i) {
        const model::planned& t = p.Planned[i];
        const QString desc = model::readField(t.Description);
        tasks << desc;
        const QString key = QStringLiteral("planned.%1.").arg(i);
        line(key + QStringLiteral("description"), desc);
        line(key + QStringLiteral("chg"), QStringLiteral("%1..%2").arg(t.ChainageFrom).arg(t.ChainageTo));
        QStringList codes;
        for (int c = 1; c <= model::ActivityCodeCount; ++c) {
            const int v = c == 1 ? t.ActivityCode1 : c == 2 ? t.ActivityCode2 : t.ActivityCode3;
            codes << (v >= 1 && v <= p.ActivityCodeValues[c].count()
                          ? model::readField(p.ActivityCodeValues[c][v].Description) : QString());
        }
        line(key + QStringLiteral("codes"), codes.join(QLatin1Char('|')));
        // Without a constraint type the date means nothing.
        line(key + QStringLiteral("constraint"), t.ConstraintType == 0 ? QStringLiteral("0")
                                                  : QStringLiteral("%1 %2").arg(t.ConstraintType).arg(date(t.ConstraintDate)));
        // The finish as the record keeps it: the day after the last day of work.
        line(key + QStringLiteral("dates"), date(t.Start) + QLatin1Char(' ') + date(t.Finish));
        // What a store computes from the chainages and the rate, as the record holds it.
        line(key + QStringLiteral("work"), QStringLiteral("%1 %2 %3 %4 %5 %6")
                                               .arg(t.Length).arg(t.ProductionRate).arg(t.RatePercent)
                                               .arg(t.WorkDuration).arg(t.WorkRate).arg(t.AverageRate));
        line(key + QStringLiteral("links"), QStringLiteral("%1 %2 %3").arg(model::PredecessorText(t), model::RelationText(t),
                                                                          model::LagText(t)));
    }
    line(QStringLiteral("planned"), tasks.join(QLatin1Char('|')));
    for (int i = 1; i <= p.Actuals.count(); ++i) {
        const model::actual& a = p.Actuals[i];
        const QString key = QStringLiteral("actual.%1").arg(i);
        line(key, date(a.DateFrom) + QLatin1Char(' ') + date(a.DateTo));
        line(key + QStringLiteral(".description"), model::readField(a.Description));
        line(key + QStringLiteral(".chg"), QStringLiteral("%1..%2").arg(a.ChainageFrom).arg(a.ChainageTo));
    }
    line(QStringLiteral("actuals"), QString::number(p.Actuals.count()));
    QStringList milestones;
    for (int i = 1; i <= p.DateMilestones.count(); ++i)
        milestones << model::readField(p.DateMilestones[i].Text) + QLatin1Char('@') + date(p.DateMilestones[i].Position);
    line(QStringLiteral("date_milestones"), milestones.join(QLatin1Char('|')));
    QStringList chgMilestones;
    for (int i = 1; i <= p.ChgMilestones.count(); ++i)
        chgMilestones << model::readField(p.ChgMilestones[i].Text) + QLatin1Char('@')
                             + QString::number(p.ChgMilestones[i].Position);
    line(QStringLiteral("chg_milestones"), chgMilestones.join(QLatin1Char('|')));
    // The text positions (percent along the line) of each list.
    QStringList dateLabels;
    for (int i = 1; i <= p.DateMilestones.count(); ++i)
        dateLabels << QString::number(p.DateMilestones[i].LabelPosition);
    line(QStringLiteral("date_milestone_labels"), dateLabels.join(QLatin1Char('|')));
    QStringList chgLabels;
    for (int i = 1; i <= p.ChgMilestones.count(); ++i)
        chgLabels << QString::number(p.ChgMilestones[i].LabelPosition);
    line(QStringLiteral("chg_milestone_labels"), chgLabels.join(QLatin1Char('|')));
    QStringList chgWidths;
    for (int i = 1; i <= p.ChgMilestones.count(); ++i)
        chgWidths << QString::number(p.ChgMilestones[i].LineWidth);
    line(QStringLiteral("chg_milestone_widths"), chgWidths.join(QLatin1Char('|')));
    // The WBS filters and saved layouts by name; the working layout's chosen
    // WBS and WBS code filters.
    QStringList wbsFilters;
    for (int i = 1; i <= p.GroupFilterCount(); ++i)
        wbsFilters << p.GroupFilters[i].Name();
    line(QStringLiteral("wbs_filters"), wbsFilters.join(QLatin1Char('|')));
    // Each WBS filter's entries as show-planned and show-actual digits.
    QStringList wbsFlags;
    for (int i = 1; i <= p.GroupFilterCount(); ++i) {
        QStringList entries;
        for (int k = 1; k <= p.GroupFilters[i].Count(); ++k) {
            const model::FilterEntry* e = p.GroupFilters[i].entry(k);
            entries << QStringLiteral("%1%2").arg(e->ShowPlanned).arg(e->ShowActual);
        }
        wbsFlags << entries.join(QLatin1Char(' '));
    }
    line(QStringLiteral("wbs_filter_flags"), wbsFlags.join(QLatin1Char('|')));
    line(QStringLiteral("wbs_code_filters"), QString::number(p.WBSCFilterCount()));
    line(QStringLiteral("chosen_filters"), QStringLiteral("%1 %2").arg(l.ChosenGroupFilter).arg(l.ChosenWBSCFilter));
    QStringList layouts;
    for (int i = 1; i <= p.LayoutCount(); ++i)
        layouts << model::readField(p.Layouts[i].Name);
    line(QStringLiteral("layouts"), layouts.join(QLatin1Char('|')));
    QStringList texts;
    for (int i = 1; i <= p.Annotations.count(); ++i)
        texts << QStringLiteral("%1@%2@%3").arg(model::readField(p.Annotations[i].Text))
                     .arg(p.Annotations[i].Chainage).arg(date(p.Annotations[i].Date));
    line(QStringLiteral("free_texts"), texts.join(QLatin1Char('|')));
    // The line breaks as the file keeps them, written out: the dump is one line a field.
    line(QStringLiteral("text_box"), model::readField(l.TextBoxText)
                                         .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
                                         .replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    for (int c = 2; c <= p.Calendars.count(); ++c) {
        const model::Calendar& calendar = p.Calendars[c];
        QStringList ranges;
        for (int r = 1; r <= calendar.NonWorkRangeCount(); ++r)
            ranges << date(calendar.Ranges[r].From) + QStringLiteral("..") + date(calendar.Ranges[r].To);
        line(QStringLiteral("calendar.%1.ranges").arg(c), ranges.join(QLatin1Char('|')));
        line(QStringLiteral("calendar.%1.name").arg(c), model::readField(calendar.Name));
        // The weekday flags Monday first, then the working days per week.
        const model::WorkingWeek& w = calendar.Week;
        line(QStringLiteral("calendar.%1.week").arg(c), QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                                            .arg(w.Monday).arg(w.Tuesday).arg(w.Wednesday)
                                                            .arg(w.Thursday).arg(w.Friday).arg(w.Saturday)
                                                            .arg(w.Sunday).arg(calendar.WorkingDaysPerWeek));
    }
    // The label offsets: planned start chainage, start time, end chainage,
    // end time; actual chainage and time.
    for (int i = 1; i <= p.Planned.count(); ++i) {
        const model::planned& t = p.Planned[i];
        line(QStringLiteral("planned.%1.label_offsets").arg(i),
             QStringLiteral("%1 %2 %3 %4").arg(t.StartLabelChainageOffset).arg(t.StartLabelTimeOffset)
                 .arg(t.EndLabelChainageOffset).arg(t.EndLabelTimeOffset));
    }
    for (int i = 1; i <= p.Actuals.count(); ++i)
        line(QStringLiteral("actual.%1.label_offsets").arg(i),
             QStringLiteral("%1 %2").arg(p.Actuals[i].LabelChainageOffset).arg(p.Actuals[i].LabelTimeOffset));
    QStringList elements;
    for (int i = 1; i <= p.Elements.count(); ++i) {
        const model::element& e = p.Elements[i];
        elements << model::readField(e.Description);
        line(QStringLiteral("element.%1.widths").arg(i), QStringLiteral("%1 %2").arg(e.PlannedWidth).arg(e.ActualWidth));
        // The numbers its pick lists stand for: line styles, hatches, direction, WBS code.
        line(QStringLiteral("element.%1.lists").arg(i),
             QStringLiteral("%1 %2 %3 %4 %5 %6").arg(e.PlannedLineStyle).arg(e.ActualLineStyle).arg(e.PlannedHatchStyle)
                 .arg(e.ActualHatchStyle).arg(e.Direction).arg(e.WBSCodeValue));
        // What the element's actual records add up to: length, days, chainage, first and last date.
        line(QStringLiteral("element.%1.actual_rollup").arg(i),
             QStringLiteral("%1 %2 %3..%4 %5 %6").arg(e.ActualLength).arg(e.ActualDuration).arg(e.ActualMinChainage)
                 .arg(e.ActualMaxChainage).arg(date(e.ActualStart), date(e.ActualFinish)));
    }
    line(QStringLiteral("elements"), elements.join(QLatin1Char('|')));
    // Each element's datum in full: a window that rounds it to what it shows changes it.
    for (int i = 1; i <= p.Elements.count(); ++i)
        line(QStringLiteral("element.%1.datum").arg(i), QString::number(p.Elements[i].ChainageBase, 'g', 15));
    for (int c = 1; c <= model::ActivityCodeCount; ++c)
        for (int v = 1; v <= p.ActivityCodeValues[c].count(); ++v) {
            line(QStringLiteral("activity_code.%1.%2.widths").arg(c).arg(v),
                 QStringLiteral("%1 %2").arg(p.ActivityCodeValues[c][v].PlannedWidth)
                     .arg(p.ActivityCodeValues[c][v].ActualWidth));
            line(QStringLiteral("activity_code.%1.%2.description").arg(c).arg(v),
                 model::readField(p.ActivityCodeValues[c][v].Description));
        }
    QStringList wbsCodes;
    for (int v = 1; v <= p.WBSCodeValueCount(); ++v)
        wbsCodes << model::readField(p.WBSCodeValues[v].Description);
    line(QStringLiteral("wbs_codes"), wbsCodes.join(QLatin1Char('|')));
    // The schematic: each kind's descriptions (texts) in list order, and each shape's length.
    QStringList shapes, lines, schemTexts;
    for (int i = 1; i <= p.SchemShapes.count(); ++i) {
        shapes << model::readField(p.SchemShapes[i].Description);
        line(QStringLiteral("schematic.shape.%1.length").arg(i), QString::number(p.SchemShapes[i].Length));
    }
    for (int i = 1; i <= p.SchemLines.count(); ++i)
        lines << model::readField(p.SchemLines[i].Description);
    for (int i = 1; i <= p.SchemTexts.count(); ++i)
        schemTexts << model::readField(p.SchemTexts[i].Text);
    line(QStringLiteral("schematic_shapes"), shapes.join(QLatin1Char('|')));
    line(QStringLiteral("schematic_lines"), lines.join(QLatin1Char('|')));
    line(QStringLiteral("schematic_texts"), schemTexts.join(QLatin1Char('|')));
    QStringList baselines;
    for (int k = 1; k <= std::min(p.BaselinesInUse, model::BaselineCount); ++k) {
        baselines << p.BaselineNames[k];
        line(QStringLiteral("baseline.%1.width").arg(k), QString::number(p.BaselineWidths[k]));
    }
    line(QStringLiteral("baselines"), baselines.join(QLatin1Char('|')));
    line(QStringLiteral("wbs_code_name"), model::readField(p.Project.WBSCodeName));
    line(QStringLiteral("line_detail"), QString::number(p.WorkingLayout.LineDetail));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool make = args.size() >= 3 && args[1] == QLatin1String("make");
    const bool empty = make && args.size() == 4 && args[3] == QLatin1String("empty");
    const bool rows = make && args.size() == 4 && args[3] == QLatin1String("rows");
    const bool actuals = make && args.size() == 4 && args[3] == QLatin1String("actuals");   // eight actuals
    const bool noActuals = make && args.size() == 4 && args[3] == QLatin1String("noactuals");
    // Element 1's datum holds more decimals than the WBS window shows.
    const bool decimals = make && args.size() == 4 && args[3] == QLatin1String("decimals");
    const bool older = make && args.size() == 4 && args[3] == QLatin1String("older");
    const bool elsewhere = make && args.size() == 4 && args[3] == QLatin1String("elsewhere");
    if (!(make && (args.size() == 3 || empty || rows || actuals || noActuals || decimals || older || elsewhere))
        && !(args.size() == 3 && args[1] == QLatin1String("show"))) {
        std::fprintf(stderr, "usage: lv_dump make <project.LV8> [empty|rows|actuals|noactuals|decimals|older|elsewhere] "
                             "| show <project.LV8>\n");
        return 2;
    }
    QFile file(args[2]);
    if (make) {
        model::ProjectStore made = fixture(empty, rows, actuals ? 8 : noActuals ? 0 : 1, older);
        if (decimals)
            made.Elements[1].ChainageBase = 1.23456;
        if (elsewhere) {
            for (model::planned& t : made.Planned.records()) {
                for (double* at : {&t.Start, &t.LineFinish, &t.TrailingStart, &t.Finish, &t.LateStart,
                                   &t.LateTrailingStart, &t.LateLineFinish, &t.LateFinish})
                    *at += 2.0;
                t.TotalFloat += 1.0;
            }
            model::RollUpPlanned(made.Elements.records(), std::as_const(made.Planned).records());
        }
        if (!file.open(QIODevice::WriteOnly) || files::writeProject(made, file)) {
            std::fprintf(stderr, "lv_dump: cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
        return 0;
    }
    model::ProjectStore project;
    project.ClearProject();
    project.Project.Reset();
    files::RepairReport repairs;
    if (!file.open(QIODevice::ReadOnly) || files::readProject(file, args[2], project, {}, &repairs)) {
        std::fprintf(stderr, "lv_dump: cannot read %s\n", qPrintable(args[2]));
        return 1;
    }
    // What the reader had to repair in the saved file: none in a file the program wrote.
    std::printf("repairs=%d\n", repairs.total());
    show(project);
    return 0;
}

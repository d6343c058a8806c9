#include "model/ProjectStore.h"
#include "model/RecomputedFields.h"
#include "model/RollUps.h"
#include "model/SameImage.h"
#include "model/Text.h"

#include <QString>

#include <utility>

#include <gtest/gtest.h>

namespace {

using model::ProjectStore;

ProjectStore withTwoTexts()
{
    ProjectStore p;
    for (int i = 1; i <= 2; ++i)
        (void)p.Annotations.add(model::Annotate(i, QStringLiteral("T"), 1.0, 46000.0, 0, QStringLiteral("Arial"), 10, 0, 0));
    return p;
}

// The declared fields are taken from the stored store and nothing else is:
// what else differs stays a difference.
TEST(RecomputedFields, CarryTheDeclaredFieldsOnly)
{
    const ProjectStore found = withTwoTexts();
    ProjectStore stored = found;
    for (model::Annotate& a : stored.Annotations.records()) {
        model::writeField(a.FontName, QStringLiteral("Courier New"));
        a.Anchor = 3;
        a.Chainage = 7.5;   // not declared
    }
    stored.Project.PlannedTaskCount = 9;
    stored.Project.BaselineFinish[2] = 46100.0;
    stored.Project.StartDate += 1.0;   // not declared
    stored.EditedActivityCode = 3;

    ProjectStore expected = found;
    model::RecomputedFields()
        .inEach(&ProjectStore::Annotations, &model::Annotate::FontName, &model::Annotate::Anchor)
        .in(&ProjectStore::Project, &model::ProjectHeader::PlannedTaskCount, &model::ProjectHeader::BaselineFinish)
        .of(&ProjectStore::EditedActivityCode)
        .copyInto(stored, expected);

    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(model::readField(expected.Annotations[i].FontName), QStringLiteral("Courier New"));
        EXPECT_EQ(expected.Annotations[i].Anchor, 3);
        EXPECT_EQ(expected.Annotations[i].Chainage, 1.0);
    }
    EXPECT_EQ(expected.Project.PlannedTaskCount, 9);
    EXPECT_EQ(expected.Project.BaselineFinish[2], 46100.0);
    EXPECT_EQ(expected.Project.StartDate, found.Project.StartDate);
    EXPECT_EQ(expected.EditedActivityCode, 3);
}

// A condition is judged on the store as the window found it, before any
// field is carried; a list that lost or gained records is carried only in
// the records both hold, so the count still differs.
TEST(RecomputedFields, ConditionsAndCountsAreTheFoundStores)
{
    ProjectStore found = withTwoTexts();
    found.WorkingLayout.ChartSizeMode = 1;
    ProjectStore stored = found;
    stored.WorkingLayout.ChartSizeMode = 0;
    stored.WorkingLayout.CustomWidth = 27.7;
    stored.WorkingLayout.CustomHeight = 19.1;
    stored.Annotations[1].FontSize = 14;
    (void)stored.Annotations.add(stored.Annotations[2]);

    const auto fitted = [](const ProjectStore& p) { return p.WorkingLayout.ChartSizeMode != 1; };
    const model::RecomputedFields fields =
        model::RecomputedFields()
            .when(fitted)
            .in(&ProjectStore::WorkingLayout, &model::ChartParams::ChartSizeMode)
            .in(&ProjectStore::WorkingLayout, &model::ChartParams::CustomWidth)
            .when(nullptr)
            .inEach(&ProjectStore::Annotations, &model::Annotate::FontSize);

    ProjectStore custom = found;
    fields.copyInto(stored, custom);
    EXPECT_EQ(custom.WorkingLayout.CustomWidth, found.WorkingLayout.CustomWidth);
    EXPECT_EQ(custom.WorkingLayout.ChartSizeMode, 1);
    EXPECT_EQ(custom.Annotations[1].FontSize, 14);
    EXPECT_EQ(custom.AnnotationCount(), 2);

    found.WorkingLayout.ChartSizeMode = 0;
    ProjectStore fit = found;
    fields.copyInto(stored, fit);
    EXPECT_EQ(fit.WorkingLayout.CustomWidth, 27.7);
    EXPECT_EQ(fit.WorkingLayout.CustomHeight, found.WorkingLayout.CustomHeight);
}

// The roll-ups' declarations cover what each roll-up writes and no other
// byte of an element: rolled up over the same records, a store whose
// summaries were anything reads as the rolled-up one once they are carried.
TEST(RecomputedFields, RollUpsDeclareTheirSummariesAndNothingElse)
{
    ProjectStore found;
    found.Elements[1].ChainageBase = 12.5;
    found.Elements[1].PlannedMinChainage = -3.0;
    found.Elements[1].ActualSpan = 99.0;
    model::planned task;
    task.ChainageFrom = 10.0;
    task.ChainageTo = 30.0;
    (void)found.Planned.add(task);
    model::actual done;
    done.ChainageFrom = 5.0;
    done.ChainageTo = 15.0;
    (void)found.Actuals.add(done);

    ProjectStore stored = found;
    model::RollUpPlanned(stored.Elements.records(), std::as_const(stored.Planned).records());
    model::RollUpActuals(stored.Elements.records(), stored.Actuals.records());
    ASSERT_FALSE(model::sameImage(found.Elements[1], stored.Elements[1]));

    ProjectStore expected = found;
    model::plannedSummaryFields().with(model::actualSummaryFields()).copyInto(stored, expected);
    EXPECT_TRUE(model::sameImage(expected.Elements[1], stored.Elements[1]));

    ProjectStore plannedOnly = found;
    model::plannedSummaryFields().copyInto(stored, plannedOnly);
    EXPECT_EQ(plannedOnly.Elements[1].ActualSpan, 99.0);
    EXPECT_EQ(plannedOnly.Elements[1].ChainageBase, 12.5);
}

} // namespace

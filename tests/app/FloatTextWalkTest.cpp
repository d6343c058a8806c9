// A 32-bit float (a schematic shape's length, height and rotation) shows the
// shortest text that reads back as it, never its widening to double in 15
// digits (100.099998474121 for 100.1). Every float field of every record is
// given such a value; every field and cell of every window the menus open,
// and of the dialogs their buttons open, is read: none shows a float widened.

#include "tests/app/EveryRecordField.h"
#include "tests/app/WindowWalk.h"

#include "model/FloatNumber.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/RecordFields.h"
#include "model/Text.h"
#include "platform/StringGrid.h"
#include "platform/TextTable.h"

#include <QLineEdit>
#include <QTest>

#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Floats whose widening to double shows binary noise in 15 digits.
constexpr float kNoisy[] = {100.1f, 45.7f, 0.3f, -12.9f};

// A text that is a float widened: it reads as a number that a float holds
// exactly, as the double format shows that float, and the float's own text
// is another.
bool widenedFloat(const QString& text)
{
    const std::optional<double> read = model::parseNumber(text);
    if (!read)
        return false;
    const auto single = static_cast<float>(*read);
    return model::generalNumber(static_cast<double>(single)) == text.trimmed()
           && model::floatNumber(single) != text.trimmed();
}

class FloatTextWalk : public WindowWalk, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        WindowWalk::SetUp();
        model::ProjectStore& p = form->store();
        for (int i = 1; i <= 2; ++i) {
            model::SchemShape shape;
            shape.Index = i;
            shape.ShapeType = 1;
            shape.LineWidth = 1;
            model::writeField(shape.Description, QStringLiteral("Shape %1").arg(i));
            (void)p.SchemShapes.add(shape);
        }
        plantInEveryFloat(p);
        ASSERT_GT(planted, 0);
    }

    // Every float field of every record the store holds, whatever record
    // it is in: a noisy float each.
    void plantInEveryFloat(model::ProjectStore& p)
    {
        forEachField(p, [this](const FieldKey&, const model::FieldRun&, auto& value) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, float>)
                value = kNoisy[static_cast<std::size_t>(planted++) % std::size(kNoisy)];
        });
    }

    void readEveryText(QWidget& window)
    {
        const std::string where = command.toStdString() + " / \"" + window.windowTitle().toStdString() + "\"";
        for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            if (edit->window() != &window)
                continue;
            ++read;
            if (widenedFloat(edit->text()))
                faults.push_back(where + " " + edit->objectName().toStdString() + " shows "
                                 + edit->text().toStdString());
        }
        for (platform::StringGrid* grid : window.findChildren<platform::StringGrid*>()) {
            if (grid->window() != &window)
                continue;
            const platform::TextTable& table = grid->table();
            for (int r = 0; r < table.rowCount(); ++r)
                for (int c = 0; c < table.colCount(); ++c) {
                    ++read;
                    if (widenedFloat(table.cell(c, r)))
                        faults.push_back(where + " " + grid->objectName().toStdString() + " row "
                                         + std::to_string(r) + " column " + std::to_string(c) + " shows "
                                         + table.cell(c, r).toStdString());
                }
        }
    }

    int planted = 0;
    int read = 0;
    std::vector<std::string> faults;
};

TEST_P(FloatTextWalk, NoFieldOrCellShowsAFloatWidened)
{
    std::set<QString> seen;
    walkCommand(GetParam(), [&](QWidget& window, int depth) {
        readEveryText(window);
        if (depth == 1 && seen.insert(window.windowTitle()).second) {
            clickEachButton(window);
            return false;
        }
        return false;
    });
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
    std::cout << read << " texts read\n";
}

INSTANTIATE_TEST_SUITE_P(EachCommand, FloatTextWalk, ::testing::ValuesIn(windowCommandNames()), commandCaseName);

// The walk's judge finds what it looks for: a float widened, and no double's
// text nor a float's own.
TEST(FloatText, TheWalkTellsAFloatWidened)
{
    EXPECT_TRUE(widenedFloat(model::generalNumber(static_cast<double>(100.1f))));
    EXPECT_TRUE(widenedFloat(model::generalNumber(static_cast<double>(-12.9f))));
    EXPECT_FALSE(widenedFloat(model::floatNumber(100.1f)));
    EXPECT_FALSE(widenedFloat(model::generalNumber(100.1)));
    EXPECT_FALSE(widenedFloat(model::generalNumber(1.0 / 3.0)));
    EXPECT_FALSE(widenedFloat(QStringLiteral("Shape 1")));
}

} // namespace

/*
 * Moves the schematic between the project's three record lists and the creator's text tables. The
 * Column arrays fix each kind's column order, headings, widths, new-row values and cell kind.
 * fillTable turns records into cell text through shapeCell, lineCell and textCell. convertTables
 * reads every row back through readShape, readLine and readText with a RowReader, giving either
 * records or the first refusal, and replaceSchematic then stores the records. Row 0 always holds
 * the headings and row r shows item r; the row commands, key and display helpers and
 * computeExtents serve the window's grids and preview.
 */
#include "schematic/SchematicTables.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "chart/ChartFormat.h"
#include "model/ColourText.h"
#include "model/FloatNumber.h"
#include "model/DrawnSize.h"
#include "model/NumberFormat.h"
#include "model/ProjectStore.h"
#include "model/Reading.h"
#include "model/RecordFields.h"
#include "model/Text.h"
#include "platform/TextTable.h"

namespace schematic {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
// No schematic item is picked or listed by a text: its descriptions, its
// texts and their font names are free texts.
constexpr platform::TextRole kFree = platform::TextRole::Free;

// Each column's array position is its cell index: shapeCell writes and readShape reads the same
// numbers, and col::ShapeType, ShapeBorder and ShapeFill name three of them, so a reordering must
// change all of these together.
const std::array<Column, 10> kShapeColumns{{
    {"Description", 154, "", CellKind::Text, Keys::Any, kLeft, {sizeof(model::SchemShape::Description), kFree}},
    {"Chainage", 70, "0", CellKind::Number, Keys::Decimal, kRight},
    {"Vertical Offset", 54, "0", CellKind::NegatedNumber, Keys::Decimal, kRight},
    {"Shape", 56, "1", CellKind::Integer, Keys::Integer, kCentre},
    {"Length", 61, "1", CellKind::Float, Keys::Any, kRight},
    {"Height", 55, "1", CellKind::Float, Keys::Any, kRight},
    {"Rotation", 52, "0", CellKind::PlainFloat, Keys::Decimal, kRight},
    {"Line width", 69, "1", CellKind::Integer, Keys::Integer, kCentre},
    {"Border colour", 69, "0", CellKind::Colour, Keys::Integer, kCentre},
    {"Fill colour", 70, "0", CellKind::Colour, Keys::Integer, kCentre},
}};

const std::array<Column, 7> kLineColumns{{
    {"Description", 250, "", CellKind::Text, Keys::Any, kLeft, {sizeof(model::SchemLine::Description), kFree}},
    {"Start chainage", 64, "0", CellKind::Number, Keys::Decimal, kRight},
    {"End chainage", 64, "0", CellKind::Number, Keys::Decimal, kRight},
    {"Start vertical offset", 64, "0", CellKind::NegatedNumber, Keys::Decimal, kRight},
    {"End vertical offset", 64, "0", CellKind::NegatedNumber, Keys::Decimal, kRight},
    {"Line width", 64, "2", CellKind::Integer, Keys::Integer, kCentre},
    {"Line colour", 64, "0", CellKind::Colour, Keys::Integer, kCentre},
}};

// The text table takes any key. The last column carries each text's font
// style with its row, hidden, so styles survive every store.
const std::array<Column, 7> kTextColumns{{
    {"Text", 250, "", CellKind::Text, Keys::Any, kLeft, {sizeof(model::SchemText::Text), kFree}},
    {"Chainage", 100, "0", CellKind::Number, Keys::Any, kRight},
    {"Vertical offset", 100, "0", CellKind::NegatedNumber, Keys::Any, kRight},
    {"Font name", 100, "Arial", CellKind::Text, Keys::Any, kLeft, {sizeof(model::SchemText::FontName), kFree}},
    {"Font size", 100, "10", CellKind::Integer, Keys::Any, kCentre},
    {"Font colour", 100, "0", CellKind::Colour, Keys::Any, kCentre},
    {"", 0, "0", CellKind::Style, Keys::Any, kCentre},
}};

// The stores parse every cell on nearly every click: plain whole numbers are
// read without a locale, anything else goes through the general parser.
std::optional<int> parseWhole(const QString& text)
{
    // std::from_chars takes no leading '+', and the ASCII copy must fit the 16-byte buffer, so an
    // empty text, one of 16 or more characters or one starting with '+' goes straight to
    // model::parseInteger.
    char buffer[16];
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty() || t.size() >= qsizetype(sizeof buffer) || t.front() == u'+')
        return model::parseInteger(text);
    for (qsizetype i = 0; i < t.size(); ++i) {
        // A character beyond ASCII cannot be copied into the char buffer, so it too leaves the
        // fast path.
        const char16_t c = t[i].unicode();
        if (c > 0x7F)
            return model::parseInteger(text);
        buffer[i] = static_cast<char>(c);
    }
    int value = 0;
    // The fast path answers only when the whole trimmed text is one in-range int: " -12 " gives
    // -12, while "12a" stops short of the end and "99999999999" is out of range, so both fall back
    // to the general parser.
    const auto [end, ec] = std::from_chars(buffer, buffer + t.size(), value);
    if (ec == std::errc() && end == buffer + t.size())
        return value;
    return model::parseInteger(text);
}

} // namespace

// A number that reads but lies outside range gives nothing, just as unreadable text does; callers
// pair it with sizeRefusal for the message.
std::optional<std::int32_t> parseSize(const QString& text, model::DrawnRange range)
{
    const auto v = parseWhole(text);
    if (v && range.holds(*v))
        return v;
    return std::nullopt;
}

QString sizeRefusal(const QString& text, model::DrawnRange range)
{
    return model::wholeNumberRangeRefusal(text, range.lowest, range.highest);
}

namespace {

QString number(double value)
{
    return chart::generalNumber(value);
}

// A length, height or rotation: the shortest text that reads back as the float.
QString number(float value)
{
    return model::floatNumber(value);
}

QString integer(std::int32_t value)
{
    return QString::number(value);
}

// Column c of a shape row as text; an index outside 0..9 gives an empty string. The offset is
// shown negated and readShape negates it back, so a stored -2.5 shows as 2.5 and returns as -2.5.
QString shapeCell(const model::SchemShape& s, int c)
{
    switch (c) {
    case 0: return model::readField(s.Description);
    case 1: return number(s.Chainage);
    case 2: return number(-s.VerticalOffset);
    case 3: return integer(s.ShapeType);
    case 4: return number(s.Length);
    case 5: return number(s.Height);
    case 6: return number(s.Rotation);
    case 7: return integer(s.LineWidth);
    case 8: return integer(s.BorderColour);
    case 9: return integer(s.FillColour);
    }
    return QString();
}

// Both offsets are shown negated for the same round trip as shapeCell's; columns outside 0..6 give
// an empty string.
QString lineCell(const model::SchemLine& l, int c)
{
    switch (c) {
    case 0: return model::readField(l.Description);
    case 1: return number(l.StartChainage);
    case 2: return number(l.EndChainage);
    case 3: return number(-l.StartVerticalOffset);
    case 4: return number(-l.EndVerticalOffset);
    case 5: return integer(l.LineWidth);
    case 6: return integer(l.LineColour);
    }
    return QString();
}

// Column 6 is the hidden style cell: the style bits are written as a whole number, and readText
// keeps only their low four bits.
QString textCell(const model::SchemText& t, int c)
{
    switch (c) {
    case 0: return model::readField(t.Text);
    case 1: return number(t.Chainage);
    case 2: return number(-t.VerticalOffset);
    case 3: return model::readField(t.FontName);
    case 4: return integer(t.FontSize);
    case 5: return integer(t.FontColour);
    case 6: return integer(t.FontStyle);
    }
    return QString();
}

// The records are copied once per fill, so the table's rows stay those of
// the fill whatever later stores do to the project's lists.
template <class Record>
void fillFrom(platform::TextTable& table, std::span<const Record> records, QString (*cell)(const Record&, int))
{
    // The copy belongs to the shared_ptr captured by the cell callback, so it lives as long as the
    // table keeps that callback.
    auto snapshot = std::make_shared<const std::vector<Record>>(records.begin(), records.end());
    table.fill(static_cast<int>(snapshot->size()),
               [snapshot, cell](int record, int c) { return cell((*snapshot)[static_cast<std::size_t>(record)], c); });
}

void putNewRow(platform::TextTable& table, Kind kind, int row)
{
    const auto cols = columns(kind);
    for (int c = 0; c < static_cast<int>(cols.size()); ++c)
        table.setCell(c, row, QString::fromLatin1(cols[static_cast<std::size_t>(c)].newRow));
}

// Converts one row's cells, in column order; the first that does not convert
// stops it.
class RowReader {
public:
    // Only the column `only` (when set) is judged: the others read as they
    // may, so that one cell is judged on its own.
    RowReader(const platform::TextTable& table, Kind kind, int row, int only = -1)
        : m_table(table), m_kind(kind), m_row(row), m_only(only)
    {
    }

    const std::optional<TableRefusal>& error() const { return m_error; }

    template <std::size_t N>
    void text(int c, char (&field)[N])
    {
        // A text cell never refuses: it is encoded by model::toWin1252 and written into the field
        // with its size N by model::writeFieldBytes.
        const QByteArray bytes = model::toWin1252(m_table.cell(c, m_row));
        model::writeFieldBytes(field, N, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    double real(int c)
    {
        if (m_error)
            return 0.0;
        const QString t = m_table.cell(c, m_row);
        const model::Reading<double> v = model::readNumber(t);
        // A refused number gives 0; the refusal is kept only when fail accepts it, so with m_only
        // set an unreadable unjudged column just reads as 0 and the row goes on.
        if (v.taken())
            return *v.value;
        fail(c, v.refusal);
        return 0.0;
    }
    // Every number a record keeps fits a float.
    float single(int c) { return static_cast<float>(real(c)); }
    std::int32_t whole(int c) { return integer(c, parseWhole, model::wholeNumberRefusal); }
    // A width or font size: a number beyond its field's range does not convert.
    std::int32_t size(int c, model::DrawnRange range)
    {
        if (m_error)
            return 0;
        const QString t = m_table.cell(c, m_row);
        // A width or font size outside its range refuses here just as unreadable text does, with
        // the field's range in the message.
        if (const auto v = parseSize(t, range))
            return *v;
        fail(c, sizeRefusal(t, range));
        return 0;
    }
    model::Colour colour(int c)
    {
        if (m_error)
            return 0;
        const QString t = m_table.cell(c, m_row);
        // A colour cell takes a plain whole number first, then any text model::colourFromText
        // reads; when both fail only the whole-number refusal is reported.
        if (const auto v = parseWhole(t))
            return *v;
        if (const auto v = model::colourFromText(t))
            return *v;
        fail(c, model::wholeNumberRefusal(t));
        return 0;
    }
    std::uint8_t style(int c)
    {
        const auto v = parseWhole(m_table.cell(c, m_row));
        // The style cell never refuses: unreadable text gives 0 and a number keeps its low four
        // bits, so "18" stores 2.
        return v ? static_cast<std::uint8_t>(*v & 0x0F) : 0;
    }

private:
    std::int32_t integer(int c, std::optional<std::int32_t> (*parse)(const QString&),
                         QString (*refusal)(const QString&))
    {
        if (m_error)
            return 0;
        const QString t = m_table.cell(c, m_row);
        if (const auto v = parse(t))
            return *v;
        fail(c, refusal(t));
        return 0;
    }
    void fail(int c, const QString& message)
    {
        // Only the first refusal is kept, and with m_only set only one in that column, so
        // cellRefusal names the judged cell even when an earlier cell of the row is also bad.
        if (!m_error && (m_only < 0 || c == m_only))
            m_error = TableRefusal{m_kind, {m_row, c, message}};
    }

    const platform::TextTable& m_table;
    Kind m_kind;
    int m_row;
    int m_only;
    std::optional<TableRefusal> m_error;
};

// Reads go in column order, so the refusal convertTables reports is the leftmost bad cell of the
// row.
void readShape(RowReader& in, model::SchemShape& s)
{
    in.text(0, s.Description);
    s.Chainage = in.real(1);
    // Stored offsets are the negated cell values, undoing shapeCell's negation.
    s.VerticalOffset = -in.real(2);
    s.ShapeType = in.whole(3);
    s.Length = in.single(4);
    s.Height = in.single(5);
    s.Rotation = in.single(6);
    // The allowed width comes from model::sizeRange for this record field; a value outside it
    // refuses the row.
    s.LineWidth = in.size(7, model::sizeRange(&model::SchemShape::LineWidth));
    s.BorderColour = in.colour(8);
    s.FillColour = in.colour(9);
}

void readLine(RowReader& in, model::SchemLine& l)
{
    in.text(0, l.Description);
    l.StartChainage = in.real(1);
    l.EndChainage = in.real(2);
    l.StartVerticalOffset = -in.real(3);
    l.EndVerticalOffset = -in.real(4);
    l.LineWidth = in.size(5, model::sizeRange(&model::SchemLine::LineWidth));
    l.LineColour = in.colour(6);
}

void readText(RowReader& in, model::SchemText& t)
{
    in.text(0, t.Text);
    t.Chainage = in.real(1);
    t.VerticalOffset = -in.real(2);
    in.text(3, t.FontName);
    // The font size range is that of the SchemText::FontSize field, the same range FontBtnClick
    // checks before it opens the font dialog.
    t.FontSize = in.size(4, model::sizeRange(&model::SchemText::FontSize));
    t.FontColour = in.colour(5);
    // Style is read last and never refuses, so it is never the cell a text row is refused for.
    t.FontStyle = in.style(6);
}

// Row 0 holds the headings, so a table with rowCount 4 has 3 item rows.
int itemRows(const platform::TextTable& table)
{
    return table.rowCount() - 1;
}

template <class Record, class Fill>
std::optional<TableRefusal> convertTable(const platform::TextTable& table, Kind kind, std::vector<Record>& out, Fill fill)
{
    out.clear();
    if (standsForEmptyList(table, kind))
        return std::nullopt;
    const int rows = std::min(itemRows(table), MaxItems);
    out.reserve(static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; ++r) {
        RowReader reader(table, kind, r);
        Record record{};
        // Index is the 1-based table row, so the third item row gets Index 3; rows past MaxItems
        // are never read.
        record.Index = r;
        fill(reader, record);
        // The first refusal ends the table with out partly filled; convertTables then returns that
        // refusal and drops every list.
        if (reader.error())
            return reader.error();
        out.push_back(record);
    }
    return std::nullopt;
}

const char* kindWords(Kind kind)
{
    switch (kind) {
    case Kind::Shapes: return "shapes";
    case Kind::Lines: return "lines";
    case Kind::Texts: return "texts";
    }
    return "";
}

} // namespace

std::span<const Column> columns(Kind kind)
{
    switch (kind) {
    case Kind::Shapes: return kShapeColumns;
    case Kind::Lines: return kLineColumns;
    case Kind::Texts: return kTextColumns;
    }
    return {};
}

// Leaves the table in the empty-list form: headings in row 0 at height 40, and row 1 holding the
// new-row values with column 0 empty, the form standsForEmptyList checks for.
void setUpTable(platform::TextTable& table, Kind kind)
{
    const auto cols = columns(kind);
    table.setFixedCols(0);
    table.setColCount(static_cast<int>(cols.size()));
    table.setDefaultRowHeight(20);
    table.setRowHeight(0, 40);
    for (int c = 0; c < static_cast<int>(cols.size()); ++c) {
        table.setHeading(c, QString::fromLatin1(cols[static_cast<std::size_t>(c)].heading));
        table.setColWidth(c, cols[static_cast<std::size_t>(c)].width);
        // The held text gives text columns their field size, which the grid's key handler uses to
        // stop typing at the field's width.
        table.setHeldText(c, cols[static_cast<std::size_t>(c)].text);
    }
    table.clear();
    putNewRow(table, kind, 1);
    table.setCell(0, 1, QString());
}

void fillTable(platform::TextTable& table, Kind kind, const model::ProjectStore& project)
{
    switch (kind) {
    case Kind::Shapes:
        fillFrom<model::SchemShape>(table, project.SchemShapes.records(), shapeCell);
        break;
    case Kind::Lines:
        fillFrom<model::SchemLine>(table, project.SchemLines.records(), lineCell);
        break;
    case Kind::Texts:
        fillFrom<model::SchemText>(table, project.SchemTexts.records(), textCell);
        break;
    }
    // A row 1 that shows no record, as after filling an empty list, gets the new-row values, so
    // the table shows the empty-list row.
    if (table.recordOfRow(1) < 0) {
        putNewRow(table, kind, 1);
        table.setCell(0, 1, QString());
    }
}

bool standsForEmptyList(const platform::TextTable& table, Kind kind)
{
    // A row that shows an item is that item, emptied or not: only Delete removes it.
    if (itemRows(table) != 1 || table.recordOfRow(1) >= 0 || !table.cell(0, 1).isEmpty())
        return false;
    const auto cols = columns(kind);
    // Columns from 1 on must be empty or hold exactly their new-row text: a shape row of "", "0",
    // "0", "1" and so on stands for no shapes, but the same row with Chainage "5" is kept as a
    // nameless shape.
    for (int c = 1; c < static_cast<int>(cols.size()); ++c) {
        const QString t = table.cell(c, 1);
        if (!t.isEmpty() && t != QLatin1String(cols[static_cast<std::size_t>(c)].newRow))
            return false;
    }
    return true;
}

// Reads the whole row as convertTables would, but judges only `column`; the record read into is
// discarded.
QString cellRefusal(const platform::TextTable& table, Kind kind, int column, int row)
{
    RowReader in(table, kind, row, column);
    switch (kind) {
    case Kind::Shapes: {
        model::SchemShape s{};
        readShape(in, s);
        break;
    }
    case Kind::Lines: {
        model::SchemLine l{};
        readLine(in, l);
        break;
    }
    case Kind::Texts: {
        model::SchemText t{};
        readText(in, t);
        break;
    }
    }
    return in.error() ? in.error()->cell.message : QString();
}

// Tables are read shapes, then lines, then texts, so a refusal in the shapes table is reported
// even when the other tables are also bad.
std::variant<files::SchematicItems, TableRefusal> convertTables(const platform::TextTable& shapes,
                                                                const platform::TextTable& lines,
                                                                const platform::TextTable& texts)
{
    files::SchematicItems items;
    if (auto e = convertTable(shapes, Kind::Shapes, items.shapes, readShape))
        return *e;
    if (auto e = convertTable(lines, Kind::Lines, items.lines, readLine))
        return *e;
    if (auto e = convertTable(texts, Kind::Texts, items.texts, readText))
        return *e;
    // A stored value is never "-0": offsets of 0 stay 0.
    for (auto& s : items.shapes)
        s.VerticalOffset += 0.0;
    for (auto& l : items.lines) {
        // Negating a "0" cell gives -0.0, and adding +0.0 turns it into +0.0 under the default
        // rounding mode, while any other value is unchanged.
        l.StartVerticalOffset += 0.0;
        l.EndVerticalOffset += 0.0;
    }
    for (auto& t : items.texts)
        t.VerticalOffset += 0.0;
    return items;
}

void replaceSchematic(model::ProjectStore& project, const files::SchematicItems& items)
{
    // Each list is emptied and then refilled in order; the copy stops at the first add that
    // answers 0, leaving the later records out.
    auto replace = [](auto& list, const auto& records) {
        list.truncate(0);
        for (const auto& r : records)
            if (list.add(r) == 0)
                break;
    };
    replace(project.SchemShapes, items.shapes);
    replace(project.SchemLines, items.lines);
    replace(project.SchemTexts, items.texts);
}

files::SchematicItems schematicOf(const model::ProjectStore& project)
{
    files::SchematicItems items;
    items.shapes.assign(project.SchemShapes.records().begin(), project.SchemShapes.records().end());
    items.lines.assign(project.SchemLines.records().begin(), project.SchemLines.records().end());
    items.texts.assign(project.SchemTexts.records().begin(), project.SchemTexts.records().end());
    return items;
}

std::optional<QString> addRow(platform::TextTable& table, Kind kind)
{
    // The limit counts item rows, so a table that already has MaxItems rows below its headings
    // refuses the new row.
    if (itemRows(table) >= MaxItems)
        return QStringLiteral("A schematic holds at most %1 %2").arg(MaxItems).arg(QLatin1String(kindWords(kind)));
    const int r = table.row();
    const int last = table.rowCount();
    table.setRowCount(last + 1);
    putNewRow(table, kind, last);
    table.setCell(0, last, QString());
    // Example: with 3 items and row 2 current, rowCount becomes 5 and the new row 4 is moved up to
    // 2 and made current; with row 3 (the last item) or the headings current, the new row stays
    // appended.
    if (r >= 1 && r < last - 1) {
        table.moveRow(last, r);
        table.setCurrent(table.col(), r);
    }
    return std::nullopt;
}

void deleteRow(platform::TextTable& table, Kind kind)
{
    const int r = table.row();
    // The only item row is never removed: it is blanked, and only when it is the current row.
    if (itemRows(table) == 1) {
        if (r == 1)
            for (int c = 0; c < static_cast<int>(columns(kind).size()); ++c)
                table.setCell(c, 1, QString());
        return;
    }
    if (r < 1)
        return;
    const int last = table.rowCount() - 1;
    // Moving the current row to the end and then cutting the row count by one drops exactly that
    // row.
    if (r < last)
        table.moveRow(r, last);
    table.setRowCount(last);
}

std::optional<QString> moveRowUp(platform::TextTable& table)
{
    const int r = table.row();
    if (r < 2)
        return QStringLiteral("Cannot move top row higher");
    table.moveRow(r, r - 1);
    table.setCurrent(table.col(), r - 1);
    return std::nullopt;
}

std::optional<QString> moveRowDown(platform::TextTable& table)
{
    const int r = table.row();
    if (r >= table.rowCount() - 1)
        return QStringLiteral("Cannot move bottom row lower");
    table.moveRow(r, r + 1);
    table.setCurrent(table.col(), r + 1);
    return std::nullopt;
}

bool appendOnDownArrow(platform::TextTable& table, Kind kind)
{
    // The row of an empty list is no item yet: Down there makes no second row,
    // which would store it as an item with the new one.
    const int last = table.rowCount() - 1;
    // Only a Down press on the last row appends, and only below the row limit and when that row is
    // not the empty-list row.
    if (table.row() != last || table.rowCount() >= MaxItems || standsForEmptyList(table, kind))
        return false;
    table.setRowCount(last + 2);
    putNewRow(table, kind, last + 1);
    table.setCell(0, last + 1, QString());
    return true;
}

bool takesKey(Kind kind, int column, QChar c)
{
    const auto cols = columns(kind);
    if (column < 0 || column >= static_cast<int>(cols.size()))
        return false;
    if (c == QLatin1Char('\b'))
        return true;
    switch (cols[static_cast<std::size_t>(column)].keys) {
    case Keys::Any: return true;
    // A number cell takes every key: what does not read is refused by the
    // store, never read as another number.
    case Keys::Decimal:
    case Keys::Integer: return true;
    }
    return false;
}

QString displayText(Kind kind, int column, const QString& text, const QString& numberFormat)
{
    const auto cols = columns(kind);
    if (column < 0 || column >= static_cast<int>(cols.size()) || text.isEmpty())
        return text;
    switch (cols[static_cast<std::size_t>(column)].kind) {
    // Number, NegatedNumber and Float cells are reformatted when they read; PlainFloat, which is
    // the rotation, and every other kind show the raw text.
    case CellKind::Number:
    case CellKind::NegatedNumber:
    case CellKind::Float:
        if (const auto v = model::parseNumber(text))
            return model::formatByPattern(*v, numberFormat);
        return text;
    default:
        return text;
    }
}

std::optional<model::Colour> swatchColour(Kind kind, int column, const QString& text)
{
    const auto cols = columns(kind);
    // Only colour columns get a swatch; model::colourFromText decides whether the text names a
    // colour.
    if (column < 0 || column >= static_cast<int>(cols.size()) || text.isEmpty()
        || cols[static_cast<std::size_t>(column)].kind != CellKind::Colour)
        return std::nullopt;
    return model::colourFromText(text);
}

QString tableNumberFormat(int lengthDecimals)
{
    if (lengthDecimals < 0 || lengthDecimals > 6)
        return QStringLiteral("0.000");
    return model::decimalsFormat(lengthDecimals);
}

Extents computeExtents(std::span<const model::SchemShape> shapes, std::span<const model::SchemLine> lines,
                       std::span<const model::SchemText> texts)
{
    bool any = false;
    double lo = 0.0, hi = 0.0;
    auto take = [&](double v) {
        if (!any) {
            lo = hi = v;
            any = true;
            return;
        }
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    // Example: a line from 10 to 40 and a text at 55 give {10, 55}; a single shape at 12 gives
    // {12, 13}, and no items at all give {0, 1}.
    for (const auto& l : lines) {
        take(l.StartChainage);
        take(l.EndChainage);
    }
    for (const auto& s : shapes)
        take(s.Chainage);
    for (const auto& t : texts)
        take(t.Chainage);
    if (hi == lo)
        hi = lo + 1.0;
    return {lo, hi};
}

} // namespace schematic

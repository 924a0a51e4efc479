/*
 * Checks how pasted table text becomes rows of cells, and how a single pasted cell becomes a
 * stored symbol. The grid cases go through parseTransitTableGridRows, which picks a delimiter per
 * line, drops header and roster parts and fits each row to a width. The sanitiser cases run
 * against the default Malay star choices and ask two questions of the same raw text: what is
 * stored, and whether it counts as invalid.
 */
#include "domain/entities/transit/transit_paste_grid.h"

#include "domain/entities/transit/transit_star_choices.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_paste_grid_test {
namespace {

using Rows = QList<QStringList>;

struct GridCase {
    const char* name;
    QString text;
    // Cells wanted per row, counted after a roster's number and name are taken off: "1.", "ALI BIN
    // ABU", "/", "TH", "5" with a count of 3 gives "/", "TH", "5". Shorter rows are padded with
    // blanks and longer ones cut.
    qsizetype count;
    // Rows that are blank are left out, including one that turns blank through the cut: two empty
    // cells and "/" cut to 2 give no row.
    Rows expected;
};

QStringList cells(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) list.append(QString::fromUtf8(text));
    return list;
}

class PastedGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(PastedGrid, GivesTheRows) {
    // The limit of 100 rows is far above what any case holds, so it never affects these results;
    // PastedGridLimit covers it.
    EXPECT_EQ(parseTransitTableGridRows(GetParam().text, GetParam().count, 100), GetParam().expected);
}

// Within a line a tab wins over a semicolon, and a semicolon over a comma; the losing signs stay
// in the cells. A header line drops itself and everything above it, so with several headers the
// rows after the last one remain. Header words must fill their cell: "ANAMAH BINTI NOORDIN" holds
// both "NAMA" and "NO" yet is kept. A roster needs a whole number, optionally followed by "." or
// ")", and then a name, so "1.5" or a second cell of "/" leaves the row as it is.
const GridCase gridCases[] = {
    {"Empty", QString(), 3, {}},
    {"OnlyWhiteSpaceAndLineBreaks", QStringLiteral("  \r\n\t\n \r"), 3, {}},
    {"TabLineKeepsCommasAndSemicolons", QStringLiteral("a,b\tc;d\te"), 3, {cells({"a,b", "c;d", "e"})}},
    {"SemicolonLineKeepsCommas", QStringLiteral("a,b;c;d"), 3, {cells({"a,b", "c", "d"})}},
    {"CommaLine", QStringLiteral(" a , b ,c"), 3, {cells({"a", "b", "c"})}},
    {"EachLineItsOwnDelimiter", QStringLiteral("a\tb\nc;d\ne,f"), 2,
     {cells({"a", "b"}), cells({"c", "d"}), cells({"e", "f"})}},
    {"QuotesAreOrdinary", QStringLiteral("\"a,b\",c"), 3, {cells({"\"a", "b\"", "c"})}},
    {"CrLfLineEnds", QStringLiteral("/\tTH\r\n\tTH\r\n"), 2, {cells({"/", "TH"}), cells({"", "TH"})}},
    {"CrLineEnds", QStringLiteral("/\tTH\r\tTH\r"), 2, {cells({"/", "TH"}), cells({"", "TH"})}},
    {"LfLineEndsAndABlankLine", QStringLiteral("/\tTH\n\n\tTH\n"), 2, {cells({"/", "TH"}), cells({"", "TH"})}},
    {"RosterRowWithDot", QStringLiteral("1.\tALI BIN ABU\t/\tTH\t5"), 3, {cells({"/", "TH", "5"})}},
    {"RosterRowWithParenthesis", QStringLiteral("12)\tSITI\t/\tTH\t5"), 3, {cells({"/", "TH", "5"})}},
    {"DecimalIsNoStudentNumber", QStringLiteral("1.5\tSITI\t/\tTH"), 3, {cells({"1.5", "SITI", "/"})}},
    {"LettersAreNoStudentNumber", QStringLiteral("A1\tSITI\t/"), 3, {cells({"A1", "SITI", "/"})}},
    {"SecondCellSlashIsNoRoster", QStringLiteral("1\t/\tTH\t/"), 3, {cells({"1", "/", "TH"})}},
    {"SecondCellDigitsIsNoRoster", QStringLiteral("1\t2\t3"), 3, {cells({"1", "2", "3"})}},
    {"NumberAndNameOnlyGiveNoRow", QStringLiteral("1\tALI"), 3, {}},
    {"StandardPembelajaranInAnyCase",
     QStringLiteral("x\ty\nTajuk\tStandard Pembelajaran 1.1\n/\t/"), 2, {cells({"/", "/"})}},
    {"TarikhPentaksiran", QStringLiteral("/\t/\nTARIKH PENTAKSIRAN\t1/3\nTH\t/"), 2, {cells({"TH", "/"})}},
    {"LaterNumberAndNameHeaderDropsAllAbove",
     QStringLiteral("STANDARD PEMBELAJARAN\nx\ty\tz\nNO\tNAMA\tTP\n1\tALI\t/\t3"), 2, {cells({"/", "3"})}},
    {"BilHeaderDropped", QStringLiteral("BIL\tNAMA\t1.1\tTP\n1.\tALI\t/\t4"), 2, {cells({"/", "4"})}},
    {"PupilNamesHoldingNoAndNamaKept",
     QStringLiteral("1\tALI\t/\n2\tANAMAH BINTI NOORDIN\tTH\n3\tCHONG\t/"), 1,
     {cells({"/"}), cells({"TH"}), cells({"/"})}},
    {"NamaInsideACellIsNoHeader", QStringLiteral("NOTA\tNAMAKU\t/"), 3, {cells({"NOTA", "NAMAKU", "/"})}},
    {"FourCellsPaddedToSix", QStringLiteral("a\tb\tc\td"), 6, {cells({"a", "b", "c", "d", "", ""})}},
    {"EightCellsCutToSix", QStringLiteral("a\tb\tc\td\te\tf\tg\th"), 6, {cells({"a", "b", "c", "d", "e", "f"})}},
    {"CutRowBlankAfterwardsGoes", QStringLiteral("\t\t/"), 2, {}},
};

// GoogleTest builds test names from these strings, so they must be unique within the table and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PastedGrid, ::testing::ValuesIn(gridCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PastedGridLimit, KeepsAtMostTheRowsAsked) {
    QString text;
    for (int i = 0; i < 500; ++i) text += QStringLiteral("/\tTH\n");
    EXPECT_EQ(parseTransitTableGridRows(text, 2, 43).size(), 43);
}

struct SanitiseCase {
    const char* name;
    QString raw;
    QString stored;
    // Kept apart from the stored text because blank has two meanings: "Belum Menguasai" validly
    // stores a blank, while "Cemerlang" stores one because nothing matched.
    bool invalid;
};

class MalaySanitiser : public ::testing::TestWithParam<SanitiseCase> {};

TEST_P(MalaySanitiser, StoresTheOptionsSymbol) {
    // An empty object selects the built-in options of the given language, which is why the labels
    // in the cases are Malay.
    const Json settings = normalizeTransitSubtopicStarChoiceSettings(Json::object(), TransitTableLanguage::bahasaMelayu);
    EXPECT_EQ(sanitizeTransitImportChoiceValue(GetParam().raw, settings), GetParam().stored);
    EXPECT_EQ(isTransitEditTableInvalidRawValue(GetParam().raw, settings), GetParam().invalid);
}

const SanitiseCase sanitiseCases[] = {
    {"LabelBecomesSymbol", QStringLiteral("Menguasai"), QStringLiteral("/"), false},
    {"BlankOptionsLabelIsValid", QStringLiteral("Belum Menguasai"), QString(), false},
    {"SymbolWithSpaces", QStringLiteral(" TH "), QStringLiteral("TH"), false},
    {"LookupIsCaseSensitive", QStringLiteral("th"), QString(), true},
    {"SpreadsheetErrorBecomesBlank", QStringLiteral("#DIV/0!"), QString(), true},
    {"NoMatch", QStringLiteral("Cemerlang"), QString(), true},
    {"BlankIsNeverInvalid", QStringLiteral("   "), QString(), false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MalaySanitiser, ::testing::ValuesIn(sanitiseCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace transit_paste_grid_test
}  // namespace sk

/*
 * Feeds spreadsheet exports to the sheet reader and checks what comes back. Most tests hand raw
 * bytes to ParseSheet, which answers std::nullopt and fills the TSheet, or answers a message for
 * the user; the decoding step and the loading from a path are also called directly. A filled sheet
 * carries the encoding, separator and decimal sign it was read with, the column keys, and rows
 * that remember their line in the text, counted from 1 with the header included. No state passes
 * between the tests.
 */
#include "batch/sheet_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/cp1250.h"

namespace tramvel {
namespace {

using Cells = std::vector<std::string>;

// The same two corbels as three spreadsheet programs save them.
TEST(SheetReader, ReadsTheEncodingsAndSeparatorsThatSpreadsheetsWrite) {
    // Two cases are built from this one UTF-8 text, converted or with the mark put in front. Its
    // characters must all exist in code page 1250, because the conversion result is dereferenced
    // without a check.
    const std::string semicolons = "Naziv;FEd;gc\r\nKonzola Š1;400;1,5\r\nK2;350,5;1,35\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        TSheetEncoding encoding;
        char separator;
        char decimal;
        Cells second;
    } cases[] = {
        {"code page 1250, semicolons",
         *Utf8ToCp1250(semicolons),
         TSheetEncoding::Cp1250,
         ';',
         ',',
         {"K2", "350,5", "1,35"}},
        {"UTF-8 with the mark, semicolons",
         "\xEF\xBB\xBF" + semicolons,
         TSheetEncoding::Utf8Bom,
         ';',
         ',',
         {"K2", "350,5", "1,35"}},
        {"UTF-8, commas and points",
         "Naziv,FEd,gc\nKonzola Š1,400,1.5\nK2,350.5,1.35\n",
         TSheetEncoding::Utf8,
         ',',
         '.',
         {"K2", "350.5", "1.35"}},
        {"tabs, points, no line end at the end",
         "naziv\tfed\tGC\nKonzola Š1\t400\t1.5\nK2\t350.5\t1.35",
         TSheetEncoding::Utf8,
         '\t',
         '.',
         {"K2", "350.5", "1.35"}},
    };
    for (const Case& c : cases) {
        TSheet sheet;
        ASSERT_EQ(ParseSheet(c.bytes, sheet), std::nullopt) << c.name;
        EXPECT_EQ(sheet.Encoding, c.encoding) << c.name;
        EXPECT_EQ(sheet.Separator, c.separator) << c.name;
        EXPECT_EQ(sheet.Decimal, c.decimal) << c.name;
        // The tab case spells its header naziv, fed, GC, so this also shows that keys come back in
        // the program's own spelling, not the sheet's.
        EXPECT_EQ(sheet.Keys, Cells({"Naziv", "FEd", "gc"})) << c.name;
        // The last case has no line end after K2, and that row must still be counted.
        ASSERT_EQ(sheet.Rows.size(), 2u) << c.name;
        EXPECT_EQ(sheet.Rows[0].Cells[0], "Konzola Š1") << c.name;
        EXPECT_EQ(sheet.Rows[1].Cells, c.second) << c.name;
        EXPECT_EQ(sheet.Rows[1].Line, 3u) << c.name;
    }
}

TEST(SheetReader, QuotedFieldsHoldSeparatorsQuotesAndLineBreaks) {
    const std::string text = "\"Naziv\";FEd;HMin\r\n"
                             "\"K;1 \"\"lijevi\"\"\";400;1\r\n"
                             "\"dva\r\nretka\";\"3,5\";0\r\n"
                             "K\"3;\"\";1\r\n";
    TSheet sheet;
    ASSERT_EQ(ParseSheet(text, sheet), std::nullopt);
    EXPECT_EQ(sheet.Separator, ';');
    ASSERT_EQ(sheet.Rows.size(), 3u);
    // The outer quotes go, the semicolon stays as text and each doubled quote becomes one. Of the
    // three quotes at the end of the field, the first two give the quote after lijevi and the
    // third closes the field.
    EXPECT_EQ(sheet.Rows[0].Cells, Cells({"K;1 \"lijevi\"", "400", "1"}));
    EXPECT_EQ(sheet.Rows[1].Cells, Cells({"dva\r\nretka", "3,5", "0"}));
    // A quote inside an unquoted field is a character like any other; "" is an empty field.
    EXPECT_EQ(sheet.Rows[2].Cells, Cells({"K\"3", "", "1"}));
    EXPECT_EQ(sheet.Rows[2].Line, 5u); // the line break inside the second row counts
}

TEST(SheetReader, KeysInAnyCaseAndBlankRowsAndColumnsAtTheEdges) {
    const std::string text =
        "\r\n BRKOM ;hEd;beton;hmin;hdolje;cvorustupu;;\r\n2;50;3;0;500;1;;\r\n;;;;;;;\r\n\r\n";
    TSheet sheet;
    ASSERT_EQ(ParseSheet(text, sheet), std::nullopt);
    // The spaces around BRKOM are trimmed, and the two separators at the end of the header give
    // two empty keys, eight in all.
    EXPECT_EQ(sheet.Keys, Cells({"BrKom", "HEd", "Beton", "HMin", "HDolje", "CvorUStupu", "", ""}));
    // The row of seven separators has eight empty cells and counts as blank, just like the empty
    // line after it.
    ASSERT_EQ(sheet.Rows.size(), 1u);
    EXPECT_EQ(sheet.Rows[0].Line, 3u);
}

// A spreadsheet that ends rows with a separator: the empty cell beyond the header is no cell, and a
// row may stop before empty header cells at the end.
TEST(SheetReader, TrailingSeparatorsAddNoCells) {
    const struct {
        const char* name;
        std::string bytes;
        std::size_t cells;
    } cases[] = {
        {"a row ends in a separator", "Naziv;FEd\r\nA;400;\r\nB;410\r\n", 2},
        {"a row ends in two", "Naziv;FEd\r\nA;400;;\r\nB;410\r\n", 2},
        {"the header ends in one", "Naziv;FEd;\r\nA;400\r\nB;410;\r\n", 3},
    };
    for (const auto& c : cases) {
        TSheet sheet;
        ASSERT_EQ(ParseSheet(c.bytes, sheet), std::nullopt) << c.name;
        ASSERT_EQ(sheet.Rows.size(), 2u) << c.name;
        // With two columns, the empty cells after 400 are dropped. In the third case the header's
        // last separator makes a third column, so A;400 is filled up to three cells.
        for (const TSheetRow& row : sheet.Rows) EXPECT_EQ(row.Cells.size(), c.cells) << c.name;
        EXPECT_EQ(sheet.Rows[0].Cells[1], "400") << c.name;
    }
    // A cell with text beyond the header still counts, and the row is refused for it later.
    TSheet sheet;
    ASSERT_EQ(ParseSheet("Naziv;FEd\r\nA;400;x\r\n", sheet), std::nullopt);
    EXPECT_EQ(sheet.Rows[0].Cells.size(), 3u);
}

TEST(SheetReader, SheetsThatCannotBeRead) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"no bytes", "", "Tablica je prazna"},
        {"only the mark and blank lines", "\xEF\xBB\xBF\r\n\r\n", "Tablica je prazna"},
        {"only the header", "Naziv;FEd\r\n", "Tablica nema nijednog retka s konzolom"},
        {"unknown column", "Naziv;FEd;Visina\r\nK1;400;5\r\n", "Nepoznat stupac tablice: \"Visina\""},
        {"unknown column with a control character", "Naziv;F\x1b[2JEd\r\nK1;400\r\n",
         "Nepoznat stupac tablice: \"F\x1b[2JEd\""}, // escaped where shown
        {"column twice", "Naziv;fed;FEd\r\nK1;400;5\r\n", "Stupac \"FEd\" se u tablici pojavljuje dvaput"},
        {"values under no name", "Naziv;;FEd\r\nK1;7;400\r\n", "Stupac 2 tablice nema naziv"},
        {"quote not closed", "Naziv;FEd\r\nK1;400\r\n\"K2;400\r\nK3;400\r\n",
         "Tablica se ne može pročitati: navodnik otvoren u retku 3 nije zatvoren"},
        {"UTF-16", std::string("\xFF\xFEN\0a\0", 6),
         "Tablica je zapisana u UTF-16; spremite je kao CSV u UTF-8 ili u kodnoj stranici 1250"},
    };
    for (const Case& c : cases) {
        TSheet sheet;
        // A marker that no successful read here would leave: if the reader stored a separator
        // before finding the error, the check below would see the marker gone.
        sheet.Separator = '#';
        EXPECT_EQ(ParseSheet(c.bytes, sheet), std::optional<std::string>(c.message)) << c.name;
        EXPECT_EQ(sheet.Separator, '#') << c.name << ": the sheet changed";
    }
}

TEST(SheetReader, BytesThatAreNotUtf8AreCodePage1250) {
    TSheetEncoding encoding{};
    // A lone 8A is not valid UTF-8, so the text is taken as code page 1250, where 8A is Š. The
    // mark is still dropped instead of being decoded as three letters.
    EXPECT_EQ(DecodeSheetText("\xEF\xBB\xBF\x8A", encoding), "Š"); // a mark before broken UTF-8
    EXPECT_EQ(encoding, TSheetEncoding::Cp1250);
    // These two bytes would also decode in code page 1250, as Ĺ and a no-break space; valid UTF-8
    // wins.
    EXPECT_EQ(DecodeSheetText("\xC5\xA0", encoding), "Š");
    EXPECT_EQ(encoding, TSheetEncoding::Utf8);
}

// Sheets of random bytes drawn from the characters that matter to the reader: each one is read
// or refused with a message, and a read sheet is whole.
TEST(SheetReader, RandomBytesAreReadOrRefusedNeverMisread) {
    // The length 26 leaves out the literal's own terminator; the zero byte is then added on
    // purpose as the 27th character.
    const std::string alphabet =
        std::string(";,\"\r\n\t a1,.FEdNaziv\x8A\xC5\xA0\xEF\xBB\xBF\xFF", 26) + '\0';
    // The fixed seed and plain remainders, without a library distribution, give the same sheets on
    // every run, so the index printed with a failure is enough to find its bytes again.
    std::mt19937 random(20261216);
    for (int i = 0; i < 3000; ++i) {
        // Odd rounds start with a valid header so that the random bytes reach the row parsing;
        // even rounds are random from the first byte.
        std::string bytes = i % 2 ? "Naziv;FEd\r\n" : "";
        const std::size_t length = random() % 80;
        for (std::size_t j = 0; j < length; ++j) bytes += alphabet[random() % alphabet.size()];
        TSheet sheet;
        // A returned message means the sheet was refused, which is a valid outcome here.
        if (ParseSheet(bytes, sheet)) continue;
        EXPECT_FALSE(sheet.Keys.empty()) << i;
        EXPECT_FALSE(sheet.Rows.empty()) << i;
        for (const TSheetRow& row : sheet.Rows) EXPECT_GE(row.Line, 2u) << i;
    }
}

TEST(SheetReader, MissingFileIsNamed) {
    TSheet sheet;
    EXPECT_EQ(LoadSheet("/nonexistent-tramvel/k.csv", sheet),
              std::optional<std::string>("Datoteka ne postoji: /nonexistent-tramvel/k.csv"));
}

} // namespace
} // namespace tramvel

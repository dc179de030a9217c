/*
 * Checks the .xlsx reader on a hand-built foreign package and on changed copies of it. Most tests
 * copy the package, rewrite named parts in place, write it to a temporary folder and read it back.
 * The refusal tables build each file with a DamagedFile's maker and expect a WorkbookError that
 * names both the path and the reason. The whole-workbook reader and the row stream (ReadSheetRows,
 * ReadSheetRowsWhere) are checked to agree cell by cell and to refuse the same damage. A seeded
 * loop of random mutations demands a workbook or a WorkbookError for every altered file.
 */
#include "foreign_package.h"
#include "sheets/address.h"
#include "sheets/date_serial.h"
#include "sheets/error.h"
#include "sheets/xlsx_reader.h"
#include "sheets/xlsx_stream.h"
#include "sheets/xlsx_writer.h"
#include "workbook_fixture.h"
#include "zip_parts.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>

namespace orvanel::sheets {
namespace {

using testing::Parts;
using testing::TempFolder;

// Binary mode, so the bytes reach the file unchanged, NULs and line ends included.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the whole file in binary; a file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Returns a reference into the package, so callers can rewrite a part in place. A name not in the
// package throws std::runtime_error, not WorkbookError, so an edit naming a stale part fails its
// test instead of passing as a refused file.
std::string& PartNamed(Parts& parts, const std::string& name) {
    for (auto& [partName, bytes] : parts) {
        if (partName == name) {
            return bytes;
        }
    }
    throw std::runtime_error("no part " + name);
}

TEST(XlsxReader, ReadsWhatOtherProgramsWrite) {
    TempFolder folder;
    testing::WriteParts(folder / "foreign.xlsx", testing::ForeignPackage());
    const auto book = ReadXlsx(folder / "foreign.xlsx");

    // The second sheet is a chart sheet: it is counted and named but holds no cells.
    ASSERT_EQ(book->SheetCount(), 3);
    EXPECT_EQ(book->Sheet(2).Name(), "Chart1");
    EXPECT_FALSE(book->Sheet(2).UsedRange().has_value());
    EXPECT_EQ(ValueText(book->Sheet("Second").Value("B2")), "7");
    EXPECT_FALSE(book->Sheet("Second").Page().printArea.has_value()); // "#REF!"

    const Worksheet& data = book->Sheet("Data");
    const Font bold{.name = "Calibri", .bold = true};
    EXPECT_EQ(data.Value("A1"), CellValue(RichText{{{"Bold", bold}, {" plain", std::nullopt}}}));
    EXPECT_EQ(data.Value("B1"), CellValue(std::string("inline")));
    EXPECT_EQ(data.Value("C1"), CellValue(Formula{"=1/0", std::string("#DIV/0!")}));
    EXPECT_EQ(data.Value("A2"), CellValue(1.5));
    EXPECT_EQ(data.Value("B2"), CellValue(true));
    // C2 holds a time of 06:00, a quarter of a day, hence the date number plus 0.25.
    EXPECT_EQ(data.Value("C2"), CellValue(DateSerial(std::chrono::year{2010} / 1 / 15) + 0.25));
    EXPECT_EQ(data.Value("D2"), CellValue(-2000.0));
    EXPECT_EQ(data.Value("A3"), CellValue(Formula{"=B3*2", 4.0}));
    EXPECT_EQ(data.Value("A4"), CellValue(6.0)); // a formula sharing A3's text
    EXPECT_EQ(data.Value("D4"), CellValue(std::string("Kana")));
    EXPECT_EQ(data.Value("A5"), CellValue(Formula{"=\"a\"&\"b\"", std::string("ab")}));
    EXPECT_EQ(data.Value("D5"), CellValue(std::string("line\r\nbreak")));
    EXPECT_EQ(data.Value("A7"), CellValue(std::string("Name")));

    const CellFormat& a1 = data.Format(1, 1);
    EXPECT_EQ(
        a1.font,
        (Font{.name = "Arial", .size = 10, .bold = true, .color = Color::Rgb(0x44, 0x72, 0xC4)}));
    EXPECT_EQ(a1.fill, Color::Rgb(0x84, 0x3C, 0x0B)); // the second accent, darkened by half
    EXPECT_EQ(a1.borders.left, (BorderLine{LineStyle::Continuous, LineWeight::Thin}));
    EXPECT_EQ(a1.borders.right,
              (BorderLine{LineStyle::Continuous, LineWeight::Medium, Color::Rgb(0, 255, 0)}));
    EXPECT_EQ(a1.borders.top, (BorderLine{LineStyle::Double, LineWeight::Thin}));
    EXPECT_EQ(a1.borders.bottom, (BorderLine{LineStyle::DashDot, LineWeight::Medium}));
    EXPECT_EQ(a1.numberFormat, "dd-mm-yyyy"); // written as "dd\\-mm\\-yyyy"
    EXPECT_EQ(a1.alignment,
              (Alignment{.horizontal = HAlign::Center, .vertical = VAlign::Top, .wrap = true}));
    const CellFormat plain;
    EXPECT_EQ(data.Format(2, 4), plain); // a style the part does not hold
    EXPECT_EQ(data.Format(3, 2).alignment, (Alignment{.vertical = VAlign::Justify}));
    EXPECT_EQ(data.Format(5, 2).numberFormat, "dd-mm-yyyy");
    const CellFormat& c5 = data.Format(5, 3);
    EXPECT_EQ(c5.numberFormat, "#,##0.00");
    EXPECT_EQ(c5.font, (Font{.name = "Times New Roman",
                             .size = 9,
                             .italic = true,
                             .underline = Underline::Double,
                             .color = Color::Rgb(255, 0, 0)}));
    EXPECT_EQ(c5.fill, Color::Rgb(255, 255, 0));
    EXPECT_EQ(data.Format(5, 4).numberFormat, "@");
    EXPECT_EQ(data.Format(5, 4).alignment, (Alignment{.horizontal = HAlign::Left,
                                                      .shrinkToFit = true,
                                                      .indent = 1,
                                                      .rotation = -45,
                                                      .readingOrder = ReadingOrder::RightToLeft}));

    EXPECT_EQ(data.Merges(), std::vector<RangeRef>{ParseRange("A7:B8")});
    EXPECT_DOUBLE_EQ(data.ColumnWidth(1), 20);
    EXPECT_DOUBLE_EQ(data.ColumnWidth(3), 5);
    EXPECT_DOUBLE_EQ(data.ColumnWidth(4), 10.71); // from the base width of 10 digits
    EXPECT_DOUBLE_EQ(data.ColumnWidth(6), 8.43);
    EXPECT_DOUBLE_EQ(data.DefaultColumnWidth(), 8.43);
    EXPECT_DOUBLE_EQ(data.DefaultRowHeight(), 16);
    // Only rows with their own height are listed; row 4's height of 0 is kept as a set height.
    EXPECT_EQ(data.RowHeights(), (std::map<int, double>{{1, 30}, {4, 0}}));
    EXPECT_EQ(data.RowBreaks(), std::set<int>{5});
    EXPECT_EQ(data.ColumnBreaks(), std::set<int>{3});

    PageSetup page;
    page.paper = Paper::Legal;
    page.orientation = Orientation::Landscape;
    page.margins = {
        .left = 0.25, .right = 0.25, .top = 1, .bottom = 1, .header = 0.5, .footer = 0.5};
    page.scale = 90;
    page.fitToPages = FitToPages{1, 0};
    page.printArea = ParseRange("A1:C5");
    page.titleRows = TitleRows{1, 2};
    page.order = PageOrder::OverThenDown;
    page.centerHorizontally = true;
    EXPECT_TRUE(data.Page() == page);
}

// A package of the foreign workbook changed by `change`.
Parts Changed(const std::function<void(Parts&)>& change) {
    // The package is copied fresh on each call, so no case sees another case's edits.
    Parts parts = testing::ForeignPackage();
    change(parts);
    return parts;
}

// Returns an empty string for times of zero or less.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// Wraps `inside` in a worksheet root with the main spreadsheet namespace, so that only what
// `inside` holds can make the part odd.
std::string SheetWith(const std::string& inside) {
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
           inside + "</worksheet>";
}

// A file the reader must refuse, and part of the reason its message gives.
struct DamagedFile {
    std::string name;
    // Writes the file, or leaves it missing or as a folder, at the path it is given.
    std::function<void(const std::filesystem::path&)> make;
    // Must appear somewhere in the error message.
    std::string reason;
};

// The part of the sheet named "Second", which the refusal cases replace or remove.
const std::string kSecondSheet = "book/sheets/second.xml";

// The lambda captures `change` by value because it runs after WithParts has returned. `compress`
// is passed on to WriteParts.
std::function<void(const std::filesystem::path&)> WithParts(std::function<void(Parts&)> change,
                                                            bool compress = true) {
    return [=](const std::filesystem::path& file) {
        testing::WriteParts(file, Changed(change), compress);
    };
}

std::function<void(const std::filesystem::path&)> WithSecondSheet(const std::string& inside) {
    return WithParts([=](Parts& p) { PartNamed(p, kSecondSheet) = SheetWith(inside); });
}

// Every file is refused with a WorkbookError that names the file and gives the reason.
void ExpectRefusedNamingTheFile(const std::vector<DamagedFile>& files) {
    // Each maker runs outside the try, so an exception it throws ends the test; only ReadXlsx is
    // expected to throw. A read that succeeds counts as a failure, and the message must hold both
    // the file's full path and the case's reason.
    TempFolder folder;
    for (const DamagedFile& c : files) {
        SCOPED_TRACE(c.name);
        const auto file = folder / (c.name + ".xlsx");
        c.make(file);
        try {
            ReadXlsx(file);
            ADD_FAILURE() << "read " << c.name;
        } catch (const WorkbookError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

TEST(XlsxReader, DamagedAndHostileFilesGiveAnErrorNamingTheFile) {
    ExpectRefusedNamingTheFile({
        {"missing", [](const std::filesystem::path&) {}, "no such file"},
        {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
         "not a file"},
        {"empty", [](const std::filesystem::path& f) { WriteBytes(f, ""); }, "not an .xlsx"},
        {"text", [](const std::filesystem::path& f) { WriteBytes(f, "Name,Pay\nRavi,7163\n"); },
         "not an .xlsx"},
        {"truncated",
         [&](const std::filesystem::path& f) {
             testing::WriteParts(f, testing::ForeignPackage());
             const std::string bytes = ReadBytes(f);
             WriteBytes(f, bytes.substr(0, bytes.size() / 2));
         },
         "not an .xlsx"},
        {"huge declared size",
         [&](const std::filesystem::path& f) {
             testing::WriteParts(f, testing::ForeignPackage());
             std::string bytes = ReadBytes(f);
             for (auto at = bytes.find("PK\x01\x02"); at != std::string::npos;
                  at = bytes.find("PK\x01\x02", at + 4)) {
                 // Each central directory record starts with "PK\x01\x02" and holds the entry's
                 // uncompressed size, little-endian, 24 bytes in. These four bytes set it to
                 // 0x7FFFFFF0, just under 2 GiB, while the data stay small. The search goes on
                 // from at + 4, past the signature just found.
                 bytes.replace(at + 24, 4, "\xf0\xff\xff\x7f"); // uncompressed size
             }
             WriteBytes(f, bytes);
         },
         "too large"},
        {"unpacks too much",
         WithSecondSheet("<sheetData>" + std::string(40u << 20, ' ') + "</sheetData>"),
         "too large"},
        {"unpacks too much in all", WithParts([](Parts& p) {
             // Five pad sheets of 30 MiB each, 150 MiB in all, are added. Each is smaller than the
             // single 40 MiB sheet of the case above. They are registered in the workbook and its
             // relationships, so the reader opens them.
             for (int i = 0; i < 5; ++i) {
                 p.emplace_back("book/sheets/pad" + std::to_string(i) + ".xml",
                                SheetWith(std::string(30u << 20, ' ')));
             }
             std::string& book = PartNamed(p, "book/main.xml");
             std::string& rels = PartNamed(p, "book/_rels/main.xml.rels");
             for (int i = 0; i < 5; ++i) {
                 const std::string id = "rIdP" + std::to_string(i);
                 book.insert(book.find("</sheets>"), "<sheet name=\"P" + std::to_string(i) +
                                                         "\" sheetId=\"9\" r:id=\"" + id + "\"/>");
                 rels.insert(rels.find("</Relationships>"),
                             "<Relationship Id=\"" + id +
                                 "\" Type=\"x/worksheet\" Target=\"sheets/pad" + std::to_string(i) +
                                 ".xml\"/>");
             }
         }),
         "too large"},
    });
}

TEST(XlsxReader, AWorkbookWithWrongOrHostilePartsGivesAnErrorNamingTheFile) {
    ExpectRefusedNamingTheFile({
        {"no workbook part", WithParts([](Parts& p) { PartNamed(p, "_rels/.rels") = "<x/>"; }),
         "no workbook part"},
        {"workbook not XML",
         WithParts([](Parts& p) { PartNamed(p, "book/main.xml") = "<workbook"; }), "book/main.xml"},
        {"sheet part missing", WithParts([&](Parts& p) {
             std::erase_if(p, [&](auto& part) { return part.first == kSecondSheet; });
         }),
         "Second"},
        {"relationship leaves the package", WithParts([](Parts& p) {
             std::string& rels = PartNamed(p, "book/_rels/main.xml.rels");
             // The 21 characters of "/book/sheets/data.xml" become a path that climbs out of the
             // package. The message names Data, the sheet whose part it was.
             rels.replace(rels.find("/book/sheets/data.xml"), 21, "../../../etc/passwd");
         }),
         "Data"},
        {"duplicate sheet names", WithParts([](Parts& p) {
             std::string& book = PartNamed(p, "book/main.xml");
             // The 8 characters "\"Second\"", quotes included, become "\"Data\"", so two sheets
             // share one name.
             book.replace(book.find("\"Second\""), 8, "\"Data\"");
         }),
         "Data"},
        {"row beyond the sheet", WithSecondSheet(R"(<sheetData><row r="1048577"/></sheetData>)"),
         "1048577"},
        {"column beyond the sheet",
         WithSecondSheet(R"(<sheetData><row r="1"><c r="XFE1"><v>1</v></c></row></sheetData>)"),
         "XFE1"},
        {"far cells over the budget",
         WithSecondSheet("<sheetData>" + Repeat(R"(<row><c r="XFD1"><v>1</v></c></row>)", 1) +
                         [] {
                             // After a first row without r come rows 1 to 200, each with one cell
                             // in the last column, XFD: 201 cells in all, refused as too many.
                             std::string rows;
                             for (int r = 1; r <= 200; ++r) {
                                 rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" +
                                         std::to_string(r) + "\"><v>1</v></c></row>";
                             }
                             return rows;
                         }() +
                         "</sheetData>"),
         "too many cells"},
        {"one text in too many cells", WithParts([&](Parts& p) {
             // One shared text of 1 MiB, used by 100 cells of the second sheet, would make 100 MiB
             // of cell text from a small package. The Data sheet is emptied, so only these cells
             // refer to it.
             PartNamed(p, "book/words.xml") =
                 "<sst><si><t>" + std::string(1 << 20, 'x') + "</t></si></sst>";
             PartNamed(p, "book/sheets/data.xml") = SheetWith("");
             PartNamed(p, kSecondSheet) =
                 SheetWith("<sheetData>" + Repeat(R"(<row><c t="s"><v>0</v></c></row>)", 100) +
                           "</sheetData>");
         }),
         "too much text"},
        {"too many merges",
         WithSecondSheet("<mergeCells>" + Repeat(R"(<mergeCell ref="A1:B2"/>)", 20000) +
                         "</mergeCells>"),
         "merged"},
        {"bad merge", WithSecondSheet(R"(<mergeCells><mergeCell ref="A1:"/></mergeCells>)"),
         "\"A1:\""},
        {"missing shared text",
         WithSecondSheet(
             R"(<sheetData><row r="1"><c r="A1" t="s"><v>99</v></c></row></sheetData>)"),
         "A1 refers to a missing text"},
        {"not a number",
         WithSecondSheet(R"(<sheetData><row r="1"><c r="B1"><v>1e999</v></c></row></sheetData>)"),
         "B1 holds no number"},
    });
}

TEST(XlsxReader, OddButHarmlessStructureIsRead) {
    TempFolder folder;
    const std::string second = "book/sheets/second.xml";
    // Elements nested 100000 deep sit both inside sheetData and after it. The reader must get past
    // them and still read all three sheets.
    const std::string deep = Repeat("<a>", 100000) + Repeat("</a>", 100000);
    const std::pair<std::string, std::function<void(Parts&)>> cases[] = {
        {"deep nesting",
         [&](Parts& p) {
             PartNamed(p, second) = SheetWith("<sheetData>" + deep + "</sheetData>" + deep);
         }},
        {"a sheet that is the workbook part",
         [](Parts& p) {
             std::string& rels = PartNamed(p, "book/_rels/main.xml.rels");
             // The 29 characters of "./sheets/../sheets/second.xml" become "main.xml", so the
             // sheet Second points at the workbook part itself.
             rels.replace(rels.find("./sheets/../sheets/second.xml"), 29, "main.xml");
         }},
        {"no styles, no texts, no theme",
         [](Parts& p) {
             // Removes book/look.xml and the theme part and empties Data; the workbook must still
             // open with all three sheets.
             std::erase_if(p, [](auto& part) {
                 return part.first == "book/look.xml" || part.first == "book/theme/theme1.xml";
             });
             PartNamed(p, "book/sheets/data.xml") = SheetWith("");
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        testing::WriteParts(folder / "odd.xlsx", Changed(change));
        EXPECT_EQ(ReadXlsx(folder / "odd.xlsx")->SheetCount(), 3);
    }
}

// A formula some writers save with an empty value (<v></v>) is a formula whose value is not
// worked out, as one saved without a value: the whole workbook and the row stream read it so.
TEST(XlsxReader, AFormulaSavedWithAnEmptyValueHasNoValue) {
    TempFolder folder;
    testing::WriteParts(folder / "formula.xlsx", Changed([](Parts& p) {
                            // V2 is column 22, and AH and AI are columns 34 and 35. The plain AH
                            // formula with an empty <v> has no value, while AI, typed t="str",
                            // gives empty text.
                            PartNamed(p, "book/sheets/second.xml") = SheetWith(
                                R"(<sheetData><row r="2"><c r="V2"><v>3</v></c>)"
                                R"(<c r="AH2"><f>V2*2</f><v></v></c>)"
                                R"(<c r="AI2" t="str"><f>""</f><v></v></c></row></sheetData>)");
                        }));
    const Formula noValue{"=V2*2", {}};
    const Formula emptyText{"=\"\"", std::string()};
    const auto book = ReadXlsx(folder / "formula.xlsx");
    EXPECT_EQ(book->Sheet("Second").Value(2, 34), CellValue(noValue));
    EXPECT_EQ(book->Sheet("Second").Value(2, 35), CellValue(emptyText));
    std::vector<std::pair<int, CellValue>> cells;
    // Keeps the cells of the last row passed to it; the sheet has only row 2.
    ReadSheetRows(folder / "formula.xlsx", {"Second"}, [&](const SheetRow& row) {
        cells = row.cells;
        return true;
    });
    EXPECT_EQ(cells,
              (std::vector<std::pair<int, CellValue>>{{22, 3.0}, {34, noValue}, {35, emptyText}}));
}

// Every kind of cell reads the same through the whole workbook and through the row stream:
// a date written as a date ("2010-01-15", with or without a time) is its date number, as a
// spreadsheet shows it, and a date cell holding other text keeps the text. Damage is refused
// by both.
TEST(XlsxReader, TheWorkbookAndTheRowStreamReadACellAlike) {
    TempFolder folder;
    // The date number used by the t="d" cases; a time of 06:00 adds 0.25.
    const double jan15 = DateSerial(std::chrono::year{2010} / 1 / 15);
    struct Case {
        std::string xml; // the cell, without its address
        CellValue value;
    };
    // A t="d" cell whose text is no real date, or no date at all, keeps its text. A styled cell
    // with no value is an empty value.
    const std::vector<Case> cases = {
        {"<v>1.5</v>", 1.5},
        {R"(t="n"><v>-2e3</v>)", -2000.0},
        {R"(t="b"><v>1</v>)", true},
        {R"(t="b"><v>false</v>)", false},
        {R"(t="str"><v>a_x000D_b</v>)", std::string("a\rb")},
        {R"(t="e"><v>#DIV/0!</v>)", std::string("#DIV/0!")},
        {R"(t="d"><v>2010-01-15</v>)", jan15},
        {R"(t="d"><v>2010-01-15T06:00:00</v>)", jan15 + 0.25},
        {R"(t="d"><v>2010-02-30</v>)", std::string("2010-02-30")},
        {R"(t="d"><v>soon</v>)", std::string("soon")},
        {R"(t="s"><v>2</v>)", std::string("Kana")},
        {R"(t="s"><v>3</v>)", std::string("line\r\nbreak")},
        {R"(t="inlineStr"><is><t xml:space="preserve"> x </t></is>)", std::string(" x ")},
        {"<f>B1*2</f><v>4</v>", Formula{"=B1*2", 4.0}},
        {"<f>B1*2</f><v></v>", Formula{"=B1*2", {}}},
        {R"(t="str"><f>"a"</f><v>a</v>)", Formula{"=\"a\"", std::string("a")}},
        {R"(s="1"/>)", CellValue()},
    };
    std::string row = R"(<sheetData><row r="1">)";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string& xml = cases[i].xml;
        // Each case becomes one cell in row 1, at column i + 1. Content that starts with "<" is
        // the element's body, content that ends in "/>" is the attributes of an empty element, and
        // anything else is attributes followed by a body. The third case, `t="b"><v>1</v>`,
        // becomes <c r="C1" t="b"><v>1</v></c>.
        row += R"(<c r=")" + CellName(1, static_cast<int>(i) + 1) + "\"" +
               (xml.starts_with("<")  ? ">" + xml + "</c>"
                : xml.ends_with("/>") ? " " + xml
                                      : " " + xml + "</c>");
    }
    testing::WriteParts(folder / "cells.xlsx", Changed([&](Parts& p) {
                            PartNamed(p, "book/sheets/second.xml") =
                                SheetWith(row + "</row></sheetData>");
                        }));
    const auto book = ReadXlsx(folder / "cells.xlsx");
    std::map<int, CellValue> streamed;
    ReadSheetRows(folder / "cells.xlsx", {"Second"}, [&](const SheetRow& read) {
        streamed.insert(read.cells.begin(), read.cells.end());
        return true;
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].xml);
        const int col = static_cast<int>(i) + 1;
        EXPECT_EQ(book->Sheet("Second").Value(1, col), cases[i].value);
        // A cell the stream does not give is compared as an empty value, so the styled cell with
        // no value may be left out.
        EXPECT_EQ(streamed.contains(col) ? streamed[col] : CellValue(), cases[i].value);
        // A row read by its key sees the key's cell as the whole row does.
        std::optional<CellValue> key;
        int passed = 0;
        // The key is column col of the sheet's only row. The predicate records what it sees and
        // accepts it, so exactly one row must be passed on, and the key must equal what the
        // whole-row reads hold.
        ReadSheetRowsWhere(folder / "cells.xlsx", {"Second"},
                           {col,
                            [&](const CellValue& value) {
                                key = value;
                                return true;
                            }},
                           [&](const SheetRow&) {
                               ++passed;
                               return true;
                           });
        EXPECT_EQ(key, cases[i].value);
        EXPECT_EQ(passed, 1);
    }

    // The three damaged cells are text where a number belongs, and the shared-text indexes 9 and
    // -1, neither of which can be found. Each of the three readers must refuse all of them. The
    // last predicate accepts nothing, so the failure must come even when no row would be passed
    // on.
    for (const std::string damaged :
         {R"(<c r="A1"><v>x1</v></c>)", R"(<c r="A1" t="s"><v>9</v></c>)",
          R"(<c r="A1" t="s"><v>-1</v></c>)"}) {
        SCOPED_TRACE(damaged);
        testing::WriteParts(folder / "damaged.xlsx", Changed([&](Parts& p) {
                                PartNamed(p, "book/sheets/second.xml") = SheetWith(
                                    R"(<sheetData><row r="1">)" + damaged + "</row></sheetData>");
                            }));
        EXPECT_THROW(ReadXlsx(folder / "damaged.xlsx"), WorkbookError);
        EXPECT_THROW(ReadSheetRows(folder / "damaged.xlsx", {"Second"},
                                   [](const SheetRow&) { return true; }),
                     WorkbookError);
        EXPECT_THROW(ReadSheetRowsWhere(folder / "damaged.xlsx", {"Second"},
                                        {1,
                                         [](const CellValue&) {
                                             return false;
                                         }},
                                        [](const SheetRow&) { return true; }),
                     WorkbookError);
    }
}

// Seeds of our own making, changed at random with a fixed seed: bytes of the archive, and
// elements, attributes, numbers and bytes of the XML inside it (mostly kept well-formed, so
// that the reading goes deep). Every outcome must be a workbook or a WorkbookError; the
// sanitizers catch the rest.
TEST(XlsxReader, MutatedFilesGiveAWorkbookOrAnError) {
    TempFolder folder;
    Workbook rich;
    testing::FillRichWorkbook(rich);
    WriteXlsx(rich, folder / "rich.xlsx");
    // Two seeds: the parts of our own rich workbook, and the foreign package.
    const std::vector<Parts> seeds = {testing::ReadParts(folder / "rich.xlsx"),
                                      testing::ForeignPackage()};
    const std::vector<std::string> elements = {
        "<row/>",
        R"(<row r="1048576" ht="-1"/>)",
        R"(<c r="XFD1048576"><v>1</v></c>)",
        R"(<c t="s"><v>99999</v></c>)",
        R"(<c t="inlineStr"><is><r><rPr><b/></rPr><t>x</t></r></is></c>)",
        R"(<mergeCell ref="A1:XFD1048576"/>)",
        R"(<brk id="0" man="1"/>)",
        R"(<col min="16384" max="1" width="-5"/>)",
        R"(<f t="shared" si="0"/>)",
        "<v>nan</v>",
        "<x:c/>",
        "<a><a><a/></a></a>",
        "<t>_xD800_ _x0000_ _x</t>",
        R"(<Relationship Id="rIdA" Type="x/worksheet" Target="/"/>)",
        R"(<sheet name="" r:id="rIdA"/>)",
        R"(<definedName name="_xlnm.Print_Titles" localSheetId="0">'a''!'!$1:$2,$A:$B</definedName>)",
        R"(<xf fontId="-1" fillId="99" numFmtId="4294967296"><alignment textRotation="-1" indent="99999"/></xf>)",
        R"(<color theme="99" tint="-7"/>)",
        R"(<color rgb="zz"/>)"};
    const std::vector<std::string> attributes = {R"( r="XFD1048576")", R"( r="A0")",
                                                 R"( s="4294967296")", R"( s="-1")",
                                                 R"( t="s")",          R"( t="b")",
                                                 R"( t="e")",          R"( t="d")",
                                                 R"( t="str")",        R"( t="inlineStr")",
                                                 R"( ht="1e308")",     R"( hidden="1")",
                                                 R"( width="nan")",    R"( min="0")",
                                                 R"( max="99999")",    R"( man="1")",
                                                 R"( id="1048576")",   R"( localSheetId="7")",
                                                 R"( fitToPage="1")",  R"( scale="-5")",
                                                 R"( Target="../x")",  R"( xml:space="preserve")"};
    const std::vector<std::string> numbers = {
        "0",     "-1", "1048576", "1048577", "16384", "16385", "4294967296", "99999999999999999999",
        "1e309", "-0", "0.5",     "nan"};
    // A fixed seed, so every run makes the same 2000 files and any failure repeats.
    std::mt19937 random(20240601);
    auto pick = [&](std::size_t count) {
        // Uniform over 0 to count - 1. Every call draws from the one generator, so the order of
        // calls fixes the whole sequence.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const auto file = folder / "mutated.xlsx";
    for (int round = 0; round < 2000; ++round) {
        Parts parts = seeds[pick(seeds.size())];
        // One round in five damages the archive itself: one in ten is cut at a random length, and
        // the others get 1 to 8 random bytes. The other four rounds edit the parts 1 to 3 times
        // and repack them, compressed on even rounds and stored on odd ones.
        if (round % 5 == 0) {
            testing::WriteParts(file, parts);
            std::string bytes = ReadBytes(file);
            if (round % 10 == 0) {
                bytes.resize(pick(bytes.size()));
            } else {
                for (int flips = 1 + static_cast<int>(pick(8)); flips > 0; --flips) {
                    bytes[pick(bytes.size())] = static_cast<char>(pick(256));
                }
            }
            WriteBytes(file, bytes);
        } else {
            for (int edits = 1 + static_cast<int>(pick(3)); edits > 0; --edits) {
                std::string& bytes = parts[pick(parts.size())].second;
                const std::size_t at = bytes.empty() ? 0 : pick(bytes.size());
                // These are the next tag, next blank and next digit at or after `at`. A missing
                // tag or blank becomes the end of the part, so an insertion there appends.
                const std::size_t tag = std::min(bytes.find('<', at), bytes.size());
                const std::size_t space = std::min(bytes.find(' ', at), bytes.size());
                const std::size_t digits = bytes.find_first_of("0123456789", at);
                switch (pick(6)) {
                case 0:
                    // Inserting just before a '<' puts the element between tags, which mostly
                    // keeps the part well-formed; an attribute goes in at the next blank.
                    bytes.insert(tag, elements[pick(elements.size())]);
                    break;
                case 1:
                    bytes.insert(space, attributes[pick(attributes.size())]);
                    break;
                case 2:
                    if (digits != std::string::npos) {
                        const auto end = bytes.find_first_not_of("0123456789", digits);
                        // When the digits run to the end, `end` is npos and replace clamps the
                        // count to the rest of the string.
                        bytes.replace(digits, end - digits, numbers[pick(numbers.size())]);
                    }
                    break;
                case 3:
                    // Erases up to 63 bytes; erase clamps a count that runs past the end.
                    bytes.erase(at, pick(64));
                    break;
                case 4:
                    // Duplicates up to 255 bytes starting at `at`, in place.
                    bytes.insert(at, bytes.substr(at, pick(256)));
                    break;
                default:
                    if (at < bytes.size()) {
                        bytes[at] = static_cast<char>(pick(256));
                    }
                }
            }
            testing::WriteParts(file, parts, round % 2 == 0);
        }
        try {
            // Only WorkbookError is caught; any other exception fails the test.
            ReadXlsx(file);
        } catch (const WorkbookError&) {
        }
    }
}

} // namespace
} // namespace orvanel::sheets

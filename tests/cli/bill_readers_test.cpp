// The bill as independent readers see it: the saved workbook opened by LibreOffice headless
// (totals and carried-forward rows that add up, the pages it prints) and by openpyxl (page
// breaks and page setup), the PDF read by pdftotext (the net amount in words, amounts that
// add up) and pdffonts. Each check skips when its reader is missing, and fails then under
// CI=true.

#include "tests/cli/bill_folder.h"
#include "tests/cli/cli_run.h"
#include "tests/documents/paper_texts.h"
#include "tests/sheets/external_tools.h"

#include "documents/bill_geometry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace orvanel::cli::testing {
namespace {

namespace fs = std::filesystem;
using documents::PageRows;
using documents::Schedule;
using nlohmann::json;
using sheets::testing::FindProgram;
using sheets::testing::ReadCsv;

// Bills of one full page, one line over a page, a page and three lines (as a DDO's staff
// often is), and the largest the window allows.
constexpr int kBills[] = {27, 28, 30, 150};

// Each schedule sheet of the bill: its schedule, whether it runs over the P.T. pages (else
// the bill's), the amount columns that run on from page to page, whether a page break closes
// its last page below the signatures, and its title rows.
struct ScheduleSheet {
    const char* name;
    Schedule schedule;
    bool ptPages;
    std::vector<int> columns;
    bool closed;
    const char* titleRows;
};

const std::vector<ScheduleSheet>& ScheduleSheets() {
    // Pay, IR, DA, HRA, CCA, gross, P.F., P.Tax, deductions, net, cash on the back page.
    static const std::vector<ScheduleSheet> sheets = {
        {"APTC Back Page",
         Schedule::Employees,
         false,
         {5, 6, 8, 9, 10, 11, 12, 17, 27, 28, 30},
         false,
         "$1:$3"},
        {"Annexure-I", Schedule::Annexure, false, {5}, true, "$1:$7"},
        {"Gpf", Schedule::Gpf, false, {5}, true, "$1:$6"},
        {"PT", Schedule::Pt, true, {5}, true, "$1:$6"}};
    return sheets;
}

struct PreparedRun {
    fs::path workbook;
    fs::path pdf;
    json summary;
};

class BillReaders : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        std::vector<std::pair<std::string, int>> cases;
        for (int n : kBills) {
            cases.emplace_back("DDO" + std::to_string(n), n);
        }
        FillBillDataFolder(folder_->Path(), cases);
        for (int n : kBills) {
            const fs::path out = *folder_ / ("out" + std::to_string(n));
            const fs::path billFile = *folder_ / ("bill" + std::to_string(n) + ".json");
            // The D.D.O.'s office and the bank as long as their boxes take: three lines each.
            std::ofstream(billFile) << json{
                {"txtddocode", "DDO" + std::to_string(n)},
                {"ticked", "all"},
                {"option", "bill010"},
                {"ddodesgn", "head master"},
                {"ddoOffice", documents::testing::kLongestOffice},
                {"Bankname", documents::testing::kLongestBank},
                {"billdate", "052010"}}.dump();
            const CliRun run = RunCli({"bill", billFile.string(), "--out", out.string(),
                                       "--data-dir", folder_->Path().string()});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            // One name per bill, so LibreOffice can convert them side by side.
            const fs::path workbook = *folder_ / ("bill" + std::to_string(n) + ".xlsx");
            fs::copy_file(out / "paybill.xlsx", workbook);
            runs_[n] = {workbook, out / "paybill.pdf", json::parse(run.out)};
        }
    }
    static void TearDownTestSuite() {
        delete folder_;
        runs_.clear();
    }

    // Every bill's workbook converted by LibreOffice into the folder `into`; skipped when
    // LibreOffice is missing.
    static void ConvertWorkbooks(const std::string& filter, const fs::path& into) {
        const auto office = sheets::testing::LibreOffice::In(folder_->Path());
        if (!office) {
            READER_MISSING() << "LibreOffice is not installed";
        }
        std::vector<fs::path> workbooks;
        for (int n : kBills) {
            workbooks.push_back(runs_[n].workbook);
        }
        ASSERT_TRUE(office->Convert(filter, workbooks, into));
    }

    static TempFolder* folder_;
    static std::map<int, PreparedRun> runs_;
};

TempFolder* BillReaders::folder_ = nullptr;
std::map<int, PreparedRun> BillReaders::runs_;

double Amount(const std::vector<std::vector<std::string>>& rows, int row, int col) {
    const auto r = static_cast<std::size_t>(row - 1);
    const auto c = static_cast<std::size_t>(col - 1);
    if (r >= rows.size() || c >= rows[r].size() || rows[r][c].empty()) {
        return 0;
    }
    return std::stod(rows[r][c]);
}

std::string Label(const std::vector<std::vector<std::string>>& rows, int row) {
    const auto r = static_cast<std::size_t>(row - 1);
    return r < rows.size() && !rows[r].empty() ? rows[r][0] : "";
}

// Every total row of the schedule equals the total carried into its page plus the sum of
// its lines, and every carried-forward row repeats the total above its page break.
void ExpectRunningTotals(const std::vector<std::vector<std::string>>& rows, Schedule schedule,
                         int pages, const std::vector<int>& columns, const std::string& what) {
    for (int page = 1; page <= pages; ++page) {
        const auto at = PageRows(schedule, page);
        const std::string label = Label(rows, at.total);
        EXPECT_TRUE(label == "TOTAL :" || label == "Total :") << what << " page " << page;
        for (int col : columns) {
            double sum = page == 1 ? 0 : Amount(rows, at.carriedForward, col);
            for (int line = at.firstLine; line <= at.lastLine; ++line) {
                sum += Amount(rows, line, col);
            }
            EXPECT_DOUBLE_EQ(Amount(rows, at.total, col), sum)
                << what << " page " << page << " column " << col;
            if (page > 1) {
                const int above = PageRows(schedule, page - 1).total;
                EXPECT_EQ(Label(rows, at.carriedForward).rfind("B.F Total", 0), 0u) << what;
                EXPECT_DOUBLE_EQ(Amount(rows, at.carriedForward, col), Amount(rows, above, col))
                    << what << " page " << page << " column " << col;
            }
        }
    }
}

// The text of one page of a PDF laid out as printed, line by line.
std::vector<std::string> PdfLines(const fs::path& pdftotext, const fs::path& pdf, int page,
                                  const fs::path& folder) {
    const fs::path out = folder / ("layout" + std::to_string(page) + ".txt");
    EXPECT_TRUE(sheets::testing::Run({pdftotext.string(), "-layout", "-f", std::to_string(page),
                                      "-l", std::to_string(page), pdf.string(), out.string()},
                                     folder / "pdftotext.log"));
    std::vector<std::string> lines;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The number of pages of a PDF as pdfinfo reads it; 0 when it cannot.
int PdfPages(const fs::path& pdf) {
    const auto pdfinfo = FindProgram("pdfinfo");
    const fs::path info = pdf.string() + ".info";
    if (!pdfinfo || !sheets::testing::Run({pdfinfo->string(), pdf.string()}, info)) {
        return 0;
    }
    std::ifstream in(info);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Pages:", 0) == 0) {
            return std::stoi(line.substr(6));
        }
    }
    return 0;
}

std::vector<double> Numbers(const std::string& line) {
    std::vector<double> numbers;
    static const std::regex number(R"((^|\s)(\d+(\.\d+)?)(?=\s|$))");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
         it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stod((*it)[2]));
    }
    return numbers;
}

TEST_F(BillReaders, LibreOfficeSeesTotalsThatAddUpAndCarryForward) {
    // Filter options: comma, double quotes, UTF-8, ... and -1: every sheet to a file of its own.
    const fs::path csv = *folder_ / "csv";
    ConvertWorkbooks(
        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1", csv);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    for (int n : kBills) {
        const int billPages = runs_[n].summary["BillPages"];
        const int ptPages = runs_[n].summary["PtPages"];
        const auto sheet = [&](const std::string& name) {
            return ReadCsv(csv / ("bill" + std::to_string(n) + "-" + name + ".csv"));
        };
        const std::string bill = std::to_string(n) + " employees: ";
        for (const ScheduleSheet& schedule : ScheduleSheets()) {
            ExpectRunningTotals(sheet(schedule.name), schedule.schedule,
                                schedule.ptPages ? ptPages : billPages, schedule.columns,
                                bill + schedule.name);
        }
        const auto back = sheet("APTC Back Page");
        // Every line, total and carried-forward row: pay + IR + DA + HRA + CCA = gross.
        int rowsAddingUp = 0;
        for (int row = 4; row <= PageRows(Schedule::Employees, billPages).total; ++row) {
            if (Amount(back, row, 11) == 0) {
                continue;
            }
            EXPECT_GT(Amount(back, row, 6), 0) << bill << "row " << row;
            EXPECT_DOUBLE_EQ(Amount(back, row, 5) + Amount(back, row, 6) + Amount(back, row, 8) +
                                 Amount(back, row, 9) + Amount(back, row, 10),
                             Amount(back, row, 11))
                << bill << "row " << row;
            ++rowsAddingUp;
        }
        EXPECT_EQ(rowsAddingUp, n + 2 * billPages - 1) << bill;
        const auto front = sheet("Form47front");
        const json& totals = runs_[n].summary["totals"];
        EXPECT_EQ(Amount(front, 41, 22), totals["net"].get<double>()) << bill;
        // The abstract: pay, IR, DA, HRA and CCA in V31 to V35 add up to the gross in V39.
        EXPECT_EQ(Amount(front, 32, 22), totals["ir"].get<double>()) << bill;
        EXPECT_EQ(Amount(front, 35, 22), totals["cca"].get<double>()) << bill;
        EXPECT_EQ(Amount(front, 31, 22) + Amount(front, 32, 22) + Amount(front, 33, 22) +
                      Amount(front, 34, 22) + Amount(front, 35, 22),
                  Amount(front, 39, 22))
            << bill;
        EXPECT_EQ(Amount(front, 39, 22), totals["gross"].get<double>()) << bill;
    }
}

TEST_F(BillReaders, OpenpyxlSeesThePageBreaksAndThePageSetup) {
    const fs::path python = "/usr/bin/python3";
    const fs::path log = *folder_ / "openpyxl.log";
    if (!sheets::testing::Run({python.string(), "-c", "import openpyxl"}, log)) {
        READER_MISSING() << "python3-openpyxl is not installed";
    }
    // One line per sheet: name|row breaks|column breaks|title rows|paper|orientation.
    const char* script = R"(
import sys, openpyxl
for ws in openpyxl.load_workbook(sys.argv[1]).worksheets:
    rows = ' '.join(str(b.id + 1) for b in ws.row_breaks.brk)
    cols = ' '.join(str(b.id + 1) for b in ws.col_breaks.brk)
    print('|'.join([ws.title, rows, cols, str(ws.print_title_rows), str(ws.page_setup.paperSize),
                    str(ws.page_setup.orientation)]))
)";
    for (int n : kBills) {
        const fs::path dump = *folder_ / ("openpyxl" + std::to_string(n) + ".txt");
        ASSERT_TRUE(sheets::testing::Run(
            {python.string(), "-c", script, runs_[n].workbook.string()}, dump));
        std::map<std::string, std::vector<std::string>> sheets;
        std::ifstream in(dump);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, '|');) {
                fields.push_back(field);
            }
            if (fields.size() == 6) { // warnings of the reader have no fields
                sheets[fields[0]] = fields;
            }
        }
        // Breaks above every carried-forward row, and below the signatures of the last page.
        const int billPages = runs_[n].summary["BillPages"];
        const int ptPages = runs_[n].summary["PtPages"];
        const auto breaks = [](Schedule schedule, int pages, bool closed) {
            std::string rows;
            for (int page = 2; page <= pages; ++page) {
                rows += std::to_string(PageRows(schedule, page).carriedForward) + " ";
            }
            if (closed) {
                rows += std::to_string(PageRows(schedule, pages).total + 5);
            }
            return rows.empty() || rows.back() != ' ' ? rows : rows.substr(0, rows.size() - 1);
        };
        const std::string bill = std::to_string(n) + " employees";
        for (const ScheduleSheet& schedule : ScheduleSheets()) {
            std::vector<std::string>& fields = sheets[schedule.name];
            ASSERT_EQ(fields.size(), 6u) << bill << ": no sheet " << schedule.name;
            EXPECT_EQ(fields[1], breaks(schedule.schedule, schedule.ptPages ? ptPages : billPages,
                                        schedule.closed))
                << bill << " " << schedule.name;
            EXPECT_EQ(fields[3], schedule.titleRows) << schedule.name;
        }
        EXPECT_EQ(sheets["APTC Back Page"][2], "12") << bill; // the right part starts at L
        EXPECT_EQ(sheets["Form47front"][2], "19") << bill;    // the front page starts at S
        EXPECT_EQ(sheets["APTC Back Page"][5], "landscape");
        for (const auto& [name, fields] : sheets) {
            EXPECT_EQ(fields[4], "5") << name << ": legal paper";
        }
        EXPECT_EQ(sheets.size(), 7u);
    }
}

TEST_F(BillReaders, PdftotextReadsTheNetInWordsOnTheClosingPage) {
    const auto pdftotext = FindProgram("pdftotext");
    if (!pdftotext) {
        READER_MISSING() << "pdftotext is not installed";
    }
    for (int n : kBills) {
        const json& summary = runs_[n].summary;
        // The front page prints first, then the back pages, then the closing page.
        const int closing = 2 + 2 * summary["BillPages"].get<int>();
        const auto text = [&](int page) {
            const fs::path out = *folder_ / ("page" + std::to_string(page) + ".txt");
            EXPECT_TRUE(
                sheets::testing::Run({pdftotext->string(), "-f", std::to_string(page), "-l",
                                      std::to_string(page), runs_[n].pdf.string(), out.string()},
                                     *folder_ / "pdftotext.log"));
            std::ifstream in(out);
            std::string words, word;
            while (in >> word) {
                words += word + " ";
            }
            return words;
        };
        const std::string closingPage = text(closing);
        const std::string netInWords = summary["netInWords"];
        ASSERT_FALSE(netInWords.empty());
        EXPECT_NE(closingPage.find(netInWords), std::string::npos) << n << ": " << closingPage;
        EXPECT_NE(closingPage.find("( Under rupees"), std::string::npos) << n;
        const std::string frontPage = text(1);
        EXPECT_NE(frontPage.find("FORM 47"), std::string::npos) << n;
        EXPECT_NE(frontPage.find(std::to_string(summary["totals"]["net"].get<int>())),
                  std::string::npos)
            << n;
    }
}

// The printed bill adds up as a treasury officer checks it: on the left part of every
// schedule page each line, the total and the carried-forward row, and the front page's
// abstract.
TEST_F(BillReaders, PdftotextReadsAmountsThatAddUpToTheGross) {
    const auto pdftotext = FindProgram("pdftotext");
    if (!pdftotext) {
        READER_MISSING() << "pdftotext is not installed";
    }
    for (int n : kBills) {
        const json& summary = runs_[n].summary;
        const int billPages = summary["BillPages"];
        int rowsAddingUp = 0;
        for (int page = 1; page <= billPages; ++page) {
            // The front page prints first, then each bill page's left and right parts.
            for (const std::string& line :
                 PdfLines(*pdftotext, runs_[n].pdf, 2 * page, folder_->Path())) {
                const std::vector<double> numbers = Numbers(line);
                const bool schedule = line.find("Teacher") != std::string::npos ||
                                      line.find("Total") != std::string::npos ||
                                      line.find("TOTAL") != std::string::npos;
                if (!schedule || numbers.size() < 6) {
                    continue;
                }
                // Pay, IR, DA, HRA, CCA and gross close the line.
                const auto last = numbers.end() - 6;
                EXPECT_DOUBLE_EQ(last[0] + last[1] + last[2] + last[3] + last[4], last[5])
                    << n << " employees, page " << page << ": " << line;
                ++rowsAddingUp;
            }
        }
        EXPECT_EQ(rowsAddingUp, n + 2 * billPages - 1) << n << " employees";

        std::string front;
        for (const std::string& line : PdfLines(*pdftotext, runs_[n].pdf, 1, folder_->Path())) {
            front += line + "\n";
        }
        const auto amount = [&](const std::string& label) {
            std::smatch match;
            EXPECT_TRUE(std::regex_search(front, match, std::regex(label + R"(\s+(\d+))")))
                << label;
            return match.size() > 1 ? std::stod(match[1]) : -1.0;
        };
        const double gross = amount("Gross claim");
        EXPECT_EQ(gross, summary["totals"]["gross"].get<double>()) << n;
        EXPECT_EQ(amount("\\n\\s*Pay") + amount("Interim relief") + amount("Dearness allowance") +
                      amount("House rent allowance") + amount("City compensatory allowance"),
                  gross)
            << n << " employees:\n"
            << front;
    }
}

// The fonts the PDF embeds are the templates' fonts' metric-compatible stand-ins.
TEST_F(BillReaders, PdfEmbedsFontsOfTheTemplatesWidths) {
    const auto pdffonts = FindProgram("pdffonts");
    if (!pdffonts) {
        READER_MISSING() << "pdffonts is not installed";
    }
    const fs::path list = *folder_ / "pdffonts.txt";
    ASSERT_TRUE(sheets::testing::Run({pdffonts->string(), runs_[28].pdf.string()}, list));
    std::ifstream in(list);
    const std::string fonts{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;
}

// LibreOffice prints the saved workbook on as many pages as our own PDF of it, also with
// the longest D.D.O. office on the paper token.
TEST_F(BillReaders, LibreOfficePrintsAsManyPagesAsOurPdf) {
    const fs::path pdfs = *folder_ / "pdf";
    ConvertWorkbooks("pdf", pdfs);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    for (int n : kBills) {
        EXPECT_EQ(PdfPages(pdfs / ("bill" + std::to_string(n) + ".pdf")), PdfPages(runs_[n].pdf))
            << n << " employees";
    }
}

} // namespace
} // namespace orvanel::cli::testing

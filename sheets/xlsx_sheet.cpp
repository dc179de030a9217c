#include "sheets/xlsx_sheet.h"

#include "sheets/error.h"
#include "sheets/xlsx_cells.h"
#include "sheets/xlsx_text.h"
#include "sheets/xlsx_xml.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace orvanel::sheets::xlsx {
namespace {

constexpr double kMaxColumnWidth = 255;
constexpr double kMaxRowHeight = 409.5;

[[noreturn]] void Damaged(const std::string& what) {
    throw WorkbookError("sheet data is damaged: " + what);
}

// Widths in the file include the cell padding. A spreadsheet program shows a width as the
// whole pixels of a 7-pixel digit less 5 pixels of padding, to two decimals: 5.7109375 in
// the file is 5 in the program.
double WidthInCharacters(double fileWidth) {
    const double pixels = std::floor(std::clamp(fileWidth, 0.0, kMaxColumnWidth) * 7 + 0.5);
    const double characters = pixels < 12 ? pixels / 12 : (pixels - 5) / 7;
    return std::round(characters * 100) / 100;
}

// The default width from the base width in digits: the digits and the padding, rounded up
// to a multiple of 8 pixels (8 digits give the familiar 8.43).
double WidthFromBase(long long digits) {
    const double pixels =
        std::ceil((static_cast<double>(std::clamp(digits, 0LL, 255LL)) * 7 + 5) / 8) * 8;
    return std::round((pixels - 5) / 7 * 100) / 100;
}

// Runs in the cell's own font carry no font of their own, as the model keeps them; text
// whose runs all show in the cell's font is plain text.
void NormaliseRuns(CellValue& value, const Font& cellFont) {
    auto* rich = std::get_if<RichText>(&value);
    if (!rich) {
        return;
    }
    RichText result;
    for (auto& run : rich->runs) {
        std::optional<Font> font = run.font == cellFont ? std::nullopt : run.font;
        if (run.text.empty()) {
            continue;
        }
        if (!result.runs.empty() && result.runs.back().font == font) {
            result.runs.back().text += run.text;
        } else {
            result.runs.push_back({std::move(run.text), std::move(font)});
        }
    }
    const bool plain = std::none_of(result.runs.begin(), result.runs.end(),
                                    [](const TextRun& run) { return run.font.has_value(); });
    if (plain) {
        value = result.Plain();
    } else {
        value = std::move(result);
    }
}

std::size_t TextSize(const CellValue& value) {
    if (const auto* formula = std::get_if<Formula>(&value)) {
        const auto* cached = std::get_if<std::string>(&formula->cached);
        return formula->expression.size() + (cached ? cached->size() : 0);
    }
    return ValueText(value).size();
}

// The whole workbook's texts: rich text keeps its fonts, the shared texts are read before
// the sheets.
class WorkbookTexts final : public CellTexts {
  public:
    WorkbookTexts(const std::vector<CellValue>& shared, const Styles& styles)
        : shared_(shared), styles_(styles) {}

    CellValue Inline(pugi::xml_node item) override { return ReadStringItem(item, styles_); }
    std::optional<CellValue> Shared(std::size_t index) override {
        return index < shared_.size() ? std::optional(shared_[index]) : std::nullopt;
    }
    [[noreturn]] void Damaged(const std::string& fault) override {
        throw WorkbookError("sheet data is damaged: " + fault);
    }

  private:
    const std::vector<CellValue>& shared_;
    const Styles& styles_;
};

class SheetReader {
  public:
    SheetReader(const std::vector<CellValue>& strings, const Styles& styles, Worksheet& sheet,
                ReadBudget& budget)
        : texts_(strings, styles), styles_(styles), sheet_(sheet), budget_(budget),
          formatIds_(styles.Count()) {}

    void Read(pugi::xml_node worksheet) {
        for (pugi::xml_node part = worksheet.first_child(); part; part = part.next_sibling()) {
            const std::string_view name = LocalName(part.name());
            if (name == "sheetPr") {
                fitToPage_ = AttrBool(Child(part, "pageSetUpPr"), "fitToPage", false);
            } else if (name == "sheetFormatPr") {
                ReadDefaults(part);
            } else if (name == "cols") {
                ReadColumns(part);
            } else if (name == "sheetData") {
                ReadRows(part);
            } else if (name == "mergeCells") {
                ReadMerges(part);
            } else if (name == "printOptions") {
                sheet_.Page().centerHorizontally = AttrBool(part, "horizontalCentered", false);
                sheet_.Page().centerVertically = AttrBool(part, "verticalCentered", false);
            } else if (name == "pageMargins") {
                ReadMargins(part);
            } else if (name == "pageSetup") {
                ReadPageSetup(part);
            } else if (name == "rowBreaks" || name == "colBreaks") {
                ReadBreaks(part, name == "rowBreaks");
            } else if (name == "sheetViews") {
                ReadFrozenPanes(part);
            } else if (name == "dataValidations") {
                ReadListValidations(part);
            }
        }
        Finish();
    }

  private:
    void ReadDefaults(pugi::xml_node defaults) {
        if (const auto height = AttrDouble(defaults, "defaultRowHeight");
            height && *height > 0 && *height <= kMaxRowHeight) {
            defaultHeight_ = *height;
        }
        if (const auto width = AttrDouble(defaults, "defaultColWidth")) {
            fileDefaultWidth_ = WidthInCharacters(*width);
        } else if (const auto base = AttrInt(defaults, "baseColWidth")) {
            fileDefaultWidth_ = WidthFromBase(*base);
        }
    }

    void ReadColumns(pugi::xml_node columns) {
        for (pugi::xml_node column : Children(columns, "col")) {
            const long long first = AttrInt(column, "min").value_or(0);
            const long long last =
                std::min<long long>(AttrInt(column, "max").value_or(0), kMaxCols);
            const auto width = AttrDouble(column, "width");
            const bool hidden = AttrBool(column, "hidden", false);
            if (first < 1 || last < first || (!width && !hidden)) {
                continue; // a column format without a width of its own
            }
            const double characters = hidden ? 0 : WidthInCharacters(*width);
            if (last == kMaxCols) {
                // Writers give "every column from here on" this way: the sheet's default.
                tailWidth_ = {static_cast<int>(first), characters};
                continue;
            }
            for (long long col = first; col <= last; ++col) {
                widths_[static_cast<int>(col)] = characters;
            }
        }
    }

    void ReadRows(pugi::xml_node data) {
        int rowNumber = 0;
        for (pugi::xml_node row : Children(data, "row")) {
            const long long number = AttrInt(row, "r").value_or(rowNumber + 1LL);
            if (number < 1 || number > kMaxRows) {
                Damaged("row " + std::to_string(number) + " is outside a worksheet");
            }
            rowNumber = static_cast<int>(number);
            if (AttrBool(row, "hidden", false)) {
                heights_[rowNumber] = 0;
            } else if (const auto height = AttrDouble(row, "ht")) {
                heights_[rowNumber] = std::clamp(*height, 0.0, kMaxRowHeight);
            }
            int col = 0;
            for (pugi::xml_node cell : Children(row, "c")) {
                int cellRow = rowNumber;
                if (const auto address = Attr(cell, "r")) {
                    const CellRef ref = ParseCell(*address);
                    cellRow = ref.row;
                    col = ref.col;
                } else if (++col > kMaxCols) {
                    Damaged("row " + std::to_string(rowNumber) + " has too many cells");
                }
                ReadCell(cell, cellRow, col);
            }
        }
    }

    void ReadCell(pugi::xml_node cell, int row, int col) {
        const long long style = AttrInt(cell, "s").value_or(0);
        const std::size_t xf = style < 0 ? styles_.Count() : static_cast<std::size_t>(style);
        CellValue value = CellValueOf(cell, row, col, texts_);
        NormaliseRuns(value, styles_.Format(xf).font);
        const std::uint32_t format = FormatId(xf);
        if (IsEmpty(value) && format == 0) {
            return;
        }
        Charge(row, col, TextSize(value));
        sheet_.SetValue(row, col, std::move(value));
        sheet_.SetFormatId(row, col, format);
    }

    std::uint32_t FormatId(std::size_t xf) {
        if (xf >= formatIds_.size()) {
            return 0;
        }
        auto& id = formatIds_[xf];
        if (!id) {
            id = sheet_.InternFormat(styles_.Format(xf));
        }
        return *id;
    }

    // The model lays a row out up to its last cell; keep what a file makes us lay out and
    // the text it makes us copy within the budget.
    void Charge(int row, int col, std::size_t textBytes) {
        int& laidOut = laidOut_[row];
        if (col > laidOut) {
            const auto more = static_cast<std::uint64_t>(col - laidOut);
            if (more > budget_.cellSlots) {
                Damaged("too many cells");
            }
            budget_.cellSlots -= more;
            laidOut = col;
        }
        if (textBytes > budget_.textBytes) {
            Damaged("too much text");
        }
        budget_.textBytes -= textBytes;
    }

    // The first view's panes, when they are frozen (a split that scrolls is no header).
    void ReadFrozenPanes(pugi::xml_node views) {
        const pugi::xml_node pane = Child(Child(views, "sheetView"), "pane");
        if (Attr(pane, "state").value_or("") != "frozen") {
            return;
        }
        const auto count = [&](std::string_view name, long long most) {
            return static_cast<int>(
                std::clamp(AttrDouble(pane, name).value_or(0), 0.0, static_cast<double>(most)));
        };
        sheet_.Freeze({count("ySplit", kMaxRows), count("xSplit", kMaxCols)});
    }

    // Lists whose entries are cells of the workbook; other kinds of validation are passed
    // over. A range list ("A2:A9 C2:C9") gives one validation per range.
    void ReadListValidations(pugi::xml_node validations) {
        for (pugi::xml_node validation : Children(validations, "dataValidation")) {
            const std::string_view source = Child(validation, "formula1").text().get();
            if (Attr(validation, "type").value_or("") != "list" || source.empty() ||
                source.front() == '"') {
                continue;
            }
            std::string_view ranges = Attr(validation, "sqref").value_or("");
            while (!ranges.empty()) {
                const std::size_t blank = ranges.find(' ');
                const std::string_view ref = ranges.substr(0, blank);
                ranges = blank == ranges.npos ? std::string_view() : ranges.substr(blank + 1);
                if (ref.empty()) {
                    continue;
                }
                if (budget_.listValidations == 0) {
                    Damaged("too many data validations");
                }
                --budget_.listValidations;
                try {
                    sheet_.AddListValidation({ParseRange(ref), std::string(source)});
                } catch (const WorkbookError&) {
                    Damaged("data validation range \"" + std::string(ref) + "\" is not a range");
                }
            }
        }
    }

    void ReadMerges(pugi::xml_node merges) {
        for (pugi::xml_node merge : Children(merges, "mergeCell")) {
            if (budget_.merges == 0) {
                Damaged("too many merged ranges");
            }
            --budget_.merges;
            const std::string_view ref = Attr(merge, "ref").value_or("");
            try {
                sheet_.Merge(ParseRange(ref));
            } catch (const WorkbookError&) {
                Damaged("merged range \"" + std::string(ref) + "\" is not a range");
            }
        }
    }

    void ReadMargins(pugi::xml_node margins) {
        Margins& m = sheet_.Page().margins;
        for (auto [name, field] :
             {std::pair{"left", &m.left}, std::pair{"right", &m.right}, std::pair{"top", &m.top},
              std::pair{"bottom", &m.bottom}, std::pair{"header", &m.header},
              std::pair{"footer", &m.footer}}) {
            if (const auto inches = AttrDouble(margins, name); inches && *inches >= 0) {
                *field = std::min(*inches, 50.0);
            }
        }
    }

    void ReadPageSetup(pugi::xml_node setup) {
        PageSetup& page = sheet_.Page();
        // The model knows letter, legal and A4; a file naming no paper or another one
        // prints on A4, the paper of the offices we serve.
        switch (AttrInt(setup, "paperSize").value_or(0)) {
        case 1:
            page.paper = Paper::Letter;
            break;
        case 5:
            page.paper = Paper::Legal;
            break;
        default:
            page.paper = Paper::A4;
            break;
        }
        page.orientation = Attr(setup, "orientation") == "landscape" ? Orientation::Landscape
                                                                     : Orientation::Portrait;
        page.order = Attr(setup, "pageOrder") == "overThenDown" ? PageOrder::OverThenDown
                                                                : PageOrder::DownThenOver;
        page.scale =
            static_cast<int>(std::clamp(AttrInt(setup, "scale").value_or(100), 10LL, 400LL));
        fit_.wide =
            static_cast<int>(std::clamp(AttrInt(setup, "fitToWidth").value_or(1), 0LL, 32767LL));
        fit_.tall =
            static_cast<int>(std::clamp(AttrInt(setup, "fitToHeight").value_or(1), 0LL, 32767LL));
    }

    void ReadBreaks(pugi::xml_node breaks, bool rows) {
        const long long limit = rows ? kMaxRows : kMaxCols;
        for (pugi::xml_node brk : Children(breaks, "brk")) {
            // The id is the last row (column) before the break, counted from 0.
            const long long id = AttrInt(brk, "id").value_or(0);
            if (!AttrBool(brk, "man", false) || id < 1 || id >= limit) {
                continue;
            }
            if (rows) {
                sheet_.AddRowBreak(static_cast<int>(id + 1));
            } else {
                sheet_.AddColumnBreak(static_cast<int>(id + 1));
            }
        }
    }

    void Finish() {
        double defaultWidth = fileDefaultWidth_;
        if (tailWidth_) {
            for (int col = 1; col < tailWidth_->first; ++col) {
                widths_.try_emplace(col, fileDefaultWidth_);
            }
            defaultWidth = tailWidth_->second;
        }
        sheet_.SetDefaultColumnWidth(defaultWidth);
        for (const auto& [col, width] : widths_) {
            if (width != defaultWidth) {
                sheet_.SetColumnWidth(col, width);
            }
        }
        sheet_.SetDefaultRowHeight(defaultHeight_);
        for (const auto& [row, height] : heights_) {
            if (height != defaultHeight_) {
                sheet_.SetRowHeight(row, height);
            }
        }
        if (fitToPage_) {
            sheet_.Page().fitToPages = fit_;
        }
    }

    WorkbookTexts texts_;
    const Styles& styles_;
    Worksheet& sheet_;
    ReadBudget& budget_;
    std::vector<std::optional<std::uint32_t>> formatIds_; // by style index
    std::unordered_map<int, int> laidOut_;                // cells laid out, by row
    double fileDefaultWidth_ = 8.43;
    std::map<int, double> widths_;
    std::optional<std::pair<int, double>> tailWidth_;
    double defaultHeight_ = 15;
    std::map<int, double> heights_;
    bool fitToPage_ = false;
    FitToPages fit_;
};

} // namespace

CellValue ReadStringItem(pugi::xml_node item, const Styles& styles) {
    std::string plain;
    RichText rich;
    for (pugi::xml_node part = item.first_child(); part; part = part.next_sibling()) {
        const std::string_view name = LocalName(part.name());
        if (name == "t") {
            plain += UnescapeXlsxText(part.text().get());
        } else if (name == "r") {
            const pugi::xml_node properties = Child(part, "rPr");
            rich.runs.push_back(
                {UnescapeXlsxText(Child(part, "t").text().get()),
                 properties ? std::optional(styles.RunFont(properties)) : std::nullopt});
        }
    }
    if (rich.runs.empty()) {
        return plain;
    }
    if (!plain.empty()) {
        rich.runs.insert(rich.runs.begin(), TextRun{plain, std::nullopt});
    }
    return rich;
}

void ReadWorksheet(pugi::xml_node worksheet, const std::vector<CellValue>& sharedStrings,
                   const Styles& styles, Worksheet& sheet, ReadBudget& budget) {
    SheetReader(sharedStrings, styles, sheet, budget).Read(worksheet);
}

} // namespace orvanel::sheets::xlsx

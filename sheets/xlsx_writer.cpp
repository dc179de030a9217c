#include "sheets/xlsx_writer.h"

#include "sheets/atomic_write.h"
#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/overloaded.h"
#include "sheets/platform_file.h"
#include "sheets/utf8.h"
#include "sheets/xlsx_cached_fix.h"
#include "sheets/xlsx_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <xlsxwriter.h>

namespace orvanel::sheets {
namespace {

constexpr double kLargestNumber = 9.99999999999999e307;

lxw_color_t LxwColor(Color color) {
    // libxlsxwriter takes 0 as "no colour"
    return color.rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : color.rgb;
}

// The file knows fewer line kinds than the model: hairline, dashed, dotted and dash-dot
// lines come in thin and medium weights only, a double line in one weight.
std::uint8_t BorderStyle(const BorderLine& line) {
    const bool heavy = line.weight == LineWeight::Medium || line.weight == LineWeight::Thick;
    switch (line.style) {
    case LineStyle::None:
        return LXW_BORDER_NONE;
    case LineStyle::Continuous:
        switch (line.weight) {
        case LineWeight::Hairline:
            return LXW_BORDER_HAIR;
        case LineWeight::Thin:
            return LXW_BORDER_THIN;
        case LineWeight::Medium:
            return LXW_BORDER_MEDIUM;
        case LineWeight::Thick:
            return LXW_BORDER_THICK;
        }
        break;
    case LineStyle::Double:
        return LXW_BORDER_DOUBLE;
    case LineStyle::Dash:
        return heavy ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case LineStyle::Dot:
        return LXW_BORDER_DOTTED;
    case LineStyle::DashDot:
        return heavy ? LXW_BORDER_MEDIUM_DASH_DOT : LXW_BORDER_DASH_DOT;
    }
    return LXW_BORDER_NONE;
}

std::uint8_t HorizontalAlign(HAlign align) {
    switch (align) {
    case HAlign::General:
        return LXW_ALIGN_NONE;
    case HAlign::Left:
        return LXW_ALIGN_LEFT;
    case HAlign::Center:
        return LXW_ALIGN_CENTER;
    case HAlign::Right:
        return LXW_ALIGN_RIGHT;
    case HAlign::Fill:
        return LXW_ALIGN_FILL;
    case HAlign::Justify:
        return LXW_ALIGN_JUSTIFY;
    case HAlign::CenterAcrossSelection:
        return LXW_ALIGN_CENTER_ACROSS;
    }
    return LXW_ALIGN_NONE;
}

std::uint8_t VerticalAlign(VAlign align) {
    switch (align) {
    case VAlign::Top:
        return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Center:
        return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Bottom:
        return LXW_ALIGN_VERTICAL_BOTTOM;
    case VAlign::Justify:
        return LXW_ALIGN_VERTICAL_JUSTIFY;
    }
    return LXW_ALIGN_VERTICAL_BOTTOM;
}

std::string Where(const Worksheet& sheet, int row, int col) {
    return sheet.Name() + "!" + CellName(row, col);
}

// A text as the file holds it; text that is not UTF-8 would make the file unreadable.
std::string FileText(const std::string& text, const std::string& where) {
    if (!IsValidUtf8(text)) {
        throw WorkbookError("the text in " + where + " is not valid UTF-8");
    }
    return EscapeXlsxText(text);
}

// Whether a failed write ran out of room: on the file's disk or where libxlsxwriter keeps
// its working files.
bool DiskFull(const std::filesystem::path& file) {
    constexpr std::uintmax_t kRoomNeeded = std::uintmax_t{64} << 10;
    std::error_code error;
    const auto workFolder = std::filesystem::temp_directory_path(error);
    for (const auto& folder : {file.parent_path(), workFolder}) {
        const auto space = std::filesystem::space(folder.empty() ? "." : folder, error);
        if (!error && space.available < kRoomNeeded) {
            return true;
        }
    }
    return false;
}

class BookWriter {
  public:
    explicit BookWriter(const std::filesystem::path& file) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE; // it would drop writes to earlier rows
        book_ = workbook_new_opt(Utf8Name(file).c_str(), &options);
        if (!book_) {
            throw WorkbookError("the workbook cannot be started");
        }
    }
    ~BookWriter() {
        if (book_) {
            lxw_workbook_free(book_);
        }
    }
    BookWriter(const BookWriter&) = delete;
    BookWriter& operator=(const BookWriter&) = delete;

    void Write(const Workbook& workbook) {
        if (workbook.SheetCount() == 0) {
            throw WorkbookError("a workbook needs at least one sheet");
        }
        for (int position = 1; position <= workbook.SheetCount(); ++position) {
            WriteSheet(workbook.Sheet(position), position);
        }
    }

    // Writes the file `temporary` of the workbook `target`; the cached values libxlsxwriter
    // cannot write are mended after, in a copy made through our own zip writer.
    void Close(const std::filesystem::path& target, const std::filesystem::path& temporary) {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR) {
            throw WorkbookError(lxw_strerror(error));
        }
        if (!fixes_.empty()) {
            RemakeTemporary(target, temporary, [&](const std::filesystem::path& mended) {
                FixCachedValues(temporary, mended, fixes_);
            });
        }
    }

  private:
    void Check(lxw_error error, const std::string& where) {
        if (error != LXW_NO_ERROR) {
            throw WorkbookError(where + ": " + lxw_strerror(error));
        }
    }

    void WriteSheet(const Worksheet& sheet, int position) {
        const std::string name = FileText(sheet.Name(), "a sheet name");
        Check(workbook_validate_sheet_name(book_, name.c_str()), "sheet name \"" + name + "\"");
        lxw_worksheet* out = workbook_add_worksheet(book_, name.c_str());
        if (!out) {
            throw WorkbookError("sheet \"" + name + "\" cannot be added");
        }
        WriteColumns(out, sheet);
        WriteRows(out, sheet);
        for (const RangeRef& merge : sheet.Merges()) {
            // Each cell of the range keeps its own format and value, written below.
            Check(worksheet_merge_range(out, Row(merge.firstRow), Col(merge.firstCol),
                                        Row(merge.lastRow), Col(merge.lastCol), "", nullptr),
                  sheet.Name() + "!" + RangeName(merge));
        }
        sheet.ForEachCell([&](int row, int col, const Cell& cell) {
            WriteCell(out, sheet, row, col, cell, position);
        });
        WriteBreaks(out, sheet);
        WritePageSetup(out, sheet);
        WriteView(out, sheet);
        WriteListValidations(out, sheet);
    }

    void WriteView(lxw_worksheet* out, const Worksheet& sheet) {
        const FrozenPanes& frozen = sheet.Frozen();
        if (frozen.rows > 0 || frozen.cols > 0) {
            worksheet_freeze_panes(out, static_cast<lxw_row_t>(frozen.rows),
                                   static_cast<lxw_col_t>(frozen.cols));
        }
    }

    void WriteListValidations(lxw_worksheet* out, const Worksheet& sheet) {
        for (const ListValidation& list : sheet.ListValidations()) {
            const std::string where = sheet.Name() + "!" + RangeName(list.cells);
            std::string source = FileText(list.source, where);
            if (source.empty()) {
                throw WorkbookError(where + " has a list without the cells of its entries");
            }
            lxw_data_validation validation{};
            validation.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
            validation.value_formula = source.data();
            Check(worksheet_data_validation_range(out, Row(list.cells.firstRow),
                                                  Col(list.cells.firstCol), Row(list.cells.lastRow),
                                                  Col(list.cells.lastCol), &validation),
                  where);
        }
    }

    static lxw_row_t Row(int row) { return static_cast<lxw_row_t>(row - 1); }
    static lxw_col_t Col(int col) { return static_cast<lxw_col_t>(col - 1); }

    void WriteColumns(lxw_worksheet* out, const Worksheet& sheet) {
        // The file has no default width of its own when written this way, so a sheet
        // default other than the usual one is given to every column without a width.
        const double defaultWidth = sheet.DefaultColumnWidth();
        const bool ownDefault = defaultWidth != LXW_DEF_COL_WIDTH;
        // A column of no width is written hidden as well: readers keep hidden columns.
        lxw_row_col_options hidden{};
        hidden.hidden = LXW_TRUE;
        auto set = [&](int first, int last, double width) {
            Check(worksheet_set_column_opt(out, Col(first), Col(last), width, nullptr,
                                           width == 0 ? &hidden : nullptr),
                  sheet.Name() + " column " + ColumnName(first));
        };
        int next = 1;
        for (const auto& [col, width] : sheet.ColumnWidths()) {
            if (ownDefault && col > next) {
                set(next, col - 1, defaultWidth);
            }
            set(col, col, width);
            next = col + 1;
        }
        if (ownDefault && next <= kMaxCols) {
            set(next, kMaxCols, defaultWidth);
        }
    }

    void WriteRows(lxw_worksheet* out, const Worksheet& sheet) {
        if (sheet.DefaultRowHeight() != LXW_DEF_ROW_HEIGHT) {
            worksheet_set_default_row(out, sheet.DefaultRowHeight(), LXW_FALSE);
        }
        for (const auto& [row, height] : sheet.RowHeights()) {
            Check(worksheet_set_row(out, Row(row), height, nullptr),
                  sheet.Name() + " row " + std::to_string(row));
        }
    }

    void WriteCell(lxw_worksheet* out, const Worksheet& sheet, int row, int col, const Cell& cell,
                   int position) {
        const CellFormat& cellFormat = sheet.FormatTable()[cell.format];
        lxw_format* format = FormatOf(cellFormat);
        const lxw_row_t r = Row(row);
        const lxw_col_t c = Col(col);
        const std::string where = Where(sheet, row, col);
        const auto blank = [&] {
            if (format) {
                Check(worksheet_write_blank(out, r, c, format), where);
            }
        };
        // Spreadsheet programs hold numbers up to 9.99999999999999E+307, and libxlsxwriter's
        // 16 digits would round a larger one past what a double holds.
        const auto number = [&](double value) {
            if (!(std::abs(value) <= kLargestNumber)) {
                throw WorkbookError(where + " does not hold a valid number");
            }
            return value;
        };
        std::visit(
            Overloaded{
                [&](std::monostate) { blank(); },
                [&](double value) {
                    Check(worksheet_write_number(out, r, c, number(value), format), where);
                },
                [&](const std::string& text) {
                    if (text.empty()) {
                        blank();
                        return;
                    }
                    // Always a text, never a formula, whatever it begins with.
                    Check(worksheet_write_string(out, r, c, FileText(text, where).c_str(), format),
                          where);
                },
                [&](bool flag) { Check(worksheet_write_boolean(out, r, c, flag, format), where); },
                [&](const RichText& rich) {
                    WriteRichText(out, r, c, rich, cellFormat, format, where);
                },
                [&](const Formula& formula) {
                    const std::string expression = FileText(formula.expression, where);
                    if (expression.empty() || expression == "=") {
                        throw WorkbookError(where + " holds an empty formula");
                    }
                    const char* text = expression.c_str();
                    std::visit(
                        Overloaded{
                            [&](std::monostate) {
                                Check(worksheet_write_formula_num(out, r, c, text, format, 0),
                                      where);
                                fixes_[position].push_back({row, col, CachedFixKind::Nothing});
                            },
                            [&](double value) {
                                Check(worksheet_write_formula_num(out, r, c, text, format,
                                                                  number(value)),
                                      where);
                            },
                            [&](const std::string& value) {
                                Check(worksheet_write_formula_str(out, r, c, text, format,
                                                                  FileText(value, where).c_str()),
                                      where);
                            },
                            [&](bool value) {
                                Check(worksheet_write_formula_num(out, r, c, text, format,
                                                                  value ? 1 : 0),
                                      where);
                                fixes_[position].push_back({row, col, CachedFixKind::Boolean});
                            }},
                        formula.cached);
                }},
            cell.value);
    }

    // Runs without a font of their own show in the cell's font. libxlsxwriter writes the
    // first such run bare (the reader takes the cell's font) but any later one in its
    // default font, so those get the cell's font spelled out.
    void WriteRichText(lxw_worksheet* out, lxw_row_t r, lxw_col_t c, const RichText& rich,
                       const CellFormat& cellFormat, lxw_format* format, const std::string& where) {
        std::vector<std::string> texts;
        std::vector<lxw_format*> fonts;
        const Font* onlyFont = nullptr; // the font of the last run that has one
        for (const TextRun& run : rich.runs) {
            if (run.text.empty()) {
                continue;
            }
            texts.push_back(FileText(run.text, where));
            fonts.push_back(run.font            ? RunFormatOf(*run.font)
                            : texts.size() == 1 ? nullptr
                                                : RunFormatOf(cellFormat.font));
            onlyFont = run.font ? &*run.font : onlyFont;
        }
        if (!onlyFont) {
            const std::string plain = FileText(rich.Plain(), where);
            Check(plain.empty() ? (format ? worksheet_write_blank(out, r, c, format) : LXW_NO_ERROR)
                                : worksheet_write_string(out, r, c, plain.c_str(), format),
                  where);
            return;
        }
        if (texts.size() == 1) {
            const std::size_t split = utf8::NextCharacter(texts.front(), 0);
            if (split == texts.front().size()) {
                // One character in a font of its own: the cell takes that font.
                CellFormat whole = cellFormat;
                whole.font = *onlyFont;
                Check(worksheet_write_string(out, r, c, texts.front().c_str(), FormatOf(whole)),
                      where);
                return;
            }
            texts.push_back(texts.front().substr(split));
            texts.front().resize(split);
            fonts.push_back(fonts.front());
        }
        std::vector<lxw_rich_string_tuple> pieces(texts.size());
        std::vector<lxw_rich_string_tuple*> list;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            pieces[i].format = fonts[i];
            pieces[i].string = texts[i].data();
            list.push_back(&pieces[i]);
        }
        list.push_back(nullptr);
        Check(worksheet_write_rich_string(out, r, c, list.data(), format), where);
    }

    void WriteBreaks(lxw_worksheet* out, const Worksheet& sheet) {
        const auto check = [&](std::size_t count, const char* what) {
            if (count > LXW_BREAKS_MAX) {
                throw WorkbookError(sheet.Name() + " has more than " +
                                    std::to_string(LXW_BREAKS_MAX) + " manual " + what +
                                    " page breaks");
            }
        };
        // The file counts the row (column) before the break from 0, which is the 1-based
        // row (column) that starts the new page less one; 0 ends the list.
        if (!sheet.RowBreaks().empty()) {
            check(sheet.RowBreaks().size(), "row");
            std::vector<lxw_row_t> rows;
            for (int row : sheet.RowBreaks()) {
                rows.push_back(Row(row));
            }
            rows.push_back(0);
            Check(worksheet_set_h_pagebreaks(out, rows.data()), sheet.Name() + " row breaks");
        }
        if (!sheet.ColumnBreaks().empty()) {
            check(sheet.ColumnBreaks().size(), "column");
            std::vector<lxw_col_t> cols;
            for (int col : sheet.ColumnBreaks()) {
                cols.push_back(Col(col));
            }
            cols.push_back(0);
            Check(worksheet_set_v_pagebreaks(out, cols.data()), sheet.Name() + " column breaks");
        }
    }

    void WritePageSetup(lxw_worksheet* out, const Worksheet& sheet) {
        const PageSetup& page = sheet.Page();
        worksheet_set_paper(out, static_cast<std::uint8_t>(page.paper));
        if (page.orientation == Orientation::Landscape) {
            worksheet_set_landscape(out);
        }
        const Margins& margins = page.margins;
        worksheet_set_margins(out, margins.left, margins.right, margins.top, margins.bottom);
        const Margins usual;
        if (margins.header != usual.header) {
            lxw_header_footer_options options{.margin = margins.header};
            Check(worksheet_set_header_opt(out, "", &options), sheet.Name() + " header margin");
        }
        if (margins.footer != usual.footer) {
            lxw_header_footer_options options{.margin = margins.footer};
            Check(worksheet_set_footer_opt(out, "", &options), sheet.Name() + " footer margin");
        }
        if (page.scale < 10 || page.scale > 400) {
            throw WorkbookError(sheet.Name() + " has a print scale outside 10 to 400 per cent");
        }
        if (page.scale != 100) {
            worksheet_set_print_scale(out, static_cast<std::uint16_t>(page.scale));
        }
        if (page.fitToPages) {
            worksheet_fit_to_pages(out, static_cast<std::uint16_t>(page.fitToPages->wide),
                                   static_cast<std::uint16_t>(page.fitToPages->tall));
        }
        if (const auto& area = page.printArea) {
            Check(worksheet_print_area(out, Row(area->firstRow), Col(area->firstCol),
                                       Row(area->lastRow), Col(area->lastCol)),
                  sheet.Name() + " print area");
        }
        if (const auto& titles = page.titleRows) {
            Check(worksheet_repeat_rows(out, Row(titles->first), Row(titles->last)),
                  sheet.Name() + " title rows");
        }
        if (page.order == PageOrder::OverThenDown) {
            worksheet_print_across(out);
        }
        if (page.centerHorizontally) {
            worksheet_center_horizontally(out);
        }
        if (page.centerVertically) {
            worksheet_center_vertically(out);
        }
    }

    void ApplyFont(lxw_format* format, const Font& font) {
        format_set_font_name(format, FileText(font.name, "a font name").c_str());
        format_set_font_size(format, font.size);
        if (font.bold) {
            format_set_bold(format);
        }
        if (font.italic) {
            format_set_italic(format);
        }
        if (font.underline != Underline::None) {
            format_set_underline(format, font.underline == Underline::Double
                                             ? LXW_UNDERLINE_DOUBLE
                                             : LXW_UNDERLINE_SINGLE);
        }
        if (!font.color.automatic) {
            format_set_font_color(format, LxwColor(font.color));
        }
    }

    // One libxlsxwriter format per distinct cell format of the workbook; none for the
    // default format.
    lxw_format* FormatOf(const CellFormat& cellFormat) {
        if (cellFormat == CellFormat{}) {
            return nullptr;
        }
        auto [found, added] = formats_.try_emplace(cellFormat, nullptr);
        if (!added) {
            return found->second;
        }
        lxw_format* format = workbook_add_format(book_);
        ApplyFont(format, cellFormat.font);

        const Borders& borders = cellFormat.borders;
        const struct {
            const BorderLine& line;
            void (*style)(lxw_format*, std::uint8_t);
            void (*color)(lxw_format*, lxw_color_t);
        } edges[] = {{borders.left, format_set_left, format_set_left_color},
                     {borders.right, format_set_right, format_set_right_color},
                     {borders.top, format_set_top, format_set_top_color},
                     {borders.bottom, format_set_bottom, format_set_bottom_color}};
        for (const auto& edge : edges) {
            if (edge.line.Visible()) {
                edge.style(format, BorderStyle(edge.line));
                if (!edge.line.color.automatic) {
                    edge.color(format, LxwColor(edge.line.color));
                }
            }
        }

        const Alignment& alignment = cellFormat.alignment;
        if (alignment.horizontal != HAlign::General) {
            format_set_align(format, HorizontalAlign(alignment.horizontal));
        }
        if (alignment.vertical != VAlign::Bottom) {
            format_set_align(format, VerticalAlign(alignment.vertical));
        }
        if (alignment.wrap) {
            format_set_text_wrap(format);
        }
        if (alignment.shrinkToFit) {
            format_set_shrink(format);
        }
        if (alignment.indent > 0) {
            format_set_indent(format, static_cast<std::uint8_t>(std::min(alignment.indent, 250)));
        }
        if (alignment.rotation != 0) {
            format_set_rotation(format, static_cast<std::int16_t>(alignment.rotation));
        }
        if (alignment.readingOrder != ReadingOrder::Context) {
            format_set_reading_order(format,
                                     alignment.readingOrder == ReadingOrder::LeftToRight ? 1 : 2);
        }
        if (cellFormat.numberFormat != "General") {
            format_set_num_format(format,
                                  FileText(cellFormat.numberFormat, "a number format").c_str());
        }
        if (!cellFormat.fill.automatic) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, LxwColor(cellFormat.fill));
        }
        found->second = format;
        return format;
    }

    lxw_format* RunFormatOf(const Font& font) {
        auto [found, added] = runFormats_.try_emplace(font, nullptr);
        if (added) {
            found->second = workbook_add_format(book_);
            ApplyFont(found->second, font);
        }
        return found->second;
    }

    lxw_workbook* book_ = nullptr;
    std::map<CellFormat, lxw_format*> formats_;
    std::map<Font, lxw_format*> runFormats_;
    std::map<int, std::vector<CachedFix>> fixes_;
};

} // namespace

void WriteXlsx(const Workbook& workbook, const std::filesystem::path& path) {
    WriteAtomically(path, [&](const std::filesystem::path& temporary) {
        // libxlsxwriter prints its own lines on standard error before it returns an error;
        // the clerk gets one line of ours instead.
        const platform::QuietStandardError quiet;
        try {
            BookWriter writer(temporary);
            writer.Write(workbook);
            writer.Close(path, temporary);
        } catch (const WorkbookError&) {
            if (DiskFull(temporary)) {
                throw WorkbookError("the disk is full");
            }
            throw;
        }
    });
}

} // namespace orvanel::sheets

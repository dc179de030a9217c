#include "sheets/cell_range.h"

#include "sheets/utf8.h"
#include "sheets/worksheet.h"

namespace orvanel::sheets {

CellRange::CellRange(Worksheet& sheet, const RangeRef& range) : sheet_(&sheet), range_(range) {}

template <typename Change>
void CellRange::ChangeFormats(Change change) {
    for (int row = range_.firstRow; row <= range_.lastRow; ++row) {
        for (int col = range_.firstCol; col <= range_.lastCol; ++col) {
            CellFormat format = sheet_->Format(row, col);
            change(format, row, col);
            sheet_->SetFormat(row, col, format);
        }
    }
}

const CellValue& CellRange::Value() const {
    return sheet_->Value(range_.firstRow, range_.firstCol);
}

void CellRange::SetValue(const CellValue& value) {
    for (int row = range_.firstRow; row <= range_.lastRow; ++row) {
        for (int col = range_.firstCol; col <= range_.lastCol; ++col) {
            sheet_->SetValue(row, col, value);
        }
    }
}

void CellRange::ClearContents() {
    SetValue(CellValue{});
}

void CellRange::ClearFormats() {
    sheet_->Unmerge(range_);
    for (int row = range_.firstRow; row <= range_.lastRow; ++row) {
        for (int col = range_.firstCol; col <= range_.lastCol; ++col) {
            sheet_->SetFormatId(row, col, 0);
        }
    }
}

void CellRange::Clear() {
    ClearContents();
    ClearFormats();
}

void CellRange::ChangeFont(const FontChange& change) {
    ChangeFormats([&](CellFormat& format, int, int) { change.ApplyTo(format.font); });
}

void CellRange::ChangeCharactersFont(int start, int length, const FontChange& change) {
    const int row = range_.firstRow;
    const int col = range_.firstCol;
    const CellValue& value = sheet_->Value(row, col);
    RichText rich;
    if (const auto* text = std::get_if<std::string>(&value)) {
        rich.runs.push_back({*text, std::nullopt});
    } else if (const auto* existing = std::get_if<RichText>(&value)) {
        rich = *existing;
    } else {
        return; // only text has characters to set
    }
    if (start < 1 || length < 1) {
        return;
    }
    const std::size_t from = static_cast<std::size_t>(start - 1);
    const std::size_t to = from + static_cast<std::size_t>(length);
    const Font& cellFont = sheet_->Format(row, col).font;

    RichText result;
    auto add = [&result](std::string text, const std::optional<Font>& font) {
        if (text.empty()) {
            return;
        }
        if (!result.runs.empty() && result.runs.back().font == font) {
            result.runs.back().text += text;
        } else {
            result.runs.push_back({std::move(text), font});
        }
    };
    std::size_t position = 0; // characters before the current run
    for (const auto& run : rich.runs) {
        const std::size_t count = utf8::CharacterCount(run.text);
        const std::size_t a = std::clamp(from, position, position + count) - position;
        const std::size_t b = std::clamp(to, position, position + count) - position;
        const std::size_t byteA = utf8::ByteOffset(run.text, a);
        const std::size_t byteB = utf8::ByteOffset(run.text, b);
        Font changed = run.font.value_or(cellFont);
        change.ApplyTo(changed);
        add(run.text.substr(0, byteA), run.font);
        add(run.text.substr(byteA, byteB - byteA), changed);
        add(run.text.substr(byteB), run.font);
        position += count;
    }
    sheet_->SetValue(row, col, std::move(result));
}

void CellRange::SetHorizontalAlignment(HAlign align) {
    ChangeFormats([&](CellFormat& format, int, int) { format.alignment.horizontal = align; });
}

void CellRange::SetVerticalAlignment(VAlign align) {
    ChangeFormats([&](CellFormat& format, int, int) { format.alignment.vertical = align; });
}

void CellRange::SetWrapText(bool wrap) {
    ChangeFormats([&](CellFormat& format, int, int) { format.alignment.wrap = wrap; });
}

void CellRange::SetShrinkToFit(bool shrink) {
    ChangeFormats([&](CellFormat& format, int, int) { format.alignment.shrinkToFit = shrink; });
}

void CellRange::SetIndent(int indent) {
    ChangeFormats([&](CellFormat& format, int, int) { format.alignment.indent = indent; });
}

void CellRange::SetRotation(int degrees) {
    ChangeFormats([&](CellFormat& format, int, int) { format.alignment.rotation = degrees; });
}

void CellRange::SetReadingOrder(ReadingOrder order) {
    ChangeFormats([&](CellFormat& format, int, int) { format.alignment.readingOrder = order; });
}

void CellRange::SetNumberFormat(const std::string& numberFormat) {
    ChangeFormats([&](CellFormat& format, int, int) { format.numberFormat = numberFormat; });
}

void CellRange::SetFill(Color color) {
    ChangeFormats([&](CellFormat& format, int, int) { format.fill = color; });
}

void CellRange::SetBorder(Edge edge, const BorderLine& line) {
    const RangeRef r = range_;
    ChangeFormats([&](CellFormat& format, int row, int col) {
        Borders& b = format.borders;
        switch (edge) {
        case Edge::Left:
            if (col == r.firstCol) {
                b.left = line;
            }
            break;
        case Edge::Right:
            if (col == r.lastCol) {
                b.right = line;
            }
            break;
        case Edge::Top:
            if (row == r.firstRow) {
                b.top = line;
            }
            break;
        case Edge::Bottom:
            if (row == r.lastRow) {
                b.bottom = line;
            }
            break;
        case Edge::InsideVertical:
            if (col > r.firstCol) {
                b.left = line;
            }
            if (col < r.lastCol) {
                b.right = line;
            }
            break;
        case Edge::InsideHorizontal:
            if (row > r.firstRow) {
                b.top = line;
            }
            if (row < r.lastRow) {
                b.bottom = line;
            }
            break;
        }
    });
}

void CellRange::BorderAround(LineStyle style, LineWeight weight, Color color) {
    const BorderLine line{style, weight, color};
    for (Edge edge : {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right}) {
        SetBorder(edge, line);
    }
}

void CellRange::Merge() {
    sheet_->Merge(range_);
}

void CellRange::Unmerge() {
    sheet_->Unmerge(range_);
}

void CellRange::SetColumnWidth(double width) {
    for (int col = range_.firstCol; col <= range_.lastCol; ++col) {
        sheet_->SetColumnWidth(col, width);
    }
}

void CellRange::SetRowHeight(double points) {
    for (int row = range_.firstRow; row <= range_.lastRow; ++row) {
        sheet_->SetRowHeight(row, points);
    }
}

} // namespace orvanel::sheets

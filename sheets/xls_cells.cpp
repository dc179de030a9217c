#include "sheets/xls_cells.h"

#include "sheets/date_serial.h"
#include "sheets/error.h"
#include "sheets/file_names.h"

#include <cstdio>
#include <freexl.h>

namespace orvanel::sheets {
namespace {

class XlsFile {
  public:
    explicit XlsFile(const std::filesystem::path& path) {
        const int result = freexl_open(Utf8Name(path).c_str(), &handle_);
        if (result != FREEXL_OK) {
            freexl_close(handle_); // a failed open may hold memory too
            throw WorkbookError(result == FREEXL_FILE_NOT_FOUND
                                    ? "there is no such file"
                                    : "it is not an .xls workbook or it is damaged");
        }
    }
    ~XlsFile() { freexl_close(handle_); }
    XlsFile(const XlsFile&) = delete;
    XlsFile& operator=(const XlsFile&) = delete;

    const void* Handle() const { return handle_; }

  private:
    const void* handle_ = nullptr;
};

void Check(int result, const char* what) {
    if (result != FREEXL_OK) {
        throw WorkbookError(std::string("its ") + what + " cannot be read");
    }
}

// freexl gives dates and times as text ("2010-01-15", "2010-01-15 06:00:00", "06:00:00");
// the cell holds the date number behind them.
CellValue DateTimeValue(const char* text) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    double days = 0;
    if (std::sscanf(text, "%d-%u-%u %d:%d:%d", &year, &month, &day, &hour, &minute, &second) >= 3) {
        const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                               std::chrono::day{day}};
        if (!date.ok()) {
            return std::string(text);
        }
        days = DateSerial(date);
    } else if (std::sscanf(text, "%d:%d:%d", &hour, &minute, &second) != 3) {
        return std::string(text);
    }
    return days + (hour * 3600 + minute * 60 + second) / 86400.0;
}

} // namespace

std::unique_ptr<Workbook> ReadXlsCells(const std::filesystem::path& path) {
    try {
        XlsFile file(path);
        auto book = std::make_unique<Workbook>();
        unsigned int sheets = 0;
        Check(freexl_get_info(file.Handle(), FREEXL_BIFF_SHEET_COUNT, &sheets), "sheet count");
        for (unsigned short index = 0; index < sheets; ++index) {
            const char* name = nullptr;
            Check(freexl_get_worksheet_name(file.Handle(), index, &name), "sheet names");
            Worksheet& sheet = book->AddSheet(name ? name : "");
            Check(freexl_select_active_worksheet(file.Handle(), index), "sheets");
            unsigned int rows = 0;
            unsigned short cols = 0;
            Check(freexl_worksheet_dimensions(file.Handle(), &rows, &cols), "sheet sizes");
            for (unsigned int row = 0; row < rows; ++row) {
                for (unsigned short col = 0; col < cols; ++col) {
                    FreeXL_CellValue cell;
                    Check(freexl_get_cell_value(file.Handle(), row, col, &cell), "cells");
                    CellValue value;
                    switch (cell.type) {
                    case FREEXL_CELL_INT:
                        value = static_cast<double>(cell.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        value = cell.value.double_value;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        value = std::string(cell.value.text_value);
                        break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        value = DateTimeValue(cell.value.text_value);
                        break;
                    default:
                        // Empty, and also every formula cell: freexl does not give their
                        // computed values.
                        continue;
                    }
                    sheet.SetValue(static_cast<int>(row) + 1, col + 1, std::move(value));
                }
            }
        }
        return book;
    } catch (const std::bad_alloc&) {
        throw WorkbookError("it is larger than the reader's memory allows");
    }
}

} // namespace orvanel::sheets

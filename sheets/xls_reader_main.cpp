// orvanel-xls-read FILE.xls: prints the cell values of a legacy workbook as JSON on standard
// output, {"sheets": [{"name": "DATA", "cells": [[row, column, value], ...]}, ...]}, a value
// being a number or a text. ReadXls runs it as a separate process under memory and time
// limits, because the .xls library can fault on a damaged file; a fault then ends this
// process only. A file it cannot read: one line on standard error, exit 3 (kept apart from
// the exit codes of a fault).

#include "sheets/contained_run.h"
#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/platform_file.h"
#include "sheets/value.h"
#include "sheets/xls_cells.h"

#include <nlohmann/json.hpp>

#include <iostream>

int main(int argc, char** argv) {
    using namespace orvanel::sheets;
    EndAtOnceOnFault();
    platform::UseBinaryStandardStreams();
    const std::vector<std::string> arguments = ProgramArguments(argc, argv);
    if (arguments.size() != 1) {
        std::cerr << "Usage: orvanel-xls-read FILE.xls\n";
        return 2;
    }
    try {
        const auto book = ReadXlsCells(PathFromUtf8(arguments.front()));
        nlohmann::json sheets = nlohmann::json::array();
        for (int position = 1; position <= book->SheetCount(); ++position) {
            const Worksheet& sheet = book->Sheet(position);
            nlohmann::json cells = nlohmann::json::array();
            sheet.ForEachCell([&](int row, int col, const Cell& cell) {
                if (const auto* number = std::get_if<double>(&cell.value)) {
                    cells.push_back({row, col, *number});
                } else if (const auto* text = std::get_if<std::string>(&cell.value)) {
                    cells.push_back({row, col, *text});
                }
            });
            sheets.push_back({{"name", sheet.Name()}, {"cells", std::move(cells)}});
        }
        // A text that is not UTF-8 arrives with U+FFFD in place of its bad bytes.
        std::cout << nlohmann::json{{"sheets", std::move(sheets)}}.dump(
                         -1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << '\n';
        return std::cout.good() ? 0 : 3;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 3;
    }
}

// Writes the template workbooks from source into the folder given, where the program looks
// for them: write_templates FOLDER.

#include "documents/case_workbook.h"
#include "store/data_template.h"
#include "store/record_store.h"
#include "templates/case_template.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: write_templates FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        orvanel::templates::NewCaseWorkbook()->SaveAs(folder /
                                                      orvanel::documents::kCaseTemplateFile);
        // An empty record store to hand out; the program makes the same one in a data
        // folder that has none.
        orvanel::store::NewDataWorkbook()->SaveAs(folder / orvanel::store::RecordStore::kFileName);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

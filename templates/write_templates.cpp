// Writes the template workbooks from source into the folder given, where the program looks
// for them: write_templates FOLDER.

#include "documents/case_workbook.h"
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
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

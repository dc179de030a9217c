// Writes the seed corpus and the dictionary for the .xlsx reader's fuzz target:
//   sheets_xlsx_fuzz_seeds CORPUS_FOLDER DICTIONARY_FILE
#include "foreign_package.h"
#include "sheets/xlsx_writer.h"
#include "workbook_fixture.h"
#include "zip_parts.h"

#include <fstream>
#include <iostream>

// Writes four seeds into CORPUS_FOLDER and a libFuzzer dictionary into DICTIONARY_FILE, returning
// 0, or 2 with a usage line when there are not exactly two arguments. The rich workbook and the
// foreign package each go in twice. One copy is a real .xlsx archive, which the fuzz entry reads
// as it is because it starts with "PK". The other is joined parts, which the entry splits and
// packs into an archive itself, so that mutations of it reach the XML.
int main(int argc, char** argv) {
    using namespace orvanel::sheets;
    namespace fixture = orvanel::sheets::testing; // not GoogleTest's, which the fixture brings
    if (argc != 3) {
        std::cerr << "usage: sheets_xlsx_fuzz_seeds CORPUS_FOLDER DICTIONARY_FILE\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    std::filesystem::create_directories(corpus);
    Workbook rich;
    fixture::FillRichWorkbook(rich);
    WriteXlsx(rich, corpus / "seed-rich.xlsx");
    // Binary mode, so the joined parts and their NUL separators are written byte for byte.
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(corpus / name, std::ios::binary) << bytes;
    };
    // Read back from the archive just written, so this seed holds exactly the parts the writer
    // produced.
    write("seed-rich-parts", fixture::JoinParts(fixture::ReadParts(corpus / "seed-rich.xlsx")));
    write("seed-foreign-parts", fixture::JoinParts(fixture::ForeignPackage()));
    fixture::WriteParts(corpus / "seed-foreign.xlsx", fixture::ForeignPackage());

    std::ofstream dictionary(argv[2]);
    for (const char* word : {"<row>",
                             "</row>",
                             "<c r=\\\"A1\\\">",
                             "</c>",
                             "<v>",
                             "</v>",
                             "<f>",
                             "</f>",
                             "<is><t>",
                             "</t></is>",
                             "<si>",
                             "</si>",
                             "<r><rPr><b/></rPr><t>",
                             " t=\\\"s\\\"",
                             " t=\\\"b\\\"",
                             " t=\\\"e\\\"",
                             " t=\\\"str\\\"",
                             " t=\\\"inlineStr\\\"",
                             " t=\\\"d\\\"",
                             " s=\\\"1\\\"",
                             " r=\\\"XFD1048576\\\"",
                             "<mergeCell ref=\\\"A1:B2\\\"/>",
                             "<brk id=\\\"1\\\" man=\\\"1\\\"/>",
                             "<col min=\\\"1\\\" max=\\\"16384\\\" width=\\\"9\\\"/>",
                             "<pageSetup fitToHeight=\\\"0\\\"/>",
                             "<pageSetUpPr fitToPage=\\\"1\\\"/>",
                             "_x000D_",
                             "1048576",
                             "16384",
                             "4294967296",
                             "1e309",
                             "<color theme=\\\"5\\\" tint=\\\"-0.5\\\"/>",
                             "<alignment textRotation=\\\"135\\\"/>",
                             "Print_Titles",
                             "Print_Area",
                             "localSheetId=\\\"0\\\"",
                             "Target=\\\"../",
                             "\\x00"}) {
        // Each entry is one quoted line. The escaped quotes in the words reach the file as \" and
        // "\\x00" reaches it as \x00, the dictionary's own escapes for a quote and a NUL byte.
        dictionary << '"' << word << "\"\n";
    }
    return 0;
}

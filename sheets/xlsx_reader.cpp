#include "sheets/xlsx_reader.h"

#include "sheets/error.h"
#include "sheets/file_names.h"
#include "sheets/xlsx_package.h"
#include "sheets/xlsx_sheet.h"
#include "sheets/xlsx_styles.h"
#include "sheets/xlsx_xml.h"
#include "sheets/zip_archive.h"

#include <map>

namespace orvanel::sheets {
namespace {

using namespace xlsx;

constexpr int kMaxSheets = 1024;

// The areas of a print area or titles reference without their sheet and "$" signs:
// "'Bill 1'!$A$1:$M$40,'Bill 1'!$1:$2" gives "A1:M40" and "1:2".
std::vector<std::string> Areas(std::string_view reference) {
    std::vector<std::string> areas(1);
    bool quoted = false;
    for (char c : reference) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '!') {
            areas.back().clear();
        } else if (c == ',') {
            areas.emplace_back();
        } else if (c != '$') {
            areas.back() += c;
        }
    }
    return areas;
}

// "3:5" (whole rows), "A:C" (whole columns) or "A1:C5" as a range; nothing for "#REF!"
// and other text.
std::optional<RangeRef> AreaRange(const std::string& area) {
    const auto colon = area.find(':');
    const std::string first = area.substr(0, colon);
    const std::string last = colon == std::string::npos ? first : area.substr(colon + 1);
    const auto allDigits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    const auto allLetters = [](const std::string& s) {
        return !s.empty() &&
               s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") ==
                   std::string::npos;
    };
    try {
        if (allDigits(first) && allDigits(last)) {
            const CellRef a = ParseCell("A" + first);
            const CellRef b = ParseCell("A" + last);
            return RangeRef{std::min(a.row, b.row), 1, std::max(a.row, b.row), kMaxCols};
        }
        if (allLetters(first) && allLetters(last)) {
            const CellRef a = ParseCell(first + "1");
            const CellRef b = ParseCell(last + "1");
            return RangeRef{1, std::min(a.col, b.col), kMaxRows, std::max(a.col, b.col)};
        }
        return ParseRange(area);
    } catch (const WorkbookError&) {
        return std::nullopt;
    }
}

class PackageReader {
  public:
    PackageReader(ZipArchive& zip, Workbook& book) : zip_(zip), book_(book) {}

    void Read() {
        const std::string workbookPart = FindWorkbookPart(zip_);
        XmlPart workbook = Load(workbookPart);
        if (!workbook.document) {
            throw WorkbookError("it has no workbook part");
        }
        const Relationships relationships = ReadRelationships(zip_, workbookPart);
        const pugi::xml_node root = workbook.document->document_element();

        XmlPart theme = Load(TargetOfType(relationships, "theme"));
        XmlPart stylesPart = Load(TargetOfType(relationships, "styles"));
        const Styles styles(stylesPart.Root(), theme.Root());
        const std::vector<CellValue> strings =
            ReadSharedStrings(TargetOfType(relationships, "sharedStrings"), styles);

        std::vector<Worksheet*> sheets;
        for (pugi::xml_node entry : Children(Child(root, "sheets"), "sheet")) {
            if (sheets.size() == kMaxSheets) {
                throw WorkbookError("it has too many sheets");
            }
            Worksheet& sheet = book_.AddSheet(std::string(Attr(entry, "name").value_or("")));
            sheets.push_back(&sheet);
            const auto relation = relationships.find(std::string(Attr(entry, "id").value_or("")));
            if (relation == relationships.end()) {
                throw WorkbookError("sheet \"" + sheet.Name() + "\" has no part");
            }
            if (relation->second.type != "worksheet") {
                continue; // a chart sheet and the like: no cells, only its place and name
            }
            XmlPart part = Load(relation->second.target);
            if (!part.document) {
                throw WorkbookError("sheet \"" + sheet.Name() + "\" is missing its part");
            }
            ReadWorksheet(part.Root(), strings, styles, sheet, budget_);
        }
        if (sheets.empty()) {
            throw WorkbookError("it has no sheets");
        }
        ReadPrintNames(Child(root, "definedNames"), sheets);
    }

  private:
    struct XmlPart {
        std::string text;
        std::unique_ptr<pugi::xml_document> document;
        pugi::xml_node Root() const {
            return document ? document->document_element() : pugi::xml_node();
        }
    };

    // The part, parsed; an empty XmlPart when the package has no such part.
    XmlPart Load(const std::string& name) {
        XmlPart part;
        if (name.empty()) {
            return part;
        }
        auto bytes = zip_.Read(name);
        if (!bytes) {
            return part;
        }
        part.text = std::move(*bytes);
        part.document = std::make_unique<pugi::xml_document>();
        ParseXml(*part.document, part.text, name);
        return part;
    }

    std::vector<CellValue> ReadSharedStrings(const std::string& name, const Styles& styles) {
        XmlPart part = Load(name);
        std::vector<CellValue> strings;
        for (pugi::xml_node item : Children(part.Root(), "si")) {
            if (strings.size() >= budget_.cellSlots) {
                throw WorkbookError("it has too many texts");
            }
            strings.push_back(ReadStringItem(item, styles));
        }
        return strings;
    }

    // The print areas and the rows repeated on every page, kept as names of the workbook.
    void ReadPrintNames(pugi::xml_node names, const std::vector<Worksheet*>& sheets) {
        for (pugi::xml_node name : Children(names, "definedName")) {
            const std::string_view what = Attr(name, "name").value_or("");
            if (what != "_xlnm.Print_Area" && what != "_xlnm.Print_Titles") {
                continue;
            }
            const auto local = AttrInt(name, "localSheetId");
            if (!local || *local < 0 || static_cast<std::size_t>(*local) >= sheets.size()) {
                continue;
            }
            PageSetup& page = sheets[static_cast<std::size_t>(*local)]->Page();
            const auto areas = Areas(name.text().get());
            if (what == "_xlnm.Print_Area") {
                page.printArea = AreaRange(areas.front());
                continue;
            }
            // Titles may name repeated columns and rows; the model repeats rows only.
            for (const auto& area : areas) {
                const auto range = AreaRange(area);
                if (range && range->firstCol == 1 && range->lastCol == kMaxCols) {
                    page.titleRows = TitleRows{range->firstRow, range->lastRow};
                }
            }
        }
    }

    ZipArchive& zip_;
    Workbook& book_;
    ReadBudget budget_;
};

} // namespace

std::unique_ptr<Workbook> ReadXlsx(const std::filesystem::path& path) {
    return NamingTheFile("Cannot read \"" + Utf8Name(path) + "\": ", [&] {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            throw WorkbookError(std::filesystem::exists(path, error) ? "it is not a file"
                                                                     : "there is no such file");
        }
        const auto stamp = std::filesystem::last_write_time(path, error);
        if (error) {
            throw WorkbookError(error.message()); // gone or locked away since it was found
        }
        ZipArchive zip(path);
        auto book = std::make_unique<Workbook>(path);
        PackageReader(zip, *book).Read();
        book->SetFileStamp(stamp);
        return book;
    });
}

} // namespace orvanel::sheets

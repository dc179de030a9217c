#include "sheets/xlsx_package.h"

#include "sheets/error.h"
#include "sheets/xlsx_xml.h"
#include "sheets/zip_archive.h"

#include <algorithm>
#include <cctype>

namespace orvanel::sheets::xlsx {

std::string FolderOf(const std::string& part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string PartKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

Relationships ReadRelationships(ZipArchive& zip, const std::string& source) {
    const std::string folder = FolderOf(source);
    const std::string part = folder + "_rels/" + source.substr(folder.size()) + ".rels";
    auto text = zip.Read(part);
    Relationships relationships;
    if (!text) {
        return relationships;
    }
    pugi::xml_document document;
    ParseXml(document, *text, part);
    for (pugi::xml_node entry : Children(document.document_element(), "Relationship")) {
        if (Attr(entry, "TargetMode") == "External") {
            continue;
        }
        const std::string_view type = Attr(entry, "Type").value_or("");
        if (const auto target = ResolveTarget(folder, Attr(entry, "Target").value_or(""))) {
            relationships[std::string(Attr(entry, "Id").value_or(""))] = {
                std::string(type.substr(type.rfind('/') + 1)), *target};
        }
    }
    return relationships;
}

std::string TargetOfType(const Relationships& relationships, std::string_view type) {
    for (const auto& [id, relation] : relationships) {
        if (relation.type == type) {
            return relation.target;
        }
    }
    return {};
}

std::string FindWorkbookPart(ZipArchive& zip) {
    std::string part = TargetOfType(ReadRelationships(zip, ""), "officeDocument");
    return part.empty() ? "xl/workbook.xml" : part;
}

SheetParts FindSheet(ZipArchive& zip, const SheetChoice& choice) {
    const std::string workbookPart = FindWorkbookPart(zip);
    auto text = zip.Read(workbookPart);
    if (!text) {
        throw WorkbookError("it has no workbook part");
    }
    pugi::xml_document document;
    ParseXml(document, *text, workbookPart);
    const Relationships relationships = ReadRelationships(zip, workbookPart);
    SheetParts parts{{}, TargetOfType(relationships, "sharedStrings")};
    const std::string wanted =
        choice.name.empty() ? "sheet " + std::to_string(choice.position) : "sheet " + choice.name;
    int position = 0;
    for (pugi::xml_node entry : Children(Child(document.document_element(), "sheets"), "sheet")) {
        ++position;
        const bool chosen =
            choice.name.empty() ? position == choice.position : Attr(entry, "name") == choice.name;
        if (!chosen) {
            continue;
        }
        const auto relation = relationships.find(std::string(Attr(entry, "id").value_or("")));
        if (relation == relationships.end() || relation->second.type != "worksheet") {
            throw WorkbookError(wanted + " is not a worksheet");
        }
        parts.sheet = relation->second.target;
        return parts;
    }
    throw NoSuchSheet("it has no " + wanted);
}

} // namespace orvanel::sheets::xlsx

/*
 * Builds an in-memory spreadsheet package, part by part, that is laid out differently from a
 * plainly written one. Each emplace_back adds a path and its XML text. The root relationships lead
 * to book/main.xml, and that part's own relationships reach the sheets, styles, theme and shared
 * strings by relationship type. Cells in the data sheet index the shared strings and the cellXfs
 * of book/look.xml by position, so the order of entries in those parts matters.
 */
#include "foreign_package.h"

namespace orvanel::sheets::testing {

Parts ForeignPackage() {
    // The data sheet declares this URI under the x: prefix instead of using this default-namespace
    // attribute.
    const std::string main = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    const std::string rel =
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
    // Ends with a slash so each relationship appends only its last segment, such as worksheet or
    // styles.
    const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    Parts parts;
    // Types has no Default or Override entries, so a reader can find parts only through the
    // relationships.
    parts.emplace_back(
        "[Content_Types].xml",
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
    parts.emplace_back(
        "_rels/.rels",
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type=")" +
            type +
            R"(officeDocument" Target="book/main.xml"/>)"
            R"(</Relationships>)");
    // Sheet order is Data, Chart1, Second, unlike the order of their ids (rIdA, rIdC, rIdB).
    // localSheetId counts positions in this list, so 0 is Data and 2 is the hidden Second, with
    // the chart sheet at 1. Data's print area joins two ranges with a comma, and its print titles
    // pair columns A with rows 1:2.
    parts.emplace_back(
        "book/main.xml",
        "<workbook " + main + " " + rel +
            R"(><fileVersion appName="xl"/><sheets>)"
            R"(<sheet name="Data" sheetId="1" r:id="rIdA"/>)"
            R"(<sheet name="Chart1" sheetId="2" r:id="rIdC"/>)"
            R"(<sheet name="Second" sheetId="3" state="hidden" r:id="rIdB"/></sheets>)"
            R"(<definedNames><definedName name="_xlnm._FilterDatabase" localSheetId="0" hidden="1">Data!$A$1:$C$1</definedName>)"
            R"(<definedName name="_xlnm.Print_Area" localSheetId="0">Data!$A$1:$C$5,Data!$E$1:$F$2</definedName>)"
            R"(<definedName name="_xlnm.Print_Titles" localSheetId="0">Data!$A:$A,Data!$1:$2</definedName>)"
            R"(<definedName name="_xlnm.Print_Area" localSheetId="2">Second!#REF!</definedName>)"
            R"(</definedNames><calcPr calcId="191029"/></workbook>)");
    // rIdA's target is absolute from the package root. rIdB's target is relative with dot segments
    // and resolves to book/sheets/second.xml. The other targets are relative to book/. Styles and
    // shared strings are found only by Type, since main.xml names neither id.
    parts.emplace_back(
        "book/_rels/main.xml.rels",
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rIdA" Type=")" +
            type +
            R"(worksheet" Target="/book/sheets/data.xml"/>)"
            R"(<Relationship Id="rIdB" Type=")" +
            type +
            R"(worksheet" Target="./sheets/../sheets/second.xml"/>)"
            R"(<Relationship Id="rIdC" Type=")" +
            type +
            R"(chartsheet" Target="charts/chart1.xml"/>)"
            R"(<Relationship Id="rIdS" Type=")" +
            type +
            R"(styles" Target="look.xml"/>)"
            R"(<Relationship Id="rIdT" Type=")" +
            type +
            R"(theme" Target="theme/theme1.xml"/>)"
            R"(<Relationship Id="rIdW" Type=")" +
            type +
            R"(sharedStrings" Target="words.xml"/>)"
            R"(<Relationship Id="rIdX" Type=")" +
            type +
            R"(hyperlink" Target="https://example.org" TargetMode="External"/>)"
            R"(</Relationships>)");
    // Gives six colour slots: the first two as system colours with lastClr, the rest as plain RGB.
    parts.emplace_back(
        "book/theme/theme1.xml",
        R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Office"><a:themeElements><a:clrScheme name="Office">)"
        R"(<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>)"
        R"(<a:dk2><a:srgbClr val="44546A"/></a:dk2><a:lt2><a:srgbClr val="E7E6E6"/></a:lt2>)"
        R"(<a:accent1><a:srgbClr val="4472C4"/></a:accent1><a:accent2><a:srgbClr val="ED7D31"/></a:accent2>)"
        R"(</a:clrScheme></a:themeElements></a:theme>)");
    // Declares only numFmt 164. cellXfs 2, 3 and 4 use ids 14, 4 and 49, so those ids must come
    // from the reader's built-in table. Entry 5 names font 7 and fill 9, beyond the three fonts
    // and four fills declared. Entry 4 writes a boolean as true rather than 1.
    parts.emplace_back(
        "book/look.xml",
        "<styleSheet " + main +
            R"(><numFmts count="1"><numFmt numFmtId="164" formatCode="dd\-mm\-yyyy"/></numFmts>)"
            R"(<fonts count="3"><font><sz val="11"/><color theme="1"/><name val="Calibri"/><family val="2"/><scheme val="minor"/></font>)"
            R"(<font><b/><sz val="10"/><color theme="4"/><name val="Arial"/></font>)"
            R"(<font><i val="1"/><u val="double"/><sz val="9"/><color indexed="10"/><name val="Times New Roman"/></font></fonts>)"
            R"(<fills count="4"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>)"
            R"(<fill><patternFill patternType="solid"><fgColor theme="5" tint="-0.5"/><bgColor indexed="64"/></patternFill></fill>)"
            R"(<fill><patternFill patternType="solid"><fgColor indexed="13"/></patternFill></fill></fills>)"
            R"(<borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border>)"
            R"(<border><left style="thin"><color auto="1"/></left><right style="medium"><color rgb="FF00FF00"/></right>)"
            R"(<top style="double"><color indexed="64"/></top><bottom style="mediumDashDotDot"/><diagonal/></border></borders>)"
            R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
            R"(<cellXfs count="6"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
            R"(<xf numFmtId="164" fontId="1" fillId="2" borderId="1" xfId="0" applyFont="1"><alignment horizontal="center" vertical="top" wrapText="1"/></xf>)"
            R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
            R"(<xf numFmtId="4" fontId="2" fillId="3" borderId="0" xfId="0"/>)"
            R"(<xf numFmtId="49" fontId="0" fillId="0" borderId="0" xfId="0"><alignment horizontal="left" indent="1" textRotation="135" readingOrder="2" shrinkToFit="true"/></xf>)"
            R"(<xf numFmtId="0" fontId="7" fillId="9" borderId="0" xfId="0"><alignment textRotation="255" vertical="distributed"/></xf>)"
            R"(</cellXfs></styleSheet>)");
    // Indexed from 0: 0 is plain, 1 is two runs with a preserved leading space, 2 carries a
    // phonetic run, and 3 spans a literal line break.
    parts.emplace_back(
        "book/words.xml",
        "<sst " + main +
            R"( count="4" uniqueCount="4"><si><t>Name</t></si>)"
            R"(<si><r><rPr><b/><sz val="11"/><color theme="1"/><rFont val="Calibri"/></rPr><t>Bold</t></r><r><t xml:space="preserve"> plain</t></r></si>)"
            R"(<si><t>Kana</t><rPh sb="0" eb="1"><t>KANA</t></rPh><phoneticPr fontId="1"/></si>)"
            R"(<si><t>line_x000D_
break</t></si></sst>)");
    // Row 2 and its cells have no r attribute, so their positions follow from order: the row after
    // row 1, columns A to D. A3 is the master of shared formula 0 over A3:A5, A4 only names si 0,
    // and A5 has its own formula inside that range. The merge A7:B8 reaches row 8, which has no
    // row element.
    parts.emplace_back(
        "book/sheets/data.xml",
        R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )" +
            rel +
            ">"
            R"(<x:sheetPr><x:tabColor rgb="FFFF0000"/><x:pageSetUpPr fitToPage="1"/></x:sheetPr><x:dimension ref="A1:F8"/>)"
            R"(<x:sheetViews><x:sheetView workbookViewId="0"><x:pane ySplit="2" topLeftCell="A3" state="frozen"/></x:sheetView></x:sheetViews>)"
            R"(<x:sheetFormatPr baseColWidth="10" defaultRowHeight="16"/>)"
            R"(<x:cols><x:col min="1" max="1" width="20.7109375" customWidth="1"/><x:col min="2" max="3" width="5.7109375" customWidth="1"/>)"
            R"(<x:col min="5" max="5" style="2"/><x:col min="6" max="16384" width="9.140625"/></x:cols><x:sheetData>)"
            R"(<x:row r="1" spans="1:3" ht="30" customHeight="1"><x:c r="A1" s="1" t="s"><x:v>1</x:v></x:c>)"
            R"(<x:c r="B1" t="inlineStr"><x:is><x:t>inline</x:t></x:is></x:c><x:c r="C1" t="e"><x:f>1/0</x:f><x:v>#DIV/0!</x:v></x:c></x:row>)"
            R"(<x:row ht="16"><x:c><x:v>1.5</x:v></x:c><x:c t="b"><x:v>1</x:v></x:c><x:c t="d"><x:v>2010-01-15T06:00:00</x:v></x:c><x:c s="99"><x:v>-2e3</x:v></x:c></x:row>)"
            R"(<x:row r="3"><x:c r="A3"><x:f t="shared" ref="A3:A5" si="0">B3*2</x:f><x:v>4</x:v></x:c><x:c r="B3" s="5"><x:v>2</x:v></x:c><x:c r="C3" s="0"/></x:row>)"
            R"(<x:row r="4" hidden="1"><x:c r="A4"><x:f t="shared" si="0"/><x:v>6</x:v></x:c><x:c r="D4" t="s"><x:v>2</x:v></x:c></x:row>)"
            R"(<x:row r="5"><x:c r="A5" t="str"><x:f>"a"&amp;"b"</x:f><x:v>ab</x:v></x:c><x:c r="B5" s="2"><x:v>40179</x:v></x:c>)"
            R"(<x:c r="C5" s="3"><x:v>1234.5</x:v></x:c><x:c r="D5" s="4" t="s"><x:v>3</x:v></x:c><x:c r="E5" t="s"><x:v>0</x:v></x:c></x:row>)"
            R"(<x:row r="7"><x:c r="A7" t="s"><x:v>0</x:v></x:c></x:row></x:sheetData>)"
            R"(<x:mergeCells count="1"><x:mergeCell ref="A7:B8"/></x:mergeCells>)"
            R"(<x:conditionalFormatting sqref="A1"><x:cfRule type="expression" priority="1"><x:formula>TRUE</x:formula></x:cfRule></x:conditionalFormatting>)"
            R"(<x:printOptions horizontalCentered="1"/><x:pageMargins left="0.25" right="0.25" top="1" bottom="1" header="0.5" footer="0.5"/>)"
            R"(<x:pageSetup paperSize="5" scale="90" fitToHeight="0" pageOrder="overThenDown" orientation="landscape" r:id="rId9"/>)"
            R"(<x:rowBreaks count="2" manualBreakCount="1"><x:brk id="4" max="16383" man="1"/><x:brk id="9" max="16383"/></x:rowBreaks>)"
            R"(<x:colBreaks count="1" manualBreakCount="1"><x:brk id="2" max="1048575" man="1"/></x:colBreaks>)"
            R"(<x:extLst><x:ext uri="{unknown}"><x14:any xmlns:x14="urn:other"/></x:ext></x:extLst></x:worksheet>)");
    // The hidden sheet uses the unprefixed namespace and holds one number, at B2.
    parts.emplace_back(
        "book/sheets/second.xml",
        "<worksheet " + main +
            R"(><sheetData><row r="2"><c r="B2"><v>7</v></c></row></sheetData></worksheet>)");
    return parts;
}

} // namespace orvanel::sheets::testing

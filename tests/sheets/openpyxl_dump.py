"""Prints what openpyxl sees in a workbook, one fact a line: "sheet|what|...".

Usage: /usr/bin/python3 openpyxl_dump.py FILE.xlsx
"""
import sys

import openpyxl


def color(c):
    if c is None or (c.type == "theme" and c.theme == 1) or (c.type == "auto"):
        return "auto"
    if c.type == "rgb":
        return c.rgb[-6:]
    return f"{c.type}{c.value}"


def main(path):
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        name = sheet.title
        for merge in sheet.merged_cells.ranges:
            print(f"{name}|merge|{merge}")
        for brk in sheet.row_breaks.brk:
            print(f"{name}|rowbreak|{brk.id}")
        for brk in sheet.col_breaks.brk:
            print(f"{name}|colbreak|{brk.id}")
        if sheet.print_title_rows:
            print(f"{name}|titles|{sheet.print_title_rows}")
        if sheet.print_area:
            area = sheet.print_area
            print(f"{name}|area|{','.join(area) if isinstance(area, list) else area}")
        setup = sheet.page_setup
        fit = sheet.sheet_properties.pageSetUpPr
        print(f"{name}|page|{setup.orientation}|{setup.paperSize}|{setup.scale}|"
              f"{bool(fit and fit.fitToPage)}|{setup.fitToWidth}|{setup.fitToHeight}")
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None and not cell.has_style:
                    continue
                font = cell.font
                print(f"{name}|{cell.coordinate}|font|{font.name}|{font.sz:g}|{int(bool(font.b))}|"
                      f"{int(bool(font.i))}|{font.u or 'none'}|{color(font.color)}")
                edges = [getattr(cell.border, edge).style or "none"
                         for edge in ("left", "right", "top", "bottom")]
                print(f"{name}|{cell.coordinate}|border|{'|'.join(edges)}")


if __name__ == "__main__":
    main(sys.argv[1])

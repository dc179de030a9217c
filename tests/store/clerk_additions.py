"""What a clerk adds to DATA.xlsx in a spreadsheet program, made and checked with openpyxl.

clerk_additions.py add FILE            adds a comment, a frozen pane, a conditional format,
                                       a data validation, an autofilter, a formula beside
                                       the first record (saved without its value, as
                                       openpyxl saves one) and a sheet of the clerk's own
                                       to the sheet DATA
clerk_additions.py check FILE NAME...  exits 0 when every addition is still there and the
                                       names in column A of DATA are NAME..., in order;
                                       prints what it finds otherwise
"""
import sys

import openpyxl
from openpyxl.comments import Comment
from openpyxl.formatting.rule import CellIsRule
from openpyxl.styles import PatternFill
from openpyxl.worksheet.datavalidation import DataValidation


def add(path):
    book = openpyxl.load_workbook(path)
    data = book["DATA"]
    data["A1"].comment = Comment("Name as in the service register", "Clerk")
    data.freeze_panes = "B2"
    data.conditional_formatting.add(
        "V2:V1000",
        CellIsRule(operator="greaterThan", formula=["10000"], fill=PatternFill(bgColor="FFC7CE")))
    validation = DataValidation(type="whole", operator="between", formula1="0", formula2="999999")
    data.add_data_validation(validation)
    validation.add("V2:V1000")
    data.auto_filter.ref = "A1:AF1"
    data["AH2"] = "=V2*2"
    book.create_sheet("Clerk notes")["A1"] = "keep me"
    book.save(path)


def check(path, names):
    book = openpyxl.load_workbook(path)
    data = book["DATA"]
    found = {
        "comment": data["A1"].comment.text if data["A1"].comment else None,
        "frozen": data.freeze_panes,
        "conditional": [str(rule.sqref) for rule in data.conditional_formatting],
        "validation": [str(v.sqref) for v in data.data_validations.dataValidation],
        "filter": data.auto_filter.ref,
        "formula": data["AH2"].value,
        "own sheet": book["Clerk notes"]["A1"].value if "Clerk notes" in book.sheetnames else None,
        "names": [data.cell(row=r, column=1).value for r in range(2, data.max_row + 1)],
    }
    wanted = {
        "comment": "Name as in the service register",
        "frozen": "B2",
        "conditional": ["V2:V1000"],
        "validation": ["V2:V1000"],
        "filter": "A1:AF1",
        "formula": "=V2*2",
        "own sheet": "keep me",
        "names": names,
    }
    if found != wanted:
        print(found)
        sys.exit(1)


if __name__ == "__main__":
    if sys.argv[1] == "add":
        add(sys.argv[2])
    else:
        check(sys.argv[2], sys.argv[3:])

#!/usr/bin/python3
"""Prints every cell of a spreadsheet, one a line: the sheet, the cell's
name, its type (n number, s string, f formula) and its value, separated by
tabs; line ends and tabs inside a value as \\n and \\t."""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = str(cell.value)
            if isinstance(cell.value, float) and cell.value.is_integer():
                value = str(int(cell.value))
            value = value.replace("\n", "\\n").replace("\t", "\\t")
            print(f"{sheet.title}\t{cell.coordinate}\t{cell.data_type}\t{value}")

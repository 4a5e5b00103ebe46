"""Reads a .docx with python-docx and prints what the tests check, as JSON.

Usage: read_docx.py FILE
"""
import json
import sys
import zipfile

import docx
from docx.oxml.ns import qn
from docx.shared import Emu


def cell_shading(cell):
    tc_pr = cell._tc.tcPr
    if tc_pr is None:
        return None
    shd = tc_pr.find(qn("w:shd"))
    return None if shd is None else shd.get(qn("w:fill"))


def table_summary(table):
    rows = table.rows
    first = rows[0].cells if rows else []
    return {
        "rows": len(rows),
        "columns": len(table.columns),
        "grid": len(table._tbl.tblGrid.findall(qn("w:gridCol"))),
        "cells": [[c.text for c in r.cells] for r in rows],
        "header_bold": all(run.bold for c in first for p in c.paragraphs for run in p.runs),
        "header_fill": sorted({cell_shading(c) for c in first}, key=str),
        "every_cell_has_paragraph": all(
            len(c._tc.findall(qn("w:p"))) >= 1 for r in rows for c in r.cells),
        "sizes": sorted({run.font.size.pt for r in rows for c in r.cells
                         for p in c.paragraphs for run in p.runs if run.font.size}),
    }


def running(part):
    """The texts of a header or footer (its paragraphs, in tables too) and its fields."""
    texts = [p.text for p in part.paragraphs if p.text]
    for t in part.tables:
        for r in t.rows:
            texts += [c.text for c in r.cells]
    element = part._element
    fields = [f.get(qn("w:instr")).strip() for f in element.iter(qn("w:fldSimple"))]
    fields += [t.text.strip() for t in element.iter(qn("w:instrText"))]
    return {"texts": texts, "fields": fields, "linked": part.is_linked_to_previous}


def main():
    path = sys.argv[1]
    d = docx.Document(path)
    body = []
    for child in d.element.body.iterchildren():
        if child.tag == qn("w:p"):
            p = docx.text.paragraph.Paragraph(child, d)
            has_picture = bool(child.findall(".//" + qn("wp:inline")))
            body.append({"kind": "p", "style": p.style.name, "text": p.text, "picture": has_picture,
                         "align": str(p.alignment) if p.alignment is not None else None})
        elif child.tag == qn("w:tbl"):
            body.append({"kind": "tbl"})
    with zipfile.ZipFile(path) as z:
        times = sorted({i.date_time for i in z.infolist()})
        names = z.namelist()
    out = {
        "title": d.core_properties.title,
        "creator": d.core_properties.author,
        "body": body,
        "tables": [table_summary(t) for t in d.tables],
        "pictures": [{"width_pt": Emu(s.width).pt, "height_pt": Emu(s.height).pt,
                      "type": str(s.type)} for s in d.inline_shapes],
        "sections": [{"orientation": str(s.orientation), "width_pt": s.page_width.pt,
                      "height_pt": s.page_height.pt, "left_cm": s.left_margin.cm,
                      "right_cm": s.right_margin.cm, "start": str(s.start_type),
                      "header": running(s.header), "footer": running(s.footer)}
                     for s in d.sections],
        "normal_size": d.styles["Normal"].font.size.pt,
        "zip_times": [list(t) for t in times],
        "parts": names,
        "subject": d.core_properties.subject,
        "body_fields": [t.text.strip() for t in d.element.body.iter(qn("w:instrText"))],
        "update_fields": bool(d.settings.element.findall(qn("w:updateFields"))),
    }
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()

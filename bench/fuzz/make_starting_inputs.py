"""Writes small starting inputs for the readers' fuzz targets into <build>/starting_inputs."""
import glob
import io
import json
import os
import shutil
import sys
import zipfile

out = os.path.join(sys.argv[1], "starting_inputs")
for name in ("zip", "xlsx", "csv", "xlsx_file", "backup", "backup_tables", "photo_target"):
    os.makedirs(os.path.join(out, name), exist_ok=True)


def write(kind, name, data):
    with open(os.path.join(out, kind, name), "wb") as f:
        f.write(data)


def archive(entries, method):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as z:
        for path, data in entries:
            z.writestr(path, data)
    return buffer.getvalue()


SHEET = (b'<?xml version="1.0" encoding="UTF-8"?><worksheet><sheetData>'
         b'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t> x_x0001_ </t></is></c></row>'
         b'<row r="2"><c r="B2"><v>2.024001E6</v></c><c r="D2" t="b"><v>1</v></c></row></sheetData></worksheet>')
SHARED = (b'<sst><si><t>\xe5\xa7\x93\xe5\x90\x8d</t></si><si><r><t>a</t></r><r><t>b</t></r>'
          b'<rPh><t>x</t></rPh></si></sst>')
WORKBOOK = (b'<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            b'<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
RELS = b'<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>'

STYLES = (b'<x:styleSheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:numFmts>'
          b'<x:numFmt numFmtId="164" formatCode="yyyy&quot;\xe5\xb9\xb4&quot;m/d h:mm AM/PM"/></x:numFmts><x:cellXfs>'
          b'<x:xf numFmtId="0"/><x:xf numFmtId="164"/><x:xf numFmtId="10"/><x:xf numFmtId="46"/></x:cellXfs>'
          b'</x:styleSheet>')
PREFIXED = (b'<?xml version="1.0"?><x:worksheet xmlns:x="http://purl.oclc.org/ooxml/spreadsheetml/main">'
            b'<x:sheetData><x:row r="3"><x:c r="B3" s="1"><x:v>39956.5</x:v></x:c><x:c s="2"><x:v>0.125</x:v></x:c>'
            b'<x:c s="3" t="n"><x:v>1.5</x:v></x:c><x:c t="inlineStr"><x:is><x:t>&#x4E2D;&amp;<![CDATA[<a>]]></x:t>'
            b'</x:is></x:c></x:row><!-- c --><x:row/></x:sheetData></x:worksheet>')

parts = [("xl/worksheets/sheet1.xml", SHEET), ("xl/sharedStrings.xml", SHARED),
         ("xl/workbook.xml", WORKBOOK), ("xl/_rels/workbook.xml.rels", RELS), ("xl/styles.xml", STYLES)]
write("zip", "stored.zip", archive([("a.txt", b"hello"), ("b/c.txt", b"")], zipfile.ZIP_STORED))
write("zip", "deflated.zip", archive([("a.txt", b"hello " * 50), ("b.bin", bytes(range(256)))],
                                     zipfile.ZIP_DEFLATED))
write("xlsx", "split.txt", b"\x01".join(data for _, data in parts))
write("xlsx", "workbook.xlsx", archive(parts, zipfile.ZIP_DEFLATED))
write("xlsx", "prefixed.txt", b"\x01".join([PREFIXED, SHARED, WORKBOOK.replace(b"<sheets>", b'<workbookPr date1904="1"/><sheets>'),
                                           RELS, STYLES]))
# The workbooks of other producers the tests read
producers = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fixtures", "spreadsheet",
                         "producers")
for path in glob.glob(os.path.join(producers, "*.xlsx")):
    shutil.copy(path, os.path.join(out, "xlsx", os.path.basename(path)))
write("csv", "utf8.csv", "\ufeff姓名,学号\r\n张三,\"20\"\"24\"\r\n\"a,b\nc\",x".encode("utf-8"))
write("csv", "gb.csv", "姓名\t学号\n李四\t2024001\n".encode("gb18030"))

# The file-backed workbook path starts from the same workbooks.
for path in glob.glob(os.path.join(out, "xlsx", "*.xlsx")):
    shutil.copy(path, os.path.join(out, "xlsx_file", os.path.basename(path)))

# Backup packages: a manifest, a data file read table by table, and photos
# whose names try every way out of their folder.
MANIFEST = json.dumps({"format": "kivora.ostrel.backup", "formatVersion": 1, "photoCount": 3}).encode()
DATA = json.dumps({
    "tables": {
        "school_classes": [{"local_id": "c1", "name": "三年级二班", "created_at": 1700000000000}],
        "students": [{"local_id": "s1", "owner_user_id": "c1", "name": "张\u4e09 \"x\"", "birthday": None,
                      "extra": {"a": [1, 2.5e3, True, False]}}],
        "point_entries": [],
    },
    "settings": {"currentClassId": "c1", "todoKinds": [{"id": "k"}],
                 "gradeStages": {"kivora.grade.stage.c1": "小学"}},
}, ensure_ascii=False).encode()
PHOTOS = [("photos/mistakes/c1/m1_a.jpg", b"\xff\xd8photo"), ("photos\\scenery\\c1\\s.jpg", b"scenery"),
          ("photos/worklog/c1/../../../x", b"escape"), ("photos/mistakes/c1/", b""),
          ("photos/mistakes/c1/m1_a.jpg/b.jpg", b"under a file")]
for method, name in ((zipfile.ZIP_STORED, "stored.zip"), (zipfile.ZIP_DEFLATED, "deflated.zip")):
    entries = [("README.txt", b"readme"), ("manifest.json", MANIFEST), ("data.json", DATA)] + PHOTOS
    write("backup", name, archive(entries, method))
write("backup", "nested.zip", archive([("backup/manifest.json", MANIFEST), ("backup/data.json", DATA)],
                                      zipfile.ZIP_DEFLATED))
write("backup_tables", "data.json", DATA)
write("backup_tables", "pretty.json", json.dumps(json.loads(DATA), indent=2, sort_keys=True).encode())
write("backup_tables", "wrong.json", b'{"tables": {"students": {}}, "settings": [1]}')
NAMES = ["photos/mistakes/c1/m1_a.jpg", "photos\\worklog\\c\\v.mp4", "/photos/scenery/./c/x",
         "photos/mistakes/../../etc/passwd", "photos/scenery//c/x", "photos/mistakes/" + "n" * 300]
for i, name in enumerate(NAMES):
    write("photo_target", "name%d" % i, name.encode())
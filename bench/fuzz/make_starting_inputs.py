"""Writes small starting inputs for the readers' fuzz targets into <build>/starting_inputs."""
import io
import os
import sys
import zipfile

out = os.path.join(sys.argv[1], "starting_inputs")
for name in ("zip", "xlsx", "csv"):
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

parts = [("xl/worksheets/sheet1.xml", SHEET), ("xl/sharedStrings.xml", SHARED),
         ("xl/workbook.xml", WORKBOOK), ("xl/_rels/workbook.xml.rels", RELS)]
write("zip", "stored.zip", archive([("a.txt", b"hello"), ("b/c.txt", b"")], zipfile.ZIP_STORED))
write("zip", "deflated.zip", archive([("a.txt", b"hello " * 50), ("b.bin", bytes(range(256)))],
                                     zipfile.ZIP_DEFLATED))
write("xlsx", "split.txt", b"\x01".join(data for _, data in parts))
write("xlsx", "workbook.xlsx", archive(parts, zipfile.ZIP_DEFLATED))
write("csv", "utf8.csv", "\ufeff姓名,学号\r\n张三,\"20\"\"24\"\r\n\"a,b\nc\",x".encode("utf-8"))
write("csv", "gb.csv", "姓名\t学号\n李四\t2024001\n".encode("gb18030"))

/*
 * Builds a small Word document from the blocks of an archive export and writes it to disk. word()
 * has the sections laid out as blocks, docxXML() turns each block into one or more paragraphs of
 * the main part, and docxData() zips that part with three fixed XML parts that let a reader find
 * it. On its way into a run, text first loses the characters XML forbids and is then escaped.
 */
#include "students/StudentArchiveExport.h"

#include "platform/ExportFile.h"
#include "spreadsheet/ZipWriter.h"

namespace StudentArchiveExport {

namespace {

// Must stay above the lists that copy it: namespace-scope objects of one file are initialized from
// top to bottom.
const QString kDeclaration = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");

const QStringList kContentTypes{
    kDeclaration,
    QStringLiteral(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"),
    QStringLiteral(R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"),
    QStringLiteral(R"(<Default Extension="xml" ContentType="application/xml"/>)"),
    QStringLiteral(R"(<Override PartName="/word/document.xml" )"
                   R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"),
    QStringLiteral("</Types>"),
};

// The target has to match the zip entry name in docxData() and the part name in kContentTypes; a
// reader follows it to the main part.
const QStringList kPackageRelationships{
    kDeclaration,
    QStringLiteral(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"),
    QStringLiteral(R"(<Relationship Id="rId1" )"
                   R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
                   R"(Target="word/document.xml"/>)"),
    QStringLiteral("</Relationships>"),
};

// Empty on purpose of structure: the document refers to no styles or pictures, so each run carries
// its own font and size.
const QStringList kDocumentRelationships{
    kDeclaration,
    QStringLiteral(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)"),
};

// Word and LibreOffice refuse a document holding a character XML 1.0 forbids
// (a vertical tab pasted from elsewhere), so run texts leave them out.
QString withoutForbiddenCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A proper pair stands for one character above U+FFFF, such as U+1F600 stored as D83D
        // DE00, and both halves are kept. A lone half falls through to the test below and is
        // dropped.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += ch;
            kept += text.at(++i);
            continue;
        }
        const char16_t code = ch.unicode();
        const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                             (code >= 0x20 && !ch.isSurrogate() && code != 0xFFFE && code != 0xFFFF);
        if (allowed) {
            kept += ch;
        }
    }
    return kept;
}

QString escaped(QString text)
{
    // The ampersand goes first. Done later, it would escape the entities just written and turn
    // "&lt;" into "&amp;lt;".
    return text.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}

// A block's paragraphs: split at every line feed that does not end a CR LF pair.
QStringList pieces(const QString& text)
{
    QStringList result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "a\r\nb\nc" gives two pieces, "a\r\nb" and "c": the first line feed follows a carriage
        // return, the second does not.
        if (text.at(i) == QLatin1Char('\n') && (i == 0 || text.at(i - 1) != QLatin1Char('\r'))) {
            result << text.mid(start, i - start);
            start = i + 1;
        }
    }
    // The rest is added even when empty, so an empty block still yields one empty paragraph.
    result << text.mid(start);
    return result;
}

struct RunFormat {
    // In half-points, as w:sz expects: 21 is 10.5 pt.
    int size = 21;
    bool bold = false;
};

RunFormat formatOf(Block::Kind kind)
{
    switch (kind) {
    case Block::Kind::Title:
        return {32, true};
    case Block::Kind::Meta:
    case Block::Kind::Picture: // a caption in the document's text
        return {18, false};
    case Block::Kind::Heading:
        return {24, true};
    case Block::Kind::Line:
        break;
    }
    return {21, false};
}

QByteArray lines(const QStringList& parts)
{
    return parts.join(QLatin1Char('\n')).toUtf8();
}

} // namespace

QString paragraph(const QString& text, int size, bool bold)
{
    // In the order the schema's sequence gives them; strict readers refuse another.
    const QString properties = QStringLiteral(R"(<w:rPr><w:rFonts w:ascii="PingFang SC" w:eastAsia="PingFang SC" )"
                                              R"(w:hAnsi="PingFang SC"/>)") +
                               (bold ? QStringLiteral("<w:b/>") : QString()) +
                               QStringLiteral(R"(<w:sz w:val="%1"/><w:szCs w:val="%1"/></w:rPr>)").arg(size);
    const QString kept = withoutForbiddenCharacters(text);
    // Empty text leaves a run with formatting but no text element. The preserve attribute keeps
    // leading and trailing spaces.
    const QString content =
        kept.isEmpty() ? QString() : QStringLiteral(R"(<w:t xml:space="preserve">)") + escaped(kept) + QStringLiteral("</w:t>");
    return QStringLiteral("<w:p><w:r>") + properties + content + QStringLiteral("</w:r></w:p>");
}

QString docxXML(const Document& document)
{
    QString paragraphs;
    for (const Block& block : document.blocks) {
        const RunFormat format = formatOf(block.kind);
        for (const QString& piece : pieces(block.text)) {
            paragraphs += paragraph(piece, format.size, format.bold);
        }
    }
    // Page measures are in twentieths of a point: A4 with margins of about 2 cm (1134 / 1440
    // inch). The section properties must stay last in the body.
    return QStringList{
        kDeclaration,
        QStringLiteral(R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"),
        QStringLiteral("<w:body>"),
        paragraphs,
        QStringLiteral(R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
                       R"(<w:pgMar w:top="1134" w:right="1134" w:bottom="1134" w:left="1134"/></w:sectPr>)"),
        QStringLiteral("</w:body>"),
        QStringLiteral("</w:document>"),
    }
        .join(QLatin1Char('\n'));
}

QByteArray docxData(const Document& document)
{
    ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"), lines(kContentTypes));
    zip.add(QStringLiteral("_rels/.rels"), lines(kPackageRelationships));
    zip.add(QStringLiteral("word/_rels/document.xml.rels"), lines(kDocumentRelationships));
    zip.add(QStringLiteral("word/document.xml"), docxXML(document).toUtf8());
    // Finishing uses up the writer, so every part has to be added before this.
    return std::move(zip).finalize();
}

QString word(const QString& localId, const Sections& sections)
{
    const Document built = document(localId, sections);
    return ExportFile::write(ExportFile::fitName(built.fileBaseName, QStringLiteral(".docx")), docxData(built));
}

} // namespace StudentArchiveExport

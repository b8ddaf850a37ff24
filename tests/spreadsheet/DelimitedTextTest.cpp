/*
 * Checks reading and writing of comma- or tab-separated text. Reading first decodes the bytes as
 * UTF-8, GB18030 or UTF-16, then picks the delimiter, splits and trims the fields and drops blank
 * rows; input that cannot be read raises an error whose case tells why. Writing produces UTF-8
 * with a byte-order mark, quotes where needed and marks cells that a spreadsheet would run as
 * formulas. The last test sends a sheet through both directions.
 */
#include "KivoraTest.h"
#include "spreadsheet/ExcelIO.h"
#include "spreadsheet/ExcelIOError.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

QByteArray gb18030(const QString& text) {
    QStringEncoder encoder("GB18030");
    // Qt finds this encoder by name only where its build or the platform supports it; without it
    // the GB18030 checks would mean nothing.
    EXPECT_TRUE(encoder.isValid());
    return encoder.encode(text);
}

ExcelIOError::Case csvFailure(const QByteArray& data) {
    try {
        // The rows are discarded because only the error matters here; an exception of another type
        // would pass through to the test framework.
        ExcelIO::readCSV(data);
    } catch (const ExcelIOError& error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "text was read";
    // The test has already failed at this point; the return is only there to complete the
    // function, with a case that none of its callers expects.
    return ExcelIOError::Case::legacyXls;
}

} // namespace

using DelimitedTextTest = KivoraTest;

TEST_F(DelimitedTextTest, DecodesUtf8AndGb18030) {
    const QString header = QStringLiteral("姓名,学号\r\n张三,2024001");
    EXPECT_EQ(ExcelIO::decodeText("\xEF\xBB\xBF" + header.toUtf8()), header);
    EXPECT_EQ(ExcelIO::decodeText(header.toUtf8()), header);
    // If both encodings gave the same bytes, the next check would merely repeat the UTF-8 one.
    ASSERT_NE(gb18030(header), header.toUtf8());
    EXPECT_EQ(ExcelIO::decodeText(gb18030(header)), header);
    // digits only say nothing about the encoding; GB18030 reads them the same
    EXPECT_EQ(ExcelIO::decodeText("2024001\n2024002"), QStringLiteral("2024001\n2024002"));
    // a byte-order mark followed by bytes that are no UTF-8
    EXPECT_FALSE(ExcelIO::decodeText("\xEF\xBB\xBF\xFF\xFE"));
    // 0x81 cannot start a UTF-8 character, and as a GB18030 lead byte it cannot be followed by
    // 0x20, so neither decoding succeeds.
    EXPECT_FALSE(ExcelIO::decodeText("\x81\x20"));
}

TEST_F(DelimitedTextTest, Gb18030FileReadsLikeItsUtf8Copy) {
    const QString text = QStringLiteral("姓名\t学号\t性别\n张三\t2024001\t男\n李四\t2024002\t女\n");
    const SheetRows fromUtf8 = ExcelIO::readCSV("\xEF\xBB\xBF" + text.toUtf8());
    // The header and two students make three rows; the line break at the end adds none.
    EXPECT_EQ(fromUtf8.size(), 3);
    EXPECT_EQ(ExcelIO::readCSV(gb18030(text)), fromUtf8);
}

// Excel's and WPS's "Unicode text" (.txt): UTF-16 after its byte-order
// mark, TAB between the fields.
TEST_F(DelimitedTextTest, UnicodeTextReadsLikeItsUtf8Copy) {
    const QString text = QStringLiteral("姓名\t学号\t出生日期\r\n张三\t001\t2010/5/3\r\n");
    const SheetRows expected{{"姓名", "学号", "出生日期"}, {"张三", "001", "2010/5/3"}};
    const std::pair<QStringEncoder::Encoding, QByteArray> cases[] = {{QStringEncoder::Utf16LE, "\xFF\xFE"},
                                                                     {QStringEncoder::Utf16BE, "\xFE\xFF"}};
    for (const auto& [encoding, mark] : cases) {
        QStringEncoder encoder(encoding);
        // QStringEncoder writes no byte-order mark by default, so it is put in front by hand. The
        // message shows the mark in hex, which tells the two byte orders apart.
        EXPECT_EQ(ExcelIO::readCSV(mark + QByteArray(encoder.encode(text))), expected)
            << mark.toHex().toStdString();
    }
}

TEST_F(DelimitedTextTest, PreferredDelimiterFollowsTheFirstNonEmptyLine) {
    EXPECT_EQ(ExcelIO::preferredDelimiter(QStringLiteral("姓名\t学号\t性别\n")), u'\t');
    // One tab against one comma is a tie, and the comma wins it.
    EXPECT_EQ(ExcelIO::preferredDelimiter(QStringLiteral("a\tb,c")), u',');
    // Blank lines are skipped and a\tb decides; the three commas of the later line have no say.
    EXPECT_EQ(ExcelIO::preferredDelimiter(QStringLiteral("\r\n\r\na\tb\nc,d,e,f")), u'\t');
    EXPECT_EQ(ExcelIO::preferredDelimiter(QString()), u',');
}

// Trimming reaches inside quotes, so " b " becomes b, but a line break between other characters
// there is kept. A quote opens a quoted field only at the start of the field. In the case of empty
// lines, ",," holds nothing but empty cells and the line with a tab trims to nothing, so the row
// with a is the only one left.
TEST_F(DelimitedTextTest, ReadsFieldsAndRows) {
    const struct {
        const char* what;
        const char* text;
        SheetRows rows;
    } cases[] = {
        {"LF", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"CR", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}},
        {"quoted comma", "\"a,b\",c", {{"a,b", "c"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        {"line break in quotes", "\"two\r\nlines\",x\ny", {{"two\r\nlines", "x"}, {"y"}}},
        {"spaces around fields", "  a  , \" b \" ,c", {{"a", "b", "c"}}},
        {"empty lines and delimiters only", "\n,,\n a \n\t\n", {{"a"}}},
        {"rows of different length", "a,b,c\nd", {{"a", "b", "c"}, {"d"}}},
        {"empty cell kept inside a row", "a,,c", {{"a", "", "c"}}},
        {"quote in the middle of a field is literal", "12\"3,x\n5'6\",y", {{"12\"3", "x"}, {"5'6\"", "y"}}},
        {"text after a closing quote", "\"ab\"cd,e", {{"abcd", "e"}}},
        // Excel's guard that keeps a number as text reads as the text inside.
        {"text guard", "=\"2024030101\", =\"0138\" ,=\"\"", {{"2024030101", "0138", ""}}},
        {"quoted text guard", "\"=\"\"2024030101\"\"\",\"=\"\"a\"\"\"\"b\"\"\"", {{"2024030101", "a\"b"}}},
        {"formulas stay", "=\"a\"&\"b\",=SUM(A1),=\"x", {{"=\"a\"&\"b\"", "=SUM(A1)", "=\"x"}}},
        // So is the apostrophe typed before a number to keep it as text.
        {"apostrophe before digits",
         "'001,\"'11010520100506002X\",'13800000000",
         {{"001", "11010520100506002X", "13800000000"}}},
        {"apostrophe before anything else stays", "'张三,',''1,'X,'=1", {{"'张三", "'", "''1", "'X", "'=1"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExcelIO::readCSV(c.text), c.rows) << c.what;
    }
}

// A quote left open would swallow the rest of the file into one cell and
// report success; the file is refused instead.
TEST_F(DelimitedTextTest, RefusesTextItCannotRead) {
    // The quote before 张三 is never closed, so the field would run to the end of the text.
    EXPECT_EQ(csvFailure("姓名,学号\n\"张三,2024001\n李四,2024002"), ExcelIOError::Case::invalidFile);
    // 0xC3 needs a continuation byte and 0x28 is none. The byte-order mark has already declared
    // UTF-8, so GB18030 is not tried.
    EXPECT_EQ(csvFailure("\xEF\xBB\xBF\xC3\x28"), ExcelIOError::Case::invalidFile);
    EXPECT_EQ(csvFailure(""), ExcelIOError::Case::emptySheet);
    // Cells that hold nothing but spaces count as empty, so this sheet has no row left.
    EXPECT_EQ(csvFailure("\xEF\xBB\xBF , \r\n\t"), ExcelIOError::Case::emptySheet);
    // A spreadsheet program set to a European locale separates by ";", a
    // title line above the header included; a ";" inside a comma's field is text.
    EXPECT_EQ(csvFailure("姓名;学号;性别\r\n张三;2024001;男\r\n"), ExcelIOError::Case::semicolonDelimited);
    // The comma in 92,5 is a decimal comma on a later line and must not make the file pass as
    // comma-separated.
    EXPECT_EQ(csvFailure("\xEF\xBB\xBF三班名单;;\n姓名;学号;分数\n张三;1;92,5\n"),
              ExcelIOError::Case::semicolonDelimited);
    EXPECT_EQ(ExcelIO::readCSV("姓名,备注\n张三,早;晚\n"), SheetRows({{"姓名", "备注"}, {"张三", "早;晚"}}));
}

// Rows are joined by CR LF with none after the last, and an empty sheet is the byte-order mark
// alone.
TEST_F(DelimitedTextTest, WriteCsvQuotesOnlyWhatNeedsIt) {
    const QByteArray bytes = ExcelIO::writeCSV({{"a", "b,c"}, {"x\"y", ""}});
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and the a would become part of it.
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF"
                                "a,\"b,c\"\r\n\"x\"\"y\","));
    EXPECT_EQ(ExcelIO::writeCSV({}), QByteArray("\xEF\xBB\xBF"));
}

// An apostrophe goes before a leading =, +, -, @, tab or carriage return unless the cell is a
// plain number such as -2 or +1.5. It is added before quoting, so it ends up inside the quotes
// when the cell also holds a comma, a quote or a line break. A cell that already starts with an
// apostrophe gets no second one.
TEST_F(DelimitedTextTest, CellsThatWouldRunAsFormulasAreWrittenAsText) {
    const std::pair<QString, QByteArray> cases[] = {
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"=1+1", "'=1+1"},
        {"+86 138", "'+86 138"},
        {"-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"=HYPERLINK(\"x\",\"y, z\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y, z\"\")\""},
        {"-2", "-2"},
        {"+1.5", "+1.5"},
        {"张=三", "张=三"},
        {" =1", " =1"},
        {"'=1", "'=1"},
        {"", ""},
    };
    for (const auto& [cell, written] : cases) {
        EXPECT_EQ(ExcelIO::writeCSV({{cell}}), "\xEF\xBB\xBF" + written) << cell.toStdString();
        // A single line carries neither the byte-order mark nor a line ending. The cell is given
        // twice to show that the second field is treated like the first.
        EXPECT_EQ(ExcelIO::csvLine({cell, cell}).toUtf8(), written + "," + written) << cell.toStdString();
    }
}

TEST_F(DelimitedTextTest, WrittenTextReadsBackTrimmed) {
    const SheetRows written{
        {"学号", "姓名", "备注"}, {"2024001", " 张三 ", "说\"好\"\n的"}, {"", ""}, {"a\rb", ",", "\uFEFFz"}};
    // Reading trims the spaces around 张三 and drops the row of empty cells. The lone carriage
    // return and the comma survive because they were quoted, and U+FEFF stays because it does not
    // stand at the start of the file.
    const SheetRows expected{
        {"学号", "姓名", "备注"}, {"2024001", "张三", "说\"好\"\n的"}, {"a\rb", ",", "\uFEFFz"}};
    EXPECT_EQ(ExcelIO::readCSV(ExcelIO::writeCSV(written)), expected);
}

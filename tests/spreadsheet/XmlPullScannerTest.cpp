/*
 * Runs short XML documents through XmlPullScanner and compares the whole run of tokens, flattened
 * to one string, with the string expected. TrickleInput serves a document in windows of a chosen
 * size, and events() pulls tokens until the scanner reports the end or a fault. The test repeats
 * each document with several window sizes, so a result that depends on where a window happens to
 * end shows up as a difference.
 */
#include "spreadsheet/XmlPullScanner.h"

#include "KivoraTest.h"
#include "spreadsheet/XmlInput.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Hands the document out `step` bytes at a time (never splitting a
// character), so every token also meets the end of a window.
class TrickleInput : public XmlInput {
public:
    TrickleInput(std::string data, std::size_t step)
        : data_(std::move(data))
        , step_(step) {}

    // On entry, end still marks the end of the old window, so the bytes from keepFrom up to it are
    // the unfinished token. They go to the front of the new window, followed by the fresh bytes. A
    // null keepFrom keeps nothing. At the end of the data it returns false and leaves begin and
    // end as they were.
    bool refill(const char* keepFrom, const char*& begin, const char*& end) override {
        if (next_ == data_.size()) {
            return false;
        }
        // Must be copied out before window_ is assigned, because keepFrom and end point into it.
        const std::string kept = keepFrom ? std::string(keepFrom, end) : std::string();
        std::size_t to = std::min(data_.size(), next_ + step_);
        // A byte of the form 10xxxxxx continues a UTF-8 character. With a step of 1, 张 (E5 BC A0)
        // is therefore handed out as three bytes at once.
        while (to < data_.size() && (static_cast<unsigned char>(data_[to]) & 0xC0) == 0x80) {
            ++to;
        }
        window_ = kept + data_.substr(next_, to - next_);
        next_ = to;
        begin = window_.data();
        end = window_.data() + window_.size();
        return true;
    }
    void finish() override {}

private:
    std::string data_;
    std::size_t step_;
    std::size_t next_ = 0;
    std::string window_;
};

// Elements in no namespace appear as 0 in the expected strings, an id this function does not
// return, so that one comes from the scanner itself.
int classify(std::string_view name) {
    return name == "urn:a" ? 1 : name == "urn:b" ? 2 : XmlPullScanner::kOtherNamespace;
}

// Every token as text: <ns:name attr=value>, </ns:name>, text, $ at the end
// of the document and ! where it is malformed.
std::string events(const std::string& xml, std::size_t step) {
    TrickleInput input(xml, step);
    XmlPullScanner scanner(input, classify);
    std::string out;
    for (;;) {
        const XmlPullScanner::Token token = scanner.next();
        const std::string element =
            std::to_string(scanner.namespaceId()) + ":" + std::string(scanner.localName());
        switch (token) {
        case XmlPullScanner::Token::startElement:
            out += "<" + element;
            for (const XmlPullScanner::Attribute& attribute : scanner.attributes()) {
                // Leaves out namespace declarations, both xmlns and xmlns:p, along with any other
                // prefixed attribute.
                if (attribute.prefix.empty() && attribute.localName != "xmlns") {
                    out += " " + std::string(attribute.localName) + "=";
                    // The raw value still holds its references and line ends; appendValue resolves
                    // them, so "v &amp; w" comes out as "v & w".
                    XmlPullScanner::appendValue(out, attribute.rawValue);
                }
            }
            out += ">";
            break;
        case XmlPullScanner::Token::endElement:
            out += "</" + element + ">";
            break;
        case XmlPullScanner::Token::text:
            out += "[";
            scanner.appendText(out);
            out += "]";
            break;
        case XmlPullScanner::Token::endOfDocument:
            return out + "$";
        case XmlPullScanner::Token::malformed:
            // Tokens read before the fault stay in the string: <r><e></r> gives <0:r><0:e>!
            // because the mismatch only shows at the end tag.
            return out + "!";
        }
    }
}

} // namespace

using XmlPullScannerTest = KivoraTest;

TEST_F(XmlPullScannerTest, TokensAreTheSameWhereverTheWindowsEnd) {
    const struct {
        const char* xml;
        const char* events;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<a:r xmlns:a=\"urn:a\" xmlns=\"urn:b\"><c k=\"v &amp; "
         "w\"/>x&lt;y&#x4E2D;&#25991;"
         "<!-- a <note> --><![CDATA[<raw>&amp;]]></a:r>",
         "<1:r><2:c k=v & w></2:c>[x<y中文][<raw>&amp;]</1:r>$"},
        // prefixes are scoped to their element; an undeclared one is no known namespace
        {"\xEF\xBB\xBF<r xmlns=\"urn:a\"><p:e xmlns:p=\"urn:b\"><p:e xmlns:p=\"urn:c\"/></p:e><p:e/></r>",
         "<1:r><2:e><-1:e></-1:e></2:e><-1:e></-1:e></1:r>$"},
        {"<r xmlns=\"urn:a\"><e xmlns=\"\"><f/></e><g/></r>",
         "<1:r><0:e><0:f></0:f></0:e><1:g></1:g></1:r>$"},
        // XML's line ends and attribute white space
        {"<r a='x\r\ny\tz' b=\"&#10;\">1\r\n2\r3<![CDATA[4\r\n]]></r>",
         "<0:r a=x y z b=\n>[1\n2\n3][4\n]</0:r>$"},
        {"  <r/>  <?pi x?> <!-- end --> ", "<0:r></0:r>$"},
        {"<r>张三<e>李四</e></r>", "<0:r>[张三]<0:e>[李四]</0:e></0:r>$"},
        {"<r><e></r>", "<0:r><0:e>!"},
        {"<!DOCTYPE r [<!ENTITY x 'y'>]><r>&x;</r>", "!"},
        {"<r>&unknown;</r>", "<0:r>!"},
        {"<r>&#0;</r>", "<0:r>!"},
        {"<r>&#xD800;</r>", "<0:r>!"},
        {"<r>a & b</r>", "<0:r>!"},
        {"<r a='<'/>", "!"},
        {"<r a=b/>", "!"},
        {"<r/>text", "<0:r></0:r>!"},
        {"<r/><s/>", "<0:r></0:r>!"},
        {"<r><e>", "<0:r><0:e>!"},
        {"<r><![CDATA[open", "<0:r>!"},
        {"<r><!-- open", "<0:r>!"},
        {"<r xmlns:xml=\"urn:a\"/>", "!"},
        {"< r/>", "!"},
        {"</r>", "!"},
        {"", "!"},
    };
    for (const auto& c : cases) {
        // The last size is larger than any of the documents, so it gives the result for a single
        // window; the small ones cut through names, references and CDATA markers.
        for (const std::size_t step : {1, 2, 3, 5, 1 << 20}) {
            EXPECT_EQ(events(c.xml, step), c.events) << c.xml << " in windows of " << step;
        }
    }
}

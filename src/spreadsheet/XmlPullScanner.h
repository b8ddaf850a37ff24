#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class XmlInput;

// A small pull scanner for the XML of workbook parts, working on the UTF-8
// bytes as they arrive: no conversion to UTF-16 and no allocation per token.
// Elements carry their namespace as a number the caller's classifier gave
// the namespace name; element names are compared locally, whatever prefix the
// writer chose. It reports a malformed document where a well-formedness rule
// it checks is broken, and a document type declaration as malformed too (no
// workbook part has one).
class XmlPullScanner {
public:
    enum class Token { startElement, endElement, text, endOfDocument, malformed };

    static constexpr int kNoNamespace = 0;
    static constexpr int kOtherNamespace = -1;
    // A positive number for a namespace name the caller cares about, else
    // kOtherNamespace.
    using Classifier = int (*)(std::string_view namespaceName);

    // No token (tag, text run, comment) may be longer than this.
    static constexpr std::size_t kMaxTokenSize = 16 * 1024 * 1024;

    struct Attribute {
        std::string_view prefix;
        std::string_view localName;
        std::string_view rawValue; // references not yet resolved
        bool plain;                // no reference, tab or line break in it
    };

    XmlPullScanner(XmlInput& input, Classifier classify);

    Token next();

    // The element just started or ended.
    int namespaceId() const { return namespaceId_; }
    std::string_view localName() const { return localName_; }

    // The current start element's attributes, valid until the next call.
    const std::vector<Attribute>& attributes() const { return attributes_; }
    // The raw value of the unprefixed attribute `name`; empty when absent.
    std::string_view attribute(std::string_view name) const;

    // The unprefixed attribute's value with its references resolved; it lies
    // in `scratch` when resolving changed it.
    std::string_view attributeValue(std::string_view name, std::string& scratch) const;

    // The current text token, references resolved and line ends normalised,
    // appended to `out`.
    void appendText(std::string& out) const;

    // An attribute value with its references resolved and white space
    // normalised as XML does.
    static void appendValue(std::string& out, std::string_view raw);
    // The same for an attribute's value; it lies in `scratch` when resolving
    // changed it.
    static std::string_view resolvedValue(const Attribute& attribute, std::string& scratch);

private:
    enum class Step { token, skipped, needMore, bad };
    struct Binding {
        std::string prefix;
        int id;
    };
    // An open element's qualified name lies in the window until the window
    // moves on; then it is kept in names_.
    struct OpenElement {
        const char* name;
        std::uint32_t length;
        std::uint32_t localOffset;
        std::ptrdiff_t keptAt; // in names_, or -1 while in the window
        std::size_t bindingCount;
        int defaultNamespace;
        int namespaceId;
    };

    Step scanStartTag();
    Step scanEndTag();
    Step scanOtherMarkup();
    Step scanText();
    Step skipUntil(std::string_view terminator, std::size_t from);
    Step scanCData();
    // Makes text the current token (raw: character data, whose references
    // stay as written) and goes on at next.
    Step textToken(std::string_view text, bool raw, bool references, bool carriageReturn, const char* next);
    Token finishStartTag();
    bool declareNamespaces();
    int resolve(std::string_view prefix) const;
    Token popElement();
    std::string_view nameOf(const OpenElement& element) const;
    bool refill();

    XmlInput& input_;
    Classifier classify_;
    const char* begin_ = nullptr;
    const char* p_ = nullptr;
    const char* end_ = nullptr; // the input puts a NUL here, which stops every byte loop
    bool started_ = false;
    bool rootClosed_ = false;
    bool seenRoot_ = false;
    bool pendingEnd_ = false;
    Token failed_ = Token::text; // text: not failed

    // The token just scanned.
    Token token_ = Token::text;
    std::string_view qualifiedName_;
    std::size_t nameColon_ = 0; // where the element's prefix ends, 0 for none
    bool declaresNamespaces_ = false;
    std::string_view text_;
    bool textRaw_ = false; // a CDATA section: no references
    bool textHasReferences_ = false;
    bool textHasCarriageReturn_ = false;
    std::vector<Attribute> attributes_;

    int namespaceId_ = kNoNamespace;
    std::string_view localName_;

    std::vector<OpenElement> open_;
    std::string names_;
    std::vector<Binding> bindings_;
    int defaultNamespace_ = kNoNamespace;
    std::string scratch_;
};

/*
 * Cuts a stream of UTF-8 windows into XML tokens, one for each call of next(). The byte after '<'
 * selects a scan function, which either moves p_ past the finished token or asks for more bytes;
 * in that case the token is scanned again from its start in the larger window. Start tags get a
 * second step that opens the element and resolves its namespace, and popElement undoes it at the
 * end. Token views point into the window, so callers must use or copy them before calling next()
 * again. The first failure or the end of the document is final.
 */
#include "spreadsheet/XmlPullScanner.h"

#include "spreadsheet/XmlInput.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// These are bits, so one table lookup answers several questions: '\r' carries kSpace, kTextStop
// and kValueStop, which is 4 + 8 + 16 = 28.
enum CharClass : unsigned char {
    kNameStart = 1,
    kNameChar = 2,
    kSpace = 4,
    kTextStop = 8,
    kValueStop = 16,
    kColon = 32,
};

constexpr std::array<unsigned char, 256> makeClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Bytes from 0x80 up belong to multi-byte characters. Counting each as a name byte keeps
        // such names whole without decoding them.
        if (letter || c == '_' || c == ':' || c >= 0x80) {
            classes[c] |= kNameStart | kNameChar;
        }
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            classes[c] |= kNameChar;
        }
    }
    for (const unsigned char c : {' ', '\t', '\n', '\r'}) {
        classes[c] |= kSpace;
    }
    // NUL, the sentinel after every window, stops the loops over text and
    // values; it is no name character, so it ends names too.
    for (const unsigned char c : {'<', '&', '\r', '\0'}) {
        classes[c] |= kTextStop;
    }
    // Both quotes stop the loop because the table cannot know which one delimits the value. Tabs
    // and line breaks stop it so that the value can be marked as not plain.
    for (const unsigned char c : {'<', '&', '"', '\'', '\t', '\n', '\r', '\0'}) {
        classes[c] |= kValueStop;
    }
    classes[':'] |= kColon;
    return classes;
}

constexpr std::array<unsigned char, 256> kClasses = makeClasses();

inline bool is(char c, unsigned char charClass) {
    // Without the cast, bytes from 0x80 up would give a negative index where char is signed.
    return kClasses[static_cast<unsigned char>(c)] & charClass;
}

// The end of the name starting at `at` (the sentinel ends it at the latest)
// and where its prefix ends: one past its first colon, 0 for none.
inline const char* scanName(const char* at, std::size_t& prefixEnd) {
    const char* start = at;
    unsigned char seen = 0;
    unsigned char charClass;
    while ((charClass = kClasses[static_cast<unsigned char>(*at)]) & kNameChar) {
        seen |= charClass;
        ++at;
    }
    prefixEnd = 0;
    // For "x:row" the result is 2, so the prefix is the first byte and the local name starts at 2.
    // A leading colon gives 1, which tells an empty prefix from none.
    if (seen & kColon) {
        prefixEnd = std::size_t(std::find(start, at, ':') - start) + 1;
    }
    return at;
}

inline const char* skipSpace(const char* at) {
    while (is(*at, kSpace)) {
        ++at;
    }
    return at;
}

// Names are a few bytes: a loop beats a call to memcmp.
inline bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

bool isAllSpace(const char* from, const char* to) {
    for (; from < to; ++from) {
        if (!is(*from, kSpace)) {
            return false;
        }
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The reference at `at` (just after '&'): its length up to and including the
// ';' and the character it stands for; length 0 when it is no valid
// reference.
struct Reference {
    std::size_t length = 0;
    char32_t character = 0;
};

Reference readReference(std::string_view text, std::size_t at) {
    const std::size_t semicolon = text.find(';', at);
    // Refusing "&;" here also means that name[0] below exists.
    if (semicolon == std::string_view::npos || semicolon == at) {
        return {};
    }
    const std::string_view name = text.substr(at, semicolon - at);
    // The length counts the ';' but not the '&': for "&#x41;" the name is "#x41", the length 5 and
    // the value 4 * 16 + 1 = 65, the letter A.
    const std::size_t length = name.size() + 1;
    if (name[0] != '#') {
        static constexpr std::pair<std::string_view, char32_t> kPredefined[] = {
            {"lt", U'<'}, {"gt", U'>'}, {"amp", U'&'}, {"quot", U'"'}, {"apos", U'\''}};
        for (const auto& [entity, character] : kPredefined) {
            if (name == entity) {
                return {length, character};
            }
        }
        return {};
    }
    const bool hex = name.size() > 1 && name[1] == 'x';
    const std::size_t first = hex ? 2 : 1;
    // At least one digit is required, and eight at most, leading zeros included, so value cannot
    // overflow its 32 bits in either base.
    if (first == name.size() || name.size() - first > 8) {
        return {};
    }
    char32_t value = 0;
    for (std::size_t i = first; i < name.size(); ++i) {
        const int digit = hex ? hexValue(name[i]) : (name[i] >= '0' && name[i] <= '9' ? name[i] - '0' : -1);
        if (digit < 0) {
            return {};
        }
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    // NUL, surrogates and numbers beyond Unicode's range are refused, so appendUtf8 gets only
    // values it can encode.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {length, value};
}

// Runs before a token is handed out, which is why appendDecoded can use the result of
// readReference without looking for failure.
bool referencesAreValid(std::string_view text) {
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        if (readReference(text, at + 1).length == 0) {
            return false;
        }
    }
    return true;
}

// Does no checking of its own. U+20AC, for example, takes the three-byte branch and becomes E2 82
// AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Resolves references (already checked) and applies XML's end-of-line rule;
// attribute values also turn each white-space character into a space.
void appendDecoded(std::string& out, std::string_view raw, bool references, bool attributeValue) {
    // Start of the stretch not yet copied; unchanged bytes are appended in one go when something
    // to replace turns up, and after the loop.
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        const bool reference = references && c == '&';
        const bool lineEnd = c == '\r' || (attributeValue && (c == '\n' || c == '\t'));
        if (!reference && !lineEnd) {
            continue;
        }
        out.append(raw.substr(plainFrom, i - plainFrom));
        if (reference) {
            // Leaves i on the ';', which the loop then steps over: in "a&lt;b" it goes from 1 to
            // 4. The decoded character is not looked at again, so "&amp;lt;" yields "&lt;", and a
            // line feed written as "&#10;" in an attribute stays a line feed.
            const Reference ref = readReference(raw, i + 1);
            appendUtf8(out, ref.character);
            i += ref.length;
        } else {
            // A carriage return and line feed together make one line end, so the pair yields one
            // character.
            if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
                ++i;
            }
            out += attributeValue ? ' ' : '\n';
        }
        plainFrom = i + 1;
    }
    out.append(raw.substr(plainFrom));
}

} // namespace

// Nothing is read until the first next(). The input is held by reference and must outlive the
// scanner.
XmlPullScanner::XmlPullScanner(XmlInput& input, Classifier classify)
    : input_(input)
    , classify_(classify) {}

std::string_view XmlPullScanner::attribute(std::string_view name) const {
    for (const Attribute& attribute : attributes_) {
        if (attribute.prefix.empty() && attribute.localName == name) {
            return attribute.rawValue;
        }
    }
    return {};
}

// An absent attribute and an empty one both give an empty view; attributes() tells them apart. The
// result lies in the window or in scratch, so it lasts no longer than either stays unchanged.
std::string_view XmlPullScanner::attributeValue(std::string_view name, std::string& scratch) const {
    for (const Attribute& attribute : attributes_) {
        if (attribute.prefix.empty() && attribute.localName == name) {
            return resolvedValue(attribute, scratch);
        }
    }
    return {};
}

std::string_view XmlPullScanner::resolvedValue(const Attribute& attribute, std::string& scratch) {
    if (attribute.plain) {
        return attribute.rawValue;
    }
    scratch.clear();
    appendValue(scratch, attribute.rawValue);
    return scratch;
}

void XmlPullScanner::appendText(std::string& out) const {
    // Text with neither a reference nor a carriage return is already in its final form and is
    // copied as it stands.
    if (!textHasReferences_ && !textHasCarriageReturn_) {
        out.append(text_);
        return;
    }
    appendDecoded(out, text_, textHasReferences_ && !textRaw_, false);
}

// Expects a value taken from an attribute this scanner delivered, because references are resolved
// here without being checked again.
void XmlPullScanner::appendValue(std::string& out, std::string_view raw) {
    appendDecoded(out, raw, true, true);
}

std::string_view XmlPullScanner::nameOf(const OpenElement& element) const {
    // keptAt is an offset rather than a pointer because names_ may move its storage as it grows.
    const char* name = element.keptAt >= 0 ? names_.data() + element.keptAt : element.name;
    return std::string_view(name, element.length);
}

// The window moves: the names of the open elements that still lie in it are
// kept, the bytes of the token being scanned carried over.
bool XmlPullScanner::refill() {
    // This must come before the input is asked for more, since the old window is not readable
    // afterwards. Going from the outermost element inwards keeps names_ stacked in the order of
    // open_, which popElement relies on when it truncates.
    for (OpenElement& element : open_) {
        if (element.keptAt < 0) {
            element.keptAt = static_cast<std::ptrdiff_t>(names_.size());
            names_.append(element.name, element.length);
        }
    }
    // Null when no token has been started, as on the first call, where all the window pointers are
    // null.
    const char* keep = p_ == end_ ? nullptr : p_;
    if (!input_.refill(keep, begin_, end_)) {
        return false;
    }
    p_ = begin_;
    if (!started_) {
        started_ = true;
        // A byte order mark is dropped only at the very start of the input.
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) {
            p_ += 3;
        }
    }
    return true;
}

XmlPullScanner::Token XmlPullScanner::next() {
    if (failed_ != Token::text) {
        return failed_;
    }
    // An empty element such as <c/> was reported as a start; its end follows here without reading
    // anything. localName_ still holds the name from the start tag, as the window has not moved.
    if (pendingEnd_) {
        pendingEnd_ = false;
        return popElement();
    }
    for (;;) {
        if (p_ == end_) {
            if (!refill()) {
                // Running out between tokens is a proper end only once a root element has been
                // opened and everything is closed. Empty input is therefore malformed.
                failed_ = seenRoot_ && open_.empty() ? Token::endOfDocument : Token::malformed;
                return failed_;
            }
            continue;
        }
        const char* tokenStart = p_;
        Step step;
        if (*p_ != '<') {
            step = scanText();
        } else if (is(p_[1], kNameStart)) {
            step = scanStartTag();
        } else if (p_[1] == '/') {
            step = scanEndTag();
        } else {
            step = scanOtherMarkup();
        }
        if (step == Step::token) {
            // The element is opened only after its tag has been scanned in full, so scanning a tag
            // again cannot push it twice.
            return token_ == Token::startElement ? finishStartTag() : token_;
        }
        if (step == Step::skipped) {
            continue;
        }
        // Back to the token's start, so that refill carries the whole token over and the next pass
        // scans it afresh. An unfinished token at the end of the input, or one that has reached
        // kMaxTokenSize, is malformed.
        p_ = tokenStart;
        if (step == Step::bad || std::size_t(end_ - tokenStart) >= kMaxTokenSize || !refill()) {
            failed_ = Token::malformed;
            return failed_;
        }
    }
}

// "<?", "<!" and anything else after "<" that starts no element.
XmlPullScanner::Step XmlPullScanner::scanOtherMarkup() {
    if (end_ - p_ < 2) {
        return Step::needMore;
    }
    if (p_[1] == '?') {
        return skipUntil("?>", 2);
    }
    if (p_[1] != '!') {
        return Step::bad;
    }
    const std::string_view rest(p_, std::size_t(end_ - p_));
    // A window may end inside an opening: "<!-" could still become a comment and has to wait,
    // while "<!D" matches neither and is bad at once.
    for (const std::string_view opening : {std::string_view("<!--"), std::string_view("<![CDATA[")}) {
        if (rest.size() < opening.size() && opening.starts_with(rest)) {
            return Step::needMore;
        }
    }
    if (rest.starts_with("<!--")) {
        return skipUntil("-->", 4);
    }
    if (rest.starts_with("<![CDATA[")) {
        return scanCData();
    }
    return Step::bad; // a document type declaration or junk
}

// Searching from behind the opening keeps its characters from counting towards the terminator:
// "<!-->" does not close itself. What is skipped must fit in the window whole, so the token size
// limit applies to it.
XmlPullScanner::Step XmlPullScanner::skipUntil(std::string_view terminator, std::size_t from) {
    const std::string_view rest(p_, std::size_t(end_ - p_));
    const std::size_t at = rest.find(terminator, from);
    if (at == std::string_view::npos) {
        return Step::needMore;
    }
    p_ += at + terminator.size();
    return Step::skipped;
}

XmlPullScanner::Step XmlPullScanner::scanCData() {
    constexpr std::size_t kOpening = 9;
    const std::string_view rest(p_, std::size_t(end_ - p_));
    const std::size_t close = rest.find("]]>", kOpening);
    if (close == std::string_view::npos) {
        return Step::needMore;
    }
    if (open_.empty()) {
        return Step::bad;
    }
    const std::string_view text = rest.substr(kOpening, close - kOpening);
    // References are passed as false because '&' is an ordinary character here. In
    // "<![CDATA[ab]]>" close is 11, the text is 2 bytes long and scanning goes on at 14.
    return textToken(text, true, false, text.find('\r') != std::string_view::npos, p_ + close + 3);
}

XmlPullScanner::Step XmlPullScanner::scanText() {
    const char* q = p_;
    bool references = false;
    bool carriageReturn = false;
    for (;;) {
        while (!is(*q, kTextStop)) {
            ++q;
        }
        if (*q == '<') {
            break;
        }
        // At end_ the NUL is the sentinel; before it, it is a byte of the document, which XML
        // forbids.
        if (*q == '\0') {
            if (q == end_) {
                break;
            }
            return Step::bad;
        }
        references = references || *q == '&';
        carriageReturn = carriageReturn || *q == '\r';
        ++q;
    }
    if (open_.empty()) {
        // Only white space may stand outside the root element; it is dropped
        // as it comes, whatever its length.
        if (!isAllSpace(p_, q)) {
            return Step::bad;
        }
        p_ = q;
        return Step::skipped;
    }
    // Text is complete only when a '<' follows, so neither a reference nor a line end is cut at a
    // window's edge. Comments and CDATA sections still divide it, so a caller wanting all of an
    // element's text must append several tokens.
    if (q == end_) {
        return Step::needMore;
    }
    const std::string_view text(p_, std::size_t(q - p_));
    if (references && !referencesAreValid(text)) {
        return Step::bad;
    }
    return textToken(text, false, references, carriageReturn, q);
}

XmlPullScanner::Step XmlPullScanner::textToken(std::string_view text, bool raw, bool references,
                                               bool carriageReturn, const char* next) {
    text_ = text;
    textRaw_ = raw;
    textHasReferences_ = references;
    textHasCarriageReturn_ = carriageReturn;
    p_ = next;
    token_ = Token::text;
    return Step::token;
}

// Until the closing '>' is found this writes only fields that a repeated scan sets anew;
// rootClosed_ is checked and pendingEnd_ set after that.
XmlPullScanner::Step XmlPullScanner::scanStartTag() {
    const char* nameStart = p_ + 1;
    const char* q = scanName(nameStart, nameColon_);
    qualifiedName_ = std::string_view(nameStart, std::size_t(q - nameStart));
    attributes_.clear();
    bool declares = false;
    bool empty = false;
    for (;;) {
        q = skipSpace(q);
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/' && q[1] == '>') {
            q += 2;
            empty = true;
            break;
        }
        if (!is(*q, kNameStart)) {
            // A '/' as the window's last byte may be the first half of "/>", so one byte before
            // the end also asks for more.
            return q == end_ || q + 1 == end_ ? Step::needMore : Step::bad;
        }
        const char* attributeStart = q;
        std::size_t prefixEnd = 0;
        q = scanName(q, prefixEnd);
        const std::string_view attributeName(attributeStart, std::size_t(q - attributeStart));
        q = skipSpace(q);
        if (*q != '=') {
            return q == end_ ? Step::needMore : Step::bad;
        }
        q = skipSpace(q + 1);
        const char quote = *q;
        if (quote != '"' && quote != '\'') {
            return q == end_ ? Step::needMore : Step::bad;
        }
        const char* valueStart = ++q;
        bool references = false;
        bool plain = true;
        for (;;) {
            while (!is(*q, kValueStop)) {
                ++q;
            }
            const char c = *q;
            if (c == quote) {
                break;
            }
            if (c == '\0') {
                return q == end_ ? Step::needMore : Step::bad;
            }
            if (c == '<') {
                return Step::bad;
            }
            references = references || c == '&';
            // The other kind of quote is an ordinary character inside a value; a reference, tab or
            // line break means the value must be decoded before use.
            plain = plain && (c == '"' || c == '\'');
            ++q;
        }
        const std::string_view value(valueStart, std::size_t(q - valueStart));
        if (references && !referencesAreValid(value)) {
            return Step::bad;
        }
        ++q;
        // prefixEnd counts the colon: "r:id" has 2, giving the prefix "r" and the local name "id".
        const std::string_view prefix = attributeName.substr(0, prefixEnd == 0 ? 0 : prefixEnd - 1);
        const std::string_view localName = attributeName.substr(prefixEnd);
        declares = declares || prefix == "xmlns" || (prefixEnd == 0 && localName == "xmlns");
        attributes_.push_back({prefix, localName, value, plain});
    }
    // A second root element is refused.
    if (rootClosed_) {
        return Step::bad;
    }
    declaresNamespaces_ = declares;
    pendingEnd_ = empty;
    p_ = q;
    token_ = Token::startElement;
    return Step::token;
}

XmlPullScanner::Token XmlPullScanner::finishStartTag() {
    const std::string_view name = qualifiedName_;
    // The element records the bindings and default namespace from before its own declarations, so
    // that popElement can restore them. The declarations are applied next, and the name is
    // resolved last, because a tag's declarations hold for its own name too.
    open_.push_back({name.data(), static_cast<std::uint32_t>(name.size()),
                     static_cast<std::uint32_t>(nameColon_), -1, bindings_.size(), defaultNamespace_,
                     kNoNamespace});
    if (declaresNamespaces_ && !declareNamespaces()) {
        failed_ = Token::malformed;
        return failed_;
    }
    OpenElement& element = open_.back();
    localName_ = name.substr(nameColon_);
    if (nameColon_ == 0) {
        element.namespaceId = defaultNamespace_;
    } else {
        element.namespaceId = localName_.empty() ? kOtherNamespace : resolve(name.substr(0, nameColon_ - 1));
    }
    namespaceId_ = element.namespaceId;
    seenRoot_ = true;
    return Token::startElement;
}

bool XmlPullScanner::declareNamespaces() {
    for (const Attribute& attribute : attributes_) {
        const bool isDefault = attribute.prefix.empty() && attribute.localName == "xmlns";
        if (!isDefault && attribute.prefix != "xmlns") {
            continue;
        }
        scratch_.clear();
        appendValue(scratch_, attribute.rawValue);
        // An empty value, as in xmlns="", takes the default namespace away again, so it is not
        // given to the classifier.
        const int id = scratch_.empty() ? kNoNamespace : classify_(scratch_);
        if (isDefault) {
            defaultNamespace_ = id;
        } else if (attribute.localName.empty() || attribute.localName == "xml" ||
                   attribute.localName == "xmlns") {
            return false;
        } else {
            // The prefix is copied because the binding outlives the tag's bytes in the window.
            bindings_.push_back({std::string(attribute.localName), id});
        }
    }
    return true;
}

int XmlPullScanner::resolve(std::string_view prefix) const {
    if (prefix.empty()) {
        return defaultNamespace_;
    }
    // Searched from the newest, so an inner declaration hides an outer one of the same prefix. A
    // prefix without a declaration gives kOtherNamespace instead of an error.
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        if (it->prefix == prefix) {
            return it->id;
        }
    }
    return kOtherNamespace;
}

XmlPullScanner::Step XmlPullScanner::scanEndTag() {
    const char* nameStart = p_ + 2;
    std::size_t prefixEnd = 0;
    const char* q = scanName(nameStart, prefixEnd);
    const std::string_view name(nameStart, std::size_t(q - nameStart));
    q = skipSpace(q);
    // Checked before the names are compared, because a name cut off by the window's end would look
    // like a mismatch.
    if (*q != '>') {
        return q == end_ ? Step::needMore : Step::bad;
    }
    // The name is compared with its prefix, so <a:c> is not closed by </b:c> even if both prefixes
    // mean the same namespace.
    if (open_.empty() || !sameName(nameOf(open_.back()), name)) {
        return Step::bad;
    }
    p_ = q + 1;
    localName_ = name.substr(prefixEnd);
    popElement();
    return Step::token;
}

// Needs an open element. Names and bindings are stacks, so cutting them to the sizes the element
// recorded removes what it and its children added.
XmlPullScanner::Token XmlPullScanner::popElement() {
    const OpenElement& element = open_.back();
    if (element.keptAt >= 0) {
        names_.resize(static_cast<std::size_t>(element.keptAt));
    }
    if (bindings_.size() != element.bindingCount) {
        bindings_.resize(element.bindingCount);
    }
    defaultNamespace_ = element.defaultNamespace;
    // Children have overwritten namespaceId_ since the start tag, so the element's own is put back
    // for the end token.
    namespaceId_ = element.namespaceId;
    open_.pop_back();
    rootClosed_ = open_.empty();
    token_ = Token::endElement;
    return token_;
}

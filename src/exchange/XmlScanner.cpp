/*
 * Splits the bytes of one XML part into start, end and text tokens. The constructor settles the
 * encoding and checks the UTF-8 once; then next() looks at the byte at m_pos and hands over to the
 * method for that markup, which moves m_pos on and leaves names, attributes or text in members.
 * Those are views into the scanned bytes, or into side buffers where references or line ends had
 * to be rewritten. m_open and m_prefixes hold the open elements and the prefixes in scope. fail()
 * throws ReadFailure and never returns.
 */
#include "exchange/XmlScanner.h"

#include "exchange/WorkbookReading.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace aw::exchange::reading {

namespace {

// What a byte is to the scanner, one table lookup per byte on the quick paths.
enum ByteClass : std::uint8_t {
    NameStart = 1,    // may begin a name
    NameChar = 2,     // may continue a name
    Space = 4,        // white space between markup
    TextSpecial = 8,  // ends or interrupts plain character data: < & ] CR and control characters
    ValueSpecial = 16 // interrupts a plain attribute value: < & TAB LF CR and control characters
};

// Runs at compile time. The classes are bits, so one byte can carry several: CR is Space,
// TextSpecial and ValueSpecial at once.
constexpr std::array<std::uint8_t, 256> byteClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t k = 0;
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so a name with such letters is
        // scanned byte by byte without decoding it.
        if (letter || c == '_' || c == ':' || c >= 0x80) {
            k |= NameStart | NameChar;
        }
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
            k |= NameChar;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            k |= Space;
        }
        // TAB and LF stay plain in text because they are passed on unchanged; CR is special
        // because line ends must be normalised.
        if (c < 0x20 && c != '\t' && c != '\n') {
            k |= TextSpecial;
        }
        if (c == '<' || c == '&' || c == ']') {
            k |= TextSpecial;
        }
        if (c < 0x20 || c == '<' || c == '&') {
            k |= ValueSpecial;
        }
        classes[static_cast<std::size_t>(c)] = k;
    }
    return classes;
}

constexpr std::array<std::uint8_t, 256> classes = byteClasses();

inline bool is(char c, ByteClass k) {
    // Without the cast a byte from 0x80 up would give a negative index where char is signed.
    return (classes[static_cast<unsigned char>(c)] & k) != 0;
}

bool startsWith(const char* p, const char* end, std::string_view prefix) {
    // The length is compared first, so memcmp does not read past end; p must not lie beyond end,
    // or the difference would wrap to a huge size.
    return static_cast<std::size_t>(end - p) >= prefix.size() &&
           std::memcmp(p, prefix.data(), prefix.size()) == 0;
}

const char* find(const char* p, const char* end, std::string_view what) {
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    const std::size_t at = rest.find(what);
    return at == std::string_view::npos ? nullptr : p + at;
}

// A character XML allows.
bool isXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Does no range check of its own: decode() passes only codes that isXmlChar() accepted. 0xE9, for
// example, becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
void appendUtf8(std::string& out, std::uint32_t c) {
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

// Whether two names are the same. Names are short: a loop is quicker than calling memcmp.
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

// Takes the colon offset that scanName() found, so the name is not searched again; npos stands for
// a name without a prefix.
std::string_view localName(std::string_view qualifiedName, std::size_t colon) {
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

// The encoding the XML declaration at the start of data names; empty when it names none.
QByteArray declaredEncoding(const QByteArray& data) {
    if (!data.startsWith("<?xml")) {
        return {};
    }
    const qsizetype end = data.indexOf("?>");
    // A declaration that is never closed counts as empty, so no encoding is looked for in the rest
    // of the document.
    const QByteArray declaration = data.left(end < 0 ? 0 : end);
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0) {
        return {};
    }
    // 8 is the length of "encoding"; the loop then steps over the equals sign and the blanks
    // around it to the opening quote.
    qsizetype i = at + 8;
    while (i < declaration.size() && (declaration[i] == ' ' || declaration[i] == '=')) {
        ++i;
    }
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) {
        return {};
    }
    const qsizetype close = declaration.indexOf(declaration[i], i + 1);
    // The name ends at the same kind of quote that opened it. Lower case lets convertEncoding()
    // compare it directly: encoding="ISO-8859-1" gives iso-8859-1.
    return close < 0 ? QByteArray() : declaration.mid(i + 1, close - i - 1).toLower();
}

} // namespace

// The pointers are set to data first because convertEncoding() may call fail(), which counts lines
// from m_begin. If nothing is converted they go on pointing into data, whose bytes must then
// outlive the scanner and the views it hands out.
XmlScanner::XmlScanner(const QByteArray& data, const QString& part)
    : m_part(part), m_begin(data.constData()), m_pos(m_begin), m_end(m_begin + data.size()) {
    convertEncoding(data);
    const QByteArray& utf8 = m_isConverted ? m_converted : data;
    m_begin = utf8.constData();
    m_end = m_begin + utf8.size();
    m_pos = m_begin;
    // The mark is stepped over rather than scanned, since skipOutsideRoot() would refuse it as
    // text before the root element.
    if (startsWith(m_pos, m_end, "\xEF\xBB\xBF")) {
        m_pos += 3;
    }
    // Must run before any token is read: the other methods work on single bytes and rely on
    // multi-byte sequences being whole.
    checkUtf8();
    // Starting capacities to save early reallocations, not limits.
    m_attributes.reserve(8);
    m_open.reserve(16);
}

void XmlScanner::convertEncoding(const QByteArray& data) {
    // UTF-16 shows by its byte order mark or by the zero byte beside the first "<".
    std::optional<QStringConverter::Encoding> encoding;
    // The length is given for the patterns with a zero byte because a plain C string would end at
    // that byte. These tests come before the declaration is read, as "<?xml" in two-byte units
    // would not match there.
    if (data.startsWith("\xFF\xFE") || data.startsWith(QByteArrayView("<\0", 2))) {
        encoding = QStringConverter::Utf16LE;
    } else if (data.startsWith("\xFE\xFF") || data.startsWith(QByteArrayView("\0<", 2))) {
        encoding = QStringConverter::Utf16BE;
    }
    QStringDecoder decoder;
    if (encoding) {
        decoder = QStringDecoder(*encoding);
    } else {
        // A declaration of UTF-16 or UTF-32 written in single bytes cannot be true: the part is
        // read as the UTF-8 its bytes are.
        const QByteArray declared = declaredEncoding(data);
        if (declared.isEmpty() || declared == "utf-8" || declared == "utf8" || declared == "us-ascii" ||
            declared == "ascii" || declared.startsWith("utf-16") || declared.startsWith("utf-32")) {
            // m_isConverted stays as it was, so the constructor scans the bytes of data in place
            // without a copy.
            return;
        }
        decoder = QStringDecoder(declared.constData());
        if (!decoder.isValid()) {
            fail(data.constData());
        }
    }
    QString text = decoder.decode(data);
    // Assigning to a QString is what runs the decoding, so the error state can only be asked for
    // after that line.
    if (decoder.hasError()) {
        fail(data.constData());
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    m_converted = text.toUtf8();
    m_isConverted = true;
}

// The position is worked out only here, by walking from m_begin, so scanning does not have to keep
// count. For that, at must point into the buffer that m_begin points into, not into a side buffer
// such as m_attributeValues.
void XmlScanner::fail(const char* at) const {
    // Line and column as an editor counts them: from 1, the column in characters.
    qint64 line = 1;
    const char* lineStart = m_begin;
    for (const char* p = m_begin; p < at; ++p) {
        if (*p == '\n') {
            ++line;
            lineStart = p + 1;
        }
    }
    qint64 column = 0;
    for (const char* p = lineStart; p < at; ++p) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte character such as C3
        // A9 adds one to the column.
        column += (static_cast<unsigned char>(*p) & 0xC0) != 0x80 ? 1 : 0;
    }
    throw ReadFailure{
        QCoreApplication::translate("XmlScanner", "Der Teil %1 ist kein gültiges XML (Zeile %2, Spalte %3)")
            .arg(m_part)
            .arg(line)
            .arg(column)};
}

// Kept apart from fail() so that the message names the reason. As declarations are refused,
// decode() needs to know only the five predefined entities and character references.
void XmlScanner::refuseDeclaration() const {
    throw ReadFailure{
        QCoreApplication::translate(
            "XmlScanner",
            "Der Teil %1 enthält eine Dokumenttyp- oder Entity-Deklaration, die nicht erlaubt ist")
            .arg(m_part)};
}

// Walks the whole input once from m_pos. It refuses broken sequences and characters beyond ASCII
// that XML forbids; ASCII control characters pass here and are looked for where text and attribute
// values are scanned.
void XmlScanner::checkUtf8() const {
    const auto* p = reinterpret_cast<const unsigned char*>(m_pos);
    const auto* end = reinterpret_cast<const unsigned char*>(m_end);
    while (p < end) {
        if (end - p >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            // The mask picks the top bit of each of the eight bytes. If none is set all eight are
            // ASCII and can be skipped together; memcpy makes the read independent of alignment.
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        std::uint32_t code = 0;
        // C0 and C1 are left out because they could only begin overlong forms. They reach the last
        // branch, as do stray continuation bytes and F5 to FF.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            code = c & 0x07;
        } else {
            fail(reinterpret_cast<const char*>(p));
        }
        // The lead byte and its followers need more + 1 bytes. A C3 as the last byte has end - p =
        // 1 and more = 1 and is refused before p[1] is read.
        if (end - p <= more) {
            fail(reinterpret_cast<const char*>(p));
        }
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                fail(reinterpret_cast<const char*>(p));
            }
            code = (code << 6) | (p[i] & 0x3F);
        }
        // A character must use its shortest form: E0 80 AF yields 0x2F, which is below 0x800, and
        // is refused. Two-byte forms need no test since their lead starts at C2.
        const bool overlong = (more == 2 && code < 0x800) || (more == 3 && code < 0x10000);
        // isXmlChar() also catches what the bit patterns let through: ED A0 80 gives the surrogate
        // 0xD800, and F4 90 80 80 gives 0x110000, above the last code point.
        if (overlong || !isXmlChar(code)) {
            fail(reinterpret_cast<const char*>(p));
        }
        p += more + 1;
    }
}

// Returns the position after the name and sets colon to the prefix length, or npos without a
// prefix. For "w:p" colon is 1 and the result is start + 3.
const char* XmlScanner::scanName(const char* p, std::size_t* colon) const {
    const char* start = p;
    if (p >= m_end || !is(*p, NameStart) || *p == ':') {
        fail(p);
    }
    *colon = std::string_view::npos;
    while (p < m_end && is(*p, NameChar)) {
        if (*p == ':') {
            // One prefix at most, and neither it nor the local name empty.
            if (*colon != std::string_view::npos) {
                fail(p);
            }
            *colon = static_cast<std::size_t>(p - start);
        }
        ++p;
    }
    // Refuses an empty local name: "w:" has its colon at 1 and a length of 2, so 1 + 1 equals the
    // length.
    if (*colon != std::string_view::npos && *colon + 1 == static_cast<std::size_t>(p - start)) {
        fail(p);
    }
    return p;
}

const char* XmlScanner::skipSpace(const char* p) const {
    while (p < m_end && is(*p, Space)) {
        ++p;
    }
    return p;
}

// Compares the name as written, prefix included; the prefix is not resolved to a namespace. An
// absent attribute gives a view with null data, an empty one a view of size zero with non-null
// data. A decoded value lies in m_attributeValues, which the next start tag clears.
std::string_view XmlScanner::attribute(std::string_view qualifiedName) const {
    for (const Attribute& a : m_attributes) {
        if (sameName(a.name, qualifiedName)) {
            return a.escaped ? std::string_view(m_attributeValues).substr(a.decoded, a.decodedSize) : a.value;
        }
    }
    return {};
}

// Comments, processing instructions and empty CDATA sections give no token, the loop simply goes
// on. They still divide text, so the content of one element can arrive as several Characters
// tokens.
XmlScanner::Token XmlScanner::next() {
    // A self-closing tag such as <a/> was reported as StartElement by the last call; its
    // EndElement follows here without reading input. The name members still hold the values of
    // that tag.
    if (m_endPending) {
        m_endPending = false;
        closeElement();
        return Token::EndElement;
    }
    for (;;) {
        if (m_open.empty()) {
            // Comes back either at the end of the input or at the "<" of the root element, and
            // fails on anything else.
            skipOutsideRoot();
            if (m_pos == m_end) {
                // An input without a root element is an error, even if it is empty or holds only
                // comments.
                if (!m_rootSeen) {
                    fail(m_pos);
                }
                return Token::EndDocument;
            }
        }
        if (m_pos == m_end) {
            fail(m_pos); // elements still open
        }
        if (*m_pos != '<') {
            if (characters()) {
                return Token::Characters;
            }
            continue;
        }
        const char* p = m_pos + 1;
        if (p == m_end) {
            fail(p);
        }
        if (*p == '/') {
            return endElement();
        }
        if (*p == '?') {
            const char* close = find(p + 1, m_end, "?>");
            if (close == nullptr) {
                fail(m_end);
            }
            // The instruction is dropped unread, the XML declaration among them; its encoding was
            // dealt with in the constructor.
            m_pos = close + 2;
            continue;
        }
        if (*p == '!') {
            if (startsWith(p, m_end, "!--")) {
                skipComment();
                continue;
            }
            if (startsWith(p, m_end, "![CDATA[")) {
                if (cdata()) {
                    return Token::Characters;
                }
                continue;
            }
            if (startsWith(p, m_end, "!DOCTYPE") || startsWith(p, m_end, "!ENTITY")) {
                refuseDeclaration();
            }
            fail(p);
        }
        if (m_rootSeen && m_open.empty()) {
            fail(m_pos); // a second root element
        }
        return startElement();
    }
}

// Outside the root element only white space, comments and processing instructions may stand.
void XmlScanner::skipOutsideRoot() {
    for (;;) {
        m_pos = skipSpace(m_pos);
        if (m_pos == m_end) {
            return;
        }
        if (*m_pos != '<') {
            fail(m_pos);
        }
        if (startsWith(m_pos, m_end, "<?")) {
            const char* close = find(m_pos + 2, m_end, "?>");
            if (close == nullptr) {
                fail(m_end);
            }
            m_pos = close + 2;
        } else if (startsWith(m_pos, m_end, "<!--")) {
            skipComment();
        } else if (startsWith(m_pos, m_end, "<!DOCTYPE") || startsWith(m_pos, m_end, "<!ENTITY")) {
            refuseDeclaration();
        } else if (m_rootSeen || startsWith(m_pos, m_end, "<!") || startsWith(m_pos, m_end, "</")) {
            fail(m_pos);
        } else {
            return; // the root element begins
        }
    }
}

// Skips the comment at m_pos; "--" may only stand in its end.
void XmlScanner::skipComment() {
    // The search starts behind "<!--" so that the opening dashes are not taken for the closing
    // ones.
    const char* dashes = find(m_pos + 4, m_end, "--");
    // The second test keeps dashes[2] below from being read at the end of the input.
    if (dashes == nullptr || dashes + 2 == m_end) {
        fail(m_end);
    }
    // The first "--" has to be the closing one, so a comment that ends in "--->" is refused too.
    if (dashes[2] != '>') {
        fail(dashes);
    }
    m_pos = dashes + 3;
}

// Reads the tag with a local p and moves m_pos only when everything has been checked. An
// undeclared prefix is therefore reported at the "<" of the tag.
XmlScanner::Token XmlScanner::startElement() {
    const char* p = m_pos + 1;
    std::size_t colon = 0;
    const char* nameEnd = scanName(p, &colon);
    const std::string_view qualifiedName(p, static_cast<std::size_t>(nameEnd - p));
    p = nameEnd;
    // The attributes of the previous element stay readable until this point, also after its end
    // token.
    m_attributes.clear();
    m_attributeValues.clear();
    bool selfClosing = false;
    // Taken before the element is pushed, so the root has depth 0. closeElement() relies on this
    // number to drop the right prefixes.
    const std::size_t depth = m_open.size();
    for (;;) {
        const char* beforeSpace = p;
        p = skipSpace(p);
        if (p == m_end) {
            fail(p);
        }
        if (*p == '>') {
            ++p;
            break;
        }
        if (*p == '/') {
            if (p + 1 < m_end && p[1] == '>') {
                p += 2;
                selfClosing = true;
                break;
            }
            fail(p);
        }
        // No space was skipped and the tag has not ended, as in a="1"b="2".
        if (p == beforeSpace) {
            fail(p); // attributes are set apart by white space
        }
        std::size_t attributeColon = 0;
        const char* attributeEnd = scanName(p, &attributeColon);
        Attribute a;
        a.name = std::string_view(p, static_cast<std::size_t>(attributeEnd - p));
        a.colon = attributeColon;
        p = skipSpace(attributeEnd);
        if (p == m_end || *p != '=') {
            fail(p);
        }
        p = skipSpace(p + 1);
        if (p == m_end || (*p != '"' && *p != '\'')) {
            fail(p);
        }
        const char quote = *p++;
        const char* valueStart = p;
        while (p < m_end && *p != quote) {
            if (is(*p, ValueSpecial)) {
                // Of the special bytes, "<" and control characters other than white space are
                // errors; "&", TAB, LF and CR only mark the value for decoding.
                if (*p == '<' || (static_cast<unsigned char>(*p) < 0x20 && !is(*p, Space))) {
                    fail(p);
                }
                a.escaped = true; // an escape or white space to normalise
            }
            ++p;
        }
        if (p == m_end) {
            fail(p);
        }
        a.value = std::string_view(valueStart, static_cast<std::size_t>(p - valueStart));
        ++p;
        if (a.escaped) {
            // An offset is kept instead of a view because m_attributeValues may move when a later
            // attribute is appended.
            a.decoded = m_attributeValues.size();
            decode(valueStart, valueStart + a.value.size(), m_attributeValues, true);
            a.decodedSize = m_attributeValues.size() - a.decoded;
        }
        // A duplicate is found by comparing with each earlier attribute of the tag, by the name as
        // written.
        for (const Attribute& before : m_attributes) {
            if (sameName(before.name, a.name)) {
                fail(valueStart);
            }
        }
        // xmlns:r="..." puts "r" in scope for this element and its content. Only the prefix is
        // kept, not its namespace, and a plain xmlns has no colon and is not recorded.
        if (attributeColon != std::string_view::npos && a.name.substr(0, attributeColon) == "xmlns") {
            m_prefixes.push_back(Prefix{a.name.substr(attributeColon + 1), depth});
        }
        m_attributes.push_back(a);
    }
    // Prefixes may be declared by the element itself, so they are checked once all are known.
    if (colon != std::string_view::npos) {
        checkPrefix(qualifiedName, colon);
    }
    for (const Attribute& a : m_attributes) {
        if (a.colon != std::string_view::npos && a.name.substr(0, a.colon) != "xmlns") {
            checkPrefix(a.name, a.colon);
        }
    }
    m_pos = p;
    m_rootSeen = true;
    // The view points into the scanned bytes, not into a side buffer, so it stays valid until the
    // end tag is compared with it.
    m_open.push_back(qualifiedName);
    m_name = localName(qualifiedName, colon);
    m_qualifiedName = qualifiedName;
    // Makes the next call of next() deliver the end of a self-closing element.
    m_endPending = selfClosing;
    return Token::StartElement;
}

void XmlScanner::checkPrefix(std::string_view qualifiedName, std::size_t colon) const {
    const std::string_view prefix = qualifiedName.substr(0, colon);
    // XML itself binds this prefix, so documents may use it without declaring it.
    if (prefix == "xml") {
        return;
    }
    const bool declared =
        std::any_of(m_prefixes.rbegin(), m_prefixes.rend(),
                    [&](const Prefix& declaredPrefix) { return declaredPrefix.prefix == prefix; });
    if (!declared) {
        fail(m_pos);
    }
}

// The end tag must repeat the start tag's name byte for byte, prefix included. White space is
// allowed after the name, but not before it.
XmlScanner::Token XmlScanner::endElement() {
    const char* p = m_pos + 2;
    std::size_t colon = 0;
    const char* nameEnd = scanName(p, &colon);
    const std::string_view qualifiedName(p, static_cast<std::size_t>(nameEnd - p));
    p = skipSpace(nameEnd);
    if (p == m_end || *p != '>') {
        fail(p);
    }
    ++p;
    if (m_open.empty() || !sameName(m_open.back(), qualifiedName)) {
        fail(p);
    }
    m_pos = p;
    m_name = localName(qualifiedName, colon);
    m_qualifiedName = qualifiedName;
    closeElement();
    return Token::EndElement;
}

// Serves both real end tags and self-closing elements.
void XmlScanner::closeElement() {
    m_open.pop_back();
    // Compares with the size after the pop, which is the depth of the element just closed. If the
    // root declared r at depth 0 and its child x at depth 1, closing the child leaves size 1: x
    // goes and r stays.
    while (!m_prefixes.empty() && m_prefixes.back().depth >= m_open.size()) {
        m_prefixes.pop_back();
    }
}

// Reads up to the next "<" or the end of the input. Text without "&" or CR becomes a view without
// copying; other text is decoded into m_textBuffer and is valid only until that buffer is filled
// again.
bool XmlScanner::characters() {
    const char* start = m_pos;
    const char* p = start;
    bool plain = true;
    while (p < m_end) {
        if (!is(*p, TextSpecial)) {
            ++p;
            continue;
        }
        const char c = *p;
        if (c == '<') {
            break;
        }
        if (c == ']') {
            // XML forbids "]]>" in character data; a "]" that begins anything else is ordinary
            // text.
            if (startsWith(p, m_end, "]]>")) {
                fail(p);
            }
        } else if (c == '&' || c == '\r') {
            plain = false;
        } else {
            fail(p); // a control character
        }
        ++p;
    }
    m_pos = p;
    if (plain) {
        m_text = std::string_view(start, static_cast<std::size_t>(p - start));
    } else {
        m_textBuffer.clear();
        decode(start, p, m_textBuffer, false);
        m_text = m_textBuffer;
    }
    return !m_text.empty();
}

// Returns false for an empty section, but has moved m_pos past it by then, so the loop in next()
// still advances.
bool XmlScanner::cdata() {
    if (m_open.empty()) {
        fail(m_pos);
    }
    const char* start = m_pos + 9; // after <![CDATA[
    const char* close = find(start, m_end, "]]>");
    if (close == nullptr) {
        fail(m_end);
    }
    m_pos = close + 3;
    bool plain = true;
    // Looks for control characters and for CR. Only a CR makes a copy necessary, as "&" and "<"
    // stand for themselves in a CDATA section; for that reason decode() is not used here.
    for (const char* p = start; p < close; ++p) {
        if (static_cast<unsigned char>(*p) < 0x20 && *p != '\t' && *p != '\n') {
            if (*p != '\r') {
                fail(p);
            }
            plain = false;
        }
    }
    if (plain) {
        m_text = std::string_view(start, static_cast<std::size_t>(close - start));
    } else {
        m_textBuffer.clear();
        for (const char* p = start; p < close; ++p) {
            if (*p == '\r') {
                m_textBuffer += '\n';
                // CR LF becomes a single LF, and a lone CR becomes LF as well. The bound keeps the
                // look ahead inside the section.
                if (p + 1 < close && p[1] == '\n') {
                    ++p;
                }
            } else {
                m_textBuffer += *p;
            }
        }
        m_text = m_textBuffer;
    }
    return !m_text.empty();
}

// Appends the text from begin to end to out with its references resolved and its line ends
// normalised; in an attribute value white space becomes spaces, as XML has it.
void XmlScanner::decode(const char* begin, const char* end, std::string& out, bool attribute) const {
    for (const char* p = begin; p < end; ++p) {
        // The plain run up to the next escape or line end at once.
        const char* run = p;
        while (p < end && *p != '&' && *p != '\r' && !(attribute && (*p == '\t' || *p == '\n'))) {
            ++p;
        }
        out.append(run, static_cast<std::size_t>(p - run));
        if (p == end) {
            break;
        }
        const char c = *p;
        if (c == '\r') {
            // CR LF counts as one line end, so it gives one space in an attribute value and one LF
            // in text.
            out += attribute ? ' ' : '\n';
            if (p + 1 < end && p[1] == '\n') {
                ++p;
            }
            continue;
        }
        if (attribute && (c == '\t' || c == '\n')) {
            out += ' ';
            continue;
        }
        // Searches the rest of the run for the semicolon, so in "a & b; c" the reference would be
        // " b", which matches no case below and fails.
        const char* semicolon =
            static_cast<const char*>(std::memchr(p, ';', static_cast<std::size_t>(end - p)));
        if (semicolon == nullptr) {
            fail(p);
        }
        const std::string_view reference(p + 1, static_cast<std::size_t>(semicolon - p - 1));
        if (reference == "amp") {
            out += '&';
        } else if (reference == "lt") {
            out += '<';
        } else if (reference == "gt") {
            out += '>';
        } else if (reference == "quot") {
            out += '"';
        } else if (reference == "apos") {
            out += '\'';
        } else if (reference.size() >= 2 && reference[0] == '#') {
            // Only a small x marks hexadecimal. "&#x41;" has the digits 41, so code becomes 4 and
            // then 4 * 16 + 1 = 65, an "A".
            const bool hex = reference[1] == 'x';
            const std::string_view digits = reference.substr(hex ? 2 : 1);
            if (digits.empty()) {
                fail(p);
            }
            std::uint32_t code = 0;
            for (const char d : digits) {
                std::uint32_t value = 0;
                if (d >= '0' && d <= '9') {
                    value = static_cast<std::uint32_t>(d - '0');
                } else if (hex && d >= 'a' && d <= 'f') {
                    value = static_cast<std::uint32_t>(d - 'a' + 10);
                } else if (hex && d >= 'A' && d <= 'F') {
                    value = static_cast<std::uint32_t>(d - 'A' + 10);
                } else {
                    fail(p);
                }
                code = code * (hex ? 16 : 10) + value;
                // Checked after each digit, so code is at most 0x10FFFF before the next
                // multiplication and cannot overflow 32 bits however long the reference is.
                if (code > 0x10FFFF) {
                    fail(p);
                }
            }
            if (!isXmlChar(code)) {
                fail(p);
            }
            // Goes straight to out without the white space rule above, so "&#10;" in an attribute
            // value stays a line feed while a literal one becomes a space.
            appendUtf8(out, code);
        } else {
            fail(p); // no entity is declared
        }
        // The loop's ++p then steps over the semicolon.
        p = semicolon;
    }
}

} // namespace aw::exchange::reading

#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Used by the .xlsx reader; not for use outside src/exchange.
namespace aw::exchange::reading {

// A quick reader of the large XML parts of a workbook (the sheets and their shared texts). It
// goes once over the UTF-8 bytes and yields start and end tags with their attributes and the
// character data between them, escapes resolved, as UTF-8 byte views.
//
// It refuses what is not well-formed XML (tags that do not match, bad attribute syntax, a part
// that ends too early, unknown entities, invalid character references, characters XML does not
// allow, invalid UTF-8, undeclared namespace prefixes) and any document type or entity declaration,
// with a ReadFailure that names the part. Comments and processing instructions are skipped, CDATA
// sections are character data. A part in another encoding (a byte order mark of UTF-16 or another
// declared encoding) is converted to UTF-8 first.
class XmlScanner final {
public:
    enum class Token { StartElement, EndElement, Characters, EndDocument };

    // data must outlive the scanner; part is the name of the part in the messages.
    XmlScanner(const QByteArray& data, const QString& part);

    // The next token; throws ReadFailure on damaged XML. A self-closing tag gives a start and an
    // end element. Character data may come in several pieces (split by comments, CDATA sections).
    Token next();

    // The name of the current start or end element without its namespace prefix.
    std::string_view name() const { return m_name; }
    // The same name with its prefix as written ("table:table-cell").
    std::string_view qualifiedName() const { return m_qualifiedName; }
    // Whether that name is the given one; quicker than comparing name() with it.
    template <std::size_t N> bool nameIs(const char (&name)[N]) const {
        return m_name.size() == N - 1 && std::memcmp(m_name.data(), name, N - 1) == 0;
    }
    // The value of the current start element's attribute of that qualified name with its escapes
    // resolved; empty when the element has none.
    std::string_view attribute(std::string_view qualifiedName) const;
    // The current character data with its escapes resolved and its line ends as "\n".
    std::string_view text() const { return m_text; }

private:
    struct Attribute {
        std::string_view name;
        std::size_t colon = 0;       // of the prefix in name, or npos
        std::string_view value;      // as written
        bool escaped = false;        // the value needs decoding: it is in m_attributeValues
        std::size_t decoded = 0;     // its offset there
        std::size_t decodedSize = 0; // and its length
    };
    struct Prefix {
        std::string_view prefix;
        std::size_t depth;
    };

    [[noreturn]] void fail(const char* at) const;
    [[noreturn]] void refuseDeclaration() const;
    void convertEncoding(const QByteArray& data);
    void checkUtf8() const;
    const char* scanName(const char* p, std::size_t* colon) const;
    const char* skipSpace(const char* p) const;
    Token startElement();
    Token endElement();
    bool characters();
    bool cdata();
    void skipOutsideRoot();
    void skipComment();
    void decode(const char* begin, const char* end, std::string& out, bool attribute) const;
    void checkPrefix(std::string_view qualifiedName, std::size_t colon) const;
    void closeElement();

    QString m_part;
    QByteArray m_converted; // the part as UTF-8 when it came in another encoding
    bool m_isConverted = false;
    const char* m_begin = nullptr;
    const char* m_pos = nullptr;
    const char* m_end = nullptr;

    std::vector<std::string_view> m_open; // qualified names of the open elements
    std::vector<Prefix> m_prefixes;       // declared namespace prefixes by element depth
    bool m_rootSeen = false;
    bool m_endPending = false; // a self-closing tag still owes its end element

    std::string_view m_name;
    std::string_view m_qualifiedName;
    std::vector<Attribute> m_attributes;
    std::string m_attributeValues;
    std::string_view m_text;
    std::string m_textBuffer;
};

} // namespace aw::exchange::reading

// Text file bytes to text and back: which encoding, mark and line ends each byte form gives, and
// that writing the text back gives the same bytes.
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace lintaro {
namespace {

using namespace std::string_literals;

// Short names for the table rows below, so each row reads as {encoding, mark, line ends} the way
// the header comment of each table gives it. Mark/NoMark and CrLf/AsIs are plain bools, so
// swapping the two flags still compiles: keep them in that order.
constexpr TextEncoding Utf8 = TextEncoding::Utf8;
constexpr TextEncoding Utf16LE = TextEncoding::Utf16LE;
constexpr TextEncoding Utf16BE = TextEncoding::Utf16BE;
constexpr TextEncoding Latin1 = TextEncoding::Latin1;
constexpr bool Mark = true, NoMark = false;
constexpr bool CrLf = true, AsIs = false;

// Spells out each byte as two upper-case hex digits and a space, so a failing comparison prints
// readable bytes. For example, the byte 0xE9 gives c >> 4 = 14, "E", and c & 0xF = 9, "9", so the
// output is "E9 ". An empty input gives an empty string.
std::string Hex(std::string_view bytes) {
    std::string text;
    // Reading the bytes as unsigned char keeps bytes from 0x80 up in the range 128..255. Shifting
    // them then gives 8..15, which stays inside kDigits.
    for (unsigned char c : bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        text += kDigits[c >> 4];
        text += kDigits[c & 0xF];
        text += ' ';
    }
    return text;
}

// Test names from the rows' names: letters and digits kept, anything else an underscore.
template <class Row> std::string RowName(const testing::TestParamInfo<Row>& info) {
    // gtest takes only letters, digits and underscores in parameter names, so "utf8 mark" becomes
    // "utf8_mark" and "latin-1" becomes "latin_1". Row names must still differ after this change,
    // because gtest needs each name to be unique.
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// One row of the Decode suite. The bytes must decode to text and format, and text and format must
// then encode back to the same bytes, so every row is checked in both directions.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string text;
    TextFileFormat format;
};

// gtest prints a parameter through this function when a test fails, so only the row's name appears
// and not its raw bytes.
void PrintTo(const DecodeCase& row, std::ostream* out) {
    *out << row.name;
}

// The s suffix makes each literal a std::string that keeps its zero bytes, as in "nul byte" and
// the UTF-16 rows; a plain literal would end at the first zero. Literals are split after a hex
// escape so that a following hex-digit letter, like the "a" after a mark, is not read into the
// escape. In these rows CrLf is reported when the file has a CR LF and no LF without a CR before
// it. Only CR LF pairs turn into LF, so lone CRs stay in the text.
const DecodeCase kDecodeCases[] = {
    // name, file bytes, text, {encoding, byte-order mark, CR LF}
    {"empty", ""s, u"", {Utf8, NoMark, AsIs}},
    {"ascii", "select 1\n"s, u"select 1\n", {Utf8, NoMark, AsIs}},
    {"utf8 mark",
     "\xEF\xBB\xBF"
     "a\n"s,
     u"a\n",
     {Utf8, Mark, AsIs}},
    {"utf8 mark only", "\xEF\xBB\xBF"s, u"", {Utf8, Mark, AsIs}},
    {"utf8 without mark", "'caf\xC3\xA9'"s, u"'café'", {Utf8, NoMark, AsIs}},
    {"utf8 three bytes", "\xE2\x82\xAC"s, u"\u20AC", {Utf8, NoMark, AsIs}},
    {"utf8 four bytes", "-- \xF0\x9F\x98\x80"s, u"-- \U0001F600", {Utf8, NoMark, AsIs}},
    {"utf8 highest", "\xF4\x8F\xBF\xBF"s, u"\U0010FFFF", {Utf8, NoMark, AsIs}},
    {"nul byte", "a\0b"s, u"a\0b"s, {Utf8, NoMark, AsIs}},
    {"latin-1", "'caf\xE9'"s, u"'café'", {Latin1, NoMark, AsIs}},
    {"latin-1 cut utf8", "\xE2\x82"s, u"\u00E2\u0082", {Latin1, NoMark, AsIs}},
    {"latin-1 overlong", "\xC0\xAF"s, u"\u00C0\u00AF", {Latin1, NoMark, AsIs}},
    {"latin-1 utf8 surrogate", "\xED\xA0\x80"s, u"\u00ED\u00A0\u0080", {Latin1, NoMark, AsIs}},
    {"latin-1 above U+10FFFF",
     "\xF4\x90\x80\x80"s,
     u"\u00F4\u0090\u0080\u0080",
     {Latin1, NoMark, AsIs}},
    {"latin-1 half a utf8 mark",
     "\xEF\xBB"
     "A"s,
     u"\u00EF\u00BBA",
     {Latin1, NoMark, AsIs}},
    {"latin-1 after utf8 mark",
     "\xEF\xBB\xBF"
     "\xE9"s,
     u"é",
     {Latin1, Mark, AsIs}},
    {"utf16 le",
     "\xFF\xFE"
     "a\0\xE9\0"s,
     u"aé",
     {Utf16LE, Mark, AsIs}},
    {"utf16 be",
     "\xFE\xFF"
     "\0a\x20\xAC"s,
     u"a\u20AC",
     {Utf16BE, Mark, AsIs}},
    {"utf16 le mark only", "\xFF\xFE"s, u"", {Utf16LE, Mark, AsIs}},
    {"utf16 be pair",
     "\xFE\xFF"
     "\xD8\x3D\xDE\x00"s,
     u"\U0001F600",
     {Utf16BE, Mark, AsIs}},
    {"utf16 le unpaired surrogate",
     "\xFF\xFE"
     "\x00\xD8"
     "a\0"s,
     u"\xD800"
     "a",
     {Utf16LE, Mark, AsIs}},
    {"cr lf", "a\r\nb\r\n"s, u"a\nb\n", {Utf8, NoMark, CrLf}},
    {"cr lf utf16 le",
     "\xFF\xFE"
     "a\0\r\0\n\0"s,
     u"a\n",
     {Utf16LE, Mark, CrLf}},
    {"cr lf utf16 be",
     "\xFE\xFF"
     "\0a\0\r\0\n"s,
     u"a\n",
     {Utf16BE, Mark, CrLf}},
    {"cr lf latin-1", "\xE9\r\n"s, u"é\n", {Latin1, NoMark, CrLf}},
    {"cr before cr lf", "a\r\r\nb\r\n"s, u"a\r\nb\n", {Utf8, NoMark, CrLf}},
    {"lone cr in cr lf", "a\rb\r\n"s, u"a\rb\n", {Utf8, NoMark, CrLf}},
    {"mixed line ends", "a\r\nb\nc\rd"s, u"a\r\nb\nc\rd", {Utf8, NoMark, AsIs}},
    {"lf then cr", "a\n\rb"s, u"a\n\rb", {Utf8, NoMark, AsIs}},
    {"cr only", "a\rb\r"s, u"a\rb\r", {Utf8, NoMark, AsIs}},
};

// Fixture for the decode table; each row of kDecodeCases becomes one test named by RowName.
class Decode : public testing::TestWithParam<DecodeCase> {};

// Because the check runs both ways, the Latin-1 rows must give one character per byte: otherwise
// encoding could not rebuild bytes that are not UTF-8, such as a cut or overlong sequence.
TEST_P(Decode, GivesTheTextAndItsFormatAndEncodesBackToTheSameBytes) {
    const DecodeCase& row = GetParam();
    const std::optional<DecodedText> decoded = DecodeText(row.bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->text == row.text);
    EXPECT_EQ(decoded->format.encoding, row.format.encoding);
    EXPECT_EQ(decoded->format.byteOrderMark, row.format.byteOrderMark);
    EXPECT_EQ(decoded->format.crLf, row.format.crLf);

    const std::optional<std::string> encoded = EncodeText(decoded->text, decoded->format);
    ASSERT_TRUE(encoded.has_value());
    // Compared as hex text so that a mismatch shows which byte differs, including zero and control
    // bytes.
    EXPECT_EQ(Hex(*encoded), Hex(row.bytes));
}

INSTANTIATE_TEST_SUITE_P(TextCodec, Decode, testing::ValuesIn(kDecodeCases), RowName<DecodeCase>);

// After a UTF-16 mark, an odd number of bytes gives no value at all rather than text without the
// last byte. The third case is a mark followed by a single zero byte.
TEST(TextCodec, Utf16WithAnOddNumberOfBytesIsNotReadRatherThanLoseAByte) {
    EXPECT_FALSE(DecodeText("\xFF\xFE"
                            "a\0b"s)
                     .has_value());
    EXPECT_FALSE(DecodeText("\xFE\xFF"
                            "\0a\0"s)
                     .has_value());
    EXPECT_FALSE(DecodeText("\xFF\xFE\0"s).has_value());
}

// ASCII runs are read many characters at a time: a character beyond ASCII at any place in or
// after such a block must still be decoded and encoded as itself.
TEST(TextCodec, ACharacterBeyondAsciiAnywhereInALongRunComesThrough) {
    // The string has 42 characters, so at runs from 0 to 42. The two-byte character lands before
    // the first character, between each pair, and after the last.
    const std::string ascii = "SELECT a, b FROM some_table WHERE x = 'y';";
    for (size_t at = 0; at <= ascii.size(); ++at) {
        const std::string bytes = ascii.substr(0, at) + "\xC3\xA9" + ascii.substr(at);
        const std::optional<DecodedText> decoded = DecodeText(bytes);
        ASSERT_TRUE(decoded.has_value());
        // Built by widening each byte to a char16_t, which gives the right text only because every
        // byte of ascii is below 0x80.
        const std::u16string expected = std::u16string(ascii.begin(), ascii.begin() + at) + u"é" +
                                        std::u16string(ascii.begin() + at, ascii.end());
        EXPECT_TRUE(decoded->text == expected) << "at " << at;
        // The comparison is between a std::optional<std::string> and a std::string, so it fails
        // both when no value comes back and when the bytes differ.
        EXPECT_EQ(EncodeText(decoded->text, decoded->format), bytes) << "at " << at;
    }
}

// Encoding makes room for one byte a character and grows it for each wider one: a long text of
// characters of every width, ASCII runs of every length between them, comes back byte for byte.
TEST(TextCodec, ALongTextOfWideCharactersEncodesAndDecodesWhole) {
    std::string bytes;
    std::u16string text;
    // Each round adds run x's, then characters of two, three and four UTF-8 bytes, and the last of
    // these is a surrogate pair in UTF-16. So round run adds run+9 bytes and run+4 code units.
    // Over runs 0..39 that makes 780+360 = 1140 bytes and 780+160 = 940 code units.
    for (size_t run = 0; run < 40; ++run) {
        bytes += std::string(run, 'x') + "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
        text += std::u16string(run, u'x') + u"é中\U0001F600";
    }
    const std::optional<DecodedText> decoded = DecodeText(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_TRUE(decoded->text == text);
    EXPECT_EQ(EncodeText(text, decoded->format), bytes);
    // Three surrogate pairs are six code units but twelve bytes, so no ASCII comes first to leave
    // spare room; the output is wider than one byte a unit from the first character.
    EXPECT_EQ(EncodeText(u"\U0001F600\U0001F600\U0001F600", decoded->format),
              "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
}

// One row of the Encode suite. Unlike DecodeCase, it also covers text that cannot be written in
// the chosen encoding at all.
struct EncodeCase {
    const char* name;
    std::u16string text;
    TextFileFormat format;
    std::optional<std::string> bytes; // nothing: the text has no form in that encoding
};

void PrintTo(const EncodeCase& row, std::ostream* out) {
    *out << row.name;
}

const EncodeCase kEncodeCases[] = {
    // name, text, {encoding, byte-order mark, CR LF}, bytes
    {"utf8 line feeds to cr lf",
     u"SELECT a\n  FROM t\n",
     {Utf8, NoMark, CrLf},
     "SELECT a\r\n  FROM t\r\n"s},
    {"cr lf never doubled", u"a\nb", {Utf8, NoMark, CrLf}, "a\r\nb"s},
    {"utf8 mark", u"é", {Utf8, Mark, AsIs}, "\xEF\xBB\xBF\xC3\xA9"s},
    {"utf8 pair", u"\U0001F600", {Utf8, NoMark, AsIs}, "\xF0\x9F\x98\x80"s},
    {"utf8 unpaired high surrogate", u"a\xD800", {Utf8, NoMark, AsIs}, std::nullopt},
    {"utf8 unpaired low surrogate",
     u"\xDC00"
     "a",
     {Utf8, NoMark, AsIs},
     std::nullopt},
    {"utf16 le cr lf",
     u"a\n",
     {Utf16LE, Mark, CrLf},
     "\xFF\xFE"
     "a\0\r\0\n\0"s},
    {"utf16 be", u"\u20AC", {Utf16BE, Mark, AsIs}, "\xFE\xFF\x20\xAC"s},
    {"latin-1", u"é\xFF", {Latin1, NoMark, AsIs}, "\xE9\xFF"s},
    {"latin-1 after utf8 mark", u"é", {Latin1, Mark, AsIs}, "\xEF\xBB\xBF\xE9"s},
    {"latin-1 beyond U+00FF", u"\u0100", {Latin1, NoMark, AsIs}, std::nullopt},
};

class Encode : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, GivesTheBytesOfTheFormat) {
    const EncodeCase& row = GetParam();
    const std::optional<std::string> encoded = EncodeText(row.text, row.format);
    // This asserts first that both sides either have a value or lack one. The bytes are then
    // compared only when both hold a value, so *row.bytes is never read when it is empty.
    ASSERT_EQ(encoded.has_value(), row.bytes.has_value());
    if (encoded) {
        EXPECT_EQ(Hex(*encoded), Hex(*row.bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(TextCodec, Encode, testing::ValuesIn(kEncodeCases), RowName<EncodeCase>);

} // namespace
} // namespace lintaro

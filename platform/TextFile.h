// Text files read with byte-order-mark detection as UTF-16 lines, and written as ANSI text.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QFileDevice;

namespace lintaro {

// What both directions share: the open file and a buffer of one block, which is how the file is
// read and written.
class CTextFileBase {
public:
    enum Encoding : int32_t { ANSI = 0, UNI16_BE = 1, UNI16_LE = 2, UTF_8 = 3 };
    static constexpr int kBlockSize = 1024;

    virtual ~CTextFileBase();
    CTextFileBase(const CTextFileBase&) = delete;
    CTextFileBase& operator=(const CTextFileBase&) = delete;

    // Closes the file; closing twice is harmless.
    virtual void Close();

    bool IsOpen() const;
    bool Eof() const { return m_eof; }
    Encoding GetEncoding() const { return m_encoding; }
    // The system's words for what went wrong with the file, or empty.
    QString ErrorString() const { return m_error; }

protected:
    CTextFileBase() = default;

    Encoding m_encoding = ANSI;
    std::unique_ptr<QFileDevice> m_file;
    bool m_eof = false;
    char m_buffer[kBlockSize] = {};
    int32_t m_bufferPosition = -1; // index of the last byte consumed or stored; -1 none
    QString m_error;
};

// Reads a file's text: UTF-16 LE or BE after FF FE or FE FF, UTF-8 after EF BB BF, otherwise
// ANSI, which on this platform is UTF-8 with Latin-1 for bytes that are not valid UTF-8. Each of
// CR LF, a lone CR and a lone LF ends a line.
class CTextFileRead : public CTextFileBase {
public:
    explicit CTextFileRead(const QString& path);

    // The next line without its line end; false once the end of the file was reached before.
    bool ReadLine(std::u16string& line);
    // Every line, joined with separator; false (and an empty text) when the file is not open.
    bool Read(std::u16string& text, std::u16string_view separator);

private:
    void DetectEncoding();
    void Rewind();
    uint8_t ReadByte();
    char16_t ReadCharacter();
    char32_t ReadUtf8();
    void PushBack(char16_t c);

    int32_t m_bytesInBuffer = 0;
    bool m_characterPushedBack = false;
    char16_t m_pushedBackCharacter = 0; // the line end last read, or a pair's second half
    bool m_bytePushedBack = false;
    uint8_t m_pushedBackByte = 0; // a byte that ended a broken UTF-8 sequence
    bool m_firstLine = true;
};

// Writes text as ANSI (UTF-8 here) without a byte-order mark, line ends as the text holds them.
// The file is replaced as a whole when closing, so a failed save never leaves half a file.
class CTextFileWrite : public CTextFileBase {
public:
    explicit CTextFileWrite(const QString& path);
    ~CTextFileWrite() override;

    void Write(std::u16string_view text);
    // Writes what is buffered and puts the file in place.
    void Close() override;

    // The file could not be created, or writing or putting it in place failed.
    bool Failed() const { return m_failed; }
    // A character had no ANSI form and was written as U+FFFD.
    bool CharacterReplaced() const { return m_characterReplaced; }

private:
    void WriteBuffer();

    bool m_failed = false;
    bool m_characterReplaced = false;
};

} // namespace lintaro

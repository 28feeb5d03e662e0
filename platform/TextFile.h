// Text files as the formatter opens and saves them: the text with the form of its file (encoding,
// byte-order mark, line ends), read and written as lintaro-format --in-place does.
#pragma once

#include "TextCodec.h"

#include <QString>

#include <string>
#include <string_view>

namespace lintaro {

// What both directions share: the form of the file and what went wrong with it.
class CTextFileBase {
public:
    virtual ~CTextFileBase() = default;
    CTextFileBase(const CTextFileBase&) = delete;
    CTextFileBase& operator=(const CTextFileBase&) = delete;

    // Ends the work with the file; closing twice is harmless.
    virtual void Close() { m_open = false; }

    bool IsOpen() const { return m_open; }
    // The file's encoding, byte-order mark and line-end style.
    const TextFileFormat& Format() const { return m_format; }
    // The system's words for what went wrong with the file, or empty.
    QString ErrorString() const { return m_error; }

protected:
    CTextFileBase() = default;

    TextFileFormat m_format;
    bool m_open = false;
    QString m_error;
};

// Reads a whole file at once: UTF-16 LE or BE after FF FE or FE FF, UTF-8 after EF BB BF or where
// the bytes are valid UTF-8, anything else Latin-1, so that writing the text back in the file's
// form gives every byte again. UTF-16 with an odd number of bytes loses the last one. Each of
// CR LF, a lone CR and a lone LF ends a line.
class CTextFileRead : public CTextFileBase {
public:
    explicit CTextFileRead(const QString& path);

    // The next line without its line end; false once the end of the file was reached before.
    bool ReadLine(std::u16string& line);
    // Every line, joined with separator; false (and an empty text) when the file is not open.
    bool Read(std::u16string& text, std::u16string_view separator);
    bool Eof() const { return m_eof; }

private:
    std::u16string m_text; // as decoded: with a CR LF file's line ends as line feeds
    size_t m_position = 0; // where the next line begins
    bool m_eof = false;
};

// Writes text in a file's form: its encoding and byte-order mark, and with CR LF line ends when
// the form has them (the text then holds line feeds). The file is put in place as a whole when
// closing, so a failed save never leaves half a file.
class CTextFileWrite : public CTextFileBase {
public:
    // The form of a new text: UTF-8 without a mark, line ends as the text holds them.
    explicit CTextFileWrite(const QString& path, const TextFileFormat& format = {});
    ~CTextFileWrite() override;

    void Write(std::u16string_view text);
    // Writes the text and puts the file in place. A text that Latin-1 cannot hold is written as
    // UTF-8 instead, which Format() then tells.
    void Close() override;

    // The file could not be written or put in place; the one there before stays as it was.
    bool Failed() const { return m_failed; }
    // A surrogate without its partner, which UTF-8 cannot hold, was written as U+FFFD.
    bool CharacterReplaced() const { return m_characterReplaced; }

private:
    QString m_path;
    std::u16string m_text;
    bool m_failed = false;
    bool m_characterReplaced = false;
};

} // namespace lintaro

// Block-buffered reading and writing of text files.
#include "TextFile.h"

#include "AnsiText.h"

#include <QFile>
#include <QSaveFile>

namespace lintaro {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// ---- CTextFileBase ----

CTextFileBase::~CTextFileBase() {
    CTextFileBase::Close();
}

void CTextFileBase::Close() {
    if (m_file && m_file->isOpen()) m_file->close();
    m_file.reset();
}

bool CTextFileBase::IsOpen() const {
    return m_file && m_file->isOpen();
}

// ---- CTextFileRead ----

CTextFileRead::CTextFileRead(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        m_error = file->errorString();
        m_eof = true;
        return;
    }
    m_file = std::move(file);
    DetectEncoding();
}

void CTextFileRead::DetectEncoding() {
    const uint8_t first = ReadByte();
    const uint8_t second = ReadByte();
    if (first == 0xFF && second == 0xFE) {
        m_encoding = UNI16_LE;
    } else if (first == 0xFE && second == 0xFF) {
        m_encoding = UNI16_BE;
    } else if (first == 0xEF && second == 0xBB && ReadByte() == 0xBF) {
        m_encoding = UTF_8;
    } else {
        m_encoding = ANSI;
        Rewind();
    }
}

void CTextFileRead::Rewind() {
    m_file->seek(0);
    m_characterPushedBack = false;
    m_bytePushedBack = false;
    m_bufferPosition = -1;
    m_bytesInBuffer = 0;
    m_firstLine = true;
    m_eof = false;
}

uint8_t CTextFileRead::ReadByte() {
    if (m_bytePushedBack) {
        m_bytePushedBack = false;
        return m_pushedBackByte;
    }
    if (m_bufferPosition == -1 || m_bufferPosition == kBlockSize - 1) {
        const qint64 count = m_file ? m_file->read(m_buffer, kBlockSize) : -1;
        if (count <= 0) {
            m_eof = true;
            return 0;
        }
        m_bytesInBuffer = static_cast<int32_t>(count);
        m_bufferPosition = 0;
    } else if (++m_bufferPosition >= m_bytesInBuffer) {
        m_eof = true;
        return 0;
    }
    return static_cast<uint8_t>(m_buffer[m_bufferPosition]);
}

// One code point. A broken sequence gives U+FFFD for its lead byte, and the byte that broke it
// is read again as the start of what follows, so that a line end after it is never swallowed.
char32_t CTextFileRead::ReadUtf8() {
    const uint8_t lead = ReadByte();
    if (lead < 0x80) return lead;
    int length;
    char32_t code;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = ReadByte();
        if (m_eof) return kReplacement;
        if (!IsContinuation(next)) {
            m_bytePushedBack = true;
            m_pushedBackByte = next;
            return kReplacement;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) return kReplacement;
    return code;
}

char16_t CTextFileRead::ReadCharacter() {
    if (m_characterPushedBack) {
        m_characterPushedBack = false;
        return m_encoding == ANSI ? m_pushedBackCharacter & 0xFF : m_pushedBackCharacter;
    }
    switch (m_encoding) {
    case ANSI:
        return ReadByte();
    case UNI16_LE: {
        const uint8_t low = ReadByte();
        return static_cast<char16_t>(low | (ReadByte() << 8));
    }
    case UNI16_BE: {
        const uint8_t high = ReadByte();
        return static_cast<char16_t>((high << 8) | ReadByte());
    }
    case UTF_8:
        break;
    }
    const char32_t code = ReadUtf8();
    if (code < 0x10000) return static_cast<char16_t>(code);
    // Beyond the 16-bit range: the two halves of a surrogate pair, the second one kept back.
    PushBack(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    return static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
}

void CTextFileRead::PushBack(char16_t c) {
    m_characterPushedBack = true;
    m_pushedBackCharacter = c;
}

bool CTextFileRead::ReadLine(std::u16string& line) {
    line.clear();
    if (m_eof) return false;
    char16_t c = ReadCharacter();
    if (m_firstLine) {
        m_firstLine = false;
    } else {
        // c ended the previous line: one CR LF, CR or LF is that line's end.
        if (c == u'\r') c = ReadCharacter();
        if (c == u'\n') c = ReadCharacter();
    }
    // An ANSI line is converted once it is complete: a character may span several bytes.
    std::string bytes;
    while (!m_eof && !IsLineEnd(c)) {
        if (m_encoding == ANSI)
            bytes.push_back(static_cast<char>(c));
        else
            line.push_back(c);
        c = ReadCharacter();
    }
    if (m_encoding == ANSI) line = AnsiToText(bytes);
    PushBack(c);
    return true;
}

bool CTextFileRead::Read(std::u16string& text, std::u16string_view separator) {
    text.clear();
    if (!IsOpen()) return false;
    const qint64 size = m_file->size();
    text.reserve(
        static_cast<size_t>(m_encoding == UNI16_LE || m_encoding == UNI16_BE ? size / 2 : size) +
        2);
    std::u16string line;
    for (bool first = true; ReadLine(line); first = false) {
        if (!first) text += separator;
        text += line;
    }
    return true;
}

// ---- CTextFileWrite ----

CTextFileWrite::CTextFileWrite(const QString& path) {
    auto file = std::make_unique<QSaveFile>(path);
    // Where no new file can be made beside it, an existing file is written in place.
    file->setDirectWriteFallback(true);
    if (!file->open(QIODevice::WriteOnly)) {
        m_error = file->errorString();
        m_failed = true;
        return;
    }
    m_file = std::move(file);
}

CTextFileWrite::~CTextFileWrite() {
    Close();
}

void CTextFileWrite::Write(std::u16string_view text) {
    bool replaced = false;
    const std::string bytes = TextToAnsi(text, &replaced);
    m_characterReplaced = m_characterReplaced || replaced;
    for (char byte : bytes) {
        if (m_bufferPosition == kBlockSize - 1) WriteBuffer();
        m_buffer[++m_bufferPosition] = byte;
    }
}

void CTextFileWrite::WriteBuffer() {
    const qint64 count = m_bufferPosition + 1;
    m_bufferPosition = -1;
    if (!IsOpen() || count == 0) return;
    if (m_file->write(m_buffer, count) != count && !m_failed) {
        m_failed = true;
        m_error = m_file->errorString();
    }
}

void CTextFileWrite::Close() {
    if (IsOpen()) {
        WriteBuffer();
        auto* file = static_cast<QSaveFile*>(m_file.get());
        // A file with a failed write is dropped, so the one already there stays as it was.
        if (m_failed) {
            file->cancelWriting();
            file->commit();
        } else if (!file->commit()) {
            m_failed = true;
            m_error = file->errorString();
        }
    }
    m_bufferPosition = -1;
    m_file.reset();
    CTextFileBase::Close();
}

} // namespace lintaro

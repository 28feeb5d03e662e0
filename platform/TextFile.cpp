// Reading and writing text files through the text codec and whole-file access.
#include "TextFile.h"

#include "FileBytes.h"

#include <QFile>

namespace lintaro {

namespace {

std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

// ---- CTextFileRead ----

CTextFileRead::CTextFileRead(const QString& path) {
    std::string bytes;
    if (const FileResult read = ReadFileBytes(NativePath(path), bytes); !read.ok) {
        m_error = QString::fromLocal8Bit(read.error);
        m_eof = true;
        return;
    }
    std::optional<DecodedText> decoded = DecodeText(bytes);
    // UTF-16 with an odd number of bytes: the last byte cannot be part of any character.
    if (!decoded) decoded = DecodeText(std::string_view(bytes).substr(0, bytes.size() - 1));
    m_text = std::move(decoded->text);
    m_format = decoded->format;
    m_open = true;
}

bool CTextFileRead::ReadLine(std::u16string& line) {
    line.clear();
    if (m_eof || !m_open) return false;
    const size_t end = m_text.find_first_of(u"\r\n", m_position);
    if (end == std::u16string::npos) {
        line.assign(m_text, m_position);
        m_position = m_text.size();
        m_eof = true;
        return true;
    }
    line.assign(m_text, m_position, end - m_position);
    m_position = end + 1;
    // A CR LF file's line ends are line feeds in the text: any carriage return left there stood
    // alone in the file and ends a line of its own.
    if (m_text[end] == u'\r' && !m_format.crLf && m_position < m_text.size() &&
        m_text[m_position] == u'\n')
        ++m_position;
    return true;
}

bool CTextFileRead::Read(std::u16string& text, std::u16string_view separator) {
    text.clear();
    if (!m_open) return false;
    text.reserve(m_text.size() + m_text.size() / 16 + 2);
    std::u16string line;
    for (bool first = true; ReadLine(line); first = false) {
        if (!first) text += separator;
        text += line;
    }
    return true;
}

// ---- CTextFileWrite ----

CTextFileWrite::CTextFileWrite(const QString& path, const TextFileFormat& format) : m_path(path) {
    m_format = format;
    m_open = true;
}

CTextFileWrite::~CTextFileWrite() {
    Close();
}

void CTextFileWrite::Write(std::u16string_view text) {
    if (m_open) m_text += text;
}

void CTextFileWrite::Close() {
    if (!m_open) return;
    CTextFileBase::Close();
    std::optional<std::string> bytes = EncodeText(m_text, m_format);
    // UTF-8 holds every character that Latin-1 lacks: the text is kept whole, in another form.
    if (!bytes && m_format.encoding == TextEncoding::Latin1) {
        m_format.encoding = TextEncoding::Utf8;
        bytes = EncodeText(m_text, m_format);
    }
    if (!bytes) {
        m_characterReplaced = ReplaceLoneSurrogates(m_text);
        bytes = EncodeText(m_text, m_format);
    }
    m_text.clear();
    if (const FileResult written = WriteFileBytes(NativePath(m_path), bytes.value_or(""));
        !written.ok) {
        m_failed = true;
        m_error = QString::fromLocal8Bit(written.error);
    }
}

} // namespace lintaro

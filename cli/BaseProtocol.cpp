// Messages read and written with their Content-Length headers.
#include "BaseProtocol.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace lintaro {

namespace {

constexpr std::string_view kLengthHeader = "Content-Length:";
// A header with no end by then is not one.
constexpr size_t kMaxHeaderSize = 64 * 1024;
// Larger bodies are refused, so that a false length cannot hold the reader up for good.
constexpr size_t kMaxBodySize = size_t{1} << 30;
constexpr size_t kReadSize = 256 * 1024;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest Content-Length line, line end included.
constexpr size_t kMaxHeaderLine = kLengthHeader.size() + 8 + 10 + 8 + 2;

// Whether text from at to its line feed at feed is a Content-Length line: "Content-Length:", up
// to eight blanks, up to ten digits, up to eight blanks and a line end.
bool IsHeaderLine(std::string_view text, size_t at, size_t feed) {
    if (feed - at < kLengthHeader.size() ||
        !EqualsIgnoringCase(text.substr(at, kLengthHeader.size()), kLengthHeader))
        return false;
    size_t k = at + kLengthHeader.size();
    auto skip = [&](auto is, size_t least, size_t most) {
        size_t count = 0;
        while (k < feed && count < most && is(text[k]))
            ++k, ++count;
        return count >= least;
    };
    return skip(IsBlank, 0, 8) && skip(IsDigit, 1, 10) && skip(IsBlank, 0, 8) &&
           (k == feed || (k + 1 == feed && text[k] == '\r'));
}

// The offset where the first Content-Length line in text begins that a line feed at or after
// from ends. JSON holds no such line, not even in a string, where a line end is always escaped:
// so one found inside a body tells that the next message began there.
size_t FindHeader(std::string_view text, size_t from) {
    for (size_t feed = text.find('\n', from); feed != std::string_view::npos;
         feed = text.find('\n', feed + 1))
        for (size_t at = feed - std::min(feed, kMaxHeaderLine - 1); at < feed; ++at)
            if (IsHeaderLine(text, at, feed)) return at;
    return std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The byte count of a Content-Length value: digits only, up to kMaxBodySize.
bool ParseLength(std::string_view text, size_t& length) {
    if (text.empty() || text.size() > 10) return false;
    length = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + static_cast<size_t>(c - '0');
    }
    return length <= kMaxBodySize;
}

using Message = MessageReader::Message;

Message Malformed(std::string problem) {
    return {Message::Kind::Malformed, {}, std::move(problem)};
}

// A header line as it may be shown in a message: printable ASCII, shortened.
std::string Shown(std::string_view line) {
    constexpr size_t kShown = 60;
    std::string shown;
    for (char c : line.substr(0, kShown))
        shown += c >= ' ' && c <= '~' ? c : '?';
    if (line.size() > kShown) shown += "...";
    return shown;
}

} // namespace

bool MessageReader::fill() {
    if (m_start > 0 && m_start >= m_buffer.size() / 2) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    const size_t held = m_buffer.size();
    m_buffer.resize(held + kReadSize);
    ssize_t count;
    do
        count = ::read(m_fd, m_buffer.data() + held, kReadSize);
    while (count < 0 && errno == EINTR);
    m_buffer.resize(held + static_cast<size_t>(std::max<ssize_t>(count, 0)));
    if (count < 0) m_readError = std::strerror(errno);
    return count > 0;
}

bool MessageReader::skipToHeader() {
    for (;;) {
        const std::string_view bytes = held();
        if (const size_t header = FindHeader(bytes, 0); header != std::string_view::npos) {
            m_start += header;
            m_skipping = false;
            return true;
        }
        // A header line cut short at the end of what came is kept, to be read whole.
        m_start += bytes.size() - std::min(bytes.size(), kMaxHeaderLine);
        if (!fill()) return false;
    }
}

MessageReader::Message MessageReader::next() {
    auto ended = [&](std::string where) {
        std::string problem;
        if (!m_readError.empty())
            problem = "standard input cannot be read: " + m_readError;
        else if (!where.empty())
            problem = "standard input ended " + where;
        return Message{Message::Kind::End, {}, std::move(problem)};
    };
    if (m_skipping && !skipToHeader()) return ended({});

    // The header: its lines up to an empty one. Empty lines before it are passed over.
    std::optional<size_t> length;
    bool anyLine = false;
    for (;;) {
        const size_t feed = held().find('\n');
        if (feed == std::string_view::npos) {
            if (held().size() > kMaxHeaderSize) {
                m_skipping = true;
                return Malformed("a message header longer than 64 KiB");
            }
            if (!fill()) return ended(anyLine || !held().empty() ? "inside a message header" : "");
            continue;
        }
        // What a message cut short left before the next header belongs to no message.
        if (const size_t header = FindHeader(held().substr(0, feed + 1), 0);
            header != std::string_view::npos && header > 0) {
            const std::string leftOver = Shown(held().substr(0, header));
            m_start += header;
            return Malformed("bytes that belong to no message before a header: \"" + leftOver +
                             "\"");
        }
        std::string_view line = held().substr(0, feed);
        m_start += feed + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) {
            if (anyLine) break;
            continue;
        }
        anyLine = true;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            m_skipping = true;
            return Malformed("a message header line that is not \"Name: value\": \"" + Shown(line) +
                             "\"");
        }
        if (!EqualsIgnoringCase(line.substr(0, colon + 1), kLengthHeader)) continue;
        size_t value;
        if (!ParseLength(TrimBlanks(line.substr(colon + 1)), value)) {
            m_skipping = true;
            return Malformed("a Content-Length that is not a byte count up to 1 GiB: \"" +
                             Shown(line) + "\"");
        }
        length = value;
    }
    if (!length) {
        m_skipping = true;
        return Malformed("a message header without Content-Length");
    }

    // The body. Where a header comes inside it, the body was cut short and the next message
    // begins there: found as the bytes come, so that the reader never waits for bytes that the
    // client does not mean to send.
    m_buffer.reserve(m_start + std::min(*length, size_t{64} << 20));
    for (size_t searched = 0;;) {
        const std::string_view body = held().substr(0, *length);
        if (const size_t header = FindHeader(body, searched); header != std::string_view::npos) {
            m_start += header;
            return Malformed("a message body shorter than its Content-Length of " +
                             std::to_string(*length) + " bytes: the next message began after " +
                             std::to_string(header) + " of them");
        }
        if (body.size() == *length) break;
        searched = body.size();
        if (!fill())
            return ended("after " + std::to_string(body.size()) + " of the " +
                         std::to_string(*length) + " bytes of a message body");
    }
    Message message{Message::Kind::Body, std::string(held().substr(0, *length)), {}};
    m_start += *length;
    return message;
}

FileResult WriteMessage(int fd, std::string_view body) {
    const std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    if (FileResult written = WriteAllBytes(fd, header); !written.ok) return written;
    return WriteAllBytes(fd, body);
}

} // namespace lintaro

// The base protocol of the Language Server Protocol: each message a header of "Name: value" lines
// ended by "\r\n", an empty line, and a body of the Content-Length bytes that the header gives.
#pragma once

#include "platform/FileBytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lintaro {

// Reads messages from an open file, such as standard input, as they come.
class MessageReader {
public:
    struct Message {
        enum class Kind {
            Body,      // a whole message: body holds its body
            Malformed, // bytes that are no message: problem says why; the reader goes on after them
            End,       // the input ended: problem says why when it ended inside a message
        };
        Kind kind = Kind::End;
        std::string body;
        std::string problem;
    };

    explicit MessageReader(int fd) : m_fd(fd) {}

    // The next message. After bytes that are no message, those up to the next Content-Length
    // header line are passed over. A body that holds such a line, which no JSON text does, is a
    // message cut short: it is Malformed, and reading goes on at that line.
    Message next();

private:
    // Passes over the bytes before the next Content-Length header line; false when the input
    // ends first.
    bool skipToHeader();
    // Reads what the input has next after the bytes held; false at its end or on an error.
    bool fill();
    std::string_view held() const { return std::string_view(m_buffer).substr(m_start); }

    int m_fd;
    std::string m_buffer;
    size_t m_start = 0;      // of the bytes in m_buffer not yet taken
    bool m_skipping = false; // the bytes before the next header are to be passed over
    std::string m_readError; // why reading the input failed, when it did
};

// Writes body as one message to the open file fd.
FileResult WriteMessage(int fd, std::string_view body);

} // namespace lintaro

// A read-only profile over a settings file in the per-user store's INI format, without Qt.
#pragma once

#include "Profile.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lintaro {

// Reads what the programs' settings store writes: sections such as [Options] with keys such as
// CGeneral\m_sStr (the key "Options/CGeneral/m_sStr"), values as text, quoted and escaped where
// the store quotes and escapes them. Writing does nothing: the command-line tool only reads.
class IniProfile : public Profile {
public:
    // A line of the file, for naming it in a message.
    struct Line {
        size_t number;    // counted from 1
        std::string text; // without white space at either end
    };
    // A KEY=VALUE line and what it says.
    struct EntryLine : Line {
        std::string key; // the full key, e.g. "Options/CGeneral/m_sStr"
        std::string value;
    };

    // Parses text, a whole file's UTF-8 content; a UTF-8 byte-order mark before it is skipped.
    static IniProfile FromText(std::string_view text);

    // The per-user store file of an application of "Trelvor Software", e.g.
    // $XDG_CONFIG_HOME/Trelvor Software/Lintaro.conf, else under $HOME/.config.
    static std::string StorePath(const std::string& application);

    std::optional<std::string> readString(const std::string& section,
                                          const std::string& name) const override;
    void writeString(const std::string&, const std::string&, const std::string&) override {}

    // Every KEY=VALUE line in the order of the file; of a key given twice, the last line counts.
    const std::vector<EntryLine>& entryLines() const { return m_entryLines; }
    // Lines that are not what they seem to be: a [section] without its "]" (the rest of the line
    // names the section), or a line that is neither blank, a comment, a section nor KEY=VALUE (the
    // reader passes over it).
    const std::vector<Line>& malformedLines() const { return m_malformedLines; }

private:
    std::map<std::string, std::string> m_values; // by full key, "Options/CGeneral/m_sStr"
    std::vector<EntryLine> m_entryLines;
    std::vector<Line> m_malformedLines;
};

} // namespace lintaro

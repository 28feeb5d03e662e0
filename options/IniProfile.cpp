// The store's INI format, read.
#include "IniProfile.h"

#include <cstdlib>
#include <vector>

namespace lintaro {

namespace {

std::string_view Trimmed(std::string_view s) {
    const size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Keys: "\" separates the levels of a key, and "%XX" or "%UXXXX" stand for other characters.
std::string UnescapedKey(std::string_view key) {
    std::string out;
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '\\') {
            out += '/';
            continue;
        }
        if (key[i] == '%') {
            const bool wide = key[i + 1] == 'U';
            const size_t digits = wide ? 4 : 2;
            const size_t start = i + (wide ? 2 : 1);
            char32_t code = 0;
            bool ok = start + digits <= key.size();
            for (size_t k = 0; ok && k < digits; ++k) {
                const int v = HexValue(key[start + k]);
                ok = v >= 0;
                code = code * 16 + static_cast<char32_t>(v < 0 ? 0 : v);
            }
            if (ok) {
                AppendUtf8(code, out);
                i = start + digits - 1;
                continue;
            }
        }
        out += key[i];
    }
    return out;
}

// Values: parts in double quotes keep their spaces and commas; outside them white space at
// either end goes and a comma separates the items of a list, given back joined by ", " as the
// store's reader gives them; backslash escapes stand for control characters, quotes and hex
// codes; a leading "@@" stands for "@" and "@String(...)" for its text.
std::string UnescapedValue(std::string_view value) {
    std::vector<std::string> items(1);
    std::vector<size_t> kept(1, 0); // per item: how much of it trailing white space may not trim
    bool quoted = false;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        std::string& item = items.back();
        if (c == '"') {
            quoted = !quoted;
            kept.back() = item.size();
        } else if (c == ',' && !quoted) {
            items.emplace_back();
            kept.push_back(0);
        } else if (c == '\\' && i + 1 < value.size()) {
            const char e = value[++i];
            switch (e) {
            case 'a': item += '\a'; break;
            case 'b': item += '\b'; break;
            case 'f': item += '\f'; break;
            case 'n': item += '\n'; break;
            case 'r': item += '\r'; break;
            case 't': item += '\t'; break;
            case 'v': item += '\v'; break;
            case 'x': {
                char32_t code = 0;
                size_t k = i + 1;
                for (; k < value.size() && k < i + 5 && HexValue(value[k]) >= 0; ++k)
                    code = code * 16 + static_cast<char32_t>(HexValue(value[k]));
                AppendUtf8(code, item);
                i = k - 1;
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    char32_t code = 0;
                    size_t k = i;
                    for (; k < value.size() && k < i + 3 && value[k] >= '0' && value[k] <= '7'; ++k)
                        code = code * 8 + static_cast<char32_t>(value[k] - '0');
                    AppendUtf8(code, item);
                    i = k - 1;
                } else {
                    item += e; // \" \' \\ \? and anything else stand for themselves
                }
                break;
            }
        } else if (quoted || (c != ' ' && c != '\t') || !item.empty()) {
            item += c;
        }
    }
    std::string joined;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0)
            joined += ", ";
        // Unquoted white space at the end of an item goes too.
        std::string& item = items[k];
        size_t end = item.size();
        while (end > kept[k] && (item[end - 1] == ' ' || item[end - 1] == '\t'))
            --end;
        joined.append(item, 0, end);
    }
    if (joined.starts_with("@@"))
        return joined.substr(1);
    if (joined.starts_with("@String(") && joined.ends_with(")"))
        return joined.substr(8, joined.size() - 9);
    return joined;
}

} // namespace

IniProfile IniProfile::FromText(std::string_view text) {
    IniProfile profile;
    std::string section;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    for (size_t number = 1; !text.empty(); ++number) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Without its "]" the rest of the line names the section, as the store reads it.
            const size_t close = line.find(']');
            section = UnescapedKey(line.substr(1, close == std::string_view::npos
                                                       ? std::string_view::npos
                                                       : close - 1));
            if (close == std::string_view::npos)
                profile.m_malformedLines.push_back({number, std::string(line)});
            continue;
        }
        const size_t equals = line.find('=');
        const std::string_view name = Trimmed(line.substr(0, equals));
        if (equals == std::string_view::npos || name.empty()) {
            profile.m_malformedLines.push_back({number, std::string(line)});
            continue;
        }
        std::string key = UnescapedKey(name);
        // Keys of the [General] section stand at the top level.
        if (!section.empty() && section != "General")
            key = section + "/" + key;
        std::string value = UnescapedValue(line.substr(equals + 1));
        profile.m_values[key] = value;
        profile.m_entryLines.push_back(
            {{number, std::string(line)}, std::move(key), std::move(value)});
    }
    return profile;
}

std::string IniProfile::StorePath(const std::string& application) {
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
        folder = config;
    } else {
        // Without HOME the formatter's settings go under the root folder, so they are read there.
        const char* home = std::getenv("HOME");
        folder = std::string(home && *home ? home : "") + "/.config";
    }
    return folder + "/Trelvor Software/" + application + ".conf";
}

std::optional<std::string> IniProfile::readString(const std::string& section,
                                                  const std::string& name) const {
    const auto it = m_values.find(section + "/" + name);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

} // namespace lintaro

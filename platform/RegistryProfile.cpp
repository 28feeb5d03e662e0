// The registry profile, with the value types and escapes of QSettings' native format.
#include "RegistryProfile.h"

#include "WindowsText.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#include <windows.h>

namespace lintaro {

namespace {

constexpr char kSoftware[] = "Software\\";

// Owns one open key handle and closes it on destruction; copying is deleted so that the handle is
// closed once. out() lends the handle's slot to a Reg call that fills it.
class Key {
public:
    Key() = default;
    ~Key() {
        if (m_key) RegCloseKey(m_key);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    HKEY* out() { return &m_key; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// Text from a value's data, up to its first NUL.
std::wstring TextOfData(const std::vector<BYTE>& data) {
    // The byte count is cut to whole wide characters, so 11 bytes give 5; data without any NUL is
    // kept whole.
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::copy_n(data.data(), text.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
    return text.substr(0, text.find(L'\0'));
}

// A list of texts, each ended by a NUL, the list by one more: joined as the store joins a list
// read back as text.
std::wstring ListOfData(const std::vector<BYTE>& data) {
    std::wstring all(data.size() / sizeof(wchar_t), L'\0');
    std::copy_n(data.data(), all.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(all.data()));
    std::wstring joined;
    // For "a\0b\0\0" the parts "a" and "b" give "a, b"; the empty text before the closing NUL ends
    // the loop, and min covers a last part that lacks its NUL.
    for (size_t begin = 0; begin < all.size();) {
        const size_t end = std::min(all.find(L'\0', begin), all.size());
        if (end == begin) break;
        if (!joined.empty()) joined += L", ";
        joined.append(all, begin, end - begin);
        begin = end + 1;
    }
    return joined;
}

} // namespace

RegistryProfile::RegistryProfile(const std::string& application)
    : m_key(WideOf(std::string(kSoftware) + kOrganisation + "\\" + application)) {}

std::string RegistryProfile::KeyName(const std::string& application) {
    return std::string("HKEY_CURRENT_USER\\") + kSoftware + kOrganisation + "\\" + application;
}

bool RegistryProfile::exists() const {
    Key key;
    return RegOpenKeyExW(HKEY_CURRENT_USER, m_key.c_str(), 0, KEY_READ, key.out()) ==
           ERROR_SUCCESS;
}

// Slashes in section become backslashes, so "a/b" opens the nested subkey a\b.
std::wstring RegistryProfile::subkey(const std::string& section) const {
    std::wstring path = m_key + L"\\" + WideOf(section);
    std::ranges::replace(path, L'/', L'\\');
    return path;
}

std::optional<std::string> RegistryProfile::readString(const std::string& section,
                                                       const std::string& name) const {
    Key key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey(section).c_str(), 0, KEY_QUERY_VALUE,
                      key.out()) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring valueName = WideOf(name);
    // The first query only learns the size; the second, into a buffer of that size, fails and
    // gives nullopt if the value grew in between.
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, data.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // Trimmed to the bytes the second query actually wrote.
    data.resize(size);
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        std::string text = Utf8Of(TextOfData(data));
        // The store writes a text that begins with "@" with one more, which marks its own forms.
        if (text.starts_with("@@")) text.erase(0, 1);
        return text;
    }
    case REG_MULTI_SZ:
        return Utf8Of(ListOfData(data));
    case REG_DWORD:
        // Data shorter than the type gives nullopt; the value is read as signed, so a stored
        // 0xFFFFFFFF comes back as "-1".
        if (data.size() < sizeof(int32_t)) return std::nullopt;
        return std::to_string(*reinterpret_cast<const int32_t*>(data.data()));
    case REG_QWORD:
        if (data.size() < sizeof(int64_t)) return std::nullopt;
        return std::to_string(*reinterpret_cast<const int64_t*>(data.data()));
    // Binary and other types have no text form here.
    default:
        return std::nullopt;
    }
}

void RegistryProfile::writeString(const std::string& section, const std::string& name,
                                  const std::string& value) {
    Key key;
    // Creates any missing subkeys along the path; a failure here, or in RegSetValueExW, is silent.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, subkey(section).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, key.out(), nullptr) != ERROR_SUCCESS)
        return;
    // Every value is stored as REG_SZ, so numbers written here read back through the REG_SZ case;
    // "@x" is written as "@@x".
    const std::wstring text = WideOf(value.starts_with('@') ? "@" + value : value);
    // The size counts the closing NUL: "ab" takes (2 + 1) * 2 = 6 bytes.
    RegSetValueExW(key.get(), WideOf(name).c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

} // namespace lintaro

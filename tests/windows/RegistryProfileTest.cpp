// The registry profile: where and how values are stored, how values that others stored read, and
// option sets on it, against the real registry (under Wine, the registry of a prefix of its own).
#include "platform/RegistryProfile.h"
#include "platform/UserStore.h"
#include "platform/WindowsText.h"

#include "options/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>
#include <windows.h>

namespace lintaro {
namespace {

// An application of its own, so that the tests never touch the programs' stores.
constexpr char kApplication[] = "Lintaro Tests";
constexpr wchar_t kKey[] = L"Software\\Trelvor Software\\Lintaro Tests";

class RegistryProfileTest : public testing::Test {
protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }

    // Stores a value as another program would, with the type it chooses.
    static void Store(const wchar_t* subkey, const wchar_t* name, DWORD type,
                      const std::vector<BYTE>& data) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kKey) + L"\\" + subkey).c_str(),
                                  0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
        RegCloseKey(key);
    }

    // The type and text of a value as the registry holds it.
    static std::optional<std::pair<DWORD, std::wstring>> Stored(const wchar_t* subkey,
                                                                const wchar_t* name) {
        DWORD type = 0;
        wchar_t data[256] = {};
        DWORD size = sizeof data;
        if (RegGetValueW(HKEY_CURRENT_USER, (std::wstring(kKey) + L"\\" + subkey).c_str(), name,
                         RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::make_pair(type, std::wstring(data));
    }
};

std::vector<BYTE> Bytes(const void* data, size_t size) {
    const auto* begin = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(begin, begin + size);
}

std::vector<BYTE> TextBytes(std::wstring_view text) {
    std::wstring withEnd(text);
    return Bytes(withEnd.c_str(), (withEnd.size() + 1) * sizeof(wchar_t));
}

TEST_F(RegistryProfileTest, WritesTextValuesUnderTheApplicationsKey) {
    RegistryProfile profile(kApplication);
    EXPECT_FALSE(profile.exists());
    profile.writeString("Options/CParentheses", "m_nSpace", "-1");
    EXPECT_TRUE(profile.exists());
    EXPECT_EQ(Stored(L"Options\\CParentheses", L"m_nSpace"),
              std::make_pair(DWORD{REG_SZ}, std::wstring(L"-1")));
    EXPECT_EQ(profile.readString("Options/CParentheses", "m_nSpace"), "-1");
}

TEST_F(RegistryProfileTest, TextsKeepEveryCharacterAndTheStoresEscapes) {
    RegistryProfile profile(kApplication);
    for (const std::string text : {"", "Str", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x88\x91", "@Str", "@@"}) {
        SCOPED_TRACE(text);
        profile.writeString("Options/CGeneral", "m_sStr", text);
        EXPECT_EQ(profile.readString("Options/CGeneral", "m_sStr"), text);
    }
    // The store marks a text that begins with "@" by doubling it, as QSettings does.
    EXPECT_EQ(Stored(L"Options\\CGeneral", L"m_sStr"),
              std::make_pair(DWORD{REG_SZ}, std::wstring(L"@@@")));
}

TEST_F(RegistryProfileTest, ValuesStoredByOthersReadAsTheStoreReadsThem) {
    const int32_t minusOne = -1, seven = 7;
    const int64_t large = 5000000000;
    struct Case {
        const wchar_t* name;
        DWORD type;
        std::vector<BYTE> data;
        std::optional<std::string> read;
    };
    const Case cases[] = {
        {L"text", REG_SZ, TextBytes(L"12abc"), "12abc"},
        {L"unended text", REG_SZ, Bytes(L"42", 4), "42"},
        {L"expandable", REG_EXPAND_SZ, TextBytes(L"%TEMP%"), "%TEMP%"},
        {L"doubled at", REG_SZ, TextBytes(L"@@x"), "@x"},
        {L"number", REG_DWORD, Bytes(&seven, 4), "7"},
        {L"negative", REG_DWORD, Bytes(&minusOne, 4), "-1"},
        {L"large", REG_QWORD, Bytes(&large, 8), "5000000000"},
        {L"list", REG_MULTI_SZ, Bytes(L"a\0b c\0\0", 16), "a, b c"},
        {L"binary", REG_BINARY, Bytes("\x01\x02", 2), std::nullopt},
    };
    for (const Case& c : cases)
        Store(L"Options\\CCase", c.name, c.type, c.data);
    const RegistryProfile profile(kApplication);
    for (const Case& c : cases)
        EXPECT_EQ(profile.readString("Options/CCase", Utf8Of(c.name)), c.read)
            << Utf8Of(c.name);
    EXPECT_EQ(profile.readString("Options/CCase", "missing"), std::nullopt);
    EXPECT_EQ(profile.readString("Options/Missing", "text"), std::nullopt);
}

// A first option set writes every group's defaults with the marker; the next reads what is
// stored, after the store's rules.
TEST_F(RegistryProfileTest, OptionSetsSaveTheirDefaultsFirstAndThenLoad) {
    RegistryProfile profile(kApplication);
    { const COptions first(&profile); }
    EXPECT_EQ(Stored(L"Options\\CParentheses", L"m_nSpace"),
              std::make_pair(DWORD{REG_SZ}, std::wstring(L"1")));
    EXPECT_EQ(Stored(L"Options\\CGeneral", L"m_sStr"),
              std::make_pair(DWORD{REG_SZ}, std::wstring(L"Str")));

    profile.writeString("Options/CParentheses", "m_nSpace", "0");
    const COptions second(&profile);
    EXPECT_EQ(second.parentheses.m_nSpace, 0);
}

TEST_F(RegistryProfileTest, TheUserStoreIsTheFormattersKeyWhenThereIsOne) {
    EXPECT_EQ(UserStoreName("Lintaro"), "HKEY_CURRENT_USER\\Software\\Trelvor Software\\Lintaro");
    EXPECT_EQ(ReadUserStore(kApplication), nullptr);
    RegistryProfile(kApplication).writeString("Options/CGeneral", "m_sStr", "Str");
    const std::unique_ptr<Profile> store = ReadUserStore(kApplication);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->readString("Options/CGeneral", "m_sStr"), "Str");
}

} // namespace
} // namespace lintaro

// The token list's character store.
#include "Token.h"

#include <stdexcept>

namespace lintaro {

void TokenList::Reset(std::u16string_view input) {
    m_items.clear();
    m_chars.clear();
    // Merged tokens never hold more characters than the input, so twice its size is room for
    // every join without moving the characters that tokens view.
    m_chars.reserve(2 * input.size() + 16);
    m_chars.assign(input);
    m_inputLength = input.size();
    // Real SQL averages more than six characters a token; the list grows past that if needed.
    m_items.reserve(input.size() / 6 + 16);
}

void TokenList::Clear() {
    m_items.clear();
    m_chars.clear();
    m_inputLength = 0;
}

CBaseToken& TokenList::Add(TokenKind kind, int32_t value, std::u16string_view text,
                           const TextPosition& position) {
    CBaseToken& token = m_items.emplace_back();
    token.kind = kind;
    token.value = value;
    token.text = text;
    token.length = static_cast<int32_t>(text.size());
    token.position = position;
    return token;
}

void TokenList::Join(CBaseToken& into, const CBaseToken& next, TokenKind kind) {
    into.kind = kind;
    if (into.text.data() + into.text.size() == next.text.data()) {
        into.text = {into.text.data(), into.text.size() + next.text.size()};
    } else {
        if (m_chars.size() + into.text.size() + next.text.size() > m_chars.capacity())
            throw std::logic_error("token characters outgrew their store");
        const size_t start = m_chars.size();
        m_chars.append(into.text).append(next.text);
        into.text = std::u16string_view(m_chars).substr(start);
    }
    into.length = static_cast<int32_t>(into.text.size());
}

std::span<char16_t> TokenList::MutableText(const CBaseToken& token) {
    const size_t offset = static_cast<size_t>(token.text.data() - m_chars.data());
    return {m_chars.data() + offset, token.text.size()};
}

} // namespace lintaro

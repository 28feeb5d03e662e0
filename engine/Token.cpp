// The token list's character store.
#include "Token.h"

#include <stdexcept>

namespace lintaro {

void TokenList::Reset(std::u16string_view text) {
    m_items.clear();
    m_chars.assign(text);
    // The room for joined tokens is made at the first join that needs it: most scripts have
    // none.
    m_joined.clear();
    // Real SQL averages more than six characters a token; the list grows past that if needed.
    m_items.reserve(m_chars.size() / 6 + 16);
}

void TokenList::Clear() {
    // The memory goes too: a run's tokens and text can be many times the input's size.
    std::vector<CBaseToken>().swap(m_items);
    std::u16string().swap(m_chars);
    std::u16string().swap(m_joined);
}

void TokenList::Join(CBaseToken& into, const CBaseToken& next, TokenKind kind) {
    into.kind = kind;
    into.asciiChar = '\0'; // two tokens joined are more than one character
    if (into.text.data() + into.text.size() == next.text.data()) {
        into.text = {into.text.data(), into.text.size() + next.text.size()};
    } else {
        // Merged tokens never hold more characters than the text, so this much room takes every
        // join without moving what earlier joins put there.
        if (m_joined.empty())
            m_joined.reserve(m_chars.size() + 16);
        if (m_joined.size() + into.text.size() + next.text.size() > m_joined.capacity())
            throw std::logic_error("joined tokens outgrew their store");
        const size_t start = m_joined.size();
        m_joined.append(into.text).append(next.text);
        into.text = std::u16string_view(m_joined).substr(start);
    }
    into.length = static_cast<int32_t>(into.text.size());
}

std::span<char16_t> TokenList::MutableText(const CBaseToken& token) {
    std::u16string& store =
        token.text.data() >= m_chars.data() && token.text.data() < m_chars.data() + m_chars.size()
            ? m_chars
            : m_joined;
    const size_t offset = static_cast<size_t>(token.text.data() - store.data());
    return {store.data() + offset, token.text.size()};
}

} // namespace lintaro

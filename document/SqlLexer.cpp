// The engine's word tables as the editor's keyword sets.
#include "SqlLexer.h"

#include "engine/WordTables.h"

#include <QByteArray>
#include <QString>

#include <span>

namespace lintaro {

namespace {

void AppendLowered(std::u16string_view word, QByteArray& list) {
    // A space goes before every word but the first, so the list never begins or ends with one.
    if (!list.isEmpty()) list += ' ';
    // The UTF-16 word is read as QChars without conversion; toLatin1 turns any character outside
    // Latin-1 into a question mark.
    list +=
        QString(reinterpret_cast<const QChar*>(word.data()), static_cast<qsizetype>(word.size()))
            .toLower()
            .toLatin1();
}

// The editor compares lower-case words against a space-separated list.
QByteArray WordList(std::span<const std::u16string_view> words) {
    QByteArray list;
    for (std::u16string_view word : words)
        AppendLowered(word, list);
    return list;
}

QByteArray KeywordList() {
    QByteArray list;
    for (const CRecoWord& keyword : kKeywords)
        AppendLowered(keyword.word, list);
    return list;
}

} // namespace

SqlLexer::SqlLexer(QObject* parent) : QsciLexerSQL(parent) {}

const char* SqlLexer::keywords(int set) const {
    // Function-local statics: each list is built once, on the first call, and the pointers
    // returned stay valid for the rest of the program.
    static const QByteArray keywordList = KeywordList();
    static const QByteArray dataTypeList = WordList(kDataTypes);
    static const QByteArray functionList = WordList(kFunctions);
    switch (set) {
    case Keywords:
        return keywordList.constData();
    case DataTypes:
        return dataTypeList.constData();
    case Functions:
        return functionList.constData();
    default:
        // Any other set number yields null, not a list.
        return nullptr;
    }
}

} // namespace lintaro

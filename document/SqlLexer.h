// SQL colouring with the engine's own word tables: its keywords, data types and functions.
#pragma once

#include <Qsci/qscilexersql.h>

namespace lintaro {

class SqlLexer : public QsciLexerSQL {
public:
    // Keyword sets of the editor's SQL colouring that this lexer fills.
    enum WordSet { Keywords = 1, DataTypes = 5, Functions = 6 };

    explicit SqlLexer(QObject* parent = nullptr);
    const char* keywords(int set) const override;
};

} // namespace lintaro

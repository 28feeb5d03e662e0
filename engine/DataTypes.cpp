// The data-type list, in table order.
#include "WordTables.h"

namespace lintaro {

const std::array<std::u16string_view, 37> kDataTypes{{
    u"NVARCHAR2", u"VARCHAR2", u"NUMBER", u"CHARACTER", u"VARYING", u"NATIONAL", u"NUMERIC",
    u"DECIMAL", u"INTEGER", u"SMALLINT", u"PRECISION", u"SDO_GEOMETRY", u"SDO_GEORASTER",
    u"XMLType", u"HTTPURIType", u"XDBURIType", u"DBURIType", u"BINARY_FLOAT", u"BINARY_DOUBLE",
    u"TIMESTAMP", u"INTERVAL", u"RAW", u"UROWID", u"CHAR", u"BYTE", u"NCHAR", u"NCLOB", u"CLOB",
    u"BLOB", u"BFILE", u"LONG", u"DATE", u"INT", u"FLOAT", u"DOUBLE", u"REAL", u"ROWID",
}};

} // namespace lintaro

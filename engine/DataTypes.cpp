// The data-type list, in table order: the first release's types, then those of current releases.
#include "WordTables.h"

namespace lintaro {

const std::array<std::u16string_view, 55> kDataTypes{{
    u"NVARCHAR2", u"VARCHAR2", u"NUMBER", u"CHARACTER", u"VARYING", u"NATIONAL", u"NUMERIC",
    u"DECIMAL", u"INTEGER", u"SMALLINT", u"PRECISION", u"SDO_GEOMETRY", u"SDO_GEORASTER",
    u"XMLType", u"HTTPURIType", u"XDBURIType", u"DBURIType", u"BINARY_FLOAT", u"BINARY_DOUBLE",
    u"TIMESTAMP", u"INTERVAL", u"RAW", u"UROWID", u"CHAR", u"BYTE", u"NCHAR", u"NCLOB", u"CLOB",
    u"BLOB", u"BFILE", u"LONG", u"DATE", u"INT", u"FLOAT", u"DOUBLE", u"REAL", u"ROWID",
    // The built-in and ANSI types of the Oracle Database SQL Language Reference ("Data Types")
    // and the predefined PL/SQL types of the PL/SQL Language Reference ("PL/SQL Data Types",
    // package STANDARD) that the list above lacks. NATURAL is a keyword («NATURAL JOIN»).
    u"VARCHAR", u"DEC", u"JSON", u"BOOLEAN", u"PLS_INTEGER", u"BINARY_INTEGER", u"NATURALN",
    u"POSITIVE", u"POSITIVEN", u"SIGNTYPE", u"SIMPLE_INTEGER", u"SIMPLE_FLOAT",
    u"SIMPLE_DOUBLE", u"SYS_REFCURSOR", u"ANYDATA", u"ANYTYPE", u"ANYDATASET", u"URITYPE",
}};

// The words that go on with a data type's name: the interval and time zone qualifiers of the
// SQL Language Reference ("Datetime and Interval Data Types").
const std::array<std::u16string_view, 9> kDataTypeWords{{
    u"YEAR", u"MONTH", u"DAY", u"HOUR", u"MINUTE", u"SECOND", u"LOCAL", u"TIME", u"ZONE",
}};

} // namespace lintaro

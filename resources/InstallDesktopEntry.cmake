# Install step: writes share/applications/<program>.desktop from its template, with the Exec key
# naming the installed program. Set LINTARO_DESKTOP_TEMPLATE and LINTARO_DESKTOP_PROGRAM first.

set(program_path "${CMAKE_INSTALL_PREFIX}/bin/${LINTARO_DESKTOP_PROGRAM}")
# A quoted Exec argument: backslash, double quote, backquote and dollar take a backslash, whose
# own backslash the file's string escaping doubles again; a percent sign is doubled.
string(REPLACE "\\" "\\\\\\\\" exec "${program_path}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(LINTARO_EXEC "\"${exec}\"")
set(LINTARO_TRY_EXEC "${program_path}")

set(entry "${CMAKE_INSTALL_PREFIX}/share/applications/${LINTARO_DESKTOP_PROGRAM}.desktop")
message(STATUS "Installing: $ENV{DESTDIR}${entry}")
configure_file("${LINTARO_DESKTOP_TEMPLATE}" "$ENV{DESTDIR}${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

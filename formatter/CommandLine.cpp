// Parsing the formatter's command line.
#include "CommandLine.h"

namespace lintaro {

void CCustomCommandLineInfo::ParseCommandLine(const QStringList& parameters) {
    for (const QString& parameter : parameters) {
        // '/clipboard' and '-clipboard' are switches. '/home/u/a.sql' has a second '/', so it
        // stays plain and is passed whole.
        const bool isSwitch = (parameter.startsWith(u'/') && !parameter.mid(1).contains(u'/')) ||
                              parameter.startsWith(u'-');
        ParseParam(isSwitch ? parameter.mid(1) : parameter, isSwitch);
    }
}

void CCustomCommandLineInfo::ParseParam(const QString& parameter, bool isSwitch) {
    if (parameter == QLatin1String("clipboard")) m_bClipboard = true;
    // Only the first plain parameter is kept. A plain 'clipboard' both sets clipboard mode and can
    // become that first parameter.
    if (!isSwitch && m_strFileName.isEmpty()) m_strFileName = parameter;
}

} // namespace lintaro

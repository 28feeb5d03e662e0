// The options of a lintaro-format run: the per-user store, settings files in its INI format,
// --set assignments, and their listing.
#pragma once

#include "options/Options.h"

#include <string>
#include <vector>

namespace lintaro {

// Loads the options the formatter program stored, read as that program reads them, silently and
// leniently, so that both format alike. The store is only read. Returns whether there is a store
// file: without one the defaults stay.
bool LoadStore(COptions& options);

// The per-user store of the formatter program, as messages name it.
std::string StorePath();

// One GROUP.ENTRY=VALUE. Returns the reason when it cannot be applied, else an empty text.
std::string ApplyAssignment(const std::string& assignment, COptions& options);

// Reads the settings file at path over options: each entry it holds, checked as --set checks it;
// the entries it does not hold stay as they are. Each line that cannot be used is described in
// problems ("PATH:LINE: text: reason", in the order of the file), and left out. Returns why the
// file cannot be read at all (the system's text), else an empty text.
std::string LoadSettingsFile(const std::string& path, COptions& options,
                             std::vector<std::string>& problems);

// Each option as GROUP.ENTRY=VALUE, the form --set takes, with the text of its current choice;
// below it the option's label and its choices, or the numbers it takes when they are bounded.
std::string OptionListing(const COptions& options);

// The options as a settings file: the [Options] section with every option that formats, in the
// order of the listing.
std::string SettingsFileText(const COptions& options);

} // namespace lintaro

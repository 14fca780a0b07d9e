#pragma once
// The compile log of Wordkeep's transfers: its header and error lines. The splitting and
// joining of pair records and the log's trailer are the shared source tools
// (wb/dicsource/source_tool.h) in this library's form.

#include <string>

#include "wb/dicsource/dic_proc_info.h"

namespace wb::dicej {

// "---- yy/mm/dd HH:MM ---- " + the source path (after its last backslash) + " -----------"
// and an empty line: one line however long the path.
std::string log_header(const std::string& source);
// "source:line:text" LF, then TAB and the message of the code, LF.
std::string log_error(const std::string& source, long line, const std::string& text, int code);
// The Shift-JIS form of a UTF-8 text.
std::string toSjis(const char* utf8);

}  // namespace wb::dicej

# Run at install time (resources/CMakeLists.txt): writes a desktop entry from WB_TEMPLATE with
# the installed program's full path, and installs it into share/applications. Variables:
# WB_TEMPLATE, WB_OUTPUT, WB_PROGRAM, WB_BINDIR and the template's own @WB_...@ values.

set(WB_EXEC_PATH "${CMAKE_INSTALL_PREFIX}/${WB_BINDIR}/${WB_PROGRAM}")
# Exec: the path as one quoted argument (\ " ` $ escaped inside the quotes, % doubled), then
# the value escape of every desktop-entry string (a backslash written twice).
set(quoted "${WB_EXEC_PATH}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
set(WB_EXEC "\"${quoted}\"")
string(REPLACE "\\" "\\\\" WB_EXEC_PATH "${WB_EXEC_PATH}")

configure_file("${WB_TEMPLATE}" "${WB_OUTPUT}" @ONLY)
file(INSTALL "${WB_OUTPUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")

#pragma once
// The program's direct calls into Windows: the raw command line, the administrator-rights check
// and the delete that tells a file in use from a refused one. The interface takes and gives
// standard types only, and the file uses no Qt, so that the Windows test program (built without
// Qt) runs these very functions under Wine. The calls exist in Windows builds only; the reading of
// a command line beside them is the same on every system.
#include <string>
#include <string_view>

namespace vt2 {

// The arguments of a raw Windows command line, exactly as typed: the program's name (in quotes,
// or up to the first blank or tab) and the blanks after it are left out.
std::wstring_view ArgumentsOfCommandLine(std::wstring_view commandLine);

#ifdef _WIN32
// The arguments of this process's command line as Windows passed it (GetCommandLineW), so that
// quoting works exactly as typed.
std::wstring RawCommandLineArguments();

// Whether this process runs with administrator rights (an elevated token under User Account
// Control).
bool RunsWithAdminRights();

// Deletes a file at once (DeleteFileW). Returns 0 when it was deleted, else the Win32 error code:
// kNoSuchFile, 32 while another program holds it open, 5 when access is refused.
unsigned long DeleteFileNow(const std::wstring& nativePath);
inline constexpr unsigned long kNoSuchFile = 2;  // ERROR_FILE_NOT_FOUND
#endif

}  // namespace vt2

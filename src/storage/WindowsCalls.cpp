/*
 * Cuts the program's name off a raw command line by scanning its text, and on Windows wraps system
 * calls so that callers get plain strings, booleans and error codes.
 */
#include "storage/WindowsCalls.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vt2 {

std::wstring_view ArgumentsOfCommandLine(std::wstring_view commandLine) {
  std::size_t i = 0;
  const std::size_t n = commandLine.size();
  if (n > 0 && commandLine[0] == L'"') {
    // A quoted name ends at the next quote; there is no escape inside it.
    i = commandLine.find(L'"', 1);
    // For "a b" -x the closing quote is at 4, so i becomes 5 and the blank skip leaves -x. An
    // unclosed quote makes the whole line the name.
    i = i == std::wstring_view::npos ? n : i + 1;
  } else {
    while (i < n && commandLine[i] != L' ' && commandLine[i] != L'\t') ++i;
  }
  while (i < n && (commandLine[i] == L' ' || commandLine[i] == L'\t')) ++i;
  // The view points into the caller's text, which must outlive it.
  return commandLine.substr(i);
}

#ifdef _WIN32
std::wstring RawCommandLineArguments() { return std::wstring(ArgumentsOfCommandLine(::GetCommandLineW())); }

bool RunsWithAdminRights() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool elevated =
      ::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) && elevation.TokenIsElevated;
  ::CloseHandle(token);
  return elevated;
}

unsigned long DeleteFileNow(const std::wstring& nativePath) {
  if (::DeleteFileW(nativePath.c_str())) return ERROR_SUCCESS;
  return ::GetLastError();
}
#endif

}  // namespace vt2

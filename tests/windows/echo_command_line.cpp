// The child of tests/windows/test_windows_live.cpp: writes the arguments of its own raw command line
// (RawCommandLineArguments, UTF-16) to the file that VT2_ECHO_FILE names.
#include <windows.h>

#include <cstdio>
#include <string>

#include "storage/WindowsCalls.h"

int main() {
  const wchar_t* path = _wgetenv(L"VT2_ECHO_FILE");
  if (!path) return 2;
  const std::wstring arguments = vt2::RawCommandLineArguments();
  std::FILE* file = _wfopen(path, L"wb");
  if (!file) return 3;
  const std::size_t written = std::fwrite(arguments.data(), sizeof(wchar_t), arguments.size(), file);
  return std::fclose(file) == 0 && written == arguments.size() ? 0 : 4;
}

// The reading of a raw Windows command line, on every system (the Windows test program runs it
// too; tests/windows/test_windows_live.cpp runs the calls themselves under Wine).
#include <gtest/gtest.h>

#include <string>

#include "storage/WindowsCalls.h"

namespace vt2 {
namespace {

TEST(WindowsCommandLine, TheArgumentsFollowTheProgramsNameExactlyAsTyped) {
  struct Case {
    const wchar_t* commandLine;
    const wchar_t* arguments;
    const char* why;
  } cases[] = {
      {LR"("C:\Program Files\Vt2\vt2.exe" /extreme "a b")", LR"(/extreme "a b")",
       "a quoted name may hold blanks; the quotes of the arguments stay"},
      {LR"(vt2.exe   /p2  /p3)", LR"(/p2  /p3)", "an unquoted name ends at the first blank; blanks after it go"},
      {L"vt2.exe\t\t/demo", L"/demo", "tabs separate like blanks"},
      {LR"("vt2.exe"/demo)", L"/demo", "no blank is needed after a quoted name"},
      {LR"("C:\Vt2\vt2.exe")", L"", "no arguments"},
      {LR"("C:\Vt2 unclosed /demo)", L"", "an unclosed quote takes the rest as the name"},
      {L"vt2.exe /c1:\u00e4 \"\"", L"/c1:\u00e4 \"\"", "letters beyond ASCII and an empty quoted argument"},
      {L"", L"", "an empty command line"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::wstring(ArgumentsOfCommandLine(c.commandLine)), c.arguments) << c.why;
}

}  // namespace
}  // namespace vt2

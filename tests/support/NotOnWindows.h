#pragma once
// A test that cannot run on Windows is skipped there with its reason, which the test run prints;
// it is never left out of the Windows build in silence.
//   VT2_GTEST_SKIP_ON_WINDOWS("the stand-in wine is a shell script");   (GoogleTest)
//   VT2_QSKIP_ON_WINDOWS("...");                                          (QtTest)
#ifdef _WIN32
#define VT2_GTEST_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "not on Windows: " << (reason)
#define VT2_QSKIP_ON_WINDOWS(reason) QSKIP("not on Windows: " reason)
#else
#define VT2_GTEST_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#define VT2_QSKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif

#pragma once
// The program's title and version, as the window caption, the About window and the
// text lines file show them ("Vt2 Save Mixer v0.0.291").
#include <string_view>

namespace vt2 {

inline constexpr std::string_view kProgramTitle = "Vt2 Save Mixer";
inline constexpr int kVersionMajor = 0;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 291;
inline constexpr std::string_view kVersionText = "0.0.291";
inline constexpr std::string_view kTitleWithVersion = "Vt2 Save Mixer v0.0.291";
// The home page opened by "Visit Home..." and printed in the About text: the build setting
// VT2_HOME_PAGE (cmake -DVT2_HOME_PAGE=...), documented in the README. Empty by default: the
// program then has no home page, and neither the Help menu nor the About text names one.
#ifndef VT2_HOME_PAGE
#define VT2_HOME_PAGE ""
#endif
inline constexpr std::string_view kHomePageAddress = VT2_HOME_PAGE;

}  // namespace vt2

#pragma once
// The two systems the program serves: Windows itself, and the others, where the game runs under
// Wine. Every choice that differs between them is a function taking the platform as a value, so
// that both roads are tested on either system; only kHostPlatform says which one this build is.
namespace vt2 {

enum class Platform {
  Windows,
  Wine,  // a system other than Windows; the game and its registry live in a Wine prefix
};

#ifdef _WIN32
inline constexpr Platform kHostPlatform = Platform::Windows;
#else
inline constexpr Platform kHostPlatform = Platform::Wine;
#endif

}  // namespace vt2

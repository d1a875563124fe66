#pragma once
// Paths to and from UTF-8, the program's text everywhere. A narrow path on
// Windows is read and written in the ANSI code page, which has no 张 in most
// languages: these keep every character on both systems (on Linux the bytes
// pass unchanged).

#include <filesystem>
#include <string>
#include <string_view>

namespace tavro {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace tavro

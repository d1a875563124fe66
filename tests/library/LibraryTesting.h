#pragma once
// Helpers shared by the library tests: the default texts in code page 936, a
// readable dump of a tree, whole-file reading and writing, and a fixture with
// a temporary folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "library/LibraryTree.h"

namespace tavro {

namespace fs = std::filesystem;

// 资料库 and 欢迎使用 in code page 936.
inline const std::string kLibraryName = "\xD7\xCA\xC1\xCF\xBF\xE2";
inline const std::string kWelcome = "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3";
// 未命名 and 水 in code page 936.
inline const std::string kUnnamed = "\xCE\xB4\xC3\xFC\xC3\xFB";
inline const std::string kWater = "\xCB\xAE";
inline const std::string kGas = "\xC6\xF8\xCC\xE5";     // 气体
inline const std::string kOxygen = "\xD1\xF5\xC6\xF8";  // 氧气

// One line per entry: level, name, Data, Memo, Word, pictures.
inline std::string Dump(const LibraryTree& tree) {
  std::string out;
  tree.ForEach([&out](const LibraryEntry& e) {
    const MyData& r = e.Record();
    out += std::to_string(e.Level()) + "|" + e.Name() + "|" + r.Data + "|" + r.Memo + "|" + r.Word +
           "|" + std::to_string(e.ImageIndex()) + std::to_string(e.SelectedIndex()) + "\n";
  });
  return out;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Makes a new folder in the temporary folder, named `prefix` and a random
// number; empty when none could be made. On Windows the name holds
// characters outside the ANSI code page, as in C:\Users\张三, so that the
// tests see the paths kept wide on their way through.
inline fs::path MakeTempFolder(const std::string& prefix) {
  std::mt19937 rng(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
#ifdef _WIN32
    fs::path name = fs::path(u8"张三-");
    name += prefix + std::to_string(rng());
#else
    const fs::path name = prefix + std::to_string(rng());
#endif
    const fs::path candidate = fs::temp_directory_path() / name;
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) return candidate;
  }
  return {};
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTempFolder("tavro-library-");
    ASSERT_FALSE(dir.empty());
    file = dir / "Tavro.qdb";
  }
  void TearDown() override { fs::remove_all(dir); }
  // Names of the files in the folder, sorted, space separated.
  std::string Listing(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
  }
  fs::path dir;
  fs::path file;
};

}  // namespace tavro

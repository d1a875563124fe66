// Saves a library over and over until it is killed: the program that the
// library tests kill in the middle of a save where there is no fork.
//   tavro-save-forever <source> <target>
// reads the library <source> and saves it as <target> without end.
#ifdef _WIN32
#include <windows.h>
// The system's ReplaceFile macro would rename the library's.
#undef ReplaceFile
#endif

#include <cstdio>
#include <filesystem>
#include <vector>

#include "library/LibraryFile.h"

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> args;
#ifdef _WIN32
  // The wide command line: the test's folders have names outside the ANSI
  // code page.
  (void)argv;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  for (int i = 0; wide != nullptr && i < count; ++i) args.emplace_back(wide[i]);
  ::LocalFree(wide);
#else
  args.assign(argv, argv + argc);
#endif
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: tavro-save-forever <source> <target>\n");
    return 2;
  }
  tavro::LibraryTree tree;
  if (tavro::ReadLibraryFile(args[1], tree).error) return 1;
  tavro::LibraryFile saving(args[2]);
  for (;;) (void)saving.Save(tree);
}

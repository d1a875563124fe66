// The conversion's table against the system converter it was generated from
// (glibc's iconv, "CP936"), character by character both ways, with the rules
// the program has always put around iconv: refuse the whole text on the first
// character the code page lacks, and read each byte iconv rejects as U+FFFD.
// Both editions convert with the table, so this keeps them byte for byte alike
// with what the program wrote before. Built where iconv is (not on Windows).

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "text/Cp936.h"

namespace tavro {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the whole of `in`; on a sequence iconv rejects, gives nothing
  // when `replacement` is null, else appends it and goes on at the next byte.
  std::optional<std::string> Run(const std::string& in, const char* replacement) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    std::vector<char> buf(in.size() * 4 + 16);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (inLeft > 0) {
      char* outPtr = buf.data();
      size_t outLeft = buf.size();
      const size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buf.data(), buf.size() - outLeft);
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) continue;
      if (!replacement) return std::nullopt;
      out += replacement;
      ++inPtr;
      --inLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | cp >> 18);
    s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

std::string Hex(const std::string& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : s) {
    h += digits[c >> 4];
    h += digits[c & 15];
    h += ' ';
  }
  return h;
}

class Cp936Table : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!toCp936_.Ok() || !fromCp936_.Ok()) GTEST_SKIP() << "iconv has no CP936 here";
  }
  // What iconv makes of `utf8`: the tag characters U+E0000-U+E007F, which it
  // drops without a word, are refused like every character the code page lacks.
  std::optional<std::string> IconvToCp936(const std::string& utf8) {
    if (utf8.find("\xF3\xA0\x80") != std::string::npos ||
        utf8.find("\xF3\xA0\x81") != std::string::npos)
      return std::nullopt;
    return toCp936_.Run(utf8, nullptr);
  }
  std::string IconvToUtf8(const std::string& cp936) {
    return *fromCp936_.Run(cp936, "\xEF\xBF\xBD");
  }

  Iconv toCp936_{"CP936", "UTF-8"};
  Iconv fromCp936_{"UTF-8", "CP936"};
};

TEST_F(Cp936Table, EveryCodePointEncodesAsIconvDoes) {
  int mismatches = 0;
  for (char32_t cp = 0; cp <= 0x10FFFF && mismatches < 10; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string utf8 = Utf8(cp);
    const auto expected = IconvToCp936(utf8);
    const auto got = Utf8ToCp936(utf8);
    if (got != expected) {
      ++mismatches;
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(cp) << ": table "
                    << (got ? Hex(*got) : "refused") << ", iconv "
                    << (expected ? Hex(*expected) : "refused");
    }
  }
}

// Every byte and byte pair, so every lead byte meets every trail byte and
// every stray byte is seen at the end and before another.
TEST_F(Cp936Table, EveryBytePairDecodesAsIconvDoes) {
  int mismatches = 0;
  for (unsigned first = 0; first < 0x100 && mismatches < 10; ++first) {
    std::vector<std::string> inputs{std::string(1, static_cast<char>(first))};
    for (unsigned second = 0; second < 0x100; ++second)
      inputs.push_back({static_cast<char>(first), static_cast<char>(second)});
    for (const std::string& in : inputs) {
      const std::string got = Cp936ToUtf8(in);
      const std::string expected = IconvToUtf8(in);
      if (got != expected) {
        ++mismatches;
        ADD_FAILURE() << Hex(in) << ": table " << Hex(got) << ", iconv " << Hex(expected);
      }
    }
  }
}

// Malformed UTF-8 is refused as iconv refuses it: stray and overlong
// sequences, surrogates, cut sequences, code points past U+10FFFF.
TEST_F(Cp936Table, MalformedUtf8IsRefusedAsIconvRefusesIt) {
  std::vector<std::string> inputs;
  for (unsigned a = 0x80; a < 0x100; ++a) {
    inputs.push_back({static_cast<char>(a)});
    for (unsigned b = 0; b < 0x100; ++b)
      inputs.push_back({static_cast<char>(a), static_cast<char>(b)});
  }
  // Three-byte forms with every lead: continuation bytes and a few that are not.
  std::vector<unsigned> next{0x00, 0x41, 0x7F, 0xC0, 0xE0, 0xFF};
  for (unsigned c = 0x80; c < 0xC0; ++c) next.push_back(c);
  for (unsigned a = 0xE0; a < 0x100; ++a)
    for (unsigned b : next)
      for (unsigned c : next)
        inputs.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
  const unsigned some[] = {0x41, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0};
  for (unsigned a = 0xF0; a < 0x100; ++a)
    for (unsigned b : some)
      for (unsigned c : some)
        for (unsigned d : some)
          inputs.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                            static_cast<char>(d)});
  int mismatches = 0;
  for (const std::string& in : inputs) {
    const auto expected = IconvToCp936(in);
    const auto got = Utf8ToCp936(in);
    if (got != expected && ++mismatches <= 10)
      ADD_FAILURE() << Hex(in) << ": table " << (got ? Hex(*got) : "refused") << ", iconv "
                    << (expected ? Hex(*expected) : "refused");
  }
}

// Longer texts mixing characters, stray bytes and ASCII, from a fixed seed.
TEST_F(Cp936Table, MixedTextsConvertAsIconvConverts) {
  unsigned long state = 936;
  auto next = [&state] {
    state = state * 6364136223846793005UL + 1442695040888963407UL;
    return static_cast<unsigned>(state >> 33);
  };
  const char32_t pool[] = {U'点', U'燃', U'℃', U'€', U'·',         U'↑',
                           U'A',  U'=',  U'ő', U'😀', U'\U000E0001'};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes, utf8;
    for (unsigned n = next() % 12; n > 0; --n) {
      bytes += static_cast<char>(next() & 0xFF);
      utf8 += next() % 8 == 0 ? std::string(1, static_cast<char>(next() & 0xFF))
                              : Utf8(pool[next() % 11]);
    }
    ASSERT_EQ(Cp936ToUtf8(bytes), IconvToUtf8(bytes)) << Hex(bytes);
    ASSERT_EQ(Utf8ToCp936(utf8), IconvToCp936(utf8)) << Hex(utf8);
  }
}

}  // namespace
}  // namespace tavro

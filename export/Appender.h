#pragma once
// Output gathered in a small buffer of its own and handed to the end of a
// string a block at a time: the equation's text forms and JSON are written in
// many short pieces, each then a copy rather than a call into the string.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace tavro {

class Appender {
 public:
  explicit Appender(std::string& target) : target_(target) {}
  Appender(const Appender&) = delete;
  Appender& operator=(const Appender&) = delete;
  ~Appender() { Flush(); }

  // Inlined always: most pieces are of a size known where they are written.
  [[gnu::always_inline]] Appender& operator+=(std::string_view text) {
    if (text.size() > kRoom - used_) {
      Flush();
      if (text.size() > kRoom) {
        target_ += text;
        return *this;
      }
    }
    Copy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
    return *this;
  }
  [[gnu::always_inline]] Appender& operator+=(char c) {
    if (used_ == kRoom) Flush();
    buffer_[used_++] = c;
    return *this;
  }
  // Hands what is held to the target.
  void Flush() {
    target_.append(buffer_, used_);
    used_ = 0;
  }

 private:
  // memcpy, with the short copies that make most of the pieces done in a few
  // moves of fixed size (overlapping where the size is between two).
  // The sizes are tried from the smallest, the most common (a letter, a
  // digit, a three-byte character).
  [[gnu::always_inline]] static void Copy(char* to, const char* from, std::size_t size) {
    if (size < 4) {
      if (size == 0) return;
      to[0] = from[0];
      to[size / 2] = from[size / 2];
      to[size - 1] = from[size - 1];
    } else if (size < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else {
      std::memcpy(to, from, size);
    }
  }
  static constexpr std::size_t kRoom = 256;
  std::string& target_;
  std::size_t used_ = 0;
  char buffer_[kRoom];
};

}  // namespace tavro

// Text: an immutable sequence of code points, which may include NUL and lone surrogates.
//
// Str is the text type of the whole core, in structs and in std containers alike; it crosses to
// Python for free. Sizes and offsets count code points. For a tight scan take code_points() once.
#pragma once

#include <compare>
#include <limits>
#include <string>
#include <string_view>

#include "extension/cursor.h"
#include "extension/object.h"

namespace kelvra::py {

class Bytes : public Object {
 public:
  explicit Bytes(std::string_view content);
  Bytes(Unchecked, Object value) noexcept : Object(std::move(value)) {}
  static PyTypeObject* python_type() { return &PyBytes_Type; }

  std::size_t size() const { return PyBytes_GET_SIZE(ptr()); }
  bool empty() const { return size() == 0; }
  Str decode() const;  // strict UTF-8: UnicodeDecodeError
};

class Str : public Object {
 public:
  struct Parts;
  static constexpr std::size_t END = std::numeric_limits<Py_ssize_t>::max();

  Str() : Object("") {}
  Str(const char* literal) : Object(literal) {}
  Str(std::nullptr_t) = delete;
  explicit Str(std::string_view utf8);
  explicit Str(std::u32string_view code_points);
  explicit Str(char32_t code_point) : Str(std::u32string_view(&code_point, 1)) {}
  Str(Unchecked, Object value) noexcept : Object(std::move(value)) {}
  static PyTypeObject* python_type() { return &PyUnicode_Type; }

  std::size_t size() const { return PyUnicode_GET_LENGTH(ptr()); }
  bool empty() const { return size() == 0; }
  bool is_blank() const;  // empty once stripped
  bool is_ascii() const { return PyUnicode_IS_ASCII(ptr()); }
  bool is_digit() const;    // `str.isdigit`
  bool is_decimal() const;  // `str.isdecimal`: not empty, and each code point a decimal digit

  char32_t operator[](std::size_t index) const {  // IndexError beyond the end
    if (index >= size()) throw_out_of_range();
    return PyUnicode_READ_CHAR(ptr(), index);
  }
  Cursor<Str, char32_t> begin() const { return Cursor<Str, char32_t>(*this); }
  std::default_sentinel_t end() const { return {}; }
  std::u32string code_points() const;
  Bytes encode() const;  // strict UTF-8

  bool contains(const Str& part) const { return find(part).has_value(); }
  bool starts_with(const Str& prefix, std::size_t at = 0) const;
  bool ends_with(const Str& suffix) const;
  std::optional<std::size_t> find(const Str& part, std::size_t from = 0) const;
  std::optional<std::size_t> rfind(const Str& part) const;
  std::size_t count(const Str& part) const;

  Str slice(std::size_t from, std::size_t to = END) const;  // clamped to the text
  Str head(std::size_t length) const { return slice(0, length); }
  Str strip() const;
  Str lstrip() const;
  Str rstrip() const;
  Str strip(const Str& characters) const;
  Str lstrip(const Str& characters) const;
  Str rstrip(const Str& characters) const;
  Str remove_prefix(const Str& prefix) const;
  Str remove_suffix(const Str& suffix) const;
  Str replace(const Str& old_part, const Str& new_part) const;
  Str lower() const;
  Str lower_ascii() const;  // A to Z only: no other letter folds into one of them
  Str upper() const;
  Str casefold() const;
  Str nfkc() const;
  Str or_text(const Str& fallback) const { return empty() ? fallback : *this; }

  std::vector<Str> split() const;  // at runs of white space
  std::vector<Str> split(const Str& separator, std::size_t most_splits = END) const;
  std::vector<Str> split_lines() const;
  std::optional<Parts> split_once(const Str& separator) const;  // at the first occurrence
  Str join(const Object& texts) const;                          // a vector or any iterable

  Str& operator+=(const Str& more) { return *this = concatenate(more); }
  friend Str operator+(const Str& a, const Str& b) { return a.concatenate(b); }
  friend bool operator==(const Str& a, const Str& b) { return a.equals(b); }
  friend std::strong_ordering operator<=>(const Str& a, const Str& b) {
    return PyUnicode_Compare(a.ptr(), b.ptr()) <=> 0;
  }

 private:
  Str concatenate(const Str& more) const;
  bool equals(const Str& other) const;
  [[noreturn]] static void throw_out_of_range();
};

struct Str::Parts {
  Str before;
  Str after;
};

// `pattern.format(...)`, with Python's field syntax. The pattern is ours, never a caller's text.
template <class... Args>
Str format(const char* pattern, const Args&... args) {
  return Str(pattern).call("format", args...).template as<Str>();
}

}  // namespace kelvra::py

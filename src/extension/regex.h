// Regular expressions, run by the interpreter's `re`. Offsets count code points.
//
//   constexpr py::Regex ASIN{R"(\bB[0-9A-Z]{9}\b)", py::Regex::IGNORE_CASE};
//   if (const auto match = ASIN.search(question)) use(match->text());
#pragma once

#include "extension/str.h"
#include "extension/symbol.h"

namespace kelvra::py {

// Groups are named by number or by name.
class Match {
 public:
  explicit Match(Object match) : match_(std::move(match)) {}

  Str text(const Object& group = 0) const { return this->group(group).value_or(Str()); }
  std::optional<Str> group(const Object& group) const;  // empty when it took no part
  std::size_t start(const Object& group = 0) const;     // of a group that took part
  std::size_t end(const Object& group = 0) const;

 private:
  Object match_;
};

// An `re.Pattern`, for expressions put together at run time.
class Pattern : public Object {
 public:
  explicit Pattern(const Str& expression, int flags = 0);
  Pattern(Unchecked, Object compiled) noexcept : Object(std::move(compiled)) {}
  static Str escape(const Str& literal);

  std::optional<Match> search(const Str& text, std::size_t from = 0) const;
  std::optional<Match> match(const Str& text, std::size_t at = 0) const;
  std::optional<Match> full_match(const Str& text) const;
  std::vector<Match> find_all(const Str& text) const;
  std::vector<Str> split(const Str& text) const;
  // The replacement is a template, in which backslashes are special, or a function of the match.
  Str replace(const Str& text, const Object& replacement) const;
};

// A constant expression, compiled at its first use.
class Regex {
 public:
  static constexpr int IGNORE_CASE = 2, ASCII = 256;

  explicit constexpr Regex(const char* expression, int flags = 0)
      : expression_(expression), flags_(flags) {}
  Regex(const Regex&) = delete;

  Pattern compiled() const;
  friend Object to_python(const Regex& regex) { return regex.compiled(); }

  auto search(const Str& text, std::size_t from = 0) const { return compiled().search(text, from); }
  auto match(const Str& text, std::size_t at = 0) const { return compiled().match(text, at); }
  auto full_match(const Str& text) const { return compiled().full_match(text); }
  auto find_all(const Str& text) const { return compiled().find_all(text); }
  auto split(const Str& text) const { return compiled().split(text); }
  Str replace(const Str& text, const Object& replacement) const {
    return compiled().replace(text, replacement);
  }

 private:
  const char* expression_;
  int flags_;
  Permanent compiled_;
};

}  // namespace kelvra::py

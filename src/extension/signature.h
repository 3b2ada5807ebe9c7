// The parameter list of a function as Python sees it, and the matching of a call against it.
#pragma once

#include "extension/gc.h"
#include "extension/object.h"

namespace kelvra::py {

// In a parameter list: everything after this must be passed by name.
inline constexpr struct KeywordOnly {
} keyword_only;

namespace detail {

using Annotation = Object (*)();

class Signature {
 public:
  // Each entry is a "name", `py::arg("name") = default` or `py::keyword_only`.
  template <class... Entries>
  explicit Signature(const Entries&... entries) {
    (add(entries), ...);
  }

  template <class... Entries>
  static constexpr std::size_t COUNT = (0 + ... + !std::same_as<Entries, KeywordOnly>);

  // `types` has one annotation for each parameter, then the result's, and is never destroyed.
  void annotate(std::span<const Annotation> types) { types_ = types; }

  // One value for each parameter, in their order, from the arguments of a vectorcall.
  std::vector<Object> match(const Object& function_name, std::span<PyObject* const> positional,
                            PyObject* keywords) const;
  const char* name(std::size_t index) const { return slots_[index].name; }

  Dict annotations() const;
  Object to_inspect() const;
  void traverse(Visitor& visit) const;

 private:
  struct Slot {
    const char* name;
    std::optional<Object> fallback;
  };

  void add(const char* name);
  void add(const Argument& defaulted);
  void add(KeywordOnly) { first_keyword_only_ = slots_.size(); }
  std::size_t positional_count() const { return first_keyword_only_.value_or(slots_.size()); }
  [[noreturn]] void throw_wrong_count(const Object& function_name, std::size_t given) const;

  std::vector<Slot> slots_;
  std::optional<std::size_t> first_keyword_only_;
  std::span<const Annotation> types_;
};

}  // namespace detail
}  // namespace kelvra::py

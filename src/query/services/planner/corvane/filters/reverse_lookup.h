// Which authorised values of a component a question mentions without a label: those it holds whole,
// else those whose stem (the part before the first "-") it holds, unless that stem is a generic
// business word of the intent rules.
#pragma once

#include "components.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct ReverseMatch {
  std::vector<py::Str> values;
  py::Str kind;  // "exact", "base" or ""
};

// An occurrence strictly inside a longer mention of the same component, or inside one of the
// `shielded` texts (labelled values, currency words), does not count.
ReverseMatch reverse_lookup(const py::Str& query, const py::List& values, TextFunction normalize,
                            const std::vector<py::Str>& shielded);

// The stem of a value: the part before its first "-".
py::Str stem_of(const py::Str& value);
// What several values begin with, without trailing separators; the first value when nothing.
py::Str shared_prefix(const std::vector<py::Str>& values);

}  // namespace kelvra::corvane

// Reading the plain records that a plan, a template and their rows are made of.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// The text at `key` of `map`, where `map` is a record and the value is text; empty otherwise.
inline py::Str text_of(const py::Object& map, const char* key) {
  const auto record = map.try_as<py::Dict>();
  const auto found = record ? record->find(key) : std::nullopt;
  return found && found->is<py::Str>() ? found->as<py::Str>() : py::Str();
}

}  // namespace kelvra::entry

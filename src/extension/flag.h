// A parameter that takes only True or False, where a bool parameter takes any value by its truth:
//
//   std::optional<py::Flag> offers_requested    True, False or None; 1 or "yes" is a TypeError
#pragma once

#include "extension/parameter.h"

namespace kelvra::py {

struct Flag {
  bool value;
};

template <>
struct Parameter<Flag> {
  static Flag read(const Object& value, const char* name) {
    if (!value.is_bool()) detail::throw_wrong_type(name, "bool", value);
    return {value.is_true()};
  }
  static Object annotation() { return Parameter<bool>::annotation(); }
};

}  // namespace kelvra::py

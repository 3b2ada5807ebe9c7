#include "run_parameters.h"

namespace kelvra::py {
namespace {

constexpr Import Any{"typing", "Any"};
constexpr Import union_of{"operator", "or_"};

}  // namespace

google_trends::ScenarioParams Parameter<google_trends::ScenarioParams>::read(const Object& value,
                                                                             const char* name) {
  if (!value.is_none() && !value.is<Dict>() && !value.is<Str>()) {
    detail::throw_wrong_type(name, "dict, str or None", value);
  }
  return {value};
}

Object Parameter<google_trends::ScenarioParams>::annotation() {
  const Object mapping = class_of<Dict>().call("__class_getitem__", Tuple{class_of<Str>(), Any});
  return detail::optional_annotation(union_of(mapping, class_of<Str>()));
}

}  // namespace kelvra::py

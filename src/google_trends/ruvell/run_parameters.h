// The scenario parameters of a run, as the MCP SDK must see them: `dict[str, Any] | str | None`.
#pragma once

#include "extension/py.h"

namespace kelvra::google_trends {

struct ScenarioParams {
  py::Object value;  // a dict, a JSON text or None
};

}  // namespace kelvra::google_trends

template <>
struct kelvra::py::Parameter<kelvra::google_trends::ScenarioParams> {
  static kelvra::google_trends::ScenarioParams read(const Object& value, const char* name);
  static Object annotation();
};

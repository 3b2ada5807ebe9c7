// Reading the result of a remote tool. Only its first content item counts.
#pragma once

#include "extension/py.h"

namespace kelvra::remote_mcp {

inline constexpr py::Global RemoteMcpToolError{"RemoteMcpToolError"};

void init_tool_error(const py::Object& self, const py::Str& message, const py::Object& result,
                     const std::optional<py::Str>& raw_text);

// The JSON object of the result's text; an array becomes {"success": true, "data": array}. Raises
// RemoteMcpToolError for a result flagged as an error, and ValueError for an unusable text.
py::Dict read_answer(const py::Object& result, const std::optional<py::Int>& max_bytes);

}  // namespace kelvra::remote_mcp

// How a remote MCP server is reached, and how much time and text it is allowed.
#pragma once

#include "extension/py.h"

namespace kelvra::remote_mcp {

struct Settings {
  py::Str url;
  std::optional<py::Dict> headers;  // only for an HTTP client that a call makes itself
  bool follow_redirects;
  py::Object http_client;  // lent by the caller and never closed here, or None
  std::optional<py::Int> max_response_bytes;
  double initialize_timeout_seconds;
  double cleanup_timeout_seconds;

  void traverse(py::Visitor& visit) const { visit(headers, http_client); }
};

}  // namespace kelvra::remote_mcp

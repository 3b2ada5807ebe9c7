// One call of a remote tool, from opening the connection to closing it.
#pragma once

#include "exchange_watch.h"
#include "extension/py.h"
#include "settings.h"

namespace kelvra::remote_mcp {

inline constexpr py::Global create_mcp_http_client{"create_mcp_http_client"};
inline constexpr py::Global streamable_http_client{"streamable_http_client"};
inline constexpr py::Global ClientSession{"ClientSession"};
inline constexpr py::Global RemoteMcpSessionTimeoutError{"RemoteMcpSessionTimeoutError"};

// Whatever ends the conversation, cancellation included, is held back while the session, the
// transport and our own HTTP client close under a short shielded deadline: the one configured, or
// a fixed fraction of a second for a caller who cancelled, so that a call never outlasts the
// caller's own time-out by more. They are told of no error, so the SDK's task groups do not wrap
// it; an error in closing them replaces it. An answer that cannot come any more
// (exchange_watch.h) ends the conversation at once.
class ToolCall {
 public:
  ToolCall(const Settings& settings, py::Str tool_name, py::Dict arguments);

  // Returns the SDK's tool result.
  py::Task<py::Object> run();

 private:
  py::Task<void> open_http_client();
  py::Task<void> open_transport(py::Object http_client);
  py::Task<void> open_session(py::Object streams);
  py::Task<void> converse(py::Object session);
  py::Task<void> operate(py::Object session);
  py::Task<py::Object> initialize_and_call(py::Object session);

  const Settings& settings_;
  const py::Str tool_name_;
  const py::Dict arguments_;
  const py::Object cleanup_scope_;
  const py::Object watch_object_;
  ExchangeWatch& watch_;
  py::Outcome<py::Object> outcome_{py::Object()};
};

}  // namespace kelvra::remote_mcp

#include "tool_call.h"

namespace kelvra::remote_mcp {
namespace {

constexpr py::Import CancelScope{"anyio", "CancelScope"};
constexpr py::Import current_time{"anyio", "current_time"};
constexpr py::Import fail_after{"anyio", "fail_after"};

}  // namespace

ToolCall::ToolCall(const Settings& settings, py::Str tool_name, py::Dict arguments)
    : settings_(settings),
      tool_name_(std::move(tool_name)),
      arguments_(std::move(arguments)),
      cleanup_scope_(CancelScope()) {}

py::Task<py::Object> ToolCall::run() {
  const auto connect = [this] { return open_http_client(); };
  co_await py::with(cleanup_scope_, connect);

  const py::Object& result = outcome_.value();
  if (result.is_none())
    throw py::Error(py::RuntimeError, "remote MCP call completed without a result");
  co_return result;
}

py::Task<void> ToolCall::open_http_client() {
  if (!settings_.http_client.is_none()) return open_transport(settings_.http_client);
  return py::async_with(create_mcp_http_client(py::arg("headers") = settings_.headers),
                        [this](const py::Object& client) { return open_transport(client); });
}

py::Task<void> ToolCall::open_transport(py::Object http_client) {
  http_client.set_attr("follow_redirects", settings_.follow_redirects);
  return py::async_with(streamable_http_client(settings_.url, py::arg("http_client") = http_client),
                        [this](const py::Object& streams) { return open_session(streams); });
}

py::Task<void> ToolCall::open_session(py::Object streams) {
  return py::async_with(ClientSession(streams.item(0), streams.item(1)),
                        [this](const py::Object& session) { return converse(session); });
}

py::Task<void> ToolCall::converse(py::Object session) {
  outcome_ = co_await py::caught(initialize_and_call(session), py::BaseException);
  cleanup_scope_.set_attr("shield", true);
  cleanup_scope_.set_attr("deadline",
                          current_time().to_double() + settings_.cleanup_timeout_seconds);
}

py::Task<py::Object> ToolCall::initialize_and_call(py::Object session) {
  const auto initialize = [&]() -> py::Task<void> { co_await session.call("initialize"); };
  try {
    co_await py::with(fail_after(settings_.initialize_timeout_seconds), initialize);
  } catch (const py::Error& error) {
    if (!error.is(py::TimeoutError)) throw;
    throw py::Error(RemoteMcpSessionTimeoutError, "remote MCP session initialization timed out")
        .caused_by(error);
  }
  co_return co_await session.call("call_tool", tool_name_, arguments_);
}

}  // namespace kelvra::remote_mcp

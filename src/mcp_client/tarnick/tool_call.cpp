/*
 * Runs one tool call as a nest of async contexts, each opened inside the one before: cleanup
 * scope, HTTP client, transport, session, and in the middle the conversation itself. The
 * conversation keeps its result or error in `outcome_` instead of letting it pass outwards, so the
 * contexts close as after a success, and `run` reads the outcome once all are closed. The watch
 * takes part at every level: it marks the task, hooks the client, stands in as the session's read
 * stream and can cancel the operation.
 */
#include "tool_call.h"

#include <algorithm>

namespace kelvra::remote_mcp {
namespace {

constexpr py::Import CancelScope{"anyio", "CancelScope"};
constexpr py::Import current_time{"anyio", "current_time"};
constexpr py::Import fail_after{"anyio", "fail_after"};

// How long closing may hold up a caller who has cancelled the call, by a time-out of their own
// most often: long enough to say goodbye to a server that answers, and no longer.
constexpr double CANCELLED_CLEANUP_SECONDS = 0.1;

}  // namespace

// `watch_` refers into the object that `watch_object_` holds, so that member must be declared
// first and kept as long as the reference. The settings are held by reference too and must outlive
// the call.
ToolCall::ToolCall(const Settings& settings, py::Str tool_name, py::Dict arguments)
    : settings_(settings),
      tool_name_(std::move(tool_name)),
      arguments_(std::move(arguments)),
      cleanup_scope_(CancelScope()),
      watch_object_(ExchangeWatch::open()),
      watch_(*py::Instance::of<ExchangeWatch>(watch_object_)) {}

py::Task<py::Object> ToolCall::run() {
  // Before the transport starts its tasks, which inherit the mark.
  const py::Object token = watch_.mark_current_task();
  const auto connect = [this] { return open_http_client(); };
  const auto unmark = [this, token] { watch_.unmark_current_task(token); };
  // The cleanup scope is the outermost context, so the shield and deadline that `converse` sets on
  // it cover the closing of the session, the transport and our own client alike.
  auto conversation = py::with(cleanup_scope_, connect);
  co_await py::finally(std::move(conversation), unmark);

  // An error kept by `converse` comes out here, after everything has closed. None means that
  // neither a result nor an error was stored.
  const py::Object& result = outcome_.value();
  if (result.is_none())
    throw py::Error(py::RuntimeError, "remote MCP call completed without a result");
  co_return result;
}

py::Task<void> ToolCall::open_http_client() {
  // A lent client is used without entering it as a context, so it stays open for its owner; one
  // made here is closed when the transport is done.
  if (!settings_.http_client.is_none()) return open_transport(settings_.http_client);
  return py::async_with(create_mcp_http_client(py::arg("headers") = settings_.headers),
                        [this](const py::Object& client) { return open_transport(client); });
}

py::Task<void> ToolCall::open_transport(py::Object http_client) {
  http_client.set_attr("follow_redirects", settings_.follow_redirects);
  // The hook goes in before the transport opens, so that the first request is seen, and comes out
  // after the transport has closed, whether or not it failed.
  watch_.watch_requests_of(http_client);
  auto transport =
      py::async_with(streamable_http_client(settings_.url, py::arg("http_client") = http_client),
                     [this](const py::Object& streams) { return open_session(streams); });
  return py::finally(std::move(transport),
                     [this, http_client] { watch_.stop_watching(http_client); });
}

py::Task<void> ToolCall::open_session(py::Object streams) {
  // The first stream is the one to read, the second the one to write. The session is given the
  // watch in place of the first, so each message passes the watch before the session gets it.
  watch_.read_from(streams.item(0));
  return py::async_with(ClientSession(watch_object_, streams.item(1)),
                        [this](const py::Object& session) { return converse(session); });
}

py::Task<void> ToolCall::converse(py::Object session) {
  const auto operation = [this, session] { return operate(session); };
  watch_.start_operation();
  auto watched = py::with(watch_.scope(), operation);
  // Catching BaseException takes in cancellation as well, which is no Exception; that difference
  // is what `cancelled` tests below.
  const auto ended = co_await py::caught(std::move(watched), py::BaseException);
  // The scope absorbs its own cancellation; the caller's still wins over a broken answer.
  const auto broken = watch_.end_operation();
  const bool cancelled = !ended.ok() && !ended.error().is(py::Exception);
  // A cancelled caller gets the cancellation even if the watch also found a broken answer.
  // Otherwise the watch's error replaces whatever `operate` stored or raised.
  if (broken && !cancelled) {
    outcome_ = py::Outcome<py::Object>(*broken);
  } else if (!ended.ok()) {
    outcome_ = py::Outcome<py::Object>(ended.error());
  }
  // With 1.0 configured, a cancelled call has 0.1 seconds to close and any other call 1.0; a
  // configured 0.05 stays 0.05 in both cases.
  const double cleanup_seconds =
      cancelled ? std::min(settings_.cleanup_timeout_seconds, CANCELLED_CLEANUP_SECONDS)
                : settings_.cleanup_timeout_seconds;
  // The shield goes up only now: set earlier, it would keep the caller's cancellation from
  // reaching the conversation. The deadline is a point on anyio's clock, not a duration, hence the
  // current time in the sum.
  cleanup_scope_.set_attr("shield", true);
  cleanup_scope_.set_attr("deadline", current_time().to_double() + cleanup_seconds);
}

py::Task<void> ToolCall::operate(py::Object session) {
  const py::Object result = co_await initialize_and_call(session);
  outcome_ = py::Outcome<py::Object>(result);
}

py::Task<py::Object> ToolCall::initialize_and_call(py::Object session) {
  const auto initialize = [&]() -> py::Task<void> { co_await session.call("initialize"); };
  try {
    // The time limit covers the handshake alone; the tool call after it has none here. Only a
    // TimeoutError is turned into the session's own error, with the original as its cause, and
    // other errors pass unchanged.
    co_await py::with(fail_after(settings_.initialize_timeout_seconds), initialize);
  } catch (const py::Error& error) {
    if (!error.is(py::TimeoutError)) throw;
    throw py::Error(RemoteMcpSessionTimeoutError, "remote MCP session initialization timed out")
        .caused_by(error);
  }
  co_return co_await session.call("call_tool", tool_name_, arguments_);
}

}  // namespace kelvra::remote_mcp

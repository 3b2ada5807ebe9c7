#include "exchange_watch.h"

namespace kelvra::remote_mcp {
namespace {

constexpr py::Import CancelScope{"anyio", "CancelScope"};
constexpr py::Import ContextVar{"contextvars", "ContextVar"};
constexpr py::Import current_task{"asyncio", "current_task"};
constexpr py::Import partial{"functools", "partial"};
constexpr py::Import McpError{"mcp.shared.exceptions", "McpError"};
constexpr py::Import ErrorData{"mcp.types", "ErrorData"};
constexpr py::Import CONNECTION_CLOSED{"mcp.types", "CONNECTION_CLOSED"};
constexpr py::Import JSONRPCResponse{"mcp.types", "JSONRPCResponse"};
constexpr py::Import JSONRPCError{"mcp.types", "JSONRPCError"};

constexpr const char* UNANSWERED = "remote MCP server closed the stream without answering";

// As the session matches them: a text id that reads as an integer is that integer.
py::Object normalized_id(const py::Object& id) {
  if (!id.is<py::Str>()) return id;
  const auto number = py::caught([&] { return py::Object(py::Int::of(id)); }, py::ValueError);
  return number.value_or(id);
}

// The id of the JSON-RPC request that a POST carries; none for a notification or an answer.
std::optional<py::Object> posted_request_id(const py::Object& request) {
  if (!(request.attr("method") == py::Object("POST"))) return py::None;
  const auto body = py::caught([&] { return json::parse(request.attr("content")); });
  if (!body.ok()) return py::None;
  const py::Dict message = body.value().dict_or_empty();
  if (!message.contains("method") || !message.contains("id")) return py::None;
  return normalized_id(message.get("id"));
}

// The id that a message read from the transport answers; none for anything else.
std::optional<py::Object> answered_id(const py::Object& item) {
  const py::Object root = item.attr("message").attr("root");
  if (!root.is_instance(py::Tuple{JSONRPCResponse.get(), JSONRPCError.get()})) return py::None;
  return normalized_id(root.attr("id"));
}

py::Object current_asyncio_task() {
  const auto task = py::caught([] { return current_task(); }, py::RuntimeError);
  return task.value_or(py::None);  // none outside an asyncio loop: such a call is not watched
}

}  // namespace

ExchangeWatch::ExchangeWatch()
    : scope_(CancelScope()), marker_(ContextVar("kelvra_remote_mcp_call")) {}

py::Object ExchangeWatch::open() { return ExchangeWatchClass(); }

std::optional<py::Error> ExchangeWatch::end_operation() {
  operating_ = false;
  const py::Object error = std::exchange(error_, py::None);
  if (error.is_none()) return py::None;
  return py::Error(error);
}

py::Object ExchangeWatch::mark_current_task() const { return marker_.call("set", true); }

void ExchangeWatch::unmark_current_task(const py::Object& token) const {
  marker_.call("reset", token);
}

void ExchangeWatch::watch_requests_of(const py::Object& http_client) const {
  const py::Object hooks = http_client.attr("event_hooks");
  py::List requests = py::List::of(hooks.item("request"));
  requests.append(self().attr("_request_sent"));
  http_client.set_attr("event_hooks",
                       py::Dict{{"request", requests}, {"response", hooks.item("response")}});
}

void ExchangeWatch::stop_watching(const py::Object& http_client) const {
  const py::Object hooks = http_client.attr("event_hooks");
  const py::Object ours = self().attr("_request_sent");
  py::List requests;
  for (const py::Object& hook : py::each(hooks.item("request"))) {
    if (!(hook == ours)) requests.append(hook);
  }
  http_client.set_attr("event_hooks",
                       py::Dict{{"request", requests}, {"response", hooks.item("response")}});
}

py::Task<py::Object> ExchangeWatch::enter() {
  co_await stream_.call("__aenter__");
  co_return self();
}

py::Task<py::Object> ExchangeWatch::exit(py::Object type, py::Object error, py::Object traceback) {
  co_return co_await stream_.call("__aexit__", type, error, traceback);
}

py::Task<py::Object> ExchangeWatch::next() {
  const py::Object item = co_await stream_.call("__anext__");
  if (item.is_instance(py::Exception)) {
    // What is awaited may have been in it; a valid answer may still follow on the same stream.
    if (awaited_.size() > 0 && unreadable_.is_none()) unreadable_ = item;
  } else if (const auto id = answered_id(item)) {
    awaited_.call("discard", *id);
    unreadable_ = py::None;
  }
  co_return item;
}

py::Task<void> ExchangeWatch::request_sent(py::Object request) {
  // A lent client serves other calls too; only the tasks of this one carry its mark.
  if (!marker_.call("get", false).truthy()) co_return;
  const auto id = posted_request_id(request);
  if (!id) co_return;
  const py::Object task = current_asyncio_task();
  if (task.is_none()) co_return;
  awaited_.add(*id);
  task.call("add_done_callback", partial(self().attr("_exchange_ended"), *id));
}

void ExchangeWatch::exchange_ended(const py::Object& id, const py::Object& task) {
  // A failed exchange fails the transport, which reports it; a cancelled one is our closing.
  if (task.call("cancelled").truthy() || !task.call("exception").is_none()) return;
  if (!awaited_.contains(id)) return;
  if (!unreadable_.is_none()) return fail(unreadable_);
  fail(McpError(ErrorData(py::arg("code") = CONNECTION_CLOSED, py::arg("message") = UNANSWERED)));
}

void ExchangeWatch::fail(const py::Object& error) {
  if (!operating_ || !error_.is_none()) return;
  error_ = error;
  scope_.call("cancel");
}

}  // namespace kelvra::remote_mcp

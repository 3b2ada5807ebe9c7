/*
 * Checks a client's settings once, when it is built, and then runs each tool call in a ToolCall of
 * its own. create() tidies the Python arguments, the constructor validates them, and call_tool()
 * hands the finished result to read_answer.
 */
#include "client.h"

#include "answer.h"
#include "tool_call.h"

namespace kelvra::remote_mcp {

std::unique_ptr<Client> Client::create(const py::Str& url, const std::optional<py::Dict>& headers,
                                       bool follow_redirects, const py::Object& http_client,
                                       const std::optional<py::StrictInt>& max_response_bytes,
                                       double initialize_timeout_seconds,
                                       double cleanup_timeout_seconds) {
  return std::make_unique<Client>(Settings{
      .url = url.strip(),
      .headers = headers && !headers->empty() ? std::optional(headers->copy()) : py::None,
      .follow_redirects = follow_redirects,
      .http_client = http_client,
      .max_response_bytes = max_response_bytes,
      .initialize_timeout_seconds = initialize_timeout_seconds,
      .cleanup_timeout_seconds = cleanup_timeout_seconds,
  });
}

Client::Client(Settings settings) : settings_(std::move(settings)) {
  // create() has already stripped the url, so one made of spaces is refused here too.
  if (settings_.url.empty()) throw py::Error(py::ValueError, "remote MCP url is required");
  // No limit is expressed by None; 0 is refused.
  if (settings_.max_response_bytes && *settings_.max_response_bytes <= 0) {
    throw py::Error(py::ValueError, "max_response_bytes must be greater than zero");
  }
  // Written so that NaN fails too.
  const bool positive =
      settings_.initialize_timeout_seconds > 0 && settings_.cleanup_timeout_seconds > 0;
  if (!positive) {
    throw py::Error(py::ValueError, "MCP session timeout values must be greater than zero");
  }
}

py::Task<py::Dict> Client::call_tool(py::Str tool_name, py::Dict arguments) const {
  // Lives in the coroutine's frame, so it survives the suspension below.
  ToolCall call(settings_, std::move(tool_name), std::move(arguments));
  const py::Object result = co_await call.run();
  co_return read_answer(result, settings_.max_response_bytes);
}

}  // namespace kelvra::remote_mcp

// The remote MCP client: calls one tool of a server over streamable HTTP and decodes its JSON
// answer.
#include "extension/module.h"

#include "answer.h"
#include "client.h"
#include "exchange_watch.h"
#include "tool_call.h"

using namespace kelvra;
using namespace kelvra::remote_mcp;

// Exposes the client to Python: two exceptions, the client type with its settings as properties,
// and the watch that the SDK's session and the HTTP hooks talk to. The names imported from the SDK
// are the ones that ToolCall calls through the globals of tool_call.h, so a name changed here must
// be changed there too. Everything after `url` is keyword-only, and the defaults allow 5 seconds
// to initialize and 1 second to close, which a cancelled call cuts to at most 0.1. The watch has
// to be a Python type because Python code drives it: the session enters it and iterates over it as
// its read stream, while the underscored methods serve the request hook and the task callback.
KELVRA_MODULE(tarnick, m) {
  m.doc("A minimal client for the tools of a remote MCP server.");
  m.import_from("mcp.client.session", ClientSession);
  m.import_from("mcp.client.streamable_http", create_mcp_http_client, streamable_http_client);

  m.exception(RemoteMcpToolError, "远端 MCP 工具返回 `isError=true` 时抛出的薄异常。")
      .def<&init_tool_error>("__init__", nullptr, "message", py::keyword_only, "result",
                             py::arg("raw_text") = py::None);
  m.exception(RemoteMcpSessionTimeoutError, "远端 MCP 会话未能在初始化期限内就绪。");

  m.type("RemoteMcpClient", "封装最小化的远端 MCP HTTP 调用。")
      .init<&Client::create>("url", py::keyword_only, py::arg("headers") = py::None,
                             py::arg("follow_redirects") = true, py::arg("http_client") = py::None,
                             py::arg("max_response_bytes") = py::None,
                             py::arg("initialize_timeout_seconds") = 5.0,
                             py::arg("cleanup_timeout_seconds") = 1.0)
      .property<&Client::setting<&Settings::url>>("url")
      .property<&Client::setting<&Settings::headers>>("headers")
      .property<&Client::setting<&Settings::follow_redirects>>("follow_redirects")
      .property<&Client::setting<&Settings::http_client>>("http_client")
      .property<&Client::setting<&Settings::max_response_bytes>>("max_response_bytes")
      .property<&Client::setting<&Settings::initialize_timeout_seconds>>(
          "initialize_timeout_seconds")
      .property<&Client::setting<&Settings::cleanup_timeout_seconds>>("cleanup_timeout_seconds")
      .def<&Client::call_tool>("call_tool", "Calls one remote tool and returns its decoded answer.",
                               "tool_name", "arguments");

  m.type(ExchangeWatchClass.name(), "What one tool call sees of its HTTP exchanges.")
      .init<&ExchangeWatch::create>()
      .def<&ExchangeWatch::enter>("__aenter__", nullptr)
      .def<&ExchangeWatch::exit>("__aexit__", nullptr, "exc_type", "exc", "traceback")
      .def<&ExchangeWatch::iter>("__aiter__", nullptr)
      .def<&ExchangeWatch::next>("__anext__", nullptr)
      .def<&ExchangeWatch::request_sent>("_request_sent", nullptr, "request")
      .def<&ExchangeWatch::exchange_ended>("_exchange_ended", nullptr, "id", "task");
}

/*
 * Turns a remote tool's result into a dictionary or an exception. read_answer picks the path by
 * the result's error flag. The success path raises ValueError for a text it cannot use, while the
 * error path treats such a text as absent, so a flagged result still ends as RemoteMcpToolError.
 */
#include "answer.h"

namespace kelvra::remote_mcp {
namespace {

using SizeLimit = std::optional<py::Int>;

py::List content_of(const py::Object& result) {
  return result.attr("content", py::None).list_or_empty();
}

// Empty when the first item is not text.
py::Str first_text(const py::List& content) {
  return content[0].attr("text", py::None).try_as<py::Str>().value_or("");
}

// Counts encoded bytes, not characters, and a text exactly at the limit passes. Without a limit
// nothing exceeds.
bool exceeds(const py::Str& text, const SizeLimit& max_bytes) {
  return max_bytes && *max_bytes < text.encode().size();
}

py::Str extract_first_text(const py::Object& result, const SizeLimit& max_bytes) {
  const py::List content = content_of(result);
  if (content.empty())
    throw py::Error(py::ValueError, "remote MCP result must contain text content");

  const py::Str text = first_text(content);
  if (text.is_blank()) {
    throw py::Error(py::ValueError, "remote MCP result first content must be non-empty text");
  }
  if (exceeds(text, max_bytes)) {
    throw py::Error(py::ValueError, "remote MCP result text exceeds configured size limit");
  }
  // Returned with its surrounding whitespace, which also counted towards the size.
  return text;
}

py::Dict parse_first_text_json(const py::Object& result, const SizeLimit& max_bytes) {
  constexpr const char* NOT_AN_OBJECT = "remote MCP result text must decode to JSON object";

  const py::Str text = extract_first_text(result, max_bytes);
  const auto decoded = py::caught([&] { return json::parse(text); }, json::DecodeError);
  if (!decoded.ok()) throw py::Error(py::ValueError, NOT_AN_OBJECT).caused_by(decoded.error());

  const py::Object& payload = decoded.value();
  // An object is returned as it is and [1, 2] is wrapped under `data`; a bare number, string or
  // null is refused.
  if (const auto object = payload.try_as<py::Dict>()) return *object;
  if (payload.is<py::List>()) return {{"success", true}, {"data", payload}};
  throw py::Error(py::ValueError, NOT_AN_OBJECT);
}

std::optional<py::Str> extract_error_text(const py::Object& result, const SizeLimit& max_bytes) {
  const py::List content = content_of(result);
  if (content.empty()) return py::None;

  // Stripped before it is measured, unlike on the success path, so padding does not count here.
  const py::Str text = first_text(content).strip();
  if (text.empty() || exceeds(text, max_bytes)) return py::None;
  return text;
}

}  // namespace

void init_tool_error(const py::Object& self, const py::Str& message, const py::Object& result,
                     const std::optional<py::Str>& raw_text) {
  // The base class gets the message alone, so the exception prints as that and not as a tuple of
  // all three values.
  py::Exception.call("__init__", self, message);
  self.set_attr("result", result);
  self.set_attr("raw_text", raw_text);
}

py::Dict read_answer(const py::Object& result, const SizeLimit& max_bytes) {
  // A result without the flag is read as a success.
  if (!result.attr("isError", false).truthy()) return parse_first_text_json(result, max_bytes);

  const auto raw_text = extract_error_text(result, max_bytes);
  // When the text is missing, blank or too large, the message is the general one but raw_text
  // stays None, so a handler can tell the two apart.
  throw py::Error(RemoteMcpToolError(raw_text.value_or("remote MCP tool returned error result"),
                                     py::arg("result") = result, py::arg("raw_text") = raw_text));
}

}  // namespace kelvra::remote_mcp

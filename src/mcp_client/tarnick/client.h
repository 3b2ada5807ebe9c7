// A client of one remote MCP server. It never changes, and keeps nothing between calls.
#pragma once

#include "extension/py.h"
#include "settings.h"

namespace kelvra::remote_mcp {

// Holds validated settings and nothing else, so a call leaves no trace that a later one could see.
class Client : public py::Instance {
 public:
  static std::unique_ptr<Client> create(const py::Str& url, const std::optional<py::Dict>& headers,
                                        bool follow_redirects, const py::Object& http_client,
                                        const std::optional<py::StrictInt>& max_response_bytes,
                                        double initialize_timeout_seconds,
                                        double cleanup_timeout_seconds);
  // Throws ValueError for unusable settings, so an existing Client has passed the checks.
  explicit Client(Settings settings);

  py::Task<py::Dict> call_tool(py::Str tool_name, py::Dict arguments) const;

  // One getter for all settings: Field is a pointer to a member of Settings, and the value is
  // returned as a copy.
  template <auto Field>
  auto setting() const {
    return settings_.*Field;
  }
  void traverse(py::Visitor& visit) const override { visit(settings_); }

 private:
  // Const, so what the constructor checked still holds at every call.
  const Settings settings_;
};

}  // namespace kelvra::remote_mcp

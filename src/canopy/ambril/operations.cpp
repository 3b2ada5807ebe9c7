/*
 * Forwards each Canopy operation to one remote tool. The operations pack their arguments into a
 * dict under the tool's parameter names, and `call_tool` passes it to the Python method of that
 * name on the adapter. Nothing is kept between calls.
 */
#include "operations.h"

namespace kelvra::canopy {
namespace {

Answer call_tool(const py::Object& adapter, const char* tool_name, const py::Dict& arguments) {
  const py::Object answer = adapter.call("call_tool", tool_name, arguments);
  // None stays None for the Python caller; any other answer is taken as a dict.
  if (answer.is_none()) return py::None;
  return answer.as<py::Dict>();
}

}  // namespace

Answer scenarios(const py::Object& adapter) {
  return call_tool(adapter, "beta_canopy_scenarios", {});
}

Answer run(const py::Object& adapter, const py::Str& scenario, const py::Str& domain,
           const py::Dict& params, const std::optional<py::Str>& job_id,
           const py::Str& export_format, const py::Int& timeout_seconds) {
  // The `job_id` key is in the arguments even when the caller has no id.
  return call_tool(adapter, "beta_canopy_run",
                   {{"scenario", scenario},
                    {"domain", domain},
                    {"params", params},
                    {"job_id", job_id},
                    {"export_format", export_format},
                    {"timeout_seconds", timeout_seconds}});
}

Answer job_status(const py::Object& adapter, const py::Str& job_id) {
  return call_tool(adapter, "beta_canopy_job_status", {{"job_id", job_id}});
}

Answer export_file(const py::Object& adapter, const py::Str& job_id) {
  return call_tool(adapter, "beta_canopy_export", {{"job_id", job_id}});
}

}  // namespace kelvra::canopy

#include "runtime.h"

namespace kelvra::google_trends {
namespace {

constexpr const char* TOOLS = "kelvra.mcp.tools.google_trends";
constexpr py::Late google_trends_spec_must_read{TOOLS, "google_trends_spec_must_read"};
constexpr py::Late google_trends_scenarios{TOOLS, "google_trends_scenarios"};
constexpr py::Late google_trends_job_status{TOOLS, "google_trends_job_status"};
constexpr py::Late google_trends_export{TOOLS, "google_trends_export"};
constexpr py::Late google_trends_run_impl{TOOLS, "_google_trends_run_impl"};
constexpr py::Late failure_response{"kelvra.mcp.tools.helpers", "_err"};

constexpr const char* RUN_TOOL_LABEL = "MCP → google_trends_run(...)（Google Trends）";

}  // namespace

void init_not_ready_error(const py::Object& self) {
  GoogleTrendsError.call("__init__", self, NOT_READY_MESSAGE);
}

py::Object catalog_tool(const py::Object& function) {
  function.set_attr("__kelvra_catalog_module__", SOURCE_SYSTEM);
  return function;
}

void Runtime::register_tools(const py::Object& mcp) const {
  const std::vector<py::Object> tools{
      google_trends_spec_must_read.get(), google_trends_scenarios.get(),
      self().attr("google_trends_run"), google_trends_job_status.get(), google_trends_export.get()};
  for (const py::Object& tool : tools) mcp.call("tool")(tool);
}

py::Object Runtime::lifespan(const py::Object& storage_runtime) const {
  return GoogleTrendsLifespan(self(), storage_runtime);
}

void Runtime::require_ready() const {
  if (!ready) throw py::Error(GoogleTrendsModuleNotReadyError());
}

py::Task<py::Dict> Runtime::run(py::Str scenario, ScenarioParams params, py::Str geo,
                                py::Str export_format, std::optional<py::Str> hl,
                                std::optional<py::Int> tz, std::optional<py::Str> session_id,
                                std::optional<py::Str> jwt) {
  const py::Object implementation = google_trends_run_impl.get();
  const py::Object respond_with_failure = failure_response.get();
  const auto readiness = py::caught([&] { require_ready(); }, GoogleTrendsModuleNotReadyError);
  if (!readiness.ok()) {
    co_return respond_with_failure(readiness.error(), py::arg("tool") = RUN_TOOL_LABEL)
        .as<py::Dict>();
  }

  const py::Object running =
      implementation(py::arg("scenario") = scenario, py::arg("params") = params.value,
                     py::arg("geo") = geo, py::arg("export_format") = export_format,
                     py::arg("output_dir") = py::None, py::arg("job_id") = py::None,
                     py::arg("hl") = hl, py::arg("tz") = tz, py::arg("session_id") = session_id,
                     py::arg("jwt") = jwt, py::arg("collection_submitter") = collection_submitter);
  const py::Object response = co_await running;
  co_return response.as<py::Dict>();
}

void Runtime::cleanup_storage(const py::Object& storage_runtime, bool source_registered) {
  if (source_registered) storage_runtime.call("unregister_source", SOURCE_SYSTEM);
}

}  // namespace kelvra::google_trends

// The Google Trends runtime of the shared MCP server: registers the five tools, joins the Google
// Trends source to the collection storage while its lifespan is entered, and serves the run tool.
//
// Everything happens on the server's event loop, and nothing here waits between its steps, so a
// run sees the state before an entry or exit of the lifespan, or the state after it.
#pragma once

#include "extension/py.h"
#include "run_parameters.h"

namespace kelvra::google_trends {

inline constexpr py::Global GoogleTrendsError{"GoogleTrendsError"};
inline constexpr py::Global GoogleTrendsModuleNotReadyError{"GoogleTrendsModuleNotReadyError"};
inline constexpr py::Global GoogleTrendsLifespan{"_GoogleTrendsLifespan"};
inline constexpr py::Global GoogleTrendsRuvell{"GoogleTrendsRuvell"};

inline constexpr const char* SOURCE_SYSTEM = "google_trends";
inline constexpr const char* NOT_READY_CODE = "GOOGLE_TRENDS_MODULE_NOT_READY";
inline constexpr const char* NOT_READY_MESSAGE =
    "Google Trends 采集模块尚未就绪，请检查通用 MCP 启动状态";

void init_not_ready_error(const py::Object& self);

// Files a function under the catalog module "google_trends"; returns it.
py::Object catalog_tool(const py::Object& function);

class Runtime : public py::Instance {
 public:
  static std::unique_ptr<Runtime> create() { return std::make_unique<Runtime>(); }

  void register_tools(const py::Object& mcp) const;
  py::Object lifespan(const py::Object& storage_runtime) const;
  void require_ready() const;
  py::Task<py::Dict> run(py::Str scenario, ScenarioParams params, py::Str geo,
                         py::Str export_format, std::optional<py::Str> hl,
                         std::optional<py::Int> tz, std::optional<py::Str> session_id,
                         std::optional<py::Str> jwt);

  // Unregisters the Google Trends source, if this entry registered it.
  static void cleanup_storage(const py::Object& storage_runtime, bool source_registered);

  void traverse(py::Visitor& visit) const override { visit(collection_submitter); }

  // What callers and the lifespan read and assign.
  py::Object collection_submitter;  // a submitter only while the source is registered
  bool ready = false;
  std::int64_t lifespan_depth = 0;  // open entries, counting the initialising one
};

}  // namespace kelvra::google_trends

// The Google Trends runtime of the shared MCP server: the five Google Trends tools, and the
// Google Trends source of the shared collection storage while the server runs.
#include "extension/module.h"

#include "lifespan.h"
#include "runtime.h"

using namespace kelvra;
using namespace kelvra::google_trends;

namespace {

constexpr const char* RUN_DOC =
    "在 Runtime 就绪后执行趋势采集，并注入当前沉淀 Submitter。\n"
    "\n"
    "Args:\n"
    "scenario: Google Trends 场景标识。\n"
    "params: 场景参数对象或 JSON 字符串。\n"
    "geo: 地域代码。\n"
    "export_format: 导出格式。\n"
    "hl: SerpApi 界面语言。\n"
    "tz: SerpApi 时区偏移。\n"
    "session_id: 可选 Vorn 会话 ID。\n"
    "jwt: 可选 Vorn JWT。\n"
    "\n"
    "Returns:\n"
    "MCP 统一成功或失败响应。";

}  // namespace

KELVRA_MODULE(ruvell, m) {
  m.doc("Google Trends runtime of the shared MCP server.");
  m.import_from("kelvra.google_trends.domain.exceptions", GoogleTrendsError);

  m.exception(GoogleTrendsModuleNotReadyError, "Google Trends 运行时尚未就绪。",
              GoogleTrendsError.get())
      .constant("code", NOT_READY_CODE)
      .def<&init_not_ready_error>("__init__", nullptr);

  m.def<&catalog_tool>("_google_trends_catalog_tool",
                       "Files a tool under the catalog module \"google_trends\".", "fn");

  m.type(GoogleTrendsRuvell.name(), "Google Trends 工具注册与共享数据沉淀接入。")
      .init<&Runtime::create>()
      .attribute<&Runtime::collection_submitter>("collection_submitter")
      .attribute<&Runtime::ready>("_ready")
      .attribute<&Runtime::lifespan_depth>("_lifespan_depth")
      .def<&Runtime::register_tools>("register", "Registers the five Google Trends tools.", "mcp")
      .def<&Runtime::lifespan>("lifespan",
                               "Joins the Google Trends source to the storage while entered.",
                               "storage_runtime")
      .def<&Runtime::require_ready>("require_ready", "Raises unless the runtime is ready.")
      .def<&Runtime::run>("google_trends_run", RUN_DOC, "scenario", py::arg("params") = py::None,
                          py::arg("geo") = "US", py::arg("export_format") = "xls",
                          py::arg("hl") = py::None, py::arg("tz") = py::None,
                          py::arg("session_id") = py::None, py::arg("jwt") = py::None)
      .def_static<&Runtime::cleanup_storage>(
          "_cleanup_storage", "Unregisters the source if it was registered.", "storage_runtime",
          py::keyword_only, "source_registered");
  catalog_tool(GoogleTrendsRuvell.attr("google_trends_run"));

  m.type(GoogleTrendsLifespan.name(), "One use of the Google Trends runtime's lifespan.")
      .init<&Lifespan::create>("runtime", "storage_runtime")
      .def<&Lifespan::enter>("__aenter__", nullptr)
      .def<&Lifespan::exit>("__aexit__", nullptr, "exc_type", "exc", "traceback");
}

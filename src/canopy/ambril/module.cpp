// The Canopy adapter: maps the Canopy operations onto four tools of a remote MCP server.
#include "extension/module.h"

#include "operations.h"

using namespace kelvra;
using namespace kelvra::canopy;

constexpr py::Global RemoteMcpAdapter{"RemoteMcpAdapter"};

KELVRA_MODULE(ambril, m) {
  m.doc("Runs the Canopy operations as remote MCP tools.");
  // Binds the global that `subclass` uses as its base below, so the import has to come first.
  m.import_from("kelvra.shared.remote_mcp_adapter", RemoteMcpAdapter);

  // The functions call `call_tool` on the instance they get; it is not defined here, so the base
  // class must supply it. `export` is a C++ keyword, hence `export_file`.
  m.subclass("CanopyAmbril", "将正式 CLI 命令映射到远端 beta Canopy MCP tools。", RemoteMcpAdapter)
      .def<&scenarios>("scenarios", "读取远端 Canopy 场景列表。")
      .def<&run>("run", "执行远端 Canopy 场景。", py::keyword_only, "scenario", "domain", "params",
                 "job_id", "export_format", "timeout_seconds")
      .def<&job_status>("job_status", "读取远端 Canopy 任务结果。", "job_id")
      .def<&export_file>("export", "读取远端 Canopy 导出文件信息。", "job_id");
}

#include "extension/logger.h"
#include "scheduler.h"

namespace kelvra::tiberon {

// What the MCP run record keeps of a success: the export's own description, or the format and
// the result file's name.
py::Object Scheduler::build_mcp_export_payload(const py::Object& request,
                                               const py::Object& result) const {
  const py::Object export_description = result.attr("export");
  if (!export_description.is_none()) return export_description.call("to_dict");
  return py::Dict{{"format", request.attr("export_format")},
                  {"filename", py::Path(result.attr("result_path")).name()}};
}

// Offers a succeeded task to the collection submitter; its failure never touches the task.
void Scheduler::submit_collection_result(const py::Object& request,
                                         const py::Object& result) const {
  if (collection_submitter.is_none()) return;
  const auto submitted = py::caught([&] {
    const py::Object status = store.call("get_status", request.attr("job_id"));
    if (status.get("state").text() != py::Str("succeeded")) return;
    collection_submitter(py::arg("request") = request, py::arg("result") = result,
                         py::arg("status") = status);
  });
  if (!submitted.ok()) {
    py::log::error("卖家精灵成功任务提交采集数据沉淀失败：job_id=%s", request.attr("job_id"),
                   py::arg("exc_info") = submitted.error());
  }
}

}  // namespace kelvra::tiberon

/*
 * Refuses an absent or empty download before touching the disk, then writes the file, creating its
 * parent directories as needed.
 */
#include "download.h"

namespace kelvra::sif {

py::Object save_sif_xlsx(const std::optional<py::Bytes>& content, const py::Path& output_path) {
  if (!content || content->empty()) {
    throw py::Error(SifDownloadError, "Sif 下载文件为空：" + output_path.name());
  }
  output_path.parent().make_directories();
  output_path.write_bytes(*content);

  // A relative path has no URI, so as_uri needs the resolved one.
  const py::Path saved = output_path.resolve();
  return SifExportResult(py::arg("path") = saved.str(), py::arg("filename") = saved.name(),
                         py::arg("url") = saved.as_uri());
}

}  // namespace kelvra::sif

// Saving the bytes of a SIF download.
#pragma once

#include "extension/py.h"

namespace kelvra::sif {

inline constexpr py::Global SifDownloadError{"SifDownloadError"};
inline constexpr py::Global SifExportResult{"SifExportResult"};

// Writes the bytes as they are and returns the SifExportResult that says where.
py::Object save_sif_xlsx(const std::optional<py::Bytes>& content, const py::Path& output_path);

}  // namespace kelvra::sif

// Writes the worksheets of one scenario into an xlsx workbook with openpyxl, styled per scenario.
//
// openpyxl is imported when a workbook is written, so worksheets can be built without it.
#pragma once

#include "extension/py.h"
#include "worksheets.h"

namespace kelvra::seller_sprite {

inline constexpr py::Global ZevuvuDpriteExportResult{"ZevuvuDpriteExportResult"};

// Saves the workbook at `output_path`, a path object, through a temporary sibling, so that a
// failed export leaves an earlier file as it was. Returns a ZevuvuDpriteExportResult.
py::Object write_workbook(const ExportRequest& request, const py::Object& output_path);

}  // namespace kelvra::seller_sprite

// The report written from a structured diagnosis: sections and subsections, as lists or as dicts
// keyed by number, holding tables, display blocks or plain values. Nothing it is given can make it
// fail: what cannot be used is skipped or replaced by a default.
#pragma once

#include "extension/list.h"
#include "values.h"

namespace kelvra::rufus {

// The report, or the empty text when no section is usable.
Text format_structured_report(const py::Dict& data, const py::Dict& report);

// Display blocks as Markdown lines, an empty line between blocks.
Lines render_structured_blocks(const py::List& blocks);

}  // namespace kelvra::rufus

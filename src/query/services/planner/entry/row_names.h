// How the answer names the rows of a result and their fields: by the labels that the user reads.
#pragma once

#include "extension/py.h"

namespace kelvra::entry {

// The label of a field of the rows, a figure or a dimension of the execution reference, or the
// field itself where it has none.
py::Str field_label(const py::Dict& execution_ref, const py::Object& field);

// A row by the values of the fields it is by (B0E5678901, 2026-12-29 美国); empty values are left
// out.
py::Str row_name(const py::Object& row, const py::List& dimensions);

// The key of a field of the template in a row: its alias where it has one.
py::Object row_key(const py::Object& field);

}  // namespace kelvra::entry

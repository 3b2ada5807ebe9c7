// How Python values become column values: JSON text and datetimes without zone.
#pragma once

#include "extension/py.h"

namespace kelvra::collection_storage {

// Sorted keys, no blanks, Chinese as itself; NaN, infinities and unknown types are refused.
py::Str json_dump(const py::Object& payload);

// ISO 8601 text as a datetime without zone: UTC wall time for a text with an offset, unchanged
// for one without. None or "" gives None.
py::Object mysql_datetime(const py::Object& value);

// The lastrowid of a cursor, where None and 0 both mean "none". Ids are BIGINT UNSIGNED, so any
// size is kept.
py::Int last_row_id(const py::Object& cursor);

}  // namespace kelvra::collection_storage

// Small words for building detail rows from Keepa objects.
#pragma once

#include "extension/py.h"
#include "keepa/common/keepa_time.h"

namespace kelvra::keepa {

// A JSON object or array, as opposed to a simple value.
bool is_container(const py::Object& value);

// Writes every member of the object whose value is simple, in the object's order.
void merge_simple_members(py::Dict& row, const py::Dict& object);
// Writes every member of the object.
void merge_members(py::Dict& row, const py::Dict& object);

// The element at the index of a list, or None beyond its end.
py::Object element_or_none(const py::List& list, std::size_t index);

// The columns of the field "keepaTime" in the detail sheets.
inline constexpr TimeColumns KEEPA_TIME{"keepaTime", "keepaTimeUnixSeconds",
                                        "keepaTimeUnixMilliseconds", "keepaTimeUtc"};

}  // namespace kelvra::keepa

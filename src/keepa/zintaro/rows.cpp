/*
 * Copies members of a Keepa object into a row, either all or just the simple ones; a key the row
 * already has is overwritten, so the later merge wins.
 */
#include "rows.h"

namespace kelvra::keepa {

bool is_container(const py::Object& value) { return value.is<py::Dict>() || value.is<py::List>(); }

void merge_simple_members(py::Dict& row, const py::Dict& object) {
  for (const auto& [key, value] : object) {
    if (!is_container(value)) row.set(key, value);
  }
}

void merge_members(py::Dict& row, const py::Dict& object) {
  for (const auto& [key, value] : object) row.set(key, value);
}

py::Object element_or_none(const py::List& list, std::size_t index) {
  return index < list.size() ? list[index] : py::None;
}

}  // namespace kelvra::keepa

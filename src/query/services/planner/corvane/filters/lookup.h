// Which component dataset backs a field of the queried dataset, and whether the dataset has a
// field.
#pragma once

#include <vector>

#include "extension/py.h"

namespace kelvra::corvane {

// The contract's own filter component, else one built from the adapter's select columns.
std::optional<py::Dict> lookup_component(const py::Dict& execution, const py::Str& field_name,
                                         const py::Object& adapter);
// The component of the field in any dataset of the account: what the account may see of a field
// that the queried dataset may lack.
std::optional<py::Dict> lookup_component_anywhere(const py::Str& field_name,
                                                  const py::Object& adapter);
// The labels of the fields of the queried dataset other than `field_name` that a permission
// component binds: the account sees a row only where each of them holds an authorised value, so a
// listed member's rows may all lie where the account cannot look.
std::vector<py::Str> components_beside(const py::Dict& execution, const py::Str& field_name,
                                       const py::Object& adapter);
// The label that the user reads of a field of the rows, a dimension or a figure of the
// execution reference, or the field itself where it has none.
py::Str field_label(const py::Dict& execution, const py::Str& field);
bool dataset_has_field(const py::Dict& execution, const py::Str& field_name,
                       const py::Object& adapter);

// The countries that the account may see, by the enumeration of their component; none where the
// account has no such component or the enumeration fails.
std::vector<py::Str> visible_countries(const py::Object& enum_fn, const py::Object& adapter);

}  // namespace kelvra::corvane

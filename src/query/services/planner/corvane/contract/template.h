// The query template: the formal query payload that the execution side runs, in the measured form
// of `kelvra query simple --json`; one copy per requested currency; and the command that lists the
// account's platform values.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// None when the dataset has no table id.
std::optional<py::Dict> build_query_template(const py::Object& table_id,
                                             const std::vector<py::Dict>& dimensions,
                                             const std::vector<py::Dict>& metrics,
                                             const std::vector<py::Dict>& date_fields,
                                             const std::optional<py::Dict>& scope,
                                             const py::List& platform_values,
                                             const std::optional<py::Str>& global_currency);

// One independent template per currency when a planned dataset query names two or more, or, where
// it names none, when it asks for each country's own currency and `local_codes` holds two or more
// (各国销售额用当地货币显示).
py::Dict attach_multi_currency_templates(const py::Dict& contract, const py::Str& query,
                                         const std::vector<py::Str>& local_codes = {});

// The shell command that lists the component's platform values, or None without a table id.
std::optional<py::Str> platform_enum_command(const py::Object& component_table_id);

}  // namespace kelvra::corvane

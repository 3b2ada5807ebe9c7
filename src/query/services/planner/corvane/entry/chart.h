// A question that names a saved chart by its identifier is not planned against datasets: its
// contract only says which saved-chart command to run and what the answer must and must not say.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

std::vector<py::Str> extract_chart_uuids(const py::Str& query);
py::Str chart_action(const py::Str& query);
py::Dict build_chart_query_contract(const py::Str& query, const std::vector<py::Str>& chart_uuids);

}  // namespace kelvra::corvane

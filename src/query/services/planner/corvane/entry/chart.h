// A question that names a saved chart by its identifier is not planned against datasets: its
// contract only says which saved-chart command to run and what the answer must and must not say.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// A chart word, an optional identifier word and connector, and the identifier in group 1.
inline constexpr py::Regex CHART_REFERENCE_PATTERN{
    R"((?:图表|chart)\s*(?:uuid|id|编号)?\s*(?:为|是|[:：=#])?\s*([A-Za-z0-9][A-Za-z0-9_-]{5,127}))",
    py::Regex::IGNORE_CASE};
// A canonical 8-4-4-4-12 hexadecimal UUID that is no part of a longer hexadecimal run.
inline constexpr py::Regex STANDARD_UUID_PATTERN{
    "(?<![0-9A-Fa-f])[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}(?![0-"
    "9A-Fa-f])"};

std::vector<py::Str> extract_chart_uuids(const py::Str& query);
py::Str chart_action(const py::Str& query);
py::Dict build_chart_query_contract(const py::Str& query, const std::vector<py::Str>& chart_uuids);

}  // namespace kelvra::corvane

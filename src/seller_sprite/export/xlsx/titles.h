// Sheet titles in the forms of the official workbooks, and widths of columns without a fixed one.
#pragma once

#include "extension/py.h"
#include "scenario.h"

namespace kelvra::seller_sprite {

inline constexpr py::Global split_association_traffic_asins{"split_association_traffic_asins"};

struct TitleRequest {
  Scenario scenario;
  py::Str scenario_text;
  py::Str site;
  py::Str period;
  py::Dict params;
  py::List rows;  // the exported rows
};

py::Str main_sheet_title(const TitleRequest& request);
py::Str keyword_conversion_rate_first_keyword(const py::Dict& params);
// Without the characters Excel refuses, never empty, at most 31 characters.
py::Str safe_sheet_title(const py::Str& value);
py::Str period_label(const py::Str& period);
std::int64_t column_width(const py::Str& title);

// What names the ASINs a task asks about: its "asins" parameter, or else its "asin" one.
py::Object asins_parameter(const py::Dict& params);

}  // namespace kelvra::seller_sprite

// 加拿大仓 and 美国仓库: the stock that a country's marketplace holds, which the account keeps by
// country; it has no warehouse to filter on.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct CountryWarehouses {
  planner::Spans words;          // each 仓 or 仓库, in the question's normalised component form
  std::vector<py::Str> written;  // 加拿大仓, as the question writes it
  std::vector<py::Str> countries;
};

// The warehouses named by a country that the country filter of `execution` took. One named by
// anything else (美西仓, 海外仓) is none of these: no row of the account holds it.
CountryWarehouses country_warehouses(const py::Str& query, const py::Dict& execution);

// What the answer is told of them.
py::Str country_warehouses_zh(const CountryWarehouses& warehouses);

}  // namespace kelvra::corvane

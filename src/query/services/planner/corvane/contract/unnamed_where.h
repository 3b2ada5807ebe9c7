// Where the first row of a rank sells, asked with no field named: 销量最高的SKU在哪卖得最好,
// 在哪里卖, which sku sold best last week and where. Of the fields a row may be by, the country is
// the place it is sold in, and the answer is told that it was read so.
#pragma once

#include <optional>
#include <vector>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct UnnamedWhere {
  planner::Span span;  // the words that ask where: 在哪, 在哪里, where
  std::size_t which;   // where the ask stands, at its 哪 or where
  bool english;        // and where, not 在哪
};

// The ask of where after a rank in `text` (normalised), none where it names a field (在哪个国家)
// or no rank stands before it.
std::optional<UnnamedWhere> unnamed_where(const py::Str& text);

// The dimension among `dimensions` that such an ask reads as: the country's, where there is one.
std::optional<std::size_t> country_of(const std::vector<py::Dict>& dimensions);

// What the answer is told of the ask written `written`, read as the country.
py::Str where_as_country_zh(const py::Str& written);

}  // namespace kelvra::corvane

// An English question that ranks one field and then asks where its first row sells: which asin
// sold the most last month and in which country.
#pragma once

#include <optional>
#include <vector>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

struct EnglishWhere {
  std::size_t ranked;       // the dimension ranked (the asin of which asin)
  std::size_t asked;        // the dimension asked of its rows (the country of in which country)
  std::size_t ranked_from;  // where the rank may start: past the first field's word
  std::size_t at;           // where the second ask starts
  bool unnamed = false;     // and where, which names no field: the country is read for it
};

// The dimension that the English field word at `at` names among `labels`, with where the word
// ends: country, asin, channels.
std::optional<std::pair<std::size_t, std::size_t>> english_field_at(
    planner::TextView text, std::size_t at, const std::vector<planner::Text>& labels);

// Over two dimensions of `text` (normalised): which <field> ... in which <other field>.
std::optional<EnglishWhere> english_where(const py::Str& text,
                                          const std::vector<py::Dict>& dimensions);

}  // namespace kelvra::corvane

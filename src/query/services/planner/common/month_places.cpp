#include "month_places.h"

#include <algorithm>

namespace kelvra::planner {
namespace {

constexpr std::u32string_view PLACE_CLAUSE_ENDS = U"，,。.？?！!；;";
constexpr std::u32string_view PLACES_IN_CLAUSE[] = {U"最",   U"第一", U"排第", U"排名",
                                                    U"名次", U"垫底", U"倒数"};

}  // namespace

bool place_follows(TextView question, std::size_t end) {
  // 各月里，11月是不是最高: a mark right after the word opens the month, not another clause.
  end = skip_blanks(question, end);
  if (end < question.size() && (question[end] == U'，' || question[end] == U',')) ++end;
  const TextView rest = question.substr(end);
  const TextView clause = rest.substr(0, rest.find_first_of(PLACE_CLAUSE_ENDS));
  return std::ranges::any_of(PLACES_IN_CLAUSE,
                             [&](TextView place) { return clause.find(place) != TextView::npos; });
}

}  // namespace kelvra::planner

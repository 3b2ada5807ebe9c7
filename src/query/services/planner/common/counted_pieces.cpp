#include "counted_pieces.h"

#include <algorithm>
#include <optional>

#include "casual_places.h"
#include "extension/unicode.h"
#include "figure_labels.h"

namespace kelvra::planner {
namespace {

constexpr FigureWord PIECES_BOUNDED{
    .word = U"件", .label = figure_labels::UNITS, .note = PIECES_AS_UNITS};
constexpr FigureWord SOLD_IN_PIECES{.word = U"卖", .label = figure_labels::UNITS};

constexpr std::u32string_view BOUNDS_BEFORE_PIECES[] = {
    U"超过", U"大于", U"多于", U"高于", U"不到", U"不足", U"低于",
    U"少于", U"小于", U"达到", U"至少", U"最少", U"满",   U"过",
    U"破",   U">",    U"<",    U"≥",    U"≤",    U"＞",   U"＜"};
constexpr std::u32string_view BOUNDS_AFTER_PIECES[] = {U"以上", U"以下", U"以内", U"及以上",
                                                       U"及以下"};
constexpr std::u32string_view STOCK_WORDS[] = {U"库存", U"在途", U"可售", U"预留", U"存货"};

// The verb of selling right before a bound counted in pieces: 卖了超过10件, 卖了10件以上.
constexpr std::u32string_view SOLD_BEFORE_PIECES[] = {U"卖出去了", U"卖出了", U"卖掉了", U"卖出",
                                                      U"卖掉",     U"卖了",   U"卖"};

// Where the bound whose 件 stands at `at` starts: a number right before it, and a bound before the
// number or after 件; none where no bound counts pieces there.
std::optional<std::size_t> pieces_bound_at(TextView question, std::size_t at) {
  std::size_t start = at;
  while (start > 0 && py::is_ascii_digit(question[start - 1])) --start;
  if (start == at) return std::nullopt;
  const TextView before = question.substr(0, skip_blanks_back(question, start));
  for (const std::u32string_view bound : BOUNDS_BEFORE_PIECES) {
    if (before.ends_with(bound)) return before.size() - bound.size();
  }
  const TextView after = question.substr(at + 1);
  if (std::ranges::any_of(BOUNDS_AFTER_PIECES,
                          [&](std::u32string_view bound) { return after.starts_with(bound); }))
    return start;
  return std::nullopt;
}

}  // namespace

bool sells_in_pieces(const FigureWord& figure) { return &figure == &SOLD_IN_PIECES; }

std::vector<FigureHit> units_where_pieces_bounded(TextView question) {
  if (std::ranges::any_of(STOCK_WORDS, [&](std::u32string_view word) {
        return question.find(word) != TextView::npos;
      }))
    return {};
  for (std::size_t at = question.find(U'件'); at != TextView::npos;
       at = question.find(U'件', at + 1)) {
    const auto bound = pieces_bound_at(question, at);
    // 销售额超过10件 names its figure, which the bound is on, whatever its unit.
    if (!bound || after_sold_figure(question, *bound)) continue;
    std::vector<FigureHit> hits;
    const TextView head = question.substr(0, skip_blanks_back(question, *bound));
    for (const std::u32string_view sold : SOLD_BEFORE_PIECES) {
      if (!head.ends_with(sold)) continue;
      hits.push_back({{head.size() - sold.size(), head.size()}, &SOLD_IN_PIECES});
      break;
    }
    hits.push_back({{at, at + 1}, &PIECES_BOUNDED});
    return hits;
  }
  return {};
}

}  // namespace kelvra::planner

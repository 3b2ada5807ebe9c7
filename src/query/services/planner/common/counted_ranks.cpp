#include "counted_ranks.h"

#include <algorithm>

#include "extension/unicode.h"
#include "figure_labels.h"
#include "figure_names.h"

namespace kelvra::planner {
namespace {

using namespace figure_labels;

constexpr FigureWord COUNTED_RANK{
    .word = U"前n", .label = AMOUNT, .note = figure_names::UNNAMED_BY_AMOUNT, .alone = true};

constexpr std::u32string_view HEADS[] = {U"前", U"头", U"top"};
// 之前, 目前, 以前, 提前, 当前, 眼前, 跟前, 面前 and 此前 are times or places, not ranks.
constexpr std::u32string_view NOT_A_RANK_BEFORE = U"之目以提当眼跟面此";
constexpr std::u32string_view NUMERALS = U"一二两三四五六七八九十";
// What a count of days, periods, times or a share goes on with: 前3天, 前两个月, 前三次, 前10%.
constexpr std::u32string_view PERIODS[] = {
    U"天",   U"日",   U"号",     U"周",   U"星期",   U"礼拜",   U"月",     U"季", U"年",
    U"小时", U"分钟", U"工作日", U"个月", U"个星期", U"个季度", U"个小时", U"次", U"期",
    U"批",   U"轮",   U"%",      U"％",   U"成",     U"分之",   U"/"};

bool is_count(char32_t c) {
  return py::is_ascii_digit(c) || NUMERALS.find(c) != std::u32string_view::npos;
}

}  // namespace

std::optional<FigureHit> counted_rank_at(TextView question, std::size_t at) {
  const auto head = std::ranges::find_if(
      HEADS, [&](std::u32string_view word) { return question.substr(at, word.size()) == word; });
  if (head == std::end(HEADS)) return std::nullopt;
  const bool latin = head->front() == U't';
  if (at > 0 && (latin ? py::is_ascii_alnum(question[at - 1])
                       : NOT_A_RANK_BEFORE.find(question[at - 1]) != TextView::npos)) {
    return std::nullopt;
  }
  std::size_t end = at + head->size();
  if (latin) {
    while (end < question.size() && question[end] == U' ') ++end;
  }
  const std::size_t digits = end;
  while (end < question.size() && is_count(question[end])) ++end;
  if (end == digits || end - digits > 4) return std::nullopt;
  std::size_t after = end;
  while (after < question.size() && question[after] == U' ') ++after;
  const TextView rest = question.substr(after);
  if (std::ranges::any_of(PERIODS,
                          [&](std::u32string_view word) { return rest.starts_with(word); }))
    return std::nullopt;
  return FigureHit{{at, end}, &COUNTED_RANK};
}

}  // namespace kelvra::planner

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
// What a count of days, periods, times or a share goes on with: 前3天, 前两个月, 前三次, 前10%,
// 前一个周一.
constexpr std::u32string_view PERIODS[] = {
    U"天",   U"日",   U"号",     U"周",   U"星期",   U"礼拜",   U"月",     U"季",   U"年",
    U"小时", U"分钟", U"工作日", U"个月", U"个星期", U"个季度", U"个小时", U"个周", U"个礼拜",
    U"次",   U"期",   U"批",     U"轮",   U"%",      U"％",     U"成",     U"分之", U"/"};

bool is_count(char32_t c) {
  return py::is_ascii_digit(c) || NUMERALS.find(c) != std::u32string_view::npos;
}

// Where the count that starts at `at` ends: `at` where none does, or where it runs too long to be
// a place.
std::size_t count_end(TextView question, std::size_t at) {
  std::size_t end = at;
  while (end < question.size() && is_count(question[end])) ++end;
  return end - at > 4 ? at : end;
}

// What follows the count that ends at `end`, blanks aside.
TextView after_count(TextView question, std::size_t end) {
  while (end < question.size() && question[end] == U' ') ++end;
  return question.substr(end);
}

// Whether a period goes on from the count that ends at `end`: 前3天, 第三季度.
bool counts_periods(TextView question, std::size_t end) {
  const TextView rest = after_count(question, end);
  return std::ranges::any_of(PERIODS,
                             [&](std::u32string_view word) { return rest.starts_with(word); });
}

// A place or a range of places with no figure: 排名4-6的SKU, 排第二的部门, 第三名的国家, 第2到第4的
// 渠道. 排 ranks unless it plans (安排, 编排); 第 alone is a place only before 名 or 位, or as
// the end of a range, since 第二天 and 第三季度 are times.
constexpr std::u32string_view PLACE_HEADS[] = {U"排名", U"排行", U"排在", U"排"};
constexpr std::u32string_view NOT_A_PLACE_BEFORE = U"安编彩并";
constexpr std::u32string_view RANGE_WORDS = U"到至-~～－—";

std::optional<FigureHit> place_at(TextView question, std::size_t at) {
  std::size_t end = at;
  const auto head = std::ranges::find_if(
      PLACE_HEADS, [&](std::u32string_view word) { return question.substr(at).starts_with(word); });
  const bool ranked = head != std::end(PLACE_HEADS) &&
                      (at == 0 || NOT_A_PLACE_BEFORE.find(question[at - 1]) == TextView::npos);
  if (ranked) end += head->size();
  if (ranked && question.substr(end).starts_with(U"在")) ++end;
  const bool nth = question.substr(end).starts_with(U"第");
  if (!ranked && !nth) return std::nullopt;
  if (nth) ++end;
  const std::size_t first = end;
  end = count_end(question, first);
  if (end == first) return std::nullopt;
  bool range = false;
  if (end < question.size() && RANGE_WORDS.find(question[end]) != TextView::npos) {
    std::size_t next = end + 1;
    if (question.substr(next).starts_with(U"第")) ++next;
    const std::size_t last = count_end(question, next);
    if (last > next) {
      end = last;
      range = true;
    }
  }
  if (counts_periods(question, end)) return std::nullopt;
  const TextView rest = after_count(question, end);
  const bool placed =
      rest.starts_with(U"名") || rest.starts_with(U"位") || (range && rest.starts_with(U"的"));
  if (!ranked && !placed) return std::nullopt;
  return FigureHit{{at, end}, &COUNTED_RANK};
}

}  // namespace

std::optional<FigureHit> counted_rank_at(TextView question, std::size_t at) {
  const auto head = std::ranges::find_if(
      HEADS, [&](std::u32string_view word) { return question.substr(at, word.size()) == word; });
  if (head == std::end(HEADS)) return place_at(question, at);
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
  end = count_end(question, digits);
  if (end == digits || counts_periods(question, end)) return std::nullopt;
  return FigureHit{{at, end}, &COUNTED_RANK};
}

}  // namespace kelvra::planner

#include "whether_compared.h"

#include <algorithm>
#include <array>

#include "extension/unicode.h"
#include "figure_labels.h"
#include "figure_names.h"

namespace kelvra::planner {
namespace {

using figure_labels::AMOUNT;
using namespace figure_names;

constexpr FigureWord ABOVE{U"比", AMOUNT, {}, UNNAMED_WHETHER_ABOVE, false, false, true, true};
constexpr FigureWord BELOW{U"不如", AMOUNT, {}, UNNAMED_WHETHER_BELOW, false, false, true, true};
constexpr FigureWord NOT_AS_GOOD{U"没", AMOUNT, {},   UNNAMED_WHETHER_BELOW,
                                 false, false,  true, true};
// 九部有没有二部高, 日本有没有加拿大少: whether the first comes up to the second, or stays
// within it.
constexpr FigureWord AT_LEAST{U"有没有", AMOUNT, {},   UNNAMED_WHETHER_AT_LEAST,
                              false,     false,  true, true};
constexpr FigureWord AT_MOST{U"有没有", AMOUNT, {},   UNNAMED_WHETHER_AT_MOST,
                             false,     false,  true, true};
// 这个月没上个月好吗: two periods, whose yes or no the periods' own reader tells.
constexpr FigureWord PERIODS{U"没", AMOUNT, {}, UNNAMED_CHANGE_BY_AMOUNT, false, false, true, true};
constexpr FigureWord PLACE{U"最高", AMOUNT, {}, UNNAMED_BY_AMOUNT, false, false, true, true};

// What asks yes or no right after the word of the way: 高吗, 多么, 好吧, 强？
constexpr std::u32string_view ASKS = U"吗么嘛吧?？";
constexpr std::u32string_view HIGHER = U"高多好强";
constexpr std::u32string_view LOWER = U"低少差弱";
// How far the second side may run between the word that sets it and the way.
constexpr std::size_t MOST_SIDE = 12;
// What opens a period after 没: 没上个月好, 没去年同期多.
constexpr std::u32string_view PERIOD_OPENS = U"上去前昨今本这同";

// The end of the way and its question at `at` (高吗, 更高吗, 高不高, 高一些吗), or none.
std::optional<std::size_t> asked_way_at(TextView question, std::size_t at) {
  std::size_t next = at + 1;
  if (next + 1 < question.size() && question[next] == U'不' && question[next + 1] == question[at])
    return next + 2;
  for (const std::u32string_view more : {U"一些", U"一点", U"些", U"点"}) {
    if (question.substr(next).starts_with(more)) {
      next += more.size();
      break;
    }
  }
  while (next < question.size() && (question[next] == U'了' || py::is_space(question[next])))
    ++next;
  if (next < question.size() && ASKS.find(question[next]) != TextView::npos) return next + 1;
  return std::nullopt;
}

// Whether 是不是 or 是否 asks yes or no before `at`: 九部是不是比二部高.
bool asked_before(TextView question, std::size_t at) {
  const TextView head = question.substr(0, at);
  return head.ends_with(U"是不是") || head.ends_with(U"是否") || head.ends_with(U"有没有");
}

// The way after the second side, from `from`: where it ends, and whether it is the higher.
struct Way {
  std::size_t at;  // the word of the way itself
  std::size_t end;
  bool higher;
};

std::optional<Way> way_after(TextView question, std::size_t from, bool asked) {
  for (std::size_t at = from; at < question.size() && at <= from + MOST_SIDE; ++at) {
    const char32_t c = question[at];
    if (CLAUSE_ENDS.find(c) != TextView::npos) return std::nullopt;
    const bool higher = HIGHER.find(c) != TextView::npos;
    if (!higher && LOWER.find(c) == TextView::npos) continue;
    // 多少 asks how much, 差不多 about so much: no way of the two.
    if (at + 1 < question.size() && (question[at + 1] == U'少' || question[at + 1] == U'于'))
      return std::nullopt;
    if (c == U'差' && at + 1 < question.size() && question[at + 1] == U'不' &&
        (at + 2 >= question.size() || question[at + 2] != U'差'))
      return std::nullopt;
    if (const auto end = asked_way_at(question, at)) return Way{at, *end, higher};
    if (asked &&
        (at + 1 == question.size() || CLAUSE_ENDS.find(question[at + 1]) != TextView::npos))
      return Way{at, at + 1, higher};
    return std::nullopt;
  }
  return std::nullopt;
}

// 比 that sets one side against another, not 占比, 比例, 比如, 环比, 比较 or 比不上.
constexpr std::u32string_view NOT_THAN_BEFORE = U"占分环同对相好无";
constexpr std::u32string_view NOT_THAN_AFTER = U"例率重如利较起不";

// What stands after the word as a bound, a middle or a time gone by rather than a second side, or
// makes no side of it at all (没那么好, 比以前好, 没平时多).
constexpr std::u32string_view NO_SIDE[] = {U"预期", U"目标", U"计划", U"平均", U"均值",
                                           U"中位", U"以前", U"之前", U"平时", U"往常",
                                           U"原来", U"那么", U"这么", U"多少", U"怎么"};

bool no_side_at(TextView question, std::size_t at) {
  return std::ranges::any_of(
      NO_SIDE, [&](std::u32string_view word) { return question.substr(at).starts_with(word); });
}

// A number after the word, which is a bound rather than a second side (不如一千件吗, 比1000高吗,
// 有没有100多): one that a unit, a question or the way follows; not a period (没2025年好) nor a
// department written with its number (比2部高吗).
constexpr std::u32string_view NUMERALS = U"一二两三四五六七八九十百千万几";
constexpr std::u32string_view TIME_UNITS = U"年月季周日号天";
constexpr std::u32string_view BOUND_UNITS = U"亿件元块个单成倍半";

bool bound_at(TextView question, std::size_t at) {
  std::size_t end = at;
  const bool digits = end < question.size() && py::is_ascii_digit(question[end]);
  while (end < question.size() && (digits ? py::is_ascii_digit(question[end])
                                          : NUMERALS.find(question[end]) != TextView::npos))
    ++end;
  if (end == at) return false;
  if (end == question.size()) return true;
  const char32_t next = question[end];
  if (TIME_UNITS.find(next) != TextView::npos) return false;
  // 比2部高吗 names the department 二部.
  return (digits && TextView(U".%kw万千").find(next) != TextView::npos) ||
         BOUND_UNITS.find(next) != TextView::npos || ASKS.find(next) != TextView::npos ||
         CLAUSE_ENDS.find(next) != TextView::npos || HIGHER.find(next) != TextView::npos ||
         LOWER.find(next) != TextView::npos || py::is_space(next);
}

// What opens no second side after 有没有: 有没有比二部高 sets one above (a blank is the 比 that
// another reader took), 有没有更高 and 有没有那么多 name none, 有没有哪个国家销量高 asks whether
// any row is, and a number is a bound (有没有100多, 有没有一千多), though a member may begin with a
// numeral (有没有二部高).
constexpr std::u32string_view NO_SIDE_AFTER_WHETHER = U"比更很哪谁啥";
constexpr std::u32string_view ANY_ROW[] = {U"什么", U"任何", U"其他", U"其它", U"别的"};

// The words that add members up, and how far before 有没有 the first side may hold one.
constexpr std::u32string_view SUM_WORDS[] = {U"加起来",   U"加在一起", U"加一起", U"合起来",
                                             U"合在一起", U"合计",     U"一共",   U"总共",
                                             U"相加",     U"之和",     U"总和",   U"加上"};
constexpr std::size_t MOST_FIRST_SIDE = 16;

// 有没有二部高: from `from`, just past 没, whether the first comes up to a second member; never two
// periods (有没有上个月多), whose reader is the time's, nor 有没有货.
std::optional<FigureHit> comes_up_to(TextView question, std::size_t from) {
  if (from >= question.size() || question[from] != U'有') return std::nullopt;
  ++from;
  if (from >= question.size() || no_side_at(question, from) ||
      NO_SIDE_AFTER_WHETHER.find(question[from]) != TextView::npos ||
      py::is_space(question[from]) || bound_at(question, from) ||
      PERIOD_OPENS.find(question[from]) != TextView::npos ||
      std::ranges::any_of(ANY_ROW, [&](std::u32string_view word) {
        return question.substr(from).starts_with(word);
      }))
    return std::nullopt;
  const auto way = way_after(question, from + 1, true);
  if (!way) return std::nullopt;
  // 有没有部门比二部高: the 比 (or the blank it left) sets the rows above the member after it.
  const TextView side = question.substr(from, way->at - from);
  if (std::ranges::any_of(side, [](char32_t c) { return c == U'比' || py::is_space(c); }) ||
      summed_beside_whether(question, from - 3, way->end))
    return std::nullopt;
  return FigureHit{{from - 3, way->end}, way->higher ? &AT_LEAST : &AT_MOST};
}

constexpr std::array<std::u32string_view, 5> FALLS_SHORT{U"比不上", U"比不过", U"赶不上", U"不如",
                                                         U"不及"};

std::optional<FigureHit> compared_at(TextView question, std::size_t at) {
  for (const std::u32string_view word : FALLS_SHORT) {
    if (!question.substr(at).starts_with(word)) continue;
    const std::size_t from = at + word.size();
    // 不如预期 falls short of a bound; a number after it is one (不如一千件吗).
    if (no_side_at(question, from) || bound_at(question, from)) return std::nullopt;
    // 日本是不是不如美国: 是不是 before the word asks yes or no where the clause ends.
    const bool asked = asked_before(question, at);
    for (std::size_t end = from; end <= from + MOST_SIDE; ++end) {
      // The 么 of 那么 and 这么 (不如二部那么好吗) asks nothing.
      if (end < question.size() && end > from && question[end] == U'么' &&
          TextView(U"那这").find(question[end - 1]) != TextView::npos)
        continue;
      if (end < question.size() && ASKS.find(question[end]) != TextView::npos && end > from)
        return FigureHit{{at, end + 1}, &BELOW};
      if (end == question.size() || CLAUSE_ENDS.find(question[end]) != TextView::npos)
        return asked && end > from ? std::optional(FigureHit{{at, end}, &BELOW}) : std::nullopt;
    }
    return std::nullopt;
  }
  const char32_t c = question[at];
  if (c == U'比') {
    if (at > 0 && NOT_THAN_BEFORE.find(question[at - 1]) != TextView::npos) return std::nullopt;
    if (at + 1 < question.size() && NOT_THAN_AFTER.find(question[at + 1]) != TextView::npos)
      return std::nullopt;
    // 比预期高吗, 比平均高吗, 比一千高吗: a bound or the rows' own middle, no second side.
    if (no_side_at(question, at + 1) || bound_at(question, at + 1)) return std::nullopt;
    const auto way = way_after(question, at + 2, asked_before(question, at));
    if (!way) return std::nullopt;
    return FigureHit{{at, way->end}, way->higher ? &ABOVE : &BELOW};
  }
  if (c == U'没' && at > 0 && question[at - 1] == U'有') return comes_up_to(question, at + 1);
  if (c == U'没') {
    // 还没, 都没, 也没: not yet, or none at all; 没有 may be written whole.
    if (at > 0 && TextView(U"还都也").find(question[at - 1]) != TextView::npos) return std::nullopt;
    std::size_t from = at + 1;
    if (from < question.size() && question[from] == U'有') ++from;
    if (no_side_at(question, from) || bound_at(question, from)) return std::nullopt;
    const auto way = way_after(question, from + 1, false);
    // 没日本好 sets the first below: only the higher way asked reads so (没日本差 does not).
    if (!way || !way->higher) return std::nullopt;
    const bool periods =
        from < question.size() &&
        (PERIOD_OPENS.find(question[from]) != TextView::npos || py::is_ascii_digit(question[from]));
    return FigureHit{{at, way->end}, periods ? &PERIODS : &NOT_AS_GOOD};
  }
  if (c == U'最' && at + 1 < question.size() &&
      TextView(U"高低多少").find(question[at + 1]) != TextView::npos) {
    // 美国最高吗, 美国是不是最高: whether a member stands first; not 最多卖了 (a bound).
    if (asked_way_at(question, at + 1) ||
        (asked_before(question, at) &&
         (at + 2 == question.size() || CLAUSE_ENDS.find(question[at + 2]) != TextView::npos)))
      return FigureHit{{at, at + 2}, &PLACE};
  }
  return std::nullopt;
}

// 不如二部的一半, 比二部高两倍: a multiple of the second side, which its own reader takes.
constexpr std::u32string_view MULTIPLES[] = {U"一半", U"倍", U"成", U"分之"};

// Rows that may be counted (九部的SKU比二部多吗, 九部的店铺没有二部多吧): more or fewer of them may
// ask how many there are rather than how much they sold, so no figure is taken for it.
constexpr std::u32string_view COUNTED_ROWS[] = {U"asin", U"sku", U"listing", U"链接", U"产品",
                                                U"商品", U"款",  U"店",      U"渠道"};

bool may_count_rows(TextView question, const FigureHit& hit) {
  const TextView written = question.substr(hit.span.start, hit.span.end - hit.span.start);
  const std::size_t way = written.find_last_of(U"高多好强低少差弱");
  if (way == TextView::npos || (written[way] != U'多' && written[way] != U'少')) return false;
  const TextView before = question.substr(0, hit.span.start);
  return std::ranges::any_of(
      COUNTED_ROWS, [&](std::u32string_view rows) { return before.find(rows) != TextView::npos; });
}

// The first comparison asked yes or no, whatever it may be of.
std::optional<FigureHit> compared_in(TextView question) {
  for (std::size_t at = 0; at < question.size(); ++at) {
    if (TextView(U"比不赶没最").find(question[at]) == TextView::npos) continue;
    const std::optional<FigureHit> hit = compared_at(question, at);
    if (!hit) continue;
    const TextView written = question.substr(hit->span.start, hit->span.end - hit->span.start);
    if (std::ranges::any_of(MULTIPLES, [&](std::u32string_view multiple) {
          return written.find(multiple) != TextView::npos;
        }))
      return std::nullopt;
    return hit;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FigureHit> whether_compared(TextView question) {
  std::optional<FigureHit> hit = compared_in(question);
  if (hit && may_count_rows(question, *hit)) return std::nullopt;
  return hit;
}

bool summed_beside_whether(TextView question, std::size_t start, std::size_t end) {
  std::size_t from = start;
  while (from > 0 && start - from < MOST_FIRST_SIDE &&
         CLAUSE_ENDS.find(question[from - 1]) == TextView::npos)
    --from;
  const TextView sides = question.substr(from, end - from);
  return std::ranges::any_of(
      SUM_WORDS, [&](std::u32string_view word) { return sides.find(word) != TextView::npos; });
}

std::vector<FigureHit> whether_not_as_good(std::vector<FigureHit> hits, TextView question) {
  if (hits.size() != 1 || hits.front().figure->note != UNNAMED_WHETHER_BY_AMOUNT) return hits;
  const std::optional<FigureHit> compared = whether_compared(question);
  if (compared && compared->figure->word == U"没") hits.front() = *compared;
  return hits;
}

std::optional<WhetherSides> whether_sides(TextView question) {
  const std::optional<FigureHit> compared = compared_in(question);
  if (!compared || compared->figure == &PERIODS || compared->figure == &PLACE) return std::nullopt;
  const bool or_equal = compared->figure == &AT_LEAST || compared->figure == &AT_MOST;
  return WhetherSides{compared->span, compared->figure == &ABOVE || compared->figure == &AT_LEAST,
                      or_equal};
}

}  // namespace kelvra::planner

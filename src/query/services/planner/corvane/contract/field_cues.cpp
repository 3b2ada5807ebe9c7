#include "field_cues.h"

#include <algorithm>

#include "../../common/figure_names.h"
#include "../text.h"
#include "extension/unicode.h"
#include "field_breakdown.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view CHINESE_COUNTS = U"零〇一二两三四五六七八九十百千";

bool is_count(char32_t c) {
  return py::is_decimal(c) || CHINESE_COUNTS.find(c) != CHINESE_COUNTS.npos;
}

// A condition on a figure before the word asks for its rows too, which the condition is read off:
// 超过2万的ASIN, 低于300件的SKU, 为0的渠道, 1000以上的店铺, 100到200件之间的SKU, ≥5000的SKU,
// 非0的SKU, and members that sold nothing: 没出单的SKU.
constexpr std::u32string_view CONDITION_ENDS[] = {U"以上", U"以下", U"以内", U"之内", U"之间"};
constexpr std::u32string_view CONDITION_WORDS[] = {
    U"超过", U"超出", U"超",   U"大于", U"高于", U"多于", U"低于", U"小于", U"少于", U"不足",
    U"不到", U"不满", U"不够", U"未满", U"达到", U"突破", U"跌破", U"等于", U"为",   U"是",
    U"过",   U"非",   U">",    U"<",    U"≥",    U"≤",    U"=",    U"≠"};
constexpr std::u32string_view CONDITION_UNITS = U"件个元块单台套箱%";
constexpr std::u32string_view MAGNITUDES = U"万千百亿kw";

// A ranking list or a rank after the word, in the same clause and within a short reach, ranks its
// rows: SKU销售额排行榜, ASIN销量排名, SKU销售额前十.
constexpr std::u32string_view RANKING_LISTS[] = {U"排行榜", U"排行",     U"排名", U"排个名",
                                                 U"排下名", U"排一下名", U"榜单"};
using planner::CLAUSE_ENDS;
constexpr std::size_t RANKING_REACH = 16;

constexpr std::u32string_view MEMBERS_ASKED[] = {U"几个",   U"哪些", U"哪几", U"哪个",
                                                 U"多少个", U"列出", U"名单"};
constexpr std::u32string_view DAYS_ASKED = U"天日";

}  // namespace

bool names_a_field(const py::Str& text) {
  const planner::Text points = text.code_points();
  return std::ranges::any_of(field_words(), [&](const planner::Text& word) {
    return !planner::literal_spans(word, points).empty();
  });
}

bool asks_for_members(const py::Str& text) {
  const planner::Text points = text.code_points();
  return std::ranges::any_of(MEMBERS_ASKED, [&](std::u32string_view word) {
    // 哪几天 asks for days, which the rows by day give.
    return std::ranges::any_of(planner::literal_spans(word, points), [&](const Span& found) {
      return found.end == points.size() || DAYS_ASKED.find(points[found.end]) == DAYS_ASKED.npos;
    });
  });
}

bool ends_with_condition(std::u32string_view head) {
  if (!head.ends_with(U'的')) return false;
  head.remove_suffix(1);
  while (!head.empty() && py::is_space(head.back())) head.remove_suffix(1);
  if (std::ranges::any_of(CONDITION_ENDS,
                          [&](std::u32string_view end) { return head.ends_with(end); })) {
    return true;
  }
  // 没出单的SKU, 零销量的国家: units at nothing.
  if (std::ranges::any_of(planner::figure_names::FIGURE_WORDS, [&](const auto& figure) {
        return figure.note == planner::figure_names::SOLD_NOTHING && head.ends_with(figure.word);
      })) {
    return true;
  }
  if (!head.empty() && CONDITION_UNITS.find(head.back()) != CONDITION_UNITS.npos) {
    head.remove_suffix(1);
  }
  if (!head.empty() && MAGNITUDES.find(head.back()) != MAGNITUDES.npos) head.remove_suffix(1);
  const std::u32string_view counted = head;
  while (!head.empty() && (is_count(head.back()) || head.back() == U'.')) head.remove_suffix(1);
  if (head.size() == counted.size()) return false;
  // 销量0件的SKU, 可售库存 0 的渠道: a bare 0 right after the figure it bounds.
  const bool zero =
      counted.size() == head.size() + 1 && (counted.back() == U'0' || counted.back() == U'零');
  std::u32string_view figure = head;
  while (!figure.empty() && py::is_space(figure.back())) figure.remove_suffix(1);
  if (zero && std::ranges::any_of(planner::figure_names::FIGURE_WORDS, [&](const auto& named) {
        return !named.cue && figure.ends_with(named.word);
      }))
    return true;
  while (!head.empty() && (py::is_space(head.back()) || head.back() == U'了'))
    head.remove_suffix(1);
  return std::ranges::any_of(CONDITION_WORDS,
                             [&](std::u32string_view word) { return head.ends_with(word); });
}

bool ranked_after(std::u32string_view rest) {
  rest = rest.substr(0, RANKING_REACH);
  rest = rest.substr(0, std::min(rest.find_first_of(CLAUSE_ENDS), rest.size()));
  if (std::ranges::any_of(RANKING_LISTS, [&](std::u32string_view list) {
        return rest.find(list) != std::u32string_view::npos;
      })) {
    return true;
  }
  // SKU销售额前十, ASIN销量最高: a count or a superlative of rows, not of days.
  const AskedRanks ranks = read_ranks(planner::to_str(rest));
  return !ranks.days && (ranks.count || ranks.place || ranks.extreme);
}

// After a field word, these speak of inside each of its members: 部门里, 国家中, 渠道当中.
constexpr std::u32string_view INSIDE_MEMBERS = U"里中内当之";
// Between that 的 and the later field word: SKU销量最高的那个站点, ASIN销售额最高的是哪个部门.
constexpr std::u32string_view BEFORE_LATER_FIELD[] = {
    U"是哪一个", U"是哪个", U"是哪几个", U"是哪些", U"那一个",
    U"那个",     U"那几个", U"那些",     U"这个",   U"是"};

bool ranks_a_later_field(std::u32string_view rest) {
  // 前2的部门 各自卖最好的ASIN, 部门里卖得最好的SKU: what follows the word is its members' own
  // rank.
  if (rest.empty() || py::is_space(rest.front()) || rest.starts_with(U"各") ||
      rest.starts_with(U"分别") || INSIDE_MEMBERS.find(rest.front()) != INSIDE_MEMBERS.npos)
    return false;
  rest = rest.substr(0, RANKING_REACH);
  rest = rest.substr(0, std::min(rest.find_first_of(CLAUSE_ENDS), rest.size()));
  for (std::size_t at = rest.find(U'的'); at != rest.npos; at = rest.find(U'的', at + 1)) {
    std::u32string_view next = rest.substr(planner::skip_blanks(rest, at + 1));
    for (const std::u32string_view between : BEFORE_LATER_FIELD) {
      if (!next.starts_with(between)) continue;
      next.remove_prefix(between.size());
      break;
    }
    if (std::ranges::any_of(FIELD_WORDS,
                            [&](const FieldWord& word) { return next.starts_with(word.word); }) &&
        ranked_after(rest.substr(0, at)))
      return true;
  }
  return false;
}

}  // namespace kelvra::corvane

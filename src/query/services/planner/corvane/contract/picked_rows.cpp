#include "picked_rows.h"

#include <algorithm>

#include "counts.h"
#include "rank_words.h"

namespace kelvra::corvane {
namespace {

// A row picked by its place among the rows a count took before it (前五的SKU，倒数第二个; 最高的
// 三个部门 最后一个), or among every row sorted from the lowest (各国从低到高排 最后那个, which is
// the highest): the pointing words read it, and it ranks nothing of its own. 最后一个月 is a time,
// and 前五和倒数第二个 asks a second rank beside the first.
constexpr py::Regex PICK_RE{"(?:倒数\\s*+第\\s*+(?:" NUMERAL
                            ")|最后\\s*+(?:那|这)?\\s*+一?)\\s*+[个款家位]"
                            "(?!\\s*+(?:月|季|星期|礼拜|周|天|日|年|小时|工作日|半月))"};
constexpr py::Regex FROM_THE_LOWEST_RE{"升序|正序|低到高|小到大|少到多|(?<![a-z])ascending",
                                       py::Regex::IGNORE_CASE};
constexpr py::Regex JOINED_RE{"和|与|跟|及|、|还有"};
constexpr const char* COUNTED_GROUPS[] = {"head",   "tail", "back", "top",
                                          "bottom", "take", "high", "low"};

#undef NUMERAL

}  // namespace

// Only the nearest such count or order before a pick may stand apart from it: a word that joins
// them lies between it and any other one too.
std::optional<py::Str> without_picks(const py::Str& query, const std::vector<py::Match>& limits) {
  if (!query.contains("倒数") && !query.contains("最后")) return std::nullopt;
  std::vector<std::size_t> ends;  // where each such count or order ends
  for (const py::Match& limit : limits) {
    const auto counted = std::ranges::find_if(
        COUNTED_GROUPS, [&](const char* group) { return !limit.text(group).empty(); });
    if (counted == std::end(COUNTED_GROUPS)) continue;
    const auto rows = parse_count(limit.text(*counted));
    if (rows && *rows >= 2) ends.push_back(limit.end());
  }
  for (const py::Match& order : FROM_THE_LOWEST_RE.find_all(query)) ends.push_back(order.end());
  if (ends.empty()) return std::nullopt;
  std::ranges::sort(ends);
  std::vector<std::size_t> joins;  // where each joining word starts
  for (const py::Match& join : JOINED_RE.find_all(query)) joins.push_back(join.start());
  std::u32string blanked;
  for (const py::Match& pick : PICK_RE.find_all(query)) {
    const auto nearest = std::ranges::upper_bound(ends, pick.start());
    if (nearest == ends.begin()) continue;
    const auto join = std::ranges::lower_bound(joins, *std::prev(nearest));
    if (join != joins.end() && *join < pick.start()) continue;
    if (blanked.empty()) blanked = query.code_points();
    std::fill(blanked.begin() + pick.start(), blanked.begin() + pick.end(), U' ');
  }
  if (blanked.empty()) return std::nullopt;
  return py::Str(blanked);
}

}  // namespace kelvra::corvane

#include "who_ranks.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

// Between the rank and 谁: 前三是谁, 前三名都是谁, 最高的是谁, 前五分别是谁.
constexpr std::u32string_view BEFORE_WHO[] = {U"名",   U"的", U"都", U"分别", U"各自",
                                              U"依次", U"是", U"有", U"为"};

}  // namespace

std::optional<planner::Span> who_after_rank(const py::Str& query, const planner::Span& rank) {
  const planner::Text text = normalize(query).code_points();
  if (text.size() != query.size() || rank.end > text.size() || rank.start >= rank.end)
    return std::nullopt;
  const planner::TextView view(text);
  if (view[rank.start] == U'谁' || view[rank.start] == U'哪') return std::nullopt;
  // The rank's own words may end in it already (最高的是谁).
  if (view.substr(rank.start, rank.end - rank.start).ends_with(U"谁")) return rank;
  // 前五分别是谁: the rank may have taken the 分 of 分别.
  const std::size_t end = view.substr(rank.end - 1).starts_with(U"分别") ? rank.end + 1 : rank.end;
  std::size_t at = planner::skip_blanks(view, end);
  for (bool moved = true; moved && at < view.size();) {
    moved = false;
    for (const std::u32string_view word : BEFORE_WHO) {
      if (view.substr(at).starts_with(word)) {
        at = planner::skip_blanks(view, at + word.size());
        moved = true;
        break;
      }
    }
  }
  if (at >= view.size() || view[at] != U'谁') return std::nullopt;
  return planner::Span{rank.start, at + 1};
}

py::Str who_as_goods_zh(const py::Str& written, const py::Str& label) {
  return py::format(
      "原文「{}」没有写明要排的是哪些行，按商品理解：本次按“{}”逐行排名；如要按其他维度排名，"
      "请在问题中写明。",
      written, label);
}

}  // namespace kelvra::corvane

#include "pointed_rows.h"

#include <algorithm>

#include "../contract/field_steps.h"
#include "../contract/order.h"
#include "../contract/rank_groups.h"
#include "../contract/ranks.h"
#include "../text.h"

namespace kelvra::corvane {

namespace {

// Whether the rank runs within each group of the rows (每个国家销量最高的ASIN), not over every
// pair of their fields (按国家和部门的销量前三).
bool ranked_in_groups(const py::Dict& execution, const py::Str& text, const AskedRanks& ranks) {
  const std::vector<py::Dict> dimensions = dicts_at(execution, "dimensions");
  return ranked_within(text, ranks, dimensions,
                       day_rows(dimensions, dicts_at(execution, "date_fields")))
      .has_value();
}

std::optional<PointedRows> read_pointed_rows(const py::Dict& execution, const py::Str& text,
                                             const AskedRanks& ranks, planner::Span word,
                                             const py::Str& written, bool several,
                                             const std::optional<PickedRow>& picked) {
  const auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template || !query_template->get("orderBy").truthy() ||
      list_at(*query_template, "dimensions").empty())
    return std::nullopt;
  // 上个月卖得最好的ASIN 它这个月呢: the other period is read off the same rows.
  const bool compared = query_template->get("dataComparison").truthy() ||
                        dict_at(execution, "time_scope").get("comparison_start").truthy();
  const py::Str other =
      compared ? py::Str("对比期的数值也取同一行的，不另按对比期排名；") : py::Str();
  // 销量最多的SKU，它比第二名多多少: the first of the two places set against each other.
  if (ranks.gap && !ranks.spans.empty() && ranks.spans.front().end <= word.start) {
    return PointedRows{py::format(
        "原文「{0}」读作前面排名所取的那一行，即相比的两行中排在前面的一行：它的各项数值在该行中读出。",
        written)};
  }
  // 上月卖得最好的ASIN，它在哪个国家卖得最多 ranks again after the word, inside the row it points
  // at: no one order holds both.
  if (ranks.spans.empty() || ranks.several || ranks.both_ends || ranks.gap ||
      std::ranges::any_of(ranks.spans,
                          [&](const planner::Span& rank) { return rank.end > word.start; }))
    return std::nullopt;
  // 哪个ASIN卖得最多？它主要在哪个国家卖的: the rows are the ASIN's in each country, and 它 is the
  // ASIN that they add up to, first in each group where the rank runs in groups, never a first row.
  // 它 after 前三的ASIN may be any of them, which is asked below.
  const bool many = ranks.count.value_or(1) > 1 || !ranks.few.empty() ||
                    (ranks.place && ranks.place->first != ranks.place->last);
  if (many == several && list_at(*query_template, "dimensions").size() > 1 &&
      where_follows(text, word.end)) {
    const bool grouped = ranked_in_groups(execution, text, ranks);
    return PointedRows{py::format(
        "原文「{0}」指前面排名{1}按各行合计所取的{2}（{3}），不是{4}的组合：{0}在哪里卖、各卖多少，"
        "从{0}的各行中读出，不另按成员筛选。",
        written, grouped ? "在每组内" : "", several ? "那几个" : "那一个",
        ranks.place     ? ranks.place->written
        : ranks.extreme ? ranks.extreme_written
                        : ranks.written,
        py::Str(grouped ? "每组" : "") + (several ? "前几行" : "第一行"))};
  }
  // 11月和12月各自销量前三的ASIN 它们的销售额: the rows each period's own rank took.
  if (compared && asks_each_period(text, word.start)) {
    return PointedRows{py::format(
        "原文「{0}」读作前面两期各自排名所取的行（{1}）：两期各按自己的数值取行，它们的各项数值在各期"
        "所取的行中读出。",
        written,
        ranks.place     ? ranks.place->written
        : ranks.extreme ? ranks.extreme_written
                        : ranks.written)};
  }
  const bool bottom = ranks.end == End::bottom || ranks.ascending;
  // 每个国家销量最高的ASIN 它们的销售额: the rows each group's rank took.
  if (list_at(*query_template, "dimensions").size() > 1 &&
      ranked_in_groups(execution, text, ranks)) {
    return PointedRows{py::format(
        "原文「{0}」读作前面排名在每组内所取的行（{1}）：{2}它们的各项数值在这些行中读出。",
        written, ranks.extreme ? ranks.extreme_written : ranks.written, other)};
  }
  if (ranks.place) {
    const Place& place = *ranks.place;
    if (place.kind != Place::Kind::places) return std::nullopt;
    // 倒数第二 is the second from the bottom, never the second best.
    const py::Str from = bottom ? py::Str("倒数") : py::Str();
    if (place.first == place.last) {
      return PointedRows{py::format(
          "原文「{0}」读作前面排名所取的{1}第 {2} 名（{3}）：{4}它的各项数值在该行中读出，不另按成员"
          "筛选。",
          written, from, place.first, place.written, other)};
    }
    if (!several) {
      return PointedRows{
          py::format(
              "原文「{}」指的是前面排名所取的{}第 {} 到第 {} 名中的哪一个没有写明：请写明它指的是"
              "哪一名，或改问它们各自的数值。",
              written, from, place.first, place.last),
          true};
    }
    return PointedRows{py::format(
        "原文「{0}」读作前面排名所取的{1}第 {2} 到第 {3} 名（{4}）：{5}它们的各项数值在这些行中读出。",
        written, from, place.first, place.last, place.written, other)};
  }
  const std::int64_t count = ranks.count.value_or(1);
  if (picked) {
    if (ranks.extreme && !ranks.count) return std::nullopt;
    const py::Object order = list_at(*query_template, "orderBy")[0];
    const bool ascending = order.is<py::Dict>() && !order.as<py::Dict>().get("desc").truthy();
    const bool from_end = picked->from_end;
    // 最低的四个ASIN 倒数第一个 ranked against the rows' order: no row can be told.
    if (ranks.count && bottom != ascending) return std::nullopt;
    // 各部门销售额排名，第二个部门: the nth of every row, as the rank orders them. 最后那个 and
    // 倒数第二个 after such a rank are its bottom, which the rank readers take; after rows sorted
    // from the lowest (从低到高排 最后那个) they are counted from the highest.
    if (!ranks.count) {
      if ((picked->last || from_end) && !ascending) return std::nullopt;
      const std::int64_t nth = picked->last ? 1 : picked->nth;
      const py::Str row = picked->last || from_end
                              ? py::format("倒数第 {} 行（第 {} 名）", nth, nth)
                          : ascending ? py::format("第 {} 行（倒数第 {} 名）", nth, nth)
                                      : py::format("第 {} 行（第 {} 名）", nth, nth);
      return PointedRows{py::format(
          "原文「{0}」读作前面排名{1}按{2}排出的各行中的{3}：{4}它的各项数值在该行中读出，不另按"
          "成员筛选；结果不足这么多行时须如实说明。",
          from_end ? py::Str("倒数") + written : written,
          ranks.written.empty() ? py::Str() : py::format("（{}）", ranks.written),
          ascending ? "从低到高" : "从高到低", row, other)};
    }
    if (count < 2) return std::nullopt;
    const std::int64_t nth = picked->last ? count : picked->nth;
    if (nth > count) {
      return PointedRows{
          py::format(
              "原文「{}」要的是第 {} 名，但前面排名只取了前 {} 名：请写明它指的是哪一名，或放宽排名所取的名数。",
              written, nth, count),
          true};
    }
    // The row as the rows come: 最低的三个部门 最后那个 is the third of them lowest first, the
    // third from the bottom and never the lowest; 前五的SKU 倒数第二个 the fourth of the top five.
    const std::int64_t row = from_end ? count - nth + 1 : nth;
    if (ascending || from_end) {
      return PointedRows{py::format(
          "原文「{0}」读作前面排名所取的{1} {2} 行（{3}，按{4}排列）中的第 {5} 行，即{6}第 {5} 名：{7}它"
          "的各项数值在该行中读出，不另按成员筛选。",
          from_end ? py::Str("倒数") + written : written, ascending ? "后" : "前", count,
          ranks.written, ascending ? "从低到高" : "从高到低", row, ascending ? "倒数" : "", other)};
    }
    // 前五的ASIN 最后那个: the fifth of the rows, as they come, highest first.
    return PointedRows{py::format(
        "原文「{0}」读作前面排名所取的前 {1} 行（{2}）中的第 {3} 名：{4}它的各项数值在该行中读出，"
        "不另按成员筛选。",
        written, count, ranks.written, nth, other)};
  }
  if (!ranks.count && !ranks.extreme) return std::nullopt;
  if (count == 1) {
    return PointedRows{py::format(
        "原文「{0}」读作前面排名所取的那一行（{1}）：{2}它的各项数值在该行中读出，不另按成员筛选。",
        written, ranks.extreme ? ranks.extreme_written : ranks.written, other)};
  }
  if (!several) {
    return PointedRows{
        py::format(
            "原文「{}」指的是前面排名所取的{} {} 名中的哪一个没有写明：请写明它指的是哪一名，"
            "或改问它们各自的数值。",
            written, bottom ? "后" : "前", count),
        true};
  }
  return PointedRows{py::format(
      "原文「{0}」读作前面排名所取的{1} {2} 行（{3}）：{4}它们的各项数值在这些行中读出。", written,
      bottom ? "后" : "前", count, ranks.written, other)};
}

}  // namespace

std::size_t pick_start(planner::TextView text, planner::Span word, const PickedRow& picked) {
  if (picked.last) return word.start;
  const std::size_t end = planner::skip_blanks_back(text, word.start);
  return end >= 2 && text.substr(end - 2, 2) == U"倒数" ? end - 2 : word.start;
}

py::Str unpicked_text(const py::Str& text, const planner::Spans& picks) {
  if (picks.empty()) return text;
  std::u32string blanked = text.code_points();
  for (const planner::Span& pick : picks)
    std::fill(blanked.begin() + pick.start, blanked.begin() + pick.end, U' ');
  return py::Str(blanked);
}

std::optional<PointedRows> pointed_rows(const py::Dict& execution, const py::Str& text,
                                        const py::Str& unpicked, planner::Span word,
                                        const py::Str& written, bool several,
                                        std::optional<PickedRow> picked) {
  // The 倒数 of 前五的SKU 倒数第二个 counts the ranked rows from the last.
  std::size_t from = word.start;
  if (picked) {
    from = pick_start(text.code_points(), word, *picked);
    picked->from_end = from < word.start;
  }
  // Where the rank readers take a pick from the end as a rank of its own (前三的部门和倒数第一个,
  // 各部门排名 最后一个), it picks nothing.
  if (picked && (picked->last || picked->from_end) &&
      std::ranges::any_of(read_ranks(text).spans, [&](const planner::Span& span) {
        return span.start < word.end && from < span.end;
      }))
    return std::nullopt;
  const py::Str& ranked = picked ? unpicked : text;
  const AskedRanks ranks = read_ranks(ranked);
  auto rows = read_pointed_rows(execution, ranked, ranks, word, written, several, picked);
  if (rows) {
    rows->rank_start = std::ranges::min(ranks.spans, {}, [](const planner::Span& span) {
                         return span.start;
                       }).start;
    rows->word_start = from;
  }
  return rows;
}

}  // namespace kelvra::corvane

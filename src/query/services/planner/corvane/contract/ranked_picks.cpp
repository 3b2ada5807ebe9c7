#include "ranked_picks.h"

#include "../text.h"
#include "field_steps.h"
#include "which_words.h"

namespace kelvra::corvane {
namespace {

// Before the pick's rank, the words of selling it stands on: 卖得最好的ASIN.
constexpr std::u32string_view SOLD_BEFORE[] = {U"卖得", U"卖的", U"卖"};
// Before the other field's word, these open a pick inside each of its first rows: 前三的国家，每个
// 国家卖得最好的ASIN.
constexpr std::u32string_view EACH_BEFORE[] = {U"每一个", U"每个", U"各个", U"每", U"各"};

// Where the words that open a pick inside each member of `group` start, right before `at`:
// 每个国家 of 每个国家卖得最好的ASIN, 每个国家里.
std::optional<std::size_t> each_opens(planner::TextView text, std::size_t at,
                                      const std::vector<py::Str>& group) {
  const auto among = among_word_before(text, at);
  const planner::TextView head =
      text.substr(0, planner::skip_blanks_back(text, among ? among->start : at));
  for (const py::Str& word : group) {
    const planner::Text points = word.code_points();
    if (points.empty() || !head.ends_with(points)) continue;
    const planner::TextView before = head.substr(0, head.size() - points.size());
    for (const std::u32string_view each : EACH_BEFORE) {
      if (before.ends_with(each)) return before.size() - each.size();
    }
  }
  return std::nullopt;
}

// Where the first of `words` written in `points` ends at or before `before`, if one is.
bool written_before(const planner::Text& points, const std::vector<py::Str>& words,
                    std::size_t before) {
  return std::ranges::any_of(words, [&](const py::Str& word) {
    const planner::Spans found = planner::literal_spans(word.code_points(), points);
    return !found.empty() && found.front().end <= before;
  });
}

}  // namespace

std::optional<RankedPick> ranked_pick_among(const py::Str& text, const AskedRanks& ranks,
                                            const std::vector<py::Dict>& dimensions,
                                            const std::vector<py::Dict>& metrics) {
  if (dimensions.size() != 2 || ranks.spans.size() < 2) return std::nullopt;
  const planner::Text points = text.code_points();
  const planner::TextView view(points);
  for (std::size_t field = 0; field < 2; ++field) {
    for (const py::Str& word : words_after_which(dimensions[field])) {
      for (const planner::Span& found : planner::literal_spans(word.code_points(), points)) {
        std::size_t back = planner::skip_blanks_back(view, found.start);
        if (back == 0 || points[back - 1] != U'的') continue;
        back = planner::skip_blanks_back(view, back - 1);
        // 最高 of 最高的ASIN, or 最高的ASIN是哪个 read as one rank
        const auto rank = std::ranges::find_if(ranks.spans, [&](const planner::Span& span) {
          return span.end == back || (span.start < back && span.end > back);
        });
        if (rank == ranks.spans.end()) continue;
        std::size_t at = rank->start;
        for (const py::Dict& metric : metrics) {
          const planner::Text label = normalize(metric.get("label_zh")).code_points();
          if (!label.empty() && view.substr(0, at).ends_with(label)) {
            at -= label.size();
            break;
          }
        }
        for (const std::u32string_view sold : SOLD_BEFORE) {
          if (view.substr(0, at).ends_with(sold)) {
            at -= sold.size();
            break;
          }
        }
        const std::vector<py::Str> group = words_after_which(dimensions[1 - field]);
        const auto inside = each_opens(view, at, group);
        const auto opens = inside ? inside : pick_among_opens(view, at);
        // The first rows are several, of the other field, all before the pick opens.
        if (!opens || !written_before(points, group, *opens) ||
            std::ranges::none_of(ranks.spans,
                                 [&](const planner::Span& span) { return span.end <= *opens; }) ||
            ranks.count.value_or(1) < 2)
          continue;
        return RankedPick{at, field, inside.has_value()};
      }
    }
  }
  return std::nullopt;
}

std::optional<planner::Span> pick_among_word(const py::Str& text,
                                             const std::vector<py::Dict>& dimensions,
                                             const std::vector<py::Dict>& metrics) {
  const auto pick = ranked_pick_among(text, read_ranks(text), dimensions, metrics);
  if (!pick) return std::nullopt;
  return among_word_before(text.code_points(), pick->at);
}

}  // namespace kelvra::corvane

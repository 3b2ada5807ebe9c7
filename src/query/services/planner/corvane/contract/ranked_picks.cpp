#include "ranked_picks.h"

#include "../text.h"
#include "field_steps.h"
#include "which_words.h"

namespace kelvra::corvane {
namespace {

// Before the pick's rank, the words of selling it stands on: 卖得最好的ASIN.
constexpr std::u32string_view SOLD_BEFORE[] = {U"卖得", U"卖的", U"卖"};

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
        const auto opens = pick_among_opens(view, at);
        // The first rows are several, of the other field, all before the pick opens.
        if (!opens || !written_before(points, words_after_which(dimensions[1 - field]), *opens) ||
            std::ranges::none_of(ranks.spans,
                                 [&](const planner::Span& span) { return span.end <= *opens; }) ||
            ranks.count.value_or(1) < 2)
          continue;
        return RankedPick{at, field};
      }
    }
  }
  return std::nullopt;
}

}  // namespace kelvra::corvane

/*
 * Recognises a question that asks two separate ranks, each over its own dimension, and returns the
 * field, rank span and wording of both. joined_ranks tries each joining word wherever it occurs
 * and reads outwards from it: backwards through a field label, 的 and a rank, then forwards through
 * an optional figure, a rank, 的 and the other field's label. The label helpers match at one fixed
 * edge, so a gap other than the blanks and the comma allowed for rejects that joint. All offsets
 * refer to the normalised text passed in, and the rank spans must have been read from that same
 * text.
 */
#include "joined_ranks.h"

#include "../text.h"
#include "rank_groups.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view JOINTS[] = {U"以及", U"和", U"与", U"跟", U"、"};

// The dimension whose label, as written, ends at `end`, and where that label starts.
std::optional<std::pair<std::size_t, std::size_t>> label_ending(
    planner::TextView text, std::size_t end, const std::vector<py::Dict>& dimensions) {
  // Dimensions are tried in list order and the first written label that fits wins; the index
  // returned is later compared to tell the two fields apart.
  for (std::size_t field = 0; field < dimensions.size(); ++field) {
    for (const py::Str& label : labels_written(dimensions[field])) {
      const planner::Text word = label.code_points();
      if (!word.empty() && text.substr(0, end).ends_with(word))
        return std::pair{field, end - word.size()};
    }
  }
  return std::nullopt;
}

// The dimension whose label, as written, starts at `at`, and where that label ends.
std::optional<std::pair<std::size_t, std::size_t>> label_starting(
    planner::TextView text, std::size_t at, const std::vector<py::Dict>& dimensions) {
  for (std::size_t field = 0; field < dimensions.size(); ++field) {
    for (const py::Str& label : labels_written(dimensions[field])) {
      const planner::Text word = label.code_points();
      if (!word.empty() && planner::starts_at(text, at, word))
        return std::pair{field, at + word.size()};
    }
  }
  return std::nullopt;
}

}  // namespace

// In 销量前三的国家和销量最高的ASIN, with ranks at [2, 4) and [10, 12), the joint 和 is at [7, 8). Backwards, 国家
// starts at 5, 的 is at 4 and the first rank ends at 4. Forwards, 销量 is skipped from 8 to 10, where
// the second rank starts, and the label after 的 runs over [13, 17). The words returned are [0, 7)
// and [8, 17).
std::optional<std::array<JoinedRank, 2>> joined_ranks(const py::Str& text, const AskedRanks& ranks,
                                                      const std::vector<py::Dict>& dimensions,
                                                      const std::vector<py::Dict>& metrics) {
  if (dimensions.size() != 2 || ranks.spans.size() < 2) return std::nullopt;
  const planner::Text points = text.code_points();
  const planner::TextView view(points);
  const auto rank_at = [&](auto holds) -> std::optional<planner::Span> {
    const auto found = std::ranges::find_if(ranks.spans, holds);
    return found == ranks.spans.end() ? std::nullopt : std::optional(*found);
  };
  // Joints are tried by word and then by place, so a match on an earlier word in the list wins
  // over one that stands further left in the text.
  for (const std::u32string_view joint : JOINTS) {
    for (const planner::Span& at : planner::literal_spans(joint, view)) {
      // before the joint: a rank, 的 and a field's word (销量前三的国家), a comma between too
      std::size_t before = planner::skip_blanks_back(view, at.start);
      if (before > 0 && (points[before - 1] == U'，' || points[before - 1] == U','))
        before = planner::skip_blanks_back(view, before - 1);
      const auto first = label_ending(view, before, dimensions);
      if (!first) continue;
      const std::size_t of = planner::skip_blanks_back(view, first->second);
      // The zero test must come first: `of` is unsigned, and a label at the very start has nothing
      // before it to index.
      if (of == 0 || points[of - 1] != U'的') continue;
      const std::size_t first_end = planner::skip_blanks_back(view, of - 1);
      const auto first_rank =
          rank_at([&](const planner::Span& span) { return span.end == first_end; });
      // after it: a figure, a rank, 的 and the other field's word (销量最高的ASIN)
      std::size_t from = planner::skip_blanks(view, at.end);
      // The figure is optional. Without one `from` stays at the first word after the joint, and
      // the rank has to start right there.
      for (const py::Dict& metric : metrics) {
        const planner::Text label = normalize(metric.get("label_zh")).code_points();
        if (!label.empty() && planner::starts_at(view, from, label)) {
          from = planner::skip_blanks(view, from + label.size());
          break;
        }
      }
      const auto second_rank =
          rank_at([&](const planner::Span& span) { return span.start == from; });
      // Both ranks must touch the words around them exactly; a rank elsewhere in the question does
      // not count, and the next joint is tried.
      if (!first_rank || !second_rank) continue;
      std::size_t after = planner::skip_blanks(view, second_rank->end);
      if (after >= points.size() || points[after] != U'的') continue;
      const auto second = label_starting(view, planner::skip_blanks(view, after + 1), dimensions);
      // Two ranks on the same dimension are two ends of one field, not two questions, so they are
      // passed over.
      if (!second || second->first == first->first) continue;
      // The first part's words run from the start of the text, so whatever precedes its rank goes
      // with it; the joint itself belongs to neither part.
      return std::array{JoinedRank{first->first, *first_rank, {0, at.start}},
                        JoinedRank{second->first, *second_rank, {at.end, second->second}}};
    }
  }
  return std::nullopt;
}

}  // namespace kelvra::corvane

/*
 * Finds a question that sets one metric over another and words the note telling the answer to
 * divide the two. figure_over_figure gathers each place a metric is written, by label or by figure
 * word, then tries pairs that stand right next to a joining word: "to" with "ratio" in English, 占
 * or 是 in Chinese. The first pair that fits is returned with the spans of its joining and asking
 * words, and figure_ratio_zh turns that result into the note. Offsets throughout are those of the
 * normalised question.
 */
#include "figure_ratio.h"

#include <algorithm>

#include "labels.h"

namespace kelvra::corvane {
namespace {

// What asks how much of the second figure the first is, after it: 的百分之几, 多少, 的比例, 几倍.
constexpr py::Regex ASKED_RE{
    "\\s*+(?:的\\s*+)?(?:百分之几|百分之多少|多少个点|几个点|几成|多少倍|几倍|百分比|比例|比重|多大比例|"
    "多少比例|多少|多大)"};

// The pattern may take blanks and a 的 first, which the span leaves out: in 可售库存占在途库存的百分之几 the
// match is 9 to 14 and the span 10 to 14.
std::optional<planner::Span> asked_after(const py::Str& question, std::size_t at) {
  const auto found = ASKED_RE.match(question, at);
  if (!found) return std::nullopt;
  std::size_t start = found->start();
  const planner::Text text = question.code_points();
  while (start < found->end() && (py::is_space(text[start]) || text[start] == U'的')) ++start;
  return planner::Span{start, found->end()};
}

// In English the ratio names both figures with 「to」 between: sellable to inbound ratio, the ratio
// of sellable to inbound.
constexpr py::Regex TO_RE{"\\s++to\\s++"};
constexpr py::Regex RATIO_AFTER_RE{"\\s*+ratio(?![a-z])"};
// Tied to the end of the slice it searches, so "ratio of" must run right up to the first figure.
constexpr py::Regex RATIO_BEFORE_RE{"(?<![a-z])ratio\\s++of\\s++(?:the\\s++)?$"};

}  // namespace

std::optional<FigureRatio> figure_over_figure(
    const py::Str& normalized_question, const std::vector<py::Str>& labels,
    const std::vector<std::pair<planner::Span, py::Str>>& figures) {
  const planner::Text text = normalized_question.code_points();
  std::vector<std::pair<planner::Span, py::Str>> named = figures;
  for (const py::Str& label : labels) {
    for (const planner::Span& span : label_spans(label, normalized_question))
      named.emplace_back(span, label);
  }
  // A figure word may name a label outside `labels`; such a hit can be neither side of the ratio.
  const auto planned = [&](const py::Str& label) {
    return std::ranges::find(labels, label) != labels.end();
  };
  for (const auto& [before, over] : named) {
    if (!planned(over)) continue;
    if (const auto to = TO_RE.match(normalized_question, before.end)) {
      for (const auto& [after, under] : named) {
        if (after.start != to->end() || under == over || !planned(under)) continue;
        const auto after_ratio = RATIO_AFTER_RE.match(normalized_question, after.end);
        // The slice begins at 0, so offsets found in it hold for the whole question.
        const auto before_ratio =
            RATIO_BEFORE_RE.search(normalized_question.slice(0, before.start));
        if (!after_ratio && !before_ratio) continue;
        // For "sellable to inbound ratio" the words are 8 to 12 and 19 to 25, and the written text
        // is 0 to 25.
        planner::Spans words{{before.end, after.start}};
        if (after_ratio) words.push_back({after_ratio->start(), after_ratio->end()});
        if (before_ratio) words.push_back({before_ratio->start(), before_ratio->end()});
        const std::size_t start = before_ratio ? before_ratio->start() : before.start;
        const std::size_t end = after_ratio ? after_ratio->end() : after.end;
        return FigureRatio{over, under, normalized_question.slice(start, end), words};
      }
    }
    // 可售库存占在途库存, 销售额 占了 销量: blanks and 了 aside.
    std::size_t at = before.end;
    while (at < text.size() && py::is_space(text[at])) ++at;
    if (at >= text.size() || (text[at] != U'占' && text[at] != U'是')) continue;
    const bool of = text[at] == U'是';
    ++at;
    while (at < text.size() && (py::is_space(text[at]) || text[at] == U'了')) ++at;
    for (const auto& [after, under] : named) {
      if (after.start != at || under == over || !planned(under)) continue;
      const auto asked = asked_after(normalized_question, after.end);
      // 可售库存是在途库存: with no word asking how much of it, 是 says what the figure is.
      if (of && !asked) continue;
      planner::Spans words{{before.end, after.start}};
      // 占 is enough alone, so `words` may hold just the one span.
      if (asked) words.push_back(*asked);
      return FigureRatio{over, under, normalized_question.slice(before.start, after.end), words};
    }
  }
  return std::nullopt;
}

py::Str figure_ratio_zh(const FigureRatio& ratio, const std::vector<py::Str>& dimensions) {
  if (dimensions.empty()) {
    return py::format(
        "{}（{}）：查询结果不含该比例列，本次返回“{}”与“{}”的数值，须以“{}”除以“{}”作答，不是占所有行合计的"
        "比例，不得把数值本身当作比例汇报。",
        py::Str(FIGURE_RATIO_ZH), ratio.written, ratio.over, ratio.under, ratio.over, ratio.under);
  }
  // The quotes around the slot and the ”“ between labels close up, so two dimensions read “A”“B”.
  return py::format(
      "{}（{}）：查询结果不含该比例列，本次按“{}”逐行返回“{}”与“{}”，须以每行的“{}”除以同一行的“{}”作答，"
      "不是各行占所有行合计的比例，不得把数值本身当作比例汇报。",
      py::Str(FIGURE_RATIO_ZH), ratio.written, py::Str("”“").join(dimensions), ratio.over,
      ratio.under, ratio.over, ratio.under);
}

}  // namespace kelvra::corvane

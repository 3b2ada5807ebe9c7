/*
 * Finds a second rank end joined to the first one and builds the instruction an answer follows
 * when the two ends rank by different figures. joined_end walks the rank spans between the first
 * end and the next step, and peels the words in between down to a joining word and at most one
 * metric label. Its JoinedEnd then feeds ends_on_two_figures_zh, which quotes both ends from the
 * same text by their offsets. Both functions read the first end's figure through step_figure over
 * the same stretch, so they agree on it as long as the caller passes the same text, first span and
 * metrics.
 */
#include "joined_ends.h"

#include "../text.h"
#include "field_steps.h"
#include "field_words.h"

namespace kelvra::corvane {
namespace {

// The metric whose label `words` are, blanks aside: 销售额 of 和销售额最低.
const py::Dict* figure_named(planner::TextView words, const std::vector<py::Dict>& metrics) {
  // Blanks are cut from both sides first, so the comparison is with the whole label: a label with
  // further words beside it matches nothing. Words that are blank throughout give null.
  words = words.substr(planner::skip_blanks(words, 0));
  words = words.substr(0, planner::skip_blanks_back(words, words.size()));
  for (const py::Dict& metric : metrics) {
    if (!words.empty() &&
        words == planner::TextView(normalize(metric.get("label_zh")).code_points()))
      return &metric;
  }
  return nullptr;
}

}  // namespace

// Returns the last end that could be chained to the first. An empty `figure` means that the end
// names no figure or repeats the first end's. With first at [0, 2) in 最高的SKU和最低的SKU and 最低 at [7,
// 9), the words between are 的SKU和; dropping 的 and then the group's word leaves 和, so the result is
// [7, 9) with no figure.
std::optional<JoinedEnd> joined_end(const py::Str& text, const planner::Span& first,
                                    const planner::Spans& ranks, std::size_t step,
                                    const py::Dict& group, const std::vector<py::Dict>& metrics) {
  const planner::Text points = text.code_points();
  const std::vector<planner::Text> group_label{planner::normalized(group.get("label_zh"))};
  std::optional<JoinedEnd> joined;
  std::size_t end = first.end;
  for (const planner::Span& span : ranks) {
    // A rank that starts at or before the current end leaves no room for a joining word, and one
    // that runs past `step` belongs to the later step.
    if (span.start <= end || span.end > step) continue;
    const std::size_t from = planner::skip_blanks(points, end);
    const std::size_t to = planner::skip_blanks_back(points, span.start);
    // With only blanks between the ranks, the forward skip passes the backward one: blanks over
    // [2, 4) give from 4 and to 2. The test keeps the unsigned difference from wrapping.
    planner::TextView joint = planner::TextView(points).substr(from, to > from ? to - from : 0);
    // 最高的SKU和最低的SKU: the group named after the first end as well.
    if (joint.starts_with(U"的")) joint.remove_prefix(1);
    for (const FieldWord& word : FIELD_WORDS) {
      if (joint.starts_with(word.word) && !labels_named_by(word, group_label).at.empty()) {
        joint.remove_prefix(word.word.size());
        break;
      }
    }
    for (const std::u32string_view word : JOINED_AFTER) {
      if (!joint.starts_with(word)) continue;
      const planner::TextView rest = joint.substr(word.size());
      const py::Dict* figure = rest.empty() ? nullptr : figure_named(rest, metrics);
      // Words after the joint that are no metric's label mean this rank is not joined. `end` stays
      // where it was, so an earlier joined end is kept.
      if (!rest.empty() && figure == nullptr) break;
      // 销量最高和销量最低: one figure written twice is one rank's two ends.
      const py::Str named = figure == nullptr ? py::Str() : text_of(figure->get("label_zh"));
      const py::Str first_figure = step_figure(text, 0, first.end, metrics);
      joined = JoinedEnd{span, named == first_figure ? py::Str() : named};
      // The next rank is measured from here, which lets a list of ends chain; each success
      // replaces `joined`.
      end = span.end;
      break;
    }
  }
  return joined;
}

py::Str ends_on_two_figures_zh(const py::Str& text, const planner::Span& first,
                               const JoinedEnd& second, const py::Dict& group,
                               const py::Dict& asked, bool inner, std::size_t step,
                               const std::vector<py::Dict>& metrics, const py::Str& sorted) {
  const py::Str label = text_of(group.get("label_zh"));
  const py::Str other = text_of(asked.get("label_zh"));
  const py::Str first_figure = step_figure(text, 0, first.end, metrics);
  const py::Str inner_figure = step_figure(text, step, text.size(), metrics);
  // With `inner`, the last step ranks each group's own rows, by the figure named from `step` on or
  // by a general wording where none is named; otherwise every value found in the rows is listed.
  const py::Str each_step =
      inner ? py::format("再在这两个{}各自的行中按{}取所问的{}（原文「{}」）", label,
                         inner_figure.empty() ? py::Str("各行的数值")
                                              : py::format("各行的“{}”", inner_figure),
                         other, text.slice(step, text.size()))
            : py::format("再分别写出这两个{}有行的各个{}及其数值", label, other);
  // Rows are pairs of the group and the asked field, so a group's figure is spread over several
  // rows. The text therefore has them summed per group before either end is picked, and forbids
  // reading the first row as the answer.
  return py::format(
      "用户问的是两个{0}：按“{1}”取「{2}」的{0}，按“{3}”取「{4}」的{0}，再看各自的{5}：查询模板只能按一种方式"
      "排序和截断，本次{6}返回完整结果集（未截断），每行是一个{0}与{5}的组合；回答须先把每个{0}各行的“{1}”相"
      "加，按合计取「{2}」的{0}，再把每个{0}各行的“{3}”相加，按合计取「{4}」的{0}（两者是同一个{0}时须写明），"
      "{7}；两个{0}都须作答，不得只答其中一个，不得把第一行的组合当作答案，也不得当作 Top N 汇报。",
      label, first_figure, text.slice(first.start, first.end), second.figure,
      text.slice(second.span.start, second.span.end), other, sorted, each_step);
}

}  // namespace kelvra::corvane

#include "shares.h"

namespace kelvra::corvane {
namespace {

// Longest first, so that 占比例 is read whole.
constexpr const char* SHARE_WORDS[] = {"百分比", "占比例", "占比",       "比例",
                                       "比重",   "份额",   "percentage", "share"};
// Between a figure and its share: 销量的占比, 销售额 占比.
constexpr std::u32string_view JOINERS = U"的 ";
// Between an English share and its figure after it: share of sales, percentage of the revenue.
constexpr std::u32string_view OF_THE[] = {U"of the", U"of"};

// Where the figure of an English share starts: after the word, 「of」 or 「of the」 and blanks.
std::size_t figure_after(planner::TextView question, std::size_t end) {
  const auto blanks = [&](std::size_t at) {
    while (at < question.size() && question[at] == U' ') ++at;
    return at;
  };
  const std::size_t at = blanks(end);
  if (at == end) return end;
  for (const std::u32string_view of : OF_THE) {
    if (question.substr(at).starts_with(of)) return blanks(at + of.size());
  }
  return end;
}

py::Str labels_of(const std::vector<py::Dict>& fields) {
  py::List labels;
  for (const py::Dict& field : fields) labels.append(text_of(field.get("label_zh")));
  return py::Str("”“").join(deduplicate(labels));
}

}  // namespace

planner::Spans share_words(const py::Str& normalized_question, const planner::Spans& figures,
                           const planner::Spans& labels) {
  const planner::Text question = normalized_question.code_points();
  planner::Spans words;
  for (const char* word : SHARE_WORDS) {
    for (const planner::Span& found : planner::term_spans(py::Str(word).code_points(), question)) {
      if (std::ranges::none_of(words,
                               [&](const planner::Span& taken) { return inside(found, taken); })) {
        words.push_back(found);
      }
    }
  }
  // A figure of its own, not a share word that the rules read as one (占比).
  const auto own = [&](const planner::Span& figure) {
    return figure.start < figure.end &&
           std::ranges::none_of(
               words, [&](const planner::Span& word) { return inside(figure, word); });
  };
  const bool figure_named = std::ranges::any_of(figures, own);
  planner::Spans shares;
  for (const planner::Span& word : words) {
    std::size_t start = word.start;
    while (start > 0 && JOINERS.find(question[start - 1]) != planner::TextView::npos) --start;
    const std::size_t after = figure_after(question, word.end);
    const auto beside = [&](const planner::Span& span) {
      return span.start < span.end &&
             (span.end == start || (after > word.end && span.start == after));
    };
    if (std::ranges::any_of(
            figures, [&](const planner::Span& figure) { return own(figure) && beside(figure); }) ||
        (figure_named && std::ranges::any_of(labels, beside))) {
      shares.push_back(word);
    }
  }
  return shares;
}

py::Str share_disclosure_zh(const std::vector<py::Dict>& metrics,
                            const std::vector<py::Dict>& dimensions, const py::Object& limited) {
  const py::Str rows =
      py::format("本次按“{}”逐行返回“{}”", labels_of(dimensions), labels_of(metrics));
  if (limited.truthy()) {
    return py::format(
        "用户要求的是占比：查询结果不含占比列，{}并返回完整结果集（未按前 {} 行截断），占比须以各行数值除以"
        "所有行的合计计算后再取前 {} 行，不得把数值本身或前 {} 行的合计当作占比的依据汇报。",
        rows, limited, limited, limited);
  }
  return py::format(
      "用户要求的是占比：查询结果不含占比列，{}，占比须以各行数值除以所有行的合计计算，不得把数值本身当作"
      "占比汇报。",
      rows);
}

}  // namespace kelvra::corvane

// A condition on a figure (销售额超过2万的ASIN, 销量低于300件的SKU, 可售库存为0的ASIN) has no place
// in a query template, yet the rows of the breakdown asked hold the answer: each row's figure
// meets the condition or does not. Those rows run, led by the ones nearest the bound's side, and
// the answer is told which to keep.
#include "../text.h"
#include "builder.h"

namespace kelvra::corvane {
namespace {

// What stands between a figure and its bound belongs to the condition when it is short: 环比下降 of
// 销售额环比下降超过10%, 占比 of 销售额占比低于10%.
constexpr std::size_t CONDITION_LEAD = 6;

struct Bound {
  py::Dict metric;
  std::size_t label_end;
};

// The named metric whose label stands last before the condition: 销售额 in 销售额超过2万.
std::optional<Bound> bound_metric(const std::vector<py::Dict>& metrics, const Span& condition,
                                  const py::Str& text) {
  std::optional<Bound> nearest;
  std::size_t reach = 0;
  for (const py::Dict& metric : metrics) {
    for (const Span& label : label_spans(label_of(metric), text)) {
      if (label.end <= condition.start && (!nearest || label.end > reach)) {
        nearest = Bound{metric, label.end};
        reach = label.end;
      }
    }
  }
  return nearest;
}

// A count of the rows that meet it: 超过2万的ASIN有几个, 低于100的有多少个.
constexpr const char* ROW_COUNTS[] = {"有多少个", "有几个", "有多少", "多少个", "几个", "个数"};

}  // namespace

Spans threshold_counts(const py::Str& text, const Span& condition) {
  const planner::Text question = text.code_points();
  Spans counts;
  for (const char* word : ROW_COUNTS) {
    for (const Span& found : planner::term_spans(py::Str(word).code_points(), question)) {
      if (found.start >= condition.end &&
          std::ranges::none_of(counts, [&](const Span& taken) { return inside(found, taken); })) {
        counts.push_back(found);
      }
    }
  }
  return counts;
}

// Only one bound by a number on a metric of the chosen dataset, over rows of a breakdown the
// question names, is answered so (two bounds may join by 且 or 或, which the answer cannot tell); a
// total has one row, and a bound by another period (超过上周) or on a figure the dataset lacks is
// asked about.
void ContractBuilder::read_threshold(const Question& question, const Condition& condition) {
  if (!condition.on_a_number || condition.several || guidance_.empty() ||
      fields_.dimensions.empty() || !fields_.recommended_metrics.empty() ||
      !fields_.recommended_dimensions.empty())
    return;
  const auto bound = bound_metric(fields_.metrics, condition.span, question.text);
  if (!bound) return;
  const py::Str bound_words = question.text.slice(condition.span.start, condition.span.end);
  std::size_t start = condition.span.start;
  if (start - bound->label_end <= CONDITION_LEAD) start = bound->label_end;
  const planner::Text text = question.text.code_points();
  while (start < condition.span.start && (text[start] == U'的' || py::is_space(text[start]))) {
    ++start;
  }
  const py::Str quoted = question.text.slice(start, condition.span.end);
  threshold_ = Threshold{
      {start, condition.span.end}, quoted, bound->metric, keeps_the_low_rows(quoted, bound_words)};
}

py::Str threshold_disclosure_zh(const py::Str& condition, const py::Dict& metric,
                                const std::vector<py::Dict>& dimensions, const py::Str& sorted,
                                const py::Object& limited) {
  // `metric` and `dimensions` are the template's fields, labelled as the user reads them. A limit
  // asked is left to the answer: the first rows by the figure need not be the ones that meet it.
  py::List labels;
  for (const py::Dict& dimension : dimensions) labels.append(text_of(dimension.get("label_zh")));
  const py::Str uncut =
      limited.truthy() ? py::format("（未按前 {} 行截断）", limited) : py::Str("");
  const py::Str then =
      limited.truthy() ? py::format("，再从中取所问的前 {} 行", limited) : py::Str("");
  return py::format(
      "用户要求的是满足条件的行（“{}”{}）：查询模板无法按指标数值筛选，本次按“{}”逐行返回完整结果集{}{}，"
      "回答须只取满足该条件的行{}（问个数时数这些行），不得把全部行当作满足条件的结果汇报。",
      text_of(metric.get("label_zh")), condition, py::Str("”“").join(deduplicate(labels)), uncut,
      sorted, then);
}

}  // namespace kelvra::corvane

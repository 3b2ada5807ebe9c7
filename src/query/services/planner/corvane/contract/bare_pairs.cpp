#include "bare_pairs.h"

#include <algorithm>

#include "../text.h"

namespace kelvra::corvane {

void add_bare_rows(const Question& question, std::vector<BareField> bare,
                   std::vector<py::Str>& picked, FieldBreakdowns& breakdowns) {
  if (!breakdowns.dimensions.empty()) {
    const std::size_t formed_last =
        std::ranges::max(breakdowns.dimensions, {}, &BreakdownField::position).position;
    for (const BareField& read : bare) {
      if (read.word.start < formed_last) breakdowns.overall.push_back({read.field, read.display});
    }
    std::erase_if(bare, [&](const BareField& read) { return read.word.start < formed_last; });
  }
  std::ranges::sort(bare, {}, [](const BareField& read) { return read.word.start; });
  std::vector<py::Str> added;
  for (const BareField& read : bare) {
    if (!append_unique(picked, text_of(read.field.get("field_name")))) continue;
    py::Dict copy = read.field.copy();
    copy.set("selection_source", "authorized_query_label");
    breakdowns.dimensions.push_back({copy, read.word.start});
    added.push_back(question.text.slice(read.word.start, read.word.end));
  }
  if (breakdowns.dimensions.size() > 1) breakdowns.bare_pairs = std::move(added);
}

py::Str bare_pairs_zh(const FieldBreakdowns& breakdowns, const py::Object& limited) {
  if (breakdowns.bare_pairs.empty()) return py::Str();
  std::vector<BreakdownField> fields = breakdowns.dimensions;
  std::ranges::sort(fields, {}, &BreakdownField::position);
  std::vector<py::Str> labels;
  for (const BreakdownField& field : fields) {
    const py::Str label = text_of(field.record.get("label_zh"));
    labels.push_back(label.empty() ? text_of(field.record.get("verbose_name")) : label);
  }
  const py::Str words = py::Str("」「").join(breakdowns.bare_pairs);
  const py::Str rows = py::Str("”“").join(labels);
  if (limited.truthy()) {
    return py::format(
        "原文「{}」只写了字段名，本次按“{}”的组合逐行返回前 {} 行：排序、条件与名次都按每个组合计，不是其中"
        "一个字段的合计，作答时须这样说明；如问的是某一字段的合计，须按该字段返回全部行后相加再作答。",
        words, rows, limited);
  }
  return py::format(
      "原文「{}」只写了字段名，本次按“{}”的组合逐行返回：每行是一个组合的数值，条件与排序按每个组合判断，"
      "作答时须这样说明；如问的是其中一个字段的合计（例如每个“{}”一共多少），须把同一取值的各行相加后再"
      "判断，并说明这样读取。",
      words, rows, labels.front());
}

}  // namespace kelvra::corvane

#include "bare_pairs.h"

#include <algorithm>

#include "../text.h"

namespace kelvra::corvane {
namespace {

// What asks of the members of the field written right after it: 有没有部门…, 哪个部门的ASIN….
constexpr std::u32string_view MEMBERS_ASKED[] = {U"有没有哪个", U"有没有哪些", U"有没有", U"有哪些",
                                                 U"哪几个",     U"哪个",       U"哪些"};

// Whether the question asks of the members of the first field by its label (有没有部门上月ASIN
// 销售额超过5万, 上周哪个部门的ASIN销量超过200) and writes the second field's label after it, not
// after 有 (哪个部门有ASIN…, which asks of each of its members): what the bound holds, each pair
// or each first member's total, the question leaves open.
bool labels_asked_of(const py::Str& question, const std::vector<py::Str>& labels) {
  const planner::Text text = question.lower_ascii().code_points();
  const planner::Text outer = labels[0].lower_ascii().code_points();
  const planner::Text inner = labels[1].lower_ascii().code_points();
  if (outer.empty() || inner.empty()) return false;
  const std::size_t at = text.find(outer);
  if (at == planner::Text::npos) return false;
  const planner::TextView head = planner::TextView(text).substr(0, at);
  if (std::ranges::none_of(MEMBERS_ASKED,
                           [&](std::u32string_view word) { return head.ends_with(word); }))
    return false;
  const std::size_t after = text.find(inner, at + outer.size());
  if (after == planner::Text::npos) return false;
  const planner::TextView before = planner::TextView(text).substr(0, after);
  return !(before.ends_with(U"有") && !before.ends_with(U"有没有"));
}

py::Str both_readings_zh(const py::Str& words, const py::Str& rows, const py::Str& outer) {
  return py::format(
      "原文「{0}」只写了字段名，本次按“{1}”的组合逐行返回，每行是一个组合的数值。条件有两种读法：按每个组合"
      "判断，或把同一“{2}”的各行相加、按每个“{2}”的合计判断；作答时须两种都判断，结论不同时须分别给出两种"
      "读法的结果并说明各自怎样读取，不得只给其中一种，结论相同时说明两种读法一致。",
      words, rows, outer);
}

}  // namespace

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
  // 有没有 asks whether any row meets what follows, and holds nothing:
  // 有没有站点上周SKU销量超过300.
  const std::size_t last = bare.empty() ? 0 : bare.back().word.start;
  const planner::Text text = question.text.code_points();
  breakdowns.members_held =
      last > 0 && text[last - 1] == U'有' && !text.substr(0, last).ends_with(U"有没有");
  breakdowns.bare_pairs = std::move(added);
}

py::Str bare_pairs_zh(const py::Str& question, const FieldBreakdowns& breakdowns,
                      const std::vector<py::Dict>& dimensions, const py::Object& limited,
                      bool bounded) {
  if (dimensions.size() < 2) return py::Str();
  std::vector<py::Str> labels;
  for (const py::Dict& field : dimensions) {
    const py::Str label = text_of(field.get("label_zh"));
    labels.push_back(label.empty() ? text_of(field.get("verbose_name")) : label);
  }
  const py::Str rows = py::Str("”“").join(labels);
  if (breakdowns.bare_pairs.empty()) {
    if (!bounded || limited.truthy() || dimensions.size() != 2 ||
        !labels_asked_of(question, labels))
      return py::Str();
    return both_readings_zh(py::Str("」「").join(labels), rows, labels.front());
  }
  const py::Str words = py::Str("」「").join(breakdowns.bare_pairs);
  if (limited.truthy()) {
    return py::format(
        "原文「{}」只写了字段名，本次按“{}”的组合逐行返回前 {} 行：排序、条件与名次都按每个组合计，不是其中"
        "一个字段的合计，作答时须这样说明；如问的是某一字段的合计，须按该字段返回全部行后相加再作答。",
        words, rows, limited);
  }
  // 有没有站点上周SKU销量超过300: no pair may pass the bound where a site's total does.
  if (bounded && !breakdowns.members_held) return both_readings_zh(words, rows, labels.front());
  return py::format(
      "原文「{}」只写了字段名，本次按“{}”的组合逐行返回：每行是一个组合的数值，条件与排序按每个组合判断，"
      "作答时须这样说明；如问的是其中一个字段的合计（例如每个“{}”一共多少），须把同一取值的各行相加后再"
      "判断，并说明这样读取。",
      words, rows, labels.front());
}

}  // namespace kelvra::corvane

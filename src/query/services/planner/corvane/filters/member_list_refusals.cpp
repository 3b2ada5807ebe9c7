// 九部以外有哪些部门, 美国除外有哪些国家: a list of a field's members that leaves some out is the
// account's visible members less those, which the ask names; a department it names that the
// account cannot see (销售五部以外) leaves out none of them, and the ask says so.
#include "../text.h"
#include "departments.h"
#include "exclusions.h"
#include "extension/algorithm.h"
#include "outcomes.h"
#include "stage.h"

namespace kelvra::corvane {

Stage::ListRefusals Stage::refused_in_list(const ComponentSpec& spec, const py::List& members,
                                           planner::Ledger& read) const {
  ListRefusals refused;
  const py::Str& text = reading.consumed.reading();
  planner::Spans places;
  for (const py::Object& item : members) {
    const py::Str name = normalize_component_value(item.str());
    const planner::Spans at = all_occurrences(text, name);
    if (at.empty()) continue;
    // 九部 inside 项目九部 stands for the longer member.
    planner::Spans longer;
    for (const py::Object& other : members) {
      const py::Str wider = normalize_component_value(other.str());
      if (wider.size() > name.size() && wider.contains(name))
        std::ranges::copy(all_occurrences(text, wider), std::back_inserter(longer));
    }
    if (!reading.refused.refuses_wholly(name, longer)) continue;
    refused.left_out.push_back(item.str());
    extend(places, at);
  }
  if (spec.is_department()) {
    for (const Mention& mention : numbered_departments(query)) {
      // 销售五部 is written whole, its 销售 before the number that the reader takes.
      const py::Str sales("销售");
      const std::size_t start = mention.at.start;
      const bool whole = start >= sales.size() && query.slice(start - sales.size(), start) == sales;
      const py::Str written = whole ? sales + mention.text : mention.text;
      const py::Str name = normalize_component_value(written);
      const bool seen = std::ranges::any_of(members, [&](const py::Object& item) {
        return normalize_component_value(item.str()).contains(name);
      });
      const planner::Spans at = all_occurrences(text, name);
      if (seen || at.empty() || !reading.refused.refuses_wholly(name)) continue;
      append_unique(refused.unseen, written);
      extend(places, at);
    }
  }
  if (!refused.any()) return refused;
  extend(places, left_out_words(text, py::Str("、").join(refused.left_out)));
  for (const planner::Span& span : places) read.read_question(span);
  return refused;
}

py::Str Stage::refused_in_list_zh(const py::Str& label, const py::List& members,
                                  const ListRefusals& refused) {
  py::Str text;
  if (!refused.left_out.empty()) {
    py::List kept;
    for (const py::Object& item : members) {
      if (!contains(refused.left_out, item.str())) kept.append(item);
    }
    text +=
        py::Str("；除去原文排除的") + quoted_list(refused.left_out) +
        (kept.empty() ? py::Str("，没有其余的") + label
                      : py::format("，其余的{}共 {} 个：{}", label, kept.size(), members_zh(kept)));
  }
  if (!refused.unseen.empty()) {
    text += py::Str("；原文排除的") + label + quoted_list(refused.unseen) + "不在当前账号可见的" +
            label + "之中，排除它没有去掉任何" + label;
  }
  return text;
}

}  // namespace kelvra::corvane

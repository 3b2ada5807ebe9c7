#include "planned_alone.h"

#include "../filters/member_base.h"
#include "../text.h"

namespace kelvra::corvane {
namespace {

// The members that the plan keeps to.
std::vector<py::Str> kept_members(const py::Dict& contract) {
  std::vector<py::Str> members;
  for (const py::Object& entry :
       list_at(dict_at(contract, "execution_ref"), "resolved_component_filters")) {
    for (const py::Str& value : texts_of(entry.get("resolved_value"))) members.push_back(value);
  }
  return members;
}

// The period of the plan, as its time scope names it (最新快照日, 上周), and the one it is set
// beside: 昨天和前天.
// Where the label of the time scope ends: at its first colon outside the notes in brackets,
// as 本周（原文「和上周比」：以上周为对比期） holds one of its own.
std::optional<std::size_t> label_end(const py::Str& time) {
  std::size_t depth = 0;
  const std::u32string text = time.code_points();
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == U'（') ++depth;
    if (text[at] == U'）' && depth > 0) --depth;
    if (text[at] == U'：' && depth == 0) return at;
  }
  return std::nullopt;
}

py::Str period_named(const py::Dict& view) {
  const py::Str time = text_of(view.get("time_scope_zh"));
  const auto colon = label_end(time);
  if (!colon) return py::Str();
  py::Str period = time.slice(0, *colon);
  const py::Str beside("；对比期 ");
  const auto compared = time.find(beside);
  if (!compared) return period;
  const std::size_t from = *compared + beside.size();
  const auto end = time.find(py::Str("："), from);
  const py::Str other = time.slice(from, end.value_or(time.size()));
  const auto aside = other.find(py::Str("（"));
  return period + "和" + (aside ? other.slice(0, *aside) : other);
}

}  // namespace

std::optional<py::Str> planned_alone(const py::Dict& contract) {
  const py::Dict view = dict_at(contract, "model_view");
  const py::List metrics = list_at(view, "metrics");
  if (metrics.empty()) return std::nullopt;
  py::Str whole = period_named(view) + py::Str("、").join(kept_members(contract));
  const py::List dimensions = list_at(view, "dimensions");
  if (!dimensions.empty()) whole += py::format("按{}", py::Str("、").join(dimensions));
  return whole + py::Str("、").join(metrics);
}

py::Str offered_alone(const py::Dict& contract) {
  const py::Dict view = dict_at(contract, "model_view");
  py::Str period = period_named(view);
  if (const auto aside = period.find(py::Str("（"))) period = period.slice(0, *aside);
  const bool latest = period == py::Str("最新快照日");
  // 每天各国家: the days are no members to list.
  std::vector<py::Str> members_of;
  bool by_day = false;
  for (const py::Str& dimension : texts_of(view.get("dimensions"))) {
    if (dimension == py::Str("日期")) {
      by_day = true;
    } else {
      members_of.push_back(py::Str("各") + dimension);
    }
  }
  const py::Str rows = py::Str(by_day ? "每天" : "") + py::Str("、").join(members_of);
  const py::Str figures = py::Str("和").join(list_at(view, "metrics"));
  const py::Str members = py::Str("、").join(kept_members(contract));
  if (latest) return members + rows + "最新的" + figures + "是多少";
  return members + period + rows + (rows.empty() ? "" : "的") + figures + "是多少";
}

}  // namespace kelvra::corvane

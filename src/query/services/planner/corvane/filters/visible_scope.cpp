#include "visible_scope.h"

#include "../text.h"
#include "components.h"
#include "lookup.h"
#include "outcomes.h"
#include "stage.h"

namespace kelvra::corvane {
namespace {

// Words of the notes that say already that the rows are what the account may see (the absent
// members, a share's visible whole, a sum over a field, the members left once some are refused),
// or that the answer reads named members alone off them (a share of one member in another).
constexpr const char* TOLD_ALREADY[] = {"账号无权查看",           "当前账号有权查看",
                                        "当前账号可见的全部",     "当前账号可见的其余",
                                        "结果只含有当前账号可见", "不得以所有行的合计作分母"};

bool told_already(const py::Dict& contract) {
  for (const py::Object& told :
       list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh")) {
    const py::Str text = text_of(told);
    for (const char* words : TOLD_ALREADY)
      if (text.contains(words)) return true;
  }
  return false;
}

// The fields that a filter keeps to named members (九部, B0C1234567): their rows are those
// members', not a rank or a sum among all.
std::vector<py::Str> pinned_fields(const py::Dict& query) {
  std::vector<py::Str> fields;
  for (const py::Object& filter : list_at(query, "filters")) {
    const py::Str op = text_of(filter.get("operator"));
    if (op == py::Str("in") || op == py::Str("=")) fields.push_back(text_of(filter.get("field")));
  }
  return fields;
}

bool contains(const std::vector<py::Str>& names, const py::Str& name) {
  return std::ranges::find(names, name) != names.end();
}

// The first field of the rows that is neither the days nor kept to named members, or "".
py::Str open_field(const py::Dict& query, const py::Dict& execution) {
  std::vector<py::Str> closed = pinned_fields(query);
  for (const py::Object& record : list_at(execution, "date_fields"))
    closed.push_back(text_of(record.get("field_name")));
  for (const py::Object& dimension : list_at(query, "dimensions")) {
    const py::Str field = text_of(dimension.get("field"));
    if (!contains(closed, field)) return field;
  }
  return {};
}

// Whether the rows are members of a field or days only, or none at all, and no filter keeps
// them to named members of any field that the account's sight binds.
bool open_total(const py::Dict& query, const py::Dict& execution, const py::Object& adapter) {
  for (const py::Str& field : pinned_fields(query)) {
    if (field == py::Str("asin") || lookup_component(execution, field, adapter)) return false;
  }
  return true;
}

// The members that the filters keep the rows to, as written in them (美国, B0C1234567).
std::vector<py::Str> pinned_members(const py::Dict& query) {
  std::vector<py::Str> members;
  for (const py::Object& filter : list_at(query, "filters")) {
    const py::Str op = text_of(filter.get("operator"));
    if (op != py::Str("in") && op != py::Str("=")) continue;
    const py::Object value = filter.get("value");
    if (const auto values = value.try_as<py::List>()) {
      for (const py::Object& each : *values) append_unique(members, text_of(each));
    } else {
      append_unique(members, text_of(value));
    }
  }
  return members;
}

// The fields that the account's sight binds and that no filter keeps to named members: 美国's
// rows of a department it may not see are not among them.
std::vector<py::Str> unpinned_components(const py::Dict& query, const py::Dict& execution,
                                         const py::Object& adapter) {
  std::vector<py::Str> open = components_beside(execution, py::Str(), adapter);
  for (const py::Str& field : pinned_fields(query)) {
    const std::vector<py::Str> others = components_beside(execution, field, adapter);
    std::erase_if(open, [&](const py::Str& label) { return !contains(others, label); });
  }
  return open;
}

// Whether the rows are sorted on a figure (a rank), not on a field or the days (for reading).
bool by_figure(const py::Dict& query) {
  const py::List metrics = list_at(query, "metrics");
  return std::ranges::any_of(list_at(query, "orderBy"), [&](const py::Object& order) {
    const py::Str field = text_of(order.get("field"));
    return std::ranges::any_of(metrics, [&](const py::Object& metric) {
      return text_of(metric.get("alias")) == field || text_of(metric.get("field")) == field;
    });
  });
}

// Whether every figure of the rows is a stock level, which a day without a snapshot lacks.
bool snapshots(const py::Dict& execution) {
  const py::List metrics = list_at(execution, "metrics");
  return !metrics.empty() && std::ranges::all_of(metrics, [](const py::Object& metric) {
    return metric.get("is_snapshot").truthy();
  });
}

}  // namespace

void tell_visible_scope(Stage& stage) {
  const auto query = stage.execution.get("query_template").try_as<py::Dict>();
  if (!query || list_at(*query, "metrics").empty() || told_already(stage.contract)) return;
  const std::vector<py::Str> bound = components_beside(stage.execution, py::Str(), stage.adapter);
  if (bound.empty()) return;
  const bool ranked = by_figure(*query) || query->get("limit").truthy();
  const py::Str field = open_field(*query, stage.execution);
  if (field.empty()) {
    if (!open_total(*query, stage.execution, stage.adapter)) {
      // 美国上月销售额: a department out of sight may hold rows of 美国, which the figure lacks.
      const std::vector<py::Str> open = unpinned_components(*query, stage.execution, stage.adapter);
      if (open.empty()) return;
      const py::Str members = quoted_list(pinned_members(*query));
      disclose(stage.contract,
               {py::format("本次的数值只含当前账号有权查看的数据：{0}的数值只含{1}都在其授权范围内"
                           "的行，账号看不到的行不计在内；回答须说明结果是当前账号可见范围内的，"
                           "不得当作{0}的全部数值汇报。",
                           members, py::Str("、").join(py::List::from(open)))});
      return;
    }
    disclose(stage.contract,
             {py::format("本次的数值只含当前账号有权查看的数据（账号只能看到{}都在其授权范围内的"
                         "行），账号看不到的数据不计在内：回答须说明结果是当前账号可见范围内的，"
                         "不得当作全公司的数值汇报。",
                         py::Str("、").join(py::List::from(bound)))});
    return;
  }
  const py::Str label = field_label(stage.execution, field);
  const std::vector<py::Str> beside = components_beside(stage.execution, field, stage.adapter);
  const ComponentSpec* spec = component_spec(field);
  const bool sighted = spec && lookup_component(stage.execution, field, stage.adapter);
  // A rank among the members that the account lists names them, so that the answer can say
  // which it ranked and which had no row. So do the rows of every member (12月每个sku的销量,
  // 昨天各渠道的可售库存): a member the account may see can have no row that it may see, its
  // rows lying in a department out of sight, or no row at all, which no list of the rows shows.
  const bool limited = query->get("limit").truthy();
  py::Str listed;
  const bool every_member =
      !limited && (query->get("orderBy").is_none() || snapshots(stage.execution));
  if (sighted && (ranked || every_member)) {
    if (const auto members = stage.visible_members(*spec);
        members && members->whole() && !members->names.empty())
      listed = visible_members_zh(label, members->names) + "。";
  }
  py::Str unseen = sighted
                       ? py::format("账号看不到的{}不在结果中", label)
                       : py::format(
                             "数据都在账号无权查看范围内的{}不在结果中（账号只能看到{}都在其授权"
                             "范围内的行）",
                             label, py::Str("、").join(py::List::from(bound)));
  if (sighted && !beside.empty()) {
    unseen += py::format("，结果中每个{}的数值也只含{}都在授权范围内的行", label,
                         py::Str("、").join(py::List::from(beside)));
  }
  disclose(stage.contract,
           {listed +
            py::format("本次结果只含当前账号有权查看的数据：{0}；回答须说明结果只在当前账号可见"
                       "的{1}中得出，不得当作全部{1}的排名、个数或合计汇报",
                       unseen, label) +
            // a member cut by the limit is no member without rows: 最高 keeps one row of three
            (listed.empty() || limited ? py::Str("。")
             : snapshots(stage.execution)
                 ? py::format("；名单中不在结果里的{}在所查日期没有可见的库存快照行，须写明，不得"
                              "报为 0。",
                              label)
             : beside.empty()
                 ? py::format("；名单中不在结果里的{}本次没有行，须写明。", label)
                 : py::format(
                       "；名单中不在结果里的{0}本次没有可见的行：它在所查范围内没有行，或它的"
                       "行都在账号看不到的{1}中（结果分不出是哪一种），须写明，不得说成它不存在。",
                       label, py::Str("、").join(py::List::from(beside))))});
}

}  // namespace kelvra::corvane

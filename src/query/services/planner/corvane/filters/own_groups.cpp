#include "own_groups.h"

#include "../text.h"
#include "exclusions.h"
#include "member_base.h"
#include "whole_rows.h"

namespace kelvra::corvane {
namespace {

// 占它所在部门的多少, 占其所属国家的比例, 占自己所在站点的几成: the group is the one that the
// member itself lies in, named by its field.
constexpr py::Regex OWN_GROUP_SHARE_RE{
    "占\\s*+(?:它|其|他|她|自己)?\\s*+(?:所在|所属|所处)\\s*+(?:的\\s*+)?"
    "(?P<group>[^，。,;；!?！？\\n\\s的]{1,6}?)\\s*+(?:的\\s*+)?(?:总\\s*+)?"
    "(?:多少|多大|几成|百分之几|百分之多少|比例|比重|份额|占比|百分比)"};

// The share notes of every row over all rows, which this share is not.
constexpr std::string_view EVERY_ROW_SHARE_ZH = "用户要求的是占比：";

}  // namespace

planner::Spans widen_to_its_own_group(py::Dict contract, py::Dict execution, const py::Str& query) {
  const std::optional<py::Match> share = OWN_GROUP_SHARE_RE.search(query);
  if (!share) return {};
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template) return {};
  // The group is the one field the rows are broken down by, and the member the one value that a
  // filter of another field keeps.
  const py::List dimensions = list_at(*query_template, "dimensions");
  const std::vector<py::Str> dates = fields_of(list_at(execution, "date_fields"), "field_name");
  std::vector<py::Str> groups;
  for (const py::Str& field : fields_of(dimensions, "field")) {
    if (!contains(dates, field)) groups.push_back(field);
  }
  if (groups.size() != 1 || dimensions.size() != 1) return {};
  std::optional<Whole> member;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (!record || leaves_out(entry)) continue;
    const py::Str field = text_of(record->get("field_name"));
    if (field == groups.front()) return {};
    if (member && member->field != field) return {};
    member = Whole{field, text_of(record->get("label_zh")), record->get("resolved_value")};
  }
  if (!member || texts_of(member->members).size() != 1) return {};
  const py::Str group_label = [&] {
    for (const py::Object& record : list_at(execution, "dimensions")) {
      if (text_of(record.get("field_name")) == groups.front())
        return text_of(record.get("label_zh"));
    }
    return share->text("group");
  }();

  py::List kept;
  for (const py::Object& filter : list_at(*query_template, "filters")) {
    if (text_of(filter.get("field")) != member->field) kept.append(filter);
  }
  query_template->set("filters", kept);
  break_down_by(contract, execution, *query_template, *member);
  query_template->set("limit", py::None);

  const py::Str members = members_text(member->members);
  py::List disclosures;
  for (const py::Object& text : drop_the_one_total_note(contract)) {
    if (!text_of(text).starts_with(py::Str(EVERY_ROW_SHARE_ZH))) disclosures.append(text);
  }
  disclosures.append(py::format(
      "用户要求的是{0}占它所在“{1}”的比例（{2}）：查询结果不含占比列，它属于哪个“{1}”要从行中读出，本次不按{0}"
      "筛选，按“{1}”“{3}”逐行返回全部行；须先找出{0}所在的“{1}”，以{0}的数值除以同一“{1}”全部行的合计作答，"
      "并写明它所在的“{1}”及该合计；它在多个“{1}”都有行时须逐个给出，结果中没有它的行时如实说明。该合计只含当前"
      "账号有权查看的数据（账号看不到的“{3}”不在其中），回答须写明这一点；不得以所有行的合计作分母，也不得把数值"
      "本身当作占比汇报。",
      members, group_label, share->text(), member->label));
  dict_at(contract, "answer_contract").set("required_disclosures_zh", disclosures);

  // The member's filter line no longer stands: its field is read whole, and it is the row to read.
  py::Dict view = dict_at(contract, "model_view");
  py::List lines = filter_lines_without(view, *member);
  lines.append(py::format("{}不作筛选：返回全部“{}”的行，{}是要读取的行。", member->label,
                          member->label, members));
  view.set("component_filter_disclosures_zh", lines);
  return {{share->start(), share->end()}};
}

}  // namespace kelvra::corvane

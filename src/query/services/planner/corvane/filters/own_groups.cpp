#include "own_groups.h"

#include "../contract/field_words.h"
#include "../text.h"
#include "exclusions.h"
#include "member_base.h"
#include "whole_rows.h"

namespace kelvra::corvane {
namespace {

// 占它所在部门的多少, 占其所属国家的比例, 占自己所在站点的几成, 占其所在国家的销量比例: the group
// is the one that the member itself lies in, named by its field.
constexpr py::Regex OWN_GROUP_SHARE_RE{
    "占\\s*+(?:它|其|他|她|自己)?\\s*+(?:所在|所属|所处)\\s*+(?:的\\s*+)?"
    "(?P<group>[^，。,;；!?！？\\n\\s的]{1,6}?)\\s*+(?:的\\s*+)?(?:总\\s*+)?"
    // the figure may stand after the group: 占其所在国家的销售额比例
    "(?:(?:销售额|销量|金额|可售库存|在途库存|预留库存|库存)\\s*+(?:的\\s*+)?)?"
    "(?:多少|多大|几成|百分之几|百分之多少|比例|比重|份额|占比|百分比)"};

// The share notes of every row over all rows, which this share is not.
constexpr std::string_view EVERY_ROW_SHARE_ZH = "用户要求的是占比：";

// The disclosures less the share of every row over all rows.
py::List without_every_row_share(const py::Dict& contract) {
  py::List disclosures;
  for (const py::Object& text : drop_the_one_total_note(contract)) {
    if (!text_of(text).starts_with(py::Str(EVERY_ROW_SHARE_ZH))) disclosures.append(text);
  }
  return disclosures;
}

// 每个ASIN占它所在部门的比例: the rows are already each member beside its group, and each row
// is divided by its own group's rows, not by all of them. None where the group is not one of the
// two `fields`, or a filter keeps either to some of its members, whose group totals would be short.
planner::Spans each_in_its_own_group(py::Dict contract, const py::Dict& execution,
                                     const py::Match& share, const std::vector<py::Str>& fields) {
  std::vector<py::Str> labels;
  for (const py::Str& field : fields) {
    py::Str label;
    for (const py::Object& record : list_at(execution, "dimensions")) {
      if (text_of(record.get("field_name")) == field) label = text_of(record.get("label_zh"));
    }
    if (label.empty()) return {};
    labels.push_back(label);
  }
  const py::Str written = share.text("group");
  std::optional<std::size_t> group;
  for (std::size_t at = 0; at < labels.size(); ++at) {
    if (labels[at] == written) group = at;
  }
  if (!group) {
    std::vector<planner::Text> texts;
    for (const py::Str& label : labels) texts.push_back(label.code_points());
    const NamedLabels named = labels_named_by(written.code_points(), texts);
    if (named.at.size() != 1) return {};
    group = named.at.front();
  }
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    const auto record = entry.try_as<py::Dict>();
    if (record && contains(fields, text_of(record->get("field_name")))) return {};
  }
  const py::Str& group_label = labels[*group];
  const py::Str& member_label = labels[1 - *group];
  py::List disclosures = without_every_row_share(contract);
  disclosures.append(py::format(
      "用户要求的是每个“{0}”占它所在“{1}”的比例（{2}）：查询结果不含占比列，本次按“{3}”“{4}”逐行返回全部行；"
      "须以每行的数值除以同一“{1}”全部行的合计作答，并写明各“{1}”的合计。该合计只含当前账号有权查看的数据"
      "（账号看不到的“{0}”不在其中），回答须写明这一点；不得以所有行的合计作分母，也不得把数值本身当作占比汇报。",
      member_label, group_label, share.text(), labels[0], labels[1]));
  dict_at(contract, "answer_contract").set("required_disclosures_zh", disclosures);
  return {{share.start(), share.end()}};
}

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
  if (groups.size() == 2 && dimensions.size() == 2)
    return each_in_its_own_group(contract, execution, *share, groups);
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
  if (!member || texts_of(member->members).empty()) return {};
  const bool several = texts_of(member->members).size() > 1;
  const py::Str group_label = [&] {
    for (const py::Object& record : list_at(execution, "dimensions")) {
      if (text_of(record.get("field_name")) == groups.front())
        return text_of(record.get("label_zh"));
    }
    return share->text("group");
  }();

  drop_filters_on(*query_template, member->field);
  break_down_by(contract, execution, *query_template, *member);
  query_template->set("limit", py::None);

  const py::Str members = members_text(member->members);
  py::List disclosures = without_every_row_share(contract);
  // B0C1234567和B0E5678901各占它所在部门多少: each its own group, which may be one for both.
  if (several) {
    disclosures.append(py::format(
        "用户要求的是{0}各自占它所在“{1}”的比例（{2}）：查询结果不含占比列，它们各属于哪个“{1}”要从行中读出，本次"
        "不按{0}筛选，按“{1}”“{3}”逐行返回全部行；须逐个找出每个成员所在的“{1}”，以它的数值除以同一“{1}”全部行"
        "的合计作答，并写明它所在的“{1}”及该合计；一个成员在多个“{1}”都有行时须逐个给出，结果中没有它的行时如实"
        "说明。该合计只含当前账号有权查看的数据（账号看不到的“{3}”不在其中），回答须写明这一点；不得以所有行的合计"
        "或这几个成员的合计作分母，也不得把数值本身当作占比汇报。",
        members, group_label, share->text(), member->label));
  } else {
    disclosures.append(py::format(
        "用户要求的是{0}占它所在“{1}”的比例（{2}）：查询结果不含占比列，它属于哪个“{1}”要从行中读出，本次不按{0}"
        "筛选，按“{1}”“{3}”逐行返回全部行；须先找出{0}所在的“{1}”，以{0}的数值除以同一“{1}”全部行的合计作答，"
        "并写明它所在的“{1}”及该合计；它在多个“{1}”都有行时须逐个给出，结果中没有它的行时如实说明。该合计只含当前"
        "账号有权查看的数据（账号看不到的“{3}”不在其中），回答须写明这一点；不得以所有行的合计作分母，也不得把数值"
        "本身当作占比汇报。",
        members, group_label, share->text(), member->label));
  }
  dict_at(contract, "answer_contract").set("required_disclosures_zh", disclosures);

  // The member's filter line no longer stands: its field is read whole, and it is the row to read.
  tell_rows_read(contract, *member,
                 py::format("{}不作筛选：返回全部“{}”的行，{}是要读取的行。", member->label,
                            member->label, members));
  return {{share->start(), share->end()}};
}

}  // namespace kelvra::corvane

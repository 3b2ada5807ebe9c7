#include "absent_members.h"

#include "../contract/shop_channels.h"
#include "../text.h"
#include "lookup.h"
#include "outcomes.h"
#include "resolution.h"
#include "stage.h"
#include "visible_members.h"

namespace kelvra::corvane {
namespace {

// Rows taken off an uncut rank by the answer may cut through a tie, which no run looks for. A
// place counted from the lowest (倒数第2名) may tie with the row on either side of it.
constexpr const char* TIED_AT_TAKE =
    "（所取的末一名之后还有数值与它相同的行时，它们与之并列：须写明该名次有并列并一并列出，不得只"
    "取其一）";
constexpr const char* TIED_AT_PLACE =
    "（所取名次上的行与其前后相邻的行数值相同时，它们并列：须写明该名次有并列并一并列出，不得只"
    "取其一）";

// Whether the template filters on a field other than the rows' own and the days: the members
// that the account sees are not divided by it, so no list says which belong to what is asked.
bool scoped_elsewhere(const py::Dict& query, const py::Dict& execution, const py::Str& field) {
  std::vector<py::Str> days;
  for (const py::Object& record : list_at(execution, "date_fields"))
    days.push_back(text_of(record.get("field_name")));
  return std::ranges::any_of(list_at(query, "filters"), [&](const py::Object& filter) {
    const py::Str name = text_of(filter.get("field"));
    return name != field && std::ranges::find(days, name) == days.end();
  });
}

// The notes written for the rows under `limit` are told again for every row.
void retell_under_no_limit(const py::Dict& contract, const py::Object& limit) {
  py::Dict answer = dict_at(contract, "answer_contract");
  const py::List told = list_at(answer, "required_disclosures_zh");
  if (told.empty()) return;
  answer.set("required_disclosures_zh", py::List::from(told, [&](const py::Object& text) {
               return text.is<py::Str>()
                          ? py::Object(shop_note_without_limit(text.as<py::Str>(), limit))
                          : text;
             }));
}

// Every member that the answer must look for among the rows, and whether they are the members the
// question names or all that the account sees.
struct Members {
  py::List names;
  bool named = false;
  py::Str unknown;  // why no list of them could be had, where `names` is empty
};

Members members_to_check(Stage& stage, const py::Dict& query, const py::Str& field,
                         const py::Str& label) {
  const auto spec = std::ranges::find_if(enum_component_specs(), [&](const ComponentSpec& one) {
    return field == py::Str(one.field_name);
  });
  if (spec == enum_component_specs().end())
    return {{}, false, label + "不在当前账号的授权枚举中，无法得知账号下全部的" + label};
  // 九部和二部哪个没出单: the members are the ones named.
  const std::vector<py::Str> named = resolved_values(stage.execution, spec->field_name);
  if (!named.empty()) return {py::List::from(named), true, {}};
  if (scoped_elsewhere(query, stage.execution, field)) {
    return {{},
            false,
            py::Str("当前账号可见的") + label + "名单不按本次的其他筛选条件划分，无法确定哪些" +
                label + "属于本次范围"};
  }
  // Every name is checked, so a list that may not be whole is none.
  const auto visible = stage.visible_members(*spec);
  if (visible && !visible->whole()) return {{}, false, visible->short_of};
  if (!visible || visible->names.empty()) {
    return {{}, false, py::Str("未能取得当前账号可见的完整") + label + "名单"};
  }
  return {visible->names, false, {}};
}

// Takes a disclosure back that no longer holds.
void withdraw(const py::Dict& contract, const py::Str& text) {
  if (text.empty()) return;
  const py::List disclosures =
      list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh");
  py::List kept;
  for (const py::Object& told : disclosures) {
    if (text_of(told) != text) kept.append(told);
  }
  dict_at(contract, "answer_contract").set("required_disclosures_zh", kept);
}

// 倒数第 2 名, or 倒数第 2 到第 3 名: the places from the bottom that the note on them asks.
py::Str bottom_places_zh(const py::Dict& asked) {
  const py::Object first = asked.get("first");
  const py::Object last = asked.get("last");
  return first == last ? py::format("倒数第 {} 名", first)
                       : py::format("倒数第 {} 到第 {} 名", first, last);
}

// What a member with no row tells, where other permission components of the dataset bind its
// rows too: 公司SKU QM20032 listed, but every one of its rows in a department that the account may
// not see. No row then says only that nothing of it is visible, never that it sold nothing.
py::Str unseen_or_unsold(const py::Str& label, const py::Str& metric,
                         const std::vector<py::Str>& beside, bool whole_window) {
  return py::format(
      "。没有销售记录的{0}在结果中没有行：这只说明{3}没有当前账号可见的“{1}”数据，可能{3}没有"
      "销售，也可能它的数据都在账号无权查看的范围内（账号只能看到{2}也在其授权范围内的行），"
      "二者无从区分，不得把它记为 0",
      label, metric, py::Str("、").join(py::List::from(beside)),
      whole_window ? py::Str("整个窗口") : py::Str("本期"));
}

// Rows by day of one field: a member with no row on any day sold nothing on each of them.
void tell_absent_on_days(Stage& stage, const py::Dict& query, const py::Str& field,
                         const py::Str& label, const py::Str& metric) {
  const py::List dimensions = list_at(query, "dimensions");
  if (dimensions.size() != 2 || std::ranges::none_of(dimensions, [&](const py::Object& dimension) {
        return text_of(dimension.get("field")) == field;
      }))
    return;
  const Members members = members_to_check(stage, query, field, label);
  if (members.names.empty()) {
    disclose(
        stage.contract,
        {py::format("整个窗口都没有销售的{0}在结果中没有任何行（每天的“{1}”都为 0），{2}，本次"
                    "无法列出它们：回答须说明结果只含有销售记录的{0}，不在结果中的{0}未能列出。",
                    label, metric, members.unknown)});
    return;
  }
  const py::Str listed = members.named
                             ? py::format("所问的{}共 {} 个：{}", label, members.names.size(),
                                          members_zh(members.names, members.names.size()))
                             : visible_members_zh(label, members.names, members.names.size());
  const std::vector<py::Str> beside = components_beside(stage.execution, field, stage.adapter);
  if (!beside.empty()) {
    disclose(
        stage.contract,
        {listed + unseen_or_unsold(label, metric, beside, true) +
         py::format("：回答须只从结果的行中判断哪些{0}满足条件；不在结果中的{0}须单独写出其名称"
                    "并说明没有可见数据，不得算作满足或不满足条件；没有一行满足时如实答没有。",
                    label)});
    return;
  }
  disclose(stage.contract,
           {listed + py::format("。整个窗口都没有销售的{0}在结果中没有任何行，其“{1}”在当前账号可见"
                                "的范围内每天都为 0（账号无权查看的数据中的销售不计在内，作答时须"
                                "说明是可见范围内的 0）：回答须逐个对照这些{0}，不在结果中的每天都"
                                "按 0 判断是否满足条件，并写出其名称；没有一个满足时如实答没有。",
                                label, metric)});
}

// The members that the account lists, where a row of theirs may lie out of its sight: those with
// no row are set apart as having no visible data, and the rows alone are ranked or compared.
void tell_unseen_or_unsold(Stage& stage, const py::Dict& query, const py::Dict& asked,
                           const py::Str& listed, const std::vector<py::Str>& beside) {
  const py::Str label = text_of(asked.get("label"));
  const py::Str kind = text_of(asked.get("kind"));
  const py::Str seen =
      listed + unseen_or_unsold(label, text_of(asked.get("metric")), beside, false);
  if (kind == py::Str(ABSENT_MEET)) {
    disclose(stage.contract,
             {seen + py::format("：回答须只从结果的行中判断哪些{0}满足条件；不在结果中的{0}须单独写"
                                "出其名称并说明没有可见数据，不得算作满足或不满足条件；没有一行满足"
                                "时如实答没有，不得把结果为空说成全部{0}都有销售。",
                                label)});
    return;
  }
  const py::Object limit = asked.get("limit");
  if (!limit.truthy()) {
    disclose(stage.contract,
             {seen + py::format("，也不得排进名次：回答须在结果的行中排名，并单独写出不在结果中的"
                                "{}、说明它们没有可见数据。",
                                label)});
    return;
  }
  // Every row runs, so that the answer sees which listed members have none.
  py::Dict(query).set("limit", py::None);
  retell_under_no_limit(stage.contract, limit);
  py::Str take = py::format("按结果的顺序取所问的 {} 个", limit) + TIED_AT_TAKE;
  if (kind == py::Str(ABSENT_PLACE)) {
    withdraw(stage.contract, text_of(asked.get("replaces")));
    take = py::Str("在结果的行中从最低的往上数，取") + bottom_places_zh(asked) + TIED_AT_PLACE;
  }
  // The rows may be fewer than the places asked, which no limit left in the template now tells.
  disclose(stage.contract,
           {seen + py::format("，也不得排进名次：本次未应用前 {0} 行的限制、返回完整结果集，以便看"
                              "出哪些{1}没有行；回答须单独写出不在结果中的{1}、说明它们没有可见数"
                              "据，再{2}；结果的行不够所问的个数或名次时，须如实说明有可见数据的"
                              "只有这些{1}、没有该名次，不得补足或推测。",
                              limit, label, take)});
}

// A stock level ranked from the lowest or held low, where other components bind the rows: a
// listed member with no row may have its snapshots out of the account's sight, so its level is
// not known, neither 0 nor the lowest; where no list names the members (ASINs), the answer is
// told that the rows are the visible ones. With no such component a member without a row is told
// nothing: it may hold no stock at all.
void tell_unseen_levels(Stage& stage, const py::Dict& query, const py::Str& field,
                        const py::Str& label, const py::Str& metric, const py::Object& limit) {
  const py::List dimensions = list_at(query, "dimensions");
  if (dimensions.size() != 1 || text_of(dimensions.item(0).get("field")) != field) return;
  const std::vector<py::Str> beside = components_beside(stage.execution, field, stage.adapter);
  if (beside.empty()) return;
  const Members members = members_to_check(stage, query, field, label);
  if (members.names.empty()) {
    disclose(
        stage.contract,
        {py::format("结果只含有当前账号可见“{1}”快照的{0}：数据都在账号无权查看范围内（账号只能看到"
                    "{2}也在其授权范围内的行）的{0}不在结果中，{3}，本次无法列出它们；回答须说明"
                    "名次和条件只在可见的{0}中判断，不得说结果中最低的就是全部{0}中最低的。",
                    label, metric, py::Str("、").join(py::List::from(beside)), members.unknown)});
    return;
  }
  const py::Str listed = members.named
                             ? py::format("所问的{}共 {} 个：{}", label, members.names.size(),
                                          members_zh(members.names, members.names.size()))
                             : visible_members_zh(label, members.names, members.names.size());
  const py::Str unseen =
      listed + py::format(
                   "。其中不在结果中的{0}没有当前账号可见的“{1}”快照：它的数据可能都在"
                   "账号无权查看的范围内（账号只能看到{2}也在其授权范围内的行），其“{1}”"
                   "无从得知，不得记为 0，也不得排进名次或判断是否满足条件",
                   label, metric, py::Str("、").join(py::List::from(beside)));
  if (!limit.truthy()) {
    disclose(stage.contract,
             {unseen + py::format("：回答须只在结果的行中作答，并单独写出不在结果中的{}、说明它们"
                                  "没有可见数据。",
                                  label)});
    return;
  }
  // A member cut by the limit would look like one with no snapshot: every row runs.
  py::Dict(query).set("limit", py::None);
  retell_under_no_limit(stage.contract, limit);
  disclose(
      stage.contract,
      {unseen + py::format("：本次未应用前 {0} 行的限制、返回完整结果集，以便看出哪些{1}没有"
                           "行；回答须单独写出不在结果中的{1}、说明它们没有可见数据，再按结果"
                           "的顺序取所问的 {0} 个{2}；结果的行不够所问的个数时，须如实说明有可见"
                           "数据的只有这些{1}，不得补足或推测。",
                           limit, label, TIED_AT_TAKE)});
}

}  // namespace

void tell_absent_members(Stage& stage, const py::Object& note) {
  const auto asked = note.try_as<py::Dict>();
  const auto query = stage.execution.get("query_template").try_as<py::Dict>();
  if (!asked || !query) return;
  const py::List dimensions = list_at(*query, "dimensions");
  const py::Str field = text_of(asked->get("field"));
  const bool several = asked->get("several").truthy();
  const py::Str label = text_of(asked->get("label"));
  const py::Str metric = text_of(asked->get("metric"));
  const py::Str kind = text_of(asked->get("kind"));
  if (kind == py::Str(ABSENT_DAYS)) return tell_absent_on_days(stage, *query, field, label, metric);
  if (kind == py::Str(ABSENT_LEVEL))
    return tell_unseen_levels(stage, *query, field, label, metric, asked->get("limit"));
  if (dimensions.empty() || text_of(dimensions.item(0).get("field")) != field ||
      several != (dimensions.size() > 1))
    return;
  const bool meet = kind == py::Str(ABSENT_MEET);
  const Members members =
      several ? Members{{}, false, py::Str("按多个字段逐行时无法得知全部的") + label}
              : members_to_check(stage, *query, field, label);
  const std::vector<py::Str> beside = components_beside(stage.execution, field, stage.adapter);
  if (members.names.empty()) {
    // Where other components bind the rows too, no row is no visible data, not a 0.
    const py::Str none = beside.empty()
                             ? py::format("“{}”为 0", metric)
                             : py::format("只说明没有当前账号可见的“{}”数据，不一定为 0", metric);
    const py::Str missing =
        py::format("没有销售记录的{0}在结果中没有行（{1}），{2}，本次无法列出它们", label, none,
                   members.unknown);
    disclose(
        stage.contract,
        {!meet
             ? py::format("结果只在有销售记录的{0}中排名：{1}；回答须说明这一点，不得说结果中最"
                          "低的行就是全部{0}中最低的。",
                          label, missing)
             : py::format("{1}：回答须说明结果只含有销售记录的{0}，满足条件的只能从这些行中取，不在"
                          "结果中的{0}未能列出，不得把结果为空说成全部{0}都有销售。",
                          label, missing)});
    return;
  }
  const py::Str listed = members.named
                             ? py::format("所问的{}共 {} 个：{}", label, members.names.size(),
                                          members_zh(members.names, members.names.size()))
                             : visible_members_zh(label, members.names, members.names.size());
  if (!beside.empty()) return tell_unseen_or_unsold(stage, *query, *asked, listed, beside);
  const py::Str seen =
      listed + py::format(
                   "。没有销售记录的{0}在结果中没有行，其“{1}”在当前账号可见的范围内"
                   "为 0（账号无权查看的数据中的销售不计在内，作答时须说明是可见"
                   "范围内的 0）",
                   label, metric);
  if (meet) {
    disclose(
        stage.contract,
        {seen +
         py::format("：回答须逐个对照这些{0}，不在结果中的也按 0 判断是否满足条件，并写出其名称；"
                    "没有一个满足时如实答没有，不得把结果为空说成全部{0}都有销售。",
                    label)});
    return;
  }
  const py::Object limit = asked->get("limit");
  if (!limit.truthy()) {
    disclose(stage.contract,
             {seen + py::format("，不高于结果中的任何一行，排在结果的第一行之前：回答须把不在结果"
                                "中的{}按 0 算作最低的，不得只按结果中的行排名。",
                                label)});
    return;
  }
  // The members with no row may be the last places asked: every row runs, to show which have one.
  py::Dict(*query).set("limit", py::None);
  retell_under_no_limit(stage.contract, limit);
  if (kind == py::Str(ABSENT_PLACE)) {
    // 倒数第二 counts from the members with no row, which the place's own text knew nothing of.
    withdraw(stage.contract, text_of(asked->get("replaces")));
    const py::Str places = bottom_places_zh(*asked);
    disclose(stage.contract,
             {seen + py::format("，不高于结果中的任何一行：一个行数限制无法把它们算进名次，本次未应"
                                "用前 {0} 行的限制、返回完整结果集；回答须把不在结果中的{1}（按 0 "
                                "计）排在结果的第一行之前，再从最低的往上数，取{2}，不得只在结果的"
                                "行中数名次。",
                                limit, label, places)});
    return;
  }
  disclose(
      stage.contract,
      {seen +
       py::format("，不高于结果中的任何一行：一个行数限制无法把它们算进名次，本次未应用前 {0} 行的"
                  "限制、返回完整结果集；回答须先列出不在结果中的{1}（按 0 计），再按结果的顺序"
                  "补足所问的 {0} 个，不得只从结果中取最低的行。",
                  limit, label)});
}

}  // namespace kelvra::corvane

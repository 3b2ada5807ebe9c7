/*
 * Turns a plan kept to two members into the rows of one of them, the whole, over the other's
 * field, and tells the answer which row to divide by their sum. own_total_of decides whether such
 * a share is asked and which member is the whole, and two_members supplies both. Both early
 * returns come before the first edit, so an empty result leaves contract and execution as they
 * were.
 */
#include "own_totals.h"

#include <algorithm>

#include "../contract/figure_ratio.h"
#include "../text.h"
#include "member_base.h"
#include "own_total_reading.h"
#include "whole_rows.h"
#include "wholes.h"

namespace kelvra::corvane {
namespace {

// The share notes of every row over all rows, which this share is not.
constexpr std::string_view EVERY_ROW_SHARE_ZH = "用户要求的是占比：";
}  // namespace

planner::Spans widen_to_the_own_total(py::Dict contract, py::Dict execution, const py::Str& query) {
  const std::optional<OwnTotal> found = own_total_of(execution, query);
  if (!found) return {};
  // 九部可售库存占在途库存的比例: one figure over the other, in the member's own row.
  if (std::ranges::any_of(list_at(dict_at(contract, "answer_contract"), "required_disclosures_zh"),
                          [](const py::Object& text) {
                            return text_of(text).starts_with(py::Str(FIGURE_RATIO_ZH));
                          }))
    return {};
  const std::vector<Named> named = two_members(execution, normalize(query).code_points());
  const Named& whole = named[found->whole];
  // own_total_of has already found exactly two members in this text, so the whole's index is 0 or
  // 1 and this is the other one.
  const Named& part = named[1 - found->whole];
  py::Dict query_template = execution.get("query_template").as<py::Dict>();

  // For 九部 in 美国 as a share of 九部, the filter on 美国 goes and the one on 九部 stays, since 九部's rows
  // in every country make the denominator.
  drop_filters_on(query_template, part.field);
  // own_total_of lets a breakdown by the whole's field through, as 占部门总额 may have planned one; the
  // rows are to be split by the part's field instead.
  drop_the_breakdown_by(contract, execution, query_template,
                        Whole{whole.field, whole.label, whole.member, {}});
  const Whole rows{part.field, part.label, part.member, {}};
  break_down_by(contract, execution, query_template, rows);
  const py::Object figure = list_at(query_template, "metrics")[0].get("field");
  query_template.set("orderBy", py::List{py::Dict{{"field", figure}, {"desc", true}}});
  // A row cut off by a limit would be missing from the sum that the share is divided by.
  query_template.set("limit", py::None);

  // 星禾: the shop, every channel of it.
  const py::Str whole_member =
      whole.member.is<py::List>()
          ? py::format("“{}”（{}）", whole.written_as, members_text(whole.member))
          : members_text(whole.member);
  const py::Str part_member = members_text(part.member);
  // 在美国和日本的销量占本部门多少: their rows together, or each one's where each is asked.
  const bool several = part.member.is<py::List>();
  // With rows 美国 30, 日本 20 and 50 elsewhere, the parts together are 50 of 100, or 50%; asked one
  // by one they are 30% and 20%.
  const bool each = several && asks_each_as_well(query);
  const py::Str part_shown = !several ? part_member
                             : each   ? part_member + "各自"
                                      : part_member + "合计";
  const py::Str part_rows = !several ? py::format("{}所在行的数值", part_member)
                            : each   ? py::format("{}所在各行的数值分别", part_member)
                                     : py::format("{}所在各行的数值之和", part_member);
  const py::Str& share = found->quoted;
  const py::Str periods = query_template.get("dataComparison").truthy()
                              ? py::Str("；本期与对比期须各自按此算出占比，再比较两期占比的升降")
                              : py::Str("");
  py::List disclosures;
  for (const py::Object& text : drop_the_one_total_note(contract)) {
    if (!text_of(text).starts_with(py::Str(EVERY_ROW_SHARE_ZH))) disclosures.append(text);
  }
  disclosures.append(py::format(
      "用户要求的是{6}占{1}自身合计的比例（{2}）：查询结果不含占比列，本次保留“{3}”为{1}的筛选、不按{0}"
      "筛选，按“{4}”逐行返回{1}的全部行；须以{7}除以这些行的合计（即{1}在全部“{4}”的合计）"
      "作答，并写明该合计{5}；结果中没有{0}的行时如实说明。该合计只含当前账号有权查看的数据（账号看不到的"
      "“{4}”不在其中），回答须写明这一点；不得以全部“{3}”的合计作分母，也不得把数值本身当作占比汇报。",
      part_member, whole_member, share, whole.label, part.label, periods, part_shown, part_rows));
  // Set for a bare field word such as 占部门总额, which could also mean all departments; 占本部门 leaves it
  // false.
  if (found->taken) {
    disclosures.append(py::format(
        "原文「{0}」没有写明是哪个“{1}”的合计，本次按{2}自身的合计计算；如要的是占全部“{1}”合计的比例，"
        "请写明“占全部{1}”。",
        found->whole_written, whole.label, whole_member));
  }
  dict_at(contract, "answer_contract").set("required_disclosures_zh", disclosures);

  // The part's filter line no longer stands: its field is read whole, and it is the row to read.
  tell_rows_read(contract, rows,
                 py::format("{}不作筛选：返回{}的全部“{}”的行，{}是要读取的行。", part.label,
                            whole_member, part.label, part_member));
  return {found->share};
}
}  // namespace kelvra::corvane

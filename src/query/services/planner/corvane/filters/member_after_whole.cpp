#include "member_after_whole.h"

#include <algorithm>

#include "../text.h"
#include "asins.h"
#include "exclusions.h"
#include "follow_ups.h"
#include "member_base.h"
#include "whole_rows.h"
#include "wholes.h"

namespace kelvra::corvane {

namespace {

// The notes that a shorthand the question wrote stands for a member (部门“二部”在当前账号只对应
// “销售二部”，本次按“销售二部”查询), which no longer stand once the member is a row to read and no
// filter: each names the member's row instead.
py::List shorthands_as_rows(const py::List& disclosures, const py::Str& label,
                            const std::vector<py::Str>& members) {
  py::List notes;
  for (const py::Object& note : disclosures) {
    py::Str text = text_of(note);
    for (const py::Str& member : members) {
      const py::Str filtered = py::format("，本次按“{}”查询。", member);
      if (text.starts_with(label) && text.ends_with(filtered)) {
        text = text.slice(0, text.size() - filtered.size()) +
               py::format("，本次取“{}”所在的行，不按它筛选。", member);
        break;
      }
    }
    notes.append(text);
  }
  return notes;
}

// Words that ask rows of their own: 各国家, 每天, 按部门, 分渠道, 逐日.
constexpr const char* ROWS_BEFORE[] = {"各", "每", "按", "分", "逐"};

// 本月销量多少 日本各渠道呢: the filter on the member goes, and its field is a row beside the rows
// the follow-up asks, so that all rows add up to the question's total and the member's rows
// answer the follow-up.
void answer_inside_each(py::Dict contract, py::Dict execution, py::Dict query_template,
                        const py::Dict& asked, const FollowUp& follow,
                        const std::vector<py::Str>& written) {
  const py::Str member = py::Str("”、“").join(py::List::from(written));
  const Whole whole{text_of(asked.get("field_name")), text_of(asked.get("label_zh")),
                    asked.get("resolved_value"), py::Str()};
  drop_filters_on(query_template, whole.field);
  const std::vector<py::Str> rows = fields_of(list_at(query_template, "dimensions"), "field");
  py::List split;
  for (const py::Object& dimension : list_at(execution, "dimensions")) {
    if (text_of(dimension.get("field_name")) != whole.field)
      split.append(py::format("“{}”", text_of(dimension.get("label_zh"))));
  }
  if (std::ranges::find(rows, whole.field) == rows.end())
    break_down_by(contract, execution, query_template, whole);
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List disclosures =
      shorthands_as_rows(drop_the_one_total_note(contract), whole.label, written);
  disclosures.append(py::format(
      "原文前一句没有限定{0}，问的是全部{0}的合计，后一句追问了“{1}”：本次不按{0}筛选，按{3}和“{0}”逐行返"
      "回全部行，前一问须以所有行的合计作答，并写明只含当前账号有权查看的{0}；后一问取{0}为“{2}”的各行，"
      "逐行作答，结果中没有其行时，须说明它不在本次结果中，不得据此把它记为 0。",
      whole.label, follow.written, member, py::Str("、").join(split)));
  answer.set("required_disclosures_zh", disclosures);
  tell_rows_read(contract, whole,
                 py::format("{0}不作筛选：返回全部“{0}”的行，“{1}”的各行是后一句追问的行。",
                            whole.label, member));
}

// Whether the question before the follow-up asks one total, and the follow-up the one field of
// rows beside the member's own: 本月销量多少 日本各渠道呢.
bool one_total_before(const py::Dict& query_template, const py::Str& query, const FollowUp& follow,
                      const py::Str& field) {
  std::vector<py::Str> rows = fields_of(list_at(query_template, "dimensions"), "field");
  std::erase(rows, field);
  if (rows.size() != 1 || follow.words.empty()) return false;
  const py::Str before = normalize(query.slice(0, follow.words.front().start));
  return std::ranges::none_of(ROWS_BEFORE, [&](const char* word) { return before.contains(word); });
}

}  // namespace

planner::Spans answer_the_whole_and_the_member(py::Dict contract, py::Dict execution,
                                               const py::Str& query) {
  auto query_template = execution.get("query_template").try_as<py::Dict>();
  if (!query_template) return {};
  std::vector<py::Dict> records;
  for (const py::Object& entry : list_at(execution, "resolved_component_filters")) {
    if (const auto record = entry.try_as<py::Dict>(); record && !leaves_out(entry))
      records.push_back(*record);
  }
  std::optional<py::Dict> asked;
  std::optional<FollowUp> follow;
  // 上周销量多少 日本呢 加拿大呢 asks the whole, then each member in a clause of its own.
  for (const py::Dict& record : records) {
    if ((follow = follow_ups_after_none(
             query, text_of(record.get("requested_value")).split(py::Str("、"))))) {
      asked = record;
      break;
    }
  }
  if (!asked) return {};
  // 九部上周销量多少，其中美国多少: the part's rows inside the member are planned already.
  const py::Str asked_field = text_of(asked->get("field_name"));
  if (std::ranges::none_of(list_at(*query_template, "filters"), [&](const py::Object& filter) {
        return text_of(filter.get("field")) == asked_field;
      }))
    return {};
  const py::Str label = text_of(asked->get("label_zh"));
  // Each member as its row names it (销售二部 for 二部), where each stands for one row.
  std::vector<py::Str> written = text_of(asked->get("requested_value")).split(py::Str("、"));
  if (const std::vector<py::Str> resolved = texts_of(asked->get("resolved_value"));
      resolved.size() == written.size())
    written = resolved;
  const py::Str member = py::Str("”、“").join(py::List::from(written));
  // 本月销量多少 日本各渠道呢: the rows by the field the follow-up asks, of every member.
  // Another member that may bound the follow-up too, a rank over all, rows that the question asks
  // before the follow-up (上周各国家销量 日本各渠道呢, 上周每天销量 日本各渠道呢) or a figure
  // of the member's rows beyond each row's own (日本每天平均多少, 日本每天最多多少) ask below.
  const py::Str text = normalize(query);
  const bool inside_each =
      follow->rows && records.size() == 1 && !query_template->get("orderBy").truthy() &&
      query_template->get("limit").is_none() && !text.contains("占") &&
      !normalize(follow->written).contains("均") &&
      one_total_before(*query_template, query, *follow, text_of(asked->get("field_name")));
  if (inside_each) {
    answer_inside_each(contract, execution, *query_template, *asked, *follow, written);
    return follow->words;
  }
  const std::optional<Whole> whole = whole_of(execution, *query_template, query);
  // 上周卖得最好的ASIN 日本呢, 九部上周销量 日本呢: the rows of one field cannot say both what the
  // question asked and what the follow-up asks of the member, nor whether the other member
  // bounds it too.
  // 上月各部门销量 九部金额多少 asks every member's row, then one member's: the rows say both.
  const bool total = only_the_total(execution, *query_template);
  const std::vector<py::Str> rows = fields_of(list_at(*query_template, "dimensions"), "field");
  const bool each_row = whole && rows == std::vector<py::Str>{whole->field} &&
                        !query_template->get("orderBy").truthy() &&
                        query_template->get("limit").is_none();
  if (follow->rows || records.size() > 1 || !whole ||
      whole->field != text_of(asked->get("field_name")) || !(total || each_row) ||
      text.contains("占")) {
    ask_for_rows(
        contract, execution,
        py::format(
            "原文前一句没有限定{0}，后一句追问了“{1}”：请确认是要全部{0}的结果和“{2}”的结果各一份，"
            "还是只看“{2}”。",
            label, follow->written, member),
        py::format("确认是否只看“{}”", member));
    return follow->words;
  }
  // 上周每天销量多少 日本呢 asks each day's total: the rows of one day add up to it, not all rows.
  const bool by_date = total && !rows.empty();
  drop_filters_on(*query_template, whole->field);
  query_template->set("limit", py::None);
  if (total) break_down_by(contract, execution, *query_template, *whole);
  py::Dict answer = dict_at(contract, "answer_contract");
  py::List disclosures = shorthands_as_rows(drop_the_one_total_note(contract), label, written);
  const py::Str first = by_date ? py::format("问的是全部{0}按日期的合计", label)
                        : total ? py::format("问的是全部{0}的合计", label)
                                : py::format("问的是每个{0}各自的数值", label);
  const py::Str answered = by_date ? py::Str("前一问须把同一日期的各行相加作答")
                           : total ? py::Str("前一问须以所有行的合计作答")
                                   : py::Str("前一问逐行作答");
  disclosures.append(py::format(
      "原文前一句没有限定{0}，{3}，后一句追问了“{1}”：本次不按{0}筛选，逐行返回全部“{0}”的数值，{4}，并写明"
      "只含当前账号有权查看的{0}；后一问取“{2}”所在的行，结果中没有其行时，须说明它不在本次结果中，不得据此把"
      "它记为 0。",
      label, follow->written, member, first, answered));
  answer.set("required_disclosures_zh", disclosures);
  // The filter line of the member no longer stands: its field is read whole.
  py::Dict view = dict_at(contract, "model_view");
  py::List lines;
  const py::Str filtered = label + "按当前账号授权枚举";
  for (const py::Object& line : list_at(view, "component_filter_disclosures_zh")) {
    const py::Str text = text_of(line);
    if (!text.starts_with(filtered) && !text.starts_with(py::Str(ASIN_LITERAL_ZH)))
      lines.append(line);
  }
  lines.append(
      py::format("{0}不作筛选：返回全部“{0}”的行，“{1}”是后一句追问的行。", label, member));
  view.set("component_filter_disclosures_zh", lines);
  return follow->words;
}

}  // namespace kelvra::corvane

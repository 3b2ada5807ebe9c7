/*
 * Ends the handling of a named filter value in one of two ways: a filter goes into the query
 * template with its record and disclosure, or block withdraws the template and leaves a message
 * for the user. The contract and execution dictionaries are changed in place and carry all state
 * between the calls. The functions that write a filter or tell of sums first look for the
 * template, so after a block they add no filter and no note on sums. The tell functions read the
 * records that the filter writers leave, and so have to run after them.
 */
#include "outcomes.h"

#include <algorithm>

#include "../text.h"
#include "exclusions.h"

namespace kelvra::corvane {
namespace {

// Serves ask as both the contract's status and the model view's filter state.
constexpr const char* ASK = "clarify_required";
constexpr const char* ASK_ACTION = "ask_user_for_component_filter";

}  // namespace

py::Str quoted(const py::Object& value) { return py::Str("“") + value.str() + "”"; }

py::Str quoted_list(const std::vector<py::Str>& values) {
  std::vector<py::Str> shown;
  for (const py::Str& value : values) shown.push_back(quoted(value));
  return py::Str("、").join(shown);
}

// Needs a model_view in the contract already. Messages are appended, so a second block keeps the
// first one's text, while status, state and next action are overwritten by the latest. The
// contract handed in is the one returned.
py::Dict block(py::Dict contract, py::Dict execution, const char* status, const char* state,
               const char* next_action, const py::Str& message) {
  contract.set("status", status);
  py::Dict model_view = contract.at("model_view").as<py::Dict>();
  model_view.set("component_filter_state", state);
  model_view.set("next_action", next_action);
  model_view.set_default("clarification_messages_zh", py::List()).as<py::List>().append(message);
  // Without the template there is nothing left to run, so the question cannot be answered over the
  // full range with the filter missing.
  execution.pop("query_template");
  execution.pop("query_template_fill_rules_zh");
  return contract;
}

py::Dict ask(const py::Dict& contract, const py::Dict& execution, const py::Str& message) {
  return block(contract, execution, ASK, ASK, ASK_ACTION, message);
}

py::Str shorthand_zh(const py::Str& label, const py::Str& written, const py::Str& member) {
  return label + "“" + written + "”在当前账号只对应“" + member + "”，本次按“" + member + "”查询。";
}

py::Str written_otherwise_zh(const py::Str& label, const py::Str& written, const py::Str& member) {
  return label + "“" + written + "”即当前账号的“" + member + "”（写法不同），本次按“" + member +
         "”查询。";
}

py::Str no_unique_member(const py::Str& label, const py::Str& requested,
                         const std::vector<py::Str>& hint, const py::Str& visible) {
  return no_unique_member(label, std::vector<py::Str>{requested}, hint, visible);
}

// Builds the message from the most helpful fact at hand: near members if there are any, else the
// list of visible members, else only the request for an exact name. The hint branch returns early,
// so `visible` is not shown beside near members.
py::Str no_unique_member(const py::Str& label, const std::vector<py::Str>& requested,
                         const std::vector<py::Str>& hint, const py::Str& visible) {
  py::Str message = label + quoted_list(requested) + "没有唯一完整等值的授权成员，";
  if (!hint.empty()) {
    message += py::Str("当前账号可见的近似成员：") + quoted_list(hint) + "；";
    return message + "请指定当前账号可见的准确" + label + "名称。";
  }
  if (!visible.empty()) message += visible + "；";
  // Only a whole list proves that a name lies outside it. An empty list, or one that ends with the
  // cut marker, proves nothing, so the message stops at the request. The marker has to be the very
  // end of `visible` for this test to see it.
  if (visible.empty() || visible.ends_with(LIST_MAY_BE_CUT_ZH))
    return message + "请指定当前账号可见的准确" + label + "名称。";
  // No member is near the name: what the account may see does not hold it, whether it exists
  // outside that or not at all, which the members listed cannot tell apart. Several names are
  // quoted once, above.
  const py::Str named = requested.size() == 1 ? quoted_list(requested) : py::Str("以上名称都");
  message += named + "不在当前账号有权查看的" + label + "中：可能是账号无权查看，也可能没有这个" +
             label + "，二者无从区分；";
  return message + "请指定当前账号可见的准确" + label + "名称。";
}

// Two cases share the text: nothing written after the label, or something written that is quoted
// back as punctuation only.
py::Str blank_value(const py::Str& label, const py::Str& written) {
  const py::Str what =
      written.empty() ? py::Str("没有给出取值") : py::Str("取值") + quoted(written) + "只有标点";
  return py::Str("识别到") + label + "筛选，但" + what +
         "，已阻止扩大为全范围查询；请指定当前账号可见的准确" + label + "取值。";
}

py::Str unreadable_value(const py::Str& label, const py::Str& written) {
  return py::Str("识别到") + label + "筛选，但未能从" + quoted(written) +
         "读出取值，已阻止扩大为全范围查询；请指定当前账号可见的准确" + label + "取值。";
}

// Keeps three lists in step: the filter that runs, the record that later steps read, and the
// disclosure shown in the model view. Missing lists are created, but query_template and model_view
// must exist beforehand.
void record_resolution(const py::Dict& contract, py::Dict execution, const py::Dict& filter,
                       const py::Dict& record, const py::Str& disclosure) {
  execution.at("query_template")
      .as<py::Dict>()
      .set_default("filters", py::List())
      .as<py::List>()
      .append(filter);
  execution.set_default("resolved_component_filters", py::List()).as<py::List>().append(record);
  contract.at("model_view")
      .as<py::Dict>()
      .set_default("component_filter_disclosures_zh", py::List())
      .as<py::List>()
      .append(disclosure);
}

namespace {

void write_members(const py::Dict& contract, const py::Dict& execution, const ComponentSpec& spec,
                   const py::Str& requested, const std::vector<py::Str>& resolved, bool multiple,
                   const char* strategy, const py::Str& disclosure) {
  // A template already withdrawn by a block stays withdrawn: returning here also keeps the blocked
  // state from being overwritten with "resolved".
  if (!execution.get("query_template").is<py::Dict>()) return;
  // With `multiple` false only the first value is used, so `resolved` must not be empty. 美国 alone
  // gives "=" and the text itself; 美国 and 日本 give "in" and a list.
  const py::Object value =
      multiple ? py::Object(py::List::from(resolved)) : py::Object(resolved.front());
  const py::Dict filter{
      {"field", spec.field_name}, {"operator", multiple ? "in" : "="}, {"value", value}};
  const py::Dict record{{"field_name", spec.field_name},
                        {"label_zh", spec.label_zh},
                        {"requested_value", requested},
                        {"resolved_value", value},  // the filter's own list when there are several
                        {"match_strategy", strategy}};
  // The state comes before the disclosures in the model view.
  contract.at("model_view").as<py::Dict>().set("component_filter_state", "resolved");
  record_resolution(contract, execution, filter, record, disclosure);
}

}  // namespace

// Flattens single values and lists into one sequence in record order. Values repeated across
// records are kept twice, and records of left-out members count too, by the members they keep.
std::vector<py::Str> resolved_values(const py::Dict& execution, const char* field_name) {
  std::vector<py::Str> values;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (!record.is<py::Dict>() || record.get("field_name") != py::Str(field_name)) continue;
    const py::Object resolved = record.get("resolved_value");
    if (!resolved.is<py::List>()) {
      values.push_back(text_of(resolved));
      continue;
    }
    for (const py::Object& value : resolved.as<py::List>()) values.push_back(text_of(value));
  }
  return values;
}

// `multiple` decides the form, not the number of values: one value with `multiple` true still
// becomes an "in" list and is told as 任一命中.
void write_filter(const py::Dict& contract, const py::Dict& execution, const ComponentSpec& spec,
                  const py::Str& requested, const std::vector<py::Str>& resolved, bool multiple) {
  const py::Str shown = multiple ? quoted_list(resolved) : quoted(resolved.front());
  write_members(contract, execution, spec, requested, resolved, multiple, "exact_normalized",
                py::Str(spec.label_zh) + "按当前账号授权枚举完整等值匹配为" + shown +
                    (multiple ? "（任一命中）。" : "。"));
}

// The filter holds the members kept, not a negation of those refused. `kept` must have at least
// one member, since a single one is written with "=" from the front of the list.
void write_left_out(const py::Dict& contract, const py::Dict& execution, const ComponentSpec& spec,
                    const py::Str& requested, const std::vector<py::Str>& excluded,
                    const std::vector<py::Str>& kept) {
  const py::Str told = left_out_disclosure(spec.label_zh, excluded, kept);
  write_members(contract, execution, spec, requested, kept, kept.size() > 1, LEFT_OUT_STRATEGY,
                told);
  disclose(contract, {told});
}

// A text already present word for word is skipped, so telling the same thing twice is harmless. An
// empty `texts` returns before any list is created.
void disclose(const py::Dict& contract, const std::vector<py::Str>& texts) {
  if (texts.empty()) return;
  py::List disclosures = dict_at(contract, "answer_contract")
                             .set_default("required_disclosures_zh", py::List())
                             .as<py::List>();
  for (const py::Str& text : texts) {
    if (!disclosures.contains(text)) disclosures.append(text);
  }
}

// Chooses among three notes by how the rows are split: by days alone, by other fields, or not at
// all. Refused members, single values and lists of fewer than two get no note.
void tell_summed_members(const py::Dict& contract, const py::Dict& execution) {
  const py::Object query = execution.get("query_template");
  if (!query.is<py::Dict>()) return;
  // One total row is the members' sum, and so is each day's row where the rows are days alone
  // (美国和日本上周每天销量), or each row of another field where the members were listed and get
  // no rows of their own (美国和日本上月销量最高的ASIN).
  const py::List dimensions = list_at(query.as<py::Dict>(), "dimensions");
  // The check for emptiness is needed because all_of is true of an empty list, which would make a
  // single total row look like daily rows. Rows by date and 渠道 together are not days alone and
  // fall under by_others.
  const bool by_day =
      !dimensions.empty() && std::ranges::all_of(dimensions, [&](const py::Object& row) {
        return row.is<py::Dict>() &&
               std::ranges::any_of(list_at(execution, "date_fields"), [&](const py::Object& field) {
                 return field.is<py::Dict>() &&
                        text_of(field.get("field_name")) == text_of(row.get("field"));
               });
      });
  // The template names its row fields under "field", the execution's dimensions under
  // "field_name"; the labels come from the latter.
  std::vector<py::Str> grouped;
  py::List rows;  // the other fields' labels, as the rows name them
  for (const py::Object& dimension : list_at(execution, "dimensions")) {
    grouped.push_back(text_of(dimension.get("field_name")));
    rows.append(py::format("“{}”", text_of(dimension.get("label_zh"))));
  }
  const bool by_others = !dimensions.empty() && !by_day;
  std::vector<py::Str> told;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    // The members left once some are refused are asked for as one whole: 不含九部的销售额.
    if (!record.is<py::Dict>() || leaves_out(record)) continue;
    const py::Dict& filter = record.as<py::Dict>();
    const py::Object value = filter.get("resolved_value");
    if (!value.is<py::List>() || value.as<py::List>().size() < 2) continue;
    std::vector<py::Str> members;
    for (const py::Object& member : value.as<py::List>()) members.push_back(text_of(member));
    const py::Str label = text_of(filter.get("label_zh"));
    if (by_others) {
      // A shop named once (星禾) is one member, though its channels are several values.
      const std::vector<py::Str> written =
          text_of(filter.get("requested_value")).split(py::Str("、"));
      // Where the member's own field is among the rows, each member has its own figure and no sum
      // is to be told.
      if (written.size() < 2 ||
          std::ranges::find(grouped, text_of(filter.get("field_name"))) != grouped.end())
        continue;
      // Resolved names are quoted when they pair off with the written ones. Two names written that
      // resolve to three values are quoted as written, so the user sees two items and not three.
      const py::Str listed = quoted_list(members.size() == written.size() ? members : written);
      told.push_back(py::format(
          "原文列出了{0}，结果没有按“{1}”分行：每个{2}的数值是{0}相加后的合计，不是其中任何一个的数值；作答时"
          "须写明这是合计，如需各{1}各自的数值，须按“{1}”拆分后重新查询。",
          listed, label, py::Str("、").join(rows)));
      continue;
    }
    // Here the count of written names is not looked at: a single name that resolves to several
    // values is also told as a sum.
    if (by_day) {
      told.push_back(label + quoted_list(members) + "的结果是合计：查询按日期分行，未按" + label +
                     "拆分，每天的一行是这些" + label +
                     "相加后的数值，不是各自的数值；作答时须写明这是合计，如需各自的数值，须按" +
                     label + "拆分后重新查询。");
      continue;
    }
    // Reached when the template has no dimensions at all, so the result is one row over all
    // members.
    told.push_back(label + quoted_list(members) + "的结果是合计：查询未按" + label +
                   "拆分，返回的是这些" + label +
                   "相加后的一行，不是各自的数值；作答时须写明这是合计，如需各自的数值，须按" +
                   label + "拆分后重新查询。");
  }
  disclose(contract, told);
}

// The counterpart of tell_summed_members: there the rows hide each member's figure, here they show
// each one and the answer has to add them up.
void tell_members_to_add(const py::Dict& contract, const py::Dict& execution,
                         const py::Dict& record, std::size_t pluses) {
  const auto query = execution.get("query_template").try_as<py::Dict>();
  if (!query || leaves_out(record)) return;
  const py::Object value = record.get("resolved_value");
  if (!value.is<py::List>()) return;
  std::vector<py::Str> members;
  for (const py::Object& member : value.as<py::List>()) members.push_back(text_of(member));
  // Every member is one side of a plus: 美国加日本比加拿大 sets a third one against their sum.
  if (members.size() < 2 || pluses + 1 != members.size()) return;
  const py::Object field = record.get("field_name");
  // Without rows by the members' own field there are no separate figures to add, so nothing is
  // told.
  if (std::ranges::none_of(list_at(*query, "dimensions"), [&](const py::Object& row) {
        return row.is<py::Dict>() && text_of(row.get("field")) == text_of(field);
      }))
    return;
  const py::Str label = text_of(record.get("label_zh"));
  disclose(
      contract,
      {py::format(
          "原文把{0}{1}加在一起问：结果按{0}分行，每行只是其中一个{0}的数值；作答时须把这些{0}的行相加"
          "（结果还按其他字段分行时，把其他字段相同的行相加），以合计作答并写明是合计，可另列各自的数值，"
          "不得只报其中一个{0}的数值。",
          label, quoted_list(members))});
}

// The separator is joined to `visible` only when there is a list, so an empty one leaves no stray
// mark in the sentence.
py::Str not_authorised(const py::Str& label, const py::Str& requested, const py::Str& visible) {
  const py::Str members = visible.empty() ? py::Str() : visible + "；";
  return py::Str("识别到") + label + quoted(requested) +
         "等表述，但均不在当前账号授权范围内，已阻止扩大为全范围查询；" + members +
         "请改用当前账号可见的" + label + "取值，或确认是否需要该筛选。";
}

// `labels` must not be empty: the first one serves as the example of how to name the field, such
// as 「国家是美国」.
py::Str several_fields(const py::Str& value, const std::vector<py::Str>& labels) {
  return quoted(value) + "同时是" + quoted_list(labels) +
         "的授权值，无法确定你要按哪个字段筛选；请指明字段，例如「" + labels.front() + "是" +
         value + "」。";
}

// The values themselves are authorised; what is lacking is the field in the dataset. The user is
// therefore offered another dataset or dropping the filter, not another value.
py::Str field_missing(const py::Str& label, const std::vector<py::Str>& values,
                      const py::Str& dataset_name) {
  const py::Str dataset =
      dataset_name.empty() ? py::Str("所选数据集") : py::Str("所选数据集“") + dataset_name + "”";
  return quoted_list(values) + "是当前账号授权的" + label + "取值，但" + dataset + "没有" + label +
         "字段，无法按" + label + "筛选，已阻止扩大为全范围查询；请改用含" + label +
         "字段的数据集，或确认不按" + label + "筛选。";
}

}  // namespace kelvra::corvane

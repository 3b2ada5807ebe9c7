/*
 * Gathers what a planned query needs to run into execution_ref_: the dataset's identifiers,
 * fields, time scope, filter components and platform values, and, for a plan that is ready to be
 * built, a filled query template. build_execution_ref turns the named and recommended fields into
 * execution entries, then hands those same entries to write_query_template. The template passes
 * through a shared QueryDraft, which the ranking, threshold, sorting, share and limit steps take
 * in turn before it is stored. Default filters also go to model_view_, since the answer has to
 * disclose them.
 */
#include "assembly.h"

#include <algorithm>

#include "../filters/absent_members.h"
#include "../filters/follow_ups.h"
#include "../filters/wholes.h"
#include "../text.h"
#include "builder.h"
#include "currency.h"
#include "fields.h"
#include "filters.h"
#include "headline.h"
#include "order.h"
#include "query_draft.h"
#include "template.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

// The same rule that filter_value_match_policy gives as flags, in words: a change to one must be
// made in the other. 9部 equals 九部 once numerals are levelled, while 项目九部 only contains it and so
// does not match.
constexpr const char* MATCH_POLICY_RULE_ZH =
    "先对用户筛选值与当前账号组件枚举原值做规范化完整等值比较；部门名称额外允许阿拉伯数字与中文数字等价"
    "。唯一等值命中时只使用该枚举原值并直接执行，不得再次向用户确认，也不得加入仅包含请求文本的其他成员"
    "；无唯一等值命中时必须让用户澄清。例如“9部”只匹配“九部”，不匹配“项目九部”；“澜沃德”不匹配“澜沃德"
    "体系外”。";
constexpr const char* PLATFORM_ENUM_RETURN_HINT_ZH =
    "执行上述命令后，把返回的每个 platform_name 值用重复的 --authorized-platform-value "
    "参数传回本规划命令，取得终版规划器";
// A raw string, so that the JSON sample in it keeps its quotes unescaped. It tells the reader to
// remove null keys before executing and to leave orderBy and limit as the planner wrote them.
constexpr const char* QUERY_TEMPLATE_FILL_RULES_ZH =
    R"zh(模板已预填授权字段、时间窗与排序行数（日期过滤为 >=/<= 两行实测形态）。时间窗由 Python 按 execution_ref.time_scope 的参考日期生成，禁止自行心算、猜测年份或改写。普通指标默认 SUM 按用户口径调整；公式/快照指标不带 aggregation。排序与行数已由规划器按用户原文解析写入 orderBy（形态 [{"field":"<结果alias>","desc":true/false}]，desc 布尔、true 降序）与 limit，Agent 不得改写；未下发时以 answer_contract 的披露为准。不需要的键（null 值）必须删除后再执行。selection_source=recommended 的字段须先向用户说明再采用。数据集默认条件（若有）由服务端查询时自动应用，请勿手动加入 filters；仅需在回答中向用户披露 default_filters_zh。)zh";

// Named fields stand before recommended ones, and the builder's own lists keep their length, as
// the joining is done on a copy.
std::vector<py::Dict> concatenated(const std::vector<py::Dict>& named,
                                   const std::vector<py::Dict>& recommended) {
  std::vector<py::Dict> all = named;
  extend(all, recommended);
  return all;
}

}  // namespace

void ContractBuilder::build_execution_ref() {
  std::vector<py::Dict> dimensions =
      execution_fields(concatenated(fields_.dimensions, fields_.recommended_dimensions));
  std::vector<py::Dict> metrics =
      execution_fields(concatenated(fields_.metrics, fields_.recommended_metrics));
  // Recommended fields are marked by name, not by position, so the mark does not depend on how
  // execution_fields orders its entries. Records with no field name are passed over.
  std::vector<py::Str> recommended;
  for (const auto* list : {&fields_.recommended_dimensions, &fields_.recommended_metrics}) {
    for (const py::Dict& record : *list) {
      const py::Str name = text_of(record.get("field_name"));
      if (!name.empty()) recommended.push_back(name);
    }
  }
  for (auto* entries : {&dimensions, &metrics}) {
    for (py::Dict& entry : *entries) {
      if (contains(recommended, entry.at("field_name").as<py::Str>())) {
        entry.set("selection_source", "recommended");
      }
    }
  }

  // With nothing resolved the key is still written, holding an empty list; the optional keys
  // further down are left out instead.
  const auto resolved_values = resolution_.find("resolved_filter_values");
  execution_ref_ = py::Dict{{"user_visible", false},
                            {"dataset_alias", dataset_.get("dataset_alias")},
                            {"table_id", dataset_.get("table_id")},
                            {"platform_component_alias", component_.get("component_dataset_alias")},
                            {"platform_component_table_id", component_.get("component_table_id")},
                            {"resolved_platform_values", resolved_values.value_or(py::List())},
                            {"dimensions", py::List::from(dimensions)},
                            {"metrics", py::List::from(metrics)}};
  const py::List members = list_at(platform_, "semantic_members");
  if (!members.empty()) {
    execution_ref_.set(
        "platform_semantic_keys",
        py::List::from(members, [](const py::Object& member) { return member.str(); }));
  }
  if (!date_fields_.empty()) execution_ref_.set("date_fields", py::List::from(date_fields_));
  // The match policy goes out only beside filter components, the values it governs.
  const py::List components = filter_components(guidance_);
  if (!components.empty()) {
    execution_ref_.set("filter_components", components);
    execution_ref_.set("filter_value_match_policy", filter_value_match_policy());
  }
  if (scope_) execution_ref_.set("time_scope", time_scope_reference(*scope_));
  if (scope_ && scope_->get("consumed_spans").truthy())
    execution_ref_.set(TIME_SPANS, scope_->get("consumed_spans"));
  // The hint speaks of the command above it, so it is set only where a command could be made.
  if (platform_state_ == "requires_permission_enum") {
    if (const auto command = platform_enum_command(component_.get("component_table_id"))) {
      execution_ref_.set("platform_enum_command", *command);
      execution_ref_.set("platform_enum_return_hint_zh", PLATFORM_ENUM_RETURN_HINT_ZH);
    }
  }
  // write_query_template may return with no template written, so each mark below looks for
  // query_template first: they qualify a template and mean nothing without one.
  if (status_ == "planned" && internal_action_ == "construct_query") {
    write_query_template(dimensions, metrics);
    if (!pending_rows_ask_.empty() && execution_ref_.find("query_template"))
      execution_ref_.set(PENDING_ROWS_ASK, pending_rows_ask_);
    if (!absent_members_.empty() && execution_ref_.find("query_template"))
      execution_ref_.set(ABSENT_MEMBERS, absent_members_);
    if (scope_ && dict_at(*scope_, "comparison").get("asked_apart").truthy() &&
        execution_ref_.find("query_template"))
      execution_ref_.set(PERIOD_ASKED_APART, true);
  }
  // The server applies these by itself. They are listed for disclosure, and copying them into the
  // template's filters would go against the fill rules.
  const py::List defaults = default_filters_ref(guidance_);
  if (!defaults.empty()) {
    execution_ref_.set("default_filters", defaults);
    model_view_.set("default_filters_zh", default_filters_zh(defaults));
  }
}

// A currency that the query names outright wins over the shorthand; with neither, none is passed
// to the template.
std::optional<py::Str> ContractBuilder::answer_currency() const {
  if (auto named = detect_global_currency(query_)) return named;
  if (currency_shorthand_) return currency_shorthand_->code;
  return py::None;
}

// The labels of the dimensions that are not days, as the answer reads them.
py::Str ContractBuilder::labels_beside_days(const std::vector<py::Dict>& dimensions) const {
  py::List labels;
  for (const py::Dict& dimension : dimensions) {
    const py::Str name = text_of(dimension.get("field_name"));
    const bool day = std::ranges::any_of(date_fields_, [&](const py::Dict& field) {
      return text_of(field.get("field_name")) == name;
    });
    if (!day) labels.append(text_of(dimension.get("label_zh")));
  }
  // The joint closes one quotation and opens the next, so the caller's sentence must supply the
  // outer pair: 站点 and 店铺 give 站点”“店铺, which reads as “站点”“店铺” once wrapped.
  return py::Str("”“").join(deduplicate(labels));
}

void ContractBuilder::write_query_template(const std::vector<py::Dict>& dimensions,
                                           const std::vector<py::Dict>& metrics) {
  const py::Object values = resolution_.get("resolved_filter_values", py::List());
  const auto query_template =
      build_query_template(dataset_.get("table_id"), dimensions, metrics, date_fields_, scope_,
                           values.as<py::List>(), answer_currency());
  if (!query_template) return;
  QueryDraft draft;
  draft.order = resolve_order_and_limit(query_, dimensions, metrics,
                                        day_rows(dimensions, date_fields_), !thresholds_.empty());
  draft.filled = *query_template;
  // Rows by day that a rank on weeks or months stands on are neither sorted nor cut.
  draft.sorted = !periods_ranked_ && !levels_averaged_;
  // Only the draft's own order_by is emptied when rows stay unsorted; draft.order keeps what was
  // read from the query, which later steps still use.
  draft.order_by = draft.sorted ? draft.order.order_by : py::Object();
  draft.compared = scope_ && scope_->get("comparison").truthy();
  rank_counted_days(draft, dimensions, metrics);
  tell_thresholds(draft, dimensions, metrics);
  read_unsorted_ranks(draft, dimensions, metrics);
  order_rows(draft, dimensions, metrics);
  tell_shares(draft, dimensions, metrics);
  limit_rows(draft, dimensions);
  tell_order(draft, dimensions, metrics);
  // Runs after the order and limit steps, on the template and order they leave.
  if (!sums_.empty()) add_up_figures(draft.filled, draft.order);
  // The ledger is optional; where there is one, the passages read as order or limit are recorded
  // as read.
  if (ledger_) {
    for (const Span& span : draft.order.read) ledger_->read_written(span);
  }
  // Stored last, once the steps above are done with the draft.
  execution_ref_.set("query_template", draft.filled);
  execution_ref_.set("query_template_fill_rules_zh", QUERY_TEMPLATE_FILL_RULES_ZH);
}

py::Dict filter_value_match_policy() {
  return {{"strategy", "exact_normalized_then_clarify"},
          {"normalizations", py::List{py::Str("NFKC"), py::Str("trim"), py::Str("casefold"),
                                      py::Str("department_arabic_chinese_numeral_equivalence")}},
          {"exact_match_is_exclusive", true},
          {"exact_match_confirmation_required", false},
          {"substring_match_allowed", false},
          {"no_exact_match_action", "clarify_required"},
          {"rule_zh", MATCH_POLICY_RULE_ZH}};
}

}  // namespace kelvra::corvane

#include "assembly.h"

#include <algorithm>

#include "../filters/absent_members.h"
#include "../filters/wholes.h"
#include "../text.h"
#include "../visible_whole.h"
#include "average.h"
#include "builder.h"
#include "changes.h"
#include "currency.h"
#include "every_day.h"
#include "fields.h"
#include "filters.h"
#include "grain.h"
#include "headline.h"
#include "order.h"
#include "picked_places.h"
#include "place_changes.h"
#include "rank_groups.h"
#include "ranks.h"
#include "ratios.h"
#include "shares.h"
#include "shop_channels.h"
#include "template.h"
#include "time_window.h"
#include "unit_figures.h"

namespace kelvra::corvane {
namespace {

// Words that ask for each period's own ranks beside two periods: 11月和12月前五名分别是哪些.
constexpr py::Regex EACH_PERIOD_RE{"分别|各自|各是|各有"};

constexpr const char* MATCH_POLICY_RULE_ZH =
    "先对用户筛选值与当前账号组件枚举原值做规范化完整等值比较；部门名称额外允许阿拉伯数字与中文数字等价"
    "。唯一等值命中时只使用该枚举原值并直接执行，不得再次向用户确认，也不得加入仅包含请求文本的其他成员"
    "；无唯一等值命中时必须让用户澄清。例如“9部”只匹配“九部”，不匹配“项目九部”；“澜沃德”不匹配“澜沃德"
    "体系外”。";
constexpr const char* PLATFORM_ENUM_RETURN_HINT_ZH =
    "执行上述命令后，把返回的每个 platform_name 值用重复的 --authorized-platform-value "
    "参数传回本规划命令，取得终版规划器";
constexpr const char* QUERY_TEMPLATE_FILL_RULES_ZH =
    R"zh(模板已预填授权字段、时间窗与排序行数（日期过滤为 >=/<= 两行实测形态）。时间窗由 Python 按 execution_ref.time_scope 的参考日期生成，禁止自行心算、猜测年份或改写。普通指标默认 SUM 按用户口径调整；公式/快照指标不带 aggregation。排序与行数已由规划器按用户原文解析写入 orderBy（形态 [{"field":"<结果alias>","desc":true/false}]，desc 布尔、true 降序）与 limit，Agent 不得改写；未下发时以 answer_contract 的披露为准。不需要的键（null 值）必须删除后再执行。selection_source=recommended 的字段须先向用户说明再采用。数据集默认条件（若有）由服务端查询时自动应用，请勿手动加入 filters；仅需在回答中向用户披露 default_filters_zh。)zh";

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
  const py::List components = filter_components(guidance_);
  if (!components.empty()) {
    execution_ref_.set("filter_components", components);
    execution_ref_.set("filter_value_match_policy", filter_value_match_policy());
  }
  if (scope_) execution_ref_.set("time_scope", time_scope_reference(*scope_));
  if (platform_state_ == "requires_permission_enum") {
    if (const auto command = platform_enum_command(component_.get("component_table_id"))) {
      execution_ref_.set("platform_enum_command", *command);
      execution_ref_.set("platform_enum_return_hint_zh", PLATFORM_ENUM_RETURN_HINT_ZH);
    }
  }
  if (status_ == "planned" && internal_action_ == "construct_query") {
    write_query_template(dimensions, metrics);
    if (!pending_rows_ask_.empty() && execution_ref_.find("query_template"))
      execution_ref_.set(PENDING_ROWS_ASK, pending_rows_ask_);
    if (!absent_members_.empty() && execution_ref_.find("query_template"))
      execution_ref_.set(ABSENT_MEMBERS, absent_members_);
  }
  const py::List defaults = default_filters_ref(guidance_);
  if (!defaults.empty()) {
    execution_ref_.set("default_filters", defaults);
    model_view_.set("default_filters_zh", default_filters_zh(defaults));
  }
}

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
  return py::Str("”“").join(deduplicate(labels));
}

void ContractBuilder::write_query_template(const std::vector<py::Dict>& dimensions,
                                           const std::vector<py::Dict>& metrics) {
  const py::Object values = resolution_.get("resolved_filter_values", py::List());
  const auto query_template =
      build_query_template(dataset_.get("table_id"), dimensions, metrics, date_fields_, scope_,
                           values.as<py::List>(), answer_currency());
  if (!query_template) return;
  const OrderAndLimit order = resolve_order_and_limit(
      query_, dimensions, metrics, day_rows(dimensions, date_fields_), !thresholds_.empty());
  py::Dict filled = *query_template;
  // Rows by day that a rank on weeks or months stands on are neither sorted nor cut.
  const bool sorted = !periods_ranked_ && !levels_averaged_;
  py::Object order_by = sorted ? order.order_by : py::Object();
  const bool compared = scope_ && scope_->get("comparison").truthy();
  // Each metric is told by the template's field, labelled as the user reads it.
  std::vector<Threshold> told;
  for (Threshold threshold : thresholds_) {
    const py::Str name = text_of(threshold.metric.get("field_name"));
    const auto metric = std::ranges::find_if(
        metrics, [&](const py::Dict& entry) { return text_of(entry.get("field_name")) == name; });
    if (metric == metrics.end()) continue;
    threshold.metric = *metric;
    told.push_back(std::move(threshold));
  }
  const bool all_told = !thresholds_.empty() && told.size() == thresholds_.size();
  // 比10月涨超20%, 环比下降超过一半: the bound is on the change that each row's two periods give.
  const bool bounds_change = compared && std::ranges::any_of(told, [](const Threshold& one) {
                               return bounds_a_change(one.written);
                             });
  if (all_told && dimensions.empty() && !told.front().yes_or_no.empty()) {
    // 上个月销售额过千了吗: the one total row is compared with the bounds.
    threshold_disclosure_ = total_threshold_disclosure_zh(told, compared && !bounds_change);
  } else if (all_told && sorted) {
    // The rows that meet the bounds come first, unless a rank or a sort asked sets the order.
    const Threshold& first = told.front();
    py::Str sorting;
    // Rows held to a bound on the days of the window are read member by member: each one's days
    // together. Days alone that one must meet come lowest first, as other rows kept to a bound do.
    if (!order_by.truthy() && days_held_ && !dimensions.empty() &&
        (days_held_->held == DaysHeld::every || days_held_->held == DaysHeld::longest ||
         dimensions.size() > 1)) {
      order_by =
          py::List{py::Dict{{"field", dimensions.back().get("field_name")}, {"desc", false}}};
    } else if (!order_by.truthy() && !compared) {
      order_by = py::List{
          py::Dict{{"field", text_of(first.metric.get("field_name"))}, {"desc", !first.ascending}}};
      sorting = py::format("并按“{}”{}", text_of(first.metric.get("label_zh")),
                           first.ascending ? "升序" : "降序");
    }
    // 排第二 among them is their second row, not one of the first two of every row.
    const py::Str taken = order.place && order.place->kind == Place::Kind::places
                              ? place_rows_zh(*order.place)
                              : py::format("前 {} 行", order.limit);
    threshold_disclosure_ = threshold_disclosure_zh(told, dimensions, sorting, order.limit, taken);
    const bool low = std::ranges::all_of(told, [](const Threshold& one) {
      return one.ascending && one.yes_or_no.empty() && !is_snapshot(one.metric) &&
             !one.metric.get("is_formula").truthy();
    });
    if (days_held_ && scope_) {
      threshold_disclosure_ = days_held_disclosure_zh(
          *days_held_, conditions_zh(told), labels_beside_days(dimensions), scope_->get("start"),
          scope_->get("end"),
          !fields_.metrics.empty() && std::ranges::all_of(fields_.metrics, is_snapshot), low);
      if (const auto today = today_left_out_zh(*scope_)) threshold_disclosure_ += *today;
    } else if (low && scope_ && day_rows(dimensions, date_fields_) == DayRows::only) {
      // 有几天销量低于10件: a day with no row sold nothing, and is one of them; today, which is
      // not over, is none of them.
      threshold_disclosure_ += unsold_days_zh(scope_->get("start"), scope_->get("end"));
      if (const auto today = today_left_out_zh(*scope_)) threshold_disclosure_ += *today;
    }
  }
  if (bounds_change && !threshold_disclosure_.empty())
    threshold_disclosure_ += change_bounds_zh(told, compared_later(*scope_));
  // 哪个ASIN环比涨得最多 ranks the change, which no order of the template gives: every row comes
  // back unsorted, and the answer ranks their changes.
  // A superlative beside the change ranks it though the rank reader ranks no figure by it
  // (掉得最狠, 增长最快).
  const planner::Spans superlatives = superlatives_of_changes(normalize(query_));
  // 增长的销售额最多 ranks the change of the figure named between.
  std::vector<py::Str> figures;
  for (const py::Dict& metric : metrics)
    figures.push_back(normalize(text_of(metric.get("label_zh"))));
  const std::vector<py::Str> changes = compared && !dimensions.empty() &&
                                               (order_by.truthy() || !superlatives.empty()) &&
                                               thresholds_.empty()
                                           ? ranked_changes(normalize(query_), figures)
                                           : std::vector<py::Str>();
  // 上月vs前月 各asin 排名变化: the places of both periods, which no order of one period gives; a
  // rank beside it (排名变化最大) ranks the change of places, not of the figure.
  const planner::Spans place_changes = compared && !dimensions.empty() && thresholds_.empty()
                                           ? place_change_words(normalize(query_))
                                           : planner::Spans();
  const bool places_change = !place_changes.empty();
  if (places_change) order_by = py::None;
  // 上个月第一的ASIN 这个月排第几: the member is picked in one period and placed in the other.
  const std::optional<PickedPlace> picked =
      compared && !dimensions.empty() && thresholds_.empty() && !places_change
          ? picked_place(query_, *scope_)
          : std::nullopt;
  if (picked) order_by = py::None;
  const bool ranks_a_change = !changes.empty() && !places_change && !EACH_PERIOD_RE.search(query_);
  if (ranks_a_change) order_by = py::None;
  if ((ranks_a_change || places_change) && ledger_) ledger_->read(superlatives);
  // 均价（销售额/销量）最高: the rows hold both figures and rank by their ratio, which no column
  // holds, so the template neither sorts nor cuts them.
  std::vector<py::Str> metric_labels;
  for (const py::Dict& metric : metrics) metric_labels.push_back(text_of(metric.get("label_zh")));
  const std::optional<Ratio> ratio =
      ranks_a_change ? std::nullopt : user_ratio(query_, metric_labels);
  const AskedRanks asked = read_ranks(query_);
  // 销售额前3的ASIN均价（…） keeps its rank by 销售额: the ratio is each of those rows'.
  const bool ratio_ranked = ratio && ranks_the_ratio(*ratio, asked.spans, query_);
  if (ratio_ranked) order_by = py::None;
  if (ratio && ledger_) {
    for (const Span& span : ratio->spans) ledger_->read_written(span);
  }
  const bool unordered = ranks_a_change || ratio_ranked || places_change || picked;
  if (!order.ranked_by.empty() && !unordered) figure_notes_.push_back(order.ranked_by);
  if ((thresholds_.empty() || all_told) && !ratio_ranked)
    note_absent_members(dimensions, metrics, told, order_by, order);
  if (sorted && !compared) sort_for_middle(order_by, metrics, dimensions);
  if (sorted && !compared) sort_for_same_tops(order_by, metrics, dimensions);
  if (order_by.truthy()) filled.set("orderBy", order_by);
  // A share is of the total of every row: a limit would leave rows out of it.
  // The share of a member with no breakdown is the filter stage's, once the member is bound.
  const auto planned = [&](const py::Str& label) {
    return std::ranges::any_of(
        metrics, [&](const py::Dict& metric) { return text_of(metric.get("label_zh")) == label; });
  };
  if (figure_ratio_ && planned(figure_ratio_->over) && planned(figure_ratio_->under)) {
    std::vector<py::Str> labels;
    for (const py::Dict& dimension : dimensions)
      labels.push_back(text_of(dimension.get("label_zh")));
    share_disclosure_ = figure_ratio_zh(*figure_ratio_, labels);
  } else if (!shares_.empty() && !pending_rows_ask_.find("message")) {
    // 占比最大，各占多少 asks every row's share beside the first; 前三名各占多少 the three's.
    const bool every_share = each_share_ && asked.extreme && (!asked.count || *asked.count == 1);
    share_disclosure_ =
        !summed_share_.empty() && order.limit.truthy()
            ? summed_share_disclosure_zh(metrics, dimensions, order.limit, summed_share_)
            : share_disclosure_zh(metrics, dimensions, every_share ? py::Object() : order.limit);
    // Every share's whole is what the account may see, named or not.
    const py::Str whole = named_whole(normalize(query_));
    if (!dimensions.empty()) {
      py::List labels;
      for (const py::Dict& dimension : dimensions)
        labels.append(text_of(dimension.get("label_zh")));
      share_disclosure_ += visible_whole_zh(whole, py::Str("”“").join(deduplicate(labels)));
    }
  }
  // 最高和最低的部门差多少: the top row less the bottom one. Two periods compared (本月和上月最高和
  // 最低差多少) come sorted by the first alone, so the ends of the other are not its first and
  // last.
  if (sorted && order_by.truthy() && !dimensions.empty() && !compared)
    tell_spread(order_by, metrics);
  // 11月和12月前五名分别是哪些 ranks each period: a limit on the rows ordered by the first would
  // keep its top rows alone, with the other period's figures beside them.
  const bool each_period = sorted && order.limit.truthy() && scope_ &&
                           scope_->get("comparison").truthy() && EACH_PERIOD_RE.search(query_);
  // Nor may a limit cut off the rows that meet a threshold: the first rows by the figure need not.
  if (sorted && order.limit.truthy() && shares_.empty() && threshold_disclosure_.empty() &&
      !each_period && !unordered && !middle_ && same_tops_disclosure_.empty())
    filled.set("limit", order.limit);
  order_unresolved_ = sorted             ? order.reason
                      : levels_averaged_ ? py::Str()
                                         : period_rank_disclosure_zh(breakdown_.grain);
  // 销量第一和销售额第一: each figure's top is read off every row, as its own note says.
  if (!same_tops_disclosure_.empty()) {
    order_unresolved_ = "";
    std::erase(figure_notes_, order.ranked_by);
  }
  if (ranks_a_change) {
    const AskedRanks ranks = read_ranks(query_);
    const bool at_places = order.place && order.place->kind == Place::Kind::places;
    py::Str written = at_places                       ? order.place->written
                      : ranks.extreme_written.empty() ? ranks.written
                                                      : ranks.extreme_written;
    if (written.empty() && !superlatives.empty())
      written = normalize(query_).slice(superlatives.front().start, superlatives.front().end);
    const py::Str rank = written.empty() ? py::Str("排名") : written;
    // 每个国家涨得最多的ASIN ranks the changes inside each country.
    const auto within =
        ranked_within(normalize(query_), ranks, dimensions, day_rows(dimensions, date_fields_));
    order_unresolved_ =
        ranked_change_zh(changes, rank, order.limit, at_places ? place_rows_zh(*order.place) : "",
                         scope_ && compared_later(*scope_), within.value_or(py::Str()));
  }
  if (places_change) tell_place_changes(place_changes, metric_labels, superlatives, order.limit);
  if (picked) tell_picked_place(*picked, dimensions, metrics);
  if (ratio) {
    const py::Str told = ratio_disclosure_zh(*ratio, ratio_ranked, asked.ascending, order.limit);
    if (ratio_ranked)
      order_unresolved_ = told;
    else
      figure_notes_.push_back(told);
  }
  if (each_period && order_unresolved_.empty()) {
    // 两个月各自最差的 is the bottom of each: its rows run from the lowest.
    const bool lowest =
        order_by.truthy() && !order_by.as<py::List>()[0].get(py::Str("desc")).truthy();
    const char* end = lowest ? "后" : "前";
    order_unresolved_ = py::format(
        "用户要求的是两个时段各自的{} {} 名，查询模板只能按本期排序：本次按本期的数值{}返回完整结果集，对比期"
        "的数值并列其旁，须分别按本期和对比期的数值各取{} {} 名，不得把本期的名次当作对比期的名次汇报。",
        end, order.limit, lowest ? "升序" : "降序", lowest ? "最低的" : "最高的", order.limit);
  }
  if (sorted && !order.figure_note.empty() && same_tops_disclosure_.empty())
    append_unique(figure_notes_, order.figure_note);
  if (sorted && !order.direction_note.empty()) append_unique(figure_notes_, order.direction_note);
  // 今年和去年哪个卖得多: the rank is of the two periods, whose totals come back, not of rows.
  if (compared && dimensions.empty() && !order.reason.empty()) {
    order_unresolved_ =
        "用户比较的是两个时期谁高谁低：本次不拆分，分别返回本期与对比期的合计，须比较两期的数值作答，不得"
        "只报其中一期。";
  }
  if (!sums_.empty()) add_up_figures(filled, order);
  if (ledger_) {
    for (const Span& span : order.read) ledger_->read_written(span);
  }
  execution_ref_.set("query_template", filled);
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

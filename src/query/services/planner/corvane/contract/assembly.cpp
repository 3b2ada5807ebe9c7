#include "assembly.h"

#include "../services.h"
#include "../text.h"
#include "clarification.h"
#include "condition.h"
#include "currency.h"
#include "disclosures.h"
#include "fields.h"
#include "filters.h"
#include "headline.h"
#include "labels.h"
#include "order.h"
#include "template.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

struct BlockReason {
  const char* action;
  const char* text_zh;
};

constexpr BlockReason BLOCK_REASON_MESSAGES[] = {
    {"block_platform_scope_unsupported",
     "请求中的平台不在当前规划规则支持的平台范围内，无法构造平台筛选条件。"},
    {"block_platform_scope_not_authorized",
     "当前账号的平台权限枚举中没有请求的平台，本次未执行查询。"},
    {"block_platform_filter_missing_component",
     "该数据集没有可用的平台权限枚举组件，无法校验平台筛选值，本次未执行查询。"},
    {"block_platform_enum_ambiguous",
     "平台权限枚举值同时命中多个平台语义，禁止猜测，本次未执行查询。"},
};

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
constexpr const char* DEFAULT_DATASET_REASON_ZH =
    "未明确指定数据集，且该数据集在当前授权范围内并覆盖已明确的业务与字段。";

py::Str text_or(const py::Dict& map, const char* key, const char* fallback) {
  const auto found = map.find(key);
  return found ? found->str() : py::Str(fallback);
}

py::List member_labels(const py::List& members) {
  return py::List::from(members, [](const py::Object& member) { return member_label(member); });
}

std::vector<py::Dict> concatenated(const std::vector<py::Dict>& named,
                                   const std::vector<py::Dict>& recommended) {
  std::vector<py::Dict> all = named;
  extend(all, recommended);
  return all;
}

// One call of build_model_contract: the working values of the plan and the contract as it grows.
class ContractBuilder {
 public:
  ContractBuilder(const py::Dict& internal, const py::Str& query, const py::Dict& labels,
                  const py::Dict& names, const py::Dict& summaries, const Spans& metric_terms)
      : internal_(internal),
        query_(query),
        labels_(labels),
        names_(names),
        summaries_(summaries),
        metric_terms_(metric_terms),
        selection_(dict_at(internal, "selection")),
        guidance_(dict_at(internal, "selected_dataset_guidance")),
        dataset_(dict_at(guidance_, "dataset")),
        platform_(dict_at(internal, "requested_platform_scope")),
        resolution_(dict_at(platform_, "enum_resolution")),
        component_(dict_at(platform_, "component_lookup")),
        internal_action_(text_or(internal, "next_action", "")) {}

  py::Dict build() {
    decide_status();
    start_model_view();
    write_platform_scope();
    write_grain_disclosure();
    write_default_dataset();
    write_next_action();
    if (scope_) write_time_texts(model_view_, *scope_);
    write_recommended_fields();
    write_clarification_and_recovery();
    build_execution_ref();
    build_answer_contract();
    return {{"contract", MODEL_CONTRACT},
            {"query_mode", "dataset_query"},
            {"data_state", text_or(internal_, "data_state", "missing")},
            {"metadata_source", text_or(internal_, "metadata_source", "")},
            {"metadata_version", text_or(internal_, "metadata_version", "")},
            {"status", status_},
            {"model_view", model_view_},
            {"answer_contract", answer_contract_},
            {"execution_ref", execution_ref_}};
  }

 private:
  void clarify(const char* reason, const char* confirmation = nullptr) {
    status_ = "clarify_required";
    reasons_.push_back(reason);
    if (confirmation) confirmations_.push_back(confirmation);
  }

  // Every step that may change the status, in order.
  void decide_status() {
    for (const py::Object& code : list_at(selection_, "missing_information")) {
      if (code.truthy()) reasons_.push_back(code.str());
    }
    status_ = plan_status(internal_);
    data_ready_ = is_text(internal_.get("data_state"), "ready");
    platform_state_ = platform_filter_state(platform_, data_ready_);

    const Question question = read_question(query_, guidance_, labels_);
    fields_ = selected_fields(guidance_, question, labels_, metric_terms_);
    ambiguous_labels_ = ambiguous_natural_field_labels(guidance_, question);
    if (!ambiguous_labels_.empty()) {
      clarify("field_identity");
      std::vector<py::Str> ambiguous;
      for (const py::Object& label : ambiguous_labels_) ambiguous.push_back(normalize(label));
      const auto is_ambiguous = [&](const py::Dict& record) {
        return contains(ambiguous, label_of(record));
      };
      std::erase_if(fields_.dimensions, is_ambiguous);
      std::erase_if(fields_.metrics, is_ambiguous);
    }

    if (data_ready_) scope_ = parse_window(query_);
    const py::Dict field_guidance = dict_at(guidance_, "field_guidance");
    date_fields_ = date_fields_of(field_guidance);
    for (const py::Object& field : list_at(field_guidance, "unknown_requested_fields")) {
      unknown_fields_.push_back(field.str());
    }
    execution_path_ready_ = internal_action_ == "construct_query";

    const py::Object recommendation = selection_.get("default_dataset_recommendation");
    if (recommendation.truthy()) recommendation_ = recommendation.as<py::Dict>();
    auto_selected_ = !recommendation_.empty() &&
                     is_text(guidance_.get("guidance_status"), "ready") &&
                     (!fields_.dimensions.empty() || !fields_.metrics.empty());
    if (auto_selected_) {
      recommendation_.set("confirmation_required", false);
      recommendation_.set("auto_selected", true);
    }
    if (recommendation_.get("confirmation_required").truthy()) {
      clarify("default_dataset_confirmation", "确认是否使用推荐的即时综合数据集");
    }

    apply_time_rules();
    // 销售额大于1000 has no place in a query template: run without it, the answer would list
    // every row. It is asked before anything else is confirmed; a plan that asks already runs
    // nothing, and the question comes back once the rest is settled.
    const bool names_a_figure = !metric_terms_.empty() || !fields_.metrics.empty();
    if (status_ == "planned" && names_a_figure &&
        compares_a_number(question.text, figure_spans(question))) {
      clarify("metric_condition_unsupported",
              "无法按指标数值条件筛选：确认去掉该条件后查询，或换一种说法重新提问");
    }
    const bool runnable = status_ == "planned" && execution_path_ready_;
    if (runnable && scope_ && scope_->get("is_default").truthy()) {
      clarify("time_scope_confirmation", "确认是否采用默认近30天时间范围");
    } else if (runnable &&
               (!fields_.recommended_dimensions.empty() || !fields_.recommended_metrics.empty() ||
                fields_.figure_unnamed_beside_named)) {
      clarify("recommended_fields_confirmation", "确认是否采用系统推荐的维度和指标");
    }
  }

  // Where the question names a figure: a metric term of the rules or a named metric's label.
  Spans figure_spans(const Question& question) const {
    Spans figures = metric_terms_;
    for (const py::Dict& record : fields_.metrics) {
      extend(figures, label_spans(label_of(record), question.text));
    }
    return figures;
  }

  void apply_time_rules() {
    if (!scope_ || !scope_->truthy()) return;
    if (scope_->get("is_default").truthy() && !fields_.dimensions.empty() &&
        fields_.metrics.empty() && fields_.recommended_metrics.empty()) {
      scope_ = unbounded_window(*scope_, DIMENSION_ONLY_WINDOW_ZH);
    }
    // Only a selected dataset can lack date fields: without one, the window stands as asked.
    if (!guidance_.empty() && date_fields_.empty() && !scope_->get("unbounded").truthy()) {
      if (scope_->get("comparison").truthy()) {
        clarify("time_comparison_unsupported",
                "该数据集没有日期字段，无法做环比或同比：确认改为不限时间的整体查询，或更换数据集");
      }
      scope_ = unbounded_window(*scope_, NO_DATE_FIELD_WINDOW_ZH);
      date_scope_unavailable_ = true;
    }
  }

  void start_model_view() {
    model_view_ = py::Dict{
        {"dataset_name_zh", text_or(dataset_, "display_name_zh", "")},
        {"dimensions", field_names(fields_.dimensions)},
        {"metrics", field_names(fields_.metrics)},
        {"platform_semantic_members", member_labels(list_at(platform_, "semantic_members"))},
        {"platform_filter_state", platform_state_},
        {"clarification_reason_codes", py::List::from(reasons_)},
        {"clarification_messages_zh", py::List::from(reasons_,
                                                     [&](const py::Str& code) {
                                                       return clarification_message(
                                                           code, selection_, names_);
                                                     })},
        {"next_action", internal_action_}};
  }

  void write_platform_scope() {
    const py::List resolved = list_at(resolution_, "resolved_semantic_members");
    if (!resolved.empty()) model_view_.set("platform_effective_members", member_labels(resolved));
    platform_disclosures_ = platform_scope_disclosures(platform_, status_ == "blocked");
    if (!platform_disclosures_.empty()) {
      model_view_.set("platform_scope_disclosures_zh", platform_disclosures_);
    }
    if (status_ != "blocked") return;
    for (const BlockReason& reason : BLOCK_REASON_MESSAGES) {
      if (internal_action_ != reason.action) continue;
      model_view_.set("block_reason_zh", reason.text_zh);
      const py::List authorized = list_at(platform_, "authorized_enum_values");
      if (!authorized.empty()) {
        model_view_.set("authorized_alternatives_zh", py::Str("当前账号已授权的平台为：") +
                                                          py::Str("、").join(authorized) +
                                                          "。可改用其中之一重新提问。");
      }
      break;
    }
  }

  void write_grain_disclosure() {
    const py::Object selected_alias = dataset_.get("dataset_alias");
    for (const py::Object& candidate : list_at(selection_, "dataset_candidates")) {
      if (candidate.get("dataset_alias") != selected_alias) continue;
      const py::Object coverage = candidate.get("grain_coverage");
      if (coverage.truthy()) grain_extra_ = coverage.as<py::Dict>();
      break;
    }
    if (grain_extra_.empty()) return;
    py::List disclosures;
    for (const auto& [slot, detail] : grain_extra_) {
      disclosures.append(slot_surplus_disclosure_zh(slot.str(), detail.as<py::Dict>()));
    }
    model_view_.set("grain_disclosure_zh", disclosures);
  }

  void write_default_dataset() {
    if (recommendation_.empty()) return;
    model_view_.set(
        "default_dataset_recommendation_zh",
        py::Dict{{"name_zh", text_or(dataset_, "display_name_zh", "")},
                 {"reason_zh", DEFAULT_DATASET_REASON_ZH},
                 {"confirmation_required", recommendation_.get("confirmation_required").truthy()},
                 {"auto_selected", auto_selected_}});
  }

  void write_next_action() {
    if (!ambiguous_labels_.empty()) {
      model_view_.set("ambiguous_field_labels_zh", ambiguous_labels_);
      model_view_.set("next_action", "ask_user_for_field_clarification");
    }
    if (recommendation_.get("confirmation_required").truthy()) {
      model_view_.set("pending_confirmations_zh", py::List::from(confirmations_));
      model_view_.set("next_action", "ask_user_for_default_dataset_confirmation");
    } else if (!confirmations_.empty()) {
      model_view_.set("pending_confirmations_zh", py::List::from(confirmations_));
      model_view_.set("next_action", "ask_user_for_query_scope_confirmation");
    }
  }

  void write_recommended_fields() {
    if (!fields_.recommended_dimensions.empty()) {
      model_view_.set("recommended_dimensions", field_names(fields_.recommended_dimensions));
    }
    if (!fields_.recommended_metrics.empty()) {
      model_view_.set("recommended_metrics", field_names(fields_.recommended_metrics));
    }
  }

  void write_clarification_and_recovery() {
    if (status_ == "clarify_required") {
      const py::List cards = candidate_cards_zh(selection_, names_, summaries_);
      if (!cards.empty()) model_view_.set("dataset_candidates_zh", cards);
      if (!unknown_fields_.empty()) {
        model_view_.set("unknown_requested_fields", py::List::from(unknown_fields_));
        model_view_.set("field_suggestions_zh", field_suggestions(unknown_fields_, labels_));
      }
    }
    if (!internal_.get("recovery_command").truthy()) return;
    model_view_.set("recovery_command", internal_.at("recovery_command").str());
    model_view_.set("recovery_hint_zh", text_or(internal_, "recovery_hint_zh", ""));
    if (internal_.get("recovery_state").truthy()) {
      model_view_.set("recovery_state", internal_.at("recovery_state").str());
    }
  }

  void build_execution_ref() {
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
    execution_ref_ =
        py::Dict{{"user_visible", false},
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
    }
    const py::List defaults = default_filters_ref(guidance_);
    if (!defaults.empty()) {
      execution_ref_.set("default_filters", defaults);
      model_view_.set("default_filters_zh", default_filters_zh(defaults));
    }
  }

  void write_query_template(const std::vector<py::Dict>& dimensions,
                            const std::vector<py::Dict>& metrics) {
    const py::Object values = resolution_.get("resolved_filter_values", py::List());
    const auto query_template =
        build_query_template(dataset_.get("table_id"), dimensions, metrics, date_fields_, scope_,
                             values.as<py::List>(), detect_global_currency(query_));
    if (!query_template) return;
    const OrderAndLimit order = resolve_order_and_limit(query_, dimensions, metrics);
    py::Dict filled = *query_template;
    if (order.order_by.truthy()) filled.set("orderBy", order.order_by);
    if (order.limit.truthy()) filled.set("limit", order.limit);
    order_unresolved_ = order.reason;
    execution_ref_.set("query_template", filled);
    execution_ref_.set("query_template_fill_rules_zh", QUERY_TEMPLATE_FILL_RULES_ZH);
  }

  void build_answer_contract() {
    answer_contract_ = answer_contract(status_, reasons_, platform_state_, guidance_);
    py::List disclosures = answer_contract_.at("required_disclosures_zh").as<py::List>();
    const auto add = [&](const py::Object& text) {
      if (!disclosures.contains(text)) disclosures.append(text);
    };
    for (const py::Object& text : platform_disclosures_) add(text);
    if (const auto defaults = model_view_.find("default_filters_zh")) {
      disclosures.append(py::Str("本次查询已自动应用数据集默认条件：") +
                         py::Str("；").join(*defaults));
    }
    if (const auto grain = model_view_.find("grain_disclosure_zh")) disclosures.extend(*grain);
    if (date_scope_unavailable_) disclosures.append(NO_DATE_FIELD_DISCLOSURE_ZH);
    if (!order_unresolved_.empty()) disclosures.append(order_unresolved_);
    for (const char* key : {"block_reason_zh", "authorized_alternatives_zh"}) {
      const py::Object text = model_view_.get(key);
      if (text.truthy()) disclosures.append(text);
    }
  }

  const py::Dict internal_;
  const py::Str query_;
  const py::Dict labels_;
  const py::Dict names_;
  const py::Dict summaries_;
  const Spans metric_terms_;
  const py::Dict selection_, guidance_, dataset_, platform_, resolution_, component_;
  const py::Str internal_action_;

  std::vector<py::Str> reasons_;
  py::Str status_;
  bool data_ready_ = false;
  py::Str platform_state_;
  SelectedFields fields_;
  py::List ambiguous_labels_;
  std::optional<py::Dict> scope_;
  std::vector<py::Dict> date_fields_;
  std::vector<py::Str> unknown_fields_;
  std::vector<py::Str> confirmations_;
  bool execution_path_ready_ = false;
  py::Dict recommendation_;
  bool auto_selected_ = false;
  bool date_scope_unavailable_ = false;
  py::List platform_disclosures_;
  py::Dict grain_extra_;
  py::Str order_unresolved_;
  py::Dict model_view_, execution_ref_, answer_contract_;
};

}  // namespace

py::Dict block_reason_messages() {
  py::Dict messages;
  for (const BlockReason& reason : BLOCK_REASON_MESSAGES)
    messages.set(reason.action, reason.text_zh);
  return messages;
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

py::Dict model_contract(const py::Dict& internal, const py::Str& query,
                        const std::optional<py::Dict>& authorized_field_labels,
                        const std::optional<py::Dict>& dataset_names_zh,
                        const std::optional<py::Dict>& dataset_summaries_zh,
                        const Spans& metric_terms) {
  const bool has_labels = authorized_field_labels && !authorized_field_labels->empty();
  const py::Dict labels = has_labels
                              ? *authorized_field_labels
                              : py::Dict{{"dimensions", py::List()}, {"metrics", py::List()}};
  return ContractBuilder(internal, query, labels, dataset_names_zh.value_or(py::Dict()),
                         dataset_summaries_zh.value_or(py::Dict()), metric_terms)
      .build();
}

py::Dict build_model_contract(const py::Dict& internal, const py::Str& query,
                              const std::optional<py::Dict>& authorized_field_labels,
                              const std::optional<py::Dict>& dataset_names_zh,
                              const std::optional<py::Dict>& dataset_summaries_zh) {
  return model_contract(internal, query, authorized_field_labels, dataset_names_zh,
                        dataset_summaries_zh, {});
}

}  // namespace kelvra::corvane

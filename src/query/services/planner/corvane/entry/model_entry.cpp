#include "model_entry.h"

#include "../contract/assembly.h"
#include "../contract/data_changes.h"
#include "../contract/display_words.h"
#include "../contract/figure_pairs.h"
#include "../contract/lacking_fields.h"
#include "../contract/lone_follow_ups.h"
#include "../contract/member_currencies.h"
#include "../contract/other_period_wholes.h"
#include "../contract/ranks.h"
#include "../contract/some_members.h"
#include "../contract/summed_top_rows.h"
#include "../contract/template.h"
#include "../contract/tie_at_cut.h"
#include "../contract/time_window.h"
#include "../contract/unread.h"
#include "../contract/whole_beside_steps.h"
#include "../filters/code_labels.h"
#include "../filters/comparison_words.h"
#include "../filters/local_currency.h"
#include "../filters/lookup.h"
#include "../filters/named_periods.h"
#include "../filters/resolution.h"
#include "../filters/rows_past_member.h"
#include "../filters/slip_members.h"
#include "../plan/internal_plan.h"
#include "../plan/readiness.h"
#include "../services.h"
#include "../text.h"
#include "chart.h"

namespace kelvra::corvane {
namespace {

constexpr std::size_t REPRESENTATIVE_FIELDS = 3;

bool is_dimension(const py::Object& row) { return row.item("field_type") == py::Str("dimension"); }

// What the projection needs to know of the whole account, read once per call.
struct Context {
  py::Dict field_labels{{"dimensions", py::List()}, {"metrics", py::List()}};
  py::Dict names_zh;
  py::Dict summaries_zh;
};

Context account_context(const py::Object& adapter, const py::Dict& internal) {
  Context context;
  if (internal.get("data_state") != py::Str("ready")) return context;
  const py::List rows = py::List::of(adapter.call("fields_rows"));
  const py::Str alias = dict_at(dict_at(internal, "selected_dataset_guidance"), "dataset")
                            .get("dataset_alias", "")
                            .text();
  // Without a chosen dataset, a figure that the question names and no dataset holds is asked
  // about beside the account's own figures. With one, they still tell whether any dataset holds a
  // figure that the chosen one lacks.
  std::vector<py::Str> components;
  for (const py::Object& row : py::each(adapter.call("datasets_rows"))) {
    if (row.get("dataset_category") == py::Str("query_component")) {
      components.push_back(row.get("dataset_alias").text());
    }
  }
  py::List account_metrics;
  // Each figure's datasets, by the label that the user reads: 销量 and 可售库存 of one question
  // may stand in no one dataset.
  py::Dict metric_datasets;
  for (const py::Object& row : rows) {
    const py::Str row_alias = row.get("dataset_alias").text();
    const bool dimension = is_dimension(row);
    const bool business_metric = !dimension && !contains(components, row_alias);
    if (business_metric) {
      const py::Str label = normalize(row.get("verbose_name").text());
      if (!label.empty())
        metric_datasets.set_default(label, py::List()).as<py::List>().append(row_alias);
    }
    if (alias.empty() ? !business_metric : row_alias != alias) {
      if (business_metric) {
        account_metrics.append(dataset_guidance.attr("_compact_field")(
            row, py::Str("authorized_query_label"), py::Str("contract")));
      }
      continue;
    }
    const py::Object field = dataset_guidance.attr("_compact_field")(
        row, py::Str("authorized_query_label"), py::Str("contract"));
    context.field_labels.at(dimension ? "dimensions" : "metrics").as<py::List>().append(field);
    if (business_metric && !alias.empty()) account_metrics.append(field);
  }
  if (!alias.empty()) context.field_labels.set("account_metrics", account_metrics);
  context.field_labels.set("metric_datasets", metric_datasets);
  for (const py::Object& row : py::each(adapter.call("datasets_rows"))) {
    const py::Str row_alias = row.get("dataset_alias").text();
    const py::Str name = row.get("description").text().or_text(row.get("dataset_name").text());
    if (!row_alias.empty() && !name.empty()) context.names_zh.set(row_alias, name);
  }
  struct Summary {
    std::size_t dimensions = 0, others = 0;
    py::List dimension_names, other_names;
  };
  std::vector<std::pair<py::Str, Summary>> summaries;
  for (const py::Object& row : rows) {
    const py::Str row_alias = row.get("dataset_alias").text();
    auto found = std::ranges::find(summaries, row_alias, &std::pair<py::Str, Summary>::first);
    if (found == summaries.end()) found = summaries.insert(summaries.end(), {row_alias, Summary{}});
    Summary& summary = found->second;
    const bool dimension = row.get("field_type") == py::Str("dimension");
    ++(dimension ? summary.dimensions : summary.others);
    (dimension ? summary.dimension_names : summary.other_names)
        .append(row.get("verbose_name").text());
  }
  for (const auto& [row_alias, summary] : summaries) {
    py::List names = summary.dimension_names;
    names.extend(summary.other_names);
    const py::List representative = deduplicate(names).head(REPRESENTATIVE_FIELDS);
    py::Str text = py::format("{} 个维度、{} 个指标", summary.dimensions, summary.others);
    if (!representative.empty())
      text += py::Str("；代表字段：") + py::Str("、").join(representative);
    context.summaries_zh.set(row_alias, text);
  }
  return context;
}

// The selection planner's bound on a question holds for every question, a saved chart's too.
void check_query_length(const py::Str& query) {
  const std::int64_t longest = corvane::planner.attr("MAX_QUERY_CHARS").as<py::Int>().value();
  if (query.size() > std::size_t(longest)) throw py::Error(py::ValueError, "query_too_long");
}

// Whether `again`, read with a word blanked, plans no figure where `read` planned one: the word
// may be what implied it (九部的ASIN比二部高吗 implies the amount sold by 比…高吗), and rows
// with no figure answer another question.
bool loses_every_figure(const py::Dict& read, const py::Dict& again) {
  const auto figures = [](const py::Dict& contract) {
    return list_at(dict_at(contract, "execution_ref"), "metrics").size();
  };
  return again.get("status") == py::Str("planned") && figures(again) == 0 && figures(read) > 0;
}

// The model contract of the plan, read from `query` (the question, or it with words blanked),
// with a new ledger of what its readers took of the question; its window from `time_text` where
// given.
py::Dict project(const InternalPlan& internal, const planner::QuestionText& question,
                 const py::Str& query, const Context& context, planner::Ledger& ledger,
                 const std::optional<py::Str>& time_text = std::nullopt) {
  ledger = planner::Ledger(question, query);
  // A word of a domain inside a passage that the question refuses (删除测试订单后, 去掉重复数据后)
  // leaves nothing out: it reads none of the passage, which is asked about unless a reader that
  // honours the refusal takes what it names.
  const planner::Spans refused = negated_spans(normalize(query));
  for (const planner::Span& word : internal.vocabulary) {
    const bool refused_domain_word =
        std::ranges::find(internal.domain_words, word) != internal.domain_words.end() &&
        std::ranges::any_of(refused, [&](const planner::Span& passage) {
          return passage.start <= word.start && word.end <= passage.end;
        });
    if (!refused_domain_word) ledger.read(word);
  }
  // 好吧 of 好吧 那九部呢 and 只看 of 只看加拿大的 carry a follow-up on and name nothing, nor
  // does 好吧 of 好吧，上周销量多少.
  for (const planner::Span& word : lone_follow_up_words(question.text)) {
    // 去掉 of 去掉测试订单后的销量 opens a refusal, which is read with what it refuses or asked.
    const bool opens_refusal = std::ranges::any_of(
        refused, [&](const planner::Span& passage) { return passage.start == word.start; });
    if (!opens_refusal) ledger.read_written(word);
  }
  for (const planner::Span& word : chat_opener_words(question)) ledger.read_written(word);
  return model_contract(internal.plan, query, context.field_labels, context.names_zh,
                        context.summaries_zh, internal.metric_terms, internal.metric_words,
                        internal.domain_words, question.typos, &ledger, time_text);
}

}  // namespace

py::Dict build_model_corvane(const py::Object& adapter, const py::Str& question,
                             const RequestedFields& requested_fields,
                             const py::Object& authorized_platform_values,
                             const py::Object& refresh_fn, const py::Object& enum_fn,
                             bool auto_enum, const std::optional<py::Dict>& rules,
                             const py::Object& top_n) {
  check_query_length(question);
  const KeptRanks kept_ranks;
  // Every reader below, the time parser's included, reads the question as the planner does.
  // The ledger of what the readers take is keyed on the question's own code points.
  planner::QuestionText question_text = planner::read_question_text(question);
  const py::Str& query = question_text.text;
  if (const std::vector<py::Str> uuids = extract_chart_uuids(query); !uuids.empty()) {
    const py::Dict contract = build_chart_query_contract(query, uuids);
    check_output_size(contract);
    return contract;
  }
  const Readiness readiness = ensure_ready_adapter(adapter, refresh_fn);
  const py::Object& current = readiness.adapter;
  // 上粥上月销量 where the account has a shop 上粥: the member, not last week.
  const std::vector<SlipMember> slip_members =
      members_typed_like_slips(question_text, current, enum_fn, auto_enum);
  if (!slip_members.empty()) {
    std::vector<planner::Text> members;
    for (const SlipMember& member : slip_members) members.push_back(member.word);
    question_text = planner::read_question_text(question, members);
  }
  InternalPlan internal = plan_question(current, query, requested_fields,
                                        authorized_platform_values, rules, top_n, py::None);
  if (readiness.refreshed) internal.plan.set("upgrade_performed_this_call", true);
  const Context context = account_context(current, internal.plan);
  planner::Ledger ledger(question_text);
  py::Dict contract = project(internal, question_text, query, context, ledger);
  // The rows the rank asked for, before a reading of members may lift the limit.
  const auto first_template =
      dict_at(contract, "execution_ref").get("query_template").try_as<py::Dict>();
  const py::Object rows_asked = first_template ? first_template->get("limit") : py::Object();

  const bool enumerate_platforms =
      auto_enum && !internal.plan.get("upgrade_performed_this_call").truthy() &&
      !authorized_platform_values.truthy() &&
      internal.plan.get("next_action") == py::Str("query_platform_permission_enum");
  if (enumerate_platforms) {
    const py::List values = auto_enum_platform_values(
        enum_fn, contract.at("execution_ref").get("platform_component_table_id"));
    if (!values.empty()) {
      internal = plan_question(current, query, requested_fields, values, rules, top_n, py::None);
      contract = project(internal, question_text, query, context, ledger);
      contract.at("execution_ref").set_item("platform_enum_source", "auto_enum_service");
    }
  }
  py::Object time_spans = time_spans_of(contract);
  contract = resolve_component_filters(contract, query, enum_fn, auto_enum, current, ledger);
  // 渠道：今日好物-美国: a name that starts with a period's words gives the question no time.
  if (const auto unnamed = time_without_named_periods(contract, query, time_spans)) {
    contract = project(internal, question_text, query, context, ledger, *unnamed);
    time_spans = time_spans_of(contract);
    contract = resolve_component_filters(contract, query, enum_fn, auto_enum, current, ledger);
  } else if (const auto unnamed = time_without_leading_period_words(contract, query)) {
    // 品牌：本月精选上周的销售额: the time is read without the name's words, where it reads so.
    planner::Ledger read_again(question_text);
    py::Dict again = project(internal, question_text, query, context, read_again, *unnamed);
    if (text_of(dict_at(dict_at(again, "execution_ref"), "time_scope").get("resolution_source")) !=
        UNREAD_WINDOW_SOURCE) {
      time_spans = time_spans_of(again);
      contract = resolve_component_filters(again, query, enum_fn, auto_enum, current, read_again);
      ledger = std::move(read_again);
    }
  }
  AccountFields fields = account_fields(current);
  tell_rows_of_bare_labels(contract, query, time_spans, fields.dimensions);
  // The time of 美国和加拿大上月销售额对比 is read without its comparison word, which stands for
  // the members once they are bound, or for the currencies of 上月销售额，人民币和美元对比, which
  // give a result each; otherwise the question stays asked. A member that the account may not see
  // (远川-美国和星禾-美国上月销售额对比) is asked about under any reading of the time, so that
  // ask comes first. Otherwise a window read without the word is the question's period.
  if (const auto without = time_read_without_comparison(contract, query)) {
    planner::Ledger read_again(question_text);
    py::Dict again = project(internal, question_text, *without, context, read_again);
    again = resolve_component_filters(again, query, enum_fn, auto_enum, current, read_again);
    const bool member_asked =
        dict_at(again, "model_view").get("next_action") == py::Str("ask_user_for_component_filter");
    const planner::Spans currencies = currency_comparison_words(again, query);
    for (const planner::Span& word : currencies) read_again.read_written(word);
    // 昨天预留库存比可售库存还多: 比 sets two figures against each other, not two periods.
    const bool figures = sets_figures_apart(again, query);
    for (const planner::Span& word : compare_figures(again, query)) read_again.read_written(word);
    const planner::Spans side_by_side = side_by_side_figures(again, query);
    for (const planner::Span& word : side_by_side) read_again.read_written(word);
    const bool asks_beside_time = std::ranges::any_of(
        list_at(dict_at(contract, "model_view"), "clarification_reason_codes"),
        [](const py::Object& code) { return code != py::Str("time_scope_confirmation"); });
    const auto window_read = [](const py::Dict& plan) {
      return text_of(
                 dict_at(dict_at(plan, "execution_ref"), "time_scope").get("resolution_source")) !=
             UNREAD_WINDOW_SOURCE;
    };
    if (!asks_beside_time && !blanks_a_sold_word(query) && !loses_every_figure(contract, again) &&
        (compares_members(again, query) || sets_rows_against_member(again) || !currencies.empty() ||
         figures || !side_by_side.empty() || member_asked)) {
      contract = again;
      ledger = std::move(read_again);
    } else if (window_read(again)) {
      // 三部和九部上个月比比: the question as written, whose comparison word may name what is
      // compared, with the window read without that word (卖得比加拿大少). It runs only where it
      // compares the members or sets the rows against one; otherwise it asks, telling the period
      // given.
      planner::Ledger read_timed(question_text);
      py::Dict timed = project(internal, question_text, query, context, read_timed, *without);
      timed = resolve_component_filters(timed, query, enum_fn, auto_enum, current, read_timed);
      const bool planned = timed.get("status") == py::Str("planned");
      if (window_read(timed) &&
          (!planned || compares_members(timed, query) || sets_rows_against_member(timed))) {
        contract = timed;
        ledger = std::move(read_timed);
      }
    }
  } else {
    for (const planner::Span& word : compare_figures(contract, query)) ledger.read_written(word);
    for (const planner::Span& word : side_by_side_figures(contract, query))
      ledger.read_written(word);
  }
  contract = read_some_members(contract, ledger);
  contract = read_display_words(contract, ledger);
  contract = read_code_labels(contract, ledger);
  if (auto_enum) fields.countries = [&] { return visible_countries(enum_fn, current); };
  contract = ask_about_unread_passages(contract, ledger, fields, rows_asked);
  if (!slip_members.empty()) {
    py::List disclosures = contract.set_default("answer_contract", py::Dict())
                               .as<py::Dict>()
                               .set_default("required_disclosures_zh", py::List())
                               .as<py::List>();
    for (const SlipMember& member : slip_members) disclosures.append(slip_member_zh(member));
  }
  contract = quote_slips_in_asks(contract, question_text);
  // A follow-up alone may ask, and an ask carries no template but the catalog.
  contract = tell_lone_follow_up(contract, query, question);
  contract = tell_lone_pick(contract, query, question);
  contract = tell_data_change(contract, query, question);
  const std::vector<py::Str> local_codes = take_local_currency_codes(contract);
  contract = attach_multi_currency_templates(contract, query, local_codes);
  contract = tell_member_currencies(contract, query);
  contract = tell_tie_at_cut(contract);
  contract = tell_sum_of_top_rows(contract, query);
  contract = tell_whole_beside_uncut_rank(contract, query);
  contract = tell_period_share_whole(contract, query, time_spans);
  contract = attach_fallback_guidance(contract);
  if (contract.get("status") == py::Str("planned") &&
      contract.get("query_mode") == py::Str("dataset_query")) {
    plan_integrity.attr("attach")(contract);
  }
  check_output_size(contract);
  return contract;
}

}  // namespace kelvra::corvane

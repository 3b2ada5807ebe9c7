#include "../services.h"
#include "../text.h"
#include "builder.h"
#include "condition.h"
#include "days_of_cover.h"
#include "headline.h"
#include "level_at_end.h"
#include "periods_compared.h"
#include "placed_months.h"
#include "price_bounds.h"
#include "ranked_periods.h"
#include "ranks_in_ranks.h"
#include "time_window.h"
#include "whether_sides.h"
#include "whole_period.h"

namespace kelvra::corvane {

// Every step that may change the status, in order.
void ContractBuilder::decide_status() {
  take_plan_status();
  const Question question = read_question(query_, guidance_, labels_);
  read_share_words(question);
  currency_shorthand_ = currency_shorthand(question.text);
  if (currency_shorthand_) figure_notes_.push_back(currency_shorthand_->note);
  select_fields(question);
  read_row_shares(question);
  read_figure_ratio(question);
  drop_ambiguous_labels(question);
  sums_ = figure_sums(question, fields_.metrics);
  read_window();
  if (status_ == "planned") read_stock_state(question);
  read_field_guidance();
  take_default_dataset();
  apply_time_rules();
  if (status_ == "planned") ask_for_narrowing_words(question);
  read_conditions(question);
  // 可售库存撑不到14天, 够卖30天: the days the stock lasts, which the ask says how to work out.
  ask_about_days_of_cover(question);
  ask_about_unheld_bound(question);
  count_unsold_days(question);
  // skus over 30 days names no figure but the days, which is asked about instead.
  if (!ask_about_days_bound(question)) require_named_figure(question, read_figure_words(question));
  ask_about_stock_money(question);
  read_typos();
  read_presentation_request(question);
  ask_for_share_rows(question);
  ask_for_unanswered_breakdowns();
  if (status_ == "planned") read_unsold(question);
  ask_where_rank_word_ranks(question);
  ask_which_members_listed(question);
  ask_which_member_pointed(question);
  if (const auto steps = members_in_rank_zh(question.text, query_); steps && status_ == "planned")
    clarify_worded("grain", *steps);
  ask_what_is_left(question);
  read_figure_fractions(question);
  ask_for_an_implied_figure(question);
  takes_run_of_periods(question);
  apply_time_breakdown(question);
  // 今年各月里11月是不是最高: the year's months, and the one whose place is asked.
  if (scope_ && !scope_->get("comparison").truthy())
    if (const auto placed = placed_month(question.text, breakdown_, window_months_)) {
      if (ledger_) ledger_->read(placed->words);
      if (ledger_ && placed->place) ledger_->read(*placed->place);
      append_unique(figure_notes_, placed->told);
    }
  // 九部销售额不如二部吗: which way the yes goes, on the one figure asked, read off the question
  // itself where its comparison word is blanked for the time reader.
  if (scope_ && !scope_->get("comparison").truthy() && fields_.metrics.size() == 1)
    if (const auto sides = whether_sides_zh(ledger_ ? ledger_->question_text() : question.text,
                                            label_of(fields_.metrics.front()), figure_notes_))
      append_unique(figure_notes_, *sides);
  if (const auto lone = lone_period_ranked_zh(scope_, breakdown_, question.text, window_months_,
                                              [this] { return leaves_rows_to_members(); }))
    clarify("grain", *lone);
  if (const auto at_end = level_at_end_asked_zh(scope_, fields_)) clarify("grain", *at_end);
  read_middle_rows(question);
  take_latest_level();
  take_level_on_month_edge();
  ask_for_ranked_rows();
  ask_for_refused_breakdowns(question);
  read_a_level_changed_since_the_snapshot_before();
  if (ledger_) record_reading(question);
  read_member_list(question);
  confirm_what_runs(question);
  ask_first_about_lacking_figures();
  drop_condition_ask_beside_lacking_figures();
  ask_first_about_a_future_time();
  ask_first_about_outside_data(question);
  tell_figure_readings_in_ask();
}

// The reasons that the selection gives, and the status of the plan.
void ContractBuilder::take_plan_status() {
  for (const py::Object& code : list_at(selection_, "missing_information")) {
    if (!code.truthy()) continue;
    reasons_.push_back(code.str());
    if (code == py::Str("grain")) grain_asks_.emplace_back();
  }
  status_ = plan_status(internal_);
  data_ready_ = is_text(internal_.get("data_state"), "ready");
  platform_state_ = platform_filter_state(platform_, data_ready_);
}

// The fields that the question names; a figure inside a share word is the share's.
void ContractBuilder::select_fields(const Question& question) {
  Spans figure_terms = metric_terms_;
  std::erase_if(figure_terms, [&](const Span& term) {
    return std::ranges::any_of(shares_, [&](const Span& share) { return inside(term, share); });
  });
  fields_ = selected_fields(guidance_, question, labels_, figure_terms);
}

// Labels that name more than one field are asked about, and neither field is taken.
void ContractBuilder::drop_ambiguous_labels(const Question& question) {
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
}

// The window, read from the time text where given, and into the ledger.
void ContractBuilder::read_window() {
  const py::Str& timed = time_text_ ? *time_text_ : query_;
  if (data_ready_) scope_ = parse_window(timed);
  window_months_ = window_months(scope_);
  // 连续7天销量都是0, 超过30天没出单, with no time written: the last 7 or 30 complete days.
  if (const auto run = scope_ ? run_as_window(timed, *scope_) : std::nullopt) {
    scope_ = run->scope;
    state_over_window_ = run->whole;
    run_days_ = run->days;
    figure_notes_.push_back(run->note);
  }
  read_today_against_day();
  if (ledger_ && scope_) read_time(*ledger_, *scope_, timed);
}

// The date fields and the fields asked that the dataset lacks, and whether a query can be built.
void ContractBuilder::read_field_guidance() {
  const py::Dict field_guidance = dict_at(guidance_, "field_guidance");
  date_fields_ = date_fields_of(field_guidance);
  for (const py::Object& field : list_at(field_guidance, "unknown_requested_fields")) {
    unknown_fields_.push_back(field.str());
  }
  execution_path_ready_ = internal_action_ == "construct_query";
}

// The recommended default dataset: taken where the fields are ready, or confirmed.
void ContractBuilder::take_default_dataset() {
  const py::Object recommendation = selection_.get("default_dataset_recommendation");
  if (recommendation.truthy()) recommendation_ = recommendation.as<py::Dict>();
  auto_selected_ = !recommendation_.empty() && is_text(guidance_.get("guidance_status"), "ready") &&
                   (!fields_.dimensions.empty() || !fields_.metrics.empty());
  if (auto_selected_) {
    recommendation_.set("confirmation_required", false);
    recommendation_.set("auto_selected", true);
  }
  if (recommendation_.get("confirmation_required").truthy()) {
    clarify("default_dataset_confirmation", "确认是否使用推荐的即时综合数据集");
  }
}

void ContractBuilder::read_conditions(const Question& question) {
  // 销售额大于1000 has no place in a query template: run without it, the answer would list
  // every row. It is asked before anything else is confirmed; a plan that asks already runs
  // nothing, and the question comes back once the rest is settled.
  const Spans figures = figure_spans(question);
  const bool names_a_figure = !figures.empty() || !fields_.metrics.empty();
  if (status_ == "planned" && names_a_figure) {
    std::vector<Condition> conditions = conditions_on_figures(question);
    // 这个月销售额不如上个月: the other period is what it falls short of, which its total gives,
    // as the rows of both periods give it for rows that fall short (比不上去年的ASIN).
    if (const auto fared = fared_word(question.text);
        fared && scope_ && scope_->get("comparison").truthy() && fields_.dimensions.empty() &&
        fields_.recommended_dimensions.empty()) {
      std::erase_if(conditions, [&](const Condition& condition) {
        return !condition.on_a_number && inside(fared->span, condition.span);
      });
    }
    if (const auto on_ratio = condition_on_figure_ratio(conditions, figures)) {
      return clarify_worded(
          "metric_condition_unsupported",
          py::format("条件（{}）是对两个指标之比（{}）的条件，不是对其中一个指标的：查询模板无法按"
                     "比值筛选，确认改为列出每行的“{}”与“{}”，由回答算出比值后再按条件筛选，或去掉"
                     "该条件",
                     question.text.slice(on_ratio->start, on_ratio->end).strip(),
                     figure_ratio_->written, figure_ratio_->over, figure_ratio_->under));
    }
    // 均价超过200块的ASIN: the rows with both figures, each row's price tested.
    if (auto told = price_bound_zh(question, conditions, fields_.dimensions)) {
      words_beside_bounds_.push_back(conditions.front().span);
      return figure_notes_.push_back(std::move(*told));
    }
    if (!conditions.empty()) {
      read_threshold(question, conditions);
      // 撑不到14天 bounds the days the stock lasts, which is asked about below.
      if (thresholds_.empty() && status_ == "planned" && !days_of_cover(question.text)) {
        if (!unread_bound_.empty()) {
          clarify_worded("metric_condition_unsupported", unread_bound_);
        } else {
          clarify("metric_condition_unsupported", CONDITION_UNREAD_ZH);
        }
      }
    }
  }
}

// 可售库存占在途库存的比例低于50%, sellable to inbound ratio below 2: a condition after the ratio
// of two figures, with no other figure between, bounds the ratio, which neither figure is.
std::optional<Span> ContractBuilder::condition_on_figure_ratio(
    const std::vector<Condition>& conditions, const Spans& figures) const {
  if (!figure_ratio_ || figure_ratio_->words.empty()) return std::nullopt;
  const std::size_t ratio_end = std::ranges::max(figure_ratio_->words, {}, &Span::end).end;
  for (const Condition& condition : conditions) {
    if (condition.span.start < ratio_end) continue;
    const bool figure_between = std::ranges::any_of(figures, [&](const Span& figure) {
      return figure.start >= ratio_end && figure.start < condition.span.start;
    });
    if (!figure_between) return condition.span;
  }
  return std::nullopt;
}

void ContractBuilder::ask_about_unheld_bound(const Question& question) {
  // 低于安全库存: a level that no dataset holds bounds no row; the number is asked for.
  unheld_bound_ = unheld_bound(question.text);
  // A metric of the account's that holds the level is a figure pair for its own reader.
  if (unheld_bound_ &&
      std::ranges::any_of(list_at(labels_, "metrics"), [&](const py::Object& record) {
        return record.is<py::Dict>() && label_of(record).contains(unheld_bound_->bound);
      }))
    unheld_bound_.reset();
  if (unheld_bound_)
    clarify_worded("metric_condition_unsupported", unheld_bound_zh(*unheld_bound_));
}

void ContractBuilder::ask_about_stock_money(const Question& question) {
  // 库存多少美元: the stock rows count units, and the units are not that sum.
  stock_money_ = stock_money(question.text);
  // 可售库存超过100且低于500元: a bound in money joined to one on the stock is on the stock too.
  for (const Threshold& one : thresholds_) {
    if (stock_money_) break;
    if (is_snapshot(one.metric)) stock_money_ = stock_bound_in_money(question.text, one.span);
  }
  std::vector<py::Str> stock_levels;
  for (const py::Object& record : list_at(labels_, "metrics")) {
    if (!record.is<py::Dict>()) continue;
    const py::Str label = label_of(record);
    // A metric of the account's that holds the stock's worth answers it.
    if (stock_money_ &&
        (label.contains("金额") || label.contains("货值") || label.contains("价值")))
      stock_money_.reset();
    if (label.contains("库存")) stock_levels.push_back(label);
  }
  // 库存金额 and 货值 are named as missing figures already. 库存价值 names no figure that a word
  // reads, yet it names the stock: the ask for a figure would be untrue, and gives way.
  if (contains(reasons_, py::Str("dataset_constraints")) || !absent_figures_.empty())
    stock_money_.reset();
  if (stock_money_) std::erase(reasons_, py::Str("business_scope"));
  if (stock_money_)
    clarify_worded("dataset_constraints", stock_money_zh(*stock_money_, stock_levels));
  ask_what_whole_stock_means(question, stock_levels);
}

// What runs as planned is confirmed where the window is the default, lies after today or may
// mean the coming days, or where the fields are the recommended ones.
void ContractBuilder::confirm_what_runs(const Question& question) {
  const bool runnable = status_ == "planned" && execution_path_ready_;
  if (runnable && reads_sold_members_over_all_time(question)) {
    // the members that sold, over all time: no default window to confirm
  } else if (runnable && scope_ && scope_->get("is_default").truthy()) {
    confirm_default_window();
    confirm_recommended_figures();
    // 1/2的销量 with no other time: the ask of the window says the slash was read as no day, so
    // that a user who meant one sees it before answering.
    if (contains(reasons_, py::Str("time_scope_confirmation"))) {
      for (const py::Str& told : slash_shares_) ask_figure_with_window(told);
    }
  } else if (const auto future =
                 runnable && scope_ ? future_time_zh(*scope_, query_) : std::nullopt) {
    // 2027年3月 read whole: its rows would all be empty.
    clarify("time_scope_confirmation", *future);
  } else if (const auto near =
                 runnable && scope_ ? near_day_or_year_before_zh(*scope_) : std::nullopt) {
    clarify_worded("time_scope_confirmation", *near);
  } else if (runnable &&
             (!fields_.recommended_dimensions.empty() || !fields_.recommended_metrics.empty() ||
              fields_.figure_unnamed_beside_named)) {
    clarify("recommended_fields_confirmation", "确认是否采用系统推荐的维度和指标");
  }
}

}  // namespace kelvra::corvane

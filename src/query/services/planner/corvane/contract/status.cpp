#include "../filters/open_shares.h"
#include "../filters/wholes.h"
#include "../services.h"
#include "../text.h"
#include "builder.h"
#include "condition.h"
#include "days_of_cover.h"
#include "headline.h"
#include "ranks.h"
#include "shares.h"
#include "time_window.h"

namespace kelvra::corvane {

// Every step that may change the status, in order.
void ContractBuilder::decide_status() {
  for (const py::Object& code : list_at(selection_, "missing_information")) {
    if (!code.truthy()) continue;
    reasons_.push_back(code.str());
    if (code == py::Str("grain")) grain_asks_.emplace_back();
  }
  status_ = plan_status(internal_);
  data_ready_ = is_text(internal_.get("data_state"), "ready");
  platform_state_ = platform_filter_state(platform_, data_ready_);

  const Question question = read_question(query_, guidance_, labels_);
  // 销售额占比 names 销售额 and a share of it, which no field holds and the rows give.
  Spans labels;
  for (const py::List& records : {list_at(labels_, "dimensions"),
                                  list_at(dict_at(guidance_, "field_guidance"), "dimensions")}) {
    for (const py::Object& record : records) {
      if (record.is<py::Dict>()) extend(labels, label_spans(label_of(record), question.text));
    }
  }
  shares_ = share_words(question.text, named_figures(question), labels);
  // 前三名加起来占多少, 前三名的占比之和: the share of the top rows together, over every row. It
  // takes the place of a share word it holds (占比 of 占比之和).
  if (const auto summed = summed_share_word(question.text)) {
    const AskedRanks ranks = read_ranks(question.text);
    const bool holds_the_shares = std::ranges::all_of(shares_, [&](const Span& share) {
      return summed->start <= share.start && share.end <= summed->end;
    });
    if (holds_the_shares && ranks.count && *ranks.count > 1 && !ranks.several && !ranks.place) {
      shares_ = {*summed};
      summed_share_ = ranks.written;
    }
  }
  for (const Span& share : implied_row_shares(question.figures)) {
    if (std::ranges::none_of(shares_, [&](const Span& word) { return word == share; }))
      shares_.push_back(share);
  }
  currency_shorthand_ = currency_shorthand(question.text);
  if (currency_shorthand_) figure_notes_.push_back(currency_shorthand_->note);
  Spans figure_terms = metric_terms_;
  std::erase_if(figure_terms, [&](const Span& term) {
    return std::ranges::any_of(shares_, [&](const Span& share) { return inside(term, share); });
  });
  fields_ = selected_fields(guidance_, question, labels_, figure_terms);
  // 各渠道占多少, 各国家销量占几成: with the rows broken down, a share is each row's, within a
  // member named before 各 (美国各渠道销量占几成). Of the top rows (前三名asin占多少) it may be
  // each one's or their sum's, and where a member is named with no 各 before it
  // (日本在所有渠道里占多少, 各渠道里日本占多少) it may be the member's share rather than each
  // row's within it: both stay asked.
  const AskedRanks asked_ranks = read_ranks(question.text);
  if (!fields_.dimensions.empty() && !(asked_ranks.count && *asked_ranks.count > 1)) {
    Spans broken_down = implied_row_shares(question.figures, true);
    extend(broken_down, broken_down_shares(question.text));
    std::ranges::sort(broken_down, {}, &Span::start);
    // The first share decides for all, which ask the same: only what stands before it is read.
    const planner::Text text = question.text.code_points();
    const auto each_rows = [&](const Span& share) {
      if (!names_a_member(query_)) return true;
      std::size_t at = std::min(share.start, text.size());
      while (at > 0 && text[at - 1] != U'各') --at;
      return at > 0 && !names_a_member(query_.slice(at - 1, share.start));
    };
    if (!broken_down.empty() && each_rows(broken_down.front())) {
      for (const Span& share : broken_down) {
        if (std::ranges::none_of(shares_, [&](const Span& word) { return inside(share, word); }))
          shares_.push_back(share);
      }
    } else if (!broken_down.empty() && shares_.empty()) {
      // Which of the two is meant is asked once the member is bound; the words are read.
      open_shares_ = broken_down;
      const Span& share = broken_down.front();
      pending_rows_ask_ = py::Dict{{OPEN_SHARE, question.text.slice(share.start, share.end)}};
    }
  }
  // 各占多少 of rows broken down is their share; of members with no breakdown (九部和二部各占多少),
  // the filter stage reads it once the members are bound.
  const Spans each_share = each_share_words(question.text, shares_, named_figures(question));
  if (!shares_.empty() || !fields_.dimensions.empty()) {
    each_share_ = !each_share.empty();
    extend(shares_, each_share);
  }
  // 可售库存占在途库存的比例, 在途库存占可售库存多少, 可售库存是在途库存的百分之几: one figure over
  // another, with a share word or none.
  {
    std::vector<py::Str> labels;
    for (const py::Object& record : list_at(labels_, "metrics")) {
      if (record.is<py::Dict>()) labels.push_back(label_of(record.as<py::Dict>()));
    }
    std::vector<std::pair<Span, py::Str>> words;
    for (const planner::FigureHit& hit : question.figures) {
      if (!hit.figure->cue) words.emplace_back(hit.span, planner::to_str(hit.figure->label));
    }
    figure_ratio_ = figure_over_figure(question.text, labels, words);
  }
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

  sums_ = figure_sums(question, fields_.metrics);
  const py::Str& timed = time_text_ ? *time_text_ : query_;
  if (data_ready_) scope_ = parse_window(timed);
  // 连续7天销量都是0 with no time written: the last 7 days.
  if (const auto run = scope_ ? run_as_window(timed, *scope_) : std::nullopt) {
    scope_ = run->scope;
    figure_notes_.push_back(run->note);
  }
  if (ledger_ && scope_) read_time(*ledger_, *scope_, timed);
  if (status_ == "planned") read_stock_state(question);
  const py::Dict field_guidance = dict_at(guidance_, "field_guidance");
  date_fields_ = date_fields_of(field_guidance);
  for (const py::Object& field : list_at(field_guidance, "unknown_requested_fields")) {
    unknown_fields_.push_back(field.str());
  }
  execution_path_ready_ = internal_action_ == "construct_query";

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

  apply_time_rules();
  if (status_ == "planned") ask_for_narrowing_words(question);
  // 销售额大于1000 has no place in a query template: run without it, the answer would list
  // every row. It is asked before anything else is confirmed; a plan that asks already runs
  // nothing, and the question comes back once the rest is settled.
  const Spans figures = figure_spans(question);
  const bool names_a_figure = !figures.empty() || !fields_.metrics.empty();
  if (status_ == "planned" && names_a_figure) {
    const std::vector<Condition> conditions = find_conditions(question.text, figures);
    if (!conditions.empty()) {
      read_threshold(question, conditions);
      if (thresholds_.empty() && status_ == "planned") {
        // 撑不到14天 bounds the days the stock lasts, which is asked about below.
        if (!days_of_cover(question.text))
          clarify("metric_condition_unsupported",
                  "无法按指标数值条件筛选：确认去掉该条件后查询，或换一种说法重新提问");
      }
    }
  }
  // 可售库存撑不到14天, 够卖30天: the days the stock lasts, which the ask says how to work out.
  ask_about_days_of_cover(question);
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
  count_unsold_days(question);
  // skus over 30 days names no figure but the days, which is asked about instead.
  if (!ask_about_days_bound(question)) require_named_figure(question, read_figure_words(question));
  // 库存多少美元: the stock rows count units, and the units are not that sum.
  stock_money_ = stock_money(question.text);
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
  read_typos();
  ask_for_share_rows();
  ask_for_unanswered_breakdowns();
  if (status_ == "planned") read_unsold(question);
  ask_where_rank_word_ranks(question);
  ask_which_members_listed(question);
  ask_for_an_implied_figure(question);
  apply_time_breakdown(question);
  read_middle_rows(question);
  take_latest_level();
  take_level_on_month_edge();
  ask_for_ranked_rows();
  ask_for_refused_breakdowns(question);
  if (ledger_) record_reading(question);
  read_member_list(question);
  const bool runnable = status_ == "planned" && execution_path_ready_;
  if (runnable && reads_sold_members_over_all_time(question)) {
    // the members that sold, over all time: no default window to confirm
  } else if (runnable && scope_ && scope_->get("is_default").truthy()) {
    clarify("time_scope_confirmation", default_window_confirmation(*scope_, query_));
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
  ask_first_about_lacking_figures();
  ask_first_about_a_future_time();
  ask_first_about_outside_data(question);
  tell_figure_readings_in_ask();
}

}  // namespace kelvra::corvane

// One call of build_model_contract: the working values of the plan and the contract as it grows.
// Its steps live by what they decide: the status, the model view, and what runs and what the
// answer must disclose.
#pragma once

#include "../../common/ledger.h"
#include "../text.h"
#include "breakdown.h"
#include "condition.h"
#include "currency_shorthand.h"
#include "every_day.h"
#include "fields.h"
#include "figure_ratio.h"
#include "figure_sums.h"
#include "labels.h"
#include "middle_bounds.h"
#include "order.h"
#include "picked_places.h"
#include "ratios.h"
#include "split_datasets.h"
#include "stock_money.h"
#include "threshold_days.h"
#include "thresholds.h"
#include "unheld_bounds.h"

namespace kelvra::corvane {

struct AveragedDays;

struct OrderAndLimit;
struct QueryDraft;

// `map[key]` as text, or the fallback when the key is absent.
py::Str text_or(const py::Dict& map, const char* key, const char* fallback);

// A figure that the question names and no metric of the account carries: where it stands, and
// what the ask calls it.
struct MissingFigure {
  Span span;
  py::Str name;
  bool held_elsewhere = false;   // another dataset of the account holds it
  std::vector<py::Str> held_in;  // the names of the datasets of the account that hold it
};

class ContractBuilder {
 public:
  ContractBuilder(const py::Dict& internal, const py::Str& query, const py::Dict& labels,
                  const py::Dict& names, const py::Dict& summaries, const Spans& metric_terms,
                  const Spans& metric_words, const Spans& domain_words,
                  const std::vector<planner::Typo>& typos, planner::Ledger* ledger,
                  const std::optional<py::Str>& time_text = std::nullopt);

  py::Dict build();

 private:
  // Asks and their reasons (assembly.cpp), and the steps that may change the status (status.cpp).
  void clarify(const char* reason, const char* confirmation = nullptr);
  void clarify(const char* reason, const py::Str& confirmation);
  // An ask whose message is `message` itself, as well as its confirmation.
  void clarify_worded(const char* reason, const py::Str& message);
  // Every step that may change the status, in order (status.cpp).
  void decide_status();
  void take_plan_status();
  void select_fields(const Question& question);
  void drop_ambiguous_labels(const Question& question);
  void read_window();
  void read_field_guidance();
  void take_default_dataset();
  void read_conditions(const Question& question);
  void ask_about_unheld_bound(const Question& question);
  void ask_about_stock_money(const Question& question);
  void confirm_what_runs(const Question& question);
  void confirm_default_window();                                    // time_rules.cpp
  bool ranks_a_change_within_one_period(const Question& question);  // time_rules.cpp
  bool takes_run_of_periods(const Question& question);              // run_of_periods.cpp
  void ask_for_two_periods(const py::Str& written);                 // time_rules.cpp
  void read_a_level_changed_since_the_snapshot_before();            // time_rules.cpp
  void confirm_recommended_figures();                               // figure_readings.cpp
  void ask_figure_with_window(const py::Str& figure);
  // The shares asked (asked_shares.cpp): the share words, each row's share where the rows are
  // broken down, and one figure over another.
  void read_share_words(const Question& question);
  void read_row_shares(const Question& question);
  void read_figure_ratio(const Question& question);
  // A figure that the account lacks is asked before what else the plan asks (absent_figures.cpp).
  void ask_first_about_lacking_figures();
  // A time after today, which no rows hold, is asked before anything else the plan asks.
  void ask_first_about_a_future_time();
  // Another seller's figures, or a currency the service does not report in, which no dataset of
  // the account holds: asked before anything else (outside_data.cpp).
  void ask_first_about_outside_data(const Question& question);
  // An ask shows the figure that a word was read as (哪个部门卖的最好 as 销量), which the user
  // would otherwise see only in the plan (figure_readings.cpp).
  void tell_figure_readings_in_ask();
  // Where the question names a figure: a metric term of the rules, a named metric's label, or a
  // word for a quantity (库存, 订单) (named_figures.cpp).
  Spans figure_spans(const Question& question) const;
  // Where a metric label of the dataset or of the account, or a figure word, stands.
  Spans named_figures(const Question& question) const;
  // The window's rules (time_rules.cpp).
  void apply_time_rules();
  // 销量比昨天少了吗: a figure added up over days, set against one day, is today's against it.
  void read_today_against_day();
  // Which members sold, with no time named: over all time, as a list of members.
  bool reads_sold_members_over_all_time(const Question& question);
  // A window that closes on a day and names no start (截至12月20日).
  bool ends_with_no_start() const;
  void ask_for_start();  // once
  // Rows by day, or by the grain asked, over the window (time_breakdown.cpp).
  void apply_time_breakdown(const Question& question);
  // Each week or month against the one before (period_steps.cpp).
  bool steps_by_period(const Question& question);
  void step_by_period(const Question& question);
  py::Str period_steps_disclosure(const Question& question) const;
  // Each day against the day before, where a change picks days (day_steps.cpp).
  bool step_by_day(const Question& question);
  py::Str day_steps_disclosure(const Question& question, bool stock) const;
  // A period and a day of it picked at once: 哪半个月哪天最高 (period_days.cpp).
  bool pick_day_of_period(const Question& question, const AskedRanks& ranks, bool stock);
  // Which weekday is asked over one window of rows by day, and what the answer is told of each
  // weekday's days; false where the window holds fewer than seven (weekday_totals.cpp).
  std::optional<Span> asked_weekdays(const Question& question) const;
  bool tell_weekdays(Span weekdays, bool stock);
  // The lowest days are ranked up to yesterday: today is not over (lowest_days.cpp).
  void leave_today_out_of_lowest_days(const AskedRanks& ranks);
  void tell_place_changes(const planner::Spans& words, const std::vector<py::Str>& figures,
                          const planner::Spans& ranks, const py::Object& limit);
  void tell_picked_place(const PickedPlace& picked, const std::vector<py::Dict>& dimensions,
                         const std::vector<py::Dict>& metrics);
  // A stock level with no day named reads the latest snapshot day (latest_level.cpp).
  void take_latest_level();
  // A stock level at a month's start or end reads that one day (month_edge_level.cpp).
  void take_level_on_month_edge();
  void take_compared_levels_on_month_edges(const py::Dict& compared);
  // Rows ranked by their average per day, which run without a row per day (mean_ranks.cpp).
  void rank_daily_averages(bool stock);
  // Rows held to a bound on their average per day, which run without a row per day too
  // (mean_bounds.cpp).
  void read_mean_bound(const Question& question, const TimeBreakdown& breakdown,
                       std::vector<Threshold> read);
  void bound_daily_averages();
  void bound_mean_levels(const AveragedDays& days);
  void bound_monthly_means(const AveragedDays& days);
  py::List dimension_labels() const;
  // The figures named that no metric carries (missing_figures.cpp): of the figure words, those
  // that no metric of the dataset carries, while noting what a fixed reading must disclose; of
  // the whole words of the metric terms in `terms`, those that no metric in `labels_` holds.
  std::vector<MissingFigure> read_figure_words(const Question& question);
  std::vector<MissingFigure> metric_words_absent(const Question& question,
                                                 const Spans& terms) const;
  std::vector<MissingFigure> lacking_named(const Question& question) const;
  // The ask that names them (absent_figures.cpp).
  void require_named_figure(const Question& question, std::vector<MissingFigure> missing);
  // Figures of two datasets (figures_apart.cpp): the names of the account's datasets with a
  // metric whose label `holds` says is the figure.
  std::vector<py::Str> datasets_holding(
      const std::function<bool(const planner::Text&)>& holds) const;
  // 昨天卖了多少 现在可售库存还有多少: the figures of two datasets, which one query cannot join.
  std::optional<py::Str> figures_held_apart_zh(const std::vector<MissingFigure>& missing) const;
  void ask_where_rank_word_ranks(const Question& question);  // rank_word_rows.cpp
  void ask_for_an_implied_figure(const Question& question);  // missing_figures.cpp
  // Names typed with a character wrong: how each was read, or an ask where two names fit one.
  void read_typos();
  // The words of a span of the text read as the user typed them, where a slip or a casual word
  // was read inside it (最能打 for the 最强 it reads as).
  py::Str as_typed(const py::Str& text, planner::Span span) const;
  // The span as the user typed it, each word read as another that it cuts into quoted whole with
  // what the span holds around it: 放一起比 of 拉出来比 quotes 拉出来比, 比一下 of PK一下 quotes
  // PK一下.
  py::Str quoted_as_typed(const py::Str& text, planner::Span span) const;
  void read_presentation_request(const Question& question);
  std::optional<Span> condition_on_figure_ratio(const std::vector<Condition>& conditions,
                                                const Spans& figures) const;
  void ask_for_unanswered_breakdowns();                       // unanswered_breakdowns.cpp
  void ask_for_refused_breakdowns(const Question& question);  // refused_fields.cpp
  // A share or a rank of the one total row (unbroken.cpp): the ask for the rows, made here or
  // left to the filter stage where a member named may give them.
  bool leaves_rows_to_members() const;
  void ask_for_share_rows(const Question& question);
  void ask_for_ranked_rows();
  py::Str breakdown_labels() const;
  // The dataset's dimension whose label, normalised, is `label` (asin).
  std::optional<py::Dict> dimension_labelled(const char* label) const;
  // A rank on each member's mean stock level over the window (mean_levels.cpp): a row a day of
  // each member, which the answer averages and ranks.
  void rank_mean_levels(const AskedRanks& ranks, const py::Dict& date_field);
  // A bound at the median or the mean of the rows (middle_rows.cpp): read, or asked about where
  // no rows are broken down or another order stands beside it; then every row, sorted.
  void read_middle_rows(const Question& question);
  void sort_for_middle(py::Object& order_by, const std::vector<py::Dict>& metrics,
                       const std::vector<py::Dict>& dimensions);
  // 销量第一和销售额第一是同一个吗 (same_tops.cpp): every row with both figures.
  void sort_for_same_tops(py::Object& order_by, const std::vector<py::Dict>& metrics,
                          const std::vector<py::Dict>& dimensions);
  // 销量前5的ASIN中单价最低的 (picks_in_rank.cpp): every row by the rank's figure, uncut.
  // 前5的ASIN里哪个销售额最高, with one figure: the rank is on it too (picks_in_rank.cpp).
  void pick_by_the_rank_figure(py::Object& order_by, const py::Dict& metric,
                               const py::Dict& dimension);
  void sort_for_pick_in_rank(py::Object& order_by, const std::vector<py::Dict>& metrics,
                             const std::vector<py::Dict>& dimensions,
                             const std::optional<Ratio>& ratio);
  // Tells the answer to take the spread of the two ends where the ranked rows are asked for it.
  void tell_spread(const py::Object& order_by, const std::vector<py::Dict>& metrics);
  // A condition on a figure that the rows of a breakdown answer (thresholds.cpp).
  void read_threshold(const Question& question, std::vector<Condition> conditions);
  void read_level_present(const Question& question);  // 但是有在途 after a bound
  // The ask for a stock level bounded with no rows named (在途为0的).
  py::Str rows_unnamed_zh(const std::vector<Threshold>& read) const;
  // The dataset's fields that rows may be listed by, days aside: ASIN、部门、渠道.
  py::Str listable_fields_zh() const;
  // Words that narrow which rows are meant (narrowing_words.cpp): a stock state (断货, 有库存)
  // as a threshold on the sellable level, and a domain word before a plain list of a field's
  // values (出单的ASIN), which is asked about.
  void read_stock_state(const Question& question);
  // Members that sold nothing (unsold.cpp), as a threshold on the units.
  void read_unsold(const Question& question);
  // 没出单的天数: the days that sold nothing are counted, and 天数 is no figure.
  void count_unsold_days(const Question& question);
  // Whether 有销量的天数 counts the rows by day: no rows by a field and no share are asked.
  bool counts_days_sold() const;
  // Whether a share is asked (占比 after a figure, a member's share, a ratio of two figures).
  bool asks_a_share() const;
  // The days of a window of several that a state (没出单, 断货, at `state`) is asked to hold on
  // (连续3天, 一直, 有一天, 每个ASIN有几天), as days_held_, read as a row a day; false where it
  // asks about them instead, for counting more days than the window holds.
  bool hold_state_on_days(const Question& question, const Span& state);
  // Drops the figure terms inside `counts` (天数 of 断货天数), which count days and name no figure.
  void drop_counted_terms(const Spans& counts);
  // Takes the days that a bound or state holds on, asking where it counts more days than the
  // window holds; false where it asks.
  bool take_days_held(const Question& question, std::optional<DaysWord> held);
  // 每天都有出单, in a clause of its own before the bound at `bound`: every day is held to sales.
  void read_every_day_sold(const Question& question, std::size_t bound);
  // 每个SKU有几天断货 哪个最多 ranks the members by their count of days, which no order of the
  // rows gives: they come member by member, uncut, and the answer counts, then ranks.
  void rank_counted_days(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                         const std::vector<py::Dict>& metrics);
  // The conditions on figures that the question writes, less those inside the days that made
  // the window (超过30天 of 超过30天没出单).
  std::vector<Condition> conditions_on_figures(const Question& question) const;
  // Where every figure word that the rows lack lies inside one of `counts` (天数, 有几天), none is
  // missing: they count the rows (threshold_days.cpp).
  void drop_counted_days(const Spans& counts);
  // 撑不到14天, where no bound on a figure was read: asked with how to work the days out.
  void ask_about_days_of_cover(const Question& question);
  // skus over 30 days, with no figure but the days: asked with both readings; whether it is.
  bool ask_about_days_bound(const Question& question);
  // 九部有哪些 with no field to list by (listed_members.cpp).
  void ask_which_members_listed(const Question& question);
  // 那个部门 beside another field's rows, which may point at a member said before
  // (pointed_members.cpp).
  // 卖了多少件，还有多少件 (left_after_sale.cpp): what is left is asked, never dropped.
  void ask_what_is_left(const Question& question);
  // 1/2的销量, 销量的一半 (figure_fractions.cpp): a share of the figure, which the answer takes.
  void read_figure_fractions(const Question& question);
  void ask_which_member_pointed(const Question& question);
  // The note for the filter stage where members with no row at all belong among the rows kept or
  // ranked lowest (low_rows.cpp).
  void note_absent_members(const std::vector<py::Dict>& dimensions,
                           const std::vector<py::Dict>& metrics, const std::vector<Threshold>& told,
                           const py::Object& order_by, const OrderAndLimit& order);
  // The same over rows by day held to a bound on the days of the window.
  void note_absent_on_days(const std::vector<py::Dict>& dimensions,
                           const std::vector<Threshold>& told);
  void ask_for_narrowing_words(const Question& question);
  // What the steps above took of the question, into the ledger (reading.cpp).
  void record_reading(const Question& question);
  // The words of a list of the one field the rows are by (member_lists.cpp).
  void read_member_list(const Question& question);
  // The model view (model_view.cpp).
  void start_model_view();
  py::Str reason_message(const py::Str& code, bool& figures_named, std::size_t& grains) const;
  std::optional<py::Str> uncovered_platform_zh() const;
  py::Str open_rank_zh() const;  // model_view.cpp
  // Figures that each stand in a dataset, though in no one together (split_datasets.cpp).
  std::optional<py::Str> figures_apart_zh() const;
  // A bound on a figure of one dataset, beside a figure of another, or on a figure the account
  // lacks, is no bound that cannot be read: the ask of the datasets apart, or of the lacking
  // figure, is the true one, and the other gives way.
  void drop_condition_ask_beside_lacking_figures();
  // 总库存 where the account keeps several stock levels: which of them it adds up is asked
  // (total_stock.cpp).
  void ask_what_whole_stock_means(const Question& question,
                                  const std::vector<py::Str>& stock_levels);
  void write_platform_scope();
  void write_grain_disclosure();
  void write_default_dataset();
  void write_next_action();
  void write_recommended_fields();
  void write_clarification_and_recovery();
  // What runs (execution.cpp), and what the answer must disclose (answer_contract.cpp).
  void build_execution_ref();
  // The currency that the question asks its amounts in, by name or by shorthand (多少刀).
  std::optional<py::Str> answer_currency() const;
  void write_query_template(const std::vector<py::Dict>& dimensions,
                            const std::vector<py::Dict>& metrics);
  // Its steps, in order (query_draft.cpp).
  void tell_thresholds(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                       const std::vector<py::Dict>& metrics);
  void read_unsorted_ranks(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                           const std::vector<py::Dict>& metrics);
  void order_rows(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                  const std::vector<py::Dict>& metrics);
  void tell_shares(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                   const std::vector<py::Dict>& metrics);
  void limit_rows(QueryDraft& draft, const std::vector<py::Dict>& dimensions);
  void tell_order(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                  const std::vector<py::Dict>& metrics);
  void add_up_figures(py::Dict& filled, const OrderAndLimit& order);
  py::Str labels_beside_days(const std::vector<py::Dict>& dimensions) const;
  void build_answer_contract();

  const py::Dict internal_;
  const py::Str query_;
  const py::Dict labels_;
  const py::Dict names_;
  const py::Dict summaries_;
  const Spans metric_terms_;
  const Spans metric_words_;  // the whole words of the metric terms: 退货率, 广告花费
  const Spans domain_words_;  // the terms of a domain: 出单, 断货, asin
  const std::vector<planner::Typo>& typos_;
  planner::Ledger* const ledger_;           // none where the contract is built alone
  const std::optional<py::Str> time_text_;  // what the window is read from, where not the question
  const py::Dict selection_, guidance_, dataset_, platform_, resolution_, component_;
  const py::Str internal_action_;

  std::vector<py::Str> reasons_;
  py::Str status_;
  bool data_ready_ = false;
  py::Str platform_state_;
  SelectedFields fields_;
  py::List ambiguous_labels_;
  std::optional<py::Dict> scope_;
  WindowMonths window_months_;  // those of the window as parsed, before any step rewrites it
  bool start_asked_ = false;
  bool latest_level_ = false;  // the window stands for the latest snapshot day of stock levels
  std::optional<py::Str> month_edge_level_zh_;  // which day a level at a month's edge is read on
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
  TimeBreakdown breakdown_;
  py::Str breakdown_disclosure_;
  bool total_beside_rank_ = false;  // the whole asked beside a rank, whose note tells its sum
  bool rows_told_apart_ = false;    // rows by day uncut, whose rank the breakdown note tells
  bool periods_ranked_ = false;     // a rank on weeks or months, which rows by day cannot sort
  bool levels_averaged_ = false;    // a rank on mean stock levels, which rows by day cannot sort
  bool steps_ = false;              // each week or month against the one before (每周环比)
  Spans period_steps_;              // the words of that change, where the question wrote some
  py::Str day_step_from_;           // the first day asked, where each day is set against the last
  std::vector<Threshold> thresholds_;         // the first sets the order of the rows
  Spans threshold_days_;                      // the words that ask for the days that meet them
  std::optional<Span> day_count_bound_;       // a bound on the count of days (天数超过一半)
  py::Str day_count_written_;                 // and as written
  Grain periods_bounded_ = Grain::none;       // the bounds hold each week's or month's total
  bool named_periods_bounded_ = false;        // or each period the window names (哪些周末)
  bool named_period_levels_bounded_ = false;  // or each day's stock level in those periods
  bool kind_days_all_held_ = false;    // or each day's stock level, every day of a kind (周末都)
  bool kind_days_open_ = false;        // or one day or every day, unsaid (周末可售库存低于300吗)
  bool state_default_window_ = false;  // a stock state held on the default window's days
  std::optional<DaysWord> days_held_;  // 一直, 有一天: the days of the window they hold on
  std::optional<DaysAsked> days_whether_;  // 日销量超过50吗: whether the days meet them
  py::Str every_day_sold_;   // 每天都有出单, asked apart from the bound: the days held to sales
  bool sold_apart_ = false;  // and the bound has days of its own (有几天, 有没有哪天)
  bool state_over_window_ = false;  // 超过30天没出单: the window is the days the state held
  std::optional<Span> run_days_;    // the days that made the window where no time was written
  bool bound_on_mean_ = false;      // the bounds hold each row's mean per day (日均销量超过20)
  Grain mean_grain_ = Grain::day;   // or per week (周均销量超过100)
  bool mean_of_levels_ = false;     // of a stock level's days (日均可售库存低于100)
  Spans words_beside_bounds_;       // 要补货了 beside 可售库存低于100, 都 of 可售、在途都为0
  py::Str unread_bound_;            // why a bound the question shows was left unread, as asked
  Spans shares_;                    // 占比 after a figure
  std::optional<FigureRatio> figure_ratio_;  // 可售库存占在途库存的比例: row by row
  py::Str period_ratio_;       // 是上上周的几倍: the first period over the second, as written
  Spans open_shares_;          // a member's share or each row's within it (日本在所有渠道里占多少)
  py::Str summed_share_;       // the rank whose rows a share takes together (前三名加起来占多少)
  py::Str spread_disclosure_;  // the difference of the two ends of a ranking
  std::optional<MiddleBound> middle_;  // 中位数以上: the rows on one side of their middle
  py::Str middle_disclosure_;
  py::Str pick_in_rank_disclosure_;  // a pick among the first rows of a rank
  py::Str same_tops_disclosure_;     // the tops of two figures, set side by side
  bool each_share_ = false;          // 各占多少: every row's share, beside any rank
  std::vector<FigureSum> sums_;      // 可售+在途: figures the answer adds
  py::Str sum_disclosure_;
  py::Str share_disclosure_;
  py::Str threshold_disclosure_;
  py::Str rows_to_rank_zh_;          // the message of the ask for the rows of a rank, or empty
  std::vector<py::Str> grain_asks_;  // what each ask of the grain confirms, in order (or empty)
  py::Str breakdowns_ask_;           // the ask for breakdowns the dataset lacks (各类目), or empty
  py::Dict pending_rows_ask_;        // the ask left to the filter stage, or empty
  py::Dict absent_members_;          // the note left to the filter stage, or empty
  // The message of an ask that the reader making it words itself, by its reason code.
  std::vector<std::pair<py::Str, py::Str>> worded_asks_;
  std::vector<py::Str> changes_;       // the words of a change between the two periods compared
  std::vector<py::Str> side_by_side_;  // the words that set the rows of a breakdown side by side
  std::vector<py::Str> figure_notes_;
  std::optional<UnheldBound> unheld_bound_;  // 低于安全库存: asked about
  std::optional<Span> days_bound_;           // over 30 days, with no figure: asked about
  std::optional<Span> days_of_cover_;        // 撑不到14天: the days the stock lasts, asked about
  std::optional<StockMoney> stock_money_;    // 库存多少美元: asked about
  std::vector<py::Str> figure_readings_;     // of the notes, those that say which figure a word is
  // 1/2的销量: how a slash that may also write a day was read, for an ask of the window to say.
  std::vector<py::Str> slash_shares_;
  std::optional<CurrencyShorthand> currency_shorthand_;  // 多少刀: the currency of the answer
  py::Str absent_figures_;  // the ask that names the figures that no metric carries, or empty
  bool no_dataset_holds_ = false;  // no dataset of the account holds a figure asked: none offered
  bool figures_apart_ = false;     // the figures asked are in two datasets of the account
  py::Dict model_view_, execution_ref_, answer_contract_;
};

}  // namespace kelvra::corvane

// What the window decides for the plan: the unbounded window of a dimension-only question or of
// a dataset without a date field, the asks for days that the question leaves unsaid, and a time
// after today, which is asked first.
#include "../../common/figure_names.h"
#include "../text.h"
#include "average.h"
#include "builder.h"
#include "changes.h"
#include "fields.h"
#include "level_days.h"
#include "ranks.h"
#include "run_of_periods.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

// The source of a window that the parser reads for 截至12月20日 with no start: that day alone,
// which holds a stock level's snapshot but is no start for a figure added up over days.
constexpr const char* UP_TO_DAY_SOURCE = "up_to_day";

// 美国卖过哪些ASIN, 出过单的SKU有哪些: which members have sold, with no time named.
constexpr const char* SOLD_MEMBERS_WINDOW_ZH =
    "全部时间（问的是卖过的成员，原文未限定时间，不加日期筛选）";
// 卖过, 出过单, 卖了哪些, 出单了: the members that have sold at any time.
constexpr std::u32string_view HAVE_SOLD_MARKS = U"过了";
constexpr const char* SOLD_MEMBERS_OVER_ALL_TIME_ZH =
    "原文未限定时间：按全部时间（不加日期筛选）逐行取销量，销量大于 0 的行就是卖过的成员；作答时须说明"
    "这是全部时间的口径，如只看某一时段（如近30天），请在问题中写明时间。";

// 销量比昨天少了吗: a figure added up over days, set against one day with no other named. Its now
// is today, as in 今天销量比昨天少了吗, whose rows may not be there yet, which the notes on today
// against a whole day say.
constexpr const char* TODAY_AGAINST_DAY_ZH =
    "原文只写了与{0}比较，没有写出另一期：按天累计的指标按今天（{2}）与{1}比较；今天的行要到当天"
    "结束后才完整，今天还没有行时须说明今天还没有数据，并给出{1}的数值，不得把今天报为 0。";

// 比 and, later in its clause, the way the figure went: 比昨天少了吗, 比前天高吗, 比上周五多了多少,
// 跟昨天比少了吗. Said so, the figure asked is today's; 销量 vs 12/22 and 和上周五比 say no way,
// and leave the other period open.
constexpr py::Regex MORE_OR_LESS_THAN_RE{
    "比(?![例率重])[^，。,;；?？!！]{0,12}?(?:多|少|高|低|涨|跌|增|减|好|差|强|弱)"};

// The window of today set against the one day named before it, where the window reads now against
// that day; none otherwise.
std::optional<py::Dict> today_against_day(const py::Dict& scope) {
  if (!scope.get("now_implied").truthy()) return std::nullopt;
  const py::List periods = list_at(scope, "periods");
  if (periods.size() != 2) return std::nullopt;
  const auto day = periods[1].try_as<py::Dict>();
  const auto today = day_of(scope.get("reference_date"));
  if (!day || !today) return std::nullopt;
  const auto first = day_of(day->get("start"));
  if (!first || first != day_of(day->get("end")) || *first >= *today) return std::nullopt;
  // 上周末 and 上月底 are one day only for a level, read on its last day: sales over them are of
  // all their days.
  const py::Str label = text_of(day->get("label_zh"));
  for (const char* edge : {"周末", "月底", "月末", "月初", "月头"}) {
    if (label.contains(py::Str(edge))) return std::nullopt;
  }
  py::Dict window = scope.copy();
  window.set("start", iso(*today));
  window.set("end", iso(*today));
  window.set("label_zh", py::Str("今天"));
  window.set("resolution_source", py::Str("relative_expression"));
  window.set("comparison", py::Dict{{"type", py::Str("custom")},
                                    {"label_zh", day->get("label_zh")},
                                    {"start", day->get("start")},
                                    {"end", day->get("end")}});
  window.set("periods", py::List());
  window.set("now_implied", false);
  return window;
}

}  // namespace

void ContractBuilder::apply_time_rules() {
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
  // 目前销售额 names no days to add up: only a stock level has a latest day. Without any figure
  // the plan asks for one already, and the days follow from it.
  const auto& figures = fields_.metrics.empty() ? fields_.recommended_metrics : fields_.metrics;
  const bool over_days = !figures.empty() && !std::ranges::all_of(figures, is_snapshot);
  if (is_text(scope_->get("resolution_source"), LATEST_SNAPSHOT_SOURCE) && over_days) {
    clarify("current_time_scope",
            "确认要查询的起止日期：「现在」「目前」「截至今天」只对库存等快照指标表示最新快照日");
  }
  if (ends_with_no_start() && over_days) ask_for_start();
}

void ContractBuilder::read_today_against_day() {
  if (!scope_) return;
  const auto& figures = fields_.metrics.empty() ? fields_.recommended_metrics : fields_.metrics;
  if (figures.empty() || std::ranges::all_of(figures, is_snapshot)) return;
  if (!MORE_OR_LESS_THAN_RE.search(query_)) return;
  auto today = today_against_day(*scope_);
  if (!today) return;
  const py::Dict day = list_at(*scope_, "periods")[1].as<py::Dict>();
  // The day's name, with its date where the name holds none: 昨天（2026-12-29）, but
  // 2026-12-20 and 2026年双十一（2026-11-11） as they are.
  const py::Str label = text_of(day.get("label_zh"));
  const py::Str start = text_of(day.get("start"));
  const py::Str named = label.contains(start) ? label : py::format("{}（{}）", label, start);
  append_unique(figure_notes_, py::format(TODAY_AGAINST_DAY_ZH, named, label, today->get("start")));
  scope_ = std::move(*today);
}

// Which members have sold, asked with no time, is asked of the members, as a list of them is:
// the rows over all time tell it, with no window to confirm. A rank, a condition, a share, rows
// by period or a mean of what sold is a figure asked over a window, which stays to be confirmed;
// so do the members that sell now (在卖哪些, 美国都卖哪些, 有销量的), whose days are left open.
bool ContractBuilder::reads_sold_members_over_all_time(const Question& question) {
  if (!scope_ || !scope_->get("is_default").truthy() || unread_window(*scope_)) return false;
  if (fields_.dimensions.empty() || fields_.metrics.size() != 1 ||
      !fields_.recommended_metrics.empty() || question.figures.empty())
    return false;
  const planner::Text text = question.text.code_points();
  const bool have_sold = std::ranges::all_of(question.figures, [&](const planner::FigureHit& hit) {
    const planner::TextView word =
        planner::TextView(text).substr(hit.span.start, hit.span.end - hit.span.start);
    return hit.figure->note == planner::figure_names::SOLD_AT_ALL &&
           word.find_first_of(HAVE_SOLD_MARKS) != planner::TextView::npos;
  });
  if (!have_sold || !thresholds_.empty() || !shares_.empty() || !changes_.empty() ||
      read_ranks(query_).order_asked || breakdown_.grain != Grain::none || breakdown_.average ||
      !breakdown_disclosure_.empty())
    return false;
  scope_ = unbounded_window(*scope_, SOLD_MEMBERS_WINDOW_ZH);
  append_unique(figure_notes_, py::Str(SOLD_MEMBERS_OVER_ALL_TIME_ZH));
  return true;
}

bool ContractBuilder::ends_with_no_start() const {
  return scope_ && !scope_->get("unbounded").truthy() &&
         is_text(scope_->get("resolution_source"), UP_TO_DAY_SOURCE);
}

void ContractBuilder::ask_for_start() {
  if (start_asked_) return;
  start_asked_ = true;
  clarify(
      "time_scope_start",
      py::format(
          "确认要查询的起始日期：原文「{}」只给出了结束日期 {}，没有说明从哪天开始；只有库存等快照"
          "指标按该日的快照查询",
          text_or(*scope_, "label_zh", ""), text_or(*scope_, "end", "")));
}

// 下个月谁会卖最好 asks which rows to rank, but no rows of next month exist whatever rows are
// named: the time after today is the first thing the user is told, before what else is asked.
void ContractBuilder::ask_first_about_a_future_time() {
  if (status_ != "clarify_required" || !scope_ || contains(reasons_, "time_scope_confirmation"))
    return;
  const auto future = future_time_zh(*scope_, query_);
  if (!future) return;
  reasons_.insert(reasons_.begin(), "time_scope_confirmation");
  confirmations_.insert(confirmations_.begin(), *future);
}

// 增长最快的渠道是哪个 with no time written: a change needs two periods, and the ask of the window
// asks for both, not only whether to take the last 30 days.
void ContractBuilder::confirm_default_window() {
  const py::Str normalized = normalize(query_);
  // 各部门对比一下 sets members side by side, in one period; 各部门销量变化 reads its change day by
  // day, as the rows of one window. A change ranked (变化最大) is of two periods.
  const planner::Spans changes =
      unread_window(*scope_)
          ? planner::Spans()
          : changes_of_periods(normalized, breakdown_,
                               breakdown_.grain != Grain::none && read_ranks(query_).spans.empty());
  // 各月销量环比 with no time written: a run of months is offered.
  const auto run = changes.empty() && !unread_window(*scope_)
                       ? run_of_periods(breakdown_.grain, scope_->get("reference_date"))
                       : std::nullopt;
  if (run) {
    return clarify_worded(
        "time_scope_confirmation",
        py::format(
            "原文要逐{0}查看，但没有写明时间，默认的近30天容不下几{0}：请确认要看的时段（如{1}"
            "，即 {2} 至 {3}）。",
            run->unit, run->since, run->start, run->end));
  }
  // 哪天涨得最多 sets each day against the day before: the window alone is unsaid.
  if (changes.empty() || (steps_ && breakdown_.grain == Grain::day && !day_step_from_.empty()))
    return clarify("time_scope_confirmation", default_window_confirmation(*scope_, query_));
  ask_for_two_periods(quoted_as_typed(normalized, changes.front()));
}

// 上个月哪个渠道销量变化最大 ranks a change within one period: its rows by day hold no change,
// and the day with the highest figure is no answer. Both periods are asked for, as they are
// where no time is written, or the measure of the swing within the period.
bool ContractBuilder::ranks_a_change_within_one_period(const Question& question) {
  if (!scope_ || scope_->get("is_default").truthy() || scope_->get("comparison").truthy() ||
      unread_window(*scope_))
    return false;
  if (superlatives_of_changes(question.text).empty()) return false;
  const planner::Span change = change_words(question.text).front();
  ask_for_two_periods(quoted_as_typed(question.text, change));
  return true;
}

void ContractBuilder::ask_for_two_periods(const py::Str& written) {
  if (scope_->get("is_default").truthy()) {
    return clarify_worded(
        "time_scope_confirmation",
        py::format("原文问的是两个时段之间的变化（{}），但没有写明时间：请确认本期和对比期"
                   "（如近30天对比之前的30天），不能只按默认近30天作答。",
                   written));
  }
  clarify_worded(
      "time_scope_confirmation",
      py::format("原文问的是两个时段之间的变化（{}），但只写了一个时段「{}」：请确认本期和对比期"
                 "（如{}对比之前同样长的一段），或说明要看的是该时段内逐日起伏的哪一种度量（如最高"
                 "一天与最低一天之差），不能按单日的数值排名作答。",
                 written, text_or(*scope_, "label_zh", ""), text_or(*scope_, "label_zh", "")));
}

// 可售库存涨了吗 with no time written: the level is read on the latest snapshot, and a change needs
// a day to set it against, which the question leaves unsaid. The latest change is read: the rows by
// day of the window, for the answer to set the last snapshot against the one before it, naming
// both days and saying that another day may be asked for. The change word is read so.
void ContractBuilder::read_a_level_changed_since_the_snapshot_before() {
  if (status_ != "planned" || !latest_level_ || !scope_ || scope_->get("comparison").truthy() ||
      !list_at(*scope_, "periods").empty() || breakdown_.grain != Grain::none ||
      !thresholds_.empty() || figure_ratio_ || !shares_.empty() || !open_shares_.empty() ||
      fields_.metrics.empty() || !std::ranges::all_of(fields_.metrics, is_snapshot))
    return;
  const py::Str normalized = normalize(query_);
  const planner::Spans changes = changes_of_periods(normalized, breakdown_, false);
  const auto today = day_of(scope_->get("reference_date"));
  if (changes.empty() || !today || date_fields_.empty()) return;
  if (ledger_) {
    // 减少了没, 涨了没有: whether it changed, which the two days answer.
    const planner::Text text = normalized.code_points();
    for (const planner::Span& change : changes) {
      for (const std::u32string_view closing : {U"了没有", U"了没", U"没有", U"没"}) {
        if (planner::TextView(text).substr(change.end).starts_with(closing)) {
          ledger_->read(planner::Span{change.end, change.end + closing.size()});
          break;
        }
      }
    }
    ledger_->read(changes);
    ledger_->read(
        latest_words(normalized));  // 最新库存涨了没: the level now, against the one before
  }
  const py::Dict& date = date_fields_.front();
  if (std::ranges::none_of(fields_.dimensions, [&](const py::Dict& record) {
        return record.get("field_name") == date.get("field_name");
      })) {
    fields_.dimensions.insert(
        fields_.dimensions.begin(),
        py::Dict{{"field_name", date.get("field_name")}, {"verbose_name", date.get("label_zh")}});
  }
  breakdown_ = {Grain::day, false};
  latest_level_ = false;
  breakdown_disclosure_ = py::format(
      "原文问的是库存的变化（{0}），但没有写明和哪一天比较：本次按最近一次的变化读，按日期逐日返回 {1} 至 {2} "
      "每天的库存水平，须拿最后一个有快照的日期（今天 {4} 的日终快照尚未生成时，通常是昨天 {3}）与它之前最近"
      "一个有快照的日期相比，写明比较的是哪两天，报告两天之差及增减方向（各维度分别比较），不得只报其中一天；"
      "并告诉用户这是与前一个快照日相比，如要对比其他日期（如上周同一天、上月底）请写明。",
      quoted_as_typed(normalized, changes.front()), scope_->get("start"), scope_->get("end"),
      iso(*today - std::chrono::days(1)), iso(*today));
}

}  // namespace kelvra::corvane

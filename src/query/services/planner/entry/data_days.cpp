#include "data_days.h"

#include <algorithm>
#include <chrono>
#include <iterator>

#include "../common/days.h"
#include "days_with_data.h"
#include "records.h"
#include "services.h"
#include "snapshot_day.h"
#include "template_windows.h"

namespace kelvra::entry {
namespace {

namespace chrono = std::chrono;
using planner::iso;

py::Str span_zh(chrono::sys_days first, chrono::sys_days last) {
  return first == last ? iso(first) : py::format("{} 至 {}", iso(first), iso(last));
}

// What a period's days hold: every day, no day, every day but today, some days, or what could
// not be read.
enum class Held { all, none, all_but_today, part, unread };

struct Told {
  Held held;
  py::Str text;
  bool empty = false;  // the period has no data at all
};

// What one period's days with data are, against its days.
Told period_zh(const py::Str& name, const Window& window, const Days& days,
               std::optional<chrono::sys_days> today) {
  const chrono::days one{1};
  const bool holds_today = today && window.holds(*today);
  const py::Str period = py::format("{} {}", name, span_zh(window.first, window.last));
  if (static_cast<std::int64_t>(days.size()) == window.size()) return {Held::all, py::Str()};
  if (days.empty()) {
    if (holds_today && window.size() == 1)
      return {Held::all_but_today,
              py::format("{} 是今天：今天还没有任何行，今天的数据尚未生成", period), true};
    return {Held::none,
            py::format("{} {}账号在这个数据集没有任何行{}，这段时间没有数据", period,
                       window.size() == 1 ? "当天" : "内",
                       holds_today ? py::format("（今天 {} 的数据也尚未生成）", iso(*today))
                                   : py::Str("")),
            true};
  }
  if (holds_today && *today == window.last && !days.contains(*today) &&
      static_cast<std::int64_t>(days.size()) == window.size() - 1) {
    return {Held::all_but_today,
            py::format("{} 中今天 {} 还没有任何行：今天的数据尚未生成，结果只含 {} 共 {} 天的数据",
                       period, iso(*today), span_zh(window.first, *today - one), days.size())};
  }
  const chrono::sys_days first = *days.begin();
  const chrono::sys_days last = *days.rbegin();
  const std::int64_t spanned = (last - first).count() + 1;
  const auto count = static_cast<std::int64_t>(days.size());
  py::Str text = py::format(
      "{}（共 {} 天）中，数据仅覆盖 {} {}", period, window.size(), span_zh(first, last),
      count < spanned ? py::format("之间的 {} 天", count) : py::format("共 {} 天", count));
  std::vector<py::Str> missing;
  if (window.first < first) {
    missing.push_back(py::format("{} 没有任何行，账号的数据可能从 {} 才开始",
                                 span_zh(window.first, first - one), iso(first)));
  }
  if (holds_today && last + one == *today && *today == window.last) {
    missing.push_back(py::format("今天 {} 还没有任何行，今天的数据尚未生成", iso(*today)));
  } else if (last < window.last) {
    const bool today_after = holds_today && last < *today;
    missing.push_back(py::format(
        "{} 没有任何行{}", span_zh(last + one, window.last),
        today_after ? py::format("（其中今天 {} 的数据尚未生成）", iso(*today)) : py::Str("")));
  }
  if (count < spanned) missing.push_back(py::format("其间有 {} 天没有任何行", spanned - count));
  return {Held::part, text + "：" + py::Str("；").join(py::List::from(missing))};
}

constexpr const char* NO_DATA_ZH =
    "这些没有任何行的日子是没有数据，不是 0：结果的数值只含有数据的日子，作答时须写明数据仅覆盖哪些日子、"
    "共几天，不得说成整个所问时段的数值，不得把没有数据的日子或只落在其中的月、周报为 0；只有部分日子有数据"
    "的时段不得与完整的时段直接比较或排名；求平均时须以有数据的天数为分母（按周、月等时段求平均时，时段数"
    "也只按有数据的天数折算）并写明。";
constexpr const char* NO_PERIOD_DATA_ZH =
    "没有任何行的时段是没有数据，不是 0：作答时须如实说明该时段没有数据，不得报为 0。";
constexpr const char* NO_DATA_TODAY_ZH =
    "作答时须说明今天还没有数据，不得把今天报为 0，也不得说成今天有部分数据。";
// Where the days before today hold data: 近7天 holds six days, and a mean is over those.
constexpr const char* DAYS_BEFORE_TODAY_ZH =
    "说到天数时按有数据的天数说，求日均时须以有数据的天数为分母并写明，不得除以所问时段的全部天数。";
constexpr const char* NO_PERIOD_ZH =
    "没有任何数据的一期不得当作 0，也不得据此计算增减或比例：作答时须写明该期没有数据。";
constexpr const char* UNEQUAL_DAYS_ZH =
    "本期有数据的是 {} 天，对比期是 {} 天，两期不是同口径：不得把两期数值之差直接报为增减或增长率，"
    "作答时须分别报出两期的数值并写明各自有数据的天数，要比较只能按日均并说明。";
constexpr const char* MEMBER_EMPTY_PERIOD_ZH =
    "{}两期账号在这个数据集都有数据：结果中某期的数值为空（None）是该行所指的范围当期没有行，即它当期没有"
    "记录（销售类即当期没有卖出），不是该期没有数据，作答时须这样说明。";
constexpr const char* MEMBER_GAPS_ZH =
    "结果还按{}筛选：账号有数据的日子中，有 {} 天所筛范围没有行（最早一天是 {}）：那是它当天没有记录"
    "（销售类即当天没有卖出），不是没有数据。";

// One period's days with data, told, and the days where they could be read.
struct PeriodRead {
  Told told;
  std::optional<Days> days;
};

// The days of `held` that `window` holds.
Days days_within(const Days& held, const Window& window) {
  return Days(held.lower_bound(window.first), held.upper_bound(window.last));
}

// The first day of the account's data, read at most once for the periods of one result.
using FirstDay = std::optional<std::optional<chrono::sys_days>>;

// `spanned` is the read of a span that holds the window, where one was made for two periods.
PeriodRead read_period(const py::Object& query_manager, const py::Dict& query_template,
                       const ReadWindows& windows, const py::Str& name, const Window& window,
                       const py::List& rows, bool rows_tell, const HeldDays* spanned,
                       std::optional<chrono::sys_days> today, FirstDay& first) {
  std::optional<Days> days = rows_tell ? days_of_rows(rows, windows.alias, window) : std::nullopt;
  py::Str failure;
  if (!days && spanned) {
    if (spanned->days) days = days_within(*spanned->days, window);
    failure = spanned->failure;
  } else if (!days) {
    HeldDays held = read_held_days(query_manager, query_template, windows.field, window);
    days = std::move(held.days);
    failure = held.failure;
  }
  if (!days) {
    return {
        {Held::unread,
         py::format("未能读取{} {} 内哪些日子有数据（{}）：作答时须说明数值只含账号在这段时间已有的"
                    "数据，未能确认数据覆盖所问的每一天",
                    name, span_zh(window.first, window.last), failure)},
        std::nullopt};
  }
  Told told = period_zh(name, window, *days, today);
  // A period before the account's data begins: the answer can say from which day it does.
  if (told.held == Held::none) {
    if (!first) first = first_held_day(query_manager, query_template, windows.field);
    if (*first && **first > window.last)
      told.text +=
          py::format("：账号在这个数据集的数据从 {} 才开始，所问时段在此之前", iso(**first));
  }
  return {std::move(told), std::move(days)};
}

// What the told periods leave the answer to do.
py::Str closing_zh(const std::vector<Told>& told, bool compared) {
  const auto any = [&](auto test) { return std::ranges::any_of(told, test); };
  // A period of a comparison with no data at all is told once, with the change it cannot give.
  const bool compared_empty = compared && any([](const Told& one) { return one.empty; });
  py::Str text;
  // Days that could not be read are no days without rows: their own text says what to do.
  if (!any([](const Told& one) { return one.held != Held::unread; })) return text;
  if (any([](const Told& one) { return one.held == Held::part; })) {
    text = NO_DATA_ZH;
  } else if (!any([](const Told& one) { return one.held == Held::none; })) {
    text = NO_DATA_TODAY_ZH;
    if (any([](const Told& one) { return one.held == Held::all_but_today && !one.empty; }))
      text += DAYS_BEFORE_TODAY_ZH;
  } else if (!compared_empty) {
    text = NO_PERIOD_DATA_ZH;
  }
  return compared_empty ? text + NO_PERIOD_ZH : text;
}

// The fields the rows are kept to, by the labels the account gives them.
py::Str narrowed_zh(const std::vector<py::Str>& fields, const py::Dict& execution_ref) {
  const py::Object components = execution_ref.get("filter_components");
  std::vector<py::Str> labels;
  for (const py::Str& field : fields) {
    py::Str label = field;
    if (components.is<py::List>()) {
      for (const py::Object& component : py::each(components.as<py::List>())) {
        if (text_of(component, "field_name") == field)
          label = text_of(component, "label_zh").or_text(field);
      }
    }
    if (std::ranges::find(labels, label) == labels.end()) labels.push_back(label);
  }
  return py::Str("、").join(py::List::from(labels));
}

// Rows by day kept to a member (远川-美国上个月每天的销量) that lack days the account has data on:
// the member had nothing those days.
std::optional<py::Str> member_gaps_zh(const py::List& rows, const ReadWindows& windows,
                                      const Days& held, const py::Dict& execution_ref) {
  const auto own = days_of_rows(rows, windows.alias, windows.window);
  if (!own) return std::nullopt;
  std::vector<chrono::sys_days> gaps;
  std::ranges::set_difference(held, *own, std::back_inserter(gaps));
  if (gaps.empty()) return std::nullopt;
  return py::format(MEMBER_GAPS_ZH, narrowed_zh(windows.narrowed, execution_ref), gaps.size(),
                    iso(gaps.front()));
}

// Whether a row holds an empty value: a period with no row of the members kept to.
bool holds_empty(const py::List& rows) {
  for (const py::Object& item : py::each(rows)) {
    const auto row = item.try_as<py::Dict>();
    if (!row) continue;
    for (const auto& [key, value] : *row) {
      if (value.is_none()) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<py::Str> data_days_zh(const py::Object& query_manager, const py::Dict& execution_ref,
                                    const py::Dict& query_template, const py::List& rows,
                                    bool rows_whole) {
  const auto windows = windows_of(query_template);
  if (!windows) return std::nullopt;
  const py::Object scope = execution_ref.get("time_scope");
  const auto today =
      scope.is<py::Dict>() ? planner::day_of(scope.get("reference_date")) : std::nullopt;
  struct Period {
    py::Str name;
    Window window;
  };
  std::vector<Period> periods{{windows->compared ? "本期" : "时间窗", windows->window}};
  if (windows->compared) periods.push_back({"对比期", *windows->compared});
  // Rows by day of the whole window, kept to nothing else, are the days with data themselves.
  const bool rows_tell =
      rows_whole && !windows->alias.empty() && windows->narrowed.empty() && !windows->compared;
  // A comparison's two periods are read in one query over the span that holds both, where that
  // span fits in one.
  std::optional<HeldDays> spanned;
  if (windows->compared && !rows_tell) {
    const Window span{std::min(windows->window.first, windows->compared->first),
                      std::max(windows->window.last, windows->compared->last)};
    if (span.size() <= AUTO_COMPLETE_LIMIT_CAP)
      spanned = read_held_days(query_manager, query_template, windows->field, span);
  }
  std::vector<Told> told;
  std::optional<Days> held;                        // the window's own days with data
  std::vector<std::optional<std::size_t>> counts;  // each period's days with data, where read
  FirstDay first;
  for (const Period& period : periods) {
    PeriodRead read =
        read_period(query_manager, query_template, *windows, period.name, period.window, rows,
                    rows_tell, spanned ? &*spanned : nullptr, today, first);
    counts.push_back(read.days ? std::optional(read.days->size()) : std::nullopt);
    if (&period == &periods.front()) held = std::move(read.days);
    if (read.told.held != Held::all) told.push_back(std::move(read.told));
  }
  // Two periods of data on unequal numbers of days (this week to date, today without rows yet,
  // against the same days of last week) give no change as it stands. Stock levels are two days'
  // snapshots, not sums over the days, and compare as they are.
  std::optional<py::Str> unequal;
  if (counts.size() == 2 && counts[0] && counts[1] && *counts[0] > 0 && *counts[1] > 0 &&
      *counts[0] != *counts[1] && !levels_only(execution_ref))
    unequal = py::format(UNEQUAL_DAYS_ZH, *counts[0], *counts[1]);
  std::optional<py::Str> gaps;
  if (rows_whole && held && !windows->alias.empty() && !windows->narrowed.empty() &&
      !windows->compared)
    gaps = member_gaps_zh(rows, *windows, *held, execution_ref);
  // Two periods kept to a member (远川-美国昨天和前天比), both with the account's data: an empty
  // figure is a period the member had nothing in, not one without data.
  // Rows by a member (各渠道这周和上周比) are read alike.
  if (counts.size() == 2 && counts[0] && counts[1] && *counts[0] > 0 && *counts[1] > 0 &&
      holds_empty(rows)) {
    const py::Object dimensions = query_template.get("dimensions");
    const bool by_member = dimensions.is<py::List>() && !dimensions.as<py::List>().empty();
    if (!windows->narrowed.empty()) {
      gaps =
          py::format(MEMBER_EMPTY_PERIOD_ZH,
                     py::format("结果还按{}筛选，", narrowed_zh(windows->narrowed, execution_ref)));
    } else if (by_member) {
      gaps = py::format(MEMBER_EMPTY_PERIOD_ZH, "");
    }
  }
  // A level over a window of days, not by day, is the snapshot of the last day that its rows
  // have: the account's, or the members' it is kept to, which are read for it.
  std::optional<py::Str> level_day;
  if (levels_only(execution_ref) && !windows->compared && windows->alias.empty() &&
      windows->window.size() > 1) {
    const auto last = !windows->narrowed.empty() ? last_kept_day(query_manager, query_template,
                                                                 windows->field, windows->window)
                      : held && !held->empty()   ? std::optional(*held->rbegin())
                                                 : std::nullopt;
    if (last) level_day = snapshot_day_zh(*last);
  }
  if (told.empty() && !gaps && !level_day) return std::nullopt;
  py::Str text;
  if (!told.empty()) {
    std::vector<py::Str> texts;
    for (const Told& one : told) texts.push_back(one.text);
    text = py::Str("；").join(py::List::from(texts)) + "。" +
           closing_zh(told, windows->compared.has_value());
  }
  if (unequal) text += *unequal;
  if (gaps) text += *gaps;
  if (level_day) text += *level_day;
  return text;
}

}  // namespace kelvra::entry

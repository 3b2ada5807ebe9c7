/*
 * Finds the words that ask for an average and writes the notes that tell the answer which days to
 * divide by. averaged_days is the common base: it leaves an unfinished today out of the window and
 * counts the days that remain, and the disclosure functions put those days into fixed templates.
 * compared_window makes the comparison period a scope of its own, so that the daily note can send
 * it down the same path. Where the days cannot be read, the notes fall back on the scope's own
 * start and end.
 */
#include "average.h"

#include "middle_bounds.h"
#include "no_data_days.h"

#include <chrono>

namespace kelvra::corvane {
namespace {

namespace chrono = std::chrono;

// Longest first: 平均值 is read whole, not as 平均.
constexpr const char* AVERAGE_WORDS[] = {"平均水平", "平均值", "平均数", "均值", "平均"};

// This template and the stock one are filled by the same format call, so both must keep six slots
// in one order: first day, last day, day count, days without rows, note on today, compared period.
constexpr const char* SUM_BASIS_ZH =
    "用户要求的是日均值：本次按日期逐日返回每天的数值，日均须以 {} 至 {} 共 {} "
    "天为分母计算（{}{}）{}，不得把合计或单日数值当作日均汇报。";
constexpr const char* STOCK_BASIS_ZH =
    "用户要求的是库存的平均值：库存是每日快照，不能逐日相加；本次按日期逐日返回每天的库存水平，平均值须"
    "以 {} 至 {} 共 {} 天的每日库存水平求平均（{}无快照的日期不计入{}）{}，不得把单日库存或合计当作平均值"
    "汇报。";
// The period compared with (上月 beside 本月) has days of its own, and its mean its own divisor.
constexpr const char* COMPARED_SUM_ZH = "；对比期的日均须以 {} 至 {} 共 {} 天为分母计算{}";
constexpr const char* COMPARED_STOCK_ZH =
    "；对比期的平均值须以 {} 至 {} 共 {} 天的每日库存水平求平均{}";
// Has no full stop: the compared window's clause may follow, and the tail closes the sentence.
constexpr const char* RANKED_BASIS_ZH =
    "用户要求的是按日均值排名：同一时间窗内每一行的日均值都是其合计除以相同的天数，按合计排名与按日均排名"
    "结果相同；本次不按日期拆分，按每一行 {} 至 {} 的合计排名，日均须以合计除以 {} 天计算（{}）";
constexpr const char* COMPARED_BASIS_ZH = "，对比窗口 {} 至 {} 的日均须以其合计除以 {} 天计算";
constexpr const char* RANKED_TAIL_ZH = "，不得把合计当作日均汇报。";
constexpr const char* RANKED_STOCK_ZH =
    "用户要求按平均库存排名（{}）：库存是每日快照，不能逐日相加，查询模板也无法按平均值排序；本次按日期和"
    "“{}”逐日返回每天的库存水平，不排序也不截取，须以每个“{}”在 {} 至 {} 共 {} 天的每日库存水平求平均（无"
    "快照的日期不计入{}），再按平均值{}作答，并写明平均值是哪些天、按几天求得，不得把单日库存或合计当作平均"
    "值。";
constexpr const char* TODAY_LEFT_OUT_ZH = "；今天 {} 尚未结束、没有完整数据，不计入";
// A window of today alone keeps its one day, but today's figures are not all there yet.
constexpr const char* TODAY_ONLY_ZH = "；今天 {} 尚未结束，{}，不得当作完整一天的数值";

}  // namespace

py::Str today_left_out_zh(chrono::sys_days today) {
  return py::format(TODAY_LEFT_OUT_ZH, iso(today));
}

py::Str today_note_zh(const AveragedDays& days) {
  if (!days.today) return py::Str();
  // A today later than the first day was cut off by averaged_days; otherwise today is the one day
  // kept, and the note warns of its partial figures instead.
  return *days.today > days.first ? today_left_out_zh(*days.today)
                                  : py::format(TODAY_ONLY_ZH, iso(*days.today), TODAY_ROWS_ZH);
}

std::optional<py::Dict> compared_window(const py::Dict& scope) {
  const auto compared = scope.get("comparison").try_as<py::Dict>();
  if (!compared) return std::nullopt;
  const auto start = day_of(compared->get("start"));
  const auto end = day_of(compared->get("end"));
  if (!start || !end || *end < *start) return std::nullopt;
  // The copy leaves the caller's scope as it was and carries over its reference_date, without
  // which averaged_days could not read the new window.
  py::Dict window = scope.copy();
  window.set("start", iso(*start));
  window.set("end", iso(*end));
  // The new window must not pass for one that is itself compared with something.
  window.set("comparison", py::None);
  return window;
}

planner::Spans average_words(const py::Str& normalized_question, const planner::Spans& figures) {
  const planner::Text question = normalized_question.code_points();
  planner::Spans taken;  // 平均 inside 平均值 is read with it
  planner::Spans averages;
  // 高于平均 bounds the rows by their own mean, which its reader takes.
  if (const std::optional<MiddleBound> middle = read_middle_bound(normalized_question))
    taken.push_back(middle->span);
  // Results come grouped by word in the table's order, not by their place in the question. For 平均值
  // the whole word is taken first, then 均值 and 平均 are found inside it and skipped, which leaves
  // one span and not three.
  for (const char* word : AVERAGE_WORDS) {
    for (const planner::Span& found :
         planner::literal_spans(py::Str(word).code_points(), question)) {
      const auto holds = [&](const planner::Span& span) { return inside(found, span); };
      if (std::ranges::any_of(taken, holds)) continue;
      taken.push_back(found);
      // A word inside a figure's passage, as 平均 in 平均售价, belongs to that figure's name and asks
      // for no average.
      if (std::ranges::none_of(figures, holds)) averages.push_back(found);
    }
  }
  return averages;
}

std::optional<AveragedDays> averaged_days(const py::Dict& scope) {
  const auto start = day_of(scope.get("start"));
  const auto end = day_of(scope.get("end"));
  const auto today = day_of(scope.get("reference_date"));
  if (!start || !end || !today || *end < *start) return py::None;
  // A window wholly before or wholly after today does not reach it, and keeps all its days with no
  // note on today.
  const bool reaches_today = *end >= *today && *today >= *start;
  // With today on the 10th, a window from the 1st to the 10th, or to the 31st, ends on the 9th and
  // counts 9 days. One that starts on the 10th keeps that day alone and counts 1, so the divisor
  // is never zero.
  const chrono::sys_days last =
      !reaches_today ? *end : (*today > *start ? *today - chrono::days(1) : *today);
  return AveragedDays{*start, last, (last - *start).count() + 1,
                      reaches_today ? today : std::nullopt};
}

py::Str daily_average_disclosure_zh(const py::Dict& scope, bool stock) {
  const char* basis = stock ? STOCK_BASIS_ZH : SUM_BASIS_ZH;
  // The stock template already says that days without a snapshot are not counted, so its slot
  // stays empty.
  const char* without_rows = stock ? "" : MEAN_DAYS_WITHOUT_ROWS_ZH;
  py::Str compared_note;
  if (const auto compared = compared_window(scope)) {
    // The compared period gets its own day count and its own note on today, since its length may
    // differ from the main window's.
    if (const auto days = averaged_days(*compared)) {
      compared_note = py::format(stock ? COMPARED_STOCK_ZH : COMPARED_SUM_ZH, iso(days->first),
                                 iso(days->last), days->count, today_note_zh(*days));
    }
  }
  const auto days = averaged_days(scope);
  if (!days) {
    // The words for the whole window take the place of the count, which cannot be worked out here;
    // the note on today is left empty for the same reason.
    return py::format(basis, scope.get("start"), scope.get("end"), "窗口内全部", without_rows, "",
                      compared_note);
  }
  return py::format(basis, iso(days->first), iso(days->last), days->count, without_rows,
                    today_note_zh(*days), compared_note);
}

py::Str ranked_daily_average_disclosure_zh(const py::Dict& scope) {
  const auto days = averaged_days(scope);
  py::Str text = days ? py::format(RANKED_BASIS_ZH, iso(days->first), iso(days->last), days->count,
                                   MEAN_DAYS_WITHOUT_ROWS_ZH)
                      : py::format(RANKED_BASIS_ZH, scope.get("start"), scope.get("end"),
                                   "窗口内全部", MEAN_DAYS_WITHOUT_ROWS_ZH);
  // 环比: the window compared with has days of its own, as many or not.
  const py::Object comparison = scope.get("comparison");
  const auto compared = comparison.try_as<py::Dict>();
  const auto start = compared ? day_of(compared->get("start")) : std::nullopt;
  const auto end = compared ? day_of(compared->get("end")) : std::nullopt;
  if (start && end && *start <= *end) {
    // Both ends count, so the 1st to the 7th gives 7 days. Unlike the main window, this one is not
    // cut at today.
    text += py::format(COMPARED_BASIS_ZH, iso(*start), iso(*end), (*end - *start).count() + 1);
  }
  return text + py::Str(RANKED_TAIL_ZH);
}

py::Str ranked_stock_average_disclosure_zh(const py::Dict& scope, const py::Str& rows,
                                           const py::Str& rank, bool ascending,
                                           std::optional<std::int64_t> count) {
  const char* order = ascending ? "从低到高" : "从高到低";
  // With a count of 5 and the highest first this reads 从高到低取前 5 个; with no count, all the rows are
  // to be ranked.
  const py::Str taken = count ? py::format("{}取前 {} 个", order, *count)
                              : py::format("{}排出全部“{}”的名次", order, rows);
  const auto days = averaged_days(scope);
  if (!days) {
    return py::format(RANKED_STOCK_ZH, rank, rows, rows, scope.get("start"), scope.get("end"),
                      "窗口内全部", "", taken);
  }
  // The field of the rows fills two slots: the one the levels are split by, and the one each mean
  // is taken for.
  return py::format(RANKED_STOCK_ZH, rank, rows, rows, iso(days->first), iso(days->last),
                    days->count, today_note_zh(*days), taken);
}

}  // namespace kelvra::corvane

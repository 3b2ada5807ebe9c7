#include "time_window.h"

#include "../services.h"
#include "../text.h"
#include "average.h"
#include "counts.h"

namespace kelvra::corvane {
namespace {

// A time that lies after today, which no row holds yet: 明天, 下个月, 明年1月, next week.
constexpr std::u32string_view FUTURE_WORDS[] = {
    U"明天",       U"明日",         U"明早",      U"明晚",   U"后天",     U"下周",     U"下星期",
    U"下礼拜",     U"下一周",       U"下月",      U"下个月", U"下一个月", U"下季度",   U"下个季度",
    U"下一季度",   U"下一个季度",   U"明年",      U"后年",   U"下一年",   U"tomorrow", U"next week",
    U"next month", U"next quarter", U"next year", U"tmr",    U"tmrw",
};
// What a future word takes after it into the time it names: 明年3月, 下周一, 下个月15号.
constexpr std::u32string_view FUTURE_TIME_TAIL = U"0123456789一二三四五六七八九十日号月初中底旬";
constexpr std::u32string_view FUTURE_TIME_NUMERALS = U"0123456789一二三四五六七八九十";
// 以下月份, 剩下月 and 余下 hold 下月 but name no time.
constexpr std::u32string_view NOT_BEFORE_DOWN = U"以剩余留";
// The verbs whose 一下 holds the 下 of 下周 or 下月 (看一下周的销量, 对一下月底): "a bit", no next
// period.
constexpr std::u32string_view VERBS_BEFORE_A_BIT = U"看查瞧瞅对比算计较总点析理解列拉";

// Whether the 下 at `at` is the tail of 一下 after a verb.
bool a_verbs_bit(const planner::Text& text, std::size_t at) {
  return at >= 2 && text[at - 1] == U'一' &&
         VERBS_BEFORE_A_BIT.find(text[at - 2]) != std::u32string_view::npos;
}
// A year written in full: 2027年, 2027-01, 2027/1. A figure (大于2030.5, 2030-5000) or a code
// (SKU2027/1) is none.
constexpr py::Regex WRITTEN_YEAR_RE{
    "(?<![0-9A-Za-z.])(?P<year>[0-9]{4})\\s*(?:年|[-/](?=\\s*(?:0?[1-9]|1[0-2])(?![0-9.])))"};

}  // namespace

std::optional<py::Str> future_time_zh(const py::Dict& scope, const py::Str& query) {
  const auto today = day_of(scope.get("reference_date"));
  if (!today) return std::nullopt;
  const auto start = day_of(scope.get("start"));
  if (!scope.get("is_default").truthy()) {
    // 12月29号和31号比 on 30 December: the day compared with has not come either.
    if (const auto compared = scope.get("comparison").try_as<py::Dict>()) {
      const auto other = day_of(compared->get("start"));
      if (other && *other > *today && (!start || *start <= *today))
        return py::format(
            "所比较的「{}」（{} 至 {}）在今天 {} 之后，还没有发生，没有数据可查（不做预测）：确认要比较的已发生的"
            "起止日期",
            compared->get("label_zh"), compared->get("start"), compared->get("end"), iso(*today));
    }
    if (!start || *start <= *today) return std::nullopt;
    return py::format(
        "所问的{}（{} 至 {}）在今天 {} 之后，还没有发生，没有数据可查（不做预测）：确认要查询的已发生的"
        "起止日期",
        scope.get("label_zh"), scope.get("start"), scope.get("end"), iso(*today));
  }
  // The future word of the passage that the parser could not read, or, where it read no time at
  // all (next month), of the question, with the time it names: never the rest of the passage
  // (下周要备货，看看近30天 asks about 下周, not about 近30天). The words around it are the
  // question's, which the passage may have cut (下周 of 下周一, 下月 of 以下月份).
  const planner::Text text = query.lower_ascii().code_points();
  std::size_t from = 0;
  std::size_t to = text.size();
  if (unread_window(scope)) {
    const py::Str passage = text_of(scope.get("unread_passage"));
    if (const auto at = passage.empty() ? std::nullopt : query.find(passage)) {
      from = *at;
      to = *at + passage.size();
    }
  }
  for (const std::u32string_view word : FUTURE_WORDS) {
    for (const planner::Span& found : planner::term_spans(word, text)) {
      if (found.start < from || found.start >= to) continue;
      if (word.front() == U'下' && found.start > 0 &&
          (NOT_BEFORE_DOWN.find(text[found.start - 1]) != std::u32string_view::npos ||
           a_verbs_bit(text, found.start)))
        continue;
      std::size_t end = found.end;
      while (end < text.size() && FUTURE_TIME_TAIL.find(text[end]) != std::u32string_view::npos)
        ++end;
      // 下周九部 and 下个月三部 name a department after the time: its number is no day of it.
      if (end < text.size() && text[end] == U'部') {
        while (end > found.end &&
               FUTURE_TIME_NUMERALS.find(text[end - 1]) != std::u32string_view::npos)
          --end;
      }
      return py::format(
          "原文所问的时间“{}”在今天 {} 之后，还没有发生，没有数据可查（不做预测）：确认要查询的已发生的"
          "起止日期",
          query.slice(found.start, end), iso(*today));
    }
  }
  // 2027年1月第一周: the parser reads the month but not the week in it, and gives the default
  // window; the month it read is still after today, which is what stops the question.
  if (unread_window(scope) && from < to && to - from < text.size()) {
    const py::Str rest = query.slice(0, from) + query.slice(to, query.size());
    const auto named = parse_window(rest);
    const auto named_start = named ? day_of(named->get("start")) : std::nullopt;
    if (named_start && !named->get("is_default").truthy() && *today < *named_start) {
      return py::format(
          "原文所问的{}（{} 至 {}）的「{}」在今天 {} 之后，还没有发生，没有数据可查（不做预测）：确认要"
          "查询的已发生的起止日期",
          named->get("label_zh"), named->get("start"), named->get("end"), query.slice(from, to),
          iso(*today));
    }
  }
  // 2027年1月头两周, 2027年春节期间: a time that the parser cannot read, in a year written after
  // this one, lies after today whatever it names inside that year.
  if (unread_window(scope)) {
    const py::Str this_year = iso(*today).slice(0, 4);
    for (const py::Match& year : WRITTEN_YEAR_RE.find_all(query)) {
      if (year.text("year") > this_year) {
        return py::format(
            "原文所问的是{}年的时间，在今天 {} 之后，还没有发生，没有数据可查（不做预测）：确认要查询的已发生"
            "的起止日期",
            year.text("year"), iso(*today));
      }
    }
  }
  return std::nullopt;
}

}  // namespace kelvra::corvane

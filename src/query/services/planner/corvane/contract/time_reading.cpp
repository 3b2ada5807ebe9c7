#include "time_window.h"

#include "../services.h"
#include "../text.h"
#include "average.h"
#include "counts.h"

namespace kelvra::corvane {
namespace {

// Characters of written times, and the units of time of which a run needs one.
constexpr std::u32string_view TIME_CHARACTERS =
    U"零〇一二两三四五六七八九十年月日号天周季度旬星期礼拜上中下本这今去昨前后近最半个初底末以来至到"
    U"迄从起的-/.~～ ";
constexpr std::u32string_view TIME_UNITS = U"年月日号天周季旬期拜";
// Between digits, these write a date or a range of dates: 2024-01, 1.1到1.31, 01-01~01-31.
constexpr std::u32string_view DATE_SEPARATORS = U"-/.~～到至";
constexpr const char* FESTIVAL_WORDS[] = {"双十一",     "双11", "双十二", "双12",
                                          "黑色星期五", "黑五", "网一"};
// A comparison, and what it compares: 环比增长, 同比下降了多少, 比去年多了多少.
constexpr const char* COMPARISON_WORDS[] = {"环比", "同比", "同期", "对比", "相比", "比较",  "较",
                                            "比",   "增长", "下降", "增幅", "降幅", "变化",  "涨幅",
                                            "跌幅", "增加", "减少", "多了", "少了", "差多少"};
// The word of more or less that ends a comparison (比去年高吗, 比上月少卖了多少, 比去年多不多), and
// not the 高 of 高端款 or the 多 of 多色款, which name goods.
constexpr py::Regex MORE_OR_LESS_RE{
    "高不高|低不低|多不多|少不少|[高低多少]出?(?=$|\\W|[了吗呢吧啊呀么些点几一很太得的卖赚多])"};
// Up to today: 本月到目前为止, 11月至今.
constexpr const char* SINCE_WORDS[] = {"到目前为止", "目前为止", "截至目前", "截止目前", "到目前",
                                       "到现在",     "至今",     "迄今",     "以来"};
constexpr const char* UNBOUNDED_WORDS[] = {"不限时间", "全部时间", "所有时间", "全部日期",
                                           "不限日期"};

bool is_time_character(char32_t c) {
  return py::is_decimal(c) || TIME_CHARACTERS.find(c) != TIME_CHARACTERS.npos;
}

void read_time_runs(planner::Ledger& ledger) {
  const planner::Text text = ledger.text().code_points();
  for (std::size_t at = 0; at < text.size();) {
    if (!is_time_character(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    bool unit = false, digit = false, separator = false, dated = false;
    for (; end < text.size() && is_time_character(text[end]); ++end) {
      const char32_t c = text[end];
      unit = unit || TIME_UNITS.find(c) != TIME_UNITS.npos;
      dated = dated || (separator && py::is_decimal(c));
      separator = separator || (digit && DATE_SEPARATORS.find(c) != DATE_SEPARATORS.npos);
      digit = digit || py::is_decimal(c);
    }
    if (unit || dated) ledger.read({at, end});
    at = end;
  }
}

constexpr std::u32string_view NUMERALS = U"零〇一二两三四五六七八九十百";

// The days from `start` to `end` of a window or a period, or none.
std::optional<std::int64_t> days_of(const py::Dict& window) {
  const auto start = day_of(window.get("start"));
  const auto end = day_of(window.get("end"));
  if (!start || !end || *end < *start) return std::nullopt;
  return (*end - *start).count() + 1;
}

// A count of days written after the window that it counts, or after one of the periods inside it:
// 上周末两天, 近7天这7天, 平安夜到圣诞这两天销量占12月多少.
void read_restated_days(planner::Ledger& ledger, const py::Dict& scope, const py::Str& query,
                        const planner::Spans& consumed) {
  std::vector<std::int64_t> counts;
  if (const auto days = days_of(scope)) counts.push_back(*days);
  for (const py::Object& period : list_at(scope, "periods")) {
    const auto days = period.is<py::Dict>() ? days_of(period.as<py::Dict>()) : std::nullopt;
    if (days) counts.push_back(*days);
  }
  if (counts.empty()) return;
  const planner::Text text = query.code_points();
  for (const planner::Span& span : consumed) {
    std::size_t at = std::min(span.end, text.size());
    while (at < text.size() && (py::is_space(text[at]) || text[at] == U'的' || text[at] == U'这'))
      ++at;
    std::size_t count_end = at;
    while (count_end < text.size() &&
           (py::is_decimal(text[count_end]) || NUMERALS.find(text[count_end]) != NUMERALS.npos))
      ++count_end;
    if (count_end == at || count_end >= text.size() || text[count_end] != U'天') continue;
    const auto count = parse_count(query.slice(at, count_end));
    if (std::ranges::find(counts, count) != counts.end())
      ledger.read_written({span.end, count_end + 1});
  }
}

// 以昨天为准, 按前天的为准: the day that the figures are taken on, which the window holds.
void read_as_of_words(planner::Ledger& ledger, const py::Str& query,
                      const planner::Spans& consumed) {
  const planner::Text text = query.code_points();
  for (const planner::Span& span : consumed) {
    std::size_t at = std::min(span.end, text.size());
    while (at < text.size() && (py::is_space(text[at]) || text[at] == U'的')) ++at;
    if (planner::TextView(text).substr(at).starts_with(U"为准"))
      ledger.read_written({span.end, at + 2});
  }
}

}  // namespace

void read_time(planner::Ledger& ledger, const py::Dict& scope, const py::Str& query) {
  // The figures of a window that compares are read against the other period: 同比增长多少.
  if (scope.get("comparison").truthy()) {
    for (const char* word : COMPARISON_WORDS) ledger.read_word(word);
    for (const py::Match& word : MORE_OR_LESS_RE.find_all(query))
      ledger.read_written({word.start(), word.end()});
  }
  const auto consumed = scope.get("consumed_spans").try_as<py::List>();
  if (consumed && ledger.aligned()) {
    planner::Spans spans;
    for (const py::Object& span : *consumed) {
      const py::List bounds = py::List::of(span);
      if (bounds.size() != 2) throw py::Error(py::ValueError, "consumed span must be a pair");
      spans.push_back({static_cast<std::size_t>(py::Int::of(bounds[0]).value()),
                       static_cast<std::size_t>(py::Int::of(bounds[1]).value())});
    }
    for (const planner::Span& span : spans) ledger.read_written(span);
    read_restated_days(ledger, scope, query, spans);
    read_as_of_words(ledger, query, spans);
    return;
  }
  if (!scope.get("matched").truthy()) return;
  read_time_runs(ledger);
  for (const char* word : FESTIVAL_WORDS) ledger.read_word(word);
  for (const char* word : SINCE_WORDS) ledger.read_word(word);
  if (is_text(scope.get("resolution_source"), "explicit_unbounded")) {
    for (const char* word : UNBOUNDED_WORDS) ledger.read_word(word);
  }
}

}  // namespace kelvra::corvane

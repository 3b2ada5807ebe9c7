#include "order.h"

#include "../text.h"
#include "counts.h"

namespace kelvra::corvane {
namespace {

// Units that count rows. 个 counts rows only when no period word follows: 「前3个月」 is a window.
// Blanks are taken whole, so that a long run of them is read once rather than split every way.
#define ROW_UNIT "名|行|条|位|项|个(?!月|季度|星期|工作日|小时)|款|种|款式"
#define NUMERAL "[0-9０-９]+|[零〇一两二三四五六七八九十百千万亿]+"
// A count before a period word is a window (前3天, 前两周, 前3个月), and one before a share is no
// row count (前10%, 前百分之十, 前三分之一, 前1/3).
#define NO_PERIOD                                                                              \
  "(?![0-9０-９零〇一两二三四五六七八九十百千万亿]|\\s*+(?:个\\s*+)?(?:天|日|号|周|星期|礼拜|" \
  "月|季|年|小时|钟|工作日|%|％|成(?!交)|分之|/|／))"
// A bottom count without a unit ends where a word or the question does (后3, 后三的, 后3和前3):
// before another counter it counts no rows (最后一次, 最后一笔, 售后5单).
#define NO_COUNTER_AHEAD "(?![\u4e00-\u9fff](?<![的和与及或也、]))"
#define DIGIT_AHEAD "(?![0-9０-９零〇一两二三四五六七八九十百千万亿])"
// 排第二 ranks, 安排第二批 does not.
#define RANKED "(?<![安编彩并])排(?:名|行)?"
// 之后, 然后, 今后, 周末, 月末 and 期末 rank nothing.
#define NO_TIME_BEFORE "(?<![之以然此其随今往午稍过落背日周月季年期])"
// The forms of a row count; the bottom ones sort ascending. 目前, 之前 and 提前 are no rank. The
// first or the last one alone is a limit of one (第一名, 排第一, 倒数第一); any other single rank
// is not.
constexpr py::Regex LIMIT_RE{
    "(?<![目之以提当眼跟面])(?:前|头)\\s*+(?P<head>" NUMERAL ")" NO_PERIOD "\\s*+(?:" ROW_UNIT
    ")?|" NO_TIME_BEFORE "(?:后|末)\\s*+(?P<tail>" NUMERAL ")" NO_PERIOD "\\s*+(?:" ROW_UNIT
    "|" NO_COUNTER_AHEAD ")|倒数\\s*+第\\s*+(?P<last>一|1)" DIGIT_AHEAD
    "|倒数\\s*+(?P<back>" NUMERAL ")" NO_PERIOD "\\s*+(?:" ROW_UNIT ")?|" RANKED
    "\\s*+第\\s*+(?P<ranked_first>一|1)" DIGIT_AHEAD
    "|第\\s*+(?P<first>一|1)\\s*+(?:名|位)|top\\s*+(?P<top>" NUMERAL ")" NO_PERIOD
    "|bottom\\s*+(?P<bottom>" NUMERAL ")" NO_PERIOD
    "|(?:只要|只取|仅要|仅取|只显示|只展示|返回|取)\\s*+(?P<take>" NUMERAL ")\\s*+(?:" ROW_UNIT
    ")|(?:最高|最多|最大|最好|排名|排行)\\s*+的?\\s*+(?:(?P<high>" NUMERAL ")\\s*+(?:" ROW_UNIT
    ")|(?P<high_days>" NUMERAL
    ")\\s*+[天日])|(?:最低|最少|最小|最差)\\s*+的?\\s*+(?:(?P<low>" NUMERAL ")\\s*+(?:" ROW_UNIT
    ")|(?P<low_days>" NUMERAL ")\\s*+[天日])",
    py::Regex::IGNORE_CASE};
// Ranks that no limit can express: a range of ranks, a single rank other than the first or the
// last (第二名, 排名第三, 第二高), a share (前10%, 后百分之二十, 前三成), the rows past a count
// (前3名之后, 前10名以外).
constexpr py::Regex UNREADABLE_RANK_RE{
    "(?:前|第)\\s*+(?:" NUMERAL ")\\s*+(?:" ROW_UNIT
    ")?\\s*+(?:到|至|-|~|～)\\s*+(?:第\\s*+)?(?:" NUMERAL ")\\s*+(?:" ROW_UNIT
    ")|倒数\\s*+第(?!\\s*+(?:一|1)" DIGIT_AHEAD ")|" RANKED "\\s*+第(?!\\s*+(?:一|1)" DIGIT_AHEAD
    ")\\s*+(?:" NUMERAL ")|第(?!\\s*+(?:一|1)\\s*+(?:名|位))\\s*+(?:" NUMERAL
    ")\\s*+(?:名|位)|第\\s*+(?:" NUMERAL
    ")\\s*+(?:高|低|多|少|大|小|好|差)|(?:前|后|末|倒数|top|bottom)\\s*+(?:" NUMERAL
    ")\\s*+(?:%|％|成(?!交)|分之|/|／)|(?:前|头)\\s*+(?:" NUMERAL ")\\s*+(?:" ROW_UNIT
    ")?\\s*+(?:之后|以后|往后|后面|以外|之外|除外)",
    py::Regex::IGNORE_CASE};
#undef NO_TIME_BEFORE
#undef RANKED
#undef DIGIT_AHEAD
#undef NO_COUNTER_AHEAD
#undef NO_PERIOD
#undef NUMERAL
#undef ROW_UNIT

// Which end of the ranking a form counts from. 前N and 只要N name none: the order words of the
// question choose, and against another count they stand for the top.
enum class End { top, bottom, unstated };

struct CountForm {
  const char* group;
  End end;
  bool days = false;  // counts days (最高的5天), which are rows only where each row is a day
};
constexpr CountForm COUNT_FORMS[] = {{"head", End::unstated},
                                     {"tail", End::bottom},
                                     {"last", End::bottom},
                                     {"back", End::bottom},
                                     {"ranked_first", End::top},
                                     {"first", End::top},
                                     {"top", End::top},
                                     {"bottom", End::bottom},
                                     {"take", End::unstated},
                                     {"high", End::top},
                                     {"low", End::bottom},
                                     {"high_days", End::top, true},
                                     {"low_days", End::bottom, true}};

// Superlatives that name one end of a ranking: beside a count of the other end (最高和最低的5个,
// 后3名和最高的), the question asks for two ranks.
constexpr py::Regex HIGHEST_RE{"最高|最多|最大|最好"};
constexpr py::Regex LOWEST_RE{"最低|最少|最小|最差"};

constexpr py::Regex DESC_RE{
    "降序|倒序|从高到低|从大到小|从多到少|最高|最多|最大|最好|排行|排名|top",
    py::Regex::IGNORE_CASE};
constexpr py::Regex ASC_RE{"升序|正序|从低到高|从小到大|从少到多|最低|最少|最小|最差|倒数"};
constexpr py::Regex ORDER_FIELD_RE{
    "(?:按|以|根据|依据|用)\\s*(?P<label>[\u4e00-\u9fffA-Za-z0-9_()（）%\\.\\-]{1,40}?)\\s*"
    "(?:从高到低|从低到高|从大到小|从小到大|从多到少|从少到多|降序|升序|倒序|正序|排序|排列|排名)"};
constexpr py::Regex LABEL_SUFFIX_RE{"[（(]"};

std::optional<py::Dict> match_ordered_field(const py::Str& label,
                                            const std::vector<py::Dict>& fields) {
  const py::Str target = normalize(label);
  if (target.empty()) return py::None;
  for (const py::Dict& field : fields) {
    if (normalize(field.get("label_zh")) == target) return field;
  }
  for (const py::Dict& field : fields) {
    const std::vector<py::Str> parts = LABEL_SUFFIX_RE.split(normalize(field.get("label_zh")));
    if (!parts.empty() && !parts.front().empty() && parts.front() == target) return field;
  }
  return py::None;
}

// The row counts that a question writes, read once.
struct AskedRanks {
  py::Str count;  // the first count as written, "" when none
  End first_end = End::unstated;
  // Counts that differ in number or end (前3名和后3名, 最高和最低的5个) are no one limit.
  bool several = false;
  bool days = false;       // a count of days
  planner::Spans written;  // where the counts stand
};

AskedRanks read_ranks(const py::Str& query) {
  AskedRanks ranks;
  bool top = false;
  bool bottom = false;
  for (const py::Match& match : LIMIT_RE.find_all(query)) {
    ranks.written.push_back({match.start(), match.end()});
    for (const CountForm& form : COUNT_FORMS) {
      const py::Str text = match.text(form.group);
      if (text.empty()) continue;
      ranks.days = ranks.days || form.days;
      top = top || form.end == End::top;
      bottom = bottom || form.end == End::bottom;
      if (ranks.count.empty()) {
        ranks.count = text;
        ranks.first_end = form.end;
      } else if ((form.end == End::bottom) != (ranks.first_end == End::bottom) ||
                 parse_count(text) != parse_count(ranks.count)) {
        ranks.several = true;
      }
      break;
    }
  }
  if ((bottom && HIGHEST_RE.search(query)) || (top && LOWEST_RE.search(query))) {
    ranks.several = true;
  }
  return ranks;
}

py::Str unresolved_reason(std::size_t metric_count) {
  return py::format(
      "用户要求了排序或行数限制，但未能唯一确定{}（本次共 {} 个指标）：本次查询未应用排序与行数限制，"
      "返回的是完整结果集且按服务端自然序排列，不得当作 Top N 汇报。",
      metric_count > 0 ? "排序指标" : "排序字段", metric_count);
}

// The characters that a rank is written in; a rank read in part (倒数第 of 倒数第二, 前百分之 of
// 前百分之十, 后3名 of 最后3名) is read through them.
constexpr std::u32string_view RANK_CHARACTERS =
    U"0123456789零〇一两二三四五六七八九十百千万第名位个条款项行最倒数前后末%％分之/／成";

bool is_rank_character(char32_t c) {
  return py::is_decimal(c) || RANK_CHARACTERS.find(c) != RANK_CHARACTERS.npos;
}

// Every order word, rank and ordered field of the question: what this reader takes of it, whether
// it sets an order or discloses why none can be set.
planner::Spans order_words(const py::Str& query, const AskedRanks& ranks) {
  planner::Spans spans = ranks.written;
  for (const py::Regex* pattern : {&DESC_RE, &ASC_RE, &ORDER_FIELD_RE, &UNREADABLE_RANK_RE}) {
    for (const py::Match& match : pattern->find_all(query)) {
      spans.push_back({match.start(), match.end()});
    }
  }
  const planner::Text text = query.code_points();
  std::size_t reached = 0;  // each character is walked over once
  std::ranges::sort(spans, {}, &planner::Span::start);
  for (planner::Span& span : spans) {
    while (span.start > reached && is_rank_character(text[span.start - 1])) --span.start;
    span.end = std::max(span.end, reached);
    while (span.end < text.size() && is_rank_character(text[span.end])) ++span.end;
    reached = span.end;
  }
  return spans;
}

OrderAndLimit resolve(const py::Str& query, const AskedRanks& ranks,
                      const std::vector<py::Dict>& dimensions, const std::vector<py::Dict>& metrics,
                      bool rows_are_days) {
  const std::optional<std::int64_t> limit =
      ranks.count.empty() ? std::nullopt : parse_count(ranks.count);
  const bool bottom = ranks.first_end == End::bottom;
  const bool ascending = bottom || ASC_RE.search(query).has_value();
  const bool ordered = ascending || DESC_RE.search(query).has_value();
  // A count that was asked for but cannot be read must not pass as "no limit asked".
  // 各ASIN销售额最高的3天 asks for days, which a limit on the ASIN rows would not give.
  if ((!ranks.count.empty() && !limit) || ranks.several || (ranks.days && !rows_are_days) ||
      UNREADABLE_RANK_RE.search(query)) {
    return {py::None, py::None, unresolved_reason(metrics.size())};
  }
  if (!limit && !ordered) return {py::None, py::None, ""};
  // Without a dimension there is one row, the total: a rank of it ranks nothing.
  if (dimensions.empty()) return {py::None, py::None, unresolved_reason(metrics.size())};

  std::optional<py::Dict> field;
  if (const auto match = ORDER_FIELD_RE.search(query)) {
    std::vector<py::Dict> all = metrics;
    extend(all, dimensions);
    field = match_ordered_field(match->text("label"), all);
  }
  if (!field && metrics.size() == 1) field = metrics.front();
  if (!field) return {py::None, py::None, unresolved_reason(metrics.size())};
  const py::List order_by{py::Dict{{"field", field->at("field_name")}, {"desc", !ascending}}};
  return {order_by, limit ? py::Object(*limit) : py::Object(), ""};
}

}  // namespace

OrderAndLimit resolve_order_and_limit(const py::Str& query, const std::vector<py::Dict>& dimensions,
                                      const std::vector<py::Dict>& metrics, bool rows_are_days) {
  const AskedRanks ranks = read_ranks(query);
  OrderAndLimit order = resolve(query, ranks, dimensions, metrics, rows_are_days);
  order.read = order_words(query, ranks);
  return order;
}

}  // namespace kelvra::corvane

#include "order.h"

#include "../text.h"
#include "counts.h"

namespace kelvra::corvane {
namespace {

// Units that count rows. 个 counts rows only when no period word follows: 「前3个月」 is a window.
#define ROW_UNIT "名|行|条|位|项|个(?!月|季度|星期|工作日|小时)|款|种|款式"
#define NUMERAL "[0-9０-９]+|[零〇一两二三四五六七八九十百千万亿]+"
// A count before a period word is a window (前3天, 前两周, 前3个月), and one before a share is no
// row count (前10%).
#define NO_PERIOD                                                                            \
  "(?![0-9０-９零〇一两二三四五六七八九十百千万亿]|\\s*(?:个\\s*)?(?:天|日|号|周|星期|礼拜|" \
  "月|季|年|小时|钟|工作日|%|％|成))"
#define DIGIT_AHEAD "(?![0-9０-９零〇一两二三四五六七八九十百千万亿])"
// The forms of a row count; the bottom ones sort ascending. 目前, 之前 and 提前 are no rank. The
// first or the last one alone is a limit of one (第一名, 倒数第一); any other single rank is not.
constexpr py::Regex LIMIT_RE{
    "(?<![目之以提当眼跟面])(?:前|头)\\s*(?P<head>" NUMERAL ")" NO_PERIOD "\\s*(?:" ROW_UNIT
    ")?|(?:排名|排行)\\s*(?:后|末)\\s*(?P<ranked_tail>" NUMERAL ")" NO_PERIOD "\\s*(?:" ROW_UNIT
    ")?|(?:后|末)\\s*(?P<tail>" NUMERAL ")\\s*(?:" ROW_UNIT
    ")|倒数\\s*第\\s*(?P<last>一|1)" DIGIT_AHEAD "|倒数\\s*(?P<bottom>" NUMERAL ")" NO_PERIOD
    "\\s*(?:" ROW_UNIT ")?|第\\s*(?P<first>一|1)\\s*(?:名|位)|top\\s*(?P<top>" NUMERAL
    ")|(?:只要|只取|仅要|仅取|只显示|只展示|返回|取)\\s*(?P<take>" NUMERAL ")\\s*(?:" ROW_UNIT
    ")|(?:最高|最低|最多|最少|最大|最小|最好|最差|排名|排行)\\s*的?\\s*(?P<after>" NUMERAL
    ")\\s*(?:" ROW_UNIT ")",
    py::Regex::IGNORE_CASE};
// Ranks that no limit can express: a range of ranks, a single rank other than the first or the
// last, a share.
constexpr py::Regex UNREADABLE_RANK_RE{
    "(?:前|第)\\s*(?:" NUMERAL ")\\s*(?:" ROW_UNIT
    ")?\\s*(?:到|至|-|~|～)\\s*(?:第\\s*)?(?:" NUMERAL ")\\s*(?:" ROW_UNIT
    ")|倒数\\s*第(?!\\s*(?:一|1)" DIGIT_AHEAD ")|第(?!\\s*(?:一|1)\\s*(?:名|位))\\s*(?:" NUMERAL
    ")\\s*(?:名|位)|(?:前|后|top)\\s*(?:" NUMERAL ")\\s*(?:%|％|成)",
    py::Regex::IGNORE_CASE};
#undef DIGIT_AHEAD
#undef NO_PERIOD
#undef NUMERAL
#undef ROW_UNIT

struct CountForm {
  const char* group;
  bool ascending;
};
constexpr CountForm COUNT_FORMS[] = {{"head", false}, {"ranked_tail", true}, {"tail", true},
                                     {"last", true},  {"bottom", true},      {"first", false},
                                     {"top", false},  {"take", false},       {"after", false}};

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

py::Str unresolved_reason(std::size_t metric_count) {
  return py::format(
      "用户要求了排序或行数限制，但未能唯一确定{}（本次共 {} 个指标）：本次查询未应用排序与行数限制，"
      "返回的是完整结果集且按服务端自然序排列，不得当作 Top N 汇报。",
      metric_count > 0 ? "排序指标" : "排序字段", metric_count);
}

}  // namespace

OrderAndLimit resolve_order_and_limit(const py::Str& query, const std::vector<py::Dict>& dimensions,
                                      const std::vector<py::Dict>& metrics) {
  py::Str raw;
  bool bottom = false;
  // Two row counts that differ in number or direction (前3名和后3名) are no one limit.
  bool several = false;
  for (const py::Match& match : LIMIT_RE.find_all(query)) {
    for (const CountForm& form : COUNT_FORMS) {
      const py::Str text = match.text(form.group);
      if (text.empty()) continue;
      if (raw.empty()) {
        raw = text;
        bottom = form.ascending;
      } else if (bottom != form.ascending || parse_count(text) != parse_count(raw)) {
        several = true;
      }
      break;
    }
  }
  const std::optional<std::int64_t> limit = raw.empty() ? std::nullopt : parse_count(raw);
  const bool ascending = bottom || ASC_RE.search(query).has_value();
  const bool ordered = ascending || DESC_RE.search(query).has_value();
  // A count that was asked for but cannot be read must not pass as "no limit asked".
  if ((!raw.empty() && !limit) || several || UNREADABLE_RANK_RE.search(query)) {
    return {py::None, py::None, unresolved_reason(metrics.size())};
  }
  if (!limit && !ordered) return {py::None, py::None, ""};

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

}  // namespace kelvra::corvane

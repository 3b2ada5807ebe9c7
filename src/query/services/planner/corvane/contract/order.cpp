#include "order.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

// Units that count rows. 个 counts rows only when no period word follows: 「前3个月」 is a window.
#define ROW_UNIT "名|行|条|位|项|个(?!月|季度|星期|工作日|小时)|款|种|款式"
constexpr py::Regex LIMIT_RE{
    "(?:前|头)\\s*(?P<head>[0-9]+|[一两二三四五六七八九十百]+)\\s*(?:" ROW_UNIT
    ")|top\\s*(?P<top>[0-9]+)|(?:只要|只取|仅要|仅取|只显示|只展示|返回|取)\\s*"
    "(?P<take>[0-9]+|[一两二三四五六七八九十百]+)\\s*(?:" ROW_UNIT ")",
    py::Regex::IGNORE_CASE};
#undef ROW_UNIT
constexpr py::Regex DESC_RE{
    "降序|倒序|从高到低|从大到小|从多到少|最高|最多|最大|最好|排行|排名|top",
    py::Regex::IGNORE_CASE};
constexpr py::Regex ASC_RE{"升序|正序|从低到高|从小到大|从少到多|最低|最少|最小|最差|倒数"};
constexpr py::Regex ORDER_FIELD_RE{
    "(?:按|以|根据|依据|用)\\s*(?P<label>[\u4e00-\u9fffA-Za-z0-9_()（）%\\.\\-]{1,40}?)\\s*"
    "(?:从高到低|从低到高|从大到小|从小到大|从多到少|从少到多|降序|升序|倒序|正序|排序|排列|排名)"};
constexpr py::Regex LABEL_SUFFIX_RE{"[（(]"};

struct CountWord {
  const char* word;
  std::int64_t value;
};
constexpr CountWord LIMIT_WORDS[] = {{"十", 10},   {"二十", 20},  {"三十", 30},
                                     {"五十", 50}, {"一百", 100}, {"百", 100}};
constexpr CountWord LIMIT_DIGITS[] = {{"一", 1}, {"两", 2}, {"二", 2}, {"三", 3}, {"四", 4},
                                      {"五", 5}, {"六", 6}, {"七", 7}, {"八", 8}, {"九", 9}};
constexpr std::int64_t MAX_LIMIT = 5000;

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

std::optional<std::int64_t> parse_count(const py::Str& text) {
  const py::Str count = text.strip();
  if (!count.empty() && std::ranges::all_of(count, py::is_decimal)) {
    const py::Int value = py::Int::of(count);
    const auto small = value.try_value();
    if (small && *small > 0 && *small <= MAX_LIMIT) return small;
    return py::None;
  }
  for (const std::span<const CountWord> table :
       {std::span<const CountWord>(LIMIT_WORDS), std::span<const CountWord>(LIMIT_DIGITS)}) {
    for (const CountWord& word : table) {
      if (count == word.word) return word.value;
    }
  }
  return py::None;
}

OrderAndLimit resolve_order_and_limit(const py::Str& query, const std::vector<py::Dict>& dimensions,
                                      const std::vector<py::Dict>& metrics) {
  py::Str raw;
  if (const auto match = LIMIT_RE.search(query)) {
    for (const char* group : {"head", "top", "take"}) {
      raw = match->text(group);
      if (!raw.empty()) break;
    }
  }
  const std::optional<std::int64_t> limit = raw.empty() ? std::nullopt : parse_count(raw);
  const bool ascending = ASC_RE.search(query).has_value();
  const bool ordered = ascending || DESC_RE.search(query).has_value();
  // A count that was asked for but cannot be read must not pass as "no limit asked".
  if (!raw.empty() && !limit) return {py::None, py::None, unresolved_reason(metrics.size())};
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

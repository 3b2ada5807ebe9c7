#include "period_base.h"

namespace kelvra::corvane {
namespace {

// Words that set one period against another, or ask how one moved from the other: 对比, 相比,
// 比, vs, 变化, 涨了还是跌了. 占比, 比例, 比重 and 比如 compare nothing.
constexpr py::Regex COMPARES_RE{
    "对比|相比|比较|比起|相较|(?<![占百])比(?![例率重如利])|较(?![高低好差多少大小快慢])|vs|versus"
    "|变化|变动|增长|下降|下滑|增减|涨|跌|多还是少|少还是多|高还是低|低还是高|差多少|差距",
    py::Regex::IGNORE_CASE};
// Between the two periods, a word that sets the first against the second: 本周比上周,
// 上周对比本周, 本周相较上周.
constexpr py::Regex AGAINST_RE{
    "\\s*+的?\\s*+(?:对比|相比|比起|相较于?|相对于?|比|较|vs\\.?|versus)\\s*+",
    py::Regex::IGNORE_CASE};
// Before the first, a word that takes it to set against the second (拿上周和本周比, 用本周跟上周
// 比), and the word that joins them.
constexpr py::Regex TAKEN_RE{"(?:拿|用|把)$"};
constexpr py::Regex JOINED_RE{"\\s*+(?:和|跟|与|同)\\s*+"};
constexpr py::Regex THEN_COMPARED_RE{"\\s*+(?:的[^，,。；;？?！!]{0,8}?)?(?:对比|相比|比较|比)"};

struct Period {
  py::Str label;
  py::Object start;
  py::Object end;
};

std::optional<Period> period_at(const py::List& periods, std::size_t at) {
  const auto period = periods[at].try_as<py::Dict>();
  if (!period) return std::nullopt;
  return Period{text_of(period->get("label_zh")), period->get("start"), period->get("end")};
}

// The two periods, the earlier first, where one ends before the other begins: the periods come in
// the order the question reads them (现在 before 上月底), not in the order of their days. Periods
// that share days have no earlier one.
std::optional<std::pair<Period, Period>> in_order_of_days(Period first, Period second) {
  const py::Str first_start = text_of(first.start), first_end = text_of(first.end);
  const py::Str second_start = text_of(second.start), second_end = text_of(second.end);
  if (first_start.empty() || first_end.empty() || second_start.empty() || second_end.empty())
    return std::nullopt;
  if (first_end < second_start) return std::pair{std::move(first), std::move(second)};
  if (second_end < first_start) return std::pair{std::move(second), std::move(first)};
  return std::nullopt;
}

// Whether the question sets the period it writes first against the one it writes second, and so
// takes the second as the base: 本周比上周, or 拿上周和本周比.
bool first_set_against_second(const py::Str& text, std::size_t first_end,
                              std::size_t second_start) {
  return AGAINST_RE.full_match(text.slice(first_end, second_start)).has_value();
}

bool first_taken_against_second(const py::Str& text, std::size_t first_start, std::size_t first_end,
                                std::size_t second_start, std::size_t second_end) {
  const std::size_t from = first_start >= 4 ? first_start - 4 : 0;
  return TAKEN_RE.search(text.slice(from, first_start)) &&
         JOINED_RE.full_match(text.slice(first_end, second_start)) &&
         THEN_COMPARED_RE.match(text, second_end);
}

}  // namespace

std::optional<py::Str> periods_base_zh(const py::List& periods, const py::Str& text, bool stock) {
  if (periods.size() != 2 || !COMPARES_RE.search(text)) return std::nullopt;
  const auto first = period_at(periods, 0);
  const auto second = period_at(periods, 1);
  if (!first || !second || first->label.empty() || second->label.empty()) return std::nullopt;
  const auto ordered = in_order_of_days(*first, *second);
  if (!ordered) return std::nullopt;
  const Period* const earlier = &ordered->first;
  const Period* const later = &ordered->second;
  // A change runs forward in time, from the earlier period to the later, as the periods set
  // against each other by the planner are read: 本周比上周 says so, and 上周比本周 (or 拿上周和本周
  // 比, 上周对比本周) is answered in its own order where it asks which was more.
  const py::Str base =
      py::format("「{}」（{} 至 {}）", earlier->label, earlier->start, earlier->end);
  py::Str how = py::format("原文没有说以哪一期为基期，按时间先后以较早的{}为基期", base);
  const auto earlier_at = text.find(earlier->label);
  const auto later_at = text.find(later->label);
  if (earlier_at && later_at && *earlier_at != *later_at) {
    const bool earlier_first = *earlier_at < *later_at;
    const std::size_t first = earlier_first ? *earlier_at : *later_at;
    const std::size_t second = earlier_first ? *later_at : *earlier_at;
    const std::size_t first_end = first + (earlier_first ? earlier : later)->label.size();
    const std::size_t second_end = second + (earlier_first ? later : earlier)->label.size();
    const bool set_against =
        first_end <= second &&
        (first_set_against_second(text, first_end, second) ||
         first_taken_against_second(text, first, first_end, second, second_end));
    if (set_against && !earlier_first) {
      how = py::format("原文把「{}」与「{}」相比，以{}为基期", later->label, earlier->label, base);
    } else if (set_against) {
      how = py::format(
          "原文把「{0}」与「{1}」相比：变化按时间先后从较早的「{0}」算到较晚的「{1}」，以{2}为基期；问的是"
          "「{0}」比「{1}」多还是少时，照原文的先后作答",
          earlier->label, later->label, base);
    }
  }
  return py::format(
      "两个时段的比较方向：{0}。说的是「{1}」相对「{2}」的变化：以「{1}」减「{2}」说明增减的方向与数量（正为增、"
      "负为减），比例以差值除以「{2}」计算{3}；作答时须写明是「{1}」相对「{2}」，不得反过来计算。",
      how, later->label, earlier->label, stock ? "" : "，按日均比较时也是如此");
}

}  // namespace kelvra::corvane

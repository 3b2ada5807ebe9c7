#include "counted_days_reached.h"

namespace kelvra::corvane {
namespace {

// The words that ask whether a number of days is reached: 有没有20天, 够不够20天, 有20天吗, and
// half the window's days: 有没有一半.
#define REACHING "(?P<verb>有没有|是不是有|是否有|能不能有|够不够|够没够|到没到|有|够|满|达到|到)"
#define DAYS_COUNT \
  "(?:(?P<number>[0-9]{1,3}+|[一二两三四五六七八九十]{1,3}+)\\s*+个?\\s*+天|(?P<half>一半|半数))"
// 的天数有没有20天, 的日子够不够20天: right after the bound, the days that meet it and the number.
constexpr py::Regex AFTER_RE{"\\s*+的?\\s*+(?:天数|日子)\\s*+" REACHING "\\s*+" DAYS_COUNT};
#undef DAYS_COUNT
#undef REACHING

}  // namespace

std::optional<CountedDaysReached> counted_days_reached(const py::Str& text,
                                                       const std::vector<Condition>& conditions) {
  if (conditions.empty() || conditions.size() > 2) return std::nullopt;
  const Span& bound = conditions.front().span;
  const auto after = AFTER_RE.match(text, bound.end);
  // 够不够8天 is read as a bound of its own, which is the number of days here.
  const bool second_inside = conditions.size() == 2 && after &&
                             conditions.back().span.start >= after->start("verb") &&
                             conditions.back().span.end <= after->end();
  if (after && (conditions.size() == 1 || second_inside)) {
    const std::size_t verb = after->start("verb");
    return CountedDaysReached{
        {{after->start(), after->end()}, std::nullopt},
        second_inside,
        py::format(
            "达到{}（原文「{}」）",
            after->group("half") ? py::Str("一半") : py::format("{}天", after->text("number")),
            text.slice(verb, after->end()).strip())};
  }
  return std::nullopt;
}

}  // namespace kelvra::corvane

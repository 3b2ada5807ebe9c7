#include "near_bounds.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

// The words of nearness that lead a bound: 快, 快要, 就快, 马上就要, 眼看, 差不多, 将近, 接近,
// 几乎, 差点 (差一点破千, nearly and not quite), 近 and 小 (近万, 近两万, 小一千), and 才
// (才超过500, only just past it), each followed by the bound's word or its number (接近上万 too).
#define NEARNESS                                                                           \
  "(?:快要|就快要?|快|马上就?要?|眼看就?要?|差不多要?|差一?点儿?就?|将近|接近|几乎|才刚?|" \
  "近(?=[一两二三四五六七八九]?十?[百千万])|小(?=[一两二三四五六七八九]?[十百千万]))"
#define BOUND_AHEAD \
  "(?=\\s*+(?:超过|超出|突破|达到|达|到|过|破|上(?=[十百千万亿])|[0-9一二两三四五六七八九十百千万]))"
// 已经快超过1000 asks how near it is, as 快超过1000 does; 已经超过1000 asks whether it is past.
constexpr py::Regex NEAR_LEAD_RE{
    "^\\s*+(?:(?:都|是不是|是否|有没有)\\s*+)?(?:已经?\\s*+)?" NEARNESS BOUND_AHEAD};
// 才超过500, 才刚过万: only just past the number.
constexpr py::Regex JUST_PAST_RE{
    "^\\s*+(?:(?:都|是不是|是否|有没有)\\s*+)?(?:已经?\\s*+)?才刚?" BOUND_AHEAD};

// The bounds as written after their figures, with no edge told: how near asks of none.
py::Str near_conditions_zh(const std::vector<Threshold>& thresholds) {
  py::List written;
  for (const Threshold& one : thresholds) {
    py::Str label = text_of(one.metric.get("label_zh"));
    if (label.empty()) label = text_of(one.metric.get("verbose_name"));
    written.append(py::format("{}{}", one.summed.empty() ? py::format("“{}”", label) : one.summed,
                              one.shown.or_text(one.written)));
  }
  return py::Str("，").join(written);
}

}  // namespace

bool asks_how_near(const py::Str& written) { return NEAR_LEAD_RE.search(written).has_value(); }

bool just_past(const py::Str& written) { return JUST_PAST_RE.search(written).has_value(); }

py::Str near_total_disclosure_zh(const std::vector<Threshold>& thresholds, bool compared) {
  return py::format(
      "用户问的是整体数值离条件中的数值还有多近（{}）：问的不是是否已满足，查询模板无法按指标数值比较，"
      "本次不拆分、只返回一行整体数值{}；回答须给出该数值，并写明它与条件中的数值相差多少"
      "（已超过时写明超过多少），不得只答是或否。",
      near_conditions_zh(thresholds), compared ? "（本期与对比期各一个数值，须分别给出）" : "");
}

#undef BOUND_AHEAD
#undef NEARNESS

}  // namespace kelvra::corvane

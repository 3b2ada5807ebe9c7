#include "staff_bounds.h"

#include "condition.h"
#include "near_bounds.h"

#include <cstdint>
#include <string>

namespace kelvra::corvane {
namespace {

// The words that may stand between the figure and the bound and turn nothing: 都过万, 已经上千,
// 有没有过万, 有没上千, 有上千, 日均上百, 每天都过千, 连续3天过百: the 没 of 有没 asks, and
// turns nothing.
#define LEAD                                                                        \
  "^(?:有没有|是不是|是否|有没|有)?\\s*+"                                           \
  "(?:(?:日均|平均|每天|每日|单日|天天|连续[0-9一二两三四五六七八九十]++天)\\s*+)?" \
  "(?:都|也|均|已经|已|还|一直|始终)?\\s*+(?:卖(?:出去|出|掉)?\\s*+了?\\s*+)?"
// 上万, 过千, 破十万, 上百万件: a magnitude in words, which 没 or 不 before it turns (没过百,
// 没上千, 不上万). 过了2千 and 破1.5w are numbers, read plainly; 不过千 and 不破万 are read
// nowhere.
constexpr py::Regex MAGNITUDE_RE{LEAD
                                 "(?P<not>没有?|未|并未|不)?\\s*+"
                                 "(?P<word>[上过破])\\s*+了?\\s*+(?P<magnitude>[十百千万亿]++)"
                                 "(?![0-9零〇一二两三四五六七八九几来多余])"};
#undef LEAD

std::int64_t magnitude_value(const py::Str& magnitude) {
  std::int64_t value = 1;
  for (const char32_t character : magnitude.code_points()) {
    switch (character) {
      case U'十': value *= 10; break;
      case U'百': value *= 100; break;
      case U'千': value *= 1000; break;
      case U'万': value *= 10000; break;
      default: value *= 100000000; break;  // 亿
    }
  }
  return value;
}

}  // namespace

std::optional<py::Str> staff_bound_reading_zh(const py::Str& written) {
  if (const auto several = SEVERAL_RE.search(written)) {
    const py::Str magnitude = several->text().slice(2).rstrip(py::Str(" 件元块钱美单"));
    // 两百, 两万, but 二十 and 二十万.
    const py::Str two(magnitude.starts_with(py::Str("十")) ? "二" : "两");
    return py::format(
        "，原文没有写具体数值：按不少于{}理解（“好几{}”按至少{}{}算），含该数值本身，作答时须向用户说明这一"
        "读法",
        2 * magnitude_value(magnitude), magnitude, two, magnitude);
  }
  const auto magnitude = MAGNITUDE_RE.search(written);
  if (!magnitude) return std::nullopt;
  const py::Str value(std::to_string(magnitude_value(magnitude->text("magnitude"))));
  const bool upon = magnitude->text("word") == py::Str("上");
  if (magnitude->group("not")) {
    // 不过 and 不破 say no bound; 没过万 is at most 10000, 没上万 under it.
    if (!upon && magnitude->text("not") == py::Str("不")) return std::nullopt;
    if (upon) return py::format("，按低于{}理解，不含该数值本身", value);
    return py::format("，按至多{}理解，等于该数值也算满足", value);
  }
  if (upon) return py::format("，按不少于{}理解，含该数值本身", value);
  return py::format("，按超过{}理解，不含该数值本身", value);
}

py::Str bound_reading_zh(const py::Str& written) {
  // 近万的ASIN, 接近1000的SKU: how near is near is not written, and the answer says how it read it.
  if (asks_how_near(written))
    return py::Str(just_past(written) ? JUST_PAST_ROWS_READING_ZH : NEAR_ROWS_READING_ZH);
  if (auto staff = staff_bound_reading_zh(written)) return std::move(*staff);
  return edge_reading_zh(written);
}

}  // namespace kelvra::corvane

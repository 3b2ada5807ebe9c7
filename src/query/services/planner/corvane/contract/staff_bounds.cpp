#include "staff_bounds.h"

#include "condition.h"

#include <cstdint>
#include <string>

namespace kelvra::corvane {
namespace {

// The words that may stand between the figure and the bound and turn nothing: 都过万, 已经上千,
// 有没有过万.
#define LEAD \
  "^(?:有没有|是不是|是否)?\\s*+(?:都|也|均|已经|已)?\\s*+(?:卖(?:出去|出|掉)?\\s*+了?\\s*+)?"
// 上万, 过千, 破十万, 上百万件: a magnitude in words. 过了2千 and 破1.5w are numbers, read plainly.
constexpr py::Regex MAGNITUDE_RE{LEAD
                                 "(?P<word>[上过破])\\s*+了?\\s*+(?P<magnitude>[十百千万亿]++)"
                                 "(?![0-9零〇一二两三四五六七八九])"};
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
  if (const auto magnitude = MAGNITUDE_RE.search(written)) {
    const std::string value = std::to_string(magnitude_value(magnitude->text("magnitude")));
    if (magnitude->text("word") == py::Str("上"))
      return py::format("，按不少于{}理解，含该数值本身", py::Str(value));
    return py::format("，按超过{}理解，不含该数值本身", py::Str(value));
  }
  return std::nullopt;
}

py::Str bound_reading_zh(const py::Str& written) {
  if (auto staff = staff_bound_reading_zh(written)) return std::move(*staff);
  return edge_reading_zh(written);
}

}  // namespace kelvra::corvane

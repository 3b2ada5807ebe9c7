// Whether the number itself meets a bound written plainly (超过2万, 低于100, 够3万): the words that
// bound_reading_zh finds no open edge in still say it, and the answer is told so, since staff
// read 超过 and 低于 both ways.
#include "condition.h"

#include "reached_bounds.h"

namespace kelvra::corvane {
namespace {

// 够3万, 满100件, 到了5000, 有3万了吗, 上万了没: reaching the number is enough. The words that
// fall short (不够, 不满, 没到) are read before this. 有 and 上 reach only the figure itself: the
// 有 of 有一天为0 counts a day, and bounds nothing.
constexpr py::Regex REACHED_RE{
    "(?<![不能足没未])够|(?<![不没未])满|(?<![不没未达])到|"
    "(?:(?<![没只仅才就还])有(?:没有)?|上)(?=" REACHED_FIGURE "(?:[了吗么嘛没不吧呢?？]|$))"};
// 超过2万, 大于100, 高于50, 低于10, 小于5, 过3万, 涨超20%, >100, more than 10, below 50: the number
// itself is past neither side. Negated and held forms (不超过, 没低于, 大于等于) are read before
// this.
constexpr py::Regex PASSED_RE{
    "超过|大于|高于|低于|小于|(?<![卖经通])过|超|[><]|"
    "(?<![a-z])(?:(?:more|less|fewer|greater|higher|lower)\\s++than|over|under|below|above|"
    "exceeding)(?![a-z])"};

}  // namespace

py::Str plain_bound_reading_zh(const py::Str& written) {
  if (PASSED_RE.search(written)) return py::Str("，不含该数值本身");
  if (REACHED_RE.search(written)) return py::Str("，含该数值本身");
  return py::Str();
}

}  // namespace kelvra::corvane

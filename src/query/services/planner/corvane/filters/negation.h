// Which values a question refuses rather than asks for: those that stand in the passages it
// negates (「不含九部」, 「九部不算」, 「VC除外」, 「美国以外」), as the time window and the field
// labels read them, or right after a bound 非 (「非九部」).
#pragma once

#include "../../common/text.h"
#include "../spans.h"
#include "extension/py.h"

namespace kelvra::corvane {

class Refusals {
 public:
  // Reads the negated passages of `text` once.
  explicit Refusals(py::Str text);

  // Whether `text` refuses `value`: some occurrence of it on its own is refused. Occurrences
  // inside `elsewhere` (the places of other values: 「美国」 in 「远川-美国」) are not its own; a
  // value that stands only there is refused when every occurrence is. All are in one form.
  bool refuses(const py::Str& value, const planner::Spans& elsewhere = {}) const;
  // Whether every occurrence of `value` on its own is refused: the question never asks for it.
  // 「除了九部，其他部门」 refuses 九部 wholly; 「九部的销售额，九部不算」 only once.
  bool refuses_wholly(const py::Str& value, const planner::Spans& elsewhere = {}) const;
  // Whether the text that stands at `span` is refused there.
  bool refuses_at(const planner::Span& span) const;
  // Whether `value` stands in a passage that refuses a way of reading it rather than the value
  // (不要只看美国, 不要漏掉美国): neither left out nor the only one asked for.
  bool doubts(const py::Str& value) const;

 private:
  // The occurrences of `value` that stand outside `elsewhere`.
  planner::Spans own_places(const py::Str& value, const planner::Spans& elsewhere) const;

  py::Str text_;
  Enclosures negated_;
  planner::Spans doubted_;
};

}  // namespace kelvra::corvane

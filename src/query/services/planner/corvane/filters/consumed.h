// What earlier filters and the time window have used of one question. A value is used up only where
// it stands inside a used text: 「美国」 in 「琪萝芙-美国」 is no country of its own, while
// 「九部」 in 「九部和项目九部」 is a department beside 项目九部, and 「美国」 in
// 「美国和琪萝芙-美国」 a country.
#pragma once

#include <unordered_map>
#include <unordered_set>

#include "../../common/text.h"
#include "../spans.h"
#include "extension/py.h"

namespace kelvra::corvane {

class Consumed {
 public:
  // Positions are read in the question's normalised component form.
  explicit Consumed(const py::Str& query);

  // Records a used text, and every place where it stands in the question.
  void add(const py::Str& text);

  // Whether `value` is used up: empty, or standing in the question only inside used texts. A value
  // that the question does not hold as written (only its stem, or another spelling) is used up when
  // a used text equals it, holds it, or equals its stem: 琪萝芙-美国 once the brand 琪萝芙 is used.
  bool covers(const py::Str& value) const;

  // Whether one used text stands over all of `span`.
  bool holds(const planner::Span& span) const { return enclosures_.hold(span); }

  // The question in the form positions are read in, and where the used texts stand in it.
  const py::Str& reading() const { return reading_; }
  const planner::Spans& places() const { return used_; }

 private:
  bool judge(const py::Str& normalized) const;

  py::Str reading_;
  std::vector<py::Str> texts_;
  std::unordered_set<py::Str> recorded_;  // texts_, to add each one once
  planner::Spans used_;
  Enclosures enclosures_;  // used_, to ask whether one of them holds a span
  // What covers() said of each value since the last add: a list names one value many times.
  mutable std::unordered_map<py::Str, bool> verdicts_;
};

}  // namespace kelvra::corvane

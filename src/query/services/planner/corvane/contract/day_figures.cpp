#include "day_figures.h"

namespace kelvra::corvane {
namespace {

constexpr py::Regex DAY_FIGURES_RE{
    "(?P<lead>(?:按照?|以)\\s*+)(?P<day>[^，。,;；!?！？\\s的按以]{1,12}?)"
    "(?P<tail>\\s*+的\\s*+(?:数据|数字|数值|数)(?:\\s*+(?:为准|来算|来看|算|看))?)"
    "(?=$|[，。,;；!?！？\\s]|[吧呢啊])"};

}  // namespace

planner::Spans day_figure_words(const py::Str& normalized_question) {
  planner::Spans spans;
  for (const py::Match& match : DAY_FIGURES_RE.find_all(normalized_question)) {
    spans.push_back({match.start("lead"), match.end("lead")});
    spans.push_back({match.start("tail"), match.end("tail")});
  }
  return spans;
}

}  // namespace kelvra::corvane

// Each week or month of a window against the one before (12月每周销售额环比, 11月每周
// 哪周涨得最猛): the rows by day of the periods asked and of the one before the first, and how the
// answer compares them.
#include "builder.h"
#include "changes.h"
#include "grain.h"

namespace kelvra::corvane {

// The comparison is the period before, as 环比, mom or wow name it, or a change stands ranked with
// no period compared (哪周涨得最猛). The change words are kept for the answer's note.
bool ContractBuilder::steps_by_period(const Question& question) {
  const auto compared = scope_->get("comparison").try_as<py::Dict>();
  const bool period_on_period = compared && is_text(compared->get("type"), "mom") &&
                                is_text(compared->get("label_zh"), PERIOD_ON_PERIOD_LABEL);
  if (compared && !period_on_period) return false;
  if (!compared && superlatives_of_changes(question.text).empty()) return false;
  period_steps_ = change_words(question.text);
  return period_on_period || !period_steps_.empty();
}

void ContractBuilder::step_by_period(const Question& question) {
  steps_ = false;
  if (breakdown_.grain == Grain::none || breakdown_.grain == Grain::day || breakdown_.average ||
      !scope_ || !steps_by_period(question))
    return;
  if (auto stepped = stepped_by_period(*scope_, breakdown_.grain)) {
    scope_ = std::move(stepped);
    steps_ = true;
  }
}

py::Str ContractBuilder::period_steps_disclosure(const Question& question) const {
  std::vector<py::Str> written;
  for (const Span& word : period_steps_)
    append_unique(written, question.text.slice(word.start, word.end));
  if (written.empty()) written.push_back(py::Str("环比"));
  const Spans superlatives = superlatives_of_changes(question.text);
  const py::Str rank = superlatives.empty() ? py::Str()
                                            : question.text.slice(superlatives.front().start,
                                                                  superlatives.front().end);
  return period_steps_zh(breakdown_.grain, *scope_, written, rank);
}

}  // namespace kelvra::corvane

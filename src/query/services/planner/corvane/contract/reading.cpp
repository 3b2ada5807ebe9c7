// What the readers of the model contract took of the question: the fields and figures it names,
// the breakdowns it asks for or refuses, the passages it negates, its time, its currencies and the
// dataset it names. The time reader records its own, as it parses.
#include "../text.h"
#include "builder.h"
#include "condition.h"
#include "currency.h"

namespace kelvra::corvane {

void ContractBuilder::record_reading(const Question& question) {
  planner::Ledger& ledger = *ledger_;
  ledger.read(question.negated);
  for (const BoundWord& word : question.bound) {
    ledger.read({word.span.start - 1, word.span.end});  // with the 不 or 非 that binds it
  }
  ledger.read(figure_spans(question));
  for (const std::vector<py::Dict>* named : {&fields_.dimensions, &fields_.metrics}) {
    for (const py::Dict& record : *named) ledger.read(label_spans(label_of(record), question.text));
  }
  ledger.read(fields_.breakdowns.read);
  ledger.read(field_counts(question));
  ledger.read(label_spans(normalize(dataset_.get("display_name_zh")), question.text));
  if (breakdown_.grain != Grain::none) ledger.read(breakdown_.word);
  for (const py::Str& word : currency_keywords_in(query_)) ledger.read_word(word);
}

}  // namespace kelvra::corvane

// What the readers of the model contract took of the question: the fields and figures it names,
// the breakdowns it asks for or refuses, the passages it negates, its time, its currencies and the
// dataset it names. The time reader records its own, as it parses.
#include "../text.h"
#include "average.h"
#include "builder.h"
#include "condition.h"
#include "currency.h"

namespace kelvra::corvane {

void ContractBuilder::record_reading(const Question& question) {
  planner::Ledger& ledger = *ledger_;
  // A refusal is read where a reader that honours it took what it refuses: the fields leave out
  // 在途 in 不含在途, the platform scope VC in 不要VC.
  ledger.read_where_taken(question.negated);
  for (const BoundWord& word : question.bound) {
    ledger.read({word.span.start - 1, word.span.end});  // with the 不 or 非 that binds it
  }
  ledger.read(figure_spans(question));
  for (const planner::FigureHit& hit : question.figures)
    ledger.read(hit.span);         // 营业额, 卖了多少件
  ledger.read(question.refusals);  // 不用分ASIN: honoured wherever it stands
  ledger.read(breakdown_.totals);  // 只看汇总, 给个总数就行
  ledger.read(average_words(question.text, figure_spans(question)));
  for (const std::vector<py::Dict>* named : {&fields_.dimensions, &fields_.metrics}) {
    for (const py::Dict& record : *named) ledger.read(label_spans(label_of(record), question.text));
  }
  ledger.read(fields_.breakdowns.read);
  ledger.read(field_counts(question));
  ledger.read(label_spans(normalize(dataset_.get("display_name_zh")), question.text));
  // Days are split by a word that a refusal holds as well (不看每天): that one is not read.
  const bool refused = std::ranges::any_of(
      question.negated, [&](const Span& passage) { return inside(breakdown_.word, passage); });
  if (breakdown_.grain != Grain::none && !refused) ledger.read(breakdown_.word);
  for (const py::Str& word : currency_keywords_in(query_)) ledger.read_word(word);
}

}  // namespace kelvra::corvane

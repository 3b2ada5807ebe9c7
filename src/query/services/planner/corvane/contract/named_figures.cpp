#include "../services.h"
#include "builder.h"
#include "condition.h"
#include "ratios.h"

namespace kelvra::corvane {

// Where a metric label of the dataset or of the account, or a figure word, stands in the question.
Spans ContractBuilder::named_figures(const Question& question) const {
  Spans figures = metric_terms_;
  for (const py::List& records :
       {list_at(labels_, "metrics"), list_at(dict_at(guidance_, "field_guidance"), "metrics")}) {
    for (const py::Object& record : records) {
      if (record.is<py::Dict>()) extend(figures, label_spans(label_of(record), question.text));
    }
  }
  for (const planner::FigureHit& hit : question.figures) figures.push_back(hit.span);
  return figures;
}

// Where the question names a figure: a metric term of the rules, a named metric's label, or a
// word for a quantity (库存, 订单).
Spans ContractBuilder::figure_spans(const Question& question) const {
  Spans figures = metric_terms_;
  extend(figures, quantity_word_spans(question.text));
  for (const py::Dict& record : fields_.metrics) {
    extend(figures, label_spans(label_of(record), question.text));
  }
  // 平均售价 is a price, whose 平均 asks for no mean over days.
  for (const planner::FigureHit& hit : question.figures) {
    if (is_price_word(*hit.figure)) figures.push_back(hit.span);
  }
  return figures;
}

}  // namespace kelvra::corvane

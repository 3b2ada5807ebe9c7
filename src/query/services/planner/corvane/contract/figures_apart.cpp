// Figures asked that lie in two datasets of the account, one of them chosen (昨天卖了多少
// 现在可售库存还有多少): one query reads one dataset, so the ask names each figure where it is,
// and the question is asked again in parts.
#include "../text.h"
#include "builder.h"
#include "labels.h"

namespace kelvra::corvane {

std::vector<py::Str> ContractBuilder::datasets_holding(
    const std::function<bool(const planner::Text&)>& holds) const {
  std::vector<py::Str> names;
  for (const auto& [label, aliases] : dict_at(labels_, "metric_datasets")) {
    if (!holds(label.str().code_points())) continue;
    for (const py::Object& alias : py::each(aliases)) {
      const py::Str name = text_of(names_.get(alias)).or_text(alias.str());
      append_unique(names, name);
    }
  }
  return names;
}

namespace {

// Where the question first names a label; empty at its end where it names none as written.
Span first_place(const py::Str& label, const py::Str& question) {
  const Spans spans = label_spans(normalize(label), question);
  return spans.empty() ? Span{question.size(), question.size()} : spans.front();
}

}  // namespace

// Each figure is named where it is, in the order asked: those of the chosen dataset that the
// question names, and each one it lacks in the datasets that hold it. A figure that no dataset
// holds leaves the ask to say so.
std::optional<py::Str> ContractBuilder::figures_held_apart_zh(
    const std::vector<MissingFigure>& missing) const {
  if (fields_.metrics.empty() || missing.empty() ||
      std::ranges::any_of(missing,
                          [](const MissingFigure& figure) { return figure.held_in.empty(); }))
    return std::nullopt;
  std::vector<FigureApart> placed;
  const py::Str here = text_or(dataset_, "display_name_zh", "");
  for (const py::Dict& record : fields_.metrics) {
    const py::Str label = text_of(record.get("verbose_name"));
    placed.push_back({label, {here}, first_place(label, query_)});
  }
  for (const MissingFigure& figure : missing)
    placed.push_back({figure.name, figure.held_in, figure.span});
  std::ranges::stable_sort(placed, {}, [](const FigureApart& one) { return one.span.start; });
  std::vector<FigureApart> where;
  for (FigureApart& figure : placed) {
    if (std::ranges::none_of(where,
                             [&](const FigureApart& seen) { return seen.figure == figure.figure; }))
      where.push_back(std::move(figure));
  }
  return figures_apart_text(where, query_);
}

}  // namespace kelvra::corvane

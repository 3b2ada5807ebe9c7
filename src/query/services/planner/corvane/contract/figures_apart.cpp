// Figures asked that lie in two datasets of the account (昨天卖了多少 现在可售库存还有多少,
// 上月各ASIN的销售额和在途库存): one query reads one dataset, so the ask names each figure where it
// is, and the question is asked again in parts.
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

// The figures asked, by the datasets that hold them (several joined by 或), each dataset where
// the question first names one of its figures.
struct DatasetFigures {
  py::Str where;
  std::vector<py::Str> figures;
  std::size_t at;
};
using FiguresApart = std::vector<DatasetFigures>;

void place_figure(FiguresApart& places, const std::vector<py::Str>& datasets, const py::Str& figure,
                  std::size_t at) {
  const py::Str where = py::Str("”或“").join(py::List::from(datasets));
  auto found = std::ranges::find(places, where, &DatasetFigures::where);
  if (found == places.end()) found = places.insert(places.end(), {where, {}, at});
  append_unique(found->figures, figure);
  found->at = std::min(found->at, at);
}

// Where the question first names a label, or its end where it names none as written.
std::size_t first_place(const py::Str& label, const py::Str& question) {
  const Spans spans = label_spans(normalize(label), question);
  return spans.empty() ? question.size() : spans.front().start;
}

py::Str figures_apart_text(FiguresApart places) {
  std::ranges::stable_sort(places, {}, &DatasetFigures::at);
  std::vector<py::Str> parts;
  for (const auto& [where, figures, at] : places) {
    parts.push_back(
        py::format("「{}」在数据集“{}”", py::Str("」「").join(py::List::from(figures)), where));
  }
  return py::format(
      "本次请求的指标分属不同的数据集：{}，一次查询只能查一个数据集：请拆成分别只问一个数据集指标的"
      "问题（各带上原文的时间）后重新提问",
      py::Str("，").join(py::List::from(parts)));
}

}  // namespace

// Each figure is named where it is: those of the chosen dataset that the question names, and
// each one it lacks in the datasets that hold it. A figure that no dataset holds leaves the ask
// to say so.
std::optional<py::Str> ContractBuilder::figures_apart_zh(
    const std::vector<MissingFigure>& missing) const {
  if (fields_.metrics.empty() || missing.empty() ||
      std::ranges::any_of(missing,
                          [](const MissingFigure& figure) { return figure.held_in.empty(); }))
    return std::nullopt;
  FiguresApart places;
  for (const py::Dict& record : fields_.metrics) {
    const py::Str label = text_of(record.get("verbose_name"));
    place_figure(places, {text_or(dataset_, "display_name_zh", "")}, label,
                 first_place(label, query_));
  }
  for (const MissingFigure& figure : missing)
    place_figure(places, figure.held_in, figure.name, figure.span.start);
  return figures_apart_text(places);
}

// With no dataset chosen, the metrics of the account that the question names, by label or by a
// figure word, where no one dataset holds them all.
std::optional<py::Str> ContractBuilder::figures_in_datasets_apart_zh(
    const Question& question) const {
  struct Named {
    py::Str label;
    std::vector<py::Str> aliases;
    std::size_t at;
  };
  std::vector<Named> named;
  for (const auto& [label, aliases] : dict_at(labels_, "metric_datasets")) {
    const planner::Text points = label.str().code_points();
    std::size_t at = first_place(label.str(), question.text);
    for (const planner::FigureHit& hit : question.figures) {
      if (!hit.figure->alone && hit.figure->names(points)) at = std::min(at, hit.span.start);
    }
    if (at == question.text.size()) continue;
    std::vector<py::Str> datasets;
    for (const py::Object& alias : py::each(aliases)) append_unique(datasets, alias.str());
    named.push_back({label.str(), datasets, at});
  }
  if (named.size() < 2) return std::nullopt;
  const bool one_holds_all = std::ranges::any_of(named.front().aliases, [&](const py::Str& alias) {
    return std::ranges::all_of(
        named, [&](const Named& figure) { return contains(figure.aliases, alias); });
  });
  if (one_holds_all) return std::nullopt;
  FiguresApart places;
  for (const Named& figure : named) {
    std::vector<py::Str> datasets;
    for (const py::Str& alias : figure.aliases)
      append_unique(datasets, text_of(names_.get(alias)).or_text(alias));
    place_figure(places, datasets, figure.label, figure.at);
  }
  return figures_apart_text(places);
}

}  // namespace kelvra::corvane

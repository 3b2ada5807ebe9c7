/*
 * Tests whether a metric label of a dataset answers the figure a question names. Both tests
 * normalise each label before comparing, and a dataset without metric labels fails them.
 */
#include "figure_holders.h"

#include <algorithm>

namespace kelvra::planner {

bool holds_figure(const Dataset& dataset, const std::vector<Text>& figures, TextView question) {
  return std::ranges::any_of(dataset.card.text.field_terms[1], [&](const py::Object& label) {
    const Text normal = normalized(label);
    // The figure is sought inside the label, not the reverse: 花费 fits 广告花费, but 广告花费 does not fit
    // a label 花费.
    return std::ranges::any_of(figures,
                               [&](const Text& figure) { return term_occurs(figure, normal); }) ||
           names_figure_of(normal, question);
  });
}

bool holds_figure_word(const Dataset& dataset, const std::vector<FigureHit>& words) {
  return std::ranges::any_of(dataset.card.text.field_terms[1], [&](const py::Object& label) {
    const Text normal = normalized(label);
    return std::ranges::any_of(words, [&](const FigureHit& word) {
      const FigureWord& figure = *word.figure;
      return holds_figure_named(normal, figure.label) ||
             (!figure.second_label.empty() && holds_figure_named(normal, figure.second_label));
    });
  });
}

}  // namespace kelvra::planner

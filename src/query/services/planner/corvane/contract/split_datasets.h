// Figures that no one dataset of the account holds together, though each stands in one.
#pragma once

#include <vector>

#include "../text.h"
#include "labels.h"

namespace kelvra::corvane {

// The ask for figures that no one dataset holds together, each figure with the names of the
// datasets that hold it (split_datasets.cpp).
// `span` is where the question names the figure; empty where it does not, as written.
struct FigureApart {
  py::Str figure;
  std::vector<py::Str> datasets;
  Span span;
};
py::Str figures_apart_text(const std::vector<FigureApart>& where, const py::Str& question);

}  // namespace kelvra::corvane

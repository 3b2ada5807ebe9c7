/*
 * Turns the month-end wording found in the scope into a note for the answer or a question for the
 * user, never both, depending on whether all metrics are snapshots.
 */
#include "level_at_end.h"

#include <algorithm>

#include "../text.h"

namespace kelvra::corvane {
namespace {

py::Str told_of(const std::optional<py::Dict>& scope) {
  return scope ? text_of(scope->get("level_at_end_zh")) : py::Str("");
}

// Without the empty check, all_of would be true for no metrics at all.
bool levels_only(const SelectedFields& fields) {
  return !fields.metrics.empty() && std::ranges::all_of(fields.metrics, is_snapshot);
}

}  // namespace

std::optional<py::Str> level_at_end_zh(const std::optional<py::Dict>& scope,
                                       const SelectedFields& fields) {
  const py::Str told = told_of(scope);
  if (told.empty() || !levels_only(fields)) return std::nullopt;
  return told + "。";
}

std::optional<py::Str> level_at_end_asked_zh(const std::optional<py::Dict>& scope,
                                             const SelectedFields& fields) {
  const py::Str told = told_of(scope);
  // One summed metric beside a stock level is enough to ask; with no metrics, neither function
  // speaks.
  if (told.empty() || fields.metrics.empty() || levels_only(fields)) return std::nullopt;
  return py::format(
      "原文的「{}」是按月底那一天读取库存水平的说法，但所问的指标是逐日累加的数值，月底一天的数值不是它的"
      "读法：请说明要看的是每月的合计、月底最后几天的合计，还是改查库存",
      text_of(scope->get("level_at_end_written")));
}

}  // namespace kelvra::corvane

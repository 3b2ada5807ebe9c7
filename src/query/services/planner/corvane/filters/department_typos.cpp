// A department written with 布 for its closing 部 (九布, 2布), the slip of a pinyin keyboard. It is
// no name the account holds, and no reader takes it; the plan asks about it by name and offers the
// departments that it would be with 部, rather than reading it as one of them unasked.
#include "../text.h"
#include "departments.h"
#include "outcomes.h"
#include "stage.h"

namespace kelvra::corvane {
namespace {

constexpr py::Regex SLIPPED_DEPARTMENT_RE{
    R"((?:(?<!\d)\d+|(?<![零〇一二三四五六七八九十百])[零〇一二三四五六七八九十百]+)布)"};

}  // namespace

void Stage::ask_for_department_typos() {
  const auto spec = std::ranges::find_if(
      enum_component_specs(), [](const ComponentSpec& row) { return row.is_department(); });
  if (spec == enum_component_specs().end() || !resolved_values(execution, spec->field_name).empty())
    return;
  std::vector<py::Str> slipped;
  std::vector<py::Str> meant;  // each as it would read with 部
  for (const py::Match& match : SLIPPED_DEPARTMENT_RE.find_all(query)) {
    const py::Str written = match.text();
    append_unique(slipped, written);
    append_unique(meant, normalize_department_value(written.slice(0, written.size() - 1) + "部"));
  }
  if (slipped.empty()) return;
  const auto departments = enumerate_anywhere(*spec);
  if (!departments) return;
  std::vector<py::Str> hint;
  for (const py::Object& value : departments->values) {
    const py::Str normalized = normalize_department_value(value.str());
    if (std::ranges::any_of(meant, [&](const py::Str& name) { return normalized.ends_with(name); }))
      append_unique(hint, value.str());
  }
  // 九布 that no department would be with 部 is left to the other readers.
  if (hint.empty()) return;
  ask(contract, execution, no_unique_member(spec->label_zh, slipped, hint));
}

}  // namespace kelvra::corvane

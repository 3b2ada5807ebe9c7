// 销售三部上月排第几 names no figure, so no dataset is chosen and no row of components is resolved:
// the plan asks for the figure. A member that the account cannot see would stop the question
// whatever figure the user names next, so the ask says that too, in the words of the rows' own
// asks. Nothing is filtered here: the plan asks already.
#include "../text.h"
#include "departments.h"
#include "outcomes.h"
#include "stage.h"

namespace kelvra::corvane {

bool asks_for_business_only(const py::Dict& contract) {
  const py::Dict view = dict_at(contract, "model_view");
  const py::List codes = list_at(view, "clarification_reason_codes");
  return codes.size() == 1 && codes.item(0) == py::Str("business_scope");
}

void Stage::tell_unseen_members() {
  py::List messages = dict_at(contract, "model_view")
                          .set_default("clarification_messages_zh", py::List())
                          .as<py::List>();
  for (const ComponentSpec& spec : enum_component_specs()) {
    const py::Str requested = spec_extract(spec, query, false, reading.consumed);
    if (requested.empty()) continue;
    const auto enumeration = enumerate_anywhere(spec);
    if (!enumeration || enumeration->values.empty()) continue;
    const py::Str department = spec.is_department() ? labelled_department(query) : py::Str();
    const RowResolution row(reading, spec, enumeration->values, department);
    Choice choice = row.direct(requested);
    if (!choice.nothing && !choice.ask) choice.ask = row.objection(choice);
    if (choice.ask && !messages.contains(*choice.ask)) messages.append(*choice.ask);
  }
  if (const auto countries = unsettled_countries(false)) {
    if (!messages.contains(*countries)) messages.append(*countries);
  }
}

}  // namespace kelvra::corvane

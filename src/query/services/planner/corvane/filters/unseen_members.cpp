// 销售三部上月排第几 names no figure, so no dataset is chosen and no row of components is resolved:
// the plan asks for the figure. 英国站销量排名 asks for its window, 三部和九部上个月比比 for
// its figure. A member that the account cannot see would stop the question whatever the user
// answers to those, so the ask says it first, in the words of the rows' own asks. Nothing is
// filtered here: the plan asks already.
#include "../text.h"
#include "countries.h"
#include "departments.h"
#include "outcomes.h"
#include "stage.h"

namespace kelvra::corvane {

bool asks_before_filters(const py::Dict& contract) {
  return contract.get("status") == py::Str("clarify_required") &&
         !list_at(dict_at(contract, "model_view"), "clarification_reason_codes").empty();
}

void Stage::tell_unseen_members(planner::Ledger& ledger) {
  py::List messages = dict_at(contract, "model_view")
                          .set_default("clarification_messages_zh", py::List())
                          .as<py::List>();
  std::size_t told = 0;
  const auto tell = [&](const py::Str& message) {
    if (!messages.contains(message)) messages.insert(told++, message);
  };
  const planner::Text text = reading.consumed.reading().code_points();
  for (const ComponentSpec& spec : enum_component_specs()) {
    const py::Str requested = spec_extract(spec, query, false, reading.consumed);
    if (requested.empty()) continue;
    // What names a member, seen or not, is read: it is no word left unread.
    for (const planner::Span& span :
         planner::term_spans(normalize_component_value(requested).code_points(), text))
      ledger.read_question(span);
    const auto enumeration = enumerate_anywhere(spec);
    if (!enumeration || enumeration->values.empty()) continue;
    const py::Str department = spec.is_department() ? labelled_department(query) : py::Str();
    const RowResolution row(reading, spec, enumeration->values, department);
    Choice choice = row.direct(requested);
    if (!choice.nothing && !choice.ask) choice.ask = row.objection(choice);
    if (choice.ask) tell(*choice.ask);
  }
  if (const auto countries = unsettled_countries(false)) tell(*countries);
  for (const CountryMention& mention : country_mentions(query, reading.others()))
    ledger.read_question(mention.at);
  tell_unread_words(ledger, told);
}

}  // namespace kelvra::corvane

// 销售三部上月排第几 names no figure, so no dataset is chosen and no row of components is resolved:
// the plan asks for the figure. 英国站销量排名 asks for its window, 三部和九部上个月比比 for
// its figure. A member that the account cannot see would stop the question whatever the user
// answers to those, so the ask says it first, in the words of the rows' own asks, as it does of
// a code that is no ASIN at all (B0C123456上个月销售额排名). Nothing is filtered here: the plan
// asks already.
#include "../contract/clarification.h"
#include "../contract/lacking_fields.h"
#include "../contract/time_window.h"
#include "../text.h"
#include "asins.h"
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
  if (const std::vector<py::Str> misshapen = misshapen_asins(query); !misshapen.empty())
    tell(misshapen_asins_zh(misshapen));
  const planner::Text text = reading.consumed.reading().code_points();
  for (const ComponentSpec& spec : enum_component_specs()) {
    const py::Str requested = spec_extract(spec, query, false, reading.consumed, reading.periods);
    // A member named by no label (远川-加拿大) is looked for among the field's values, as the plan
    // does once nothing else is asked.
    if (requested.empty() && !spec.reverse_lookup) continue;
    // What names a member, seen or not, is read: it is no word left unread.
    for (const planner::Span& span :
         planner::term_spans(normalize_component_value(requested).code_points(), text))
      ledger.read_question(span);
    const auto enumeration = enumerate_anywhere(spec);
    // 品牌：精选 where no dataset has a brand's members: the value stays asked about, beside the
    // other asks, so that no answer runs without it.
    if (!enumeration && !spec.is_department() && !requested.empty() &&
        !labeled_value_match(query, spec.label_terms, reading.periods).value.empty())
      tell(member_of_lacking_field_zh(spec.label_zh, requested, account_fields(adapter))
               .value_or(no_unique_member(spec.label_zh, requested, {})));
    if (!enumeration || enumeration->values.empty()) continue;
    const py::Str department =
        spec.is_department() ? labelled_department(query, reading.periods) : py::Str();
    const RowResolution row(reading, spec, enumeration->values, department);
    Choice choice = requested.empty() ? row.reverse(requested) : row.direct(requested);
    if (!choice.nothing && !choice.ask) choice.ask = row.objection(choice);
    if (choice.ask) tell(*choice.ask);
  }
  if (const auto countries = unsettled_countries(false)) tell(*countries);
  for (const CountryMention& mention : country_mentions(query, reading.others()))
    ledger.read_question(mention.at);
  // A time after today and another seller's figures, which the plan asks first, stay before the
  // words that no reader took: no reading of those words would answer the question.
  const py::List codes = list_at(dict_at(contract, "model_view"), "clarification_reason_codes");
  const py::Dict scope = dict_at(execution, "time_scope");
  std::size_t first = 0;
  for (; first < codes.size(); ++first) {
    const py::Object code = codes.item(first);
    if (code != py::Str(OUTSIDE_DATA_REASON) &&
        !(code == py::Str("time_scope_confirmation") && future_time_zh(scope, query)))
      break;
  }
  tell_unread_words(ledger, std::min(told + first, messages.size()));
}

}  // namespace kelvra::corvane

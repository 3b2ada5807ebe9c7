#include "short_ranks.h"

#include "../contract/tie_at_cut.h"
#include "../text.h"
#include "components.h"
#include "extension/algorithm.h"
#include "lookup.h"
#include "outcomes.h"
#include "stage.h"
#include "visible_members.h"

namespace kelvra::corvane {
namespace {

// The members that the filters keep `field` to (九部和二部, the countries left once 美国 is
// refused), or none where no filter names them.
py::List kept_members(const py::Dict& query, const py::Str& field) {
  py::List members;
  for (const py::Object& filter : list_at(query, "filters")) {
    if (text_of(filter.get("field")) != field) continue;
    const py::Str op = text_of(filter.get("operator"));
    if (op != py::Str("in") && op != py::Str("=")) continue;
    const py::Object value = filter.get("value");
    const py::List values = value.try_as<py::List>().value_or(py::List{value});
    for (const py::Object& each : values)
      if (!contains(members, each)) members.append(each);
  }
  return members;
}

}  // namespace

void tell_short_ranks(Stage& stage, const py::Object& limit) {
  const auto query = stage.execution.get("query_template").try_as<py::Dict>();
  if (!query || !limit.is_int() || limit.to_int() < 2) return;
  if (list_at(*query, "orderBy").empty() || stage.execution.get(LIMIT_WIDENED).truthy()) return;
  // Ranks within groups, or over pairs of fields, count their places otherwise.
  const py::List dimensions = list_at(*query, "dimensions");
  if (dimensions.size() != 1) return;
  const py::Str field = text_of(dimensions.item(0).get("field"));
  const py::Object offset = query->get("offset");
  const long long first = offset.is_int() ? offset.to_int() : 0;
  const long long last = first + limit.to_int();
  const py::Str label = field_label(stage.execution, field);
  py::Str ranked;
  std::size_t count = 0;
  if (const py::List kept = kept_members(*query, field); !kept.empty()) {
    count = kept.size();
    ranked = py::format("本次排名的{}只有 {} 个（{}）", label, count, members_zh(kept));
  } else {
    const ComponentSpec* spec = component_spec(field);
    if (!spec || !lookup_component(stage.execution, field, stage.adapter)) return;
    const auto members = stage.visible_members(*spec);
    if (!members || !members->whole()) return;
    count = members->names.size();
    ranked = py::format("当前账号可见的{}只有 {} 个", label, count);
  }
  if (count == 0 || static_cast<long long>(count) >= last) return;
  // The places asked run to the last row taken, however many of the first the answer skips
  // (第2到第4名 takes the first four rows).
  disclose(
      stage.contract,
      {ranked + py::format("，不够排到所问的第 {0} 名：排得上名次的{1}至多 {2} 个，没有行的{1}还"
                           "会更少；回答须说明只有这些{1}能排，所问的名次超出它们的须如实说明没有"
                           "该名次，不得说成有所问的个数，也不得补足或推测。",
                           last, label, count)});
}

}  // namespace kelvra::corvane

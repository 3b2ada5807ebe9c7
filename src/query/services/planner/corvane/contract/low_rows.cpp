// A member with no sales in the period has no row at all; nor may one that sold least, or one
// below a bound. Where the rows are kept to the low side of a bound or ranked from the lowest,
// they leave a note for the filter stage, which knows the members that the account sees and tells
// the answer which to set beside the rows.
#include "../filters/absent_members.h"
#include "../text.h"
#include "builder.h"
#include "order.h"

namespace kelvra::corvane {
namespace {

// A field or metric of the template, as the user reads it.
py::Str shown(const py::Dict& record) {
  const py::Str label = text_of(record.get("label_zh"));
  return label.empty() ? text_of(record.get("verbose_name")) : label;
}

// A figure that a member with no row holds at nothing: one summed over the rows. A stock level may
// stand at any height without a sale, and a formula (a rate, a mean per order) has no value at all
// where nothing sold.
bool summed(const py::Dict& metric) {
  return !is_snapshot(metric) && !metric.get("is_formula").truthy();
}

}  // namespace

// The rows that a member with no row at all would belong among: those kept to the low side of
// every bound on a flow figure, and those ranked from the lowest (places counted from there too),
// by the fields of the members and in one period. Rows by several fields (没出单的渠道和国家) are
// combinations, which no list of members holds.
void ContractBuilder::note_absent_members(const std::vector<py::Dict>& dimensions,
                                          const std::vector<py::Dict>& metrics,
                                          const std::vector<Threshold>& told,
                                          const py::Object& order_by, const OrderAndLimit& order) {
  if (dimensions.empty() || (scope_ && scope_->get("comparison").truthy())) return;
  if (day_rows(dimensions, date_fields_) != DayRows::none) {
    note_absent_on_days(dimensions, told);
    return;
  }
  py::List labels;
  for (const py::Dict& field : dimensions) labels.append(shown(field));
  py::Dict note{{"field", text_of(dimensions.front().get("field_name"))},
                {"label", dimensions.size() == 1 ? shown(dimensions.front())
                                                 : py::Str("和").join(labels) + "的组合"},
                {"several", dimensions.size() > 1}};
  // 可售库存最低的SKU: a member whose snapshot rows all lie out of the account's sight has no row,
  // though its level may be the lowest; the filter stage names such members where it can.
  const auto levels_low = [&] {
    if (!told.empty()) {
      return std::ranges::all_of(told, [](const Threshold& one) {
        return one.ascending && one.yes_or_no.empty() && is_snapshot(one.metric);
      });
    }
    if (order.place || !order_by.is<py::List>() || order_by.as<py::List>().size() != 1)
      return false;
    const py::Object first = order_by.as<py::List>()[0];
    const py::Str ordered = text_of(first.get(py::Str("field")));
    return !first.get(py::Str("desc")).truthy() &&
           std::ranges::any_of(metrics, [&](const py::Dict& record) {
             return text_of(record.get("field_name")) == ordered && is_snapshot(record);
           });
  };
  if (dimensions.size() == 1 && levels_low()) {
    note.set("kind", ABSENT_LEVEL);
    note.set("metric", shown(told.empty() ? metrics.front() : told.front().metric));
    if (told.empty()) note.set("limit", order.limit);
    absent_members_ = std::move(note);
    return;
  }
  if (!told.empty()) {
    const bool low = std::ranges::all_of(told, [](const Threshold& one) {
      return one.ascending && one.yes_or_no.empty() && summed(one.metric);
    });
    if (!low) return;
    note.set("kind", ABSENT_MEET);
    note.set("metric", shown(told.front().metric));
  } else {
    const std::optional<Place>& place = order.place;
    if (place && place->kind != Place::Kind::places) return;
    if (!order_by.is<py::List>() || order_by.as<py::List>().size() != 1) return;
    const py::Object first = order_by.as<py::List>()[0];
    if (first.get(py::Str("desc")).truthy()) return;
    const py::Str ordered = text_of(first.get(py::Str("field")));
    const auto metric = std::ranges::find_if(metrics, [&](const py::Dict& record) {
      return text_of(record.get("field_name")) == ordered;
    });
    if (metric == metrics.end() || !summed(*metric)) return;
    note.set("kind", place ? ABSENT_PLACE : ABSENT_BOTTOM);
    note.set("metric", shown(*metric));
    note.set("limit", order.limit);
    if (place) {
      // 倒数第二: its text reads the second of the first two rows, which no longer holds once
      // the members with no row come before them.
      note.set("first", place->first);
      note.set("last", place->last);
      note.set("replaces", order.reason);
    }
  }
  absent_members_ = std::move(note);
}

// 最近7天销量一直为0的渠道: a member that sold nothing in the whole window has no row on any day,
// and meets a low bound on a summed figure on every day. The rows are the days of one field.
void ContractBuilder::note_absent_on_days(const std::vector<py::Dict>& dimensions,
                                          const std::vector<Threshold>& told) {
  if (!days_held_ || told.empty() || dimensions.size() != 2 ||
      day_rows(dimensions, date_fields_) != DayRows::among_others)
    return;
  if (!std::ranges::all_of(told, [](const Threshold& one) {
        return one.ascending && one.yes_or_no.empty() && summed(one.metric);
      }))
    return;
  const auto member = std::ranges::find_if(dimensions, [&](const py::Dict& field) {
    return std::ranges::none_of(date_fields_, [&](const py::Dict& day) {
      return text_of(day.get("field_name")) == text_of(field.get("field_name"));
    });
  });
  if (member == dimensions.end()) return;
  absent_members_ = py::Dict{{"field", text_of(member->get("field_name"))},
                             {"label", shown(*member)},
                             {"several", false},
                             {"kind", ABSENT_DAYS},
                             {"metric", shown(told.front().metric)}};
}

}  // namespace kelvra::corvane

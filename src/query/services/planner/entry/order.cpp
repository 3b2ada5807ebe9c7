/*
 * Checks rows against the first field of the requested order and sorts them here where needed.
 * Without a limit, rows already in order are returned untouched and others are sorted locally.
 * With a limit, the query runs again over a wider window from the first row, and the page is cut
 * from it after sorting. The order check, the sort and the tie search all compare through SortKey,
 * so they agree on numbers written as text and on empty values.
 */
#include "order.h"

#include <cmath>

#include "extension/algorithm.h"
#include "pages.h"
#include "services.h"

namespace kelvra::entry {
namespace {

// Numbers before texts, texts before empty values; numbers by value, texts by code points.
struct SortKey {
  // The order of the enumerators is the ascending sort order, since before compares ranks as
  // numbers.
  enum Rank { NUMBER, TEXT, EMPTY } rank;
  double number = 0;
  py::Str text;
};

std::optional<double> as_number(const py::Str& text) {
  try {
    return text.to_double();
  } catch (const py::Error& error) {
    // Only a failed conversion means "not a number"; other errors go on to the caller.
    if (!error.is(py::ValueError)) throw;
    return std::nullopt;
  }
}

SortKey sort_value(const py::Object& value) {
  if (value.is_none()) return {SortKey::EMPTY};
  if (value.is_number() || value.is_bool()) {
    const double number = value.to_double();
    // NaN compares false with everything, which would break the strict weak ordering that
    // stable_sort requires.
    if (std::isnan(number)) return {SortKey::EMPTY};
    return {SortKey::NUMBER, number};
  }
  const py::Str text = value.str();
  // Commas are dropped for the attempt only: "1,234.5" sorts as 1234.5, while text that is no
  // number keeps its commas.
  if (const auto number = as_number(text.replace(",", ""))) {
    if (std::isnan(*number)) return {SortKey::EMPTY};
    return {SortKey::NUMBER, *number};
  }
  return {SortKey::TEXT, 0, text};
}

// Whether `a` goes before `b`; empty values last whatever the direction.
bool before(const SortKey& a, const SortKey& b, bool descending) {
  if ((a.rank == SortKey::EMPTY) != (b.rank == SortKey::EMPTY)) return b.rank == SortKey::EMPTY;
  if (a.rank == SortKey::EMPTY) return false;
  // Descending turns the ranks round as well, so texts then come before numbers.
  if (a.rank != b.rank) return descending ? a.rank > b.rank : a.rank < b.rank;
  if (a.rank == SortKey::NUMBER) return descending ? a.number > b.number : a.number < b.number;
  return descending ? a.text > b.text : a.text < b.text;
}

// A row that is no dict gets an empty key and so sorts to the end.
SortKey key_of(const py::Object& row, const py::Object& field) {
  return sort_value(row.is<py::Dict>() ? row.get(field) : py::Object());
}

py::List sorted_rows(const py::List& rows, const py::Object& field, bool descending) {
  std::vector<std::pair<SortKey, py::Object>> keyed;
  for (const py::Object& row : rows) keyed.emplace_back(key_of(row, field), row);
  // Stable, so rows with equal keys keep the order in which they arrived.
  std::ranges::stable_sort(
      keyed, [&](const auto& a, const auto& b) { return before(a.first, b.first, descending); });
  return py::List::from(keyed, [](const auto& pair) { return pair.second; });
}

// Rows without the field are skipped, but a null value counts as empty: 5, null, 3 fails in
// descending order because 3 belongs before the null. Equal neighbours pass.
bool is_monotonic(const py::List& rows, const py::Str& field, bool descending) {
  std::optional<SortKey> previous;
  for (const py::Object& row : rows) {
    if (!row.is<py::Dict>() || !row.as<py::Dict>().find(field)) continue;
    SortKey key = sort_value(row.get(field));
    if (previous && before(key, *previous, descending)) return false;
    previous = std::move(key);
  }
  return true;
}

bool same_key(const SortKey& a, const SortKey& b) {
  return a.rank == b.rank && (a.rank == SortKey::NUMBER ? a.number == b.number
                              : a.rank == SortKey::TEXT ? a.text == b.text
                                                        : true);
}

// The rows of `wide` (sorted) from `cut` on that hold the last kept row's value: a tie at the cut.
py::List tied_past(const py::List& wide, const py::List& kept, const py::Object& field,
                   std::size_t cut) {
  py::List tied;
  if (kept.empty() || wide.size() <= cut) return tied;
  // With sorted values 9, 7, 7, 7, 4 and a cut at 2, the last kept value is 7, and the two further
  // 7s are returned.
  const SortKey last = key_of(kept.item(kept.size() - 1), field);
  if (last.rank == SortKey::EMPTY) return tied;
  for (std::size_t at = cut; at < wide.size(); ++at) {
    const py::Object row = wide.item(at);
    // Equal keys are adjacent in sorted rows, so the first different one ends the tie.
    if (!same_key(key_of(row, field), last)) break;
    tied.append(row);
  }
  return tied;
}

}  // namespace

OrderRepair apply_order_fallback(const py::Object& query_manager, const py::Dict& query_template,
                                 const py::List& rows, const py::List& order_by,
                                 std::optional<std::int64_t> total,
                                 std::optional<std::int64_t> limit) {
  // order_by must not be empty. Its later entries play no part in the check or the sort.
  const py::Object first = order_by[0];
  const py::Object field = first.get("field");
  const bool descending = first.get("desc").truthy();
  // A limit of 0 counts as no limit.
  const bool real_limit = limit && *limit != 0;
  // The order check is enough only without a limit: a limited page can be in order and still hold
  // the wrong rows.
  if (!real_limit) {
    if (!field.is<py::Str>()) throw py::Error(py::TypeError, "field must be str");
    if (is_monotonic(rows, field.as<py::Str>(), descending)) return {rows, std::nullopt};
  }
  py::Dict note{{"order_fallback_applied", true},
                {"order_field", field},
                {"direction", descending ? "DESC" : "ASC"}};
  if (!real_limit) {
    note.set("strategy", "local_resort");
    return {sorted_rows(rows, field, descending), note};
  }
  // The wider window starts at the first row, and the page is cut from it after sorting.
  const py::Object offset_value = query_template.get("offset");
  const std::int64_t offset =
      offset_value.truthy() ? std::max<std::int64_t>(offset_value.to_int(), 0) : 0;
  // The end of the page in the full order: offset 20 and limit 10 give 30. Saturating, so huge
  // values do not wrap round.
  const std::int64_t wanted = saturating_add(offset, *limit);
  const bool exact = total && *total > 0;
  const std::int64_t span = exact ? *total : saturating_multiply(wanted, ORDER_REQUERY_MULTIPLIER);
  // Never below the page's end, so the cap itself cannot cut the page short.
  const std::int64_t cap = std::max(ORDER_REQUERY_LIMIT_CAP, wanted);
  const std::int64_t requery_limit = std::min(span, cap);
  py::Dict wide_template = query_template.copy();
  wide_template.set("limit", requery_limit);
  if (wide_template.find("offset")) wide_template.set("offset", 0);
  const py::Object answer =
      query_manager.call("run_query_template", py::Dict{{"query_template", wide_template}});
  const py::List wide = sorted_rows(extract_result_page(answer).rows, field, descending);
  const py::List corrected =
      wide.slice(static_cast<std::size_t>(offset), static_cast<std::size_t>(wanted));
  // True only when the total is known and the cap did not shorten the window.
  const bool whole = exact && span <= cap;
  py::List tied = tied_past(wide, corrected, field, static_cast<std::size_t>(wanted));
  // Matching rows need no note, but ties at the cut are still reported.
  if (corrected == rows) return {rows, std::nullopt, tied, whole};
  note.set("strategy",
           py::Str("requery_limit_") + py::Int(requery_limit).str() + "_then_local_sort");
  note.set("covers_full_result", whole);
  return {corrected, note, tied, whole};
}

}  // namespace kelvra::entry

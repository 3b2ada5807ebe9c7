/*
 * Builds the sheets that come from lists and dicts inside a product: deals, the category tree,
 * sales ranks, the detail lists and the duplicates of offers. Deals, categories and detail lists
 * share one helper that numbers the elements and spreads an object's simple members over columns.
 * Sales ranks are series of time and rank, copied from a template row per category. A field that
 * is missing or of another type gives no rows rather than an error.
 */
#include "lists.h"

#include "csv_history.h"
#include "keepa/common/values.h"
#include "rows.h"
#include "tables.h"

namespace kelvra::keepa {
namespace {

// One row per element of a list: the fixed columns, then an object's simple members or the
// element itself as `value`.
void append_element_rows(py::List& rows, const py::Dict& fixed, const char* index_column,
                         const py::List& elements) {
  std::size_t index = 0;
  for (const py::Object& element : elements) {
    py::Dict row = fixed.copy();
    // Numbered from 0 in list order for each call, so the numbers restart with every list.
    row.set(index_column, index++);
    if (const auto object = element.try_as<py::Dict>()) {
      merge_simple_members(row, *object);
    } else {
      row.set("value", element);
    }
    rows.append(row);
  }
}

}  // namespace

py::List product_deal_rows(const py::Dict& product, const py::Str& asin) {
  py::List rows;
  if (const auto deals = product.get("deals").try_as<py::List>()) {
    append_element_rows(rows, py::Dict{{"asin", asin}}, "dealIndex", *deals);
  }
  return rows;
}

py::List category_tree_rows(const py::Dict& product, const py::Str& asin) {
  py::List rows;
  const auto tree = product.get("categoryTree").try_as<py::List>();
  if (!tree) return rows;
  append_element_rows(rows, py::Dict{{"asin", asin}}, "categoryLevel", *tree);
  // The handle refers to the dict already in the sheet, so setting a cell changes that row. An id
  // is rewritten only where one exists, which adds no column and keeps the column order.
  for (const py::Object& row : rows) {
    py::Dict cells = row.as<py::Dict>();
    if (const auto id = cells.find("catId")) cells.set("catId", string_or_empty(*id));
  }
  return rows;
}

py::List sales_rank_rows(const py::Dict& product, const py::Str& asin, Conversions& conversions) {
  py::List rows;
  const auto ranks = product.get("salesRanks").try_as<py::Dict>();
  if (!ranks) return rows;
  const TimeCells time_cells{KEEPA_TIME};
  const py::Cell sales_rank{py::Str("salesRank")};
  for (const auto& [category, value] : *ranks) {
    const auto series = value.try_as<py::List>();
    if (!series) continue;
    const py::Str category_id = text_form(category);
    // The first row of a category with a valid time, and the first without: the others are
    // copies of one of them with the point's cells written.
    std::array<std::optional<py::Dict>, 2> firsts;
    for_each_point(*series, 2, [&](const Point& point) {
      const py::Object time = point[0];
      // A series of odd length ends in a time alone: [t1, 5, t2] gives rank 5 at t1 and None at
      // t2.
      const py::Object rank = point.size() > 1 ? point[1] : py::None;
      const auto converted = conversions.converted_time(time);
      // Place 0 is for valid times, place 1 for the rest. The templates belong to one category
      // because they carry its id, which the copies keep.
      std::optional<py::Dict>& first = firsts[!converted];
      if (first) {
        py::Dict row = first->copy();
        time_cells.write(row, time, converted);
        sales_rank.write(row, rank);
        rows.append(row);
        return;
      }
      first = py::Dict{
          {"asin", asin}, {"categoryId", category_id}, {"keepaTime", time}, {"salesRank", rank}};
      conversions.add_time(*first, KEEPA_TIME, time);
      rows.append(*first);  // never changed again
    });
  }
  return rows;
}

py::List list_value_rows(const py::Dict& product, const py::Str& asin) {
  py::List rows;
  for (const char* field : LIST_DETAIL_FIELDS) {
    if (const auto values = product.get(field).try_as<py::List>()) {
      append_element_rows(rows, py::Dict{{"asin", asin}, {"field", field}}, "index", *values);
    }
  }
  return rows;
}

py::List offer_duplicate_rows(const py::Dict& product, const py::Str& asin,
                              Conversions& conversions) {
  py::List rows;
  const auto offers = product.get("offers").try_as<py::List>();
  if (!offers) return rows;
  std::size_t offer_index = 0;
  for (const py::Object& element : *offers) {
    // Counted before any offer is skipped, so the number is the offer's place in the product's own
    // list. If only the second offer has duplicates, two of them, the rows are numbered (1, 0) and
    // (1, 1).
    const py::Int position(offer_index++);
    const auto offer = element.try_as<py::Dict>();
    const auto duplicates = offer ? offer->get("offerDuplicates").try_as<py::List>() : std::nullopt;
    if (!duplicates) continue;
    std::size_t duplicate_index = 0;
    for (const py::Object& duplicate : *duplicates) {
      py::Dict row{{"asin", asin}, {"offerIndex", position}, {"duplicateIndex", duplicate_index++}};
      const auto members = duplicate.try_as<py::Dict>();
      // A duplicate that is no object still gets a row, holding it unchanged as the value.
      if (!members) {
        row.set("value", duplicate);
        rows.append(row);
        continue;
      }
      merge_simple_members(row, *members);
      for (const char* key : {"price", "shipping"}) {
        // An amount column appears only when the duplicate has the member; one that does not read
        // as money gives None there.
        if (const auto money = members->find(key)) {
          row.set(py::Str(key) + "Amount", conversions.money(*money));
        }
      }
      rows.append(row);
    }
  }
  return rows;
}

}  // namespace kelvra::keepa

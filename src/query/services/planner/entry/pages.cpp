/*
 * Reads rows, totals and currencies from responses whose nesting varies, by trying fixed routes in
 * order until one fits. follow yields an empty object as soon as a step is not a dict, so callers
 * need to test only what comes out at the end. Reading and replacing rows share the same routes.
 * Other helpers shorten rows for a preview and collect the distinct values of one field.
 */
#include "pages.h"

#include "extension/set.h"
#include "services.h"

namespace kelvra::entry {
namespace {

using Route = std::initializer_list<const char*>;
const Route PAGE_ROUTES[] = {{"data", "result", "data"}, {"result", "data"}, {"data"}};
// A separate list, because enumeration answers are searched at the top-level data first and may
// also nest data within data.
const Route ENUM_ROUTES[] = {
    {"data"}, {"data", "result", "data"}, {"result", "data"}, {"data", "data"}};
const Route CURRENCY_ROUTES[] = {{"data", "result", "meta"}, {"data", "meta"}, {"meta"}};
constexpr const char* TOTAL_KEYS[] = {"totalCount", "total_count", "total"};
// Accepts text such as " 42 " or "+42"; "1,234" and "4.5" do not match and give no total.
constexpr py::Regex WHOLE_NUMBER{R"(\s*[+-]?\d+\s*)"};

py::Object follow(const py::Object& root, Route route) {
  py::Object node = root;
  for (const char* name : route) node = node.is<py::Dict>() ? node.get(name) : py::Object();
  return node;
}

// A total that does not convert, such as NaN or an infinity, is no total.
std::optional<py::Int> whole_number(const py::Object& value) {
  if (value.is_int() || value.is_bool()) return py::Int::of(value);
  if (value.is_float()) {
    const auto whole =
        py::caught([&] { return py::Int::of(value); }, py::ValueError, py::OverflowError);
    return whole.ok() ? std::optional(whole.value()) : std::nullopt;
  }
  if (value.is<py::Str>() && WHOLE_NUMBER.full_match(value.as<py::Str>())) {
    return py::Int::of(value);
  }
  return std::nullopt;
}

}  // namespace

Page extract_result_page(const py::Object& result) {
  // Anything but a dict is read as an empty response, giving a page without rows or total.
  const py::Object root = result.is<py::Dict>() ? result : py::Dict();
  Page page;
  for (const Route& route : PAGE_ROUTES) {
    const py::Object found = follow(root, route);
    // The first list ends the search even when it is empty. Entries that are not dicts are
    // dropped, so the page can hold fewer rows than the list.
    if (!found.is<py::List>()) continue;
    for (const py::Object& row : found.as<py::List>()) {
      if (row.is<py::Dict>()) page.rows.append(row);
    }
    break;
  }
  const py::Object data = root.get("data");
  const py::Object nested = data.is<py::Dict>() ? data.get("result") : py::Object();
  std::vector<py::Object> containers;
  // Innermost first, so a total next to the rows is preferred to one further out.
  for (const py::Object& candidate : {nested.is<py::Dict>() ? nested.get("meta") : py::Object(),
                                      nested, data, root.get("meta"), root}) {
    if (candidate.is<py::Dict>()) containers.push_back(candidate);
  }
  // The key outranks the place: totalCount at the root wins over total in the nested meta. A value
  // that does not convert is passed over and the search goes on.
  for (const char* key : TOTAL_KEYS) {
    for (const py::Object& container : containers) {
      const py::Object value = container.get(key);
      if (value.is_none()) continue;
      if (const auto total = whole_number(value)) {
        page.total = total;
        return page;
      }
    }
  }
  return page;
}

std::optional<py::Str> extract_currency(const py::Object& response) {
  for (const Route& route : CURRENCY_ROUTES) {
    const py::Object node = follow(response, route);
    if (!node.is<py::Dict>()) continue;
    const py::Object currency = node.get("currency");
    // A blank currency does not end the search; the next route is tried. " usd " comes back as
    // "USD".
    if (currency.is<py::Str>() && !currency.as<py::Str>().is_blank()) {
      return currency.as<py::Str>().strip().upper();
    }
  }
  return std::nullopt;
}

// Changes run_result in place, at the first route that ends in a list. If none does, nothing is
// written.
void write_result_rows(const py::Object& run_result, const py::List& rows) {
  for (const Route& route : PAGE_ROUTES) {
    py::Object node = run_result;
    const char* last = nullptr;
    std::size_t index = 0;
    for (const char* name : route) {
      // Stops one name short, leaving node as the dict that holds the list and last as its key.
      if (++index == route.size()) {
        last = name;
        break;
      }
      node = node.is<py::Dict>() ? node.get(name) : py::Object();
    }
    if (node.is<py::Dict>() && node.get(last).is<py::List>()) {
      node.set_item(last, rows);
      return;
    }
  }
}

py::List compact_preview(const py::List& rows, std::int64_t preview_rows) {
  py::List preview;
  // A negative count is raised to 0 and gives an empty preview. The rows must be dicts, as those
  // from extract_result_page are.
  for (const py::Object& row :
       rows.head(static_cast<std::size_t>(std::max<std::int64_t>(preview_rows, 0)))) {
    // A new dict for each row, so shortening a text leaves the full row untouched.
    py::Dict compact;
    for (const auto& [key, value] : row.as<py::Dict>()) {
      const bool long_text =
          value.is<py::Str>() && value.as<py::Str>().size() > PREVIEW_STRING_TRUNC_LEN;
      compact.set(key, long_text
                           ? py::Object(value.as<py::Str>().head(PREVIEW_STRING_TRUNC_LEN) + "…")
                           : value);
    }
    preview.append(compact);
  }
  return preview;
}

py::List extract_enum_values(const py::Object& result, const py::Str& field_name) {
  const py::Object root = result.is<py::Dict>() ? result : py::Dict();
  py::List rows;
  for (const Route& route : ENUM_ROUTES) {
    const py::Object found = follow(root, route);
    // Unlike in extract_result_page, an empty list does not end the search, so values under a
    // later route are still found.
    if (found.is<py::List>() && found.truthy()) {
      rows = found.as<py::List>();
      break;
    }
  }
  py::Set seen;
  py::List values;
  for (const py::Object& row : rows) {
    if (!row.is<py::Dict>()) continue;
    const py::Object cell = row.get(field_name);
    if (cell.is_none()) continue;  // an empty cell, not a value named "None"
    const py::Str text = cell.str().strip();
    // Compared after conversion to text and stripping, so 5 and " 5 " count once. Values keep the
    // order in which they first appear.
    if (!text.empty() && seen.add(text)) values.append(text);
  }
  return values;
}

}  // namespace kelvra::entry

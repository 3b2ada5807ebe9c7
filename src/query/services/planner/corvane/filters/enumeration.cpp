// What the account may see of a field, read through the caller's enumeration function.
#include "resolution.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

constexpr std::int64_t PLATFORM_ENUM_LIMIT = 100;
constexpr std::size_t ERROR_SUMMARY_LENGTH = 200;

// A None result reads as no values. Stripping comes before the duplicates are dropped, so "US "
// and "US" end up as one.
py::List clean_values(const py::Object& result) {
  py::List texts;
  for (const py::Object& value : py::each(result.or_else(py::List()))) {
    const py::Str text = value.str().strip();
    if (!text.empty()) texts.append(text);
  }
  return deduplicate(texts);
}

}  // namespace

// An empty list stands alike for no function, no table, a failed call and no values.
py::List auto_enum_platform_values(const py::Object& enum_fn, const py::Object& table_id) {
  if (enum_fn.is_none() || table_id.is_none() || table_id == py::Str("")) return py::List();
  py::Object result;
  try {
    result = enum_fn(table_id, py::Str("platform_name"), py::arg("limit") = PLATFORM_ENUM_LIMIT);
  } catch (const py::Error& error) {
    // KeyboardInterrupt and SystemExit do not derive from Exception, so they still reach the
    // caller.
    if (!error.is(py::Exception)) throw;
    return py::List();
  }
  // The limit counts raw values: 100 fetched with two blanks among them come back as 98.
  return clean_values(result);
}

// `errors` may be null, and gains an entry only when the call itself fails, not when an argument
// is missing.
py::List auto_enum_component_values(const py::Object& enum_fn, const py::Object& table_id,
                                    const py::Str& field_name, std::vector<py::Str>* errors) {
  if (enum_fn.is_none() || table_id.is_none() || table_id == py::Str("") || field_name.empty()) {
    return py::List();
  }
  py::Object result;
  try {
    result = enum_fn(table_id, field_name, py::arg("limit") = COMPONENT_ENUM_LIMIT);
  } catch (const py::Error& error) {
    if (!error.is(py::Exception)) throw;
    if (errors != nullptr) {
      // The type name comes first and counts towards the 200, so a long message loses its end.
      errors->push_back((error.type_name() + ": " + error.message()).head(ERROR_SUMMARY_LENGTH));
    }
    return py::List();
  }
  return clean_values(result);
}

}  // namespace kelvra::corvane

#include <unordered_set>

#include "../../common/english.h"
#include "asins.h"
#include "components.h"

// The codes of a field's shape written anywhere in a question (B0C1234567, QM10023), where no
// label names them.
namespace kelvra::corvane {

namespace {

// The second of two days of four figures set against each other (1128vs1129), which the time
// reader takes: no code.
constexpr py::Regex DAY_AGAINST_RE{"(?<=[0-9]{4})vs[0-9]{4}(?![0-9A-Za-z])",
                                   py::Regex::IGNORE_CASE};
// Two days written with a dash and set against each other (11-28vs11-29), which the time reader
// takes whole: no code either.
constexpr py::Regex DASHED_DAYS_AGAINST_RE{
    "(?<![0-9A-Za-z_-])(?:1[0-2]|0?[1-9])-(?:3[01]|[12][0-9]|0?[1-9])vs"
    "(?:1[0-2]|0?[1-9])-(?:3[01]|[12][0-9]|0?[1-9])(?![0-9A-Za-z_-])",
    py::Regex::IGNORE_CASE};

// The word written against a code in SKUQM10023, and with a dash in SKU-QM10023.
constexpr const char* SKU_WORD = "SKU";
constexpr std::size_t SKU_WORD_SIZE = 3;
constexpr const char* DASHED_SKU_WORD = "SKU-";
constexpr const char* DASHED_ASIN_WORD = "ASIN-";

// SKU-QM10023 and ASIN-B0C1234567 are a field's label and a dash before the code of another
// field: no code of this one's shape.
bool labelled_with_a_dash(const ComponentSpec& spec, const py::Str& value) {
  const py::Str upper = value.upper();
  const py::Str asin_word(DASHED_ASIN_WORD);
  if (upper.starts_with(asin_word)) return is_strict_asin(upper.slice(asin_word.size()));
  const py::Str sku_word(DASHED_SKU_WORD);
  if (std::string_view(spec.field_name) == "qm_sku" || !upper.starts_with(sku_word)) return false;
  const auto specs = enum_component_specs();
  const auto company = std::ranges::find_if(
      specs, [](const ComponentSpec& row) { return std::string_view(row.field_name) == "qm_sku"; });
  return company != specs.end() && py::Pattern(company->value_pattern, py::Regex::IGNORE_CASE)
                                       .full_match(value.slice(sku_word.size()))
                                       .has_value();
}

}  // namespace

std::vector<py::Str> patterned_values(const ComponentSpec& spec, const py::Str& query,
                                      const Consumed& consumed) {
  std::vector<py::Str> values;
  if (spec.value_pattern == nullptr) return values;
  const py::Pattern pattern(spec.value_pattern, py::Regex::IGNORE_CASE);
  std::unordered_set<py::Str> seen;
  const py::Str text = query.nfkc();
  for (const py::Match& match : pattern.find_all(text)) {
    if (DAY_AGAINST_RE.match(text, match.start()) ||
        DASHED_DAYS_AGAINST_RE.match(text, match.start()))
      continue;
    py::Str value = match.text().strip();
    if (value.size() > SKU_WORD_SIZE && value.upper().starts_with(SKU_WORD) &&
        pattern.full_match(value.slice(SKU_WORD_SIZE)))
      value = value.slice(SKU_WORD_SIZE);
    // 「best-selling ASIN」 writes no model code.
    if (planner::is_english_wording(value.code_points()) || labelled_with_a_dash(spec, value))
      continue;
    if (seen.insert(value).second && !consumed.covers(value)) values.push_back(value);
  }
  return values;
}

}  // namespace kelvra::corvane

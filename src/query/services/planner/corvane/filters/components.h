// The sixteen enumerated filter components of a planned query (department, channel, country, brand,
// SKUs and the rest), and how the value that a question names for one of them is read: by the
// component's own recogniser, after one of its labels, or by the shape of its codes.
#pragma once

#include "consumed.h"
#include "extension/py.h"
#include "extension/set.h"

namespace kelvra::corvane {

using TextFunction = py::Str (*)(const py::Str&);
// A component's own recogniser, told where the time reader took a period.
using ExtractFunction = py::Str (*)(const py::Str&, const planner::Spans&);

struct ComponentSpec {
  const char* field_name;
  const char* label_zh;
  std::initializer_list<const char*> label_terms;  // lower case
  ExtractFunction extract = nullptr;               // the department's own recogniser
  TextFunction normalize = nullptr;                // else normalize_component_value
  const char* value_pattern = nullptr;             // the shape of a bare code value
  bool reverse_lookup = false;  // bare authorised values are looked for in the question
  bool marketplace = false;     // countries, marketplace codes and regions name its values too
  bool shops = false;           // names written like a shop (星禾-美国) are its values

  TextFunction normalizer() const;
  bool is_department() const { return extract != nullptr; }
};

std::span<const ComponentSpec> enum_component_specs();
// The component of an enumerated field (dept_name, country_name), or null for any other field.
const ComponentSpec* component_spec(const py::Str& field_name);

// NFKC, trimmed, case-folded; inner blanks stay.
py::Str normalize_component_value(const py::Str& value);

// The text after the last list separator (、 , / 或 和 与): 「九部和销售二部」 gives 「销售二部」.
py::Str last_list_item(const py::Str& text);

struct LabeledValue {
  py::Str value;      // "" when no label introduces a value
  bool list = false;  // more values follow, separated by 、 , / 或 和 与 及 跟
};
// A bare value ends where a period that the time reader took starts (部门：九部近7天销量 names
// 九部), unless the period is written onto letters or figures of a code (QM202611); `periods` are
// the time reader's spans in the text searched.
LabeledValue labeled_value_match(const py::Str& query,
                                 std::initializer_list<const char*> label_terms,
                                 const planner::Spans& periods = {});

// One value that a label introduces, and where it starts and ends in the text searched.
struct PhraseValue {
  LabeledValue read;
  std::size_t start = 0;
  std::size_t end = 0;          // after a closing quote, when it has one
  std::size_t label_start = 0;  // where the label that introduces it starts
};
// The first value that one of the labels introduces, the longest label first.
std::optional<PhraseValue> labeled_phrase(const py::Str& query,
                                          std::initializer_list<const char*> label_terms,
                                          const planner::Spans& periods = {});
// The value that stands at `at`, quoted or bare, read as after a label.
std::optional<PhraseValue> value_at(const py::Str& text, std::size_t at,
                                    const planner::Spans& periods = {});
// Where the separator of two list items that starts at `at` ends, blanks alone included.
std::optional<std::size_t> list_separator_end(const py::Str& text, std::size_t at);
// Every value that `term` introduces in a filter phrase, in order: after the copulas of
// `labeled_value_match`, after 属于, after a particle and a copula (「SKU就是ABC-001」), or after
// blanks alone when the value starts with a Latin letter (「SKU ABC-001」).
std::vector<PhraseValue> filter_phrase_values(const py::Str& text, const py::Str& term,
                                              const planner::Spans& periods = {});

// A filter phrase whose value no reading takes: a label and its copula followed by nothing, by 的,
// or by punctuation only, quoted or not (「部门为？的」 gives 「？」, 「渠道是“ ”」 and
// 「部门为的」 give "", all blank). Punctuation before a word counts too when `value_read` is
// false, that is when no reading of the question found a value of the field (「品类为《家居」 gives
// 「《家居」). None when every such phrase has a value.
struct UnreadValue {
  py::Str written;  // what stands after the copula
  bool blank;       // nothing but punctuation
};
std::optional<UnreadValue> unread_labeled_value(const py::Str& query,
                                                std::initializer_list<const char*> label_terms,
                                                bool value_read);

// The one character after a label and its copula, when nothing longer follows: 「国家是美，」 gives
// 「美」, too short for a value that a label introduces. None when no such phrase stands.
std::optional<py::Str> short_labeled_value(const py::Str& query,
                                           std::initializer_list<const char*> label_terms);

// `consumed` holds what earlier filters or the time window used.
py::Str spec_extract(const ComponentSpec& spec, const py::Str& query, bool labeled_only,
                     const Consumed& consumed, const planner::Spans& periods = {});
// Every match of the code shape that nothing consumed, in order, each once. Codes are read in any
// letter case (qm10023 is QM10023) and still settle only on a complete, case-folded equality.
std::vector<py::Str> patterned_values(const ComponentSpec& spec, const py::Str& query,
                                      const Consumed& consumed);

// The generic words of the intent rules, normalised; empty when the rules cannot be read.
py::Set generic_slot_terms();
// The terms of the platform values of the intent rules, normalised (亚马逊, tiktok, 沃尔玛).
py::Set platform_terms();
// The terms of one platform member of the intent rules (walmart: 沃尔玛, walmart), as written
// there.
std::vector<py::Str> platform_member_terms(const py::Str& member);
// The words of the intent rules that end the name of a figure, normalised (售额, 销量, units).
std::vector<py::Str> metric_terms();
// Whether a code is spelled with those words alone, hyphens read as blanks: 「Amazon-SC」 names a
// platform, not a product model.
bool is_slot_wording(const py::Str& code);
bool is_slot_wording(const py::Str& code, const py::Set& generic);

}  // namespace kelvra::corvane

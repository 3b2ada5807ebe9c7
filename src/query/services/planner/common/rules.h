// The intent rules: the one vocabulary shared from a question to a planned query.
//
// `validate_rules` checks the closed schema of the rules file and returns a normalised copy;
// the planner reasons on the same content read into these types. The readers of a validated dict
// take only the sections they use, so a missing section is the KeyError that indexing it raises.
#pragma once

#include <array>

#include "text.h"

namespace kelvra::planner {

inline constexpr int RULES_SCHEMA_VERSION = 3;
inline constexpr std::size_t MAX_TEXT_LENGTH = 256;
inline constexpr const char* ALLOWED_DOMAINS[] = {"sales",  "advertising", "inventory", "traffic",
                                                  "refund", "logistics",   "product",   "finance"};
inline constexpr const char* FIELD_TERM_KEYS[] = {"dimension_terms", "metric_terms",
                                                  "select_column_terms"};
inline constexpr py::Regex ALIAS_REFERENCE_RE{
    R"((?<![a-z0-9_])(?:ds|f)_[a-z0-9][a-z0-9_]*(?![a-z0-9_]))", py::Regex::IGNORE_CASE};

// A rule term as the validated rules hold it, and the form it is matched in: matching normalises
// the term once more.
struct Term {
  explicit Term(py::Str normalised);
  py::Str text;
  Text match;
};
using Terms = std::vector<Term>;

struct Record {
  Terms terms;
  Terms patterns;  // description patterns
};

enum class SlotKind { platform, ad_type, grain };
inline constexpr std::size_t SLOT_COUNT = 3;
inline constexpr const char* SLOT_NAMES[] = {"platform", "ad_type", "grain"};
inline constexpr const char* SLOT_LABELS_ZH[] = {"平台", "广告类型", "统计粒度"};

const char* name_of(SlotKind kind);
std::optional<SlotKind> slot_kind(const py::Str& name);

struct SlotValue {
  py::Object key;  // as the rules file has it
  py::Str name;    // its text
  Record record;
};

struct Slot {
  SlotKind kind = SlotKind::platform;
  std::vector<SlotValue> values;
  std::optional<std::size_t> index_of(const py::Str& name) const;
};

struct Domain {
  py::Str name;
  Record record;
};

// Indices of values within one slot, ascending and without repeats.
using ValueSet = std::vector<std::size_t>;

struct Rules {
  Rules();
  std::optional<std::size_t> domain_index(const char* name) const;

  std::vector<Domain> domains;  // in the order of the rules
  Terms metric_terms;
  std::vector<SlotKind> slot_order;                // the order of the rules' slots
  std::array<Slot, SLOT_COUNT> slots;              // by kind
  std::array<std::vector<Text>, 2> filter_fields;  // of platform, then ad_type, as they stand
  std::vector<ValueSet> platform_members;          // for each platform value
  std::vector<ValueSet> ad_type_platforms;         // for each ad type value

  const Slot& slot(SlotKind kind) const { return slots[std::size_t(kind)]; }
  const std::vector<Text>& filter_fields_of(SlotKind kind) const {
    return filter_fields[kind == SlotKind::platform ? 0 : 1];
  }
};

struct ValidatedRules {
  py::Dict copy;
  Rules rules;
};

// Raises ValueError "invalid_rules:<code>".
ValidatedRules validate_rules(const py::Object& rules);

// Sections of rules that validate_rules returned.
enum Section : unsigned {
  METRIC_TERMS = 1,
  DOMAINS = 2,
  SLOTS = 4,
  FILTER_FIELDS = 8,
  COMPATIBILITY = 16,
  PLATFORM_SCOPE = 32,
  TERMS = 64,  // of the domain and slot records
  PATTERNS = 128,
};
Rules read_rules(const py::Dict& validated, unsigned sections);

}  // namespace kelvra::planner

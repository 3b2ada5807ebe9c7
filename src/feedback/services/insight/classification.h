// The checked form of the feedback insight's two untrusted inputs: the feedback lists of a payload,
// and the classifications that a model or an outside agent wrote.
#pragma once

#include <map>
#include <set>

#include "extension/py.h"

namespace kelvra::insight {

inline constexpr double REVIEW_CONFIDENCE_THRESHOLD = 0.7;

// The closed set of keys that a classification may hold.
inline constexpr const char* CLASSIFICATION_OUTPUT_FIELDS[] = {
    "feedback_uuid",   "module",           "problem_key", "problem_category",
    "problem_summary", "recommended_work", "confidence"};

const py::Regex& stable_key_pattern();

struct Classification {
  py::Str feedback_uuid;
  py::Str module;
  py::Str problem_key;
  py::Str problem_category;
  py::Str problem_summary;
  py::Str recommended_work;
  double confidence;

  // From a record that this module wrote, so its fields have their kinds.
  static Classification of_record(const py::Dict& record);
};

py::Dict to_python(const Classification& classification);

// Classification records by feedback UUID, in the order in which they were added.
class ClassificationMap {
 public:
  const Classification* find(const py::Str& uuid) const;
  const Classification& at(const py::Str& uuid) const;  // KeyError when missing
  void put(Classification classification);              // replaces one of the same UUID in place
  std::size_t size() const { return records_.size(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }
  py::Dict to_dict() const;

 private:
  std::vector<Classification> records_;
  std::map<py::Str, std::size_t> index_;
};

using UuidSet = std::set<py::Str>;

// InvalidPayloadError for a list that is not an array of objects with unique, non-empty UUIDs.
// Returns shallow copies whose feedback_uuid is the trimmed text.
std::vector<py::Dict> validate_feedback_list(const py::Object& value, const py::Str& label);

struct FeedbackPeriods {
  std::vector<py::Dict> current;
  std::vector<py::Dict> previous;
  std::vector<py::Dict> all() const;
};

void require_payload_object(const py::Object& payload);
FeedbackPeriods validate_feedback_periods(const py::Dict& payload);
UuidSet uuids_of(const std::vector<py::Dict>& feedbacks);

// InsightModelError at the first classification that breaks the contract, or when one expected
// UUID is left unclassified.
ClassificationMap validate_classifications(const py::Object& classifications,
                                           const UuidSet& expected);

py::List validate_feedback_classifications(const py::List& classifications,
                                           const py::List& expected_uuids);

// A feedback's UUID or key as text: empty for an empty value, trimmed.
py::Str identifier_text(const py::Object& value);
py::Str uuid_of(const py::Dict& feedback);

}  // namespace kelvra::insight

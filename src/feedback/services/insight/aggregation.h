// The deterministic half of the insight: counts, trends, affected users, severity, priority and
// the module summary of classified feedback of two periods.
#pragma once

#include "classification.h"
#include "scoring.h"

namespace kelvra::insight {

struct Problem {
  py::Str module;
  py::Str problem_key;
  py::Str problem_category;
  py::Str problem_summary;
  std::int64_t current_count;
  std::int64_t previous_count;
  std::optional<double> change_percent;
  std::int64_t affected_users;
  py::Str severity;
  Priority priority;
  py::Str recommended_work;
  double confidence;
  std::vector<py::Str> sample_feedback_uuids;
};

py::Dict to_python(const Problem& problem);

struct ModuleSummary {
  py::Str module;
  std::int64_t problem_count;
  std::int64_t feedback_count;
  py::Str highest_priority;
};

py::Dict to_python(const ModuleSummary& summary);

// One record per problem with current feedback, most urgent first.
std::vector<Problem> aggregate(const std::vector<py::Dict>& current,
                               const std::vector<py::Dict>& previous,
                               const ClassificationMap& classifications);

std::vector<ModuleSummary> module_summary(const std::vector<Problem>& problems);

// The payload's period value, or an empty object for an empty one.
py::Object echoed_period(const py::Dict& payload, const char* key);

py::Dict aggregate_feedback_classifications(const py::Object& payload,
                                            const py::Object& classifications,
                                            const py::Object& model_metadata);

}  // namespace kelvra::insight

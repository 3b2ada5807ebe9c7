/*
 * Turns classified feedback into a ranked list of problems and a summary for each module. The
 * entry point at the end checks its arguments, validates the classifications against the items of
 * both periods and reconciles them, and only then groups the items by module and problem key. Each
 * group of the current period becomes one Problem, with the previous period supplying just a count
 * to compare with. The module rows are then built from the finished problems, not from the items.
 */
#include "aggregation.h"

#include "errors.h"
#include "signals.h"

namespace kelvra::insight {
namespace {

constexpr std::size_t SAMPLE_COUNT = 3;
// In order of preference: the first field with a truthy value identifies the user.
constexpr const char* USER_FIELDS[] = {"user_key", "user_id", "user_email"};

using ProblemPair = std::pair<py::Str, py::Str>;

// Groups that remember the order in which their keys first came.
template <class Value>
class FirstSeen {
 public:
  // The position is taken before the group is appended, so it is the index of the new slot. The
  // reference lasts only until the next new key, which may move the vector's elements.
  Value& operator[](const ProblemPair& key) {
    const auto [position, added] = index_.try_emplace(key, groups_.size());
    if (added) groups_.emplace_back(key, Value{});
    return groups_[position->second].second;
  }
  // Unlike operator[], adds no group for an unknown key but returns null.
  const Value* find(const ProblemPair& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &groups_[found->second].second;
  }
  auto begin() const { return groups_.begin(); }
  auto end() const { return groups_.end(); }

 private:
  std::vector<std::pair<ProblemPair, Value>> groups_;
  // Holds positions rather than pointers, which stay right when groups_ grows.
  std::map<ProblemPair, std::size_t> index_;
};

// An item without a usable value in any of the three fields counts no user.
std::optional<py::Str> user_identity(const py::Dict& item) {
  for (const char* field : USER_FIELDS) {
    const py::Object value = item.get(field);
    // None, an empty text and zero all fall through to the next field.
    if (value.truthy()) return value.str();
  }
  return std::nullopt;
}

// Neumaier's compensated sum, so that the mean does not depend on the order of magnitudes.
double compensated_sum(const std::vector<double>& values) {
  double sum = 0.0;
  double compensation = 0.0;
  for (const double value : values) {
    const double total = sum + value;
    // Recovers what rounding dropped from the smaller operand. For 1, 1e100, 1, -1e100 the plain
    // sum ends at 0, but the compensation has gathered both ones, so the result is 2.
    compensation +=
        std::abs(sum) >= std::abs(value) ? (sum - total) + value : (value - total) + sum;
    sum = total;
  }
  return sum + compensation;
}

// `items` must not be empty: the representative is dereferenced and the mean divides by the count.
// aggregate() ensures this, as it creates a group only to push an item into it.
Problem problem_of(const ProblemPair& pair, const std::vector<py::Dict>& items,
                   std::int64_t previous_count, const ClassificationMap& classifications) {
  const Classification* representative = nullptr;
  std::set<py::Str> users;
  std::vector<double> confidences;
  std::vector<py::Str> samples;
  for (const py::Dict& item : items) {
    const Classification& classification = classifications.at(uuid_of(item));
    // Strictly greater, so the earliest item wins a tie: with 0.8, 0.9 and 0.9 the second one
    // supplies the category, summary and recommended work.
    if (!representative || classification.confidence > representative->confidence) {
      representative = &classification;
    }
    // An item without an identity still adds to the problem's count and its mean confidence.
    if (auto user = user_identity(item)) users.insert(*user);
    confidences.push_back(classification.confidence);
    if (samples.size() < SAMPLE_COUNT) samples.push_back(uuid_of(item));
  }
  const auto current_count = static_cast<std::int64_t>(items.size());
  const auto affected_users = static_cast<std::int64_t>(users.size());
  // Taken over the whole group, not from the representative alone.
  const py::Str severity = highest_severity(items);
  return {
      .module = pair.first,
      .problem_key = pair.second,
      .problem_category = representative->problem_category,
      .problem_summary = representative->problem_summary,
      .current_count = current_count,
      .previous_count = previous_count,
      .change_percent = change_percent(current_count, previous_count),
      .affected_users = affected_users,
      .severity = severity,
      .priority = priority(severity, current_count, previous_count, affected_users),
      .recommended_work = representative->recommended_work,
      .confidence = py::round(compensated_sum(confidences) / current_count, 2),
      .sample_feedback_uuids = samples,
  };
}

// A lower rank is more urgent; on a tie `a` stays.
py::Str most_urgent(const py::Str& a, const py::Str& b) {
  return priority_rank(b) < priority_rank(a) ? b : a;
}

}  // namespace

// The confidence was rounded to two places when the problem was built, so needs_review compares
// the rounded value: a mean of 0.596 is judged as 0.6.
py::Dict to_python(const Problem& p) {
  return {{"module", p.module},
          {"problem_key", p.problem_key},
          {"problem_category", p.problem_category},
          {"problem_summary", p.problem_summary},
          {"current_count", p.current_count},
          {"previous_count", p.previous_count},
          {"change_percent", p.change_percent},
          {"affected_users", p.affected_users},
          {"severity", p.severity},
          {"priority", p.priority.level},
          {"priority_score", p.priority.score},
          {"recommended_work", p.recommended_work},
          {"confidence", p.confidence},
          {"needs_review", p.confidence < REVIEW_CONFIDENCE_THRESHOLD},
          {"sample_feedback_uuids", p.sample_feedback_uuids}};
}

py::Dict to_python(const ModuleSummary& s) {
  return {{"module", s.module},
          {"problem_count", s.problem_count},
          {"feedback_count", s.feedback_count},
          {"highest_priority", s.highest_priority}};
}

std::vector<Problem> aggregate(const std::vector<py::Dict>& current,
                               const std::vector<py::Dict>& previous,
                               const ClassificationMap& classifications) {
  // Both periods are looked up in the same map, so it must cover the items of each.
  const auto pair_of = [&](const py::Dict& item) {
    const Classification& classification = classifications.at(uuid_of(item));
    return ProblemPair(classification.module, classification.problem_key);
  };
  FirstSeen<std::vector<py::Dict>> current_groups;
  for (const py::Dict& item : current) current_groups[pair_of(item)].push_back(item);
  FirstSeen<std::int64_t> previous_counts;
  // A new key starts from a value-initialised 0, so its first item makes the count 1.
  for (const py::Dict& item : previous) ++previous_counts[pair_of(item)];

  std::vector<Problem> problems;
  // Only current groups give a problem. One seen just in the previous period is left out, and one
  // that is new gets a previous count of 0.
  for (const auto& [pair, items] : current_groups) {
    const std::int64_t* count = previous_counts.find(pair);
    problems.push_back(problem_of(pair, items, count ? *count : 0, classifications));
  }
  // The score is negated to sort downwards within a level: 70 comes before 40 because -70 is less
  // than -40.
  sort_by(problems, [](const Problem& p) {
    return std::tuple(priority_rank(p.priority.level), -p.priority.score, p.module);
  });
  return problems;
}

std::vector<ModuleSummary> module_summary(const std::vector<Problem>& problems) {
  std::vector<ModuleSummary> rows;
  std::map<py::Str, std::size_t> index;
  for (const Problem& problem : problems) {
    const auto [position, added] = index.try_emplace(problem.module, rows.size());
    // Starts with zero counts because the shared lines below add the first problem too. Two
    // problems with 5 and 2 items give a problem_count of 2 and a feedback_count of 7.
    if (added) rows.push_back({problem.module, 0, 0, problem.priority.level});
    // Bound only after the push_back, which may move the rows.
    ModuleSummary& row = rows[position->second];
    ++row.problem_count;
    row.feedback_count += problem.current_count;
    row.highest_priority = most_urgent(row.highest_priority, problem.priority.level);
  }
  sort_by(rows, [](const ModuleSummary& row) {
    return std::tuple(priority_rank(row.highest_priority), row.module);
  });
  return rows;
}

// A missing, null or empty period is echoed as an empty dict, anything else as it came.
py::Object echoed_period(const py::Dict& payload, const char* key) {
  const py::Object value = payload.get(key);
  return value.truthy() ? value : py::Dict();
}

py::Dict aggregate_feedback_classifications(const py::Object& payload,
                                            const py::Object& classifications,
                                            const py::Object& model_metadata) {
  require_payload_object(payload);
  if (!classifications.is<py::List>()) fail(InsightModelError, "反馈 classifications 必须是数组");
  if (!model_metadata.is<py::Dict>()) fail(InvalidPayloadError, "model_metadata 必须是 JSON 对象");
  const py::Dict request = payload.as<py::Dict>();
  const FeedbackPeriods periods = validate_feedback_periods(request);
  // The previous items need classifications as well, since their module and problem key decide
  // which group they count towards.
  const std::vector<py::Dict> all_feedbacks = periods.all();
  const ClassificationMap validated =
      validate_classifications(classifications, uuids_of(all_feedbacks));
  // Must come before aggregate(), which groups by the module and key found in the map it is given.
  const ClassificationMap reconciled = reconcile_repeated_signatures(all_feedbacks, validated);
  const std::vector<Problem> problems = aggregate(periods.current, periods.previous, reconciled);
  return {{"period", echoed_period(request, "period")},
          {"comparison_period", echoed_period(request, "comparison_period")},
          {"feedback_count", periods.current.size()},
          {"comparison_feedback_count", periods.previous.size()},
          {"problems", problems},
          {"modules", module_summary(problems)},
          {"model", py::Dict::of(model_metadata)}};
}

}  // namespace kelvra::insight

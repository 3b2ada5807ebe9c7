/*
 * Turns loosely typed values into records that later steps can use without checking them again,
 * and raises at the first element that breaks a rule. Feedback lists are checked one period at a
 * time and then against each other, so a UUID belongs to one feedback of one period.
 * Classifications are checked one by one against the expected UUIDs and those accepted so far, and
 * a final size comparison finds the ones left out. The accepted records sit in a vector with an
 * index from UUID to position, which keeps their order and makes replacement possible.
 */
#include "classification.h"

#include "errors.h"
#include "redaction.h"

namespace kelvra::insight {
namespace {

// One to 64 characters, the first a lowercase letter or digit: "export_csv" matches, "_export" and
// the empty string do not.
constexpr py::Regex STABLE_KEY{"^[a-z0-9][a-z0-9_-]{0,63}$"};

constexpr std::size_t CATEGORY_MAXIMUM = 100;
constexpr std::size_t SUMMARY_MAXIMUM = 200;
constexpr std::size_t WORK_MAXIMUM = 500;

bool is_output_field(const py::Object& key) { return key.is_one_of(CLASSIFICATION_OUTPUT_FIELDS); }

// Takes numbers, bools and strings, so a quoted "0.8" counts as 0.8. Other kinds raise a TypeError
// inside the lambda, so that they leave by the same path as a failed conversion: an
// InsightModelError with the original error as its cause. The range is left to the caller.
double to_confidence(const py::Object& value) {
  const auto convert = [&] {
    if (!value.is_number() && !value.is_bool() && !value.is<py::Str>()) {
      throw py::Error(py::TypeError, "confidence 不是数字: " + value.type_name());
    }
    return value.to_double();
  };
  const auto converted = py::caught(convert, py::TypeError, py::ValueError, py::OverflowError);
  if (!converted.ok()) {
    throw py::Error(InsightModelError, "模型返回的 confidence 必须是 0 到 1 的数字")
        .caused_by(converted.error());
  }
  return converted.value();
}

// Checks one element of an answer. The index, counted from 1, serves only the message; accepted
// holds the elements before this one and is what reveals a repeated UUID.
Classification checked(const py::Object& element, std::size_t index, const UuidSet& expected,
                       const ClassificationMap& accepted) {
  const auto raw = element.try_as<py::Dict>();
  if (!raw) fail(InsightModelError, py::format("模型 classifications[{}] 必须是对象", index));
  // This loop refuses extra keys only. A missing key shows up below, where its empty value fails
  // the pattern, the conversion or the test for empty texts.
  for (const py::Object& key : raw->keys()) {
    if (!is_output_field(key)) fail(InsightModelError, "模型分类包含契约外字段");
  }
  const py::Str uuid = identifier_text(raw->get("feedback_uuid"));
  if (!expected.contains(uuid) || accepted.find(uuid)) {
    fail(InsightModelError, "模型返回未知或重复的 feedback_uuid");
  }
  // Lowercased before the match, so "Billing" and "billing" become one module instead of the first
  // being refused.
  const py::Str module = identifier_text(raw->get("module")).lower();
  const py::Str problem_key = identifier_text(raw->get("problem_key")).lower();
  if (!STABLE_KEY.full_match(module)) fail(InsightModelError, "模型返回非法 module");
  if (!STABLE_KEY.full_match(problem_key)) fail(InsightModelError, "模型返回非法 problem_key");

  const double confidence = to_confidence(raw->get("confidence"));
  // Written as a negated range because NaN fails both comparisons and is refused here; testing for
  // below 0 or above 1 would let it through.
  if (!(confidence >= 0.0 && confidence <= 1.0)) {
    fail(InsightModelError, "模型返回的 confidence 必须在 0 到 1 之间");
  }
  Classification record{
      .feedback_uuid = uuid,
      .module = module,
      .problem_key = problem_key,
      .problem_category = safe_model_text(raw->get("problem_category"), CATEGORY_MAXIMUM),
      .problem_summary = safe_model_text(raw->get("problem_summary"), SUMMARY_MAXIMUM),
      .recommended_work = safe_model_text(raw->get("recommended_work"), WORK_MAXIMUM),
      .confidence = confidence,
  };
  // Tested on the finished texts, so one that safe_model_text leaves empty is refused like a
  // missing one.
  if (record.problem_category.empty() || record.problem_summary.empty() ||
      record.recommended_work.empty()) {
    fail(InsightModelError, "模型分类缺少问题类别、摘要或建议工作");
  }
  return record;
}

}  // namespace

const py::Regex& stable_key_pattern() { return STABLE_KEY; }

// Repeats none of the checks on keys, texts or confidence range, so it must not be given a model's
// raw answer.
Classification Classification::of_record(const py::Dict& record) {
  return {
      .feedback_uuid = record.at("feedback_uuid").as<py::Str>(),
      .module = record.at("module").as<py::Str>(),
      .problem_key = record.at("problem_key").as<py::Str>(),
      .problem_category = record.at("problem_category").as<py::Str>(),
      .problem_summary = record.at("problem_summary").as<py::Str>(),
      .recommended_work = record.at("recommended_work").as<py::Str>(),
      .confidence = record.at("confidence").to_double(),
  };
}

// Writes the same seven keys that CLASSIFICATION_OUTPUT_FIELDS allows, so a converted record
// passes the closed key check when it is validated again.
py::Dict to_python(const Classification& c) {
  return {{"feedback_uuid", c.feedback_uuid},
          {"module", c.module},
          {"problem_key", c.problem_key},
          {"problem_category", c.problem_category},
          {"problem_summary", c.problem_summary},
          {"recommended_work", c.recommended_work},
          {"confidence", c.confidence}};
}

// The pointer leads into the vector and can dangle after the next put, which may move the records.
const Classification* ClassificationMap::find(const py::Str& uuid) const {
  const auto found = index_.find(uuid);
  return found == index_.end() ? nullptr : &records_[found->second];
}

const Classification& ClassificationMap::at(const py::Str& uuid) const {
  if (const Classification* found = find(uuid)) return *found;
  throw py::Error(py::KeyError, uuid);
}

// The current size is the position a new record will take, so it is read before the push. After A,
// B and A again, the index holds A at 0 and B at 1, and the second A stands in slot 0.
void ClassificationMap::put(Classification classification) {
  const auto [position, added] = index_.try_emplace(classification.feedback_uuid, records_.size());
  if (added) {
    records_.push_back(std::move(classification));
  } else {
    records_[position->second] = std::move(classification);
  }
}

py::Dict ClassificationMap::to_dict() const {
  py::Dict result;
  for (const Classification& record : records_) result.set(record.feedback_uuid, record);
  return result;
}

py::Str identifier_text(const py::Object& value) { return value.text().strip(); }
py::Str uuid_of(const py::Dict& feedback) { return feedback.at("feedback_uuid").as<py::Str>(); }

std::vector<py::Dict> validate_feedback_list(const py::Object& value, const py::Str& label) {
  const auto list = value.try_as<py::List>();
  if (!list) fail(InvalidPayloadError, label + " 必须是数组");
  std::vector<py::Dict> feedbacks;
  UuidSet seen;
  std::size_t index = 0;
  for (const py::Object& element : *list) {
    // Raised before the checks, so messages count elements from 1.
    ++index;
    const auto item = element.try_as<py::Dict>();
    if (!item) fail(InvalidPayloadError, py::format("{}[{}] 必须是对象", label, index));
    const py::Str uuid = identifier_text(item->get("feedback_uuid"));
    if (uuid.empty()) {
      fail(InvalidPayloadError, py::format("{}[{}].feedback_uuid 不能为空", label, index));
    }
    if (!seen.insert(uuid).second) {
      fail(InvalidPayloadError, label + " 包含重复 feedback_uuid: " + uuid);
    }
    // The trimmed UUID goes into a copy, which leaves the caller's object unchanged. Since the
    // trimmed form is also what was compared, "a" and " a " count as duplicates.
    py::Dict copy = item->copy();
    copy.set("feedback_uuid", uuid);
    feedbacks.push_back(copy);
  }
  return feedbacks;
}

std::vector<py::Dict> FeedbackPeriods::all() const {
  std::vector<py::Dict> joined = current;
  extend(joined, previous);
  return joined;
}

void require_payload_object(const py::Object& payload) {
  if (!payload.is<py::Dict>()) fail(InvalidPayloadError, "反馈洞察输入必须是 JSON 对象");
}

// A missing comparison list counts as empty, while a missing current list is refused.
FeedbackPeriods validate_feedback_periods(const py::Dict& payload) {
  FeedbackPeriods periods{
      .current = validate_feedback_list(payload.get("current_feedbacks"), "current_feedbacks"),
      .previous = validate_feedback_list(payload.get("comparison_feedbacks", py::List()),
                                         "comparison_feedbacks"),
  };
  // Each list is already free of duplicates, so a smaller union means a shared UUID: 3 current and
  // 2 previous with one in common give 4, which is less than 5.
  if (uuids_of(periods.all()).size() < periods.current.size() + periods.previous.size()) {
    fail(InvalidPayloadError, "当前周期与对比周期包含重复 feedback_uuid");
  }
  return periods;
}

UuidSet uuids_of(const std::vector<py::Dict>& feedbacks) {
  UuidSet uuids;
  for (const py::Dict& feedback : feedbacks) uuids.insert(uuid_of(feedback));
  return uuids;
}

ClassificationMap validate_classifications(const py::Object& classifications,
                                           const UuidSet& expected) {
  ClassificationMap accepted;
  std::size_t index = 0;
  for (const py::Object& element : py::each(classifications)) {
    accepted.put(checked(element, ++index, expected, accepted));
  }
  // Every accepted UUID is expected and distinct, so the sizes differ only when some are missing
  // and the subtraction cannot wrap. With 5 expected and 3 accepted, 2 are reported.
  if (accepted.size() != expected.size()) {
    fail(InsightModelError,
         py::format("模型未返回全部反馈分类，缺少 {} 条", expected.size() - accepted.size()));
  }
  return accepted;
}

// Returns the checked records in the order of expected_uuids, whatever order the classifications
// came in. The lookup at the end cannot miss, because validation has already covered every
// expected UUID.
py::List validate_feedback_classifications(const py::List& classifications,
                                           const py::List& expected_uuids) {
  UuidSet expected;
  for (const py::Object& uuid : expected_uuids) {
    if (!expected.insert(uuid.as<py::Str>()).second) {
      fail(InsightModelError, "待校验反馈 UUID 包含重复项");
    }
  }
  const ClassificationMap accepted = validate_classifications(classifications, expected);
  return py::List::from(expected_uuids, [&](const py::Object& uuid) {
    return py::Object(accepted.at(uuid.as<py::Str>()));
  });
}

}  // namespace kelvra::insight

/*
 * Runs an analysis from payload to report. Each feedback either takes over a classification
 * matched by the store or joins the model's input, which is sent in batches one after another,
 * because each batch is offered the problems learnt from those before it. Both kinds meet in one
 * map, which must cover every feedback before it is reconciled. The reconciled records, not the
 * raw ones, are then persisted and aggregated. Without a store, everything goes to the model and
 * nothing is persisted.
 */
#include "manager.h"

#include "aggregation.h"
#include "errors.h"
#include "model_client.h"
#include "model_config.h"
#include "redaction.h"
#include "signals.h"
#include "taxonomy.h"

namespace kelvra::insight {
namespace {

using TaxonomyKey = std::pair<py::Str, py::Str>;

// The problem taxonomy offered to the model, growing with what each batch teaches.
class OfferedTaxonomy {
 public:
  // Collects the keys of the given entries, so that learn does not add a problem the store already
  // knows.
  explicit OfferedTaxonomy(py::List entries) : entries_(std::move(entries)) {
    for (const py::Object& entry : entries_) {
      keys_.emplace(entry.get("module").text(), entry.get("problem_key").text());
    }
  }

  const py::List& entries() const { return entries_; }

  // The first summary seen for a problem stays. Once the list is full, new problems are no longer
  // offered to later batches, but their classifications still count in the result.
  void learn(const Classification& classification) {
    if (entries_.size() >= MAX_TAXONOMY_ITEMS) return;
    // The pair is the key: the same problem_key under two modules makes two entries.
    if (!keys_.emplace(classification.module, classification.problem_key).second) return;
    entries_.append(py::Dict{{"module", classification.module},
                             {"problem_key", classification.problem_key},
                             {"problem_summary", classification.problem_summary}});
  }

 private:
  py::List entries_;
  std::set<TaxonomyKey> keys_;
};

py::Dict empty_result(const py::Dict& payload, py::Dict model) {
  return {{"period", echoed_period(payload, "period")},
          {"comparison_period", echoed_period(payload, "comparison_period")},
          {"feedback_count", 0},
          {"comparison_feedback_count", 0},
          {"problems", py::List()},
          {"modules", py::List()},
          {"model", model}};
}

}  // namespace

std::unique_ptr<Manager> Manager::create(const py::Object& client,
                                         const py::Object& taxonomy_store) {
  return std::make_unique<Manager>(client, taxonomy_store);
}

py::Dict Manager::model_metadata(std::size_t batch_count) const {
  const py::Object config = client_.attr("config");
  return {{"provider", "openai_compatible"},          {"model", config.attr("model")},
          {"batch_size", config.attr("batch_size")},  {"batch_count", batch_count},
          {"prompt_version", INSIGHT_PROMPT_VERSION}, {"prompt_hash", insight_prompt_hash()}};
}

py::Dict Manager::analyze(const py::Object& payload) const {
  require_payload_object(payload);
  const py::Dict request = payload.as<py::Dict>();
  const FeedbackPeriods periods = validate_feedback_periods(request);
  // Comparison feedback alone starts no analysis: this returns before the store or the model is
  // called.
  if (periods.current.empty()) return empty_result(request, model_metadata(0));
  const std::vector<py::Dict> all_feedbacks = periods.all();

  const bool has_store = !taxonomy_store_.is_none();
  py::Object state = has_store ? taxonomy_store_.call("load") : py::None;

  ClassificationMap classifications;
  std::vector<py::Dict> model_input;
  std::size_t reused_count = 0;
  // Splits one period into reused records and model input. Every item ends up in exactly one of
  // the two, which the count check after the batches relies on.
  const auto sort_out = [&](const std::vector<py::Dict>& items, const char* period) {
    for (const py::Dict& item : items) {
      const py::Object cached = has_store ? taxonomy_store_.call("match", state, item) : py::None;
      if (cached.is_none()) {
        model_input.push_back(model_feedback(item, period));
        continue;
      }
      Classification reused = Classification::of_record(cached.as<py::Dict>());
      // The matched record is filed under this item's UUID. Otherwise two items that match the
      // same record could share one slot in the map, and the count check would fail.
      reused.feedback_uuid = uuid_of(item);
      classifications.put(std::move(reused));
      ++reused_count;
    }
  };
  sort_out(periods.current, "current");
  sort_out(periods.previous, "comparison");

  // A store whose load gave None is still asked for matches, but it offers no taxonomy and nothing
  // is persisted to it.
  const bool has_state = has_store && !state.is_none();
  OfferedTaxonomy taxonomy(has_state ? taxonomy_store_.call("taxonomy_items", state).as<py::List>()
                                     : py::List());
  // A configuration built by hand is not checked: a batch size below 1 would never end, and one
  // beyond any number of feedbacks takes them all in one batch.
  const py::Int configured_batch_size =
      integer_batch_size(client_.attr("config").attr("batch_size"));
  if (configured_batch_size < 1) fail_batch_size_range();
  const auto batch_size = static_cast<std::size_t>(
      configured_batch_size.clamp(1, std::numeric_limits<std::int64_t>::max()));
  // With 45 inputs and a batch size of 20, the batches cover 0 to 20, 20 to 40 and 40 to 45; the
  // min keeps the last one inside the vector.
  for (std::size_t start = 0; start < model_input.size(); start += batch_size) {
    const std::vector<py::Dict> batch(
        model_input.begin() + static_cast<std::ptrdiff_t>(start),
        model_input.begin() +
            static_cast<std::ptrdiff_t>(std::min(start + batch_size, model_input.size())));
    const py::Object answer = client_.call("classify", batch, taxonomy.entries());
    // Checked against this batch alone, so an answer cannot classify a feedback of another batch
    // or overwrite a reused record.
    for (const Classification& classification : validate_classifications(answer, uuids_of(batch))) {
      classifications.put(classification);
      taxonomy.learn(classification);
    }
  }
  // UUIDs are unique across both periods and the map holds one record for each, so equal sizes
  // mean full coverage.
  if (classifications.size() != all_feedbacks.size()) {
    fail(InsightModelError, "模型未返回全部反馈分类");
  }
  // Sees reused and new records together, so it has to wait until the last batch is in.
  const ClassificationMap reconciled =
      reconcile_repeated_signatures(all_feedbacks, classifications);

  py::Object revision = py::None;
  if (has_state) {
    // The revision is read from the state that persist returns, not from the one loaded at the
    // start.
    state = taxonomy_store_.call("persist", state, all_feedbacks, reconciled.to_dict());
    const py::Object stored = state.get("revision");
    revision = stored.truthy() ? py::Object(py::Int::of(stored)) : py::Object(0);
  }

  // Division rounded up: 45 inputs at 20 give 64 / 20 = 3, and no inputs give 19 / 20 = 0, as when
  // every feedback was reused.
  const std::size_t batch_count = (model_input.size() + batch_size - 1) / batch_size;
  py::Dict metadata = model_metadata(batch_count);
  // These three keys appear only with a store. The revision is 0 when there was no state to
  // persist.
  if (has_store) {
    metadata.set("classified_count", model_input.size());
    metadata.set("reused_count", reused_count);
    metadata.set("taxonomy_revision", revision.is_none() ? py::Object(0) : revision);
  }
  const py::List records = py::List::from(reconciled);
  return aggregate_feedback_classifications(payload, records, metadata);
}

// A taxonomy path that is None or empty falls back to the default, so a manager built here has a
// store in every case.
py::Object manager_from_config(const std::optional<py::Path>& path,
                               const py::Object& taxonomy_path) {
  const py::Object client = OpenAICompatibleInsightClient(load_model_config(path));
  const py::Object store_path =
      taxonomy_path.truthy() ? taxonomy_path : DEFAULT_TAXONOMY_PATH.get();
  return FeedbackInsightManager(client,
                                py::arg("taxonomy_store") = FeedbackTaxonomyStore(store_path));
}

}  // namespace kelvra::insight

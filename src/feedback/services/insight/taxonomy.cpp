/*
 * Keeps learnt classifications in a JSON file and finds them again by the digest of a feedback's
 * error signal. load yields the state, match looks a feedback up in it, and persist merges
 * confident new classifications back. persist works under a lock and on a fresh read of the file;
 * Merge combines that read with the caller's older state and notes whether learning changed
 * anything, and only then is the file replaced. A stored entry is validated again before it is
 * reused, so one that no longer meets the contract counts as absent.
 */
#include "taxonomy.h"

#include "errors.h"
#include "extension/clock.h"
#include "extension/hash.h"
#include "signals.h"
#include "taxonomy_lock.h"

namespace kelvra::insight {
namespace {

constexpr py::Import uuid4{"uuid", "uuid4"};

// feedback_uuid is left out because an entry serves whichever feedback has its fingerprint;
// reusable adds one before it validates.
constexpr const char* PERSISTED_FIELDS[] = {"module",           "problem_key",
                                            "problem_category", "problem_summary",
                                            "recommended_work", "confidence"};

using TaxonomyKey = std::pair<py::Str, py::Str>;

// An item without a module or a problem key has no identity, so Merge drops it.
std::optional<TaxonomyKey> key_of(const py::Dict& item) {
  const py::Str module = item.get("module").text();
  const py::Str problem_key = item.get("problem_key").text();
  if (module.empty() || problem_key.empty()) return std::nullopt;
  return TaxonomyKey(module, problem_key);
}

// Carries no confidence, so relearning a known problem with the same summary leaves its item equal
// and causes no write.
py::Dict taxonomy_item(const py::Object& classification) {
  return {{"module", classification.item("module")},
          {"problem_key", classification.item("problem_key")},
          {"problem_summary", classification.item("problem_summary")}};
}

py::Dict stored_form(const py::Object& classification) {
  py::Dict stored;
  for (const char* field : PERSISTED_FIELDS) stored.set(field, classification.item(field));
  return stored;
}

// A stored classification that still meets the contract, normalised; none otherwise.
std::optional<Classification> reusable(const py::Object& stored, const py::Str& uuid) {
  const auto entry = stored.try_as<py::Dict>();
  if (!entry) return std::nullopt;
  // A copy, so that adding the UUID does not alter the caller's state.
  py::Dict candidate = entry->copy();
  candidate.set("feedback_uuid", uuid);
  const auto checked = py::caught(
      [&] { return validate_classifications(py::List{candidate}, {uuid}); }, InsightModelError);
  if (!checked.ok()) return std::nullopt;
  return checked.value().at(uuid);
}

// Checked in kept_or before stored_form reads the same fields, so an incomplete entry is replaced
// by the learnt one.
bool has_persisted_fields(const py::Dict& entry) {
  return std::ranges::all_of(PERSISTED_FIELDS,
                             [&](const char* field) { return entry.find(field).has_value(); });
}

// Microseconds appear only when there are some, as isoformat writes them.
py::Str updated_at() {
  return py::DateTime::now(py::utc_zone()).iso().remove_suffix("+00:00") + "Z";
}

// A missing or zero revision counts as 0 and gives 1. The sum is a Python int, so it does not
// wrap.
py::Object next_revision(const py::Object& revision) {
  const py::Int current = revision.truthy() ? py::Int::of(revision) : py::Int(0);
  return py::add(current, py::Object(1));
}

// write sorts the keys in the file anyway; sorting here gives the dict that persist returns the
// same order as one loaded later.
py::Dict sorted_by_key(const py::Dict& entries) {
  std::vector<py::Str> keys;
  for (const auto& entry : entries) keys.push_back(entry.key.as<py::Str>());
  std::ranges::sort(keys);
  py::Dict sorted;
  for (const py::Str& key : keys) sorted.set(key, entries.at(key));
  return sorted;
}

// One classification worth storing. fingerprint is none when the feedback has no error message;
// such a classification adds a taxonomy item but no signal entry.
struct Learnt {
  py::Object classification;
  double confidence;
  std::optional<py::Str> fingerprint;
};

// The confident classifications: those without a signal in feedback order, then the most
// confident of each fingerprint (the first on a tie), in fingerprint order.
std::vector<Learnt> selected_classifications(const py::List& feedbacks,
                                             const py::Dict& classifications) {
  std::vector<Learnt> selected;
  std::map<py::Str, Learnt> best_by_fingerprint;
  for (const py::Object& feedback : feedbacks) {
    const py::Dict item = feedback.as<py::Dict>();
    const py::Object classification = classifications.at(item.at("feedback_uuid"));
    const double confidence = classification.item("confidence").to_double();
    // A confidence equal to the threshold is still learnt.
    if (confidence < REVIEW_CONFIDENCE_THRESHOLD) continue;
    Learnt learnt{classification, confidence, signal_fingerprint(item)};
    if (!learnt.fingerprint) {
      selected.push_back(std::move(learnt));
      continue;
    }
    // learnt is passed as a copy here, because the next line may still have to move it into the
    // place of a weaker one.
    const auto [kept, added] = best_by_fingerprint.try_emplace(*learnt.fingerprint, learnt);
    if (!added && confidence > kept->second.confidence) kept->second = std::move(learnt);
  }
  // The map is ordered by fingerprint, so this part of the result does not depend on the order of
  // the feedbacks.
  for (auto& [fingerprint, learnt] : best_by_fingerprint) selected.push_back(std::move(learnt));
  return selected;
}

// The caller's document overlaid with the file's, then with what this analysis learnt.
class Merge {
 public:
  // latest comes second, so where both documents hold a key the file's entry wins over the
  // caller's older one. Entries found only in state are added without setting changed_, so they
  // reach the file only together with a learnt change.
  Merge(const py::Dict& state, const py::Dict& latest) {
    for (const py::Dict& document : {state, latest}) {
      for (const py::Object& element : document.get("items").list_or_empty()) {
        const auto item = element.try_as<py::Dict>();
        if (const auto key = item ? key_of(*item) : std::nullopt) items_[*key] = item->copy();
      }
    }
    signals_ = state.get("signal_fingerprints").dict_or_empty().copy();
    signals_.update(latest.get("signal_fingerprints").dict_or_empty());
  }

  // Stores the chosen classification twice: as an item under module and problem key, and, if there
  // is a fingerprint, in full under that fingerprint. The item follows the choice of kept_or, so
  // both places describe the same problem.
  void learn(const Learnt& learnt) {
    const py::Object chosen = learnt.fingerprint ? kept_or(learnt) : learnt.classification;
    const py::Dict item = taxonomy_item(chosen);
    // For a new key, operator[] creates an empty dict, which differs from the item and so counts
    // as a change.
    update(items_[{item.at("module").text(), item.at("problem_key").text()}], item);
    if (!learnt.fingerprint) return;
    py::Object stored = signals_.get(*learnt.fingerprint);
    update(stored, stored_form(chosen));
    signals_.set(*learnt.fingerprint, stored);
  }

  bool changed() const { return changed_; }
  py::List items() const {
    // The map's order makes the list sorted by module, then by problem key.
    return py::List::from(items_, [](const auto& entry) { return py::Object(entry.second); });
  }
  py::Dict signals() const { return sorted_by_key(signals_); }

 private:
  // A stored classification stays unless it is broken or less confident.
  py::Object kept_or(const Learnt& learnt) const {
    const auto entry = signals_.get(*learnt.fingerprint).try_as<py::Dict>();
    // The uuid "stored" is there only for the validation, which needs one; it is popped again
    // below.
    const auto existing = entry && has_persisted_fields(*entry)
                              ? reusable(stored_form(*entry), "stored")
                              : std::nullopt;
    // Equal confidence keeps the stored entry: stored 0.9 against learnt 0.9 stays, stored 0.8
    // against learnt 0.9 is replaced. This stops equally sure answers from rewriting the file in
    // turn.
    if (!existing || existing->confidence < learnt.confidence) return learnt.classification;
    py::Dict normalised = to_python(*existing);
    normalised.pop("feedback_uuid");
    return normalised;
  }

  // The only place that sets changed_. Equal values leave it alone, so an analysis that learns
  // nothing new touches neither the file nor its revision.
  template <class Value>
  void update(Value& current, const py::Dict& wanted) {
    if (current == wanted) return;
    current = wanted;
    changed_ = true;
  }

  std::map<TaxonomyKey, py::Dict> items_;
  py::Dict signals_;
  bool changed_ = false;
};

}  // namespace

py::Dict empty_taxonomy() {
  return {{"schema_version", TAXONOMY_SCHEMA_VERSION},
          {"revision", 0},
          {"items", py::List()},
          {"signal_fingerprints", py::Dict()}};
}

// The file is keyed by this digest instead of the message text. A change to how signals are built
// would make the stored keys unreachable.
std::optional<py::Str> signal_fingerprint(const py::Dict& item) {
  const auto signal = normalized_problem_signal(item);
  if (!signal) return std::nullopt;
  return py::sha256_hex(*signal);
}

std::unique_ptr<TaxonomyStore> TaxonomyStore::create(const py::Path& path) {
  return std::make_unique<TaxonomyStore>(path.expand_user());
}

// Only a file that does not exist gives an empty taxonomy. One that cannot be read, has another
// schema version or lacks its two containers throws, so persist cannot replace it with a fresh
// document.
py::Dict TaxonomyStore::load() const {
  if (!path_.exists()) return empty_taxonomy();
  const py::Str unreadable = "反馈 taxonomy 文件不可读取或不是合法 JSON: " + path_.str();
  const auto text = py::caught([&] { return path_.read_text(); }, py::OSError);
  if (!text.ok()) throw py::Error(InsightConfigError, unreadable).caused_by(text.error());
  const auto parsed = py::caught([&] { return json::parse(text.value()); }, json::DecodeError);
  if (!parsed.ok()) throw py::Error(InsightConfigError, unreadable).caused_by(parsed.error());

  const auto document = parsed.value().try_as<py::Dict>();
  if (!document || !(document->get("schema_version") == py::Str(TAXONOMY_SCHEMA_VERSION))) {
    fail(InsightConfigError, "反馈 taxonomy schema_version 不受支持");
  }
  if (!document->get("items").is<py::List>() ||
      !document->get("signal_fingerprints").is<py::Dict>()) {
    fail(InsightConfigError, "反馈 taxonomy 缺少 items 或 signal_fingerprints");
  }
  return *document;
}

py::List TaxonomyStore::taxonomy_items(const py::Dict& state) {
  py::List offered;
  for (const py::Object& element : state.get("items").list_or_empty()) {
    // Counts usable entries only: skipped ones do not use up the limit. The list keeps the state's
    // order, so in a merged file the entries that sort first by module are the ones offered.
    if (offered.size() >= MAX_TAXONOMY_ITEMS) break;
    const auto item = element.try_as<py::Dict>();
    if (!item) continue;
    const py::Str module = item->get("module").text();
    const py::Str problem_key = item->get("problem_key").text();
    const py::Str summary = item->get("problem_summary").text();
    if (module.empty() || problem_key.empty() || summary.empty()) continue;
    offered.append(
        py::Dict{{"module", module}, {"problem_key", problem_key}, {"problem_summary", summary}});
  }
  return offered;
}

// None when the feedback has no error message, when its fingerprint is not stored, or when the
// stored entry fails validation. The caller's state is not changed.
std::optional<py::Dict> TaxonomyStore::match(const py::Dict& state, const py::Dict& item) const {
  const auto fingerprint = signal_fingerprint(item);
  if (!fingerprint) return std::nullopt;
  const py::Object stored = state.get("signal_fingerprints").dict_or_empty().get(*fingerprint);
  const auto classification = reusable(stored, item.at("feedback_uuid").text().strip());
  if (!classification) return std::nullopt;
  return to_python(*classification);
}

py::Dict TaxonomyStore::persist(const py::Dict& state, const py::List& feedbacks,
                                const py::Dict& classifications) const {
  // The lock file lies in this directory, so the directory must exist before the lock is taken.
  path_.parent().make_directories();
  // A separate file is locked because write replaces the taxonomy file, and a lock on the old file
  // would not cover the new one.
  const py::Path lock_path = path_.with_name("." + path_.name() + ".lock");
  std::optional<py::Dict> result;
  with_taxonomy_lock(lock_path, [&] {
    // Read again inside the lock: state may be older, and merging into it alone would lose what
    // another writer stored since.
    const py::Dict latest = load();
    const auto updated = merged(state, latest, feedbacks, classifications);
    if (updated) write(*updated);
    result = updated.value_or(latest);
  });
  return *result;
}

std::optional<py::Dict> TaxonomyStore::merged(const py::Dict& state, const py::Dict& latest,
                                              const py::List& feedbacks,
                                              const py::Dict& classifications) const {
  Merge merge(state, latest);
  for (const Learnt& learnt : selected_classifications(feedbacks, classifications)) {
    merge.learn(learnt);
  }
  if (!merge.changed()) return std::nullopt;

  // Starting from the file's document keeps top-level fields that this code does not know.
  py::Dict updated = latest.copy();
  updated.set("schema_version", TAXONOMY_SCHEMA_VERSION);
  updated.set("revision", next_revision(latest.get("revision")));
  updated.set("updated_at", updated_at());
  updated.set("items", merge.items());
  updated.set("signal_fingerprints", merge.signals());
  return updated;
}

// Readers take no lock, so the file is only ever replaced whole, and private from its first byte.
void TaxonomyStore::write(const py::Dict& document) const {
  // The whole text is made before the temporary file, so a failure here leaves nothing on disk.
  const py::Str text = json::dump(document, {.indent = 2, .sort_keys = true});
  // The temporary file lies beside the target, so the replacement stays within one directory, and
  // the random part keeps two writes from sharing a name.
  const py::Path temporary =
      path_.with_name("." + path_.name() + "." + uuid4().attr("hex").str() + ".tmp");
  const auto fill = [&](const py::Path& file) { file.write_text(text); };
  const auto written = py::caught(
      [&] { py::replace_through(temporary, path_, fill, py::PRIVATE_FILE); }, py::OSError);
  if (!written.ok()) {
    throw py::Error(InsightConfigError, "反馈 taxonomy 文件无法写入: " + path_.str())
        .caused_by(written.error());
  }
}

}  // namespace kelvra::insight

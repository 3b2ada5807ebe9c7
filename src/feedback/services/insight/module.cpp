// The feedback insight: turns the customer feedback of a current and a comparison period into
// prioritised problems and modules, classifying through a chat-completions model and a persistent,
// redacted problem taxonomy.
#include "extension/module.h"

#include "aggregation.h"
#include "errors.h"
#include "manager.h"
#include "model_client.h"
#include "model_config.h"
#include "redaction.h"
#include "signals.h"
#include "taxonomy.h"

using namespace kelvra;
using namespace kelvra::insight;

// Bound by the import in the module body; both default paths are built from it.
constexpr py::Global CONFIG_DIR{"CONFIG_DIR"};

namespace {

// Needs CONFIG_DIR to be bound already, because the two default paths at the end are joined to it.
void declare_constants(py::Module& m) {
  for (const auto& [name, regex] : redaction_patterns()) m.constant(name, regex);
  m.constant("UUID_PATTERN", uuid_pattern());
  m.constant("VOLATILE_NUMBER_PATTERN", volatile_number_pattern());
  m.constant("STABLE_KEY_PATTERN", stable_key_pattern());
  // The array becomes a frozenset, so Python callers can test membership but can neither change it
  // nor rely on its order.
  m.constant("CLASSIFICATION_OUTPUT_FIELDS",
             py::FrozenSet::of(py::List::from(CLASSIFICATION_OUTPUT_FIELDS,
                                              [](const char* name) { return py::Object(name); })));
  // Each table is a new dict copied from a C++ array. The scoring looks its values up in the
  // arrays, so a change to these dicts from Python does not alter a score or a rank.
  m.constant("SEVERITY_ORDER", table(SEVERITY_ORDER));
  m.constant("SEVERITY_SCORE", table(SEVERITY_SCORE));
  m.constant("PRIORITY_ORDER", table(PRIORITY_ORDER));
  // The threshold and the item limit are copies too: the taxonomy store compares with the compiled
  // constants, whatever the Python names are bound to later.
  m.constant("REVIEW_CONFIDENCE_THRESHOLD", REVIEW_CONFIDENCE_THRESHOLD);
  m.constant("MAX_TAXONOMY_ITEMS", MAX_TAXONOMY_ITEMS);
  m.constant("TAXONOMY_SCHEMA_VERSION", TAXONOMY_SCHEMA_VERSION);
  m.constant("MODEL_REQUEST_ATTEMPTS", MODEL_REQUEST_ATTEMPTS);
  // Registered under the handle's own name, as are the two default paths below, so that the
  // py::Global used in C++ and the module constant cannot drift apart.
  m.constant(MODEL_REQUEST_TIMEOUT.name(), model_request_timeout());
  m.constant("INSIGHT_SYSTEM_PROMPT", insight_system_prompt());
  m.constant("INSIGHT_PROMPT_VERSION", INSIGHT_PROMPT_VERSION);
  m.constant("INSIGHT_PROMPT_HASH", insight_prompt_hash());
  m.constant(DEFAULT_INSIGHT_CONFIG.name(), py::Path(CONFIG_DIR.get()) / "feedback_insight.json");
  m.constant(DEFAULT_TAXONOMY_PATH.name(), py::Path(CONFIG_DIR.get()) / "feedback_taxonomy.json");
}

}  // namespace

// The order of the steps matters: CONFIG_DIR is imported, the constants are built from it, and
// only then is the taxonomy store declared, whose default argument reads one of those constants.
KELVRA_MODULE(insight, m) {
  m.doc("Prioritised problems and modules from the customer feedback of two periods.");
  m.import_from("kelvra.feedback.domain.exceptions", InsightConfigError, InsightModelError,
                InvalidPayloadError);
  m.import_from("kelvra.config", CONFIG_DIR);
  declare_constants(m);

  m.def<&sanitize_feedback_text>("sanitize_feedback_text",
                                 "Folds a text to one line, redacts it and cuts it to length.",
                                 "value", py::arg("maximum") = DEFAULT_MAXIMUM);
  m.def<&validate_feedback_classifications>(
      "validate_feedback_classifications",
      "Checks classifications against the expected feedback UUIDs and returns them in that order.",
      "classifications", "expected_uuids");
  m.def<&aggregate_feedback_classifications>(
      "aggregate_feedback_classifications",
      "Counts, scores and sorts the problems and modules of classified feedback.", "payload",
      "classifications", py::keyword_only, "model_metadata");

  // batch_size is the one field with a default, 100, the same value that load_model_config uses
  // when the file leaves it out. The path of load stays None here, and load_model_config picks the
  // default file when it is called.
  m.record(InsightModelConfig, "反馈洞察分类模型的端点、密钥、模型名和批量大小。",
           model_config_fields())
      .def_static<&load_model_config>("load", "Reads and checks feedback_insight.json.",
                                      py::arg("path") = py::None);

  m.type(OpenAICompatibleInsightClient.name(),
         "调用 OpenAI 兼容 chat-completions 接口的反馈分类客户端。")
      .init<&ModelClient::create>("config")
      .property<&ModelClient::config>("config")
      .def<&ModelClient::classify>("classify", "Classifies one batch of redacted feedback records.",
                                   "feedbacks", "existing_problem_taxonomy");

  // The default path is evaluated while the type is declared, not at each construction. The state
  // that load returns is what the other methods take; persist reads the file again itself, so an
  // older state does not replace newer entries.
  m.type(FeedbackTaxonomyStore.name(), "持久化脱敏问题分类和确定性错误信号映射。")
      .init<&TaxonomyStore::create>(py::arg("path") = DEFAULT_TAXONOMY_PATH.get())
      .property<&TaxonomyStore::path>("path")
      .def<&TaxonomyStore::load>("load", "Reads the taxonomy file, or an empty taxonomy.")
      .def_static<&TaxonomyStore::taxonomy_items>(
          "taxonomy_items", "The first usable taxonomy entries, to offer to the model.", "state")
      .def<&TaxonomyStore::match>("match", "The stored classification of a feedback's error.",
                                  "state", "item")
      .def<&TaxonomyStore::persist>("persist", "Merges confident classifications into the file.",
                                    "state", "feedbacks", "classifications");

  // Both paths of from_config default to None, so what an omitted path means is decided inside
  // manager_from_config when it runs, not at declaration as for the store above.
  m.type(FeedbackInsightManager.name(),
         "编排反馈分类、跨周期聚合、趋势和优先级。\n\n"
         "client 是 OpenAI 兼容的反馈分类客户端；taxonomy_store 可选。")
      .init<&Manager::create>("client", py::arg("taxonomy_store") = py::None)
      .property<&Manager::client>("client")
      .property<&Manager::taxonomy_store>("taxonomy_store")
      .def_static<&manager_from_config>(
          "from_config", "Builds a manager from the configuration files.",
          py::arg("path") = py::None, py::arg("taxonomy_path") = py::None)
      .def<&Manager::analyze>("analyze", "Analyses the feedback of two periods.", "payload");
}

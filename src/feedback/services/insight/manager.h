// One complete analysis: checked input, classifications reused from the taxonomy or asked of the
// model in batches, reconciled, merged back into the taxonomy, then counted and prioritised.
#pragma once

#include "extension/py.h"

namespace kelvra::insight {

inline constexpr py::Global OpenAICompatibleInsightClient{"OpenAICompatibleInsightClient"};
inline constexpr py::Global FeedbackTaxonomyStore{"FeedbackTaxonomyStore"};
inline constexpr py::Global FeedbackInsightManager{"FeedbackInsightManager"};

// The client is anything with `config.model`, `config.batch_size` and `classify`; the store is a
// FeedbackTaxonomyStore or None.
class Manager : public py::Instance {
 public:
  static std::unique_ptr<Manager> create(const py::Object& client,
                                         const py::Object& taxonomy_store);
  Manager(py::Object client, py::Object taxonomy_store)
      : client_(std::move(client)), taxonomy_store_(std::move(taxonomy_store)) {}

  py::Object client() const { return client_; }
  py::Object taxonomy_store() const { return taxonomy_store_; }

  py::Dict analyze(const py::Object& payload) const;

  void traverse(py::Visitor& visit) const override { visit(client_, taxonomy_store_); }

 private:
  py::Dict model_metadata(std::size_t batch_count) const;

  py::Object client_;
  py::Object taxonomy_store_;
};

py::Object manager_from_config(const std::optional<py::Path>& path,
                               const py::Object& taxonomy_path);

}  // namespace kelvra::insight

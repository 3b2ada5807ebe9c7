// The classification model behind an OpenAI-compatible chat-completions endpoint: one request per
// batch of redacted feedback records, at most two attempts, and an answer that must classify each
// record exactly once.
#pragma once

#include "extension/py.h"

namespace kelvra::insight {

inline constexpr std::int64_t MODEL_REQUEST_ATTEMPTS = 2;
inline constexpr py::Global MODEL_REQUEST_TIMEOUT{"MODEL_REQUEST_TIMEOUT"};
inline constexpr const char* INSIGHT_PROMPT_VERSION = "v1";

py::Str insight_system_prompt();
py::Str insight_prompt_hash();
py::Object model_request_timeout();

class ModelClient : public py::Instance {
 public:
  static std::unique_ptr<ModelClient> create(const py::Object& config);
  explicit ModelClient(py::Object config) : config_(std::move(config)) {}

  py::Object config() const { return config_; }

  // Raw classifications in the model's order, each bound to its feedback's UUID and checked.
  py::List classify(const py::List& feedbacks, const py::List& existing_problem_taxonomy) const;

  void traverse(py::Visitor& visit) const override { visit(config_); }

 private:
  py::Object config_;
};

}  // namespace kelvra::insight

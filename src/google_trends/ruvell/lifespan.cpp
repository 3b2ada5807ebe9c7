#include "lifespan.h"

#include "runtime.h"

namespace kelvra::google_trends {
namespace {

constexpr py::Late GoogleTrendsCollectionReconciler{"kelvra.google_trends.stavrel",
                                                    "GoogleTrendsCollectionReconciler"};
constexpr py::Late GoogleTrendsCollectionSubmitter{"kelvra.google_trends.stavrel",
                                                   "GoogleTrendsCollectionSubmitter"};
constexpr py::Late GoogleTrendsCollectionParser{"kelvra.google_trends.wendrok",
                                                "GoogleTrendsCollectionParser"};
constexpr py::Late load_settings{"kelvra.google_trends.config", "load_settings"};

}  // namespace

std::unique_ptr<Lifespan> Lifespan::create(const py::Object& runtime,
                                           const py::Object& storage_runtime) {
  py::Instance::as<Runtime>(runtime, GoogleTrendsRuvell.name());
  return std::make_unique<Lifespan>(runtime, storage_runtime);
}

Runtime& Lifespan::runtime() const {
  return py::Instance::as<Runtime>(runtime_, GoogleTrendsRuvell.name());
}

void Lifespan::initialise(Runtime& runtime) {
  // All four are imported first, whether or not the storage is switched on.
  const py::Object make_reconciler = GoogleTrendsCollectionReconciler.get();
  const py::Object make_submitter = GoogleTrendsCollectionSubmitter.get();
  const py::Object make_parser = GoogleTrendsCollectionParser.get();
  const py::Object load_trends_settings = load_settings.get();

  if (storage_.attr("settings").attr("enabled").truthy()) {
    if (storage_.attr("outbox").is_none()) {
      throw py::Error(py::RuntimeError, "共享数据沉淀 Outbox 尚未启动");
    }
    const py::Object parser = make_parser();
    // Named one by one: the arguments of a call are evaluated in no fixed order.
    const py::Object output_dir = load_trends_settings().attr("output_dir");
    const py::Object data_environment = storage_.attr("settings").attr("data_environment");
    const py::Object outbox = storage_.attr("outbox");
    const py::Object reconciler =
        make_reconciler(py::arg("output_dir") = output_dir,
                        py::arg("data_environment") = data_environment, py::arg("outbox") = outbox);
    storage_.call("register_source", parser, reconciler);
    source_registered_ = true;
    runtime.collection_submitter = make_submitter(storage_);
  }
  runtime.ready = true;
  runtime.lifespan_depth = 1;
}

py::Task<void> Lifespan::enter() {
  if (stage_ != Stage::fresh) {
    throw py::Error(py::RuntimeError, "a lifespan of the Google Trends runtime is entered once");
  }
  Runtime& runtime = this->runtime();
  if (runtime.lifespan_depth > 0) {
    runtime.lifespan_depth += 1;
    stage_ = Stage::nested;
    co_return;
  }

  source_registered_ = false;
  runtime.collection_submitter = py::None;
  runtime.ready = false;
  const auto initialised = py::caught([&] { initialise(runtime); });
  if (initialised.ok()) {
    stage_ = Stage::initialised;
    co_return;
  }
  // Absorbed: the server runs, and every run reports that this runtime is not ready.
  stage_ = Stage::failed;
  runtime.collection_submitter = py::None;
  Runtime::cleanup_storage(storage_, source_registered_);
}

py::Task<bool> Lifespan::exit(py::Object, py::Object, py::Object) {
  Runtime& runtime = this->runtime();
  const Stage stage = std::exchange(stage_, Stage::left);
  if (stage == Stage::nested) {
    runtime.lifespan_depth -= 1;
  } else if (stage == Stage::initialised) {
    runtime.lifespan_depth = 0;
    runtime.collection_submitter = py::None;
    runtime.ready = false;
    Runtime::cleanup_storage(storage_, source_registered_);
  }
  co_return false;  // the body's error, if any, goes on
}

}  // namespace kelvra::google_trends

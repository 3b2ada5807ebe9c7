// One entry of the runtime's lifespan: an asynchronous context manager, used once.
//
// The first entry (a depth of 0 or below) initialises: it registers the Google Trends source with
// the storage runtime, builds the submitter and makes the runtime ready; leaving it undoes all
// three. An entry made while one is open only counts. An entry whose initialisation fails leaves
// the runtime not ready and lets the server run all the same; leaving it does nothing.
#pragma once

#include "extension/py.h"

namespace kelvra::google_trends {

class Runtime;

class Lifespan : public py::Instance {
 public:
  // Refuses a runtime that is no initialised GoogleTrendsRuvell.
  static std::unique_ptr<Lifespan> create(const py::Object& runtime,
                                          const py::Object& storage_runtime);
  Lifespan(py::Object runtime, py::Object storage_runtime)
      : runtime_(std::move(runtime)), storage_(std::move(storage_runtime)) {}

  py::Task<void> enter();
  py::Task<bool> exit(py::Object type, py::Object error, py::Object traceback);

  void traverse(py::Visitor& visit) const override { visit(runtime_, storage_); }

 private:
  enum class Stage { fresh, nested, initialised, failed, left };

  Runtime& runtime() const;
  void initialise(Runtime& runtime);

  const py::Object runtime_;
  const py::Object storage_;
  Stage stage_ = Stage::fresh;
  bool source_registered_ = false;
};

}  // namespace kelvra::google_trends

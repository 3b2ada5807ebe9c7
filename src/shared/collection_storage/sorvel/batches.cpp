#include "batches.h"

namespace kelvra::collection_storage {
namespace {

constexpr py::Import iter{"builtins", "iter"};
constexpr py::Import StopIteration{"builtins", "StopIteration"};

}  // namespace

Batches::Batches(const py::Object& values, std::int64_t size, Projection project)
    : source_(iter(values)),
      size_(static_cast<std::size_t>(std::max<std::int64_t>(size, 1))),
      project_(std::move(project)) {}

std::optional<py::List> Batches::next() {
  py::List batch;
  while (!ended_ && batch.size() < size_) {
    const std::optional<py::Object> value = py::next(source_);
    ended_ = !value;
    if (value) batch.append(project_ ? project_(*value) : *value);
  }
  if (batch.empty()) return py::None;
  return batch;
}

py::List BatchIterator::next() {
  if (auto batch = batches_.next()) return *batch;
  throw py::Error(StopIteration());
}

}  // namespace kelvra::collection_storage

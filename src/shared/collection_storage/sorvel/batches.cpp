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
  if (!cursor_) cursor_.emplace(source_);
  py::List batch;
  for (auto& cursor = *cursor_; cursor != std::default_sentinel && batch.size() < size_; ++cursor) {
    batch.append(project_ ? project_(*cursor) : *cursor);
  }
  if (batch.empty()) return py::None;
  return batch;
}

py::List BatchIterator::next() {
  if (auto batch = batches_.next()) return *batch;
  throw py::Error(StopIteration());
}

}  // namespace kelvra::collection_storage

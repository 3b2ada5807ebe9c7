// Lists of at most `size` values, cut from an iterable as it is read.
#pragma once

#include "extension/py.h"

namespace kelvra::collection_storage {

class Batches {
 public:
  using Projection = std::function<py::Object(const py::Object&)>;

  // Takes the iterable's iterator now, and reads no value before a batch is wanted, nor one
  // beyond it: an error of a later value surfaces only after the batches before it are sent.
  // A size of 0 or below puts every value in a batch of its own. Each value is projected as it is
  // read; the garbage collector cannot see its captures.
  Batches(const py::Object& values, std::int64_t size, Projection project = {});

  // The next batch, never empty; none once the values have ended.
  std::optional<py::List> next();

  void traverse(py::Visitor& visit) const { visit(source_); }

 private:
  py::Object source_;  // the iterator
  bool ended_ = false;
  std::size_t size_;
  Projection project_;
};

// `_batches(values, size)` for Python: an iterator over the batches.
class BatchIterator : public py::Instance {
 public:
  static std::unique_ptr<BatchIterator> create(const py::Object& values, const py::Int& size) {
    return std::make_unique<BatchIterator>(values, size.saturated());
  }
  BatchIterator(const py::Object& values, std::int64_t size) : batches_(values, size) {}

  py::Object iter() const { return self(); }
  py::List next();

  void traverse(py::Visitor& visit) const override { visit(batches_); }

 private:
  Batches batches_;
};

}  // namespace kelvra::collection_storage

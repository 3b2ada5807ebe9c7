// The MySQL repository of the collection storage. It never changes after construction and holds
// no connection: every operation takes a new one from its factory and closes it.
#pragma once

#include "extension/py.h"

namespace kelvra::collection_storage {

inline constexpr py::Global CollectionSchemaError{"CollectionSchemaError"};

class Repository : public py::Instance {
 public:
  static std::unique_ptr<Repository> create(const py::Object& settings, py::Int batch_size,
                                            const py::Object& connect_factory);
  Repository(py::Object settings, std::int64_t batch_size, std::optional<py::Object> factory)
      : settings_(std::move(settings)), batch_size_(batch_size), factory_(std::move(factory)) {}

  const py::Object& settings() const { return settings_; }
  std::int64_t batch_size() const { return batch_size_; }
  py::Object connect_factory() const;  // the caller's, or our bound `_connect`

  py::Object connect() const;  // a PyMySQL connection from the settings
  void create_schema() const;
  void check_schema() const;

  // Replaces everything stored for the document's source task, in one transaction.
  void persist(const py::Object& document) const;
  py::Int upsert_run(const py::Object& cursor, const py::Object& document) const;
  void insert_artifacts(const py::Object& cursor, const py::Int& run_id,
                        const py::Object& document) const;
  std::int64_t insert_datasets(const py::Object& cursor, const py::Int& run_id,
                               const py::Object& document) const;

  void traverse(py::Visitor& visit) const override { visit(settings_, factory_); }

 private:
  const py::Object settings_;
  const std::int64_t batch_size_;
  const std::optional<py::Object> factory_;
};

// The version in a row of `fetchone()`: a dict's "schema_version", a sequence's first item.
std::optional<py::Int> schema_version(const py::Object& row);

}  // namespace kelvra::collection_storage

// The problem taxonomy file: the known problems offered to the model, and the classification
// learnt for each error-signal fingerprint. It holds redacted texts and digests only.
//
// Readers take no lock: the file is only ever replaced whole. `persist` re-reads it under the
// writers' lock and merges, so concurrent analyses lose nothing.
#pragma once

#include "classification.h"

namespace kelvra::insight {

inline constexpr const char* TAXONOMY_SCHEMA_VERSION = "1.0";
inline constexpr std::size_t MAX_TAXONOMY_ITEMS = 200;
inline constexpr py::Global DEFAULT_TAXONOMY_PATH{"DEFAULT_TAXONOMY_PATH"};

class TaxonomyStore : public py::Instance {
 public:
  static std::unique_ptr<TaxonomyStore> create(const py::Path& path);
  explicit TaxonomyStore(py::Path path) : path_(std::move(path)) {}

  py::Path path() const { return path_; }

  py::Dict load() const;
  static py::List taxonomy_items(const py::Dict& state);
  std::optional<py::Dict> match(const py::Dict& state, const py::Dict& item) const;
  py::Dict persist(const py::Dict& state, const py::List& feedbacks,
                   const py::Dict& classifications) const;

  void traverse(py::Visitor& visit) const override { visit(path_); }

 private:
  std::optional<py::Dict> merged(const py::Dict& state, const py::Dict& latest,
                                 const py::List& feedbacks, const py::Dict& classifications) const;
  void write(const py::Dict& document) const;

  py::Path path_;
};

py::Dict empty_taxonomy();
std::optional<py::Str> signal_fingerprint(const py::Dict& item);

}  // namespace kelvra::insight

// An in-memory copy of one directory's stored credentials, which are costly to read. Any thread may
// use it.
#pragma once

#include "extension/lock.h"
#include "extension/py.h"

namespace kelvra::identity {

class CredentialCache : public py::Instance {
 public:
  static std::unique_ptr<CredentialCache> create(const py::Object& base_dir);
  explicit CredentialCache(py::Object store);

  void reload();  // a failure keeps the old copy

  std::optional<py::Str> session_id() const { return text_member("session_id"); }
  std::optional<py::Str> email() const { return text_member("email"); }
  std::optional<py::Str> jwt(const py::Str& system);  // forgets a token that has expired
  py::List token_systems() const;
  bool is_authenticated() const;

  void traverse(py::Visitor& visit) const override { visit(store_, lock_, record_); }

 private:
  std::optional<py::Str> text_member(const char* name) const;

  const py::Object store_;
  const py::Lock lock_;  // guards record_, and is never held while the store is read
  py::Dict record_;
};

}  // namespace kelvra::identity

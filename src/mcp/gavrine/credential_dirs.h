// The users' private credential directories, one for each user id under a common root.
//
// Ids come from a file that people edit. One that is not a single plain path component has no
// directory: it is neither named, created nor deleted. A directory that is a link, which could lead
// anywhere, is never ensured: no mode is ever set through it.
#pragma once

#include "extension/py.h"

namespace kelvra::identity {

class CredentialDirs {
 public:
  explicit CredentialDirs(py::Path root);  // creates the root; one that is a link keeps its mode

  const py::Path& root() const { return root_; }
  std::optional<py::Path> of(const py::Str& user_id) const;  // none for an id that can have none

  bool ensure(const py::Str& user_id) const;  // false for an id that can have no directory
  void remove(const py::Str& user_id) const;

  void traverse(py::Visitor& visit) const { visit(root_); }

 private:
  py::Path root_;
};

}  // namespace kelvra::identity

// The users of the shared MCP server, kept in one JSON file that holds only hashes of their keys.
//
// Nothing is cached. A change rewrites the file under a lock and swaps it in with one rename, so
// readers need no lock.
#pragma once

#include "credential_dirs.h"
#include "extension/py.h"

namespace kelvra::identity {

inline constexpr py::Global MCPUser{"MCPUser"};

py::Dict user_to_dict(const py::Object& user);

class Registry : public py::Instance {
 public:
  static std::unique_ptr<Registry> create(const py::Object& base_dir);
  explicit Registry(py::Path base_dir);

  py::List list_users() const;
  py::Dict add_user(const py::Str& description) const;
  bool remove_user(const py::Str& user_id, bool keep_credentials) const;
  py::Dict rotate_api_key(const py::Str& user_id) const;
  py::Object verify_api_key(const std::optional<py::Str>& api_key) const;

  py::Path base_dir() const { return base_dir_; }
  py::Path users_dir() const { return credential_dirs_.root(); }
  py::Path path() const { return base_dir_ / "mcp_users.json"; }
  py::Path lock_path() const { return base_dir_ / ".mcp_users.lock"; }
  std::optional<py::Path> credential_dir(const py::Str& user_id) const {
    return credential_dirs_.of(user_id);
  }

  void traverse(py::Visitor& visit) const override { visit(base_dir_, credential_dirs_); }

 private:
  py::List load() const;
  void save(const py::List& records) const;
  py::Object user_of(const py::Str& user_id, const py::Dict& record) const;

  const py::Path base_dir_;
  const CredentialDirs credential_dirs_;
};

}  // namespace kelvra::identity

// The user registry: the API-key users of the shared MCP server and their credential directories.
#include "extension/module.h"

#include "api_key.h"
#include "mcp/common/identifiers.h"
#include "registry.h"

using namespace kelvra;
using namespace kelvra::identity;

KELVRA_MODULE(gavrine, m) {
  m.doc("The API-key users of the shared MCP server.");
  m.constant("API_KEY_PREFIX", API_KEY_PREFIX);
  m.constant("API_KEY_RANDOM_LENGTH", API_KEY_RANDOM_LENGTH);
  // A key is the 11-character prefix plus 32 drawn characters, 43 in all.
  m.def<&generate_api_key>("generate_api_key", "Draws a new API key.");

  // Registry::user_of passes these four by position, so the order here and there must stay the
  // same. credential_dir is None for an id that is no plain path component; the key's hash is left
  // out of the record.
  m.record(MCPUser, "MCP 用户记录，包含凭证隔离目录。",
           {py::field<py::Str>("user_id"), py::field<py::Str>("description"),
            py::field<py::Str>("created_at"), py::field<std::optional<py::Path>>("credential_dir")})
      .def<&user_to_dict>("to_dict", "Returns the fields, with the directory as text.");

  // No user list is kept in memory: the file is read again when users are needed, so an edit made
  // elsewhere counts from the next call. A clear key appears only in the results of add_user and
  // rotate_api_key, since the file holds its hash. keep_credentials is keyword-only, so a bare
  // True cannot be passed for it by position.
  m.type("MCPGavrine", "MCP 用户注册表管理器。")
      .init<&Registry::create>(py::arg("base_dir") = py::None)
      .property<&Registry::base_dir>("base_dir")
      .property<&Registry::users_dir>("users_dir")
      .property<&Registry::path>("path")
      .property<&Registry::lock_path>("lock_path")
      .def<&Registry::list_users>("list_users", "Returns the users, oldest first.")
      .def<&Registry::add_user>("add_user", "Creates a user. Only this result shows the key.",
                                py::arg("description") = "")
      .def<&Registry::remove_user>("remove_user", "Removes a user; false when there is none.",
                                   "user_id", py::keyword_only, py::arg("keep_credentials") = false)
      .def<&Registry::rotate_api_key>("rotate_api_key", "Replaces a user's key at once.", "user_id")
      .def<&Registry::verify_api_key>("verify_api_key", "Returns the key's user, or None.",
                                      "api_key")
      .def<&Registry::credential_dir>("credential_dir", "Names a user's credential directory.",
                                      "user_id")
      .def_static<&normalize_api_key>("normalize_api_key", "Drops blanks and a Bearer prefix.",
                                      "raw")
      .def_static<&hash_api_key>("hash_api_key", "Returns the stored form of a key.", "api_key");
}

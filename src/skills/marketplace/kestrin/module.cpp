// The remote skill installer: puts one skill of the skills marketplace into the central skill
// store and links it into the agent tools' skill directories.
#include "extension/module.h"

#include "identifier.h"
#include "installer.h"
#include "package.h"

using namespace kelvra;
using namespace kelvra::marketplace;

constexpr py::Import get_logger{"logging", "getLogger"};

KELVRA_MODULE(kestrin, m) {
  m.doc("Installs skills of the skills marketplace.");
  m.import_from("kelvra.skills.marketplace.client", MarketplaceClient);
  m.import_from("kelvra.skills.packaging", get_central_skills_dir);
  m.import_from("kelvra.skills.domain.exceptions", SkillRemoteError, error_to_dict);
  m.import_from("kelvra.version", get_version);
  m.import_from("kelvra.skills.marketplace.lorrow", get_client_id);
  m.constant("_logger", get_logger("kelvra.skills.marketplace.kestrin"));
  // The signature by which stage() tells an archive from a bare SKILL.md; it calls zip_magic()
  // itself and does not read this constant.
  m.constant("_ZIP_MAGIC", zip_magic());
  // These four set the starting limits under the names that the package code looks up with get()
  // while it downloads and unpacks, rather than using the defaults directly.
  m.constant(MAX_PACKAGE_BYTES.name(), DEFAULT_MAX_PACKAGE_BYTES);
  m.constant(MAX_UNPACKED_BYTES.name(), DEFAULT_MAX_UNPACKED_BYTES);
  m.constant(MAX_PACKAGE_MEMBERS.name(), DEFAULT_MAX_PACKAGE_MEMBERS);
  m.constant(DOWNLOAD_DEADLINE_SECONDS.name(), DEFAULT_DOWNLOAD_DEADLINE_SECONDS);

  m.def<&install_remote_skill>(
      "install_remote_skill", "Installs a marketplace skill and says what was put where.",
      "identifier", py::arg("version") = py::None, py::arg("skills_dir") = py::None,
      py::arg("runtime") = py::None, py::arg("force") = false, py::arg("share_code") = py::None);
  // The pair form is exposed because it returns a tuple instead of the C++ Identifier struct.
  m.def<&parse_identifier_pair>("_parse_identifier",
                                "Splits username@skill_name into its two parts.", "identifier");
  // Unlike an install, this clears nothing first: files already in the skill's directory that the
  // package lacks stay there. It checks the skill name itself, as no identifier was parsed.
  m.def<&build_skill_dir>("_build_skill_dir",
                          "Lays a skill package out in the central skill store.", "skill_name",
                          "content", "version");
  // Accepts status 200 alone, and writes the file only after the whole body has arrived within the
  // limits.
  m.def<&download_skill_file>("_download_skill_file", "Saves a skill package to a file.",
                              "download_url", "dest_path");
}

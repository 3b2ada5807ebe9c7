#include "package.h"

#include "identifier.h"

namespace kelvra::marketplace {
namespace {

constexpr py::Import http_get{"httpx", "get"};
constexpr py::Import BytesIO{"io", "BytesIO"};
constexpr py::Import ZipFile{"zipfile", "ZipFile"};

constexpr double DOWNLOAD_TIMEOUT_SECONDS = 60.0;

py::Object get(const py::Str& url) {
  return http_get(url, py::arg("follow_redirects") = true,
                  py::arg("timeout") = DOWNLOAD_TIMEOUT_SECONDS);
}

// zipfile drops drive letters, leading slashes and "." and ".." components from member names
// (and on Windows replaces the characters that names may not hold), creates no links and applies
// no modes.
void extract_archive(const py::Bytes& content, const py::Path& directory) {
  py::with(ZipFile(BytesIO(content)), [&](const py::Object& archive) {
    for (const py::Object& member : py::each(archive.call("infolist"))) {
      archive.call("extract", member, directory);
    }
  });
}

}  // namespace

py::Bytes zip_magic() { return py::Bytes(std::string_view("PK\x03\x04", 4)); }

void lay_out(const py::Path& directory, const py::Str& skill_name, const py::Bytes& content,
             const py::Str& version) {
  directory.make_directories();
  if (content.call("startswith", zip_magic()).truthy()) {
    extract_archive(content, directory);
  } else {
    (directory / "SKILL.md").write_bytes(content);
  }
  const py::Path data = directory / "data";
  data.make_directories();
  (data / "VERSION.json")
      .write_text(json::dump(py::Dict{{"version", version}, {"name", skill_name}}));
}

py::Path build_skill_dir(const py::Str& skill_name, const py::Bytes& content,
                         const py::Str& version) {
  require_safe_skill_name(skill_name);
  const py::Path directory = py::Path(get_central_skills_dir()) / skill_name;
  lay_out(directory, skill_name, content, version);
  return directory;
}

py::Bytes download(const py::Str& url) {
  const py::Object response = get(url);
  response.call("raise_for_status");
  return response.attr("content").as<py::Bytes>();
}

void download_skill_file(const py::Str& download_url, const py::Path& dest_path) {
  const py::Object response = get(download_url);
  const py::Object status = response.attr("status_code");
  if (status.to_int() != 200) {
    throw py::Error(SkillRemoteError("下载技能文件失败，HTTP " + status.str(),
                                     py::arg("endpoint") = download_url,
                                     py::arg("status_code") = status));
  }
  dest_path.parent().make_directories();
  dest_path.write_bytes(response.attr("content").as<py::Bytes>());
}

}  // namespace kelvra::marketplace

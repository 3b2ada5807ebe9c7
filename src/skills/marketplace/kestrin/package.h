// Skill packages: downloading one, and laying it out as a skill directory.
//
// A package is a ZIP archive of the skill's files or, in the older form, the text of SKILL.md.
// Anyone may publish on the marketplace, so what a package may cost this machine is bounded: the
// limits are module settings, read at every use, so a caller may change them.
#pragma once

#include "extension/py.h"

namespace kelvra::marketplace {

inline constexpr py::Global get_central_skills_dir{"get_central_skills_dir"};
inline constexpr py::Global SkillRemoteError{"SkillRemoteError"};

inline constexpr py::Global MAX_PACKAGE_BYTES{"MAX_PACKAGE_BYTES"};
inline constexpr py::Global MAX_UNPACKED_BYTES{"MAX_UNPACKED_BYTES"};
inline constexpr py::Global MAX_PACKAGE_MEMBERS{"MAX_PACKAGE_MEMBERS"};
inline constexpr py::Global DOWNLOAD_DEADLINE_SECONDS{"DOWNLOAD_DEADLINE_SECONDS"};

inline constexpr std::int64_t DEFAULT_MAX_PACKAGE_BYTES = std::int64_t{50} << 20;
inline constexpr std::int64_t DEFAULT_MAX_UNPACKED_BYTES = std::int64_t{200} << 20;
inline constexpr std::int64_t DEFAULT_MAX_PACKAGE_MEMBERS = 10'000;
inline constexpr std::int64_t DEFAULT_DOWNLOAD_DEADLINE_SECONDS = 300;  // seconds

py::Bytes zip_magic();

// The package's files and data/VERSION.json, written into `directory`, which is created and must
// be new and empty. Archive members never land outside it. ValueError for an archive past the
// limits, before anything is written.
void stage(const py::Path& directory, const py::Str& skill_name, const py::Bytes& content,
           const py::Str& version);

// Lays a staged package over an installation. A link found where the package puts a file or a
// directory is removed, never followed or written through (a hard link neither), so nothing
// outside `target` changes, whatever it held before. Files that the package lacks stay.
void overlay(const py::Path& source, const py::Path& target);

// OSError when the skill's directory in the store is a link: the install would land wherever it
// points.
void refuse_linked_skill_dir(const py::Path& directory);

// The skill's directory in the central store, laid out in place.
py::Path build_skill_dir(const py::Str& skill_name, const py::Bytes& content,
                         const py::Str& version);

// The body of a GET that follows redirects, within the download limits (SkillRemoteError);
// HTTPStatusError for a final status outside 2xx.
py::Bytes download(const py::Str& url);

// Saves a download; SkillRemoteError for any status but 200.
void download_skill_file(const py::Str& download_url, const py::Path& dest_path);

}  // namespace kelvra::marketplace

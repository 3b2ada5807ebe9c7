// Skill packages: downloading one, and laying it out as a skill directory.
//
// A package is a ZIP archive of the skill's files or, in the older form, the text of SKILL.md.
#pragma once

#include "extension/py.h"

namespace kelvra::marketplace {

inline constexpr py::Global get_central_skills_dir{"get_central_skills_dir"};
inline constexpr py::Global SkillRemoteError{"SkillRemoteError"};

py::Bytes zip_magic();

// The package's files and data/VERSION.json, written into `directory`, which is created. Archive
// members never land outside it. Files of the directory that the package lacks stay.
void lay_out(const py::Path& directory, const py::Str& skill_name, const py::Bytes& content,
             const py::Str& version);

// The skill's directory in the central store, laid out in place.
py::Path build_skill_dir(const py::Str& skill_name, const py::Bytes& content,
                         const py::Str& version);

// The body of a GET that follows redirects; HTTPStatusError for a final status outside 2xx.
py::Bytes download(const py::Str& url);

// Saves a download; SkillRemoteError for any status but 200.
void download_skill_file(const py::Str& download_url, const py::Path& dest_path);

}  // namespace kelvra::marketplace

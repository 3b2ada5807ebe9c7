// Marketplace identifiers, "username@skill_name", and the skill names that may name a directory.
#pragma once

#include "extension/py.h"

namespace kelvra::marketplace {

struct Identifier {
  py::Str user_name;
  py::Str skill_name;
};

// ValueError for anything but one "@" between a user name and a safe skill name.
Identifier parse_identifier(const py::Str& identifier);
py::Tuple parse_identifier_pair(const py::Str& identifier);

// A skill name becomes a directory of the central store, so it must stay a single path component.
bool is_safe_skill_name(const py::Str& skill_name);
void require_safe_skill_name(const py::Str& skill_name);  // ValueError

}  // namespace kelvra::marketplace

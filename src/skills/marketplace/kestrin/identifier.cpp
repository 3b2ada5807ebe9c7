/*
 * Splits an identifier at its single "@" and accepts a skill name only if it can stand as one path
 * component; a refusal raises ValueError.
 */
#include "identifier.h"

namespace kelvra::marketplace {
namespace {

#ifdef _WIN32
// The explicit length keeps the trailing NUL in the set; a view made from the literal alone would
// end before it.
constexpr std::u32string_view PATH_CHARACTERS{U"/\\:\0", 4};
#else
constexpr std::u32string_view PATH_CHARACTERS{U"/\\\0", 3};
#endif

}  // namespace

bool is_safe_skill_name(const py::Str& skill_name) {
  if (skill_name.empty() || skill_name == "." || skill_name == "..") return false;
  return std::ranges::none_of(skill_name, [](char32_t c) { return contains(PATH_CHARACTERS, c); });
}

void require_safe_skill_name(const py::Str& skill_name) {
  if (!is_safe_skill_name(skill_name)) {
    throw py::Error(py::ValueError, "无效的技能名称: " + skill_name.repr());
  }
}

Identifier parse_identifier(const py::Str& identifier) {
  // "a@b@c" fails here; "@pdf" passes and fails below on its empty user name. Exactly one "@" also
  // means that split_once finds its two parts.
  if (identifier.count("@") != 1) {
    throw py::Error(py::ValueError, "无效的 Skill 标识符: " + identifier.repr() +
                                        "，应为 username@skill_name 格式");
  }
  const auto parts = identifier.split_once("@");
  if (parts->before.empty() || !is_safe_skill_name(parts->after)) {
    throw py::Error(py::ValueError, "标识符格式错误: " + identifier.repr());
  }
  return {parts->before, parts->after};
}

py::Tuple parse_identifier_pair(const py::Str& identifier) {
  const Identifier parsed = parse_identifier(identifier);
  return {parsed.user_name, parsed.skill_name};
}

}  // namespace kelvra::marketplace

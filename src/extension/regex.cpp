/*
 * Hands matching to compiled `re` objects and turns what comes back into C++ types: None becomes
 * an empty optional, a match object a Match. A Regex compiles its expression through Pattern's
 * constructor and then searches as a Pattern.
 */
#include "extension/regex.h"

#include "extension/list.h"

namespace kelvra::py {
namespace {

constexpr Import re_compile{"re", "compile"};
constexpr Import re_escape{"re", "escape"};

std::optional<Match> matched(const Object& result) {
  if (result.is_none()) return None;
  return Match(result);
}

}  // namespace

std::optional<Str> Match::group(const Object& group) const {
  // `re` gives None for a group that took no part; that is no Str, so the optional stays empty,
  // while a group that matched nothing gives "".
  return match_.item(group).try_as<Str>();
}
std::size_t Match::start(const Object& group) const { return match_.call("start", group).to_int(); }
std::size_t Match::end(const Object& group) const { return match_.call("end", group).to_int(); }

Pattern::Pattern(const Str& expression, int flags) : Object(re_compile(expression, flags)) {}

Str Pattern::escape(const Str& literal) { return re_escape(literal).as<Str>(); }

// `from` moves the starting point without cutting the text, so `^b` searched in "ab" from 1 finds
// nothing, and offsets still count from the text's start.
std::optional<Match> Pattern::search(const Str& text, std::size_t from) const {
  return matched(call("search", text, from));
}

std::optional<Match> Pattern::match(const Str& text, std::size_t at) const {
  return matched(call("match", text, at));
}

std::optional<Match> Pattern::full_match(const Str& text) const {
  return matched(call("fullmatch", text));
}

std::vector<Match> Pattern::find_all(const Str& text) const {
  std::vector<Match> matches;
  for (const Object& found : each(call("finditer", text))) matches.emplace_back(found);
  return matches;
}

std::vector<Str> Pattern::split(const Str& text) const {
  return call("split", text).as<List>().to_vector<Str>();
}

Str Pattern::replace(const Str& text, const Object& replacement) const {
  // `re` takes the replacement before the text, the reverse of this method's order.
  return call("sub", replacement, text).as<Str>();
}

Pattern Regex::compiled() const {
  return {Object::Unchecked{}, compiled_.get([&] { return Pattern(expression_, flags_); })};
}

}  // namespace kelvra::py

// Whether every match of a regular expression holds one of a few characters, read from the
// expression at compile time: a text that holds none of them may be passed over without running
// it. The expression is read as the interpreter's `re` reads the subset that the rank patterns are
// written in; anything outside it stops the compile rather than being guessed at.
#pragma once

#include <cstddef>
#include <string_view>

namespace kelvra::corvane::pattern_holds {

// The characters looked for, and the words looked for whole.
struct Sought {
  std::u32string_view characters;
  std::u32string_view word;  // one word, whose first character need not be sought on its own
  bool ignore_case;
};

class Reader {
 public:
  constexpr Reader(std::string_view expression, const Sought& sought)
      : text_(expression), sought_(sought) {}

  // Whether every match of the whole expression holds a sought character or the word.
  constexpr bool every_match_holds() {
    const Piece whole = alternatives();
    if (at_ != text_.size()) throw "unbalanced parenthesis";
    return whole.holds;
  }

 private:
  // What is known of what a piece matches: whether it may match nothing, and whether every
  // match of it holds a sought character.
  struct Piece {
    bool empty;
    bool holds;
  };

  constexpr bool ahead(std::string_view what) const { return text_.substr(at_).starts_with(what); }

  constexpr char32_t code_point() {
    const auto byte = [&] { return static_cast<unsigned char>(text_[at_++]); };
    const unsigned char lead = byte();
    if (lead < 0x80) return lead;
    const std::size_t more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t c = lead & (0x3F >> more);
    for (std::size_t i = 0; i < more; ++i) c = (c << 6) | (byte() & 0x3F);
    return c;
  }

  constexpr bool sought(char32_t c) const {
    return sought_.characters.find(c) != std::u32string_view::npos;
  }

  // Whether a text that holds `c` holds a sought character wherever the pattern matches it:
  // with case ignored, every character that the interpreter takes for it is sought too.
  constexpr bool sought_as_matched(char32_t c) const {
    if (!sought(c)) return false;
    if (!sought_.ignore_case) return true;
    if (c >= U'a' && c <= U'z' && !sought(c - 32)) return false;
    if (c >= U'A' && c <= U'Z' && !sought(c + 32)) return false;
    if ((c == U's' || c == U'S') && !sought(U'ſ')) return false;
    if ((c == U'k' || c == U'K') && !sought(U'\u212A')) return false;
    if ((c == U'i' || c == U'I') && (!sought(U'\u0130') || !sought(U'\u0131'))) return false;
    // Characters that have a case beyond ASCII are not read here.
    if (c >= 0x80 && c < 0x2E80) throw "a character with a case beyond ASCII";
    return true;
  }

  constexpr Piece alternatives() {
    Piece all = sequence();
    while (at_ < text_.size() && text_[at_] == '|') {
      ++at_;
      const Piece next = sequence();
      all = {all.empty || next.empty, all.holds && next.holds};
    }
    return all;
  }

  constexpr Piece sequence() {
    Piece all{true, false};
    while (at_ < text_.size() && text_[at_] != '|' && text_[at_] != ')') {
      Piece item = atom();
      item = quantified(item);
      all = {all.empty && item.empty, all.holds || (!item.empty && item.holds)};
    }
    return all;
  }

  constexpr Piece quantified(Piece item) {
    if (at_ == text_.size()) return item;
    std::size_t least = 1;
    const char c = text_[at_];
    if (c == '*' || c == '?') {
      least = 0;
      ++at_;
    } else if (c == '+') {
      ++at_;
    } else if (c == '{') {
      ++at_;
      least = 0;
      while (text_[at_] >= '0' && text_[at_] <= '9') least = least * 10 + (text_[at_++] - '0');
      while (text_[at_] != '}') ++at_;
      ++at_;
    } else {
      return item;
    }
    if (at_ < text_.size() && (text_[at_] == '?' || text_[at_] == '+')) ++at_;
    return least == 0 ? Piece{true, false} : item;
  }

  constexpr Piece atom() {
    const char c = text_[at_];
    if (c == '(') return group();
    if (c == '[') return character_class();
    if (c == '^' || c == '$') {
      ++at_;
      return {true, false};
    }
    if (c == '.') {
      ++at_;
      return {false, false};
    }
    if (c == '\\') {
      ++at_;
      const char escaped = text_[at_++];
      if (escaped == 'b' || escaped == 'B' || escaped == 'A' || escaped == 'Z')
        return {true, false};
      if (std::string_view("sSdDwWntr").find(escaped) != std::string_view::npos) {
        return {false, false};
      }
      return {false, sought_as_matched(static_cast<unsigned char>(escaped))};
    }
    if (!sought_.word.empty() && holds_word_ahead()) return {false, true};
    return {false, sought_as_matched(code_point())};
  }

  // The sought word, written out as plain characters from here.
  constexpr bool holds_word_ahead() {
    const std::size_t start = at_;
    for (const char32_t c : sought_.word) {
      if (at_ == text_.size() || code_point() != c) {
        at_ = start;
        return false;
      }
    }
    // A quantifier after its last character would let the word be cut short.
    if (at_ < text_.size() && std::string_view("*?+{").find(text_[at_]) != std::string_view::npos)
      throw "a quantifier after the sought word";
    return true;
  }

  constexpr Piece group() {
    ++at_;
    bool around = false;
    if (ahead("?:")) {
      at_ += 2;
    } else if (ahead("?P<")) {
      while (text_[at_] != '>') ++at_;
      ++at_;
    } else if (ahead("?=") || ahead("?!")) {
      at_ += 2;
      around = true;
    } else if (ahead("?<=") || ahead("?<!")) {
      at_ += 3;
      around = true;
    } else if (ahead("?")) {
      throw "a group of a kind not read here";
    }
    const Piece inside = alternatives();
    if (at_ == text_.size() || text_[at_] != ')') throw "unbalanced parenthesis";
    ++at_;
    // What is looked at around a match is no part of it.
    return around ? Piece{true, false} : inside;
  }

  constexpr Piece character_class() {
    ++at_;
    bool holds = true;
    if (ahead("^")) {
      ++at_;
      holds = false;
    }
    bool first = true;
    while (at_ < text_.size() && (first || text_[at_] != ']')) {
      first = false;
      char32_t low;
      if (text_[at_] == '\\') {
        ++at_;
        const char escaped = text_[at_++];
        if (std::string_view("sSdDwWntr").find(escaped) != std::string_view::npos) {
          holds = false;
          continue;
        }
        low = static_cast<unsigned char>(escaped);
      } else {
        low = code_point();
      }
      char32_t high = low;
      if (ahead("-") && text_.substr(at_ + 1, 1) != "]") {
        ++at_;
        high = code_point();
      }
      // A long range stands for too many characters to seek.
      if (high - low > 64) {
        holds = false;
        continue;
      }
      for (char32_t c = low; c <= high && holds; ++c) holds = sought_as_matched(c);
    }
    if (at_ == text_.size()) throw "unbalanced bracket";
    ++at_;
    return {false, holds};
  }

  std::string_view text_;
  Sought sought_;
  std::size_t at_ = 0;
};

constexpr bool every_match_holds(std::string_view expression, const Sought& sought) {
  return Reader(expression, sought).every_match_holds();
}

}  // namespace kelvra::corvane::pattern_holds

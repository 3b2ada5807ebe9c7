// What the readers of one question took of it, and what none of them took.
//
// Each reader (time, figures, fields and breakdowns, filter values, ranks, conditions, currency,
// platform, comparison, negation) records the spans it consumed, once. What no reader took is
// unread, less the filler words that split it (的, 请问, 帮我查一下, 谢谢, punctuation, emoji)
// and the passages of function words only (拉下, 哪几个, 给个, thx: word_kinds.h). Any other
// unread passage may restrict or change what is asked, whether it holds a number or a word of
// time, rank, comparison, average, share or negation, or names goods, a colour, a category or an
// event (头灯, 蓝色款, 大促期间): a plan must not answer as if it had read it.
//
// Readers give spans of the normalised text they read, or of that text as it was given to them.
// Passages are quoted, and their spans given, in the user's own code points, through the
// normalisation of each character (… is three points once normalised, and one as written); where
// characters compose with each other, so that no such map holds, they are quoted from the
// normalised form and spans of the text as given are not taken.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "text.h"
#include "word_kinds.h"

namespace kelvra::planner {

struct Passage {
  Span span;  // in the user's question when the ledger is aligned, else in the normalised one
  py::Str text;
  bool meaningful;  // false where what follows takes it in rather than restricts to it (也算)
  WordKinds kinds;  // what it holds: goods or other names, numbers, words of time, rank...
  // The count it asks for again, where it is a pronoun and a count only (哪两个, 这三个).
  std::optional<std::size_t> repeated;
};

// Whether the words at `at` take in what stands before them rather than restrict to it: 也算,
// 的也包括 (不及时的也算 asks for no row less).
bool takes_in(TextView text, std::size_t at);

class Ledger {
 public:
  // The ledger of a question as `read_question_text` gave it, whose readers read `reading`: its
  // text, or that text with words blanked, offsets kept.
  explicit Ledger(const QuestionText& question);
  Ledger(const QuestionText& question, const py::Str& reading);

  // The normalised question, which readers read.
  const py::Str& text() const { return text_; }
  // The question's own text normalised, nothing blanked.
  const py::Str& question_text() const { return question_.text; }
  // Whether each character of the text the readers were given maps onto the normalised text.
  bool aligned() const { return aligned_; }

  // A span of the normalised question.
  void read(Span span);
  void read(const Spans& spans);
  // Every occurrence of a normalised word.
  void read_word(const py::Str& word);
  // A span of the text the readers were given, before it was normalised; ignored when the ledger
  // is not aligned.
  void read_written(Span span);
  // A span of the question's own text normalised, which a reader of the whole question reads
  // where the others were given it with words blanked; ignored when the ledger is not aligned.
  void read_question(Span span);
  // Passages that count as read only where a reader took something inside them: a refusal
  // (不要VC) is read whole where the platform reader took VC and honoured the refusal, and not at
  // all where no reader took anything of it (不看每天 before day rows are refused).
  void read_where_taken(const Spans& passages);
  // Words of the question's own text normalised, as read_question takes them, that count as read
  // where a reader took something of `value`, a span of that text too: the name of a field and its
  // copula before a value that a filter took (店铺为 of 店铺为远川-美国).
  void read_question_before(Span words, Span value);

  // The passages that no reader took, outside the filler words, in question order. One sweep of
  // the question, whatever the number of spans.
  std::vector<Passage> unread() const;

  // A span of the normalised question as the user wrote it (单位：千件 where the readers read
  // 单位:千件); the normalised text where the ledger is not aligned.
  py::Str quoted(Span span) const;
  // A span of the text the readers were given as the user wrote it, without the blanks at its
  // ends, and widened to the whole of each word read as another that it cuts into: 排第几 of
  // 是不是销售额第一, which reads as 销售额排第几, quotes 是不是销售额第一.
  py::Str quoted_as_given(Span span) const;

 private:
  QuestionText question_;
  py::Str text_;
  Text points_;
  bool whole_;  // the readers were given the question itself, nothing blanked
  // For each code point of the question's own text normalised and its end, the code point of
  // the question it comes from, where the readers were given the question with words blanked.
  std::vector<std::size_t> question_written_at_;
  bool aligned_ = false;
  // For each code point of the text as given and its end, where it stands once normalised; and
  // for each normalised code point, the one it comes from.
  std::vector<std::size_t> normalized_at_;
  std::vector<std::size_t> written_at_;
  std::vector<int> marks_;  // +1 where a read span starts, -1 where it ends
  Spans conditional_;
  std::vector<std::pair<Span, Span>> before_taken_;  // the words, and what must be taken of it

  void map_question(TextView question);
  Span widened_over_readings(Span span, Span written) const;
  // A span of the question's own text normalised, in the normalised text; none when the ledger is
  // not aligned and the readers were not given the question itself.
  std::optional<Span> question_span(Span span) const;
};

}  // namespace kelvra::planner

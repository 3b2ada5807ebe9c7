// Gives the tests a handle on each word of src/extension. It is not part of the package.
#include "extension/module.h"

#include "extension/clock.h"
#include "extension/hash.h"
#include "extension/lock.h"
#include "extension/logger.h"
#include "extension/py.h"
#include "extension/runs.h"
#include "extension/sqlite.h"

using namespace kelvra;

namespace {

constexpr py::Global Login{"Login"};
constexpr py::Global ProbeError{"ProbeError"};
// The number is optional, and its group has no name, so it is read by position. In "Ab=12 c" the
// pattern matches "Ab=12" and then "c", the second without a number; IGNORE_CASE lets the capital
// through.
constexpr py::Regex PAIR{R"((?P<key>[a-z]+)(?:=(\d+))?)", py::Regex::IGNORE_CASE};

enum class Colour { red, green };
const char* to_python(Colour colour) { return colour == Colour::red ? "red" : "green"; }

struct Swatch {
  Colour colour;
  std::optional<int> shade;
};
py::Dict to_python(const Swatch& swatch) {
  return {{"shade", swatch.shade}, {"colour", swatch.colour}};
}

py::Dict typed(const py::Str& text, py::List items, std::int64_t count,
               const std::optional<py::Dict>& options, bool flag, double ratio) {
  return {{"text", text},       {"items", items}, {"count", count},
          {"options", options}, {"flag", flag},   {"ratio", ratio}};
}

// One swatch with a shade and one without, so that both states of the optional reach Python.
std::vector<Swatch> swatches() { return {{Colour::red, 1}, {Colour::green, py::None}}; }

py::Dict text_forms(const py::Str& text) {
  return {{"strip", text.strip()},
          {"split", text.split()},
          {"lines", text.split_lines()},
          {"folded", text.nfkc().casefold()},
          {"copy", py::Str(text.code_points())},
          {"slice", text.slice(1, 4)},
          {"find", text.find("a", 1)},
          {"spaces", std::ranges::count_if(text, py::is_space)},
          {"before_m", text < "m"}};
}

py::List pairs(const py::Str& text) {
  // For "ab=12" the tuple is (0, "ab", "12"): the key is fetched by name, the number by position
  // and still as text.
  return py::List::from(PAIR.find_all(text), [](const py::Match& match) {
    return py::Tuple{match.start(), match.text("key"), match.group(2)};
  });
}

// The runs of ASCII letters and digits and of common ideographs, with their kinds.
py::List runs(const py::Str& text) {
  // Letters and digits share kind 1, so "a1" is one run, while "ab价1" changes kind twice and gives
  // three. Kind 0 stands for everything else.
  const auto kind_of = [](char32_t c) {
    return py::is_ascii_alnum(c) ? 1 : c >= 0x4E00 && c <= 0x9FFF ? 2 : 0;
  };
  const std::u32string points = text.code_points();
  return py::List::from(py::runs_of(points, kind_of), [](const py::Run<int>& run) {
    return py::Tuple{py::Str(run.text), run.kind};
  });
}

bool is_decimal(const py::Str& text) { return text.is_decimal(); }

py::Str dump_json(const py::Object& value, bool compact, std::optional<std::int64_t> indent,
                  bool sort_keys) {
  // A missing indent stays missing, so that it can be told apart from an indent of 0.
  const std::optional<int> spaces =
      indent ? std::optional<int>(static_cast<int>(*indent)) : py::None;
  return json::dump(value, {.compact = compact, .indent = spaces, .sort_keys = sort_keys});
}

// Copies of the templates in turn, each with the keys written from one list of values.
py::List filled_copies(const py::List& templates, const py::List& keys, const py::List& values) {
  std::vector<py::Cell> cells;
  // The cells are made once, in the order of the keys, and reused for every row, even when
  // consecutive rows come from different templates.
  for (const py::Object& key : keys) cells.emplace_back(key);
  py::List rows;
  for (std::size_t at = 0; at < values.size(); ++at) {
    // Templates are taken in rotation: with two templates and five lists of values, the rows use
    // 0, 1, 0, 1, 0. Writing to a copy lets a template serve again. There must be at least one
    // template unless values is empty.
    py::Dict row = templates[at % templates.size()].as<py::Dict>().copy();
    const py::List cells_of_row = values[at].as<py::List>();
    // The keys set the count, so a list of values needs at least as many items as there are keys;
    // further items are ignored.
    for (std::size_t cell = 0; cell < cells.size(); ++cell)
      cells[cell].write(row, cells_of_row[cell]);
    rows.append(row);
  }
  return rows;
}

constexpr std::array NAMES{"imageUrls", "variationAsins", "", "价格"};
bool is_a_name(const py::Object& value) { return value.is_one_of(NAMES); }

py::Str lenient(const py::Object& value) { return value.get("a").get("b").text(); }

// Anything that is not a list counts as an empty one and has depth 1, so [[], [1]] gives 3: the
// number 1 gives 1, [1] gives 2, and the outer list adds one more.
std::int64_t depth(const py::Object& value) {
  // Held until the call returns, so there is one guard for each level of nesting that is open on
  // the C++ stack.
  const py::RecursionGuard guard;
  std::int64_t deepest = 0;
  for (const py::Object& item : value.list_or_empty()) deepest = std::max(deepest, depth(item));
  return deepest + 1;
}

// Items come first, then the values of the dictionary; its keys are not passed on.
void visit_all(const py::List& items, const py::Dict& entries, const py::Object& visit) {
  for (const py::Object& item : items) visit(item);
  for (const auto& [key, value] : entries) visit(value);
}

// The action's result is dropped. A failure comes out as ProbeError with the same message and
// keeps the first error as its cause.
void translate(const py::Object& action) {
  const auto outcome = py::caught([&] { action(); });
  if (!outcome.ok())
    throw py::Error(ProbeError, outcome.error().message()).caused_by(outcome.error());
}

void within(const py::Object& manager, const py::Object& body) {
  py::with(manager, [&](const py::Object& entered) { body(entered); });
}

// The body is called inside the guarded function, so an error from the call itself is covered too.
// The cleanup's own result is dropped.
py::Object call_finally(const py::Object& body, const py::Object& cleanup) {
  return py::finally([&] { return body(); }, [&] { cleanup(); });
}

py::Object adder(const py::Object& base) {
  // Captures by value because the returned function outlives this call, and a reference to base
  // would dangle. The order of the operands matters for text: adder("a")("b") gives "ab".
  return py::function("add", [=](const py::Object& more) { return py::add(base, more); }, "more");
}

void replace_file(const py::Path& target, const py::Object& write) {
  // The callback gets the sibling's path, not the target's, and must write there for its content
  // to take the target's place.
  py::replace_atomically(
      target, [&](const py::Path& sibling) { write(sibling); }, py::PRIVATE_FILE);
}

void make_private_directory(const py::Path& directory) {
  directory.make_directories(py::PRIVATE_DIRECTORY);
}

void create_private_text(const py::Path& file, const py::Str& text) {
  file.create_text(text, py::PRIVATE_FILE);
}

bool while_locked(const py::Path& file, double seconds, const py::Object& action) {
  py::FileLock lock(file);
  // False means that the action never ran. When it does run, the lock object is still in scope.
  if (!lock.acquire_within(seconds, 0.01)) return false;
  action();
  return true;
}

py::Object record_visit(const py::Path& file, const py::Str& name,
                        const py::Object& before_commit) {
  const sql::Database database(file);
  // SQLite cannot switch to WAL inside a transaction, so this comes before the one below.
  database.connect().enable_wal();
  return database.immediate([&](sql::Connection& db) {
    db.execute("CREATE TABLE IF NOT EXISTS visits (name TEXT)");
    db.execute("INSERT INTO visits VALUES (?)", name);
    // Runs while the row is written but the transaction is still open, so a test can look at or
    // disturb that very moment. The count is taken afterwards and includes the new row: the first
    // visit in a new file gives 1.
    before_commit();
    return db.query_one("SELECT COUNT(*) AS visits FROM visits").value()["visits"];
  });
}

// Awaits `source()` at the bottom of a chain of C++ coroutines, noting each level's clean-up.
py::Task<py::Object> nested(std::int64_t levels, py::Object source, py::List log) {
  if (levels == 0) co_return co_await source();
  const auto note = [&] { log.append(levels); };
  // The inner level finishes before this one's note is taken, so nested(2, ...) logs 1 and then 2;
  // level 0 logs nothing. The note refers to this coroutine's own parameters, which live in its
  // frame across the wait.
  co_return co_await py::finally(nested(levels - 1, source, log), note);
}

py::Task<std::int64_t> one() { co_return 1; }

// Each await adds one, so it takes as many awaits as times says, and none for zero or less. Since
// one() never waits for anything, a large number tests a long row of awaits that complete at once.
py::Task<std::int64_t> count_without_suspending(std::int64_t times) {
  std::int64_t total = 0;
  while (total < times) total += co_await one();
  co_return total;
}

// An error comes back as an ordinary result instead of being raised, so a test can inspect the
// exception object itself.
py::Task<py::Object> outcome_of(py::Object awaitable) {
  const auto outcome = co_await py::caught(py::awaited(awaitable));
  co_return outcome.ok() ? outcome.value() : outcome.error();
}

py::Task<void> async_within(py::Object manager, py::Object body) {
  // A coroutine lambda reads its captures from the lambda object, so that object must outlive the
  // wait. As a named local it stays in this coroutine's frame until async_with is done.
  const auto run = [&](py::Object entered) -> py::Task<void> { co_await body(entered); };
  co_await py::async_with(manager, run);
}

py::Task<py::Object> await_finally(py::Object body, py::Object cleanup) {
  // The cleanup is called only when its turn comes, and its result is then awaited as well. The
  // body, in contrast, is called before the guard is set up, so the guard covers the wait for its
  // result.
  const auto clean = [&] { return py::awaited(cleanup()); };
  co_return co_await py::finally(py::awaited(body()), clean);
}

class Box : public py::Instance {
 public:
  static std::unique_ptr<Box> create(const py::Object& content) {
    auto box = std::make_unique<Box>();
    box->content = content;
    return box;
  }

  py::Task<py::Object> content_after(py::Object delay) const {
    // The content is read after the wait, so a value assigned to the box in the meantime is the
    // one returned.
    co_await delay();
    co_return content;
  }
  // The content may refer back to its box. Reporting it here lets Python's cycle collector find
  // such a loop, and any further object member would need the same.
  void traverse(py::Visitor& visit) const override { visit(content); }

  py::Object content;
};

// A Box's content, read through the state that any object may or may not have.
py::Object content_of(const py::Object& box) { return py::Instance::as<Box>(box, "Box").content; }

}  // namespace

KELVRA_MODULE(probe, m) {
  // Based on ValueError, so Python code that catches ValueError also catches a translated error.
  m.exception(ProbeError, "A translated error.", py::ValueError);
  m.record(Login, "A record with a secret.",
           {py::field<py::Str>("user"), py::field<py::Str>("token").secret().defaults_to("")});
  // A box made without an argument holds None. The static depth needs no box and is reachable only
  // through this type.
  m.type("Box", "Holds one value.")
      .init<&Box::create>(py::arg("content") = py::None)
      .attribute<&Box::content>("content")
      .def<&Box::content_after>("content_after", "Waits, then looks.", "delay")
      .def_static<&depth>("depth", nullptr, "value");
  m.def<&content_of>("content_of", nullptr, "box");

  // The names pair up with the parameters of typed by position, so both must keep the same order.
  // Those from options on can only be passed by keyword, and options itself has no default here.
  m.def<&typed>("typed", "Returns its arguments.", "text", "items", py::arg("count") = 3,
                py::keyword_only, "options", py::arg("flag") = false, py::arg("ratio") = 0.5);
  m.def<&swatches>("swatches", nullptr);
  m.def<&text_forms>("text_forms", nullptr, "text");
  m.def<&pairs>("pairs", nullptr, "text");
  m.def<&runs>("runs", nullptr, "text");
  m.def<&is_decimal>("is_decimal", nullptr, "text");
  m.def<&dump_json>("dump_json", nullptr, "value", py::keyword_only, py::arg("compact") = false,
                    py::arg("indent") = py::None, py::arg("sort_keys") = false);
  m.def<&lenient>("lenient", nullptr, "value");
  m.def<&is_a_name>("is_a_name", nullptr, "value");
  m.def<&filled_copies>("filled_copies", nullptr, "templates", "keys", "values");
  m.def<&visit_all>("visit_all", nullptr, "items", "entries", "visit");
  m.def<&translate>("translate", nullptr, "action");
  m.def<&within>("within", nullptr, "manager", "body");
  m.def<&call_finally>("call_finally", nullptr, "body", "cleanup");
  m.def<&adder>("adder", nullptr, "base");
  m.def<&replace_file>("replace_file", nullptr, "target", "write");
  m.def<&make_private_directory>("make_private_directory", nullptr, "directory");
  m.def<&create_private_text>("create_private_text", nullptr, "file", "text");
  m.def<&while_locked>("while_locked", nullptr, "file", "seconds", "action");
  m.def<&record_visit>("record_visit", nullptr, "file", "name", "before_commit");
  m.def<&nested>("nested", nullptr, "levels", "source", "log");
  m.def<&count_without_suspending>("count_without_suspending", nullptr, "times");
  m.def<&outcome_of>("outcome_of", nullptr, "awaitable");
  m.def<&async_within>("async_within", nullptr, "manager", "body");
  m.def<&await_finally>("await_finally", nullptr, "body", "cleanup");
}

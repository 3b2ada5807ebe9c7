#include "repository.h"

#include "transaction.h"

namespace kelvra::collection_storage {
namespace {

constexpr py::Late SCHEMA_STATEMENTS{"kelvra.shared.collection_storage.schema",
                                     "SCHEMA_STATEMENTS"};
constexpr py::Late SCHEMA_VERSION{"kelvra.shared.collection_storage.schema", "SCHEMA_VERSION"};
constexpr py::Import ModuleNotFoundError{"builtins", "ModuleNotFoundError"};

constexpr const char* MODULE_NAME = "collector_storage";
// Strict, whatever the server's default: a value that does not fit is an error, never cut.
constexpr const char* SQL_MODE = "TRADITIONAL";
constexpr const char* RECORD_VERSION =
    "INSERT INTO collection_schema_versions (module_name, schema_version) VALUES (%s, %s) "
    "ON DUPLICATE KEY UPDATE schema_version = schema_version";
constexpr const char* SELECT_VERSION =
    "SELECT schema_version FROM collection_schema_versions WHERE module_name = %s";

py::Object import_driver() {
  try {
    return py::import_module("pymysql");
  } catch (const py::Error& error) {
    if (!error.is(ModuleNotFoundError)) throw;
    throw py::Error(py::RuntimeError, "缺少 PyMySQL 依赖，无法连接采集数据 MySQL").caused_by(error);
  }
}

py::Object read_version(const py::Object& connection) {
  return py::with(connection.call("cursor"), [](const py::Object& cursor) {
    cursor.call("execute", SELECT_VERSION, py::Tuple{MODULE_NAME});
    return py::Object(schema_version(cursor.call("fetchone")));
  });
}

void require_version(const py::Object& found) {
  const py::Object expected = SCHEMA_VERSION.get();
  if (found == expected) return;
  throw py::Error(
      CollectionSchemaError,
      py::format("采集数据 MySQL Schema 版本不匹配：需要 {}，实际 {}", expected, found));
}

}  // namespace

std::unique_ptr<Repository> Repository::create(const py::Object& settings, py::Int batch_size,
                                               const py::Object& connect_factory) {
  const std::int64_t size = batch_size.clamp(1, std::numeric_limits<std::int64_t>::max());
  auto factory = connect_factory.truthy() ? std::optional(connect_factory) : py::None;
  return std::make_unique<Repository>(settings, size, std::move(factory));
}

py::Object Repository::connect_factory() const {
  return factory_ ? *factory_ : self().attr("_connect");
}

py::Object Repository::connect() const {
  const py::Object pymysql = import_driver();
  const py::Str ca = settings_.attr("ssl_ca").text();
  const bool verify = !ca.empty();
  return pymysql.call(
      "connect", py::arg("host") = settings_.attr("host"), py::arg("port") = settings_.attr("port"),
      py::arg("user") = settings_.attr("user"), py::arg("password") = settings_.attr("password"),
      py::arg("database") = settings_.attr("database"), py::arg("charset") = "utf8mb4",
      py::arg("connect_timeout") = settings_.attr("connect_timeout_seconds"),
      py::arg("read_timeout") = 60, py::arg("write_timeout") = 60, py::arg("autocommit") = false,
      py::arg("cursorclass") = pymysql.attr("cursors").attr("DictCursor"),
      py::arg("ssl_ca") = verify ? py::Object(ca) : py::None, py::arg("ssl_verify_cert") = verify,
      py::arg("ssl_verify_identity") = verify, py::arg("sql_mode") = SQL_MODE);
}

void Repository::create_schema() const {
  in_transaction(connect_factory()(), [](const py::Object& cursor) {
    for (const py::Object& statement : py::each(SCHEMA_STATEMENTS.get())) {
      cursor.call("execute", statement);
    }
    cursor.call("execute", RECORD_VERSION, py::Tuple{MODULE_NAME, SCHEMA_VERSION.get()});
    cursor.call("execute", SELECT_VERSION, py::Tuple{MODULE_NAME});
    require_version(py::Object(schema_version(cursor.call("fetchone"))));
  });
}

void Repository::check_schema() const {
  const py::Object connection = connect_factory()();
  py::finally(
      [&] {
        const auto found = py::caught([&] { return read_version(connection); });
        if (!found.ok()) {
          if (found.error().is(CollectionSchemaError)) throw found.error();
          throw py::Error(CollectionSchemaError, "采集数据 MySQL Schema 尚未初始化或不可读")
              .caused_by(found.error());
        }
        require_version(found.value());
      },
      [&] { connection.call("close"); });
}

std::optional<py::Int> schema_version(const py::Object& row) {
  py::Object value;
  if (const auto dict = row.try_as<py::Dict>()) {
    value = dict->get("schema_version");
  } else if (row.is<py::List>() || row.is<py::Tuple>()) {
    if (row.size() > 0) value = row.item(0);
  }
  if (value.is_none()) return py::None;
  return py::Int::of(value);
}

}  // namespace kelvra::collection_storage

// The MySQL adapter of the shared collection storage: replaces everything stored for one source
// task in one transaction, and creates and checks the schema.
#include "extension/module.h"

#include "batches.h"
#include "repository.h"
#include "values.h"

using namespace kelvra;
using namespace kelvra::collection_storage;

KELVRA_MODULE(sorvel, m) {
  m.doc("共享采集结果 MySQL Adapter。");
  m.exception(CollectionSchemaError, "MySQL 采集表结构不存在或版本不兼容。", py::RuntimeError);

  m.type("MySqlCollectionRepository", "以任务为事务单位幂等保存采集文件和格式化 Dataset。")
      .init<&Repository::create>(py::keyword_only, "settings", py::arg("batch_size") = 500,
                                 py::arg("connect_factory") = py::None)
      .property<&Repository::settings>("settings")
      .property<&Repository::batch_size>("batch_size")
      .property<&Repository::connect_factory>("_connect_factory")
      .def<&Repository::connect>("_connect", "Opens a PyMySQL connection from the settings.")
      .def<&Repository::create_schema>("create_schema",
                                       "创建 v1 表结构；仅应使用具备 DDL 权限的迁移账号执行。")
      .def<&Repository::check_schema>("check_schema", "确认运行账号能够读取兼容的表结构版本。")
      .def<&Repository::persist>("persist", "在单个事务内替换一个来源任务的全部沉淀数据。",
                                 "document")
      .def<&Repository::upsert_run>("_upsert_run", "Upserts the run row; returns its id.", "cursor",
                                    "document")
      .def<&Repository::insert_artifacts>("_insert_artifacts", "Inserts the artifact rows.",
                                          "cursor", "run_id", "document")
      .def<&Repository::insert_datasets>("_insert_datasets",
                                         "Inserts the datasets and their records; returns the "
                                         "number of records.",
                                         "cursor", "run_id", "document");

  m.type("_batches", "Lists of at most `size` values, cut from `values` as it is read.")
      .init<&BatchIterator::create>("values", "size")
      .def<&BatchIterator::iter>("__iter__", nullptr)
      .def<&BatchIterator::next>("__next__", nullptr);
  m.def<&json_dump>("_json_dump", "JSON text with sorted keys and no blanks.", "payload");
  m.def<&mysql_datetime>("_mysql_datetime", "ISO 8601 text as a datetime without zone.", "value");
  m.def<&schema_version>("_schema_version", "The schema version in a row, or None.", "row");
}

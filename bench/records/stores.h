// Three stores with the same four operations. Each starts empty, in a directory of its own.
#pragma once

#include <benchmark/benchmark.h>
#include <lmdb.h>
#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "common/layout.h"
#include "platform/machine.h"
#include "records/record_layer.h"
#include "support/temporary_directory.h"

namespace sw::bench {

// The layout is 34 + 2 + 4 + 360 = 400 bytes, with the id at offset 36. The stores keep the record
// as raw bytes, and the SQLite and LMDB ones read it back through a cast, so a change of layout
// changes what is stored.
struct StoredRecord {
  FixedText<34> name;
  Reserved<2> reserved{};
  Le<std::uint32_t> id;
  Reserved<360> body{};
};
static_assert(sizeof(StoredRecord) == 400);

// An ordinary function and not an assert, because callers put the work itself in the argument and
// it has to run in every build.
inline void check(bool done) {
  if (!done) throw std::runtime_error("a store failed");
}

class KeyedStore {
 public:
  KeyedStore() {
    // Has to come before filecreat, since the file is named without a directory.
    platform::use_private_machine(directory_.path());
    check(filecreat("pcswd", records::FileMode::variable_length) == Status::ok);
    check(fileopen(file_, "pcswd", records::FileMode::variable_length) == Status::ok);
  }

  void add(const StoredRecord& record) { check(recput(file_, view_of(record)) == Status::ok); }
  void commit() { check(commit_file_set(file_) == Status::ok); }
  void find(std::string_view name, StoredRecord& found) {
    check(recgetk(file_, bytes_of(found), name) == Status::ok);
  }

  // Starts with a read by key and goes on record by record. Any status but ok ends the loop, so an
  // error shows only as a count that is too small, which the caller has to compare.
  int walk() {
    StoredRecord record;
    int count = 0;
    for (Status s = recgetk(file_, bytes_of(record), ""); s == Status::ok;
         s = record_next(file_, bytes_of(record))) {
      ++count;
    }
    return count;
  }

 private:
  // Declared before the handle, so that the handle is destroyed first, while the directory is
  // still there.
  test::TemporaryDirectory directory_;
  records::FileSetHandle file_;
};

/// Prepared statements, exclusive locking, two unique indexes, and all adds in one transaction.
class SqliteStore {
 public:
  // Leaves a transaction open, which takes in every add until commit. The statements are prepared
  // last because SQLite compiles them against a table that has to exist.
  SqliteStore() {
    check(sqlite3_open((directory_ / "peer.db").c_str(), &database_) == SQLITE_OK);
    execute(
        "PRAGMA locking_mode = EXCLUSIVE; CREATE TABLE t(name BLOB UNIQUE, id INTEGER UNIQUE, body BLOB); "
        "BEGIN");
    insert_ = prepare("INSERT INTO t VALUES(?, ?, ?)");
    select_ = prepare("SELECT body FROM t WHERE name = ?");
    walk_ = prepare("SELECT body FROM t ORDER BY name");
  }
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;
  // The statements go first: sqlite3_close refuses to close a connection that still has
  // unfinalized ones. Finalizing a null statement does nothing.
  ~SqliteStore() {
    for (sqlite3_stmt* statement : {insert_, select_, walk_}) sqlite3_finalize(statement);
    sqlite3_close(database_);
  }

  void add(const StoredRecord& record) {
    // SQLITE_STATIC means that SQLite keeps the pointer and makes no copy. The record has to last
    // until the step below, and the next add binds new pointers before it steps again.
    sqlite3_bind_blob(insert_, 1, &record.name, sizeof record.name, SQLITE_STATIC);
    sqlite3_bind_int64(insert_, 2, record.id);
    sqlite3_bind_blob(insert_, 3, &record, sizeof record, SQLITE_STATIC);
    check(sqlite3_step(insert_) == SQLITE_DONE);
    // A statement that has been stepped takes no new bindings until it is reset.
    sqlite3_reset(insert_);
  }

  // Ends the transaction begun in the constructor and begins no other. A second call would
  // therefore fail, and an add after it is a transaction of its own.
  void commit() { execute("COMMIT"); }

  void find(std::string_view name, StoredRecord& found) {
    sqlite3_bind_blob(select_, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    check(next_row(select_, found));
    sqlite3_reset(select_);
  }

  int walk() {
    int count = 0;
    for (StoredRecord record; next_row(walk_, record);) ++count;
    sqlite3_reset(walk_);
    return count;
  }

 private:
  void execute(const char* sql) {
    check(sqlite3_exec(database_, sql, nullptr, nullptr, nullptr) == SQLITE_OK);
  }

  sqlite3_stmt* prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr) == SQLITE_OK);
    return statement;
  }

  // The blob belongs to SQLite and lasts only until the statement is stepped or reset, so the
  // record is copied out. DoNotOptimize keeps the compiler from dropping that copy. Any result
  // other than a row, an error included, counts as the end.
  static bool next_row(sqlite3_stmt* statement, StoredRecord& record) {
    if (sqlite3_step(statement) != SQLITE_ROW) return false;
    record = *static_cast<const StoredRecord*>(sqlite3_column_blob(statement, 0));
    benchmark::DoNotOptimize(record);
    return true;
  }

  test::TemporaryDirectory directory_;
  sqlite3* database_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* walk_ = nullptr;
};

/// Records by name and names by id, added in one transaction and read in another.
class LmdbStore {
 public:
  LmdbStore() {
    // The number of databases has to be set before the environment is opened. The map size, here 1
    // GiB, is the most that the data can grow to. Both databases are created in the write
    // transaction that add then uses, and their handles stay valid after it commits.
    check(mdb_env_create(&environment_) == 0 && mdb_env_set_maxdbs(environment_, 2) == 0 &&
          mdb_env_set_mapsize(environment_, 1 << 30) == 0 &&
          mdb_env_open(environment_, directory_.path().c_str(), 0, 0600) == 0 &&
          mdb_txn_begin(environment_, nullptr, 0, &transaction_) == 0 &&
          mdb_dbi_open(transaction_, "names", MDB_CREATE, &names_) == 0 &&
          mdb_dbi_open(transaction_, "ids", MDB_CREATE | MDB_INTEGERKEY, &ids_) == 0);
  }
  LmdbStore(const LmdbStore&) = delete;
  LmdbStore& operator=(const LmdbStore&) = delete;
  // One transaction is always open, the writing one before commit and the reading one after. It
  // has to end before the environment is closed.
  ~LmdbStore() {
    mdb_txn_abort(transaction_);
    mdb_env_close(environment_);
  }

  void add(const StoredRecord& record) {
    MDB_val name = value_of(record.name.view());
    MDB_val id = value_of(view_of(record.id));
    MDB_val body = value_of(view_of(record));
    // MDB_NOOVERWRITE makes a repeated name or id an error, as the UNIQUE columns do in SQLite.
    // MDB_INTEGERKEY needs keys of a native integer's size, which the four bytes of the id are.
    check(mdb_put(transaction_, names_, &name, &body, MDB_NOOVERWRITE) == 0 &&
          mdb_put(transaction_, ids_, &id, &name, MDB_NOOVERWRITE) == 0);
  }

  // Trades the write transaction for a read-only one, in which find and walk see the committed
  // data. No add can follow.
  void commit() {
    check(mdb_txn_commit(transaction_) == 0 &&
          mdb_txn_begin(environment_, nullptr, MDB_RDONLY, &transaction_) == 0);
  }

  void find(std::string_view name, StoredRecord& found) {
    MDB_val key = value_of(name);
    MDB_val body;
    check(mdb_get(transaction_, names_, &key, &body) == 0);
    // The body points into LMDB's memory map and not to a copy, so the record is copied to make
    // the work equal to that of the other stores.
    copy(body, found);
  }

  int walk() {
    MDB_cursor* cursor = nullptr;
    check(mdb_cursor_open(transaction_, names_, &cursor) == 0);
    StoredRecord record;
    int count = 0;
    // MDB_NEXT on a cursor that has not been placed yet gives the first entry, so the loop needs
    // no separate start.
    for (MDB_val key, body; mdb_cursor_get(cursor, &key, &body, MDB_NEXT) == 0; ++count) copy(body, record);
    mdb_cursor_close(cursor);
    return count;
  }

 private:
  // MDB_val has no const pointer, hence the cast. LMDB only reads keys and values passed in this
  // way.
  static MDB_val value_of(std::string_view bytes) { return {bytes.size(), const_cast<char*>(bytes.data())}; }

  static void copy(const MDB_val& body, StoredRecord& record) {
    record = *static_cast<const StoredRecord*>(body.mv_data);
    benchmark::DoNotOptimize(record);
  }

  test::TemporaryDirectory directory_;
  MDB_env* environment_ = nullptr;
  MDB_txn* transaction_ = nullptr;
  MDB_dbi names_ = 0;
  MDB_dbi ids_ = 0;
};

}  // namespace sw::bench

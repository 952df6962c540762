/// The one pattern of all master tables. An entry in tables/ declares a table, key first:
///
///     TESSLO_MASTER_TABLE(course, Course,
///       (course_mid, Int, CourseMid),
///       (version, Int, Version),
///       (name, Text, Name));
///
/// and so gives the row `MasterInfoCourse`, the table `MasterTableCourse` and its schema. Each
/// column is its name in the database, its ColumnKind and its property in the row.
#pragma once

#include <boost/preprocessor/seq/for_each.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>

#include "content/masterdata/schema.h"

namespace tesslo {

class Database;

/// A row that breaks its table's rules. The message names table, row and column.
class MasterDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

/// Takes a table's rows one by one, so that the code that reads them exists only once.
class RowSink {
 public:
  /// A fresh row to fill.
  virtual void* Begin() = 0;
  /// Keeps that row; false when its key is taken.
  virtual bool Keep() = 0;

 protected:
  ~RowSink() = default;
};

void ReadRows(const Database& database, const TableSchema& table, RowSink& sink);

}  // namespace detail

/// Rows never change once loaded, so pointers to them may be kept.
template <class Row>
class MasterTable {
 public:
  using Key = typename Row::KeyType;

  /// Null when no row has that key, or the table is not loaded.
  static const Row* GetInfo(const Key& key) {
    const auto place = places_.find(key);
    return place == places_.end() ? nullptr : &rows_[place->second];
  }

  /// All rows, in the database's order; none before the first Load.
  static std::span<const Row> GetDic() { return rows_; }
  /// False until Load has begun: a table that is never loaded can be told from an empty one.
  static bool IsLoaded() { return isLoaded_; }

  /// Replaces the rows. Throws DatabaseError or MasterDataError, keeping those read until then.
  static void Load(const Database& database) {
    rows_.clear();
    places_.clear();
    isLoaded_ = true;
    Sink sink;
    detail::ReadRows(database, Row::Schema(), sink);
  }

 private:
  struct Sink final : detail::RowSink {
    void* Begin() override { return &(row = Row()); }
    bool Keep() override {
      if (!places_.try_emplace(row.KeyValue(), rows_.size()).second) return false;
      rows_.push_back(std::move(row));
      return true;
    }

    Row row;
  };

  static inline std::vector<Row> rows_;
  static inline std::unordered_map<Key, size_t> places_;
  static inline bool isLoaded_ = false;
};

}  // namespace tesslo

#define TESSLO_MASTER_TABLE(table, Stem, key, ...)                     \
  struct MasterInfo##Stem {                                            \
    TESSLO_EACH_COLUMN(TESSLO_COLUMN_PROPERTY, key, __VA_ARGS__)       \
    TESSLO_KEY_COLUMN key;                                             \
    static TableSchema Schema() {                                      \
      using Row = MasterInfo##Stem;                                    \
      static constexpr ColumnSchema kColumns[] = {                     \
          TESSLO_EACH_COLUMN(TESSLO_COLUMN_SCHEMA, key, __VA_ARGS__)}; \
      return {#table, kColumns};                                       \
    }                                                                  \
  };                                                                   \
  TESSLO_ON_MASTER_TABLE(Stem)                                         \
  using MasterTable##Stem = MasterTable<MasterInfo##Stem>

#define TESSLO_EACH_COLUMN(macro, ...) \
  BOOST_PP_SEQ_FOR_EACH(TESSLO_APPLY_TO_COLUMN, macro, BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))
#define TESSLO_APPLY_TO_COLUMN(step, macro, entry) macro entry
#define TESSLO_COLUMN_PROPERTY(name, Kind, Property) column::Kind Property{};
#define TESSLO_COLUMN_SCHEMA(name, Kind, Property) \
  {#name, ColumnKind::Kind, offsetof(Row, Property)},
#define TESSLO_KEY_COLUMN(name, Kind, Property)     \
  const auto& KeyValue() const { return Property; } \
  using KeyType = column::Kind

// all_tables.cpp defines this to collect the entries, so that no second list can go stale.
#ifndef TESSLO_ON_MASTER_TABLE
#define TESSLO_ON_MASTER_TABLE(Stem)
#endif

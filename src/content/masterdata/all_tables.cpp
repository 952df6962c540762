// The only file that sees every table. Each entry adds itself to the list as it is included.

#include <algorithm>

#include "content/masterdata/schema.h"

namespace tesslo {
namespace {

// Filled during static initialisation by the constants that the table headers below define. It has
// to stand above those includes, because variables of one source file are initialised in order of
// definition and Collect needs a constructed vector.
std::vector<TableSchema> schemas;

bool Collect(const TableSchema& table) {
  // Keeps the list sorted by name whatever the include order: with "books" and "course" held,
  // "content" goes between them.
  schemas.insert(std::ranges::upper_bound(schemas, table.name, {}, &TableSchema::name), table);
  // The result only gives the kHas constant something to be initialised with.
  return true;
}

}  // namespace

// The span views the vector itself, so it is complete only once this file's static initialisation
// has ended.
std::span<const TableSchema> MasterSchemas() { return schemas; }

}  // namespace tesslo

// Must be defined before the table headers, since master_table.h supplies an empty version when it
// finds none. For the stem Course it yields kHasCourse, initialised by collecting
// MasterInfoCourse::Schema().
#define TESSLO_ON_MASTER_TABLE(Stem) const bool kHas##Stem = Collect(MasterInfo##Stem::Schema());

#include "content/masterdata/tables/app_tables.h"
#include "content/masterdata/tables/catalogue_tables.h"
#include "content/masterdata/tables/chimsy_exercise_tables.h"
#include "content/masterdata/tables/common_construction.h"
#include "content/masterdata/tables/course_tables.h"
#include "content/masterdata/tables/launcher_tables.h"
#include "content/masterdata/tables/other_exercise_tables.h"
#include "content/masterdata/tables/tesslo2_sort.h"
#include "content/masterdata/tables/tesslo2_stem_addition.h"
#include "content/masterdata/tables/tesslo2_stem_addition_quiz.h"
#include "content/masterdata/tables/tesslo2_stem_coding.h"
#include "content/masterdata/tables/tesslo2_stem_countsort.h"
#include "content/masterdata/tables/tesslo2_stem_scene.h"
#include "content/masterdata/tables/tesslo2_stem_stickerquiz.h"
#include "content/masterdata/tables/tesslo_balloon_pop.h"
#include "content/masterdata/tables/tesslo_lettercatch.h"
#include "content/masterdata/tables/tesslo_trace.h"

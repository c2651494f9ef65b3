// Running a saved select query from its stored definition (the rows of the
// database's query table), for the simple shape this engine can run
// faithfully:
//   SELECT [TOP n] [DISTINCTROW] <fields of one source, or *>
//   FROM <one table or runnable saved query> [AS alias]
//   [WHERE <comparisons of fields with constants, AND, OR, NOT,
//           IS [NOT] NULL, LIKE>] [ORDER BY <fields> [DESC]]
// Fields may be renamed (AS). Comparisons follow Jet: text compares without
// regard to case, a comparison with Null is not true, Yes/No are True/False,
// Null sorts first, and TOP keeps rows that tie with the last one.
//
// Anything else (joins, grouping, expressions and functions, sub-queries,
// DISTINCT, unions, crosstabs) raises 3219 with a text that says the query
// cannot be run here; a query that asks for parameters (declared ones, or a
// name that is no field, such as a form reference) raises 3061 "Too few
// parameters. Expected n.", as DAO does when none are supplied. Action
// queries are refused before this (3219). The definition is data: it is
// parsed by this grammar alone and never handed to an SQL engine.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/row_source.h"

namespace corvane::dao {

// One row of a query's stored definition.
struct QueryDefinitionRow {
  int attribute = 0;
  int flag = 0;
  std::string name1;
  std::string name2;
  std::string expression;
};

// The rows of a table or query by name (for the query's source).
using RowReader = std::function<RowSet(std::string_view name)>;

RowSet RunSavedQuery(std::string_view name, const std::vector<QueryDefinitionRow>& definition,
                     const RowReader& readSource);

}  // namespace corvane::dao

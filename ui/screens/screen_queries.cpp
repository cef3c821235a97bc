/*
 * Holds the process-wide table of callbacks, created on first use.
 */
#include "ui/screens/screen_queries.h"

ScreenQueries& ScreenQueries::Get() {
  static ScreenQueries queries;
  return queries;
}

/* The browser build's one translation unit of SQLite: the split amalgamation read in order
   (this file is the build's, not SQLite's; the parts are SQLite's as fetched). */
#include "sqlite3-all.c"
#include "sqlite3-1.c"
#include "sqlite3-2.c"
#include "sqlite3-3.c"
#include "sqlite3-4.c"
#include "sqlite3-5.c"
#include "sqlite3-6.c"
#include "sqlite3-7.c"
#include "sqlite3-8.c"

/* The whole amalgamation ends with this function, stamped with the source's check-in; the split
   parts leave it out. */
SQLITE_API const char *sqlite3_sourceid(void){ return SQLITE_SOURCE_ID; }

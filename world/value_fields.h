#pragma once
// Putting record fields into Values and taking them out again. Reading never fails: an
// entry of the wrong kind gives the caller's default.

#include <string>

#include "runtime/value/value.h"

// A number other than nan or inf. A file or a peer can carry those; read as they are they
// would stick (nan + 1 is nan) and come back with every save, so they count as absent.
bool isFiniteNumber(const Value& entry);
// The entry's number when it is a finite number (a numeric string is not), else the default.
double numberOr(const Value& entry, double fallback);
// A count: the entry's finite number, 0 when it has none or is below 0. A count below 0
// would take as long to climb back as it went down, -1e308 forever.
double countOf(const Value& entry);
// The number held within low..high, as std::clamp does, but a zero always comes out as +0:
// a -0 read from a file or a peer would be shown as "-0" and written back as such.
double keptWithin(double n, double low, double high);
// Truncated toward zero and kept within the int range; NaN gives 0.
int truncatedInt(double n);
// Only nil and false are false; 0, the empty text and any table are true.
bool isTruthy(const Value& entry);

// Placeholder for InitStaticProperties until the element property tables
// are linked in: it sets no property bits. Remove this file when the real
// definition is added.
#include "level/level_records.h"

void InitStaticProperties(ElemInfoArr&) {}

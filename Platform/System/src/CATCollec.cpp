// Contract check of the collections.

#include "CATCollec.h"

#include <cstdio>
#include <cstdlib>

// Reports the bad position on stderr and aborts the process, so control never returns to the
// caller.
void CATCollecPositionError(const char* iOperation, int iPosition, int iSize) {
  std::fprintf(stderr, "%s: position %d is outside the collection (size %d)\n", iOperation, iPosition, iSize);
  std::fflush(stderr);
  std::abort();
}

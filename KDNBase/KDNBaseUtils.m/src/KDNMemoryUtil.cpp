// Giving the heap's free pages back (see KDNMemoryUtil.h).

#include "KDNMemoryUtil.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KDNMemoryUtil::GiveBackFreedMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

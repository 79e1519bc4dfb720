// The operating system's identifier of this process.

#include "CATGetProcessId.h"

#include <unistd.h>

int CATGetProcessId() { return static_cast<int>(::getpid()); }

#ifndef KDNOpenFileData_h
#define KDNOpenFileData_h
// What a caller asks of an open: the linked documents with it, and the load
// mode. Handed to the open command by pointer; the command never owns it.

#include "KDNLoadMode.h"

struct KDNOpenFileData {
  unsigned char bLoadFileWithLinks;
  KDNLoadMode LoadMode;
};

#endif

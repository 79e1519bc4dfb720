#ifndef KDNGenWksArguments_h
#define KDNGenWksArguments_h
// The argument records of the command headers the workbench add-ins make. A
// header hands its argument pointer unchanged to every command it starts, so
// a record is made once with its header (pairs of headers share one) and is
// kept for the rest of the process; the store frees them when the library
// is unloaded.

#include "CATUnicodeString.h"
#include "KDNPdmUpdateType.h"

struct KDNOpenFileData;
struct KDNUpdatePdmData;
enum KDNLoadMode : int;

// Read by the check-in and check-out commands: the scope (1 the whole
// structure), then the source (1 the current selection, 0 the picked nodes;
// the part and drawing workbench's 2, 1: the window's active node first).
struct KDNCheckRecord {
  int iScope;
  int iSource;
};

// Read by the duplicate command: the duplicate type (0 single node, 1
// structure), then three one-byte flags.
struct KDNDuplicateRecord {
  int iType;
  unsigned char bDelete;
  unsigned char bSupersede;
  unsigned char bCatiaWindow;
};

namespace KDNGenWksArguments {
// Each call makes a new record, kept until unload.
int* NewInteger(int iValue);
unsigned char* NewByte(unsigned char iValue);
KDNCheckRecord* NewCheckRecord(int iScope, int iSource);
KDNDuplicateRecord* NewDuplicateRecord(int iType, unsigned char bDelete, unsigned char bSupersede,
                                       unsigned char bCatiaWindow);
KDNUpdatePdmData* NewUpdateRecord(KDNPdmUpdateType iType);
CATUnicodeString* NewText(const CATUnicodeString& usText);
KDNOpenFileData* NewOpenFileData(unsigned char bLoadFileWithLinks, KDNLoadMode iLoadMode);
// How many records are kept.
size_t Count();
}  // namespace KDNGenWksArguments

#endif

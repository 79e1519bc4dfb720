#ifndef CATDeleteFile_h
#define CATDeleteFile_h
// Deletes a file.

#include "CATLibStatus.h"

// CATLibSuccess when the file was deleted; CATLibError for a null or empty
// path, a missing file, a folder, or a file that cannot be deleted.
CATLibStatus CATDeleteFile(const char* iPath);

#endif

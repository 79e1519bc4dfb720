#ifndef KDNSyncPostProcFiles_h
#define KDNSyncPostProcFiles_h
// The main files whose child relations the server's post-processing moves
// from their as-saved to their current child versions, as the update
// context records them: "PostProcUpdateNeeded" "true", and the files' PDM
// keys and CATIA file names in "UpdatedFileIds" and "UpdatedFileNames",
// each joined by "|", in the same order.

#include "CATUnicodeString.h"
#include "KDNIPdmUpdCtx.h"

class KDNSyncPostProcFiles {
 public:
  // Whether the file's key is one of the recorded keys (exact comparison).
  static unsigned char IsRecorded(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usFileId);
  // Records the file once; nothing for a null context or an empty key.
  // Failures of the context are traced only.
  static void Record(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, const CATUnicodeString& usFileId,
                     const CATUnicodeString& usFileName);
};

#endif

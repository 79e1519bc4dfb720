#ifndef KDNMultishapeCmd_h
#define KDNMultishapeCmd_h
// The multishape command: gives one occurrence of a part its own shape, a
// file of its own, inside a context product. Its first half finds the path
// from the context down to the occurrence and opens the multishape dialog;
// the dialogs (create, select) then call ContinueCreateMultishape on an
// object of their own, made with the flag FALSE (never activated by CATIA),
// and end it with RequestDelayedDestruction.
//
// The second half here takes its arguments and refuses to run: the creation
// of the occurrence files, the replacement of the path and the update run
// that follows are not part of this version ("This function is not available
// yet." as the last error). Main thread only.

#include "CATIProduct.h"
#include "CATListValKDNMultishapePathInfo.h"
#include "CATUnicodeString.h"
#include "KDNCmd.h"

class KDNMultishapeCmd : public KDNCmd {
 public:
  // bRunAsCommand TRUE: the command asks CATIA to be activated.
  explicit KDNMultishapeCmd(const unsigned char& bRunAsCommand);
  ~KDNMultishapeCmd() override;

  HRESULT Execute() override;

  // The second half: spIProductOnRoot the context product, the path records
  // (root first), the file the user chose (may be null or empty), whether it
  // is an existing multishape of the part, and the attribute text
  // "name=value,..." for the new occurrence (may be null). A null root, a
  // null list or a null flag is an internal error; an empty list a plain
  // failure.
  HRESULT ContinueCreateMultishape(const CATIProduct_var& spIProductOnRoot,
                                   CATListValKDNMultishapePathInfo* pMultishapePathInfoToOccurrence,
                                   const CATUnicodeString* pusMultishapeFilePath,
                                   const unsigned char* pbUseExistingMultishape,
                                   const CATUnicodeString* pusAttrsForCreate);
};

#endif

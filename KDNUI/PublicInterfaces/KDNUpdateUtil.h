#ifndef KDNUpdateUtil_h
#define KDNUpdateUtil_h
// Services of the update and create actions (static): among them the
// documents of the writable update nodes saved into the exchange folder
// under their PDM file names, and what that renaming asks of the documents
// linked to them.
//
// Main thread only; failures are set as the last error.

#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATHashTabKDNHashTableStringValue;
class CATListValKDNPsnNodeForUpdate;
class KDNCatiaAPI;
class KDNPsnNodeForUpdate;

class KDNUpdateUtil {
 public:
  // ---- multishape requests (KDNUpdateUtilMultishape.cpp) ----
  // Sends one multishape request through the communication services'
  // ProcessMultishape: the action (e.g. "GetExistingMultishapeFiles") and the
  // request content, both not empty; bSuppressMessages is handed on. The
  // response document into *pspIDOMDocumentOnResponse, which must be set
  // afterwards.
  static HRESULT MultishapeServerRequest(const CATUnicodeString& usRequestAction,
                                         const CATUnicodeString& usRequestContent,
                                         CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                         unsigned char bSuppressMessages);

  // ---- files renamed by the save (KDNUpdateUtilRename.cpp) ----
  // Adds to the caller's table (key and value the name) the current file
  // name of every node's session document that the exchange folder will
  // hold under another name (the PDM file object's; an exact comparison).
  // Nodes without an open document or without a PDM file object add
  // nothing; a node whose exchange-folder name cannot be read counts as
  // renamed. Failing lookups are traced, never returned.
  static HRESULT GetFilesToBeRenamed(CATListValKDNPsnNodeForUpdate* pSortedWritablePsnNodesForUpdate,
                                     CATHashTabKDNHashTableStringValue* pFilesToBeRenamedHT);
  // Sets *pbHasExternalToBeRenamed (never clears it) when the node's
  // document points through its links to a file of the table (by file name,
  // whatever the folder). A missing document or link list leaves the flag.
  static HRESULT HasExternalReferencesToBeRenamed(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                                  const CATHashTabKDNHashTableStringValue& FilesToBeRenamedHT,
                                                  KDNCatiaAPI& CatiaAPI, unsigned char* pbHasExternalToBeRenamed);

 private:
  friend class KDNUpdateUtilTestAccess;
  // The product standing for the node: its first instance, else its
  // reference; neither is "NoInterfaceERR_1002".
  static HRESULT GetMostAppropriatePsnNode(const KDNPsnNodeForUpdate& PsnNodeForUpdate, CATIProduct_var* pspIProduct);
};

#endif

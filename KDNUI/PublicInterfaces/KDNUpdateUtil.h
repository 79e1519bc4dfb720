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
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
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

  // ---- saving update nodes into the exchange folder (KDNUpdateUtilSave.cpp) ----
  // Saves the node's document into the exchange folder under the name PDM
  // knows it by; a packed structure archive is saved and packed again as a
  // whole. A save that fails keeps the file that was there; the document is
  // then listed among the documents that could not be saved. A name the
  // server gives must be a single path component. Thumbnails (session
  // attribute "CreateThumbnailsFromTypes", dotted types separated by "|")
  // never make a save fail: without the attribute there are none.
  static HRESULT SaveFileInExMap(const KDNPsnNodeForUpdate& PsnNodeForUpdate);
  // Saves the documents of the nodes once more under their own storage names
  // (their links then follow files renamed by the saves before). Nodes
  // without reference product or document are skipped; always S_OK.
  static HRESULT SaveFilesToCleanupLinks(CATListValKDNPsnNodeForUpdate& PsnNodesForUpdate);

  // ---- derived files of saved documents (KDNUpdateUtilDerived.cpp) ----
  // Writes the document, converted, into the exchange folder once per
  // definition "<document type>|<format>|<item property>" whose type is
  // usDocType and whose format and property are not empty: as "<base
  // name>.<format>" beside it. The three lists (emptied first; any of them
  // null: nothing is written) get the name, the exchange-folder path and the
  // item property of every file written, in definition order. A conversion
  // that fails is listed nowhere: it becomes the warning
  // "KDNMessageUtil.CreationOfDerived2DFileFailed_1120" in the information
  // list, and a file of that name an earlier update left is removed.
  static HRESULT SaveDerivedFilesInExMap(CATDocument* pCatDocSource, const CATUnicodeString& usDocType,
                                         CATListValCATUnicodeString& DerivedFileDefinitions,
                                         CATListValCATUnicodeString* pDerivedFileNames,
                                         CATListValCATUnicodeString* pDerivedFilePaths,
                                         CATListValCATUnicodeString* pDerivedFileItemProperties);

 private:
  friend class KDNUpdateUtilTestAccess;
  static HRESULT SaveCorrespondingPsnDocument(const KDNPsnNodeForUpdate& PsnNodeForUpdate);
  // The product standing for the node: its first instance, else its
  // reference; neither is "NoInterfaceERR_1002".
  static HRESULT GetMostAppropriatePsnNode(const KDNPsnNodeForUpdate& PsnNodeForUpdate, CATIProduct_var* pspIProduct);
};

#endif

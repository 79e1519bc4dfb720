#ifndef KDNPsnNodeForUpdate_h
#define KDNPsnNodeForUpdate_h
// The record of one thing "update PDM" writes to the PDM server: a reference
// product of the CATIA product structure with the instances of it that were
// found, or a CATIA document known only by its path.
//
// Records travel by value: copying copies every member (handles share their
// objects, lists and texts are copied).

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"

class CATIProduct_var;

class KDNPsnNodeForUpdate {
 public:
  explicit KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx);
  KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var spIPdmUpdCtx, int iIndex);
  KDNPsnNodeForUpdate(const KDNPsnNodeForUpdate& iOther);
  KDNPsnNodeForUpdate& operator=(const KDNPsnNodeForUpdate& iOther);
  virtual ~KDNPsnNodeForUpdate();

  // Equal when both designate the same reference product (two null references
  // count as the same) and hold equal instance lists; nothing else counts.
  int operator==(const KDNPsnNodeForUpdate& iOther) const;
  int operator!=(const KDNPsnNodeForUpdate& iOther) const { return !(*this == iOther); }

  // The document's path and file name; either output may be null. Succeeds.
  HRESULT GetDocumentFileInformation(CATUnicodeString* pusDocumentFilePath,
                                     CATUnicodeString* pusDocumentFileName) const;
  // Replaces the list's content by the record's instances.
  HRESULT GetInstanceNodeList(CATListValCATBaseUnknown_var* pInstanceNodes) const;

  // ---- reference, instances and the PDM file object ----
  // The reference of the product (an instance of it or the reference itself)
  // becomes the record's, and the path of the reference's document (when it
  // is found) the record's document path. A null product fails with
  // "NoInterfaceERR_1002"; a record that holds instances already with an
  // assertion error, unchanged.
  HRESULT SetReferenceNode(const CATIProduct_var& spIProduct);
  // Appends an instance (no duplicate check). A null product fails with
  // "NoInterfaceERR_1002"; a reference is not added (E_FAIL, no error).
  HRESULT AddInstanceNode(const CATIProduct_var& spIProductOnInstance);
  // The record's reference product; E_FAIL without an error when it has none.
  HRESULT GetReferenceNode(CATIProduct_var* pspIProductOnReference) const;
  // The document's path, with its file name and the PDM file-object
  // information of that name. An empty path fails with an assertion error.
  HRESULT SetDocumentFilePath(const CATUnicodeString& usDocumentFilePath);
  // The PDM file object of the record's CATIA file (through the product link
  // of the first instance or of the reference, else through the load
  // registry by the file's PDM file-object information); E_FAIL without an
  // error when there is none (a new document), the lookup's error when it
  // fails; the flags are then untouched. On request whether
  // the object may not be edited by this user ("KdnIsEditAllowed") and,
  // only with the session's multishape special permissions, whether the
  // record holds multishape instances (else FALSE).
  HRESULT GetCorrespondingCatiaFilePdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbNoEditAllowed = NULL,
                                           CATBoolean* pbContainsMultishapeInstances = NULL) const;
  // ---- end of reference, instances and the PDM file object ----
  KDNIPdmUpdCtx_var GetUpdateContext() const { return m_spIPdmUpdCtx; }

  int GetIndex() const { return m_Index; }
  void SetIndex(int iIndex) { m_Index = iIndex; }
  CATBoolean IsSavedInExMap() const { return m_bIsSavedInExMap; }
  void SetIsSavedInExMap(CATBoolean bIsSaved) { m_bIsSavedInExMap = bIsSaved; }

  // The one-line trace text: with bDetailed the labels of the reference, the
  // first instance and the PDM file node, the PDM file name and the document
  // path ("<ref> / <instance> / [<file node>] /[<file name>] / [<path>]");
  // without, the label of the PDM file node alone.
  CATUnicodeString ToString(const CATBoolean& bDetailed) const;

 private:
  // The PDM file object of the record's CATIA file, through the product link
  // of the first instance or of the reference; E_FAIL without an error when
  // there is none.
  HRESULT GetCorrespondingCatiaFilePdmNodeFromLink(KDNIPdmNode_var* pspIPdmNode) const;
  // The instances split into ordinary and multishape ones (either list may
  // be null; both are emptied first).
  HRESULT GetInstanceNodeLists(CATListValCATBaseUnknown_var* pInstanceNodes,
                               CATListValCATBaseUnknown_var* pMultishapeInstanceNodes) const;
  HRESULT ContainsMultishapeInstanceNodes(CATBoolean* pbContainsMultishapeInstances,
                                          CATListValCATBaseUnknown_var* pMultishapeInstanceNodes) const;

  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  CATBaseUnknown_var m_spIProductOnReference;
  CATListValCATBaseUnknown_var m_PsnInstanceNodes;
  CATUnicodeString m_usDocumentFilePath;
  CATUnicodeString m_usDocumentFileName;
  CATUnicodeString m_usPdmFileObjInfo;
  int m_Index;
  CATBoolean m_bIsSavedInExMap;
  // The session's multishape special permissions when the record was made.
  CATBoolean m_bMultishapeSpecialPermissions;
};

#endif
